#pragma once

// The deep link that opens a sales order in the outside supply-ordering
// application, whose address is a setting of the supply-input module.
#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

class ProvisioningLinkHelper
{
public:
    ProvisioningLinkHelper() = delete;

    // base + "/#/home/day/" + date + "/client/" + customer + "/order/" + order,
    // the base trimmed and without its trailing "/". No link when the base is
    // empty, or is not an http or https address: the link is opened in the
    // system browser and a setting must not be able to launch anything else.
    static std::optional<QString> orderUrl(const std::optional<QString> &baseAddress,
                                           qint64 customerId,
                                           const ZavoDateTime &deliveryDate,
                                           qint64 orderId);

    // True for an absolute http or https address with a host, blanks around
    // it allowed: the only kind of address the supply-input setting takes.
    static bool isWebAddress(const QString &address);

    // "2025-03-09": the date's own year (at least four digits), month and day.
    static QString formatRouteDate(const ZavoDateTime &date);
};

} // namespace zavo
