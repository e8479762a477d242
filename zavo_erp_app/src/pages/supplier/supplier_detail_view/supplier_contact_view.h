#pragma once

#include "pages/supplier/supplier_detail_view/supplier_sheet_tab.h"
#include "pages/partner/partner_contact_tab.h"

namespace zavo {

class SupplierContactPage;

// The sheet's "Contact" tab over the supplier's contact persons.
class SupplierContactView
    : public PartnerContactTab<SupplierSheetTab, SupplierContactPage, SupplierContact>
{
    Q_OBJECT
public:
    explicit SupplierContactView(SupplierDetailChangeNotifier &notifier, QWidget *parent = nullptr);
};

} // namespace zavo
