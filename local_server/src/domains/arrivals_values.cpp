// Derived values of purchase documents: line prices and amounts per layer,
// VAT rates, header costs (fees and charges, with their free-of-charge
// thresholds), deposits and totals, recomputed and stored after every change;
// the synthesis; and the reply forms of headers and lines.
#include "domains/arrivals_records.h"
#include "domains/credit_notes.h"
#include "domains/document_values.h"
#include "domains/product_prices.h"
#include "domains/product_reply.h"
#include "domains/sales_records.h"
#include "domains/stock_records.h"
#include "json_values.h"
#include "records.h"
#include "reply_texts.h"
#include "server_state.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace zavo::server::arrivals {

std::vector<json> linesOf(ServerState &state, long long headerId)
{
    return documentLines(state, arrivalKind(), headerId);
}

void requireOpen(const json &header)
{
    if (!memberOf(header, "invoiceId").is_null())
        throw ApiError(409,
                       "ARRIVAL_INVOICED",
                       "This document is invoiced and can no longer be changed.",
                       "Ce document est facturé et ne peut plus être modifié.");
    if (memberOf(header, "status") == "V")
        throw ApiError(409,
                       "ARRIVAL_VALIDATED",
                       "This document is validated and can no longer be changed.",
                       "Ce document est validé et ne peut plus être modifié.");
}

namespace {

std::string buyBase(const json &line)
{
    const json &extension = memberOf(line, "detailExtension");
    return extension.is_object() ? textOr(memberOf(extension, "defaultBuyUnitBase"), "U") : "U";
}

// The quantity a purchase price applies to: the measure of the buy unit
// (the weight is already net of the tare).
double buyQuantity(const json &layer, const std::string &base)
{
    if (base == "B")
        return number(memberOf(layer, "box"));
    if (base == "W")
        return number(memberOf(layer, "weight"));
    if (base == "V")
        return number(memberOf(layer, "volume"));
    return number(memberOf(layer, "unit"));
}

// The net price is kept to the price's decimals, as the line shows it; the
// amount is the quantity times the price after discount, rounded to the cent
// once, as the line's entry works it out.
void priceLayer(json &layer, const std::string &base, const Vat &vat)
{
    const double net = netPrice(layer);
    const double price = number(layer["priceEntry"]);
    const double discount = number(layer["discount"]);
    const double discounted = memberOf(layer, "isFree") == true ? 0.0
                              : discount != 0                   ? price - discount / 100.0 * price
                                                                : price;
    layer["priceBase"] = price;
    layer["priceExcludingVat"] = net;
    layer["priceExcludingVatAndTax"] = net;
    layer["priceExcludingVatIncludingTax"] = net;
    layer["amountExcludingVat"] = round2(buyQuantity(layer, base) * discounted);
    layer["vatRateId"] = vat.id;
    layer["vatRate"] = vat.rate;
}

struct Costs
{
    double fees = 0;
    double charges = 0;
    std::vector<CarriedCost> carriedFees, carriedCharges;
    json warnings = json::array();
};

// Whether a fee's threshold waives it on a document whose lines, less the
// document's discount, come to `net`.
bool waivedAt(const json &cost, double net)
{
    const json &threshold = memberOf(cost, "waiverThreshold");
    return memberOf(cost, "costType") == "FEE" && threshold.is_number()
           && net >= threshold.get<double>();
}

// Per-unit costs: "B", "U", "W", "V" per box, piece, kilogram or litre of
// the document; any other basis is a percentage of `net`, the lines' amount
// less the document's discount. A fee whose threshold `net` reaches is waived.
Costs applyCosts(json &header, const std::vector<json> &layers, double net)
{
    Costs costs;
    double box = 0, unit = 0, weight = 0, volume = 0;
    for (const auto &layer : layers) {
        if (layer.empty())
            continue; // a comment line has no quantities
        box += number(memberOf(layer, "box"));
        unit += number(memberOf(layer, "unit"));
        weight += number(memberOf(layer, "weight"));
        volume += number(memberOf(layer, "volume"));
    }
    auto account = [&](json &cost, double amount, const std::string &measure) {
        const bool fee = cost["costType"] == "FEE";
        const json threshold = cost.value("waiverThreshold", json());
        if (waivedAt(cost, net))
            amount = 0;
        else if (fee && threshold.is_number() && amount != 0)
            costs.warnings.push_back(json{{"name", cost.value("name", json())},
                                          {"billedAmount", amount},
                                          {"waiverThreshold", threshold.get<double>()}});
        (fee ? costs.fees : costs.charges) += amount;
        (fee ? costs.carriedFees : costs.carriedCharges).push_back({amount, measure});
        return amount;
    };
    if (header["unitCosts"].is_array())
        for (auto &cost : header["unitCosts"]) {
            const std::string basis = textOr(cost["unit"]);
            const double value = number(cost["costValue"]);
            const double amount = basis == "B"   ? value * box
                                  : basis == "U" ? value * unit
                                  : basis == "W" ? value * weight
                                  : basis == "V" ? value * volume
                                                 : net * value / 100.0;
            cost["costAmount"] = round2(account(cost, round2(amount), basis));
        }
    if (header["totalCosts"].is_array())
        for (auto &cost : header["totalCosts"])
            account(cost, round2(number(cost["costAmount"])), textOr(cost["unit"]));
    costs.fees = round2(costs.fees);
    costs.charges = round2(costs.charges);
    return costs;
}

// The VAT bases of one rate, with the product regime's code. A credit note
// over several documents keeps its bases apart by the document each of its
// lines credits, its own lines and deposits with the document it was taken
// from, so that its VAT rounds per document and rate as their invoice did.
struct VatGroup
{
    long long rateId = 0;
    double base = 0;
    std::string appliance;
    std::map<long long, double> byDocument;

