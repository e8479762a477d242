#pragma once

#include "models/customer/customer.h"

#include <QFuture>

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
};

} // namespace zavo
