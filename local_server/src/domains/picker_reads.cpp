#include "domains/picker_reads.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace zavo::server {

namespace {

// Which kinds' pages pick records of a kind.
const std::map<std::string, std::vector<std::string>> &pickingKinds()
{
    static const std::map<std::string, std::vector<std::string>> kinds{
        {"customer", {"sale", "stock", "delivery", "tariff", "statistics"}},
        {"supplier", {"arrival", "product", "stock", "sale", "statistics"}},
        {"product", {"sale", "arrival", "stock", "tariff", "statistics", "manufacturing"}},
        {"tariff", {"sale", "customer", "product", "arrival"}},
        // Lots and warehouses.
        {"stock", {"sale", "arrival", "product", "manufacturing"}},
    };
    return kinds;
}

} // namespace

Route pickerRead(Route route, const std::string &kind)
{
    const auto found = pickingKinds().find(kind);
    if (found == pickingKinds().end())
        throw std::logic_error("no kind picks records of " + kind);
    return readableWith(std::move(route), kind, found->second);
}

} // namespace zavo::server