    double vat(double rate) const { return vatByDocument(base, byDocument, rate); }
};
using VatGroups = std::map<double, VatGroup>; // by rate

double discountRateOf(const json &header)
{
    return number(memberOf(header, "discount")) / 100.0;
}

// The document's discount on the amount of its lines, to the cent.
double discountOf(const json &header, double linesAmount)
{
    return round2(linesAmount * discountRateOf(header));
}

// The rate a fee is billed at: the one its document was last priced at, as
// a line keeps its own, else its regime's of the day.
Vat feeVat(ServerState &state, const json &header, const json &fee)
{
    Vat vat = vatFor(state, feeApplianceOf(state, fee), memberOf(header, "supplierVatApplianceId"));
    if (memberOf(fee, "vatRate").is_number()) {
        vat.id = memberOf(fee, "vatRateId");
        vat.rate = number(memberOf(fee, "vatRate"));
    }
    return vat;
}

// Each fee's rate, kept on the fee for the document's later readings.
void rateFees(ServerState &state, json &header)
{
    const json supplierAppliance = header["supplierVatApplianceId"];
    for (const char *list : {"unitCosts", "totalCosts"})
        if (header[list].is_array())
            for (auto &cost : header[list])
                if (cost["costType"] == "FEE") {
                    const Vat vat = vatFor(state, feeApplianceOf(state, cost), supplierAppliance);
                    cost["vatRateId"] = vat.id;
                    cost["vatRate"] = vat.rate;
                }
}

// What a stored fee bills: a per-unit fee its amount, waived or not when
// counted; a lump sum its amount unless its threshold waives it.
double billedAmountOf(const json &cost, bool lumpSum, double net)
{
    if (lumpSum && waivedAt(cost, net))
        return 0.0;
    return round2(number(memberOf(cost, "costAmount")));
}

} // namespace

std::vector<BilledFee> billedFees(ServerState &state, const json &header, double net)
{
    std::vector<BilledFee> fees;
    for (const char *list : {"unitCosts", "totalCosts"}) {
        const json &costs = memberOf(header, list);
        for (const auto &cost : costs.is_array() ? costs : json::array()) {
            if (memberOf(cost, "costType") != "FEE")
                continue;
            const double amount = billedAmountOf(cost, std::string(list) == "totalCosts", net);
            if (amount != 0)
                fees.push_back({feeVat(state, header, cost),
                                amount,
                                integerOr(memberOf(cost, "accountingNumberId"))});
        }
    }
    return fees;
}

