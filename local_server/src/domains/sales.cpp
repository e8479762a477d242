// The sales resource: documents (quotes, orders, delivery notes, credit
// notes), their lines, invoices and back-orders, with the VAT rates and
// deposit prices their amounts use, and the demo documents.
#include "demo_calendar.h"
#include "domains/domains.h"
#include "domains/sales_records.h"
#include "json_values.h"
#include "server_state.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zavo::server {

namespace sales {

namespace {

// Demo documents in every status, played from a script so that their
// numbers, snapshots and totals come from the same code as the routes'.
json demoScript(ServerState &state)
{
    const auto file = std::filesystem::path(state.options.seedDir) / "demo" / "SaleDemo.json";
    if (!std::filesystem::exists(file))
        return json::array();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    json script = json::parse(text.str());
    demoCalendarOf(state).moveDates(script);
    return script;
}

json lineBody(const json &spec, const std::string &status)
{
    json body{{"productId", memberOf(spec, "product")},
              {"status", status},
              {"label1", ""},
              {"label2", ""}};
    for (const char *key : {"tare", "box", "unit", "weight", "volume", "discount"})
        body[key] = spec.value(key, json(0.0));
    body["priceEntry"] = spec.value("price", json(0.0));
    body["isFree"] = spec.value("isFree", json(false));
    // Supply-input lines: their buy price and the supplier they come from.
    for (const char *key : {"purchasePrice", "supplierId"})
        if (spec.contains(key))
            body[key] = memberOf(spec, key);
    return body;
}

// The header fields a demo document sets itself; its source when it names one.
json demoHeaderFields(const json &spec)
{
    json fields{{"orderReference", spec.value("orderReference", json())},
                {"discount", spec.value("discount", json())}};
    if (spec.contains("source"))
        fields["source"] = memberOf(spec, "source");
    // The analysis the server's order check left on the document.
    if (spec.contains("analysis"))
        for (const auto &[key, value] : memberOf(spec, "analysis").items())
            fields[key] = value;
    return fields;
}

} // namespace

namespace {

// A document's totals follow its lines; a credit note's lines stay within
// what is left to credit on the lines they credit.
void recomputeWithinBilled(ServerState &state, long long headerId)
{
    recompute(state, headerId);
    requireCreditsWithinBilled(state, saleCredits(), headerId);
}

} // namespace

const DocumentKind &saleKind()
{
    static const DocumentKind kind{
        .headers = kHeaders,
        .lines = kLines,
        .invoices = kInvoices,
        .partnerCollection = "Customer",
        .partnerKey = "customerId",
        .orderPrefix = "VE",
        .creditNotePrefix = "AV",
        .costScope = "SALE",
        .createHeader = createHeader,
        .headerReplyById = headerReplyById,
        .lineReplyById = lineReplyById,
        .synthesis = synthesis,
        .requireOpen = requireOpen,
        .recompute = recomputeWithinBilled,
        .totalNewHeader = totalNewHeader,
        .followLineStatuses = followLineStatuses,
        .quoteToOrder = quoteToOrder,
        .confirmDocument = confirmDocument,
        .createLine = createLine,
        .addLine = addLine,
        .changeLine = changeLine,
        .beforeLineRemoved = takeBackLineStock,
    };
    return kind;
}

void seedDemo(ServerState &state)
{
    const std::optional<long long> admin = 1;
    std::vector<long long> made;
    for (const auto &spec : demoScript(state)) {
        const std::string status = spec.value("status", std::string("O"));
        const json date = memberOf(spec, "deliveryDate");
        json header;
        if (spec.contains("creditOf")) {
            const json source = mustFind(state,
                                         kHeaders,
                                         made.at(memberAs<std::size_t>(spec, "creditOf")),
                                         "document");
            std::vector<json> lines;
            const auto all = linesOf(state, integerOr(memberOf(source, "id")));
            for (const auto &index : spec.value("creditLines", json::array()))
                lines.push_back(all.at(index.get<std::size_t>()));
            header = creditNoteFrom(state,
                                    source,
                                    lines,
                                    {spec.value("creditNoteType", std::string("RETURN")),
                                     spec.value("reasonId", 46LL),
                                     date,
                                     admin});
        } else {
            header = createHeader(state,
                                  memberAs<long long>(spec, "customer"),
                                  status == "Q" ? "Q" : "O",
                                  "ORDER",
                                  date,
                                  admin,
                                  demoHeaderFields(spec));
            for (const auto &line : memberOf(spec, "lines"))
                createLine(state, header, lineBody(line, status == "Q" ? "Q" : "N"), admin);
        }
        const long long id = integerOr(header["id"]);
        recompute(state, id);
        // A partly delivered line: its delivered quantities and the rest kept on back-order.
        if (spec.contains("partial")) {
            const json &partial = memberOf(spec, "partial");
            json line = linesOf(state, id).at(memberAs<std::size_t>(partial, "line"));
            json body = line;
            for (const char *key : {"box", "unit", "weight"})
                body[key] = partial.value(key, line[key]);
            body["status"] = "C";
            body["remainder"] = memberOf(partial, "remainder");
            changeLine(state, mustFind(state, kHeaders, id, "document"), line, body, admin);
            recompute(state, id);
            followLineStatuses(state, id);
        }
        if (status == "C" || status == "F"
            || (spec.contains("creditOf") && spec.value("confirm", false)))
            confirmDocument(state, id, admin);
        if (status == "F" || spec.value("invoice", false))
            generateInvoices(state, {id}, json(), admin);
        made.push_back(id);
    }
}

} // namespace sales

