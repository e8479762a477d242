#pragma once

// One document type's place in the templates stack: reads its template after
// its first frame, then shows it, or "Rafraîchir" when it could not be read.
#include "models/document/document.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QWidget>

#include <optional>

class QStackedWidget;

namespace zavo {

class DocumentGenericView;
class DocumentSettingChangeNotifier;
class SettingProvider;
class ZavoElevatedButton;

class DocumentTypedView : public QWidget
{
    Q_OBJECT
public:
    DocumentTypedView(const QString &code,
                      SettingProvider &provider,
                      DocumentSettingChangeNotifier &accounts,
                      QWidget *parent = nullptr);

    QString code() const { return m_code; }
    bool isLoading() const { return m_loading; }
    const std::optional<Document> &document() const { return m_document; }
    DocumentGenericView *templateView() const { return m_view; }
    ZavoElevatedButton *refreshButton() const { return m_refresh; }
    void setCurrent(bool current);

signals:
    // After each read has been handled.
    void loaded();

private:
    void loadDocument();
    void onLoaded(const ZavoResponseDTO<Document> &envelope);

    QString m_code;
    SettingProvider &m_provider;
    DocumentSettingChangeNotifier &m_accounts;
    bool m_loading = true;
    bool m_current = false;
    std::optional<Document> m_document;
    QStackedWidget *m_states;
    ZavoElevatedButton *m_refresh = nullptr;
    DocumentGenericView *m_view = nullptr;
};

} // namespace zavo
