// Derived values of sales documents: line prices and amounts per layer, VAT
// rates, fees, deposits, margins and the document totals, recomputed and
// stored after every change so that lists, filters and invoices read the same
// figures as the document itself.
#include "domains/sales_records.h"

#include "iso_time.h"
#include "json_values.h"
#include "server_state.h"

#include <chrono>
#include <cmath>
#include <map>
#include <set>

namespace zavo::server::sales {

json withKeys(const std::vector<std::string> &keys, const json &from)
{
    json out = json::object();
    for (const auto &key : keys)
        out[key] = from.is_object() && from.contains(key) ? from[key] : json();
    return out;
}

double number(const json &value)
{
    return value.is_number() ? value.get<double>() : 0.0;
}

std::string textOr(const json &value, const std::string &fallback)
{
    return value.is_string() ? value.get<std::string>() : fallback;
}

long long integerOr(const json &value, long long fallback)
{
    return integerValue(value).value_or(fallback);
}

double round2(double value)
{
    // Half away from zero on the cent, after removing binary noise.
    const double cents = std::round(value * 100.0 * 1e6) / 1e6;
    return std::round(cents) / 100.0;
}

namespace {

double roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(std::round(value * scale * 1e6) / 1e6) / scale;
}

} // namespace

std::string addDays(const std::string &text, int days)
{
    using namespace std::chrono;
    if (text.size() < 10)
        return text;
    const int y = std::stoi(text.substr(0, 4));
    const unsigned m = static_cast<unsigned>(std::stoi(text.substr(5, 2)));
    const unsigned d = static_cast<unsigned>(std::stoi(text.substr(8, 2)));
    const sys_days moved = sys_days(year_month_day(year(y), month(m), day(d))) + std::chrono::days(days);
    const year_month_day out(moved);
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%04d-%02u-%02u", static_cast<int>(out.year()),
                  static_cast<unsigned>(out.month()), static_cast<unsigned>(out.day()));
    return prefix + text.substr(10);
}

std::optional<int> compareDates(const json &left, const json &right)
{
    if (!left.is_string() || !right.is_string())
        return std::nullopt;
    const auto a = parseIsoTime(left.get<std::string>());
    const auto b = parseIsoTime(right.get<std::string>());
    if (!a || !b)
        return std::nullopt;
    return *a < *b ? -1 : (*b < *a ? 1 : 0);
}

void requireDate(const json &value, const std::string &key)
{
    if (!value.is_string() || !parseIsoTime(value.get<std::string>()))
        throw invalidRequest(key + " needs an ISO 8601 date-time text");
}

std::optional<json> find(ServerState &state, const std::string &collection, long long id)
{
    if (!state.schemas.count(collection))
        return std::nullopt;
    return state.store.find(collection, id);
}

json mustFind(ServerState &state, const std::string &collection, long long id, const std::string &what)
{
    auto found = find(state, collection, id);
    if (!found)
        throw ApiError(404, "NOT_FOUND", "The " + what + " does not exist.", "", collection + " " + std::to_string(id));
    return *found;
}

std::vector<json> linesOf(ServerState &state, long long headerId)
{
    return state.store.findBy(kLines, "headerId", headerId, "position");
}

const json &activeLayer(const json &line)
{
    const std::string status = textOr(line["status"]);
    if (status == "Q" && line["quoteDetail"].is_object())
        return line["quoteDetail"];
    if (status == "N" && line["orderDetail"].is_object())
        return line["orderDetail"];
    return line;
}