namespace {

// The VAT bases by rate: the lines of each rate less their share of the
// document's discount, then the document's deposits and the fees it bills.
// `documents`, when not empty, names the document each layer's VAT counts
// with.
VatGroups vatGroups(ServerState &state,
                    const json &header,
                    const std::vector<json> &layers,
                    const std::vector<long long> &documents)
{
    VatGroups groups;
    std::map<double, double> lines;
    double linesAmount = 0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const json &layer = layers[i];
        if (layer.empty())
            continue; // a comment line bears no VAT
        const double rate = number(memberOf(layer, "vatRate"));
        const double amount = number(memberOf(layer, "amountExcludingVat"));
        lines[rate] += amount;
        linesAmount += amount;
        auto &group = groups[rate];
        group.rateId = integerOr(memberOf(layer, "vatRateId"));
        if (!documents.empty())
            group.byDocument[documents[i]] += amount;
        if (group.appliance.empty())
            group.appliance = itemLabel(state, memberOf(layer, "productVatApplianceId"));
    }
    const double discount = discountOf(header, round2(linesAmount));
    const auto shares = discountShares(lines, discountRateOf(header), discount);
    for (const auto &[rate, amount] : lines)
        groups[rate].base += round2(round2(amount) - shares.at(rate));
    const auto addBilled = [&](const Vat &vat, double amount) {
        auto &group = groups[vat.rate];
        if (!group.rateId)
            group.rateId = integerOr(vat.id);
        group.base += amount;
        if (!documents.empty())
            group.byDocument[integerOr(memberOf(header, "parentId"))] += amount;
        if (group.appliance.empty())
            group.appliance = vat.appliance;
    };
    if (memberOf(header, "deposits").is_array())
        for (const auto &deposit : memberOf(header, "deposits")) {
            Vat vat = vatFor(state,
                             memberOf(deposit, "vatApplianceId"),
                             memberOf(header, "supplierVatApplianceId"));
            // The rate the deposit was last priced at, as a line keeps its own.
            if (memberOf(deposit, "vatRate").is_number())
                vat.rate = number(memberOf(deposit, "vatRate"));
            vat.id = integerOr(memberOf(deposit, "vatRateId"), integerOr(vat.id));
            addBilled(vat, number(memberOf(deposit, "amountExcludingTax")));
        }
    for (const BilledFee &fee : billedFees(state, header, round2(round2(linesAmount) - discount)))
        addBilled(fee.vat, fee.amount);
    return groups;
}

double vatOf(const VatGroups &groups)
{
    double vat = 0;
    for (const auto &[rate, group] : groups)
        vat += group.vat(rate);
    return round2(vat);
}

// Each product line's part of the header fees and charges: a cost counted
// by the box, the piece, the kilogram or the litre by the line's boxes,
// pieces, kilograms or litres, any other by the line's amount. The last line
// carrying fees (charges) takes what rounding left over, so the parts add up
// to the header's figures to the cent.
struct Shares
{
    std::vector<double> fees, charges, costs;
};

Shares spreadOver(const std::vector<json> &lines,
                  const std::vector<json> &layers,
                  const Costs &costs)
{
    std::vector<const json *> productLayers;
    for (std::size_t i = 0; i < lines.size(); ++i)
        productLayers.push_back(textOr(memberOf(lines[i], "lineType")) == "P" ? &layers[i]
                                                                              : nullptr);
    Shares shares{costShares(productLayers, "amountExcludingVat", costs.carriedFees, costs.fees),
                  costShares(productLayers,
                             "amountExcludingVat",
                             costs.carriedCharges,
                             costs.charges),
                  std::vector<double>(lines.size(), 0.0)};
    for (std::size_t i = 0; i < lines.size(); ++i)
        shares.costs[i] = round2(shares.fees[i] + shares.charges[i]);
    return shares;
}

// What one buy unit of a layer cost: what its document bills for it, after
// the document's discount, and its share of the document's fees and charges.
double unitCostOf(const json &header, const json &layer, double quantity, double carried)
{
    if (quantity == 0)
        return 0.0;
    const double billed = lessDocumentDiscount(header,
                                               number(memberOf(layer, "amountExcludingVat")));
    return roundTo((billed + carried) / quantity, 4);
}

// Whether the cost a received line brought its goods in at moved (a share
// of the document's fees or charges, or its discount, that changed): its
// product's average cost price then needs a recalculation.
bool costChanged(const json &stored, const json &line)
{
    if (!memberOf(line, "receipt").is_object())
        return false;
    for (const char *key : {"amountExcludingVat", "totalCost", "costPrice"})
        if (std::abs(number(memberOf(stored, key)) - number(memberOf(line, key))) > 1e-9)
            return true;
    return false;
}

} // namespace

