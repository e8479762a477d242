#include "pages/supplier/supplier_detail_view/supplier_contact_view.h"

#include "pages/partner/partner_contact_tab_impl.h"
#include "pages/supplier/supplier_detail_view/sub_page/supplier_contact_page.h"
#include "pages/supplier/supplier_detail_view/supplier_sheet_tab.h"

namespace zavo {

template class PartnerContactTab<SupplierSheetTab, SupplierContactPage, SupplierContact>;

} // namespace zavo