namespace {

// The VAT rate of a product regime for a customer regime.
struct Vat {
    json id;        // the rate row, or null
    double rate = 0;
    std::string appliance; // product VAT regime code
};

std::string itemCode(ServerState &state, const json &id)
{
    if (const auto found = integerValue(id))
        if (const auto item = find(state, "ValueItem", *found))
            return textOr((*item)["code"]);
    return "";
}

long long normalApplianceId(ServerState &state)
{
    for (const auto &item : state.store.all("ValueItem"))
        if (item["listIdentifier"] == "VAT_PRODUCT_APPLIANCE" && item["code"] == "NORMAL")
            return integerOr(item["id"]);
    return 0;
}

Vat vatFor(ServerState &state, const json &productAppliance, const json &customerAppliance)
{
    Vat vat;
    vat.appliance = itemCode(state, productAppliance);
    if (!state.schemas.count(kVatRates))
        return vat;
    std::optional<json> general;
    for (const auto &row : state.store.all(kVatRates)) {
        if (row["productVatApplianceId"] != productAppliance)
            continue;
        if (row["thirdPartyVatApplianceId"] == customerAppliance) {
            vat.id = row["id"];
            vat.rate = number(row["rate"]);
            return vat;
        }
        if (row["thirdPartyVatApplianceId"].is_null())
            general = row;
    }
    if (general) {
        vat.id = (*general)["id"];
        vat.rate = number((*general)["rate"]);
    }
    return vat;
}

// The quantity a price applies to, by the base of the sale unit.
double pricedQuantity(const json &layer, const std::string &base)
{
    if (base == "B")
        return number(layer["box"]);
    if (base == "W") {
        const double weight = number(layer["weight"]);
        return layer["isNetWeightPrice"] == true ? weight - number(layer["tare"]) : weight;
    }
    if (base == "V")
        return number(layer["volume"]);
    return number(layer["unit"]);
}

std::string sellBase(const json &line)
{
    const json &extension = line["detailExtension"];
    return extension.is_object() ? textOr(extension["defaultSellUnitBase"], "U") : "U";
}

// Price and amount of one layer (the line or a snapshot).
void priceLayer(json &layer, const std::string &base, const Vat &vat)
{
    const int decimals = static_cast<int>(integerOr(layer["priceDecimal"], 2));
    const bool free = layer["isFree"] == true;
    const double net = free ? 0.0 : roundTo(number(layer["priceEntry"]) * (1.0 - number(layer["discount"]) / 100.0),
                                            decimals);
    layer["priceExcludingTax"] = net;
    layer["amountExcludingTax"] = round2(pricedQuantity(layer, base) * net);
    layer["vatRateId"] = vat.id;
    layer["vatRate"] = vat.rate;
}

json depositPrice(ServerState &state, const json &depositProductId)
{
    if (state.schemas.count(kDepositPrices))
        for (const auto &row : state.store.all(kDepositPrices))
            if (row["depositProductId"] == depositProductId)
                return row;
    return json();
}

// The returnable packaging charged with a line, from its product's links.
json lineDeposits(ServerState &state, const json &line, const json &layer)
{
    json deposits = json::array();
    const auto productId = integerValue(line["productId"]);
    const auto product = productId ? find(state, "Product", *productId) : std::nullopt;
    if (!product || !(*product)["depositProductLinks"].is_array())
        return deposits;
    const long long lineId = integerOr(line["id"]);
    long long index = 0;
    for (const auto &link : (*product)["depositProductLinks"]) {
        ++index;
        const json price = depositPrice(state, link["depositProductId"]);
        const auto item = integerValue(link["depositProductId"]) ? find(state, "ValueItem", *integerValue(link["depositProductId"]))
                                                                 : std::nullopt;
        const double perItem = number(link["quantity"]);
        const double quantity = perItem * number(layer["box"]);
        const double unitPrice = link["unitPriceOverride"].is_number() ? number(link["unitPriceOverride"])
                                                                       : number(price.is_object() ? price["unitPrice"] : json());
        const long long unitId = price.is_object() ? integerOr(price["unitId"]) : 0;
        const auto unit = find(state, "Unit", unitId);
        const long long vatId = price.is_object() ? integerOr(price["vatApplianceId"]) : normalApplianceId(state);
        const auto vatItem = find(state, "ValueItem", vatId);
        deposits.push_back(json{{"id", lineId * 100 + index}, {"createDate", line["createDate"]},
                                {"createUser", line["createUser"]}, {"detailId", lineId},
                                {"depositProductId", link["depositProductId"]},
                                {"depositProductCode", item ? textOr((*item)["code"]) : ""},
                                {"depositProductName", item ? (*item)["name"] : json()}, {"quantity", quantity},
                                {"unitQuantity", perItem}, {"unitPrice", unitPrice}, {"unitId", unitId},
                                {"unitCode", unit ? textOr((*unit)["code"]) : ""},
                                {"unitName", unit ? (*unit)["name"] : json()},
                                {"amountExcludingTax", round2(quantity * unitPrice)}, {"vatApplianceId", vatId},
                                {"vatApplianceCode", vatItem ? textOr((*vatItem)["code"]) : ""},
                                {"vatApplianceName", vatItem ? (*vatItem)["name"] : json()}});
    }
    return deposits;
}

double costBasis(ServerState &state, const json &line, const json &layer)
{
    if (layer["purchasePrice"].is_number())
        return number(layer["purchasePrice"]);
    if (const auto productId = integerValue(line["productId"]))
        if (const auto product = find(state, "Product", *productId))
            return number((*product)["weightedAverageStockPrice"]);
    return 0.0;
}

struct VatGroup {
    double rate = 0;
    std::string appliance;
    double base = 0;
};

using VatGroups = std::map<std::pair<std::string, double>, VatGroup>;

void addToVat(VatGroups &groups, const Vat &vat, double base)
{
    VatGroup &group = groups[{vat.appliance, vat.rate}];
    group.rate = vat.rate;
    group.appliance = vat.appliance;
    group.base += base;
}

// Everything the totals of one document are made of.
struct Totals {
    long long products = 0;
    long long lines = 0;
    double box = 0, unit = 0, weight = 0;
    double gross = 0, discount = 0, net = 0;
    double fees = 0, charges = 0, taxes = 0, deposits = 0;
    double margin = 0;
    VatGroups vat;
    json feeWarnings = json::array();