void recompute(ServerState &state, long long headerId)
{
    json header = mustFind(state, kHeaders, headerId, "document");
    std::vector<json> lines = linesOf(state, headerId);
    const std::vector<json> stored = lines;
    std::vector<json> layers;
    double linesAmount = 0;
    for (auto &line : lines) {
        if (textOr(line["lineType"]) != "P") {
            layers.push_back(json::object());
            continue;
        }
        const Vat vat = vatFor(state,
                               line["productVatApplianceId"],
                               header["supplierVatApplianceId"]);
        const std::string base = buyBase(line);
        priceLayer(line, base, vat);
        for (const char *snapshot : {"orderDetail", "quoteDetail"})
            if (line[snapshot].is_object())
                priceLayer(line[snapshot], base, vat);
        layers.push_back(activeLayer(line));
        linesAmount += number(layers.back()["amountExcludingVat"]);
    }
    linesAmount = round2(linesAmount);
    const double net = round2(linesAmount - discountOf(header, linesAmount));
    if (header["deposits"].is_array())
        for (auto &deposit : header["deposits"]) {
            deposit["amountExcludingTax"] = round2(number(deposit["quantity"])
                                                   * number(deposit["unitPrice"]));
            const Vat vat = vatFor(state, deposit["vatApplianceId"], header["supplierVatApplianceId"]);
            deposit["vatRateId"] = vat.id;
            deposit["vatRate"] = vat.rate;
        }
    const Costs costs = applyCosts(header, layers, net);
    rateFees(state, header);
    // Header costs are spread over the lines, for their cost price.
    const Shares spread = spreadOver(lines, layers, costs);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        json &line = lines[i];
        if (textOr(line["lineType"]) != "P")
            continue;
        const double carried = spread.costs[i];
        const double quantity = buyQuantity(line, buyBase(line));
        line["totalLineCost"] = 0.0;
        line["totalHeaderCost"] = carried;
        line["totalCost"] = carried;
        line["costPrice"] = unitCostOf(header, line, quantity, carried);
        for (const char *snapshot : {"orderDetail", "quoteDetail"}) {
            json &layer = line[snapshot];
            if (!layer.is_object())
                continue;
            const double q = buyQuantity(layer, buyBase(line));
            layer["totalLineFees"] = 0.0;
            layer["totalLineCharges"] = 0.0;
            layer["totalHeaderFee"] = spread.fees[i];
            layer["totalHeaderCharges"] = spread.charges[i];
            layer["totalCosts"] = carried;
            layer["costPrice"] = unitCostOf(header, layer, q, carried);
        }
        if (costChanged(stored[i], line))
            stock::markPricesForRecalculation(state, memberOf(line, "productId"), std::nullopt);
        state.store.put(kLines, line);
    }
    repriceReceivedLots(state, header, lines);
    const VatGroups groups
        = vatGroups(state, header, layers, creditedDocuments(state, arrivalCredits(), header, lines));
    double deposits = 0;
    if (header["deposits"].is_array())
        for (const auto &deposit : header["deposits"])
            deposits += number(memberOf(deposit, "amountExcludingTax"));
    header["totalAmountLines"] = net;
    header["totalAmountTaxes"] = 0.0;
    header["totalAmountFees"] = costs.fees;
    header["totalAmountCharges"] = costs.charges;
    header["totalAmountDeposit"] = round2(deposits);
    header["totalAmountVat"] = vatOf(groups);
    // A charge is the firm's own cost, carried by the lines' cost price: the
    // supplier does not bill it.
    header["totalAmount"] = round2(net + costs.fees + deposits + vatOf(groups));
    header["taxes"] = json::array();
    header["includedTaxes"] = json::array();
    header["feeWaiverWarnings"] = costs.warnings;
    state.store.put(kHeaders, header);
}

