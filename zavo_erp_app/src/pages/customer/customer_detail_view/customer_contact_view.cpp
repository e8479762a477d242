#include "pages/customer/customer_detail_view/customer_contact_view.h"

#include "pages/customer/customer_detail_view/sub_page/contact_page.h"
#include "pages/partner/partner_contact_tab_impl.h"

namespace zavo {

template class PartnerContactTab<CustomerSheetTab, ContactPage, CustomerContact>;

CustomerContactView::CustomerContactView(CustomerDetailChangeNotifier &notifier, QWidget *parent)
    : PartnerContactTab(notifier, parent)
{
    setObjectName(QStringLiteral("CustomerContactView"));
    buildTab();
}

} // namespace zavo

#include "moc_customer_contact_view.cpp"
