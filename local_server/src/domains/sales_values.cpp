// Derived values of sales documents: line prices and amounts per layer, VAT
// rates, fees, deposits, margins and the document totals, recomputed and
// stored after every change so that lists, filters and invoices read the same
// figures as the document itself.
#include "domains/credit_notes.h"
#include "domains/document_json.h"
#include "domains/document_values.h"
#include "domains/product_units.h"
#include "domains/sales_records.h"
#include "iso_time.h"
#include "json_values.h"
#include "server_state.h"

#include <chrono>
#include <cmath>
#include <map>
#include <set>

namespace zavo::server::sales {

std::vector<json> linesOf(ServerState &state, long long headerId)
{
    return documentLines(state, saleKind(), headerId);
}

namespace {

long long normalApplianceId(ServerState &state)
{
    for (const auto &item :
         state.store.findBy("ValueItem", "listIdentifier", std::string("VAT_PRODUCT_APPLIANCE")))
        if (item["listIdentifier"] == "VAT_PRODUCT_APPLIANCE" && item["code"] == "NORMAL")
            return integerOr(item["id"]);
    return 0;
}

// The quantity a price applies to, by the base of the sale unit. A stored
// weight is net of its tare; goods bought by weight are billed on their
// weight, the waste included unless the price is on the net weight.
double pricedQuantity(const json &layer, const std::string &base, const std::string &buyBase = "")
{
    if (buyBase == "W" || base == "W") {
        const double weight = number(memberOf(layer, "weight"));
        if (buyBase == "W" && memberOf(layer, "isNetWeightPrice") != true)
            return weight + number(memberOf(layer, "waste"));
        return weight;
    }
    if (base == "B")
        return number(memberOf(layer, "box"));
    if (base == "V")
        return number(memberOf(layer, "volume"));
    return number(memberOf(layer, "unit"));
}

std::string buyBaseOf(const json &line)
{
    const json &extension = memberOf(line, "detailExtension");
    return extension.is_object() ? textOr(memberOf(extension, "defaultBuyUnitBase"), "") : "";
}

std::string sellBase(const json &line)
{
    const json &extension = memberOf(line, "detailExtension");
    return extension.is_object() ? textOr(memberOf(extension, "defaultSellUnitBase"), "U") : "U";
}

// Price and amount of one layer (the line or a snapshot). The price is kept
// to the line's price decimals, as the line shows it; the amount is the
// quantity times the price after discount, rounded to the cent once, as the
// line editor computes it.
void priceLayer(json &layer, const std::string &base, const std::string &buyBase, const Vat &vat)
{
    if (layer["priceEntry"].is_number())
        layer["priceEntry"] = roundTo(number(layer["priceEntry"]),
                                      static_cast<int>(integerOr(layer["priceDecimal"], 2)));
    const double discounted = layer["isFree"] == true
                                  ? 0.0
                                  : number(layer["priceEntry"])
                                        * (1.0 - number(layer["discount"]) / 100.0);
    layer["priceExcludingTax"] = netPrice(layer);
    layer["amountExcludingTax"] = round2(pricedQuantity(layer, base, buyBase) * discounted);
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
    const auto product = productId ? findRecord(state, "Product", *productId) : std::nullopt;
    if (!product || !(*product)["depositProductLinks"].is_array())
        return deposits;
    const long long lineId = integerOr(line["id"]);
    long long index = 0;
    for (const auto &link : (*product)["depositProductLinks"]) {
        ++index;
        const json price = depositPrice(state, link["depositProductId"]);
        const auto item = integerValue(link["depositProductId"])
                              ? findRecord(state,
                                           "ValueItem",
                                           *integerValue(link["depositProductId"]))
                              : std::nullopt;
        const double perItem = number(link["quantity"]);
        const double quantity = perItem * number(layer["box"]);
        const double unitPrice = link["unitPriceOverride"].is_number()
                                     ? number(link["unitPriceOverride"])
                                     : number(price.is_object() ? price["unitPrice"] : json());
        const long long unitId = price.is_object() ? integerOr(price["unitId"]) : 0;
        const auto unit = findRecord(state, "Unit", unitId);
        const long long vatId = price.is_object() ? integerOr(price["vatApplianceId"])
                                                  : normalApplianceId(state);
        const auto vatItem = findRecord(state, "ValueItem", vatId);
        deposits.push_back(json{{"id", lineId * 100 + index},
                                {"createDate", line["createDate"]},
                                {"createUser", line["createUser"]},
                                {"detailId", lineId},
                                {"depositProductId", link["depositProductId"]},
                                {"depositProductCode", item ? textOr((*item)["code"]) : ""},
                                {"depositProductName", item ? (*item)["name"] : json()},
                                {"quantity", quantity},
                                {"unitQuantity", perItem},
                                {"unitPrice", unitPrice},
                                {"unitId", unitId},
                                {"unitCode", unit ? textOr((*unit)["code"]) : ""},
                                {"unitName", unit ? (*unit)["name"] : json()},
                                {"amountExcludingTax", round2(quantity * unitPrice)},
                                {"vatApplianceId", vatId},
                                {"vatApplianceCode", vatItem ? textOr((*vatItem)["code"]) : ""},
                                {"vatApplianceName", vatItem ? (*vatItem)["name"] : json()}});
    }
    return deposits;
}

double costBasis(ProductCostBases &products, const json &line, const json &layer)
{
    if (memberOf(layer, "purchasePrice").is_number())
        return number(memberOf(layer, "purchasePrice"));
    if (const auto productId = integerValue(memberOf(line, "productId")))
        return products.of(*productId);
    return 0.0;
}

struct VatGroup
{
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
struct Totals
{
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
            rows.push_back(json{{"vatRate", group.rate},
                                {"vatBase", round2(group.base)},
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
    ProductCostBases costBases(state);
    // The rates are read once for each appliance the lines, costs and deposits name.
    std::map<std::string, Vat> vats;
    const auto vatOf = [&](const json &productAppliance) {
        const std::string key = productAppliance.dump();
        auto known = vats.find(key);
        if (known == vats.end())
            known = vats.emplace(key, vatFor(state, productAppliance, customerVat)).first;
        return known->second;
    };
    std::set<long long> products;
    std::vector<Vat> lineVat;
    const bool pricedOnly = isCreditNote(header) && !takesGoodsBack(header);
    double boxes = 0, units = 0, weights = 0, volumes = 0;
    for (auto &line : lines) {
        const std::string base = sellBase(line);
        const std::string buyBase = buyBaseOf(line);
        const Vat vat = vatOf(line["productVatApplianceId"]);
        priceLayer(line, base, buyBase, vat);
        for (const char *snapshot : {"orderDetail", "quoteDetail"})
            if (line[snapshot].is_object())
                priceLayer(line[snapshot], base, buyBase, vat);
        const json &layer = activeLayer(line);
        // A price credited takes back money, no goods: no crates go with it.
        line["deposits"] = pricedOnly ? json::array() : lineDeposits(state, line, layer);
        lineVat.push_back(vat);
        ++totals.lines;
        if (!line["productId"].is_null())
            products.insert(integerOr(line["productId"]));
        boxes += number(layer["box"]);
        units += number(layer["unit"]);
        weights += number(layer["weight"]);
        volumes += number(layer["volume"]);
        totals.gross += number(layer["amountExcludingTax"]);
        totals.margin += number(layer["amountExcludingTax"]) - lineCost(costBases, line);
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
        addToVat(totals.vat,
                 lineVat[i],
                 number(activeLayer(lines[i])["amountExcludingTax"]) * (1.0 - discountRate));

    // Costs: per-unit costs are counted on the document's quantities; a fee
    // with a free-of-charge threshold is waived once the net reaches it.
    const auto costVat = [&](const json &cost) {
        const json appliance = integerValue(cost["vatApplianceId"])
                                   ? cost["vatApplianceId"]
                                   : json(normalApplianceId(state));
        return vatOf(appliance);
    };
    const auto bill = [&](json &cost, double amount) {
        const bool fee = cost["costType"] == "FEE";
        if (fee && cost["waiverThreshold"].is_number()) {
            if (totals.net >= number(cost["waiverThreshold"]))
                amount = 0;
            else if (amount != 0) // nothing to warn of before the fee counts anything
                totals.feeWarnings.push_back(json{{"name", cost["name"]},
                                                  {"billedAmount", amount},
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
            deposit["amountExcludingTax"] = round2(number(deposit["quantity"])
                                                   * number(deposit["unitPrice"]));
            totals.deposits += number(deposit["amountExcludingTax"]);
            addToVat(totals.vat,
                     vatOf(deposit["vatApplianceId"]),
                     number(deposit["amountExcludingTax"]));
        }
    for (const auto &line : lines)
        for (const auto &deposit : line["deposits"])
            addToVat(totals.vat,
                     vatOf(deposit["vatApplianceId"]),
                     number(deposit["amountExcludingTax"]));
    totals.deposits = round2(totals.deposits);

    // Each line carries its share of the document's costs.
    const double costs = totals.fees + totals.charges;
    for (auto &line : lines) {
        const double share = totals.gross != 0
                                 ? round2(costs * number(activeLayer(line)["amountExcludingTax"])
                                          / totals.gross)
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

double ProductCostBases::of(long long productId)
{
    const auto known = known_.find(productId);
    if (known != known_.end())
        return known->second;
    const auto product = findRecord(state_, "Product", productId);
    const double basis = product ? pricePerSellUnit(state_,
                                                    *product,
                                                    number(memberOf(*product,
                                                                    "weightedAverageStockPrice")))
                                 : 0.0;
    known_.emplace(productId, basis);
    return basis;
}

double lineCost(ProductCostBases &products, const json &line)
{
    const json &layer = activeLayer(line);
    return costBasis(products, line, layer) * pricedQuantity(layer, sellBase(line), buyBaseOf(line));
}

double lineCost(ServerState &state, const json &line)
{
    ProductCostBases products(state);
    return lineCost(products, line);
}

double lineCostPrice(ProductCostBases &products, const json &line)
{
    return costBasis(products, line, activeLayer(line));
}

CountedLine countedLine(ServerState &state, const json &header, const json &line)
{
    ProductCostBases products(state);
    return countedLine(products, header, line);
}

CountedLine countedLine(ProductCostBases &products, const json &header, const json &line)
{
    const double net = number(memberOf(line, "amountExcludingTax"))
                       * (1.0 - number(memberOf(header, "discount")) / 100.0);
    const bool priceOnly = isCreditNote(header) && !takesGoodsBack(header);
    const double cost = priceOnly ? 0.0 : lineCost(products, line);
    return {countedAmount(header, net), isCreditNote(header) ? -cost : cost,
            countedMargin(header, net, net - cost)};
}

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
    header["marginGrossPercent"] = totals.net != 0 ? round2(totals.margin * 100.0 / totals.net)
                                                   : 0.0;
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