json synthesis(ServerState &state, long long headerId)
{
    const json header = mustFind(state, kHeaders, headerId, "document");
    std::set<long long> products;
    long long lines = 0;
    double box = 0, unit = 0, weight = 0, gross = 0, net = 0;
    std::vector<json> layers, productLines;
    for (const auto &line : linesOf(state, headerId)) {
        // A comment is one of the lines the document lists, with no goods.
        ++lines;
        if (textOr(memberOf(line, "lineType")) != "P")
            continue;
        productLines.push_back(line);
        products.insert(integerOr(memberOf(line, "productId")));
        const json &layer = activeLayer(line);
        layers.push_back(layer);
        box += number(memberOf(layer, "box"));
        unit += number(memberOf(layer, "unit"));
        weight += number(memberOf(layer, "weight"));
        if (memberOf(layer, "isFree") != true)
            gross += round2(buyQuantity(layer, buyBase(line))
                            * number(memberOf(layer, "priceEntry")));
        net += number(memberOf(layer, "amountExcludingVat"));
    }
    json details = json::array();
    const auto documents = creditedDocuments(state, arrivalCredits(), header, productLines);
    for (const auto &[rate, group] : vatGroups(state, header, layers, documents))
        details.push_back(json{{"vatRate", rate},
                               {"vatBase", round2(group.base)},
                               {"vatAmount", group.vat(rate)},
                               {"productVatAppliance", group.appliance}});
    const double fees = number(memberOf(header, "totalAmountFees"));
    const double deposits = number(memberOf(header, "totalAmountDeposit"));
    const double taxes = number(memberOf(header, "totalAmountTaxes"));
    const double vat = number(memberOf(header, "totalAmountVat"));
    // The lines' discounts, then the document's on what the lines come to.
    net = round2(net);
    net = round2(net - discountOf(header, net));
    return json{{"productNumber", static_cast<long long>(products.size())},
                {"lineNumber", lines},
                {"totalBox", settledQuantity(box)},
                {"totalUnit", settledQuantity(unit)},
                {"totalWeight", settledQuantity(weight)},
                {"vatDetails", details},
                {"totalGrossAmount", round2(gross)},
                {"totalDiscountAmount", round2(gross - net)},
                {"totalNetAmount", net},
                {"totalFeesAmount", round2(fees)},
                {"totalTaxesAmount", taxes},
                {"totalDepositAmount", deposits},
                {"totalAmountExcludingTax", round2(net + fees + taxes + deposits)},
                {"totalVatAmount", vat},
                {"totalAmount", round2(net + fees + taxes + deposits + vat)}};
}

json invoiceInformation(const json &invoice)
{
    return json{{"id", memberOf(invoice, "id")},
                {"createDate", memberOf(invoice, "createDate")},
                {"createUser", memberOf(invoice, "createUser")},
                {"invoice", integerOr(memberOf(invoice, "invoice"))},
                {"invoiceReference", textOr(memberOf(invoice, "invoiceReference"))},
                {"invoiceDate", memberOf(invoice, "invoiceDate")},
                {"dueDate", memberOf(invoice, "dueDate")},
                {"amount", number(memberOf(invoice, "amount"))}};
}

json headerReply(ServerState &state, const json &stored, int parentDepth)
{
    json header = withKeys(headerKeys(), stored);
    for (const char *text : {"contactLastname",
                             "contactFirstname",
                             "contactPhone",
                             "contactMobilePhone",
                             "contactEmail",
                             "deliveryName",
                             "deliveryAddress1",
                             "deliveryAddress2",
                             "deliveryAddress3",
                             "deliveryZipCode",
                             "deliveryCity"})
        if (!header[text].is_string())
            header[text] = "";
    for (const char *flag : {"aiEmbeddingOutdated", "aiCommentOutdated"})
        if (!header[flag].is_boolean())
            header[flag] = false;
    const json invoice = item(state, kInvoices, header["invoiceId"]);
    header["invoice"] = invoice.is_object() ? invoiceInformation(invoice) : json();
    const json parent = item(state, kHeaders, header["parentId"]);
    header["parentDocument"] = parent.is_object() && parentDepth > 0
                                   ? headerReply(state, parent, parentDepth - 1)
                                   : json();
    const json user = item(state, "User", header["createUser"]);
    if (user.is_object())
        header["createUserName"] = textOr(memberOf(user, "firstname")) + " "
                                   + textOr(memberOf(user, "lastname"));
    return header;
}

json headerReplyById(ServerState &state, long long id)
{
    return headerReply(state, mustFind(state, kHeaders, id, "document"));
}

namespace {

json productOfLine(ServerState &state,
                   const json &product,
                   const json &productId,
                   ProductReplies *products)
{
    if (!product.is_object())
        return json();
    const auto id = integerValue(productId);
    if (!products || !id)
        return lineProductReply(state, product);
    auto known = products->find(*id);
    if (known == products->end())
        known = products->emplace(*id, lineProductReply(state, product)).first;
    return known->second;
}

} // namespace

