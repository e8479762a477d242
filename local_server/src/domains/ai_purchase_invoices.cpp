// Supplier invoices dropped as PDF files: stored, read by the stand-in for
// the AI engine (the text of the demo suppliers' layout), matched to a
// supplier, products and deposit products, and turned into purchase orders.
#include "ai_reading/supplier_invoice_text.h"
#include "audit_trail.h"
#include "credential.h"
#include "database.h"
#include "domains/ai_invoice_matching.h"
#include "domains/arrivals_records.h"
#include "domains/direct_links.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "iso_time.h"
#include "json_values.h"
#include "paging.h"
#include "records.h"
#include "server_state.h"
#include "user_directory.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace zavo::server {

namespace {

using ai_reading::SupplierInvoice;

// Records of this collection describe the uploads; the PDF bytes lie apart, in the table
// ai_invoice_contents, under the same id.
const char *kAiInvoices = "AiPurchaseInvoice";

// Direct addresses of the uploaded PDFs, valid for a quarter of an hour.
const DirectLinks &aiInvoiceLinks()
{
    // Issuing, resolving and forgetting an address all go through this one object, so they agree
    // on table, path and lifetime.
    static const DirectLinks links("ai_invoice_links",
                                   "invoice_id",
                                   "/Ai/PurchaseInvoice/Direct",
                                   std::chrono::minutes(15));
    return links;
}

// Serves both as the collection's stored fields and as the keys of a reply: a key added here
// enters both.
const std::vector<std::string> &aiInvoiceKeys()
{
    static const std::vector<std::string> keys{"id",
                                               "createDate",
                                               "createUser",
                                               "status",
                                               "comment",
                                               "processingDate",
                                               "fileId",
                                               "filename",
                                               "fileSize",
                                               "headerId",
                                               "headerCode",
                                               "supplierId",
                                               "supplierName"};
    return keys;
}

// Run by the handlers before they touch the table, as nothing else here creates it; repeating it
// changes nothing.
void declareAiTables(Database &database)
{
    database.execute("CREATE TABLE IF NOT EXISTS ai_invoice_contents ("
                     "invoice_id INTEGER PRIMARY KEY, bytes BLOB NOT NULL)");
}

// The id is the primary key, so the callback runs at most once; without a row the result stays
// empty.
std::optional<std::string> aiStoredBytes(Database &database, long long id)
{
    std::optional<std::string> bytes;
    database.query("SELECT bytes FROM ai_invoice_contents WHERE invoice_id = ?",
                   {id},
                   [&](const Row &row) { bytes = row.text(0); });
    return bytes;
}

json aiReply(const json &stored)
{
    return withKeys(aiInvoiceKeys(), stored);
}

json requireAiInvoice(ServerState &state, long long id)
{
    return mustFind(state, kAiInvoices, id, "supplier invoice " + std::to_string(id));
}

// Reprocessing and generating refuse with this error, while an upload keeps its file and says so
// in the comment instead. Throwing it throws a copy, so the constant can be shared.
const ApiError kReadingNotStarted(503,
                                  "AI_READING_UNAVAILABLE",
                                  "The server could not start reading the invoice; try again in a "
                                  "moment.",
                                  "Le serveur n'a pas pu lancer la lecture de la facture : "
                                  "réessayez dans un instant.");

// The text of a stored invoice; a reading the server cannot start is its own
// failure, refused as such and not told as the file's.
std::optional<std::string> storedInvoiceText(Database &database, long long id)
{
    // No stored bytes and a PDF without readable text both come back as no text; the callers treat
    // them alike.
    const auto bytes = aiStoredBytes(database, id);
    try {
        return bytes ? ai_reading::pdfLayoutText(*bytes) : std::nullopt;
    } catch (const ContainedRunNotStarted &) {
        // As an ApiError the refusal can be caught for one invoice in readEachAgain, which then
        // goes on with the others.
        throw kReadingNotStarted;
    }
}

// The name a file came with, without any folder and on one line.
std::string aiPlainName(std::string name)
{
    // Both separators count, whatever system the client runs: "scans/mai\f12.pdf" becomes
    // "f12.pdf".
    const auto cut = name.find_last_of("/\\");
    if (cut != std::string::npos)
        name = name.substr(cut + 1);
    // The byte is taken as unsigned: where char is signed, the bytes of an accented letter would
    // be negative, fall below 0x20 and be dropped.
    name.erase(std::remove_if(name.begin(),
                              name.end(),
                              [](unsigned char c) { return c < 0x20 || c == 0x7f; }),
               name.end());
    // A file system keeps 255 bytes of a name: cut before a character they
    // would split, else the record holds a text that is no UTF-8.
    if (name.size() > 255) {
        // Steps back while the first byte cut off is a continuation byte. If a two-byte character
        // starts at index 254, byte 255 is its second half, so end moves to 254 and the whole
        // character goes.
        std::size_t end = 255;
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
            --end;
        name.resize(end);
    }
    return name;
}

// Overrides are keyed by list, then by the zero-based position written as text: {"lines": {"0":
// {"productId": 12}}} chooses product 12 for the first line. The positions are the "index" values
// mapInvoice puts in its result, so both must keep the order of the reading.
std::optional<long long> overrideId(const json &overrides,
                                    const char *list,
                                    std::size_t index,
                                    const char *key)
{
    const json &entries = memberOf(overrides, list);
    const json &entry = memberOf(entries, std::to_string(index).c_str());
    return integerValue(memberOf(entry, key));
}

// Only the JSON value true counts; the text "true" or the number 1 leaves the flag off.
bool overrideFlag(const json &overrides, const char *list, std::size_t index, const char *key)
{
    const json &entry = memberOf(memberOf(overrides, list), std::to_string(index).c_str());
    return memberOf(entry, key) == true;
}

// Order lines are entered by box, so the price must be for a box: 50.00 for 4 boxes gives 12.50,
// whatever unit the printed price is for. Without boxes there is nothing to divide by, and the
// printed unit price stands.
double pricePerBox(const ai_reading::InvoiceLine &line)
{
    return line.boxes > 0 ? round2(line.amount / line.boxes) : line.unitPrice;
}

// The mapping the reading gives, with the user's choices where there are some.
struct Mapping
{
    // The reply for the client. It shows what the reading matched; the ids below are what an order
    // would use.
    json result;
    // True once the supplier and each line and deposit have an id; createOrder relies on it.
    bool complete = false;
    // The user's choice when there is one, else the supplier matched from the invoice.
    std::optional<long long> supplierId;
    // One entry for each line read, in the same order, empty where no product is settled.
    std::vector<std::optional<long long>> products;
    // The same for the deposits read, filled from the user's choices alone.
    std::vector<std::optional<long long>> depositProducts;
};

// Reads the store and changes nothing, so it can run again with other overrides. A product chosen
// by the user goes into mapping.products, while "productId" in the result still tells what the
// matching itself found.
Mapping mapInvoice(ServerState &state, const SupplierInvoice &read, const json &overrides)
{
    Mapping mapping;
    const auto supplier = matchSupplier(state, read);
    mapping.supplierId = supplier ? integerValue(memberOf(*supplier, "id")) : std::nullopt;
    // Applied before the lines are matched, since matchProduct looks up references under this
    // supplier: a corrected supplier can make further lines certain.
    if (const auto chosen = integerValue(memberOf(overrides, "supplierId")))
        mapping.supplierId = chosen;
    // Loaded once for the whole invoice rather than for each line.
    const std::vector<json> products = state.store.all("Product");
    json lines = json::array();
    for (std::size_t index = 0; index < read.lines.size(); ++index) {
        const auto &line = read.lines[index];
        const ProductMatch match = matchProduct(products, mapping.supplierId, line);
        // The last branch is a temporary, which makes the whole expression a copy; bound to a
        // const reference, it lives until the end of this turn of the loop.
        const json &shown = match.certain ? *match.certain
                            : match.suggested ? *match.suggested
                                              : json();
        // "productId" is set for a certain match and "suggestedProductId" for a mere suggestion,
        // so at most one of them has a value. The proposed code and label come from whichever
        // there is.
        lines.push_back(
            {{"index", index},
             {"reference", line.reference},
             {"designation1", line.designation},
             {"designation2", nullptr},
             {"boxQuantity", line.boxes},
             {"unitQuantity", nullptr},
             {"weightQuantity", line.weight},
             {"volumeQuantity", nullptr},
             {"unitPrice", line.unitPrice},
             {"amount", line.amount},
             {"lotNumber", line.lot},
             {"ean", line.ean.empty() ? json() : json(line.ean)},
             {"productId", match.certain ? memberOf(*match.certain, "id") : json()},
             {"proposedProductCode", memberOf(shown, "code")},
             {"proposedProductLabel", memberOf(shown, "label1")},
             {"suggestedProductId",
              !match.certain && match.suggested ? memberOf(*match.suggested, "id") : json()}});
        // The user's product comes before the certain match. A suggestion is left out on purpose:
        // it is shown, but a person has to confirm it before the line counts as mapped.
        std::optional<long long> chosen = overrideId(overrides, "lines", index, "productId");
        if (!chosen && match.certain)
            chosen = integerValue(memberOf(*match.certain, "id"));
        mapping.products.push_back(chosen);
    }
    json deposits = json::array();
    for (std::size_t index = 0; index < read.deposits.size(); ++index) {
        const auto &deposit = read.deposits[index];
        // The fields of a deposit product stay null, as no search is made for one here.
        deposits.push_back({{"index", index},
                            {"reference", deposit.reference},
                            {"designation", deposit.designation},
                            {"quantity", deposit.quantity},
                            {"unitPrice", deposit.unitPrice},
                            {"amount", deposit.amount},
                            {"depositProductId", nullptr},
                            {"proposedDepositProductCode", nullptr},
                            {"proposedDepositProductName", nullptr},
                            {"suggestedDepositProductId", nullptr}});
        // Without overrides this is empty, so an invoice that lists deposits waits for the user's
        // choices before its mapping is complete.
        mapping.depositProducts.push_back(
            overrideId(overrides, "deposits", index, "depositProductId"));
    }
    // std::all_of is true for an empty list, so an invoice without deposits is not held back by
    // them.
    mapping.complete = mapping.supplierId
                       && std::all_of(mapping.products.begin(),
                                      mapping.products.end(),
                                      [](const auto &id) { return id.has_value(); })
                       && std::all_of(mapping.depositProducts.begin(),
                                      mapping.depositProducts.end(),
                                      [](const auto &id) { return id.has_value(); });
    // Starts as not created; createOrder and generate fill in the header fields on their own
    // copies. "matchedSupplierId" is the supplier found by the matching, even when the user chose
    // another.
    mapping.result = {{"created", false},
                      {"headerId", nullptr},
                      {"headerCode", nullptr},
                      {"extractedSupplier",
                       {{"name", read.supplierName},
                        {"vatIntracom", read.vatIntracom.empty() ? json() : json(read.vatIntracom)},
                        {"siret", read.siret.empty() ? json() : json(read.siret)}}},
                      {"matchedSupplierId", supplier ? memberOf(*supplier, "id") : json()},
                      {"matchedSupplierName",
                       supplier ? memberOf(*supplier, "companyName") : json()},
                      {"lines", lines},
                      {"deposits", deposits},
                      {"saveMissingBarcodesDefault", false},
                      {"saveMissingSupplierReferencesDefault", true}};
    return mapping;
}

// "15/12/2026" as an ISO local date-time; the current time when unreadable.
std::string isoDateOf(ServerState &state, const std::string &printed)
{
    // Static, so the expression is compiled once. The whole text must have this form: "5/12/2026",
    // with one digit for the day, falls back to today.
    static const std::regex form(R"((\d{2})/(\d{2})/(\d{4}))");
    std::smatch match;
    // Today's local midnight, the form of a day read from the invoice and of the
    // dates the client sends, so that lists sort the order among the others.
    if (!std::regex_match(printed, match, form))
        return localDay(state.clock.now()) + "T00:00:00.000";
    // Groups are day, month, year and are written the other way round: "05/03/2026" gives
    // "2026-03-05T00:00:00.000".
    return match[3].str() + "-" + match[2].str() + "-" + match[1].str() + "T00:00:00.000";
}

// The next id of a product sub-list item, across every product.
long long nextProductEntryId(ServerState &state, const char *list)
{
    // Looks at stored products only, so an entry must be saved before the next id is asked for;
    // rememberOnProduct adds at most one entry to a list before it saves. With no entry at all the
    // first id is 1.
    long long highest = 0;
    for (const json &product : state.store.all("Product"))
        for (const json &entry : memberOf(product, list))
            highest = std::max(highest, integerOr(memberOf(entry, "id")));
    return highest + 1;
}

// Adds the line's reference, its barcode or both to the product, as the user ticked them, so that
// matchProduct finds the product as certain on a later invoice.
void rememberOnProduct(ServerState &state,
                       long long productId,
                       long long supplierId,
                       const ai_reading::InvoiceLine &line,
                       bool reference,
                       bool barcode,
                       std::optional<long long> userId)
{
    // A copy of the stored product: the edits below take effect with the put.
    auto product = state.store.find("Product", productId);
    if (!product || (!reference && !barcode))
        return;
    // Kept from before the edits, because the audit entry needs both states.
    const json before = *product;
    if (reference) {
        // The index operator adds a null member when the product has no such list; it is then made
        // an array for push_back.
        json &list = (*product)["productSupplierReferences"];
        if (!list.is_array())
            list = json::array();
        list.push_back({{"id", nextProductEntryId(state, "productSupplierReferences")},
                        {"createDate", state.clock.isoNow()},
                        {"productId", productId},
                        {"supplierId", supplierId},
                        {"supplierReference", line.reference},
                        {"label1", line.designation},
                        {"label2", ""},
                        {"buyTariff", line.unitPrice}});
    }
    // A line read without an EAN adds no barcode, even when the flag is set.
    if (barcode && !line.ean.empty()) {
        json &list = (*product)["productBarcodes"];
        if (!list.is_array())
            list = json::array();
        list.push_back({{"id", nextProductEntryId(state, "productBarcodes")},
                        {"createDate", state.clock.isoNow()},
                        {"productId", productId},
                        {"identifier", line.ean},
                        {"label1", line.designation},
                        {"barcodeType", "BARCODE"}});
    }
    // Saved at once: a later line naming the same product reads it again and must find these
    // entries, both to keep them and to count their ids.
    state.store.put("Product", *product);
    audit::recordChange(state, state.schema("Product"), before, *product, userId);
}

// The purchase order of a completely mapped invoice; the invoice becomes "CREATED".
json createOrder(ServerState &state,
                 json &invoice,
                 const SupplierInvoice &read,
                 const Mapping &mapping,
                 const json &overrides,
                 std::optional<long long> userId)
{
    // Needs a complete mapping: the supplier and product ids are dereferenced below without a
    // test. It also needs the caller's transaction, so that a failure halfway leaves no partial
    // order. The invoice is changed in memory only, and the caller saves it.
    const std::string date = isoDateOf(state, read.date);
    // The supplier's invoice number is kept as the order's reference, which links the order back
    // to the paper.
    json header = arrivals::createHeader(state,
                                         *mapping.supplierId,
                                         "O",
                                         "ORDER",
                                         date,
                                         userId,
                                         json{{"orderReference", read.number}, {"source", "AI"}});
    const long long headerId = integerOr(header["id"]);
    // From here on the header is the stored record, read by its id, rather than the answer of
    // createHeader.
    header = mustFind(state, arrivals::kHeaders, headerId, "document");
    for (std::size_t index = 0; index < read.lines.size(); ++index) {
        const auto &line = read.lines[index];
        // The mapping runs parallel to the lines read, so one index serves both.
        const long long productId = *mapping.products[index];
        const json product = item(state, "Product", productId);
        const double unitPerBox = number(memberOf(product, "unitPerBox"));
        // A product without a usable number of units per box counts one: 5 boxes of 6 give 30
        // units, 5 boxes with 0 units per box give 5.
        const double perBox = unitPerBox > 0 ? unitPerBox : 1.0;
        // Boxes, units and price must agree: the entry mode is "BOX", the units derive from the
        // boxes, and the price comes from pricePerBox. Lot and reference are taken as read from
        // the invoice.
        arrivals::createLine(state,
                             header,
                             json{{"headerId", headerId},
                                  {"position", nullptr},
                                  {"productId", productId},
                                  {"commentCode", nullptr},
                                  {"status", "N"},
                                  {"label1", ""},
                                  {"label2", ""},
                                  {"supplierLot", line.lot},
                                  {"supplierProductReference", line.reference},
                                  {"tare", 0.0},
                                  {"box", line.boxes},
                                  {"unit", line.boxes * perBox},
                                  {"weight", line.weight},
                                  {"volume", 0.0},
                                  {"priceEntry", pricePerBox(line)},
                                  {"isFree", false},
                                  {"discount", 0.0},
                                  {"entryMode", "BOX"},
                                  {"durationDate", nullptr},
                                  {"originId", nullptr},
                                  {"warehouseId",
                                   integerOr(memberOf(product, "defaultWarehouseId"), 1)},
                                  {"attributes", nullptr},
                                  {"fiscalStatus", "STANDARD"}},
                             userId);
        // The flags come from the overrides alone, so an order made right after the reading, which
        // passes none, leaves the products as they are.
        rememberOnProduct(state,
                          productId,
                          *mapping.supplierId,
                          line,
                          overrideFlag(overrides, "lines", index, "saveSupplierReference"),
                          overrideFlag(overrides, "lines", index, "saveBarcode"),
                          userId);
    }
    // Run once, after the last line, so that it sees the complete document.
    arrivals::recompute(state, headerId);
    // Read again after the recomputation, as the copy held so far dates from before the lines.
    header = mustFind(state, arrivals::kHeaders, headerId, "document");
    const json supplier = item(state, "Supplier", *mapping.supplierId);
    // These fields tie the invoice to its order. A "headerId" that is set is what keeps readAgain
    // and generate from making a second one.
    invoice["status"] = "CREATED";
    invoice["headerId"] = headerId;
    invoice["headerCode"] = header["header"];
    invoice["supplierId"] = *mapping.supplierId;
    invoice["supplierName"] = memberOf(supplier, "companyName");
    invoice["comment"] = "Commande " + textOr(header["header"]) + " créée";
    // A copy, as the mapping is const: the lines stay as matched, and only the creation fields
    // change.
    json result = mapping.result;
    result["created"] = true;
    result["headerId"] = headerId;
    result["headerCode"] = header["header"];
    return result;
}

// Reads a stored invoice: "PROCESSING", then "CREATED" when everything
// matched (the order is made), "MANUAL_ACTION_REQUIRED" when a person must
// complete the mapping, "FAILED" when the file is no invoice it can read.
// The newest purchase document of the supplier, for demo invoices that stand
// for an order the demo data already holds.
std::optional<json> latestOrderOf(ServerState &state, long long supplierId)
{
    std::optional<json> latest;
    // The highest id stands for the newest. Other document types of the supplier are passed over,
    // and a supplier without an order gives none.
    for (const json &header : state.store.findBy(arrivals::kHeaders, "supplierId", supplierId))
        if (textOr(memberOf(header, "type")) == "ORDER"
            && (!latest || integerOr(memberOf(header, "id")) > integerOr(memberOf(*latest, "id"))))
            latest = header;
    return latest;
}

// `text` is read before the write transaction: a supplier's file may take the
// reading's whole time, and no other save waits for it. Without `createOrders`
// (the demo data), a matched invoice is tied to the supplier's latest order.
void processInvoice(ServerState &state,
                    json &invoice,
                    const std::optional<std::string> &text,
                    std::optional<long long> userId,
                    bool createOrders = true)
{
    // Runs inside the caller's transaction: this status, the order and the final status are
    // written together or not at all.
    invoice["status"] = "PROCESSING";
    state.store.put(kAiInvoices, invoice);
    // Without text there is nothing to parse; both cases leave `read` empty, and the comment below
    // tells them apart.
    const auto read = text ? ai_reading::readSupplierInvoice(*text) : std::nullopt;
    invoice["processingDate"] = state.clock.isoNow();
    if (!read) {
        // A final state for this run, but not for good: the bytes are still stored, so a reprocess
        // may read them again.
        invoice["status"] = "FAILED";
        invoice["comment"] = text ? "Aucune facture lisible dans ce document"
                                  : "Le fichier n'est pas un PDF lisible";
    } else if (!textOr(invoice["headerCode"]).empty()) {
        // The record already names an order, so only its status is set and no second order is
        // made.
        invoice["status"] = "CREATED";
    } else {
        // No overrides at this stage: only certain matches can complete the mapping.
        const Mapping mapping = mapInvoice(state, *read, json());
        // Stored even when lines are still open, so that the list shows the supplier and can be
        // searched by its name.
        invoice["supplierId"] = memberOf(mapping.result, "matchedSupplierId");
        invoice["supplierName"] = memberOf(mapping.result, "matchedSupplierName");
        // A complete mapping implies a supplier id, which makes the dereference valid.
        const auto existing = mapping.complete && !createOrders
                                  ? latestOrderOf(state, *mapping.supplierId)
                                  : std::nullopt;
        if (mapping.complete && createOrders) {
            // createOrder sets the status, header, supplier and comment of the invoice itself.
            createOrder(state, invoice, *read, mapping, json(), userId);
        } else if (existing) {
            // Demo case: the same fields as createOrder would set, but pointing at an order that
            // was there before.
            invoice["status"] = "CREATED";
            invoice["headerId"] = memberOf(*existing, "id");
            invoice["headerCode"] = memberOf(*existing, "header");
            invoice["comment"] = "Commande " + textOr(memberOf(*existing, "header")) + " créée";
        } else {
            // Reached by an incomplete mapping, and by a complete one whose supplier has no order
            // to tie it to when orders are not created. The comment tells the user what to look at
            // first: the supplier if none was recognised, else the products.
            invoice["status"] = "MANUAL_ACTION_REQUIRED";
            invoice["comment"] = mapping.supplierId ? "Articles à confirmer"
                                                    : "Fournisseur non reconnu";
        }
    }
    // The one save shared by the branches above, which have changed the invoice in memory only.
    records::update(state, state.schema(kAiInvoices), invoice, "id", userId);
}

// Stores one file and reads it straight away. Without `createOrders`, a matched invoice is tied to
// an existing order, as processInvoice describes.
json storeUpload(ServerState &state,
                 const FormPart &file,
                 std::optional<long long> userId,
                 bool createOrders = true)
{
    // Read before the transaction opens, so that a slow PDF does not hold the database.
    std::optional<std::string> text;
    bool readingStarted = true;
    try {
        text = ai_reading::pdfLayoutText(file.content);
    } catch (const ContainedRunNotStarted &) {
        // Noted rather than refused, so that the file is still stored. This differs from an empty
        // text, which means the file was read and found unreadable.
        readingStarted = false;
    }
    json created;
    state.database.transaction([&] {
        declareAiTables(state.database);
        // The record comes first because its id is the key of the bytes.
        created = records::create(state,
                                  state.schema(kAiInvoices),
                                  json{{"status", "PENDING"},
                                       {"filename", aiPlainName(file.filename)},
                                       {"fileSize", static_cast<long long>(file.content.size())}},
                                  userId);
        const long long id = integerOr(created["id"]);
        // The file goes by the invoice's own id. It is set in memory here and saved by the update
        // that ends either branch below.
        created["fileId"] = id;
        // The cast stores the content as a blob, whatever type the string parameter is bound as.
        state.database.execute("INSERT INTO ai_invoice_contents (invoice_id, bytes) "
                               "VALUES (?, CAST(? AS BLOB))",
                               {id, file.content});
        // When the reading did not start, the status stays "PENDING", not "FAILED", since nothing
        // is known against the file.
        if (readingStarted) {
            processInvoice(state, created, text, userId, createOrders);
        } else {
            // Kept waiting: the file is stored and a reprocess reads it.
            created["comment"] = "Lecture non lancée, faute de ressources sur le serveur : "
                                 "relancez le traitement";
            records::update(state, state.schema(kAiInvoices), created, "id", userId);
        }
    });
    // Answers with the record as stored after the commit, not with the copy changed on the way.
    return aiReply(requireAiInvoice(state, integerOr(created["id"])));
}

// ---- handlers ---------------------------------------------------------------------

json uploadInvoices(RequestContext &context)
{
    // Takes several parts named "files" in one request. Each is stored in a transaction of its
    // own, so a failure on the third file leaves the first two stored.
    ServerState &state = context.state;
    json created = json::array();
    json rejected = json::array();
    const auto [first, last] = context.request.parts.equal_range("files");
    if (first == last)
        throw invalidRequest("the upload needs its files part");
    for (auto it = first; it != last; ++it) {
        const FormPart &file = it->second;
        if (file.content.empty()) {
            // An empty file is reported by its plain name and skipped, and the other files go on.
            rejected.push_back(aiPlainName(file.filename));
            continue;
        }
        created.push_back(storeUpload(state, file, context.userId()));
    }
    return {{"created", created}, {"rejectedFilenames", rejected}, {"failedFilenames", json::array()}};
}

std::vector<std::string> statusFilter(const json &body)
{
    // An empty result means no filter: it comes from a missing or null status, and from an empty
    // list as well.
    std::vector<std::string> statuses;
    if (!body.contains("status") || memberOf(body, "status").is_null())
        return statuses;
    if (!memberOf(body, "status").is_array())
        throw invalidRequest("status needs a list of texts");
    // One entry that is no text refuses the whole request rather than being passed over.
    for (const json &status : memberOf(body, "status")) {
        if (!status.is_string())
            throw invalidRequest("status needs a list of texts");
        statuses.push_back(status.get<std::string>());
    }
    return statuses;
}

json searchInvoices(RequestContext &context)
{
    ServerState &state = context.state;
    // A body that is no object counts as an empty one: no filter, newest first.
    const json body = context.body.is_object() ? context.body : json::object();
    const std::vector<std::string> statuses = statusFilter(body);
    const std::string search = textOr(body.value("search", json()));
    std::vector<json> rows;
    for (const json &invoice : state.store.all(kAiInvoices)) {
        // The filters add up: a row has to pass the status, the text and the creation date.
        if (!statuses.empty()
            && std::find(statuses.begin(), statuses.end(), textOr(memberOf(invoice, "status")))
                   == statuses.end())
            continue;
        // The searched text needs to be in just one of the three fields.
        if (!search.empty() && !containsText(memberOf(invoice, "filename"), search)
            && !containsText(memberOf(invoice, "supplierName"), search)
            && !containsText(memberOf(invoice, "headerCode"), search))
            continue;
        if (!createdWithin(invoice, body))
            continue;
        rows.push_back(invoice);
    }
    // Holds when the request names no order: the newest upload comes first.
    std::string sortKey = "createDate";
    bool descending = true;
    if (body.contains("_SortBy") && memberOf(body, "_SortBy").is_object()
        && !memberOf(body, "_SortBy").empty()) {
        // Only the first key of "_SortBy" is used; any further level is ignored.
        const auto level = memberOf(body, "_SortBy").begin();
        static const std::map<std::string, std::string> sortable{{"filename", "filename"},
                                                                 {"status", "status"},
                                                                 {"_create_date", "createDate"}};
        // Translates the client's name to the stored field, "_create_date" to "createDate", and
        // refuses any other name instead of sorting by a field that does not exist.
        const auto known = sortable.find(level.key());
        if (known == sortable.end())
            throw invalidRequest("cannot sort by " + level.key());
        sortKey = known->second;
        // Anything but "DESC" sorts upwards.
        descending = textOr(level.value()) == "DESC";
    }
    std::stable_sort(rows.begin(), rows.end(), [&](const json &a, const json &b) {
        // Values are compared as texts, which for ISO dates of one form is also their order in
        // time.
        const std::string left = textOr(memberOf(a, sortKey.c_str())),
                          right = textOr(memberOf(b, sortKey.c_str()));
        // Equal values are ordered by id, in the direction of the sort, so that rows do not move
        // between two pages of the same search.
        if (left == right)
            return descending ? integerOr(memberOf(a, "id")) > integerOr(memberOf(b, "id"))
                              : integerOr(memberOf(a, "id")) < integerOr(memberOf(b, "id"));
        return descending ? left > right : left < right;
    });
    const auto [first, end] = pagingOf(body).window(rows.size());
    json list = json::array();
    for (std::size_t i = first; i < end; ++i)
        list.push_back(aiReply(rows[i]));
    // The count is of all rows that passed the filters, not of the page.
    return {{"totalListCount", rows.size()}, {"dataList", list}};
}

json deleteInvoice(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    const json invoice = requireAiInvoice(state, id);
    // An invoice still marked as being read is refused with a conflict, before anything is
    // removed.
    if (textOr(memberOf(invoice, "status")) == "PROCESSING")
        throw ApiError(409,
                       "AI_INVOICE_PROCESSING",
                       "The invoice is being read",
                       "La facture est en cours de lecture");
    // The record, its bytes and its direct addresses go together: a failure in one keeps all
    // three.
    state.database.transaction([&] {
        // The DELETE below would fail if the table had not been created yet.
        declareAiTables(state.database);
        records::remove(state, state.schema(kAiInvoices), id, context.userId());
        state.database.execute("DELETE FROM ai_invoice_contents WHERE invoice_id = ?", {id});
        aiInvoiceLinks().forget(state.database, id);
    });
    return true;
}

json presignedUrl(RequestContext &context)
{
    const long long id = context.queryInteger("id");
    // The record itself is not needed: the call refuses an id without an invoice before an address
    // is issued.
    requireAiInvoice(context.state, id);
    return aiInvoiceLinks().issue(context, id);
}

json directContent(RequestContext &context)
{
    // The route is open, so the address alone decides which invoice is served; the id comes from
    // resolving it and not from the query.
    const std::optional<long long> id = aiInvoiceLinks().resolve(context);
    // The invoice may have been deleted since the address was issued, so it is looked up again.
    const auto invoice = id ? context.state.store.find(kAiInvoices, *id) : std::nullopt;
    if (invoice)
        declareAiTables(context.state.database);
    auto bytes = invoice ? aiStoredBytes(context.state.database, *id) : std::nullopt;
    // An unknown or expired address, a deleted invoice and missing bytes get the same refusal,
    // which does not tell them apart.
    if (!bytes)
        throw recordNotFound("no invoice at this address, or the address has expired");
    DirectLinks::answerWith(context,
                            std::move(*bytes),
                            "application/pdf",
                            textOr(memberOf(*invoice, "filename")));
    return nullptr;
}

// Whether the invoice was read again: one already turned into its order
// stays as it is.
bool readAgain(ServerState &state, long long id, std::optional<long long> userId)
{
    // Reads the stored bytes anew and runs the same steps as an upload, so it may create an order.
    // It returns false when nothing was done, and refusals leave as ApiError.
    json invoice = requireAiInvoice(state, id);
    // Both conditions are needed: a "CREATED" invoice whose header is null is read again.
    if (textOr(invoice["status"]) == "CREATED" && !invoice["headerId"].is_null())
        return false;
    declareAiTables(state.database);
    // Outside the transaction, for the same reason as in storeUpload; if the reading cannot start,
    // the exception leaves the record unchanged.
    const auto text = storedInvoiceText(state.database, id);
    state.database.transaction([&] { processInvoice(state, invoice, text, userId); });
    return true;
}

json reprocess(RequestContext &context)
{
    const long long id = context.queryInteger("id");
    // The result is not used: the reply shows the invoice as it now stands, read again or not.
    readAgain(context.state, id, context.userId());
    return aiReply(requireAiInvoice(context.state, id));
}

// How many of the invoices were read again, each on its own: one that cannot
// be (deleted meanwhile, its reading refused) keeps its state and the others
// go on. Only when none could be read again is the first refusal the answer.
json readEachAgain(ServerState &state, std::vector<long long> ids, std::optional<long long> userId)
{
    // std::unique drops only neighbours, hence the sort first: 7, 3, 7 becomes 3, 7, and no
    // invoice is read or counted twice.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    long long queued = 0;
    std::optional<ApiError> firstRefusal;
    for (const long long id : ids) {
        try {
            // An invoice that already has its order adds nothing to the count, and is no refusal
            // either.
            queued += readAgain(state, id, userId) ? 1 : 0;
        } catch (const ApiError &refusal) {
            // Only an ApiError is caught; any other exception ends the whole run. Invoices already
            // read keep their result, as each has its own transaction.
            if (!firstRefusal)
                firstRefusal = refusal;
        }
    }
    // With ids 3 and 7, if 3 is refused and 7 is read, the answer is 1; if both are refused, the
    // refusal of 3 is thrown. An empty list answers 0.
    if (queued == 0 && firstRefusal)
        throw *firstRefusal;
    return queued;
}

json reprocessBulk(RequestContext &context)
{
    if (!context.body.is_array())
        throw invalidRequest("the body needs a list of invoice ids");
    std::vector<long long> ids;
    // The whole list is checked before the first invoice is read, so a wrong entry changes
    // nothing.
    for (const json &value : context.body) {
        const auto id = integerValue(value);
        if (!id)
            throw invalidRequest("the body needs a list of invoice ids");
        ids.push_back(*id);
    }
    return readEachAgain(context.state, std::move(ids), context.userId());
}

json reprocessUnconverted(RequestContext &context)
{
    std::vector<long long> ids;
    // Chosen by the missing order rather than by status, so failed, waiting and manual invoices
    // are all taken up.
    for (const json &invoice : context.state.store.all(kAiInvoices))
        if (memberOf(invoice, "headerId").is_null())
            ids.push_back(integerOr(memberOf(invoice, "id")));
    return readEachAgain(context.state, std::move(ids), context.userId());
}

// Keeping a line's reference or barcode on its product changes the product:
// the profile must be allowed to, or no order is made.
void requireProductWriterForSavedLines(const RequestContext &context,
                                       const SupplierInvoice &read,
                                       const json &overrides)
{
    // Goes by the lines read, so an override for a position beyond them has no effect. The right
    // is looked up only once a line asks to save something.
    for (std::size_t index = 0; index < read.lines.size(); ++index)
        if ((overrideFlag(overrides, "lines", index, "saveSupplierReference")
             || overrideFlag(overrides, "lines", index, "saveBarcode"))
            && !users::grants(context.state, *context.userId(), "product", "canUpdate"))
            throw rightRefusal("product", "canUpdate");
}

// Maps an invoice with the user's choices and creates its order once nothing is open. Until then
// it answers with the mapping and writes no record, so the client can call it again with more
// choices.
json generate(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = context.body;
    const auto id = integerValue(memberOf(body, "id"));
    if (!id)
        throw invalidRequest("id needs a whole number");
    json invoice = requireAiInvoice(state, *id);
    const json overrides = memberOf(body, "overrides");
    if (!overrides.is_null() && !overrides.is_object())
        throw invalidRequest("overrides needs an object or null");
    declareAiTables(state.database);
    // The text of an earlier reading is not kept, so the PDF is read again at each call, before
    // the transaction opens.
    const auto text = storedInvoiceText(state.database, *id);
    const auto read = text ? ai_reading::readSupplierInvoice(*text) : std::nullopt;
    if (!read)
        throw ApiError(409, "AI_INVOICE_UNREADABLE", "The invoice could not be read", "La facture n'a pas pu être lue");
    const Mapping mapping = mapInvoice(state, *read, overrides);
    // The invoice already has its order: a repeated call answers with that one instead of making a
    // second.
    if (!invoice["headerId"].is_null()) {
        json result = mapping.result;
        result["created"] = true;
        result["headerId"] = invoice["headerId"];
        result["headerCode"] = invoice["headerCode"];
        return result;
    }
    // Chosen ids come from the client and may name a record that does not exist. This is checked
    // even when the mapping is incomplete, so a wrong choice is reported at once.
    if (mapping.supplierId && !state.store.find("Supplier", *mapping.supplierId))
        throw recordNotFound("supplier " + std::to_string(*mapping.supplierId));
    for (const auto &product : mapping.products)
        if (product && !state.store.find("Product", *product))
            throw recordNotFound("product " + std::to_string(*product));
    // The result still says "created": false and lists what was matched, for the user to complete.
    if (!mapping.complete)
        return mapping.result;
    // Comes after the check for completeness, since only a created order saves anything on a
    // product, and before the transaction, so that a refusal leaves nothing behind.
    requireProductWriterForSavedLines(context, *read, overrides);
    json result;
    // One transaction for the order, the products changed with it and the invoice that points to
    // it.
    state.database.transaction([&] {
        result = createOrder(state, invoice, *read, mapping, overrides, context.userId());
        invoice["processingDate"] = state.clock.isoNow();
        // Saves the status, header and supplier that createOrder set on the invoice in memory.
        records::update(state, state.schema(kAiInvoices), invoice, "id", context.userId());
    });
    return result;
}

// ---- demo data ----------------------------------------------------------------------

void seedAiInvoices(ServerState &state)
{
    const auto folder = std::filesystem::path(state.options.seedDir) / "demo" / "invoices";
    // Without the folder, or without supplier 2 in the store, no demo invoice is loaded.
    if (!std::filesystem::is_directory(folder) || !state.store.find("Supplier", 2))
        return;
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".pdf")
            files.push_back(entry.path());
    // A directory is listed in no fixed order; sorting gives the invoices the same ids on each
    // fresh seed.
    std::sort(files.begin(), files.end());
    for (const auto &path : files) {
        // Binary mode, so that no line-end conversion alters the bytes of the PDF.
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // Goes through the same path as a real upload, under user id 1; the final false ties
        // matched invoices to existing orders instead of creating new ones.
        storeUpload(state,
                    FormPart{bytes.str(), path.filename().string(), "application/pdf"},
                    1,
                    false);
    }
}

} // namespace

