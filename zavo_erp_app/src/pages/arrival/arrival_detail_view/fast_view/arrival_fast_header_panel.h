#pragma once

// The "Header" panel above the arrival fast entry: the supplier and the
// document number, the order reference, the reception information and the
// remark (written into the editor's edit state when left; the editor's Save
// sends them), and the delivery date, invoice and reception state as read
// from the document.
#include "components/record_sheet/record_form_tab.h"

namespace zavo {

class ArrivalDetailChangeNotifier;
class ZavoTextForm;

class ArrivalFastHeaderPanel : public RecordFormTab
{
    Q_OBJECT
public:
    explicit ArrivalFastHeaderPanel(ArrivalDetailChangeNotifier &notifier, QWidget *parent = nullptr);

    ZavoTextForm *field(const QString &path) const;

protected:
    void updateControllersValue() override;
    void changeEvent(QEvent *event) override;

private:
    ZavoTextForm *shownField(const QString &name);
    void retranslate();

    ArrivalDetailChangeNotifier &m_notifier;
    QList<ZavoTextForm *> m_editable;
    QList<ZavoTextForm *> m_all;
    ZavoTextForm *m_deliveryDate = nullptr;
    ZavoTextForm *m_invoiceNumber = nullptr;
    ZavoTextForm *m_invoiceDate = nullptr;
    ZavoTextForm *m_state = nullptr;
};

} // namespace zavo
