// The lines of a goods-trade declaration, built from the documents of its
// month: sales (confirmed and invoiced ones, as the declaration says) for a
// dispatch, receipts for an introduction, whose partner is in another EU
// member state.
#include "domains/arrivals_records.h"
#include "domains/document_json.h"
#include "domains/document_values.h"
#include "domains/intrastat_records.h"
#include "domains/sales_records.h"
#include "iso_time.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace zavo::server::intrastat {

namespace {

const std::set<std::string> kOtherMemberStates{"AT", "BE", "BG", "CY", "CZ", "DE", "DK",
                                               "EE", "ES", "FI", "GR", "HR", "HU", "IE",
                                               "IT", "LT", "LU", "LV", "MT", "NL", "PL",
                                               "PT", "RO", "SE", "SI", "SK", "XI"};

// The unit a node gives in kilograms is the net mass itself: only another
// unit (pieces, litres...) is a supplementary unit to declare.
constexpr const char *kNetMassUnit = "kg";

struct FlowSource
{
    const char *headers;
    const char *partners;
    const char *partnerIdKey;
    std::set<std::string> confirmed;
    std::set<std::string> invoiced;
    std::vector<json> (*lines)(ServerState &, long long);
    const char *amountKey; // a line's amount excluding VAT: the two kinds name it apart
};

FlowSource sourceOf(const std::string &flow)
{
    // A validated receipt still waits for its invoice, as a confirmed one.
    if (flow == "A")
        return {arrivals::kHeaders,
                "Supplier",
                "supplierId",
                {"C", "V"},
                {"F"},
                &arrivals::linesOf,
                "amountExcludingVat"};
    return {sales::kHeaders,
            "Customer",
            "customerId",
            {"C"},
            {"F"},
            &sales::linesOf,
            "amountExcludingTax"};
}

bool inPeriod(const json &header, long long year, long long month)
{
    const std::string date = localMonthOf(textOr(memberOf(header, "deliveryDate")));
    if (date.size() < 7)
        return false;
    return date.substr(0, 4) == std::to_string(year)
           && std::stoi(date.substr(5, 2)) == static_cast<int>(month);
}

// A document is invoiced once an invoice bills it (invoicing a receipt
// names the invoice and leaves its status), or by an invoiced status;
// confirmed while it waits for its invoice.
bool statusTaken(const FlowSource &source, const json &header, const json &declaration)
{
    const std::string status = textOr(memberOf(header, "status"));
    if (textOr(memberOf(header, "type")) == "CREDIT_NOTE")
        return false;
    const bool billed = integerValue(memberOf(header, "invoiceId")).has_value()
                        || source.invoiced.count(status);
    const bool confirmed = memberOf(declaration, "includeConfirmed") != false;
    const bool invoiced = memberOf(declaration, "includeInvoiced") != false;
    return (confirmed && !billed && source.confirmed.count(status)) || (invoiced && billed);
}

struct Nomenclature
{
    std::string cn8; // eight digits, or empty when the node has none
    std::string supplementaryUnit;
};

Nomenclature nomenclatureOfNode(const json &node)
{
    std::string digits;
    for (char c : textOr(memberOf(node, "code")))
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
    if (digits.size() != 8)
        return {};
    std::string unit = textOr(memberOf(node, "supplementaryUnit"));
    return {digits, unit == kNetMassUnit ? std::string() : unit};
}

void indexNodes(const json &nodes, std::map<long long, Nomenclature> &index)
{
    if (!nodes.is_array())
        return;
    for (const json &node : nodes) {
        index.emplace(integerOr(memberOf(node, "id")), nomenclatureOfNode(node));
        indexNodes(memberOf(node, "children"), index);
    }
}

// The nomenclature tree by node id, read once for a whole rebuild.
class NomenclatureIndex
{
public:
    Nomenclature of(ServerState &state, const json &product)
    {
        const json &nodeId = memberOf(product, "euNomenclatureId");
        if (nodeId.is_null())
            return {};
        if (!m_byNode) {
            m_byNode.emplace();
            indexNodes(json(state.store.all("EuNomenclature")), *m_byNode);
        }
        const auto found = m_byNode->find(integerOr(nodeId));
        return found == m_byNode->end() ? Nomenclature{} : found->second;
    }

private:
    std::optional<std::map<long long, Nomenclature>> m_byNode;
};

// A line without a weight weighs its pieces by the unit weight, else its
// boxes by the box weight: a box line counts its pieces too, and a product
// may give only the weight of its box.
double netMassOf(const json &line, const json &product)
{
    const double weight = number(memberOf(line, "weight"));
    if (weight > 0)
        return weight;
    const double units = number(memberOf(line, "unit"));
    const double unitWeight = number(memberOf(product, "weightPerUnit"));
    if (units > 0 && unitWeight > 0)
        return units * unitWeight;
    return number(memberOf(line, "box")) * number(memberOf(product, "weightPerBox"));
}

// CN8, partner country, partner VAT, country of origin.
using LineKey = std::tuple<std::string, std::string, std::string, std::string>;

struct ProductShare
{
    std::string code, label;
    double box = 0, unit = 0, weight = 0, amount = 0;
    std::set<long long> documents;
};

struct LineGroup
{
    std::string supplementaryUnit;
    std::map<long long, ProductShare> products; // by product id
    std::set<long long> documents;
};

// The folder's country codes, read once for a whole rebuild.
class CountryCodes
{
public:
    bool contains(ServerState &state, const std::string &code)
    {
        if (!m_codes) {
            m_codes.emplace();
            for (const json &item : state.store.all("ValueItem"))
                if (textOr(memberOf(item, "listIdentifier")) == "COUNTRY")
                    m_codes->insert(textOr(memberOf(item, "code")));
        }
        return m_codes->count(code) > 0;
    }

private:
    std::optional<std::set<std::string>> m_codes;
};

struct Collected
{
    NomenclatureIndex nomenclature;
    CountryCodes countries;
    std::optional<std::string> homeCountry; // the folder's own, read once
    std::map<LineKey, LineGroup> lines;
    std::set<std::pair<long long, LineKey>> excluded; // product, partner
    std::vector<std::string> missingCn8, missingVat;
};

void addOnce(std::vector<std::string> &codes, const std::string &code)
{
    if (std::find(codes.begin(), codes.end(), code) == codes.end())
        codes.push_back(code);
}

struct Partner
{
    std::string code, country, vat;
};

std::optional<Partner> euPartner(ServerState &state, const FlowSource &source, const json &header)
{
    const json partner = item(state, source.partners, memberOf(header, source.partnerIdKey));
    if (!partner.is_object())
        return std::nullopt;
    const json country = item(state, "ValueItem", memberOf(partner, "countryId"));
    const std::string countryCode = country.is_object() ? textOr(memberOf(country, "code")) : "";
    if (!kOtherMemberStates.count(countryCode))
        return std::nullopt;
    return Partner{textOr(memberOf(partner, "code")),
                   countryCode,
                   textOr(memberOf(partner, "vatIntracom"))};
}

// The country of the folder's company: where the goods it dispatches come
// from unless their origin names another.
const std::string &homeCountryOf(ServerState &state, Collected &collected)
{
    if (!collected.homeCountry) {
        const auto companies = state.store.all("CompanyInfo");
        const json country = companies.empty()
                                 ? json()
                                 : item(state, "ValueItem", memberOf(companies.front(), "countryId"));
        const std::string code = country.is_object() ? textOr(memberOf(country, "code")) : "";
        collected.homeCountry = code.empty() ? "FR" : code;
    }
    return *collected.homeCountry;
}

// Where goods come from: the country their origin names (an origin item
// whose code is one of the folder's countries, the line's own, else its
// product's); else, for received goods, the supplier's member state they
// were shipped from, and for dispatched goods the folder's own country.
std::string originCountryOf(ServerState &state,
                            Collected &collected,
                            const json &line,
                            const json &product,
                            const std::string &fallback)
{
    for (const json *holder : {&line, &product}) {
        const json &originId = memberOf(*holder, "originId");
        if (originId.is_null())
            continue;
        const json origin = item(state, "ValueItem", originId);
        const std::string code = origin.is_object() ? textOr(memberOf(origin, "code")) : "";
        if (!code.empty() && collected.countries.contains(state, code))
            return code;
    }
    return fallback;
}

// What the partner is invoiced for each line: its amount less its share of
// the document's discount, in cents, the largest line taking the cent the
// shares round away, so that the lines add up to what the document invoices.
std::vector<double> invoicedAmounts(const FlowSource &source,
                                    const json &header,
                                    const std::vector<json> &lines)
{
    std::map<std::size_t, double> amounts;
    double total = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        amounts[i] = number(memberOf(lines[i], source.amountKey));
        total += amounts[i];
    }
    const double rate = number(memberOf(header, "discount")) / 100.0;
    const auto shares = discountShares(amounts, rate, round2(round2(total) * rate));
    std::vector<double> invoiced;
    for (const auto &[i, amount] : amounts)
        invoiced.push_back(round2(round2(amount) - shares.at(i)));
    return invoiced;
}

