#pragma once

// The sheet's "Contact" tab over the supplier's contact persons.
#include "pages/partner/partner_contact_tab.h"

namespace zavo {

class SupplierContactPage;
class SupplierSheetTab;
struct SupplierContact;

using SupplierContactView = PartnerContactTab<SupplierSheetTab, SupplierContactPage, SupplierContact>;

} // namespace zavo