Domain aiPurchaseInvoicesDomain()
{
    CollectionSchema invoices;
    invoices.name = kAiInvoices;
    invoices.fields = aiInvoiceKeys();
    // The right asked for follows what a route may change: uploading and generating need
    // "canCreate", reprocessing "canUpdate". Reprocessing all unconverted invoices is kept to
    // administrators, as it takes no list from the caller. The direct address is open, since the
    // link itself stands in for the login.
    Domain domain{
        "aiPurchaseInvoices",
        {invoices},
        readsNeed(
            "arrival",
            {requiringRight(customRoute(Verb::Post, "/Ai/PurchaseInvoice/Upload", uploadInvoices),
                            "arrival",
                            "canCreate"),
             readOnly(customRoute(Verb::Post, "/Ai/PurchaseInvoice/Search", searchInvoices)),
             requiringRight(customRoute(Verb::Delete, "/Ai/PurchaseInvoice/Delete", deleteInvoice),
                            "arrival",
                            "canDelete"),
             customRoute(Verb::Get, "/Ai/PurchaseInvoice/GetPresignedUrl", presignedUrl),
             customRoute(Verb::Get, "/Ai/PurchaseInvoice/Direct", directContent, Access::Open),
             requiringRight(customRoute(Verb::Post,
                                        "/Ai/PurchaseInvoice/Reprocess/Bulk",
                                        reprocessBulk),
                            "arrival",
                            "canUpdate"),
             adminOnly(customRoute(Verb::Post,
                                   "/Ai/PurchaseInvoice/Reprocess/Unconverted",
                                   reprocessUnconverted)),
             requiringRight(customRoute(Verb::Post, "/Ai/PurchaseInvoice/Reprocess", reprocess),
                            "arrival",
                            "canUpdate"),
             requiringRight(customRoute(Verb::Post, "/Ai/PurchaseInvoice/Generate", generate),
                            "arrival",
                            "canCreate")})};
    // Runs after the demo data is in place, because the invoices are matched against its
    // suppliers, products and orders.
    domain.afterDemoSeed = seedAiInvoices;
    return domain;
}

} // namespace zavo::server
