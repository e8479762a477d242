/*
 * Adapts the generic partner list to suppliers by giving it its functions and texts, then
 * instantiates the template here, where its implementation header is included.
 */
#include "pages/supplier/supplier_list_modal.h"

#include "components/data_list/columns/supplier_columns.h"
#include "helpers/supplier_function_helper.h"
#include "pages/partner/partner_list_modal_impl.h"
#include "services/supplier/supplier_service.h"

namespace zavo {

using SupplierList = PartnerListModal<Supplier, SupplierFilter, SupplierColumns>;

// This specialisation must stay above the explicit instantiation below, which uses it.
template<>
SupplierList::Domain SupplierList::domain()
{
    // The values are matched by position, so their order must follow the members of Domain.
    Domain domain{&supplierFilterOf,
                  &SupplierService::getSuppliers,
                  &SupplierFunctionHelper::initSupplierFilters,
                  &SupplierFunctionHelper::newSupplier,
                  "SupplierListModal",
                  "Supplier",
                  "Fournisseur"};
    // A saved search text brings the list back to page 1.
    domain.searchKeepsPage = false;
    return domain;
}

template class PartnerListModal<Supplier, SupplierFilter, SupplierColumns>;

} // namespace zavo

#include "moc_supplier_list_modal.cpp"
