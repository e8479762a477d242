#pragma once
// The VAT regimes of customers and suppliers ("VAT_THIRD_PARTY_APPLIANCE").
#include "models/value_list/value_item.h"

#include <QFuture>

#include <optional>

namespace zavo {

class VatFunctionHelper
{
public:
    VatFunctionHelper() = delete;

    // The regime item of that id; none when the list cannot be read (nothing
    // is shown) or holds no such item.
    static QFuture<std::optional<ValueItem>> getThirdPartyAppliance(qint64 id);
};

} // namespace zavo
