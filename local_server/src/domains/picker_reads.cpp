/*
 * Keeps one table of the kinds whose pages pick another kind's records and derives the read rights
 * from it, either set on a route or as a plain list, so both forms agree.
 */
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

const std::vector<std::string> &pickersOf(const std::string &kind)
{
    // A kind without a row of its own, such as "sale", throws instead of falling back to its own
    // right alone.
    const auto found = pickingKinds().find(kind);
    if (found == pickingKinds().end())
        throw std::logic_error("no kind picks records of " + kind);
    return found->second;
}

} // namespace

Route pickerRead(Route route, const std::string &kind)
{
    return readableWith(std::move(route), kind, pickersOf(kind));
}

std::vector<std::string> readersOf(const std::string &kind)
{
    // The kind's own right comes first: "tariff" gives tariff, sale, customer, product, arrival.
    std::vector<std::string> readers{kind};
    const auto &pickers = pickersOf(kind);
    readers.insert(readers.end(), pickers.begin(), pickers.end());
    return readers;
}

} // namespace zavo::server
