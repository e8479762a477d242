// The arrivals resource: purchase documents (supplier quotes, purchase
// orders, goods receipts, supplier credit notes), their lines received into
// lots and stock, supplier invoices, and the demo documents.
#include "demo_calendar.h"
#include "domains/arrivals_records.h"
#include "domains/demo_history.h"
#include "domains/domains.h"
#include "domains/sales_records.h"
#include "json_values.h"
#include "server_state.h"

namespace zavo::server {

namespace arrivals {

namespace {

struct DemoLine
{
    long long product;
    double boxes;
    double discount = 0;
    bool free = false;
    long long warehouse = 0; // 0: the product's default warehouse
};

struct DemoDocument
{
    long long supplier;
    const char *status; // "Q", "O", "P" (one line received), "C", "V" or "F" (invoiced)
    const char *date;
    const char *reference;
    std::vector<DemoLine> lines;
};

// One line body of `boxes` boxes of a product, priced at its average purchase price.
json demoLine(ServerState &state,
              long long headerId,
              const DemoLine &spec,
              const std::string &status)
{
    const json product = item(state, "Product", spec.product);
    const double price = round2(number(memberOf(product, "weightedAveragePurchasePrice")));
    json line{{"headerId", headerId},
              {"position", nullptr},
              {"productId", spec.product},
              {"commentCode", nullptr},
              {"status", status},
              {"label1", ""},
              {"label2", ""},
              {"supplierLot",
               "SL-" + textOr(memberOf(product, "code")) + "-" + std::to_string(headerId)},
              {"supplierProductReference", ""},
              {"priceEntry", price},
              {"isFree", spec.free},
              {"discount", spec.discount},
              {"entryMode", "UNIT"},
              {"durationDate", nullptr},
              {"originId", nullptr},
              {"warehouseId",
               spec.warehouse ? spec.warehouse
                              : integerOr(memberOf(product, "defaultWarehouseId"), 1)},
              {"attributes", nullptr},
              {"fiscalStatus", "STANDARD"}};
    demo_history::takeMeasures(state, line, product, spec.boxes);
    return line;
}

// A document's totals follow its lines; a credit note's lines stay within
// what is left to credit on the lines they credit.
void recomputeWithinBilled(ServerState &state, long long headerId)
{
    recompute(state, headerId);
    requireCreditsWithinBilled(state, arrivalCredits(), headerId);
}

} // namespace

const DocumentKind &arrivalKind()
{
    static const DocumentKind kind{
        .headers = kHeaders,
        .lines = kLines,
        .invoices = kInvoices,
        .partnerCollection = "Supplier",
        .partnerKey = "supplierId",
        .orderPrefix = "AC",
        .creditNotePrefix = "AF",
        .costScope = "ARRIVAL",
        .createHeader = createHeader,
        .headerReplyById = headerReplyById,
        .lineReplyById = lineReplyById,
        .synthesis = synthesis,
        .requireOpen = requireOpen,
        .recompute = recomputeWithinBilled,
        .followLineStatuses = followLineStatuses,
        .quoteToOrder = quoteToOrder,
        .confirmDocument = confirmDocument,
        .createLine = createLine,
        .changeLine = changeLine,
        // Received goods go back out of stock with their line, and its lot with them.
        .beforeLineRemoved = removeReceivedLine,
    };
    return kind;
}

// Demo documents in every status, made through the same operations as the
// routes so that their numbers, lots, stock and totals are consistent.
void seedDemo(ServerState &state)
{
    if (!state.store.find("Supplier", 1) || !state.store.find("Product", 25))
        return;
    const std::optional<long long> admin = 1;
    const std::vector<DemoDocument> documents{
        {1, "Q", "2026-12-18T00:00:00.000", "DEV-CRIEE-118", {{1, 20}, {2, 15}, {7, 4}}},
        {2, "O", "2026-12-17T00:00:00.000", "CMD-2612-02", {{3, 12}, {4, 10}}},
        {3, "P", "2026-12-16T00:00:00.000", "CMD-2612-03", {{5, 6}, {6, 8}}},
        {9, "C", "2026-12-14T00:00:00.000", "BL-55012", {{25, 30}, {26, 25}, {27, 12}, {28, 20, 5}}},
        {10, "V", "2026-12-10T00:00:00.000", "BL-77341", {{29, 40}, {30, 30}, {31, 24}, {32, 18}}},
        {5,
         "F",
         "2026-12-03T00:00:00.000",
         "BL-33008",
         {{33, 12}, {34, 20}, {35, 15}, {36, 10, 0, true}}},
        {10, "F", "2026-12-02T00:00:00.000", "BL-77102", {{38, 60}, {40, 24}}},
        // Enough documents to page through, received in November so that
        // their lots keep December's codes free.
        {4, "Q", "2026-12-21T00:00:00.000", "DEV-MAREE-31", {{8, 10}, {9, 12}}},
        {6, "O", "2026-12-19T00:00:00.000", "CMD-2612-06", {{12, 6}, {13, 8}}},
        {7, "O", "2026-12-18T00:00:00.000", "CMD-2612-07", {{15, 10}, {16, 6}, {17, 4}}},
        {8, "O", "2026-12-18T00:00:00.000", "CMD-2612-08", {{18, 5}, {19, 5}}},
        {3, "P", "2026-12-15T00:00:00.000", "CMD-2612-09", {{6, 10}, {5, 4}}},
        {2, "C", "2026-11-27T00:00:00.000", "BL-20931", {{3, 8}, {4, 6, 0, false, 1}}},
        {8, "C", "2026-11-25T00:00:00.000", "BL-66120", {{20, 6}, {21, 4}, {22, 10}}},
        {1, "C", "2026-11-20T00:00:00.000", "BL-10488", {{7, 8, 0, false, 1}, {2, 10}}},
        {9, "V", "2026-11-18T00:00:00.000", "BL-55001", {{26, 20}, {27, 15}}},
        {6, "F", "2026-11-15T00:00:00.000", "BL-88213", {{14, 6}}},
        // To be received: a weighed wild tuna, a beef cut and butter.
        {11, "O", "2026-12-17T00:00:00.000", "CMD-2612-11", {{7, 3}, {12, 4}, {22, 6}}},
        {7, "F", "2026-11-12T00:00:00.000", "BL-70117", {{15, 8}, {17, 6}}},
        // Wine and spirits under bond, received in November for its excise declaration.
        {10, "V", "2026-11-06T00:00:00.000", "BL-77090", {{40, 20}, {41, 5}}},
        // Fresh cod from Spain: an introduction of the EU goods-trade declaration.
        {17, "C", "2026-11-16T00:00:00.000", "BL-ES-4410", {{3, 12}, {24, 2}}},
    };
    const DemoCalendar calendar = demoCalendarOf(state);
    std::vector<long long> received;
    for (const auto &spec : documents) {
        const std::string status = spec.status;
        const std::string start = status == "Q"                                       ? "Q"
                                  : (status == "C" || status == "V" || status == "F") ? "C"
                                                                                      : "O";
        json header = createHeader(state,
                                   spec.supplier,
                                   start,
                                   "ORDER",
                                   calendar.moved(spec.date),
                                   admin,
                                   json{{"orderReference", spec.reference}});
        const long long id = integerOr(header["id"]);
        header = mustFind(state, kHeaders, id, "document");
        std::vector<json> lines;
        for (const auto &line : spec.lines)
            lines.push_back(createLine(state,
                                       header,
                                       demoLine(state,
                                                id,
                                                line,
                                                start == "Q"   ? "Q"
                                                : start == "C" ? "C"
                                                               : "N"),
                                       admin));
        recompute(state, id);
        if (status == "P") {
            // The first line arrived, a little short of what was ordered.
            json body = demoLine(state, id, spec.lines.front(), "C");
            body["box"] = spec.lines.front().boxes - 1;
            body["weight"] = number(lines.front()["weight"])
                             - number(lines.front()["weight"]) / spec.lines.front().boxes;
            body["unit"] = number(lines.front()["unit"])
                           - number(lines.front()["unit"]) / spec.lines.front().boxes;
            body["detailId"] = lines.front()["id"];
            changeLine(state,
                       mustFind(state, kHeaders, id, "document"),
                       mustFind(state, kLines, integerOr(lines.front()["id"]), "line"),
                       body,
                       admin);
            recompute(state, id);
            followLineStatuses(state, id);
        }
        if (status == "V" || status == "F") {
            json validated = mustFind(state, kHeaders, id, "document");
            validated["status"] = "V";
            state.store.put(kHeaders, validated);
        }
        if (status == "F")
            postInvoice(state,
                        json{{"deliveryNotesIds", json::array({id})},
                             {"invoiceDate", calendar.moved("2026-12-05T00:00:00.000")},
                             {"dueDate", nullptr},
                             {"supplierInvoice", std::string("FAC-") + spec.reference},
                             {"manuallyModified", false},
                             {"accountingBreakdowns", json::array()},
                             {"vatBreakdowns", json::array()}},
                        admin);
        if (status == "C")
            received.push_back(id);
    }
    // A return credit note on the received apples, confirmed: the goods left stock.
    if (!received.empty() && state.store.find("ValueItem", 46)) {
        const json source = mustFind(state, kHeaders, received.front(), "document");
        const auto lines = linesOf(state, received.front());
        json fields{{"creditNoteType", "RETURN"},
                    {"creditNoteReasonCode", "QUALITY"},
                    {"creditNoteReasonName", "Problème de qualité"},
                    {"parentId", memberOf(source, "id")},
                    {"originId", memberOf(source, "id")}};
        json note = createHeader(state,
                                 integerOr(memberOf(source, "supplierId")),
                                 "O",
                                 "CREDIT_NOTE",
                                 calendar.moved("2026-12-15T00:00:00.000"),
                                 admin,
                                 fields);
        const long long noteId = integerOr(note["id"]);
        note = mustFind(state, kHeaders, noteId, "document");
        DemoLine returned{integerOr(memberOf(lines.front(), "productId")), 2};
        json line = createLine(state, note, demoLine(state, noteId, returned, "N"), admin);
        line["lotId"] = memberOf(lines.front(), "lotId");
        line["lotCode"] = memberOf(lines.front(), "lotCode");
        state.store.put(kLines, line);
        recompute(state, noteId);
        confirmDocument(state, noteId, admin);
    }
}

} // namespace arrivals

Domain arrivalsDomain()
{
    using namespace arrivals;
    CollectionSchema headers = documentSchema(kHeaders,
                                              headerKeys(),
                                              {"header", "supplierCode", "supplierCompanyName"});
    // The product figures find the open supplier orders by their status.
    headers.indexedFields = {"type", "headerChrono", "status"};
    headers.indexes = {{"type", "headerChrono"}, {"status"}};
    headers.entryLists = {"deposits", "totalCosts", "unitCosts"};
    CollectionSchema invoices
        = documentSchema(kInvoices,
                         invoiceKeys(),
                         {"invoiceReference", "supplierCode", "supplierInvoice"});
    invoices.entryLists = {"headers"};
    invoices.indexedFields = {"invoice"};
    invoices.indexes = {{"invoice"}};
    CollectionSchema lines = linesSchema(kLines, lineKeys());
    // A credit note's line names the line it credits, and what is left to
    // credit on a line is read from the lines naming it.
    keepCreditedLines(lines);
    Domain domain{"arrivals",
                  {headers, lines, invoices},
                  readsNeed("arrival",
                            joinRoutes({documentRoutes(), lineRoutes(), invoiceRoutes()}))};
    domain.afterDemoSeed = seedDemo;
    return domain;
}

} // namespace zavo::server
