#pragma once

#include "models/customer/customer.h"
#include "notifier/partner/partner_detail_change_notifier.h"

namespace zavo {

// The customer sheet's notifier.
class CustomerDetailChangeNotifier : public PartnerDetailChangeNotifier<Customer>
{
public:
    using PartnerDetailChangeNotifier::PartnerDetailChangeNotifier;
};

} // namespace zavo

ZAVO_FORM_CHANGE_NOTIFIER_EXTERN(zavo::Customer)