void collectDocument(ServerState &state,
                     const FlowSource &source,
                     const json &header,
                     Collected &collected)
{
    const auto partner = euPartner(state, source, header);
    if (!partner)
        return;
    const long long documentId = integerOr(memberOf(header, "id"));
    const std::vector<json> lines = source.lines(state, documentId);
    const std::vector<double> invoiced = invoicedAmounts(source, header, lines);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const json &line = lines[index];
        const json product = item(state, "Product", memberOf(line, "productId"));
        if (!product.is_object())
            continue;
        const long long productId = integerOr(memberOf(product, "id"));
        const Nomenclature nomenclature = collected.nomenclature.of(state, product);
        if (nomenclature.cn8.empty()) {
            collected.excluded.insert({productId, LineKey{"", partner->country, partner->vat, ""}});
            addOnce(collected.missingCn8, textOr(memberOf(product, "code")));
            continue;
        }
        const bool received = std::string(source.partners) == "Supplier";
        const std::string origin = originCountryOf(state,
                                                   collected,
                                                   line,
                                                   product,
                                                   received ? partner->country
                                                            : homeCountryOf(state, collected));
        LineGroup &group
            = collected.lines[LineKey{nomenclature.cn8, partner->country, partner->vat, origin}];
        group.supplementaryUnit = nomenclature.supplementaryUnit;
        group.documents.insert(documentId);
        ProductShare &share = group.products[productId];
        share.code = textOr(memberOf(product, "code"));
        share.label = textOr(memberOf(product, "label1"));
        share.box += number(memberOf(line, "box"));
        share.unit += number(memberOf(line, "unit"));
        share.weight += netMassOf(line, product);
        share.amount += invoiced[index];
        share.documents.insert(documentId);
        if (vatNumber(partner->vat).empty() && std::string(source.partners) == "Customer")
            addOnce(collected.missingVat, partner->code);
    }
}

