#pragma once

// The customer sheet's tabs: the partner sheet tab over the sheet's customer
// notifier.
#include "notifier/customer/customer_detail_change_notifier.h"
#include "pages/partner/partner_sheet_tab.h"

namespace zavo {

class CustomerSheetTab : public PartnerSheetTab
{
public:
    CustomerSheetTab(CustomerDetailChangeNotifier &notifier, QWidget *parent = nullptr)
        : PartnerSheetTab(notifier, parent)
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

    QString countryCode() const override { return m_notifier.countryCode(); }
    void setCountryCode(const QString &code) override { m_notifier.setCountryCode(code); }

    CustomerDetailChangeNotifier &m_notifier;
};

} // namespace zavo
