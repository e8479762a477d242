#include "pages/supplier/supplier_detail_view/supplier_contact_view.h"

#include "pages/supplier/supplier_detail_view/sub_page/supplier_contact_page.h"
#include "pages/partner/partner_contact_tab_impl.h"

namespace zavo {

template class PartnerContactTab<SupplierSheetTab, SupplierContactPage, SupplierContact>;

SupplierContactView::SupplierContactView(SupplierDetailChangeNotifier &notifier, QWidget *parent)
    : PartnerContactTab(notifier, parent)
{
    setObjectName(QStringLiteral("SupplierContactView"));
    buildTab();
}

} // namespace zavo

#include "moc_supplier_contact_view.cpp"
