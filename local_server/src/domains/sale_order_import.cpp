/*
 * Turns an uploaded partner workbook into sales orders, one per customer and order reference. A
 * route reads the form parts into options, runPartnerOrderFile builds an OrderImport, and
 * runImport receives an Entity whose callback hands a row to OrderImport::store. store checks the
 * row and finds its product before it finds or makes the order and adds the line. The import route
 * goes through the file twice: a simulation whose errors stop the request, then the real run. The
 * product index and the order map belong to one OrderImport, so the two runs share neither.
 */
#include "domains/sale_order_import.h"

#include "domains/document_json.h"
#include "domains/import_runner.h"
#include "domains/sales_records.h"
#include "iso_time.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

namespace zavo::server::imports {

namespace {

using Kind = Column::Kind;

// Both partner formats send the same workbook: one sheet "Commandes", one
// row per ordered line, the rows of one order sharing its reference.
const char *const kOrderFormats[] = {"QTR-MARVELIN", "QTR-DE-LA-VORSETTE"};

using OrderImportOptions = PartnerOrderOptions;

// An absent part and an empty one both come back as empty text, so callers cannot tell them apart.
std::string orderFieldText(RequestContext &context, const char *name)
{
    const FormPart *part = context.request.part(name);
    return part ? part->content : std::string();
}

// Absent or empty text gives 0, which the options take as "none given". Otherwise the whole text
// must be a number of 0 or more: "12" gives 12, while "12a" is refused because stoll stops after 2
// of its 3 characters, and "-4" because it is negative.
long long orderFieldId(RequestContext &context, const char *name)
{
    const std::string text = orderFieldText(context, name);
    if (text.empty())
        return 0;
    try {
        std::size_t used = 0;
        const long long id = std::stoll(text, &used);
        // Text without digits and numbers too large for long long make stoll throw; the empty
        // catch lets them fall through to the same 400 as a failed test here.
        if (used == text.size() && id >= 0)
            return id;
    } catch (const std::exception &) {
    }
    throw ApiError(400,
                   "INVALID_REQUEST",
                   std::string(name) + " is not an identifier.",
                   std::string(name) + " n'est pas un identifiant.",
                   name);
}

std::string orderLowered(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for a negative char, which
    // a byte of an accented letter can be. Folding goes byte by byte, so a letter stored on
    // several bytes is not folded as a letter.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(std::tolower(c));
    });
    return text;
}

ApiError orderRowError(const std::string &code,
                       const std::string &english,
                       const std::string &french,
                       const std::string &field)
{
    return ApiError(400, code, english, french, field);
}

// What one request learns while it stores its rows: the products by code or
// by the supplier's reference, and the orders it made so far.
class OrderImport
{
public:
    OrderImport(ServerState &state, OrderImportOptions options)
        : state_(state)
        , options_(options)
    {}

    // All checks come before orderFor, so a row refused by one of them does not leave an order
    // without lines behind.
    bool store(RequestContext &context, const json &row)
    {
        // The customer on the row wins over the one chosen for the upload. 0 means that neither
        // was given.
        const long long customerId = integerValue(row.value("customerId", json()))
                                         .value_or(options_.customerId);
        if (customerId == 0)
            throw orderRowError("CUSTOMER_MISSING",
                                "The row names no customer.",
                                "La ligne ne désigne aucun client.",
                                "customerId");
        const std::string code = textOr(row.value("productCode", json()));
        if (code.empty())
            throw orderRowError("PRODUCT_MISSING",
                                "The row names no product.",
                                "La ligne ne désigne aucun article.",
                                "productCode");
        const auto productId = productOf(code);
        if (!productId)
            throw orderRowError("UNKNOWN_PRODUCT",
                                "No product answers to \"" + code + "\".",
                                "Aucun article ne répond à « " + code + " ».",
                                "productCode");
        json line{{"productId", *productId},
                  {"status", "N"},
                  {"label1", ""},
                  {"label2", ""},
                  {"tare", 0.0},
                  {"volume", 0.0},
                  {"discount", 0.0},
                  {"isFree", false}};
        double quantity = 0;
        // Negatives are refused one by one, before the sum could hide them: box 2 with unit -2
        // would otherwise add up to 0 and be reported as a missing quantity.
        for (const char *key : {"box", "unit", "weight"}) {
            const double value = row.value(key, json(0.0)).get<double>();
            if (value < 0)
                throw orderRowError("INVALID_QUANTITY",
                                    "A quantity cannot be negative.",
                                    "Une quantité ne peut pas être négative.",
                                    key);
            line[key] = value;
            quantity += value;
        }
        // The sum mixes boxes, pieces and weight, so it has no meaning as an amount. As no term is
        // negative, it is 0 exactly when all three are 0; box 0, unit 0, weight 1.5 passes.
        if (quantity == 0)
            throw orderRowError("QUANTITY_MISSING",
                                "The row orders no quantity.",
                                "La ligne ne commande aucune quantité.",
                                "box");
        // A row without a price enters 0 while isFree stays false, so it is not marked as a free
        // line.
        line["priceEntry"] = row.value("priceEntry", json(0.0));
        const std::string reference = textOr(row.value("orderReference", json()));
        json header = orderFor(context, customerId, reference);
        sales::createLine(state_, header, line, context.userId());
        // Totals are recomputed after each stored row, since nothing here tells which row is the
        // last of its order.
        sales::recompute(state_, integerOr(header["id"]));
        return false;
    }

private:
    std::optional<long long> productOf(const std::string &code)
    {
        // The products are read on the first lookup and indexed for the rest of the run, so a file
        // of 500 rows reads the collection once. Products added after that first lookup are not
        // found by this run.
        if (!productsRead_) {
            productsRead_ = true;
            for (const auto &product : state_.store.all("Product")) {
                const long long id = integerOr(product.value("id", json()));
                if (!options_.bySupplierReference) {
                    // Codes that differ only in case share a key, and the last product read takes
                    // it. References below use emplace, where the first product read keeps the
                    // key.
                    products_[orderLowered(textOr(product.value("code", json())))] = id;
                    continue;
                }
                for (const auto &reference :
                     product.value("productSupplierReferences", json::array())) {
                    const long long supplier = integerOr(reference.value("supplierId", json()));
                    const std::string text = textOr(reference.value("supplierReference", json()));
                    // Supplier 0 accepts the references of any supplier. With supplier 7, a
                    // reference held by supplier 9 is not indexed, and a row using it ends as
                    // UNKNOWN_PRODUCT. Empty references are left out.
                    if (!text.empty() && (options_.supplierId == 0 || supplier == options_.supplierId))
                        products_.emplace(orderLowered(text), id);
                }
            }
        }
        // The code is lowered the same way as the keys, which the lookup depends on.
        const auto it = products_.find(orderLowered(code));
        return it == products_.end() ? std::nullopt : std::optional<long long>(it->second);
    }

