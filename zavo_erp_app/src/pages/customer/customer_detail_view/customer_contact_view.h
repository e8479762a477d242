#pragma once

// The sheet's "Contact" tab over the customer's contact persons.
#include "pages/partner/partner_contact_tab.h"

namespace zavo {

class ContactPage;
class CustomerSheetTab;
struct CustomerContact;

using CustomerContactView = PartnerContactTab<CustomerSheetTab, ContactPage, CustomerContact>;

} // namespace zavo
