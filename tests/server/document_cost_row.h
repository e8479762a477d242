#pragma once

// A lump-sum cost row of a sale or purchase document, as the document cost
// dialogs send it.
#include "server_fixture.h"

#include <string>

namespace zavo::server::testing {

inline json flatCost(long long costId,
                     const std::string &type,
                     double amount,
                     const json &accountingNumberId = nullptr)
{
    return {{"id", 0},
            {"createDate", nullptr},
            {"createUser", nullptr},
            {"costId", costId},
            {"code", ""},
            {"name", nullptr},
            {"unit", ""},
            {"costType", type},
            {"costAmount", amount},
            {"vatApplianceId", nullptr},
            {"accountingNumberId", accountingNumberId},
            {"waiverThreshold", nullptr}};
}

} // namespace zavo::server::testing
