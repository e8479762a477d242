#pragma once

#include "components/data_list/search/search_filter_field.h"
#include "models/customer/customer.h"

#include <QFuture>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zavo {

// Actions on customers that several pages start.
class CustomerFunctionHelper
{
public:
    CustomerFunctionHelper() = delete;

    // The customer creation wizard in a dialog titled "New customer".
    // Completes with the created customer, or none when it was dismissed.
    static QFuture<std::optional<Customer>> newCustomer(QWidget *context);
    // The pages install the wizard at start-up; until then a stand-in names it.
    using NewCustomerDialog = std::function<QFuture<std::optional<Customer>>(QWidget *context)>;
    static void setNewCustomerDialog(NewCustomerDialog dialog);

    // Appends the customer list's filter fields: family, sub-family, group and
    // tariff segment from their value lists (several values at once), and tariff.
    static QFuture<void> initCustomerFilters(QWidget *context,
                                             std::shared_ptr<QList<SearchFilterField>> fields);
};

} // namespace zavo
