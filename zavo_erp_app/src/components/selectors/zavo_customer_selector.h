#pragma once

// A customer code field ("Client"): a submitted code is asked of the server;
// F4, a double click or the magnifier open the customer list ("Sélection
// client").
#include "components/selectors/code_record_selector.h"
#include "models/customer/customer.h"

namespace zavo {

struct CustomerSelectorOptions
{
    std::optional<qint64> initialCustomerId = {};
    bool showLabel = true; // the field's "Client" label
    bool enabled = true;
};

class ZavoCustomerSelector : public CodeRecordSelector<Customer>
{
public:
    ZavoCustomerSelector(CustomerSelectorOptions options,
                         OnChanged onChanged,
                         QWidget *parent = nullptr);

    const std::optional<Customer> &customer() const { return record(); }
};

} // namespace zavo