    double excludingVat() const { return round2(net + fees + charges + taxes + deposits); }
    double vatAmount() const
    {
        double sum = 0;
        for (const auto &[key, group] : vat)
            sum += round2(group.base * group.rate / 100.0);
        return round2(sum);
    }
    json vatRows() const
    {
        json rows = json::array();
        for (const auto &[key, group] : vat)
            rows.push_back(json{{"vatRate", group.rate}, {"vatBase", round2(group.base)},
                                {"vatAmount", round2(group.base * group.rate / 100.0)},
                                {"productVatAppliance", group.appliance}});
        return rows;
    }
};

// Prices every layer of every line, then the document's costs, deposits,
// VAT and totals. Lines and header are changed in place.
Totals compute(ServerState &state, json &header, std::vector<json> &lines)
{
    Totals totals;
    const json customerVat = header["customerVatApplianceId"];
    std::set<long long> products;
    std::vector<Vat> lineVat;
    double boxes = 0, units = 0, weights = 0, volumes = 0;
    for (auto &line : lines) {
        const std::string base = sellBase(line);
        const Vat vat = vatFor(state, line["productVatApplianceId"], customerVat);
        priceLayer(line, base, vat);
        for (const char *snapshot : {"orderDetail", "quoteDetail"})
            if (line[snapshot].is_object())
                priceLayer(line[snapshot], base, vat);
        const json &layer = activeLayer(line);
        line["deposits"] = lineDeposits(state, line, layer);
        lineVat.push_back(vat);
        ++totals.lines;
        if (!line["productId"].is_null())
            products.insert(integerOr(line["productId"]));
        boxes += number(layer["box"]);
        units += number(layer["unit"]);
        weights += number(layer["weight"]);
        volumes += number(layer["volume"]);
        totals.gross += number(layer["amountExcludingTax"]);
        totals.margin += number(layer["amountExcludingTax"])
                         - costBasis(state, line, layer) * pricedQuantity(layer, base);
        for (const auto &deposit : line["deposits"])
            totals.deposits += number(deposit["amountExcludingTax"]);
    }
    totals.products = static_cast<long long>(products.size());
    totals.box = boxes;
    totals.unit = units;
    totals.weight = weights;
    totals.gross = round2(totals.gross);
    const double discountRate = number(header["discount"]) / 100.0;
    totals.discount = round2(totals.gross * discountRate);
    totals.net = round2(totals.gross - totals.discount);
    for (std::size_t i = 0; i < lines.size(); ++i)
        addToVat(totals.vat, lineVat[i], number(activeLayer(lines[i])["amountExcludingTax"]) * (1.0 - discountRate));

    // Costs: per-unit costs are counted on the document's quantities; a fee
    // with a free-of-charge threshold is waived once the net reaches it.
    const auto costVat = [&](const json &cost) {
        const json appliance = integerValue(cost["vatApplianceId"]) ? cost["vatApplianceId"] : json(normalApplianceId(state));
        return vatFor(state, appliance, customerVat);
    };
    const auto bill = [&](json &cost, double amount) {
        const bool fee = cost["costType"] == "FEE";
        if (fee && cost["waiverThreshold"].is_number()) {
            if (totals.net >= number(cost["waiverThreshold"]))
                amount = 0;
            else
                totals.feeWarnings.push_back(json{{"name", cost["name"]}, {"billedAmount", amount},
                                                  {"waiverThreshold", cost["waiverThreshold"]}});
        }
        cost["costAmount"] = amount;
        (fee ? totals.fees : totals.charges) += amount;
        addToVat(totals.vat, costVat(cost), amount);
    };
    if (header["unitCosts"].is_array())
        for (auto &cost : header["unitCosts"]) {
            const std::string unit = textOr(cost["unit"]);
            const double value = number(cost["costValue"]);
            const double counted = unit == "B"   ? boxes
                                   : unit == "U" ? units
                                   : unit == "W" ? weights
                                   : unit == "V" ? volumes
                                                 : 0.0;
            bill(cost, round2(unit == "%" ? totals.net * value / 100.0 : counted * value));
        }
    if (header["totalCosts"].is_array())
        for (auto &cost : header["totalCosts"])
            bill(cost, round2(number(cost["costAmount"])));
    totals.fees = round2(totals.fees);
    totals.charges = round2(totals.charges);

    // Document deposits (the deposits dialog) beside those of the lines.
    if (header["deposits"].is_array())
        for (auto &deposit : header["deposits"]) {
            deposit["amountExcludingTax"] = round2(number(deposit["quantity"]) * number(deposit["unitPrice"]));
            totals.deposits += number(deposit["amountExcludingTax"]);
            addToVat(totals.vat, vatFor(state, deposit["vatApplianceId"], customerVat),
                     number(deposit["amountExcludingTax"]));
        }
    for (const auto &line : lines)
        for (const auto &deposit : line["deposits"])
            addToVat(totals.vat, vatFor(state, deposit["vatApplianceId"], customerVat),
                     number(deposit["amountExcludingTax"]));
    totals.deposits = round2(totals.deposits);

    // Each line carries its share of the document's costs.
    const double costs = totals.fees + totals.charges;
    for (auto &line : lines) {
        const double share = totals.gross != 0 ? round2(costs * number(activeLayer(line)["amountExcludingTax"]) / totals.gross)
                                               : 0.0;
        line["totalLineFee"] = 0.0;
        line["totalHeaderFee"] = share;
        line["totalFee"] = share;
        for (const char *snapshot : {"orderDetail", "quoteDetail"})
            if (line[snapshot].is_object()) {
                line[snapshot]["totalLineCost"] = 0.0;
                line[snapshot]["totalHeaderCost"] = share;
                line[snapshot]["totalCost"] = share;
            }
    }
    totals.margin = round2(totals.margin - totals.discount);
    return totals;
}

} // namespace