    // The order of this customer and reference made by this request; a
    // remembered one that a rolled-back pass took with it no longer counts.
    json orderFor(RequestContext &context, long long customerId, const std::string &reference)
    {
        // The customer is part of the key because two customers may use the same reference: rows
        // (12, "A1"), (12, "A1") and (15, "A1") fill two orders. Rows of one customer without a
        // reference share the key with the empty text.
        const auto key = std::make_pair(customerId, reference);
        if (const auto it = orders_.find(key); it != orders_.end()) {
            const auto stored = state_.store.find(sales::kHeaders, it->second);
            // Finding a record under the remembered id is not enough, as after a rollback that id
            // may belong to another document. Customer, reference and source must match as well,
            // or a new order is made.
            if (stored && integerOr(stored->value("customerId", json())) == customerId
                && textOr(stored->value("orderReference", json())) == reference
                && textOr(stored->value("source", json())) == "IMPORT")
                return *stored;
        }
        // The workbook has no date column, so the order is given the server's current local day at
        // midnight as its delivery date.
        const std::string today = localDay(state_.clock.now()) + "T00:00:00.000";
        // A missing reference is stored as null rather than as empty text.
        json fields{{"source", "IMPORT"},
                    {"orderReference", reference.empty() ? json() : json(reference)}};
        if (options_.segmentId > 0)
            fields["segmentId"] = options_.segmentId;
        const json header
            = sales::createHeader(state_, customerId, "O", "ORDER", today, context.userId(), fields);
        // Remembered once createHeader has returned, so a failed creation leaves no entry.
        // Assignment also replaces an id found stale above.
        orders_[key] = integerOr(memberOf(header, "id"));
        return header;
    }

    ServerState &state_;
    OrderImportOptions options_;
    bool productsRead_ = false;
    // Lowered product code or supplier reference to product id, depending on bySupplierReference.
    std::map<std::string, long long> products_;
    std::map<std::pair<long long, std::string>, long long> orders_;
};

// Pairs each column heading of the sheet with the key that store reads from the row. A heading can
// change here alone; a key must change in store too. The callback holds its own shared_ptr, which
// keeps the run and its maps alive as long as the Entity.
Entity orderEntity(const std::shared_ptr<OrderImport> &run)
{
    return Entity{"Sales",
                  "Commandes",
                  "commandes",
                  sales::kHeaders,
                  "orderReference",
                  {
                      {"Commande", "orderReference"},
                      {"Client", "customerId", Kind::Code, "Customer"},
                      {"Article", "productCode"},
                      {"Colis", "box", Kind::Number},
                      {"Pièces", "unit", Kind::Number},
                      {"Poids", "weight", Kind::Number},
                      {"Prix", "priceEntry", Kind::Number},
                  },
                  [run](RequestContext &context, const json &row) { return run->store(context, row); },
                  nullptr};
}

