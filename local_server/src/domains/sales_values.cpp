// Derived values of sales documents: line prices and amounts per layer, VAT
// rates, fees, deposits, margins and the document totals, recomputed and
// stored after every change so that lists, filters and invoices read the same
// figures as the document itself; a new line is stored here, with them.
#include "domains/credit_notes.h"
#include "domains/document_json.h"
#include "domains/document_values.h"
#include "domains/product_units.h"
#include "domains/sales_records.h"
#include "domains/sales_returned_deposits.h"
#include "domains/sales_totals.h"
#include "iso_time.h"
#include "json_values.h"
#include "server_state.h"

#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace zavo::server::sales {

std::vector<json> linesOf(ServerState &state, long long headerId)
{
    return documentLines(state, saleKind(), headerId);
}

namespace {

using namespace totals;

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

// The quantity a line's goods cost: what it is priced on, and for goods
// priced on their net weight the waste too, which left the stock with them.
double costedQuantity(const json &layer, const std::string &base, const std::string &buyBase)
{
    const double priced = pricedQuantity(layer, base, buyBase);
    const bool byWeight = buyBase == "W" || base == "W";
    if (byWeight && memberOf(layer, "isNetWeightPrice") == true)
        return priced + number(memberOf(layer, "waste"));
    return priced;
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
struct LayerPrice
{
    json priceEntry;
    json priceExcludingTax;
    json amountExcludingTax;
};

LayerPrice layerPrice(const json &layer, const std::string &base, const std::string &buyBase)
{
    const int decimals = priceDecimals(layer);
    const json &entry = memberOf(layer, "priceEntry");
    LayerPrice price;
    price.priceEntry = entry.is_number() ? json(roundTo(number(entry), decimals)) : entry;
    const bool free = memberOf(layer, "isFree") == true;
    const double discounted = free ? 0.0
                                   : number(price.priceEntry)
                                         * (1.0 - number(memberOf(layer, "discount")) / 100.0);
    price.priceExcludingTax = free ? 0.0 : roundTo(discounted, decimals);
    price.amountExcludingTax = round2(pricedQuantity(layer, base, buyBase) * discounted);
    return price;
}

void priceLayer(json &layer, const std::string &base, const std::string &buyBase, const Vat &vat)
{
    LayerPrice price = layerPrice(layer, base, buyBase);
    layer["priceEntry"] = std::move(price.priceEntry);
    layer["priceExcludingTax"] = std::move(price.priceExcludingTax);
    layer["amountExcludingTax"] = std::move(price.amountExcludingTax);
    layer["vatRateId"] = vat.id;
    layer["vatRate"] = vat.rate;
}

// Whether `object` holds `key` with exactly `value` (as the store compares).
bool holds(const json &object, const char *key, const json &value)
{
    const auto found = object.find(key);
    return found != object.end() && sameDocument(*found, value);
}

// Whether pricing the layer would leave it as it is.
bool pricedAlready(const json &layer, const std::string &base, const std::string &buyBase, const Vat &vat)
{
    for (const char *input : {"priceDecimal", "isFree", "discount"})
        if (!layer.contains(input))
            return false;
    const LayerPrice price = layerPrice(layer, base, buyBase);
    return holds(layer, "priceEntry", price.priceEntry)
           && holds(layer, "priceExcludingTax", price.priceExcludingTax)
           && holds(layer, "amountExcludingTax", price.amountExcludingTax)
           && holds(layer, "vatRateId", vat.id) && holds(layer, "vatRate", vat.rate);
}

// What the deposits of a pass's lines read, each read once for the pass:
// the deposit prices, the value items and units they name, the products.
class DepositReads
{
public:
    DepositReads(ServerState &state, ProductCostBases &products)
        : state_(state)
        , products_(products)
    {}

    const json *product(long long id) { return products_.product(id); }

    // The first deposit price row of the deposit product; null when none.
    const json &price(const json &depositProductId)
    {
        const std::string key = depositProductId.dump();
        auto known = prices_.find(key);
        if (known == prices_.end()) {
            json found;
            if (state_.schemas.count(kDepositPrices))
                for (const auto &row : state_.store.all(kDepositPrices))
                    if (memberOf(row, "depositProductId") == depositProductId) {
                        found = row;
                        break;
                    }
            known = prices_.emplace(key, std::move(found)).first;
        }
        return known->second;
    }

    // The record, read once; null when there is none.
    const json *record(const std::string &collection, long long id)
    {
        const auto key = std::make_pair(collection, id);
        auto known = records_.find(key);
        if (known == records_.end())
            known = records_
                        .emplace(key,
                                 state_.schemas.count(collection)
                                     ? state_.store.findShared(collection, id)
                                     : nullptr)
                        .first;
        return known->second.get();
    }

    long long normalAppliance()
    {
        if (!normalAppliance_)
            normalAppliance_ = normalApplianceId(state_);
        return *normalAppliance_;
    }

private:
    ServerState &state_;
    ProductCostBases &products_;
    std::map<std::string, json> prices_;
    std::map<std::pair<std::string, long long>, std::shared_ptr<const json>> records_;
    std::optional<long long> normalAppliance_;
};

const json &memberOr(const json *record, const char *key)
{
    static const json none;
    return record ? memberOf(*record, key) : none;
}

std::string codeOf(const json *record)
{
    return record ? textOr(memberOf(*record, "code")) : "";
}

// The returnable packaging charged with a line, from its product's links.
json lineDeposits(DepositReads &reads, const json &line, const json &layer)
{
    json deposits = json::array();
    const auto productId = integerValue(memberOf(line, "productId"));
    const json *product = productId ? reads.product(*productId) : nullptr;
    if (!product || !memberOf(*product, "depositProductLinks").is_array())
        return deposits;
    const long long lineId = integerOr(memberOf(line, "id"));
    long long index = 0;
    for (const auto &link : memberOf(*product, "depositProductLinks")) {
        ++index;
        const json &depositProductId = memberOf(link, "depositProductId");
        const json &price = reads.price(depositProductId);
        const auto itemId = integerValue(depositProductId);
        const json *item = itemId ? reads.record("ValueItem", *itemId) : nullptr;
        const double perItem = number(memberOf(link, "quantity"));
        const double quantity = perItem * number(memberOf(layer, "box"));
        const double unitPrice = memberOf(link, "unitPriceOverride").is_number()
                                     ? number(memberOf(link, "unitPriceOverride"))
                                     : number(memberOf(price, "unitPrice"));
        const long long unitId = integerOr(memberOf(price, "unitId"));
        const json *unit = reads.record("Unit", unitId);
        const long long vatId = price.is_object() ? integerOr(memberOf(price, "vatApplianceId"))
                                                  : reads.normalAppliance();
        const json *vatItem = reads.record("ValueItem", vatId);
        deposits.push_back(json{{"id", lineId * 100 + index},
                                {"createDate", memberOf(line, "createDate")},
                                {"createUser", memberOf(line, "createUser")},
                                {"detailId", lineId},
                                {"depositProductId", depositProductId},
                                {"depositProductCode", codeOf(item)},
                                {"depositProductName", memberOr(item, "name")},
                                {"quantity", quantity},
                                {"unitQuantity", perItem},
                                {"unitPrice", unitPrice},
                                {"unitId", unitId},
                                {"unitCode", codeOf(unit)},
                                {"unitName", memberOr(unit, "name")},
                                {"amountExcludingTax", round2(quantity * unitPrice)},
                                {"vatApplianceId", vatId},
                                {"vatApplianceCode", codeOf(vatItem)},
                                {"vatApplianceName", memberOr(vatItem, "name")}});
    }
    return deposits;
}

double costBasis(ProductCostBases &products, const json &line, const json &layer)
{
    if (memberOf(layer, "purchasePrice").is_number())
        return number(memberOf(layer, "purchasePrice"));
    if (memberOf(line, kStockCostKey).is_number())
        return number(memberOf(line, kStockCostKey));
    if (const auto productId = integerValue(memberOf(line, "productId")))
        return products.of(*productId);
    return 0.0;
}

// A line of a pass over a document: the stored one, shared with the store's
// cache, until a value worked out differs from the one it carries; from then
// on a copy of it, written back at the end of the pass. A new line thus
// copies and writes itself, not every line of its document.
class PassLine
{
public:
    explicit PassLine(DocumentCache::Document stored)
        : stored_(std::move(stored))
    {}
    // A line not stored yet: the pass writes it whatever it changes.
    static PassLine unstored(json line)
    {
        PassLine entry(nullptr);
        entry.changed_ = std::move(line);
        return entry;
    }
    const json &get() const { return changed_ ? *changed_ : *stored_; }
    json &change()
    {
        if (!changed_)
            changed_ = *stored_;
        return *changed_;
    }
    bool changed() const { return changed_.has_value(); }

private:
    DocumentCache::Document stored_;
    std::optional<json> changed_;
};

std::vector<PassLine> passLinesOf(ServerState &state, long long headerId)
{
    std::vector<PassLine> lines;
    for (auto &stored : state.store.findSharedBy(kLines, "headerId", headerId, "position"))
        lines.emplace_back(std::move(stored));
    return lines;
}

constexpr const char *kSnapshots[] = {"orderDetail", "quoteDetail"};

// Prices the line and its snapshots, unless they carry those prices already.
void priceLine(PassLine &entry, const std::string &base, const std::string &buyBase, const Vat &vat)
{
    const json &line = entry.get();
    bool priced = pricedAlready(line, base, buyBase, vat);
    for (const char *snapshot : kSnapshots) {
        const auto layer = line.find(snapshot);
        priced = priced && layer != line.end()
                 && (!layer->is_object() || pricedAlready(*layer, base, buyBase, vat));
    }
    if (priced)
        return;
    json &changed = entry.change();
    priceLayer(changed, base, buyBase, vat);
    for (const char *snapshot : kSnapshots)
        if (changed[snapshot].is_object())
            priceLayer(changed[snapshot], base, buyBase, vat);
}

// Gives the line its share of the document's costs, unless it carries it.
void shareCosts(PassLine &entry, double share)
{
    const json &line = entry.get();
    bool shared = holds(line, "totalLineFee", 0.0) && holds(line, "totalHeaderFee", share)
                  && holds(line, "totalFee", share);
    for (const char *snapshot : kSnapshots) {
        const auto layer = line.find(snapshot);
        shared = shared && layer != line.end()
                 && (!layer->is_object()
                     || (holds(*layer, "totalLineCost", 0.0)
                         && holds(*layer, "totalHeaderCost", share)
                         && holds(*layer, "totalCost", share)));
    }
    if (shared)
        return;
    json &changed = entry.change();
    changed["totalLineFee"] = 0.0;
    changed["totalHeaderFee"] = share;
    changed["totalFee"] = share;
    for (const char *snapshot : kSnapshots)
        if (changed[snapshot].is_object()) {
            changed[snapshot]["totalLineCost"] = 0.0;
            changed[snapshot]["totalHeaderCost"] = share;
            changed[snapshot]["totalCost"] = share;
        }
}

// A line of a price credit note costs nothing: the line and its snapshots
// carry a purchase price of 0, so that its editor shows no goods cost either.
void withoutGoodsCost(PassLine &entry)
{
    const auto costless = [](const json &layer) { return holds(layer, "purchasePrice", 0.0); };
    bool already = costless(entry.get());
    for (const char *snapshot : kSnapshots) {
        const json &layer = memberOf(entry.get(), snapshot);
        already = already && (!layer.is_object() || costless(layer));
    }
    if (already)
        return;
    json &changed = entry.change();
    changed["purchasePrice"] = 0.0;
    for (const char *snapshot : kSnapshots)
        if (changed[snapshot].is_object())
            changed[snapshot]["purchasePrice"] = 0.0;
}

// How a pass takes the lines' prices and crates: priced again from today's
// records, or as the document stored them (what its papers print).
enum class Pricing { Current, AsStored };

// The rate a line was priced at, as its layer stored it, under the label of
// its regime: a rate changed since leaves a stored document's VAT as it was.
Vat storedVat(const json &layer, Vat vat)
{
    if (memberOf(layer, "vatRate").is_number()) {
        vat.rate = number(memberOf(layer, "vatRate"));
        vat.id = memberOf(layer, "vatRateId");
    }
    return vat;
}

// Prices every layer of every line, then the document's costs, deposits,
// VAT and totals. The header is changed in place; a line only when one of
// its values changes (see PassLine).
Totals compute(ServerState &state,
               json &header,
               std::vector<PassLine> &lines,
               Pricing pricing = Pricing::Current)
{
    Totals totals;
    const json customerVat = header["customerVatApplianceId"];
    ProductCostBases costBases(state);
    DepositReads depositReads(state, costBases);
    // The rates are read once for each appliance the lines, costs and deposits name.
    std::map<std::string, Vat> vats;
    const auto vatOf = [&](const json &productAppliance) {
        const std::string key = productAppliance.dump();
        auto known = vats.find(key);
        if (known == vats.end())
            known = vats.emplace(key, vatFor(state, productAppliance, customerVat)).first;
        return known->second;
    };
    // The rate a deposit or fee is billed at: a pass from today's records
    // keeps its regime's rate on it, a pass over the stored document takes
    // the rate it kept.
    const auto billedVat = [&](json &billed, const json &appliance) {
        Vat vat = vatOf(appliance);
        if (pricing == Pricing::AsStored)
            return storedVat(billed, std::move(vat));
        billed["vatRateId"] = vat.id;
        billed["vatRate"] = vat.rate;
        return vat;
    };
    std::set<long long> products;
    std::vector<Vat> lineVat;
    const bool pricedOnly = isCreditNote(header) && !takesGoodsBack(header);
    HandedBackDeposits handedBack(header);
    double boxes = 0, units = 0, weights = 0, volumes = 0;
    for (auto &entry : lines) {
        const std::string base = sellBase(entry.get());
        const std::string buyBase = buyBaseOf(entry.get());
        Vat vat = vatOf(memberOf(entry.get(), "productVatApplianceId"));
        if (pricing == Pricing::AsStored)
            vat = storedVat(activeLayer(entry.get()), std::move(vat));
        if (pricing == Pricing::Current) {
            priceLine(entry, base, buyBase, vat);
            // A price credited takes back money, no goods: no crates go with
            // it, and no goods cost, so its margin is the amount it credits,
            // as every figure counts it.
            json deposits = pricedOnly ? json::array()
                                       : lineDeposits(depositReads, entry.get(), activeLayer(entry.get()));
            handedBack.leaveOut(deposits);
            for (auto &deposit : deposits)
                billedVat(deposit, memberOf(deposit, "vatApplianceId"));
            if (!holds(entry.get(), "deposits", deposits))
                entry.change()["deposits"] = std::move(deposits);
        }
        if (pricedOnly)
            withoutGoodsCost(entry);
        const json &line = entry.get();
        const json &layer = activeLayer(line);
        lineVat.push_back(vat);
        ++totals.lines;
        if (!memberOf(line, "productId").is_null())
            products.insert(integerOr(memberOf(line, "productId")));
        boxes += number(memberOf(layer, "box"));
        units += number(memberOf(layer, "unit"));
        weights += number(memberOf(layer, "weight"));
        volumes += number(memberOf(layer, "volume"));
        totals.gross += number(memberOf(layer, "amountExcludingTax"));
        totals.margin += number(memberOf(layer, "amountExcludingTax"))
                         - (pricedOnly ? 0.0 : lineCost(costBases, line));
        for (const auto &deposit : memberOf(line, "deposits"))
            totals.deposits += number(memberOf(deposit, "amountExcludingTax"));
    }
    totals.products = static_cast<long long>(products.size());
    totals.box = settledQuantity(boxes);
    totals.unit = settledQuantity(units);
    totals.weight = settledQuantity(weights);
    totals.gross = round2(totals.gross);
    const double discountRate = number(header["discount"]) / 100.0;
    totals.discount = round2(totals.gross * discountRate);
    totals.net = round2(totals.gross - totals.discount);
    std::vector<double> amounts;
    std::vector<json> credited; // the lines of a credit note, to tell whose VAT they count with
    for (const auto &entry : lines) {
        amounts.push_back(number(memberOf(activeLayer(entry.get()), "amountExcludingTax")));
        if (isCreditNote(header))
            credited.push_back(json{{kCreditedLineKey, memberOf(entry.get(), kCreditedLineKey)}});
    }
    totals.documents = creditedDocuments(state, saleCredits(), header, credited);
    totals.own = integerOr(memberOf(header, "parentId"));
    addDiscountedLines(totals, lineVat, amounts, discountRate);

    // Costs: per-unit costs are counted on the document's quantities; a fee
    // with a free-of-charge threshold is waived once the net reaches it.
    const auto costVat = [&](json &cost) { return billedVat(cost, feeApplianceOf(state, cost)); };
    std::vector<CarriedCost> carried;
    // Returns what the cost bills; a lump sum keeps the amount it was given,
    // to bill again should the document fall below its threshold.
    const auto bill = [&](json &cost, double amount, const std::string &measure) {
        const bool fee = cost["costType"] == "FEE";
        if (fee && cost["waiverThreshold"].is_number()) {
            if (totals.net >= number(cost["waiverThreshold"]))
                amount = 0;
            else if (amount != 0) // nothing to warn of before the fee counts anything
                totals.feeWarnings.push_back(json{{"name", cost["name"]},
                                                  {"billedAmount", amount},
                                                  {"waiverThreshold", cost["waiverThreshold"]}});
        }
        (fee ? totals.fees : totals.charges) += amount;
        carried.push_back({amount, measure});
        if (fee)
            addToVat(totals.vat, costVat(cost), amount, totals.ownDocument());
        return amount;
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
            cost["costAmount"] = bill(cost,
                                      round2(unit == "%" ? totals.net * value / 100.0
                                                         : counted * value),
                                      unit);
        }
    if (header["totalCosts"].is_array())
        for (auto &cost : header["totalCosts"]) {
            cost["costAmount"] = round2(number(cost["costAmount"]));
            bill(cost, number(cost["costAmount"]), textOr(cost["unit"]));
        }
    totals.fees = round2(totals.fees);
    totals.charges = round2(totals.charges);

    // Document deposits (the deposits dialog) beside those of the lines.
    if (header["deposits"].is_array())
        for (auto &deposit : header["deposits"]) {
            deposit["amountExcludingTax"] = round2(number(deposit["quantity"])
                                                   * number(deposit["unitPrice"]));
            totals.deposits += number(deposit["amountExcludingTax"]);
            addToVat(totals.vat,
                     billedVat(deposit, deposit["vatApplianceId"]),
                     number(deposit["amountExcludingTax"]),
                     totals.ownDocument());
        }
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (const auto &deposit : memberOf(lines[i].get(), "deposits"))
            addToVat(totals.vat,
                     storedVat(deposit, vatOf(memberOf(deposit, "vatApplianceId"))),
                     number(memberOf(deposit, "amountExcludingTax")),
                     totals.lineDocument(i));
    totals.deposits = round2(totals.deposits);

    // Each line carries its share of the document's costs, by the measure
    // each is counted in.
    std::vector<const json *> layers;
    for (const auto &entry : lines)
        layers.push_back(&activeLayer(entry.get()));
    const std::vector<double> shares
        = costShares(layers, "amountExcludingTax", carried, round2(totals.fees + totals.charges));
    for (std::size_t i = 0; i < lines.size(); ++i)
        shareCosts(lines[i], shares[i]);
    totals.margin = round2(totals.margin - totals.discount);
    return totals;
}

} // namespace

double ProductCostBases::of(long long productId)
{
    const auto known = known_.find(productId);
    if (known != known_.end())
        return known->second;
    const json *stored = product(productId);
    const double basis = stored ? pricePerSellUnit(state_,
                                                   *stored,
                                                   number(memberOf(*stored,
                                                                   "weightedAverageStockPrice")))
                                : 0.0;
    known_.emplace(productId, basis);
    return basis;
}

const json *ProductCostBases::product(long long productId)
{
    auto known = products_.find(productId);
    if (known == products_.end())
        known = products_
                    .emplace(productId,
                             state_.schemas.count("Product")
                                 ? state_.store.findShared("Product", productId)
                                 : nullptr)
                    .first;
    return known->second.get();
}

double lineCost(ProductCostBases &products, const json &line)
{
    const json &layer = activeLayer(line);
    return costBasis(products, line, layer)
           * costedQuantity(layer, sellBase(line), buyBaseOf(line));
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
    return countedLayer(products, header, line, activeLayer(line));
}

double discountedAmount(const json &header, const json &layer)
{
    return lessDocumentDiscount(header, number(memberOf(layer, "amountExcludingTax")));
}

CountedLine countedLayer(ProductCostBases &products,
                         const json &header,
                         const json &line,
                         const json &layer)
{
    const double net = discountedAmount(header, layer);
    const bool priceOnly = isCreditNote(header) && !takesGoodsBack(header);
    const double cost = priceOnly ? 0.0
                                  : costBasis(products, line, layer)
                                        * costedQuantity(layer, sellBase(line), buyBaseOf(line));
    return {countedAmount(header, net),
            countedAmount(header, cost),
            countedMargin(header, net, net - cost)};
}

namespace {

void takeTotals(json &header, const Totals &totals)
{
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
}

// `newLine`, when given, joins the stored lines last (it has the highest
// position) and is written once priced.
void recomputeWith(ServerState &state, long long headerId, json *newLine)
{
    json header = mustFind(state, kHeaders, headerId, "document");
    std::vector<PassLine> lines = passLinesOf(state, headerId);
    const std::size_t stored = lines.size();
    if (newLine)
        lines.push_back(PassLine::unstored(std::move(*newLine)));
    const Totals totals = compute(state, header, lines);
    for (std::size_t i = 0; i < stored; ++i)
        if (lines[i].changed())
            state.store.put(kLines, lines[i].get());
    if (newLine)
        state.store.putNew(kLines, std::move(lines.back().change()));
    takeTotals(header, totals);
    state.store.put(kHeaders, header);
}

} // namespace

void recompute(ServerState &state, long long headerId)
{
    recomputeWith(state, headerId, nullptr);
}

json createLine(ServerState &state,
                const json &header,
                const json &body,
                std::optional<long long> userId)
{
    json line = newLineOf(state, header, body, userId);
    state.store.putNew(kLines, line);
    return line;
}

long long addLine(ServerState &state,
                  const json &header,
                  const json &body,
                  std::optional<long long> userId)
{
    json line = newLineOf(state, header, body, userId);
    const long long id = integerOr(line["id"]);
    recomputeWith(state, integerOr(memberOf(header, "id")), &line);
    return id;
}

void totalNewHeader(ServerState &state, json &header)
{
    // A header not stored yet has no lines.
    std::vector<PassLine> none;
    takeTotals(header, compute(state, header, none));
}

json storedVatDetails(ServerState &state, long long headerId)
{
    json header = mustFind(state, kHeaders, headerId, "document");
    std::vector<PassLine> lines = passLinesOf(state, headerId);
    return compute(state, header, lines, Pricing::AsStored).vatRows();
}

json synthesis(ServerState &state, long long headerId)
{
    json header = mustFind(state, kHeaders, headerId, "document");
    std::vector<PassLine> lines = passLinesOf(state, headerId);
    // An invoiced document is what its invoice billed, whatever today's records say.
    const Totals totals = compute(state,
                                  header,
                                  lines,
                                  memberOf(header, "invoiceId").is_null() ? Pricing::Current
                                                                          : Pricing::AsStored);
    return json{{"productNumber", totals.products},
                {"lineNumber", totals.lines},
                {"totalBox", totals.box},
                {"totalUnit", totals.unit},
                {"totalWeight", totals.weight},
                {"vatDetails", totals.vatRows()},
                {"totalGrossAmount", totals.gross},
                {"totalDiscountAmount", totals.discount},
                {"totalNetAmount", totals.net},
                {"totalFeesAmount", totals.fees},
                {"totalTaxesAmount", totals.taxes},
                {"totalDepositAmount", totals.deposits},
                {"totalAmountExcludingTax", totals.excludingVat()},
                {"totalVatAmount", totals.vatAmount()},
                {"totalAmount", round2(totals.excludingVat() + totals.vatAmount())}};
}

double pricedQuantityOf(const json &line)
{
    return pricedQuantity(activeLayer(line), sellBase(line), buyBaseOf(line));
}

} // namespace zavo::server::sales
