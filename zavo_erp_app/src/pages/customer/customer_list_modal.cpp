/*
 * Binds the shared partner list template to customers: domain() hands it the customer filter,
 * service and helper functions with its labels, and the explicit instantiation emits the
 * template's members here.
 */
#include "pages/customer/customer_list_modal.h"

#include "components/data_list/columns/customer_columns.h"
#include "helpers/customer_function_helper.h"
#include "pages/partner/partner_list_modal_impl.h"
#include "services/customer/customer_service.h"

namespace zavo {

using CustomerList = PartnerListModal<Customer, CustomerFilter, CustomerColumns>;

template<>
CustomerList::Domain CustomerList::domain()
{
    Domain domain{&customerFilterOf,
                  &CustomerService::getCustomers,
                  &CustomerFunctionHelper::initCustomerFilters,
                  &CustomerFunctionHelper::newCustomer,
                  "CustomerListModal",
                  "Customer",
                  "Client"};
    return domain;
}

// Has to stay below the domain() specialization, as a member cannot be specialized once its class
// is instantiated.
template class PartnerListModal<Customer, CustomerFilter, CustomerColumns>;

} // namespace zavo

#include "moc_customer_list_modal.cpp"
