/*
 * Works backwards from what the stock rows hold now: moves dated after the period are taken off
 * the current totals, which leaves the amounts held at its end, while moves inside the period are
 * summed as in, out or adjusted. The rows are loaded first, since a move counts only when its
 * product, lot and warehouse match a loaded row. Receipts, sales and noted adjustments then pass
 * through the same counter, each signed as the stock moved. Without a schema for stock rows the
 * result is empty.
 */
#include "domains/stock_flows.h"

#include "domains/arrivals_records.h"
#include "domains/credit_notes.h"
#include "domains/sales_records.h"
#include "domains/stock_records.h"
#include "iso_time.h"
#include "json_values.h"
#include "server_state.h"

#include <map>
#include <tuple>

namespace zavo::server::stock {

namespace {

using RowKey = std::tuple<long long, long long, long long>; // product, lot (0: none), warehouse

// A part whose lotId is null gets lot 0 and so finds the product's row without lot.
RowKey keyOf(const json &record)
{
    return {integerOr(memberOf(record, "productId")),
            integerOr(memberOf(record, "lotId")),
            integerOr(memberOf(record, "warehouseId"))};
}

// A receipt counts in (a return to the supplier takes it back), a sale out
// (a customer's return takes it back), a production in what it makes and
// out what it consumes; a movement between warehouses neither.
enum class Kind { Receipt, Sale, Adjusted, Production, Transfer };

class FlowCount
{
public:
    FlowCount(const std::string &from, const std::string &to)
        : from_(from)
        , to_(to)
    {}

    void addRows(std::vector<json> rows)
    {
        for (json &row : rows) {
            RowFlows flows;
            // Read before the row is moved from below; these are the current totals, which add()
            // winds back.
            flows.weight = number(memberOf(row, "totalWeight"));
            flows.boxes = number(memberOf(row, "totalBox"));
            flows.units = number(memberOf(row, "totalUnit"));
            flows.row = std::move(row);
            rows_.emplace(keyOf(flows.row), std::move(flows));
        }
    }

    // A move of `part` (its quantities signed as the stock moved) on `day`.
    void add(const json &part, double sign, const std::string &day, Kind kind)
    {
        const auto found = rows_.find(keyOf(part));
        if (found == rows_.end())
            return;
        RowFlows &flows = found->second;
        const double weight = sign * number(memberOf(part, "weight"));
        // Days are YYYY-MM-DD text, so comparing strings compares dates. With 100 kg held now and
        // 30 kg sold after the period, `weight` is -30 and 100 - (-30) gives 130 kg at its end.
        if (day > to_) {
            // Moved after the period: not yet held, or still held, at its end.
            flows.weight -= weight;
            flows.boxes -= sign * number(memberOf(part, "box"));
            flows.units -= sign * number(memberOf(part, "unit"));
            return;
        }
        if (day < from_)
            return;
        // Set for a transfer too, which reaches none of the three sums below.
        flows.moved = true;
        // `out` grows with goods leaving: a sale of 30 kg arrives as -30 and adds 30, a customer's
        // return of 5 kg arrives as +5 and takes 5 off.
        if (kind == Kind::Adjusted)
            flows.adjusted += weight;
        else if (kind == Kind::Receipt || (kind == Kind::Production && weight > 0))
            flows.in += weight;
        else if (kind == Kind::Sale || kind == Kind::Production)
            flows.out -= weight;
    }

    std::vector<RowFlows> rows() &&
    {
        std::vector<RowFlows> out;
        out.reserve(rows_.size());
        for (auto &[key, flows] : rows_)
            out.push_back(std::move(flows));
        return out;
    }

private:
    std::string from_, to_;
    std::map<RowKey, RowFlows> rows_;
};

std::map<long long, std::string> daysOf(ServerState &state, const char *collection)
{
    std::map<long long, std::string> days;
    for (const auto &header : state.store.allShared(collection))
        days.emplace(integerOr(memberOf(*header, "id")),
                     localDayOf(textOr(memberOf(*header, "deliveryDate"))));
    return days;
}

} // namespace

std::vector<RowFlows> stockFlows(ServerState &state, const std::string &fromDay, const std::string &toDay)
{
    FlowCount count(fromDay, toDay);
    if (!state.schemas.count(kStocks))
        return {};
    count.addRows(state.store.all(kStocks));
    if (state.schemas.count(arrivals::kLines)) {
        const auto days = daysOf(state, arrivals::kHeaders);
        for (const auto &line : state.store.allShared(arrivals::kLines)) {
            const json &receipt = memberOf(*line, "receipt");
            const auto day = days.find(integerOr(memberOf(*line, "headerId")));
            if (receipt.is_object() && day != days.end())
                count.add(receipt, 1, day->second, Kind::Receipt);
        }
    }
    if (state.schemas.count(sales::kLines)) {
        const auto days = daysOf(state, sales::kHeaders);
        for (const auto &line : state.store.allShared(sales::kLines)) {
            // Sales parts hold goods sold as positive quantities, hence the sign -1 below.
            const json &parts = memberOf(memberOf(*line, "stockMove"), "parts");
            const auto day = days.find(integerOr(memberOf(*line, "headerId")));
            if (parts.is_array() && day != days.end())
                for (const json &part : parts)
                    count.add(part, -1, day->second, Kind::Sale);
        }
    }
    if (state.schemas.count(kAdjustments))
        for (const auto &entry : state.store.allShared(kAdjustments)) {
            // Entries are already signed by their effect on the total, so they are added with sign
            // 1. A cause other than the two named counts as production, in or out by its sign.
            const std::string cause = textOr(memberOf(*entry, "cause"));
            const Kind kind = cause == "INVENTORY"  ? Kind::Adjusted
                              : cause == "MOVEMENT" ? Kind::Transfer
                                                    : Kind::Production;
            count.add(*entry, 1, localDayOf(textOr(memberOf(*entry, "createDate"))), kind);
        }
    return std::move(count).rows();
}

} // namespace zavo::server::stock
