#include "domains/domains.h"
#include "domains/manager_home_figures.h"
#include "domains/sales_records.h"
#include "envelope.h"
#include "server_state.h"

#include <algorithm>
#include <map>

namespace zavo::server {

namespace {

const char *kOperatorHome = "DashboardOperatorHome";

// The folder's figures are one stored record per dashboard; the demo data
// gives them known values.
json storedFigures(ServerState &state, const std::string &collection)
{
    auto all = state.store.all(collection);
    if (all.empty())
        throw recordNotFound("no " + collection + " figures");
    json figures = all.front();
    figures.erase("id");
    return figures;
}

CollectionSchema figures(const std::string &name, std::vector<std::string> keys)
{
    CollectionSchema schema;
    schema.name = name;
    schema.fields = {"id"};
    schema.fields.insert(schema.fields.end(), keys.begin(), keys.end());
    return schema;
}

constexpr std::size_t kLastOrders = 10;

// The order counters and the latest orders follow the sales documents; the
// month activity comes from the stored figures.
json operatorFigures(RequestContext &context)
{
    ServerState &state = context.state;
    json figures = storedFigures(state, kOperatorHome);
    std::map<long long, long long> linesPerHeader;
    for (const auto &line : state.store.all(sales::kLines))
        ++linesPerHeader[integerOr(line["headerId"])];
    std::vector<json> orders;
    long long unconfirmed = 0, partial = 0, confirmed = 0;
    for (const auto &header : state.store.all(sales::kHeaders)) {
        if (textOr(header["type"], "ORDER") != "ORDER")
            continue;
        const std::string status = textOr(header["status"]);
        unconfirmed += status == "O";
        partial += status == "P";
        confirmed += status == "C";
        orders.push_back(header);
    }
    std::sort(orders.begin(), orders.end(), [](const json &a, const json &b) {
        return integerOr(a["id"]) > integerOr(b["id"]);
    });
    json last = json::array();
    for (std::size_t i = 0; i < orders.size() && i < kLastOrders; ++i) {
        const json &order = orders[i];
        const long long id = integerOr(order["id"]);
        const bool invoiced = !order["invoiceId"].is_null();
        last.push_back({{"orderId", id},
                        {"orderNumber", textOr(order["header"])},
                        {"customerName", textOr(order["customerCompanyName"])},
                        {"orderLinesCount", linesPerHeader[id]},
                        {"status", invoiced ? std::string("INVOICED") : textOr(order["status"])}});
    }
    figures["orderNonConfirmedCount"] = unconfirmed;
    figures["orderPartialCount"] = partial;
    figures["orderConfirmedCount"] = confirmed;
    figures["lastOrders"] = last;
    return figures;
}

} // namespace

Domain dashboardDomain()
{
    CollectionSchema operatorHome = figures(kOperatorHome,
                                            {"orderNonConfirmedCount",
                                             "orderPartialCount",
                                             "orderConfirmedCount",
                                             "monthSaleOrderSeizureCount",
                                             "monthArrivalOrderSeizureCount",
                                             "monthCustomerCreatedCount",
                                             "monthProductCreatedCount",
                                             "monthLotCreatedCount",
                                             "lastOrders"});
    return Domain{"dashboard",
                  {operatorHome},
                  {customRoute(Verb::Get, "/Dashboard/Home", managerHomeFigures),
                   customRoute(Verb::Get, "/Dashboard/Home/Operator", operatorFigures)}};
}

} // namespace zavo::server
