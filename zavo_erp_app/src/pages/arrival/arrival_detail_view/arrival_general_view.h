#pragma once
// The "General" tab of the arrival editor: the header fields a user changes
// on an open purchase document (order reference, reception information,
// contact and remark), each written into the editor's edit state when it is
// left; the editor's Save sends them.
#include "components/record_sheet/record_form_tab.h"

namespace zavo {

class ArrivalDetailChangeNotifier;
class ZavoTextForm;

class ArrivalGeneralView : public RecordFormTab
{
    Q_OBJECT
public:
    explicit ArrivalGeneralView(ArrivalDetailChangeNotifier &notifier, QWidget *parent = nullptr);

    ZavoTextForm *firstField() const { return m_orderReference; }
    // Read-only while the document is invoiced or validated.
    void refreshLock();

protected:
    void updateControllersValue() override;

private:
    ArrivalDetailChangeNotifier &m_notifier;
    ZavoTextForm *m_orderReference = nullptr;
    QList<ZavoTextForm *> m_fields;
};

} // namespace zavo
