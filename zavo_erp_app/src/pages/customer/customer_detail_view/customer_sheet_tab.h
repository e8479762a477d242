#pragma once

// The customer sheet's tabs: the shared record-sheet tab over the sheet's
// customer notifier.
#include "components/record_sheet/record_form_tab.h"
#include "notifier/customer/customer_detail_change_notifier.h"

namespace zavo {

class CustomerSheetTab : public RecordFormTab
{
public:
    CustomerSheetTab(CustomerDetailChangeNotifier &notifier, QWidget *parent = nullptr)
        : RecordFormTab(notifier, parent)
        , m_notifier(notifier)
    {}

    CustomerDetailChangeNotifier *provider() const { return &m_notifier; }

protected:
    // The customer being edited; null while none is loaded.
    Customer *editedCustomer() { return m_notifier.editObject(); }
    const Customer *customer() const
    {
        return m_notifier.object() ? &*m_notifier.object() : nullptr;
    }

    CustomerDetailChangeNotifier &m_notifier;
};

} // namespace zavo