json runOrderImport(RequestContext &context, bool simulate)
{
    const FormPart *file = context.request.part("File");
    if (!file)
        throw ApiError(400,
                       "INVALID_REQUEST",
                       "The request carries no file.",
                       "La requête ne contient aucun fichier.",
                       "File");
    // An absent Format part reads as empty text, which is not in the list, so it gets the same
    // refusal as an unknown format.
    const std::string format = orderFieldText(context, "Format");
    if (!isPartnerOrderFormat(format))
        throw ApiError(400,
                       "IMPORT_FORMAT_UNKNOWN",
                       "The order format \"" + format + "\" is not known.",
                       "Le format de commandes « " + format + " » n'est pas connu.",
                       "Format");
    PartnerOrderOptions options;
    options.customerId = orderFieldId(context, "CustomerId");
    options.supplierId = orderFieldId(context, "SupplierId");
    options.segmentId = orderFieldId(context, "SegmentId");
    // The comparison is exact: "True", "1" or an absent part all leave the search on product
    // codes.
    options.bySupplierReference = orderFieldText(context, "SearchBySupplierReference") == "true";
    return runPartnerOrderFile(context, options, file->filename, file->content, simulate);
}

// One refused line as the clerk reads it: where, the code, and why.
std::string refusedLineText(RequestContext &context, const json &error)
{
    const std::string why = memberAs<std::string>(error, "errorCode") + " : "
                            + memberAs<std::string>(error, "message");
    const auto row = integerValue(error.value("row", json()));
    if (!row)
        return why;
    const std::string number = std::to_string(*row);
    return context.text("line " + number, "ligne " + number) + " - " + why;
}

// Lines a refusal names; past them it says how many more there are.
constexpr std::size_t kNamedLines = 20;

// Returns quietly when the simulation found no error and throws otherwise, so the caller's next
// statement runs only for a file without refused lines. The result must hold "errors", as a const
// json cannot add a missing key.
void refuseOnRefusedLines(RequestContext &context, const json &result)
{
    const json &errors = result["errors"];
    if (errors.empty())
        return;
    std::string lines;
    std::size_t named = 0;
    for (const json &error : errors) {
        // The MORE_ERRORS entry marks a list that was cut short and is not a refused line, so it
        // is neither named nor counted.
        if (named == kNamedLines || error.value("errorCode", json()) == "MORE_ERRORS")
            break;
        lines += "\n" + refusedLineText(context, error);
        ++named;
    }
    // errorCount can exceed the entries in the list. With 50 errors and 20 named, the message ends
    // by saying that 30 more are not listed.
    const long long total = result.value("errorCount", static_cast<long long>(errors.size()));
    if (total > static_cast<long long>(named)) {
        const std::string more = std::to_string(total - static_cast<long long>(named));
        lines += context.text("\n" + more + " more errors are not listed.",
                              "\n" + more + " autres erreurs ne sont pas listées.");
    }
    throw ApiError(400,
                   "IMPORT_REFUSED",
                   "The file was not imported, nothing was kept:" + lines,
                   "Le fichier n'a pas été importé, rien n'a été enregistré :" + lines);
}

} // namespace

// An exact, case-sensitive match.
bool isPartnerOrderFormat(const std::string &format)
{
    return std::find(std::begin(kOrderFormats), std::end(kOrderFormats), format)
           != std::end(kOrderFormats);
}

json runPartnerOrderFile(RequestContext &context,
                         const PartnerOrderOptions &options,
                         const std::string &fileName,
                         const std::string &bytes,
                         bool simulate)
{
    // Checked once, before any row is read, so a wrong customer is one error for the whole request
    // instead of one for each row relying on it. 0 means no default customer and skips the check.
    if (options.customerId > 0 && !context.state.store.find("Customer", options.customerId))
        throw recordNotFound("customer " + std::to_string(options.customerId));
    // Each call gets a fresh run, so orders remembered by a simulation are not looked up by the
    // import that follows.
    auto run = std::make_shared<OrderImport>(context.state, options);
    return runImport(context, orderEntity(run), fileName, bytes, simulate);
}

std::vector<Route> saleOrderImportRoutes()
{
    return {
        requiringRight(customRoute(Verb::Post,
                                   "/DataManagement/Validate/Sales/FromFile",
                                   [](RequestContext &context) {
                                       // The simulation's result is the answer as it stands,
                                       // refused lines included.
                                       return runOrderImport(context, true);
                                   }),
                       "sale",
                       "canCreate"),
        // The file is checked first and kept whole or not at all: the
        // answer is a bare boolean, so a refused line must be an error, or
        // the clerk would never learn of it and the corrected file would
        // double the lines kept the first time. True when an order line was kept.
        requiringRight(customRoute(Verb::Post,
                                   "/DataManagement/Import/Sales/FromFile",
                                   [](RequestContext &context) {
                                       // Must come before the real run: it throws on a refused
                                       // line, and the next statement is then not reached.
                                       refuseOnRefusedLines(context, runOrderImport(context, true));
                                       const json result = runOrderImport(context, false);
                                       // Both parts are needed: a run that committed without
                                       // creating anything answers false. The 0LL default makes
                                       // the count read as a long long.
                                       return json(result.value("committed", false)
                                                   && result.value("wouldCreate", 0LL) > 0);
                                   }),
                       "sale",
                       "canCreate"),
    };
}

} // namespace zavo::server::imports
