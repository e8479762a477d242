#pragma once

#include "pages/customer/customer_detail_view/customer_sheet_tab.h"
#include "pages/partner/partner_contact_tab.h"

namespace zavo {

class ContactPage;

// The sheet's "Contact" tab over the customer's contact persons.
class CustomerContactView
    : public PartnerContactTab<CustomerSheetTab, ContactPage, CustomerContact>
{
    Q_OBJECT
public:
    explicit CustomerContactView(CustomerDetailChangeNotifier &notifier, QWidget *parent = nullptr);
};

} // namespace zavo