std::string typedKey(const LineKey &key, const std::string &productCode)
{
    const auto &[cn8, country, vat, origin] = key;
    return cn8 + '|' + country + '|' + vat + '|' + origin + '|' + productCode;
}

// Quantities already typed, by CN8 code, partner, origin and product code.
std::map<std::string, double> typedQuantities(const json &declaration)
{
    std::map<std::string, double> typed;
    for (const json &line :
         memberOf(declaration, "lines").is_array() ? memberOf(declaration, "lines") : json::array())
        for (const json &product :
             memberOf(line, "products").is_array() ? memberOf(line, "products") : json::array())
            typed[typedKey(LineKey{textOr(memberOf(line, "cn8Code")),
                                   textOr(memberOf(line, "partnerCountryCode")),
                                   textOr(memberOf(line, "partnerVat")),
                                   textOr(memberOf(line, "countryOfOriginCode"))},
                           textOr(memberOf(product, "productCode")))]
                = number(memberOf(product, "declarationQuantity"));
    return typed;
}

// A product's net mass as its row shows it, to the gram: the line it falls
// under adds up these, so that line and rows agree whatever the unit weights'
// decimals.
double declaredMass(const ProductShare &share)
{
    return roundTo(share.weight, 3);
}

json productRow(long long id, const std::string &now, const json &user, const ProductShare &share, double quantity)
{
    return json{{"id", id},
                {"createDate", now},
                {"createUser", user},
                {"productCode", share.code},
                {"productLabel", share.label},
                {"box", round2(share.box)},
                {"unit", round2(share.unit)},
                {"weight", declaredMass(share)},
                {"invoicedAmount", round2(share.amount)},
                {"documentCount", static_cast<long long>(share.documents.size())},
                {"declarationQuantity", quantity}};
}