namespace {

// The reply of a line around its product's reply, given.
json lineAround(ServerState &state, const json &stored, const json &product, json productReply)
{
    json line = withKeys(lineKeys(), stored);
    if (!line["isFree"].is_boolean())
        line["isFree"] = false;
    const json lot = item(state, stock::kLots, line["lotId"]);
    line["lot"] = lot.is_object() ? lineLotReply(state, lot) : pendingLot(state, stored, product);
    line["product"] = std::move(productReply);
    const json warehouse = item(state, stock::kWarehouses, line["warehouseId"]);
    const json warehouseView = warehouse.is_object()
                                   ? records::publicView(state.schema(stock::kWarehouses), warehouse)
                                   : json();
    line["warehouse"] = warehouseView;
    if (line["orderDetail"].is_object()) {
        json order = withKeys(orderSnapshotKeys(), line["orderDetail"]);
        const json orderLot = item(state, stock::kLots, order["lotId"]);
        order["lot"] = orderLot.is_object() ? lineLotReply(state, orderLot) : json();
        order["product"] = line["product"];
        const json orderWarehouse = item(state, stock::kWarehouses, order["warehouseId"]);
        order["warehouse"] = orderWarehouse.is_object()
                                 ? records::publicView(state.schema(stock::kWarehouses),
                                                       orderWarehouse)
                                 : json();
        line["orderDetail"] = order;
    }
    if (line["quoteDetail"].is_object()) {
        json quote = withKeys(quoteSnapshotKeys(), line["quoteDetail"]);
        const json quoteWarehouse = item(state, stock::kWarehouses, quote["warehouseId"]);
        quote["warehouse"] = quoteWarehouse.is_object()
                                 ? records::publicView(state.schema(stock::kWarehouses),
                                                       quoteWarehouse)
                                 : json();
        line["quoteDetail"] = quote;
    }
    return line;
}

} // namespace

json lineReply(ServerState &state, const json &stored, ProductReplies *products)
{
    const json productId = stored.is_object() ? stored.value("productId", json()) : json();
    const json product = item(state, "Product", productId);
    return lineAround(state, stored, product, productOfLine(state, product, productId, products));
}

std::string lineReplyText(ServerState &state, const json &stored, ProductTexts &products)
{
    const json productId = stored.is_object() ? stored.value("productId", json()) : json();
    const json product = item(state, "Product", productId);
    const auto id = integerValue(productId);
    const std::string *productText = nullptr;
    std::string ownText;
    if (product.is_object() && id) {
        auto known = products.find(*id);
        if (known == products.end())
            known = products.emplace(*id, replyText(lineProductReply(state, product))).first;
        productText = &known->second;
    } else {
        ownText = replyText(productOfLine(state, product, productId, nullptr));
        productText = &ownText;
    }
    json line = lineAround(state, stored, product, json());
    std::string orderText;
    if (line["orderDetail"].is_object()) {
        orderText = objectTextWith(std::move(line["orderDetail"]), "product", *productText);
        line.erase("orderDetail");
    }
    std::string text = objectTextWith(std::move(line), "product", *productText);
    if (!orderText.empty())
        appendMemberText(text, "orderDetail", orderText);
    return text;
}

json lineReplyById(ServerState &state, long long id)
{
    return lineReply(state, mustFind(state, kLines, id, "line"));
}

double buyQuantityOf(const json &line)
{
    return buyQuantity(activeLayer(line), buyBase(line));
}

std::vector<RateVat> vatByRate(ServerState &state, const json &header)
{
    const std::vector<json> lines = linesOf(state, integerOr(memberOf(header, "id")));
    std::vector<json> layers;
    for (const auto &line : lines)
        layers.push_back(textOr(memberOf(line, "lineType")) == "P" ? activeLayer(line)
                                                                   : json::object());
    std::vector<RateVat> rates;
    for (const auto &[rate, group] :
         vatGroups(state, header, layers, creditedDocuments(state, arrivalCredits(), header, lines)))
        rates.push_back({group.rateId, rate, round2(group.base), group.vat(rate)});
    return rates;
}

} // namespace zavo::server::arrivals