void recompute(ServerState &state, long long headerId)
{
    json header = mustFind(state, kHeaders, headerId, "document");
    std::vector<json> lines = linesOf(state, headerId);
    const Totals totals = compute(state, header, lines);
    for (const auto &line : lines)
        state.store.put(kLines, line);
    header["totalAmountLines"] = totals.net;
    header["totalAmountTaxes"] = totals.taxes;
    header["totalAmountFees"] = totals.fees;
    header["totalAmountCharges"] = totals.charges;
    header["totalAmountDeposit"] = totals.deposits;
    header["totalAmountVat"] = totals.vatAmount();
    header["totalAmount"] = round2(totals.excludingVat() + totals.vatAmount());
    header["marginGrossAmount"] = totals.margin;
    header["marginGrossPercent"] = totals.net != 0 ? round2(totals.margin * 100.0 / totals.net) : 0.0;
    header["taxes"] = json::array();
    header["includedTaxes"] = json::array();
    header["feeWaiverWarnings"] = totals.feeWarnings;
    state.store.put(kHeaders, header);
}

json synthesis(ServerState &state, long long headerId)
{
    json header = mustFind(state, kHeaders, headerId, "document");
    std::vector<json> lines = linesOf(state, headerId);
    const Totals totals = compute(state, header, lines);
    return json{{"productNumber", totals.products},
                {"lineNumber", totals.lines},
                {"totalBox", totals.box},
                {"totalUnit", totals.unit},
                {"totalWeight", totals.weight},
                {"vatDetails", totals.vatRows()},
                {"totalGrossAmount", totals.gross},
                {"totalDiscountAmount", totals.discount},
                {"totalNetAmount", totals.net},
                {"totalFeesAmount", round2(totals.fees + totals.charges)},
                {"totalTaxesAmount", totals.taxes},
                {"totalDepositAmount", totals.deposits},
                {"totalAmountExcludingTax", totals.excludingVat()},
                {"totalVatAmount", totals.vatAmount()},
                {"totalAmount", round2(totals.excludingVat() + totals.vatAmount())}};
}

} // namespace zavo::server::sales
