#include "pages/customer/customer_tariff_print_hook.h"

namespace zavo {

namespace {

CustomerTariffPrintOpener &installedTariffOpener()
{
    static CustomerTariffPrintOpener opener;
    return opener;
}

} // namespace

void setCustomerTariffPrintOpener(CustomerTariffPrintOpener opener)
{
    installedTariffOpener() = std::move(opener);
}

const CustomerTariffPrintOpener &customerTariffPrintOpener()
{
    return installedTariffOpener();
}

} // namespace zavo