json linesOf(const Collected &collected, const json &declaration, const std::string &now)
{
    const auto typed = typedQuantities(declaration);
    const long long base = integerOr(memberOf(declaration, "id")) * 1000000;
    const json user = memberOf(declaration, "createUser");
    long long nextId = base + 1;
    json lines = json::array();
    int itemNumber = 0;
    for (const auto &[key, group] : collected.lines) {
        const auto &[cn8, country, vat, origin] = key;
        json line{{"id", nextId++},
                  {"createDate", now},
                  {"createUser", user},
                  {"itemNumber", ++itemNumber},
                  {"cn8Code", cn8},
                  {"partnerCountryCode", country},
                  {"partnerVat", vat},
                  {"netMass", 0.0},
                  {"invoicedAmount", 0.0},
                  {"documentCount", static_cast<long long>(group.documents.size())},
                  {"quantitySu", 0.0},
                  {"supplementaryUnit", group.supplementaryUnit},
                  {"products", json::array()}};
        if (!origin.empty())
            line["countryOfOriginCode"] = origin;
        double mass = 0, amount = 0;
        for (const auto &[productId, share] : group.products) {
            const auto kept = typed.find(typedKey(key, share.code));
            const double quantity = group.supplementaryUnit.empty() || kept == typed.end() ? 0.0 : kept->second;
            line["products"].push_back(productRow(nextId++, now, user, share, quantity));
            mass += declaredMass(share);
            amount += share.amount;
        }
        line["netMass"] = roundTo(mass, 3);
        line["invoicedAmount"] = round2(amount);
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

void refreshQuantities(json &declaration)
{
    json missing = json::array();
    for (json &line : declaration["lines"]) {
        double sum = 0;
        for (const json &product : line["products"]) {
            sum += number(memberOf(product, "declarationQuantity"));
            if (!textOr(line["supplementaryUnit"]).empty()
                && number(memberOf(product, "declarationQuantity")) <= 0
                && std::find(missing.begin(), missing.end(), memberOf(product, "productCode"))
                       == missing.end())
                missing.push_back(memberOf(product, "productCode"));
        }
        line["quantitySu"] = roundTo(sum, 5);
    }
    declaration["missingSuProducts"] = missing;
}

void rebuild(ServerState &state, json &declaration)
{
    const FlowSource source = sourceOf(textOr(declaration["flow"]));
    const long long year = integerOr(declaration["periodYear"]);
    const long long month = integerOr(declaration["periodMonth"]);
    Collected collected;
    for (const json &header : state.store.all(source.headers))
        if (inPeriod(header, year, month) && statusTaken(source, header, declaration))
            collectDocument(state, source, header, collected);
    declaration["lines"] = linesOf(collected, declaration, state.clock.isoNow());
    double mass = 0, amount = 0;
    long long withoutVat = 0;
    for (const json &line : declaration["lines"]) {
        mass += number(memberOf(line, "netMass"));
        amount += number(memberOf(line, "invoicedAmount"));
        if (vatNumber(textOr(memberOf(line, "partnerVat"))).empty()
            && std::string(source.partners) == "Customer")
            ++withoutVat;
    }
    declaration["totalNetMass"] = roundTo(mass, 3);
    declaration["totalInvoicedAmount"] = round2(amount);
    declaration["excludedLinesCount"] = static_cast<long long>(collected.excluded.size());
    declaration["missingVatCount"] = withoutVat;
    declaration["missingCn8Products"] = collected.missingCn8;
    declaration["missingVatPartners"] = collected.missingVat;
    refreshQuantities(declaration);
}

namespace {

// The CN8 codes of the lines that declare no invoiced amount.
std::string linesWithoutAmount(const json &declaration)
{
    std::string codes;
    const json &lines = memberOf(declaration, "lines");
    for (const json &line : lines.is_array() ? lines : json::array())
        if (number(memberOf(line, "invoicedAmount")) <= 0)
            codes += (codes.empty() ? "" : ", ") + textOr(memberOf(line, "cn8Code"));
    return codes;
}

} // namespace

std::string blockingReason(const json &declaration, bool french)
{
    if (const std::string codes = linesWithoutAmount(declaration); !codes.empty())
        return french ? "Des lignes n'ont pas de montant facturé (NC8 " + codes
                            + ") : vérifiez les prix de leurs documents."
                      : "Some lines have no invoiced amount (CN8 " + codes
                            + "): check the prices of their documents.";
    if (integerOr(memberOf(declaration, "excludedLinesCount")) > 0
        || integerOr(memberOf(declaration, "missingVatCount")) > 0
        || !memberOf(declaration, "missingSuProducts").empty())
        return french ? "Des données manquantes bloquent la déclaration : codes NC8, n° de TVA "
                        "partenaires ou unités supplémentaires."
                      : "Missing data blocks the declaration: CN8 codes, partner VAT numbers "
                        "or supplementary units.";
    if (textOr(memberOf(declaration, "declarationTypeCode")).empty()
        || integerOr(memberOf(declaration, "statisticalProcedureCode")) <= 0
        || textOr(memberOf(declaration, "transactionNatureCode")).empty()
        || textOr(memberOf(declaration, "modeOfTransportCode")).empty())
        return french ? "Les codes EMEBI de la déclaration ne sont pas tous renseignés."
                      : "The declaration's EMEBI codes are not all filled in.";
    return {};
}

} // namespace zavo::server::intrastat
