#pragma once

// How the customer sheet opens the tariff print of its customer. The dialog
// lives with the tariff printing pages; the application installs it at
// start-up. While none is installed the sheet offers no tariff entries.
#include "models/customer/customer.h"

#include <functional>

class QWidget;

namespace zavo {

// Opens the tariff dialog of `customer`; `mail` sends it instead of printing.
using CustomerTariffPrintOpener
    = std::function<void(QWidget *context, const Customer &customer, bool mail)>;

void setCustomerTariffPrintOpener(CustomerTariffPrintOpener opener);
const CustomerTariffPrintOpener &customerTariffPrintOpener();

} // namespace zavo
