// Sales and purchase journals, the mass-preparation list, the sales and
// arrivals histories and the route sheet of a delivery round.
#include "domains/arrivals_records.h"
#include "domains/credit_notes.h"
#include "domains/delivery_records.h"
#include "domains/delivery_runs.h"
#include "domains/document_json.h"
#include "domains/sales_records.h"
#include "domains/statistics_sources.h"
#include "domains/stored_files.h"
#include "printing/reports.h"
#include "server_state.h"

#include <algorithm>
#include <map>
#include <set>

namespace zavo::server::printing {

using namespace report_values;

namespace {

// Gives 0 for a value that is missing or not a whole number, where a direct conversion would
// throw.
long long integerOf(const json &value)
{
    return value.is_number_integer() ? value.get<long long>() : 0;
}

// The invoices already sent to accounting: marked by an accounting export of
// their side, or flagged on the invoice itself.
std::set<long long> exportedInvoices(ServerState &state,
                                     const char *collection,
                                     const std::string &partner)
{
    // A set, because an invoice can be both marked by an export and flagged itself, and must count
    // once.
    std::set<long long> exported;
    // Marks of both sides share one collection and hold only an invoice id, so the side must be
    // compared as well; otherwise a supplier invoice's mark could be taken for a sales invoice
    // with the same id.
    const std::string side = partner == "customer" ? "sale" : "arrival";
    for (const auto &mark : state.store.all("AccountingExport"))
        if (memberOf(mark, "side") == side)
            exported.insert(integerOf(memberOf(mark, "invoiceId")));
    for (const auto &invoice : state.store.all(collection))
        if (memberOf(invoice, "exported") == true)
            exported.insert(integerOf(memberOf(invoice, "id")));
    return exported;
}

// Both ends are included and an empty end is open. Codes compare as text, not as numbers: the
// range "C1" to "C2" takes in "C10" but not "C20", and "10" comes before "9".
bool codeWithin(const std::string &code, const std::string &from, const std::string &to)
{
    return (from.empty() || code >= from) && (to.empty() || code <= to);
}

// The partners a journal lists: every one, or the first and last code of its range.
Fact partnerRangeFact(ServerState &state,
                      const std::string &partner,
                      const std::string &codeFrom,
                      const std::string &codeTo,
                      const PrintedSpan &printed,
                      const Wording &w)
{
    const bool customers = partner == "customer";
    // Collects the codes of all stored partners, whereas printed holds only those on the journal's
    // rows. codeRangeText gets both, along with the range as asked, to word the fact.
    PrintedSpan known;
    for (const auto &record : state.store.all(customers ? "Customer" : "Supplier"))
        known.add(textOf(memberOf(record, "code")));
    return {customers ? w("Customers", "Clients") : w("Suppliers", "Fournisseurs"),
            codeRangeText(codeFrom,
                          codeTo,
                          known,
                          printed,
                          customers ? w("all customers", "tous clients")
                                    : w("all suppliers", "tous fournisseurs"))};
}

// Shared by the sales and purchase journals. The partner key does more than name the side: it
// builds the body's keys ("customerCodeFrom") and the invoice's field ("customerCode"), and picks
// the export marks, so it must be exactly "customer" or "supplier".
Report journalReport(ServerState &state,
                     const json &parameters,
                     const char *collection,
                     const char *partnerKey, // "customer" or "supplier"
                     const std::string &title,
                     const std::string &stem,
                     const Wording &w)
{
    if (!parameters.is_object())
        throw invalidRequest("the body must be the journal's parameters");
    const json from = bodyDate(parameters, "dateFrom");
    const json to = bodyDate(parameters, "dateTo");
    const std::string partner = partnerKey;
    const std::string codeFrom = bodyText(parameters, (partner + "CodeFrom").c_str());
    const std::string codeTo = bodyText(parameters, (partner + "CodeTo").c_str());
    // Three states: null lists every invoice, true only those already exported, false only those
    // not yet exported. That is why a missing value must stay null and not be read as false.
    const json exportedFilter = memberOf(parameters, "exported");
    if (!exportedFilter.is_null() && !exportedFilter.is_boolean())
        throw invalidRequest("exported needs a boolean");
    // Worked out once before the loop, as it reads all the marks and all the invoices of the
    // collection.
    const std::set<long long> exported = exportedInvoices(state, collection, partner);

    std::vector<json> invoices = state.store.all(collection);
    // By day, then by invoice reference as text within a day. The rows are added in this order,
    // and the report does not sort them again.
    std::sort(invoices.begin(), invoices.end(), [](const json &a, const json &b) {
        return std::make_tuple(dayOf(memberOf(a, "invoiceDate")),
                               textOf(memberOf(a, "invoiceReference")))
               < std::make_tuple(dayOf(memberOf(b, "invoiceDate")),
                                 textOf(memberOf(b, "invoiceReference")));
    });
    Report report;
    report.title = title;
    report.fileStem = stem;
    report.emptyText = w("No invoice in the period.", "Aucune facture sur la période.");
    ReportSection section;
    section.columns = {{w("Number", "Numéro"), 1.2},
                       {w("Date", "Date"), 1},
                       {w("Code", "Code"), 1},
                       {w("Name", "Nom"), 2.6},
                       {w("Excl. VAT", "HT"), 1.1, Align::Right},
                       {w("VAT", "TVA"), 1, Align::Right},
                       {w("Incl. VAT", "TTC"), 1.1, Align::Right}};
    double excluding = 0, vat = 0, amount = 0;
    // These take in only the rows that pass the filters, so the facts can tell what was really
    // printed apart from what was asked for.
    PrintedSpan days, codes;
    for (const auto &invoice : invoices) {
        const std::string code = textOf(memberOf(invoice, (partner + "Code").c_str()));
        // Both limits apply together, and an invoice that fails either adds nothing to the rows,
        // the totals or the spans.
        if (!withinDays(memberOf(invoice, "invoiceDate"), from, to)
            || !codeWithin(code, codeFrom, codeTo))
            continue;
        // Skips the invoice when its state differs from the one asked for: with the filter false,
        // an invoice found in the set gives true against false and is left out.
        if (exportedFilter.is_boolean()
            && (exported.count(integerOf(memberOf(invoice, "id"))) > 0)
                   != exportedFilter.get<bool>())
            continue;
        // The tax and the amount must go through the same adjustment, as the next figure is the
        // difference of the two.
        const double rowVat = countedAmount(invoice, numberOf(memberOf(invoice, "vatAmount")));
        const double rowAmount = countedAmount(invoice, numberOf(memberOf(invoice, "amount")));
        // Deposits in: a supplier invoice keeps them out of its own amount
        // before tax, a sales invoice in.
        const double rowExcluding = round2(rowAmount - rowVat);
        const std::string name = partnerName(invoice, partner);
        days.add(dayOf(memberOf(invoice, "invoiceDate")));
        codes.add(code);
        section.rows.push_back({textCell(textOf(memberOf(invoice, "invoiceReference"))),
                                dateCell(memberOf(invoice, "invoiceDate")),
                                textCell(code),
                                textCell(name),
                                amountCell(rowExcluding, w),
                                amountCell(rowVat, w),
                                amountCell(rowAmount, w)});
        // The totals add the same figures as the rows show, so they can be checked against the
        // printed columns.
        excluding += rowExcluding;
        vat += rowVat;
        amount += rowAmount;
    }
    report.sections.push_back(std::move(section));
    // Must come after the loop: the period and the partner range both use the spans the loop
    // fills.
    report.facts = {{w("Period", "Période"), periodText(from, to, days, state.clock.isoNow(), w)},
                    partnerRangeFact(state, partner, codeFrom, codeTo, codes, w)};
    report.totals = {{w("Total excl. VAT", "Total HT"), amountCell(excluding, w)},
                     {w("VAT", "TVA"), amountCell(vat, w)},
                     {w("Total incl. VAT", "Total TTC"), withUnit(amountCell(amount, w), "EUR"), true}};
    return report;
}

// The header of a line; an empty object when there is none.
json headerOfLine(ServerState &state, const char *collection, const json &line)
{
    // The line's headerId is tested first, since converting a null id would throw; a line without
    // one never reaches the store.
    const json &id = memberOf(line, "headerId");
    const auto header = id.is_number_integer() ? state.store.find(collection, id.get<long long>())
                                               : std::nullopt;
    // With an empty object the caller needs no test of its own: leftToPrepare finds no matching
    // status in it and drops the line.
    return header ? *header : json::object();
}

// Lets callers ask for a field of a record that may not have been found: anything but an object
// gives an empty text.
std::string recordField(const json &record, const char *key)
{
    return record.is_object() ? textOf(memberOf(record, key)) : std::string();
}

// The history of the lines the history page shows (the delivered sales or
// received purchases and their credit notes, on their delivery or arrival
// day) within the period, one section per group ("PRODUCT" by default,
// "PARTNER" or "CUSTOMER"/"SUPPLIER", "MONTH").
Report historyReport(ServerState &state,
                     const json &parameters,
                     statistics::Side side,
                     const std::string &title,
                     const std::string &stem,
                     const Wording &w)
{
    if (!parameters.is_object())
        throw invalidRequest("the body must be the history's parameters");
    const json from = bodyDate(parameters, "dateFrom");
    const json to = bodyDate(parameters, "dateTo");
    // Not checked against a list: an empty or unknown value groups by product, the starting case
    // further down.
    const std::string grouping = bodyText(parameters, "groupingMode");
    const bool sales = side == statistics::Side::Sales;
    Report report;
    report.title = title;
    report.fileStem = stem;
    report.landscape = true;
    report.emptyText = w("No line in the period.", "Aucune ligne sur la période.");
    // The map is ordered by heading, which sets the order of the sections: product groups follow
    // their code and months follow the calendar. Within a section, the rows keep the order of the
    // loaded lines.
    std::map<std::string, ReportSection> groups;
    double total = 0;
    PrintedSpan days;
    const statistics::StatSources sources = statistics::loadSources(state, side);
    for (const statistics::StatLine &line : sources.lines) {
        if (!withinDays(json(line.day), from, to))
            continue;
        // The code and label kept on the line come first; the product record only fills in what
        // the line lacks. A line therefore still prints under its own label after the product is
        // renamed.
        std::string code = textOf(memberOf(line.line, "productCode"));
        if (code.empty())
            code = recordField(line.product, "code");
        std::string label = textOf(memberOf(line.line, "label1"));
        if (label.empty())
            label = recordField(line.product, "label1");
        const std::string partner = partnerName(line.partner, "");
        // The default group. As the label is part of it, lines of one product stored under two
        // different labels fall into two sections.
        std::string group = code + " " + label;
        if (grouping == "CUSTOMER" || grouping == "SUPPLIER" || grouping == "PARTNER")
            group = recordField(line.partner, "code") + " " + partner;
        else if (grouping == "MONTH")
            group = line.day.substr(0, 7);
        // The first line of a group creates an empty section here. Having no columns is the sign
        // that it is new, so the heading and columns are set once and later lines only add rows.
        ReportSection &section = groups[group];
        if (section.columns.empty()) {
            section.heading = group;
            // The same nine columns for each section; only the partner heading depends on the
            // side.
            section.columns = {{w("Date", "Date"), 1},
                               {w("Document", "Document"), 1.2},
                               {sales ? w("Customer", "Client") : w("Supplier", "Fournisseur"), 2.4},
                               {w("Product", "Article"), 1},
                               {w("Label", "Désignation"), 2.4},
                               {w("Boxes", "Colis"), 0.8, Align::Right},
                               {w("Units", "Pièces"), 0.8, Align::Right},
                               {w("Weight", "Poids"), 0.9, Align::Right},
                               {w("Amount excl. VAT", "Montant HT"), 1.2, Align::Right}};
        }
        // Kept in a variable because the row and the total must use the same figure.
        const double amount = statistics::lineAmount(line);
        days.add(line.day);
        section.rows.push_back({dateCell(json(line.day)),
                                textCell(recordField(line.header, "header")),
                                textCell(partner),
                                textCell(code),
                                textCell(label),
                                quantityCell(statistics::lineQuantity(line, "box"), w),
                                quantityCell(statistics::lineQuantity(line, "unit"), w),
                                quantityCell(statistics::lineQuantity(line, "weight"), w),
                                amountCell(amount, w)});
        total += amount;
    }
    // Moves each section out of the map, leaving empty ones behind, so the groups must not be read
    // after this loop.
    for (auto &[name, section] : groups)
        report.sections.push_back(std::move(section));
    report.facts = {{w("Period", "Période"), periodText(from, to, days, state.clock.isoNow(), w)}};
    report.totals = {{w("Total excl. VAT", "Total HT"), withUnit(amountCell(total, w), "EUR"), true}};
    return report;
}

} // namespace

// Chooses the sales invoices and the customer side; the rest of the work is in journalReport. The
// collection and the partner key must belong together, since the key decides which fields are read
// from that collection's invoices.
Report salesJournalReport(ServerState &state, const json &parameters, const Wording &w)
{
    return journalReport(state,
                         parameters,
                         sales::kInvoices,
                         "customer",
                         w("Sales log", "Journal des ventes"),
                         "journal_ventes",
                         w);
}

// The purchase counterpart: with "supplier", the same code reads supplierCodeFrom, supplierCodeTo
// and the arrival side's export marks.
Report arrivalsJournalReport(ServerState &state, const json &parameters, const Wording &w)
{
    return journalReport(state,
                         parameters,
                         arrivals::kInvoices,
                         "supplier",
                         w("Arrivals log", "Journal des achats"),
                         "journal_achats",
                         w);
}

namespace {

// The workshop a line's product is made in, by the name the line keeps, or
// for a line stored without it, by its product's.
std::string workshopName(ServerState &state, const std::map<long long, json> &products, const json &line)
{
    // The name stored on the line wins, so later changes to the product's workshop do not move
    // that line to another group.
    if (std::string name = textOf(memberOf(memberOf(line, "detailExtension"), "workshopName")); !name.empty())
        return name;
    const json &productId = memberOf(line, "productId");
    const auto product = productId.is_number_integer() ? products.find(productId.get<long long>())
                                                       : products.end();
    // An unknown product gives an empty name, which the caller puts in its "Other" group instead
    // of dropping the line.
    if (product == products.end())
        return {};
    return textOf(memberOf(item(state, "ValueItem", memberOf(product->second, "workshopId")), "name"));
}

// A line still to prepare: a product line not yet prepared of an order in
// progress; a credit note's goods come back, a comment is no goods.
bool leftToPrepare(const json &header, const json &line)
{
    const json status = memberOf(header, "status");
    // All four conditions must hold. The letters belong to different fields: "P" is one of two
    // accepted statuses on the header but the required type on the line, and "N" is the line's own
    // status.
    return (status == "O" || status == "P") && !isCreditNote(header)
           && memberOf(line, "lineType") == "P" && memberOf(line, "status") == "N";
}

} // namespace

Report massPreparationReport(ServerState &state, const json &parameters, const Wording &w)
{
    if (!parameters.is_object())
        throw invalidRequest("the body must be the preparation's parameters");
    // Optional: without a date the list covers what is left to prepare for every day.
    const json date = bodyDate(parameters, "date");
    const std::string mode = bodyText(parameters, "groupingMode");
    // Unlike the history, this report has no default grouping, so an empty mode is refused along
    // with an unknown one.
    if (mode != "CATEGORY" && mode != "FAMILY" && mode != "WORKSHOP")
        throw invalidRequest("groupingMode is CATEGORY, FAMILY or WORKSHOP");
    Report report;
    report.title = w("Mass preparation", "Préparation de masse");
    report.fileStem = "preparation_masse";
    report.emptyText = w("Nothing to prepare.", "Rien à préparer.");
    report.facts = {{w("Delivery date", "Date de livraison"), dateText(date)},
                    {w("Grouped by", "Regroupement"),
                     mode == "CATEGORY" ? w("Category", "Catégorie")
                     : mode == "FAMILY" ? w("Family", "Famille")
                                        : w("Workshop", "Atelier")}};
    // The running sums for one product within one group.
    struct Picked
    {
        std::string code, label;
        double box = 0, unit = 0, weight = 0;
        // Goes up by one for each order line, as the "Lines" column says: an order holding the
        // product on two lines adds 2.
        int documents = 0;
    };
    // Group name, then product code. Both levels are sorted maps, so sections and rows come out in
    // text order without a sort.
    std::map<std::string, std::map<std::string, Picked>> groups;
    const std::map<long long, json> products = recordsById(state, "Product");
    for (const auto &line : state.store.all(sales::kLines)) {
        const json header = headerOfLine(state, sales::kHeaders, line);
        // Tested before the date, so lines whose header was not found are already out when the
        // delivery date is read.
        if (!leftToPrepare(header, line))
            continue;
        // Both sides are cut to the day, so a time kept in either date does not prevent a match.
        if (!date.is_null() && dayOf(memberOf(header, "deliveryDate")) != dayOf(date))
            continue;
        const json &extension = memberOf(line, "detailExtension");
        std::string group;
        if (mode == "CATEGORY")
            group = textOf(memberOf(extension, "categoryName"));
        else if (mode == "FAMILY")
            group = textOf(memberOf(extension, "familyName"));
        else
            group = workshopName(state, products, line);
        // Lines without a group name are gathered under one heading, so their goods still appear
        // on the list. That heading is sorted among the others by its text, not put last.
        if (group.empty())
            group = w("Other", "Autres");
        // Creates the entry with its sums at zero the first time a product is met in the group;
        // later lines add to it. Two lines of 3 and 5 boxes give one row with 8 boxes and 2 lines.
        Picked &picked = groups[group][textOf(memberOf(line, "productCode"))];
        picked.code = textOf(memberOf(line, "productCode"));
        // Set again by each line, so the label printed is that of the last line read for this
        // product.
        picked.label = textOf(memberOf(line, "label1"));
        picked.box += numberOf(memberOf(line, "box"));
        picked.unit += numberOf(memberOf(line, "unit"));
        picked.weight += numberOf(memberOf(line, "weight"));
        ++picked.documents;
    }
    // The name products here hides the map of product records above; it is the group's rows,
    // already summed.
    for (const auto &[group, products] : groups) {
        ReportSection section;
        section.heading = group;
        section.columns = {{w("Product", "Article"), 1.1},
                           {w("Label", "Désignation"), 3},
                           {w("Boxes", "Colis"), 0.8, Align::Right},
                           {w("Units", "Pièces"), 0.8, Align::Right},
                           {w("Weight", "Poids"), 0.9, Align::Right},
                           {w("Lines", "Lignes"), 0.7, Align::Right}};
        for (const auto &[code, picked] : products)
            section.rows.push_back({textCell(picked.code),
                                    textCell(picked.label),
                                    quantityCell(picked.box, w),
                                    quantityCell(picked.unit, w),
                                    quantityCell(picked.weight, w),
                                    textCell(std::to_string(picked.documents))});
        report.sections.push_back(std::move(section));
    }
    return report;
}

// Sales lines through the shared history; the side decides which lines are loaded and whether the
// partner column says customer or supplier.
Report salesHistoryReport(ServerState &state, const json &parameters, const Wording &w)
{
    return historyReport(state,
                         parameters,
                         statistics::Side::Sales,
                         w("Sales history", "Historique des sorties"),
                         "historique_sorties",
                         w);
}

// The same history over the purchase side. The body's keys are the same for both: dateFrom, dateTo
// and groupingMode.
Report arrivalsHistoryReport(ServerState &state, const json &parameters, const Wording &w)
{
    return historyReport(state,
                         parameters,
                         statistics::Side::Purchases,
                         w("Arrivals history", "Historique des entrées"),
                         "historique_entrees",
                         w);
}

// The run's documents in stop order; a run without any still has its sheet.
Report deliveryRouteSheetReport(ServerState &state, long long roundInstanceId, const Wording &w)
{
    const auto run = state.store.find(delivery::kRuns, roundInstanceId);
    // Only the run itself must exist. The round it belongs to may be gone, which leaves the
    // round's name blank.
    if (!run)
        throw recordNotFound("delivery round instance " + std::to_string(roundInstanceId));
    const std::vector<json> stops = delivery::runDocuments(state, roundInstanceId);
    const auto round = state.store.find(delivery::kRounds,
                                        integerOr(memberOf(*run, "deliveryRoundId")));
    std::string roundName = round ? textOf(memberOf(*round, "name")) : "";
    // A round without a name is shown by its code.
    if (roundName.empty() && round)
        roundName = textOf(memberOf(*round, "code"));
    Report report;
    report.title = w("Route sheet", "Feuille de route");
    report.fileStem = "feuille_de_route_" + std::to_string(roundInstanceId);
    report.facts = {{w("Round", "Tournée"), roundName},
                    {w("Date", "Date"), dateText(memberOf(*run, "deliveryDate"))}};
    report.emptyText = w("No document in this run.", "Aucun document dans cette tournée.");
    ReportSection section;
    section.columns = {{w("Stop", "Arrêt"), 0.6, Align::Right},
                       {w("Document", "Document"), 1.2},
                       {w("Customer", "Client"), 2.4},
                       {w("Address", "Adresse"), 3},
                       {w("Incl. VAT", "TTC"), 1, Align::Right},
                       {w("Signature", "Signature"), 1.4}};
    // Stops are numbered by their place in the list, starting at 1, so the sheet has no holes; the
    // order received from runDocuments must be kept.
    int stop = 0;
    for (const auto &header : stops) {
        std::string address;
        for (const auto &line : addressLines(header, "delivery"))
            address += (address.empty() ? "" : ", ") + line;
        // Six cells for six columns; the last is left empty under the signature heading.
        section.rows.push_back({textCell(std::to_string(++stop)),
                                textCell(textOf(memberOf(header, "header"))),
                                textCell(partnerName(header, "customer")),
                                textCell(address),
                                amountCell(numberOf(memberOf(header, "totalAmount")), w),
                                textCell("")});
    }
    report.sections.push_back(std::move(section));
    return report;
}

// What the deliverer's phone recorded for one document: the outcome, the
// signer, the position, the comment and the refused lines.
Report deliveryProofReport(ServerState &state, long long orderLogId, const Wording &w)
{
    const auto log = state.store.find(delivery::kOrderLogs, orderLogId);
    // The log is the one record this report cannot do without. The document and the run are looked
    // up from it and may be missing, which leaves their facts blank.
    if (!log)
        throw recordNotFound("delivery log " + std::to_string(orderLogId));
    const auto header = state.store.find(sales::kHeaders, integerOr(memberOf(*log, "headerId")));
    const auto run = state.store.find(delivery::kRuns, integerOr(memberOf(*log, "instanceId")));
    const std::string status = textOf(memberOf(*log, "status"));
    std::string outcome = status == delivery::kDelivered      ? w("Delivered", "Livré")
                          : status == delivery::kNotDelivered ? w("Not delivered", "Non livré")
                          : status == delivery::kTransferred  ? w("Transferred", "Transféré")
                                                              : status;
    const json &latitude = memberOf(*log, "latitude");
    const json &longitude = memberOf(*log, "longitude");
    std::string position;
    // As the delivery report shows it, in either language: four decimals, a point.
    if (latitude.is_number() && longitude.is_number())
        position = decimalText(latitude.get<double>(), 4, Wording{false}) + ", "
                   + decimalText(longitude.get<double>(), 4, Wording{false});
    Report report;
    report.title = w("Delivery proof", "Preuve de livraison");
    report.fileStem = "preuve_de_livraison_" + std::to_string(orderLogId);
    // The document's own number and customer come from the sales header, not from the log, so both
    // depend on that header still being there.
    report.facts = {{w("Document", "Document"), header ? textOf(memberOf(*header, "header")) : ""},
                    {w("Customer", "Client"),
                     header ? partnerName(*header, "customer") : ""},
                    {w("Date", "Date"), run ? dateText(memberOf(*run, "deliveryDate")) : ""},
                    {w("Outcome", "Résultat"), outcome},
                    {w("Reason", "Motif"), textOf(memberOf(*log, "reason"))},
                    {w("Signed by", "Signé par"),
                     memberOf(*log, "signatureRefused") == true
                         ? w("Signature refused", "Signature refusée")
                         : textOf(memberOf(*log, "signerName"))},
                    {w("Position", "Position"), position},
                    {w("Comment", "Commentaire"), textOf(memberOf(*log, "comment"))}};
    report.emptyText = w("No refused line.", "Aucune ligne refusée.");
    ReportSection section;
    section.columns = {{w("Refused line", "Ligne refusée"), 3}, {w("Boxes", "Colis"), 1, Align::Right}};
    // A log without a list of refused lines leaves the section without rows, the case that
    // emptyText is worded for.
    if (memberOf(*log, "refusedDetails").is_array())
        for (const auto &detail : memberOf(*log, "refusedDetails")) {
            // The log keeps only a reference to the refused line; the label is read from the sales
            // line, and a line no longer stored is passed over.
            const auto line = state.store.find(sales::kLines,
                                               integerOr(memberOf(detail, "salDetailId")));
            if (!line)
                continue;
            // The box count also comes from the sales line. It is made a whole number before it
            // becomes text, since to_string on a double would print 2 as "2.000000".
            section.rows.push_back({textCell(textOf(memberOf(*line, "label1"))),
                                    textCell(std::to_string(static_cast<long long>(
                                        numberOf(memberOf(*line, "box")))))});
        }
    report.sections.push_back(std::move(section));
    // The picture is looked for under this log's id only when the signature was not refused, so
    // the report never shows a refusal beside a signature. Without a stored picture, the heading
    // and the image both stay unset.
    if (memberOf(*log, "signatureRefused") != true)
        if (auto signature = firstPhotoBytes(state, "DELIVERY_ORDER", orderLogId, "SIGNATURE")) {
            report.pictureHeading = w("Recipient signature", "Signature du destinataire");
            report.picturePng = std::move(*signature);
        }
    return report;
}

} // namespace zavo::server::printing
