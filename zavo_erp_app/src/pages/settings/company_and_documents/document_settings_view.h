#pragma once

// The "Document" tab: the two legal notices printed on the folder's
// documents. They belong to the company record, which is written back with
// every other field as it was read.
#include "helpers/queued_read.h"
#include "models/company/company_info.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QWidget>

#include <optional>
#include <utility>

class QPlainTextEdit;
class QStackedWidget;

namespace zavo {

class SettingsErrorPanel;
class ZavoElevatedButton;

class DocumentSettingsView : public QWidget
{
    Q_OBJECT
public:
    explicit DocumentSettingsView(QWidget *parent = nullptr);

    // A read or a save under way, or a read asked for the next turn (at
    // opening, after a save, after "Refresh"): a read rewrites the notices.
    bool isLoading() const { return m_loading || m_queuedLoad.pending(); }
    int loadCount() const { return m_loads; }
    const std::optional<CompanyInfo> &record() const { return m_record; }
    QPlainTextEdit *noticeField(int number) const { return number == 1 ? m_notice1 : m_notice2; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    SettingsErrorPanel *errorPanel() const { return m_errorPanel; }
    bool hasChanged() const;

signals:
    void loaded();
    void saved(bool succeeded);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildCard();
    QWidget *noticeColumn(QPlainTextEdit *&field, const char *number, QWidget *parent);
    void load();
    void onLoaded(const ZavoResponseDTO<CompanyInfo> &envelope);
    void onSave();
    void onSaved(const ZavoResponseDTO<CompanyInfo> &envelope);
    void refresh();

    bool m_loading = true;
    QueuedRead m_queuedLoad;
    int m_loads = 0;
    std::optional<CompanyInfo> m_record;
    std::pair<QString, QString> m_sentNotices; // as the last save sent them
    QString m_errorText;

    QStackedWidget *m_stack = nullptr;
    SettingsErrorPanel *m_errorPanel = nullptr;
    QPlainTextEdit *m_notice1 = nullptr;
    QPlainTextEdit *m_notice2 = nullptr;
    ZavoElevatedButton *m_save = nullptr;
};

} // namespace zavo
