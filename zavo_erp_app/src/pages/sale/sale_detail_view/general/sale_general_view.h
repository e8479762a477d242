#pragma once
// The "General" tab of the sale editor: the header fields a user changes on an
// open document (customer reference, contact, remark and delivery
// instructions), each written into the editor's edit state when it is left;
// the editor's Save sends them.
#include "components/record_sheet/record_form_tab.h"

namespace zavo {

class SaleDetailChangeNotifier;
class ZavoTextForm;

class SaleGeneralView : public RecordFormTab
{
    Q_OBJECT
public:
    explicit SaleGeneralView(SaleDetailChangeNotifier &provider, QWidget *parent = nullptr);

    // The first field a user types in.
    ZavoTextForm *firstField() const { return m_orderReference; }
    // Read-only while the document is invoiced.
    void refreshLock();

protected:
    void updateControllersValue() override;

private:
    SaleDetailChangeNotifier &m_provider;
    ZavoTextForm *m_orderReference = nullptr;
    QList<ZavoTextForm *> m_fields;
};

} // namespace zavo
