/*
 * Explicitly instantiates the contact tab template for the customer types, so its member
 * definitions are compiled into this unit.
 */
#include "pages/customer/customer_detail_view/customer_contact_view.h"

#include "pages/customer/customer_detail_view/customer_sheet_tab.h"
#include "pages/customer/customer_detail_view/sub_page/contact_page.h"
#include "pages/partner/partner_contact_tab_impl.h"

namespace zavo {

template class PartnerContactTab<CustomerSheetTab, ContactPage, CustomerContact>;

} // namespace zavo