Domain salesDomain()
{
    using namespace sales;
    CollectionSchema headers = documentSchema(kHeaders,
                                              headerKeys(),
                                              {"header", "customerCode", "customerCompanyName"});
    headers.indexedFields = searchedHeaderFields();
    // A customer's balance sums what it was delivered and not yet invoiced.
    headers.indexedFields.insert(headers.indexedFields.end(), {"customerId", "totalAmount"});
    // The lists show the last entered first (creation, then id, which the
    // index holds after each date): the first page reads its rows in order.
    headers.indexes = {{"createDate"},
                       {"type", "headerChrono"},
                       {"status", "deliveryDate"},
                       {"deliveryDate"},
                       {"customerCode"},
                       {"invoiceId"},
                       {"customerId", "status", "invoiceId", "type", "totalAmount"}};
    headers.entryLists = {"extras", "deposits", "packagings", "totalCosts", "unitCosts"};
    headers.textIndexed = {"header", "customerCode", "customerCompanyName", "orderReference"};
    CollectionSchema invoices = documentSchema(kInvoices,
                                               invoiceKeys(),
                                               {"invoiceReference", "customerCode"});
    invoices.indexedFields = {"invoice", "customerId"};
    invoices.indexes = {{"invoice"}, {"customerId"}};
    invoices.entryLists = {"headers"};
    CollectionSchema lines = linesSchema(kLines, lineKeys());
    // A credit note's line names the line it credits, and what is left to
    // credit on a line is read from the lines naming it.
    keepCreditedLines(lines);
    // When a line moved the stock and what it moved, which a product's
    // recalculation reads for each of its lines without reading the line.
    lines.indexedFields.insert(lines.indexedFields.end(), {"confirmationDate", "stockMove"});
    Domain domain{"sales",
                  {headers,
                   lines,
                   invoices,
                   documentSchema(kDepositPrices,
                                  {"id",
                                   "createDate",
                                   "createUser",
                                   "depositProductId",
                                   "unitPrice",
                                   "unitId",
                                   "vatApplianceId"})},
                  readsNeed("sale",
                            joinRoutes({documentRoutes(),
                                        lineRoutes(),
                                        lineSearchRoutes(),
                                        invoiceRoutes(),
                                        remainderRoutes()}))};
    domain.afterDemoSeed = seedDemo;
    return domain;
}

} // namespace zavo::server
