#pragma once

// A compact, read-only view of one lot for the document editors' dialogs:
// product, supplier and stock, the attribute values (editable and saved here
// when the opener allows it and the profile updates stock) and the label.
#include "models/file/file_response.h"
#include "models/stock/lot.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QWidget>

#include <optional>

class QStackedLayout;

namespace zavo {

class ZavoElevatedButton;

class LotInfoView : public QWidget
{
    Q_OBJECT
public:
    LotInfoView(qint64 lotId, bool canEdit, QWidget *parent = nullptr);

    // The "Informations lot" dialog over `context`.
    static void open(QWidget *context, qint64 lotId, bool canEdit);

    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }
    const std::optional<Lot> &lot() const { return m_lot; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    void saveAttributes();

private:
    void fetch();
    void showLot();
    QWidget *buildInfo();
    QWidget *buildAttributes();
    QWidget *buildLabel();
    static QList<LotAttribute> withEditsSince(QList<LotAttribute> saved,
                                              const QList<LotAttribute> &sent,
                                              const QList<LotAttribute> &shown);

    qint64 m_lotId;
    bool m_canEdit;
    bool m_loading = true;
    bool m_saving = false;
    std::optional<Lot> m_lot;
    ZavoResponseDTO<FileResponse> m_label;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_content = nullptr;
    ZavoElevatedButton *m_save = nullptr;
};

} // namespace zavo
