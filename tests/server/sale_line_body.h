#pragma once

// The body of a new sale line as the sale editor sends it: one box of 10 kg
// at 2.00 a kilo of `productId`, with the line status `status`.
#include "server_fixture.h"

#include <string>

namespace zavo::server::testing {

inline json oneBoxSaleLine(long long headerId, long long productId, const std::string &status = "N")
{
    return {{"headerId", headerId},
            {"productId", productId},
            {"status", status},
            {"tare", 0.0},
            {"box", 1.0},
            {"unit", 0.0},
            {"weight", 10.0},
            {"volume", 0.0},
            {"priceEntry", 2.0},
            {"isNetWeightPrice", false},
            {"isFree", false},
            {"discount", 0.0},
            {"entryMode", "UNIT"}};
}

} // namespace zavo::server::testing
