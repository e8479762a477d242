#pragma once

// The customer list: the page of "/customer/list" (add button, saved list state,
// opening a customer's sheet) and the customer picker of other screens.
#include "models/customer/customer.h"
#include "pages/partner/partner_list_modal.h"

namespace zavo {

class CustomerColumns;
struct CustomerFilter;

// A parent's handle on an open customer list.
class CustomerListModalController : public EntityListModalController<Customer>
{};

class CustomerListModal : public PartnerListModal<Customer, CustomerFilter, CustomerColumns>
{
    Q_OBJECT
public:
    using PartnerListModal::PartnerListModal;
};

} // namespace zavo
