/*
 * Builds the PDFs of a sale document, an invoice and a customer's statement. Each print function
 * loads its record, raises recordNotFound when there is none, adds blocks to a PdfDocument from
 * the top of the page down and returns the finished bytes with a file name. Amounts come from the
 * figures stored with the records and are not worked out again from price and quantity. One credit
 * flag per document goes to creditAmount for its amounts, while the statement sets its own signs.
 * Table headings and rows are built apart, so their cells must keep the same order and conditions.
 */
#include "printing/sale_documents.h"

#include "domains/sales_records.h"
#include "json_values.h"
#include "printing/pdf_document.h"
#include "printing/reports.h"
#include "server_state.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace zavo::server::printing {

namespace {

// Settled once from the kind and the header, then used for the whole print: the two flags go to
// the columns, the rows, the packaging and the totals, which therefore agree.
struct SaleDocumentWords
{
    std::string title;
    // The start of the file's name; the document's number follows it.
    std::string fileStem;
    bool priced = true;
    bool credit = false; // amounts print as a credit
};

// The header's type can turn a kind into its credit form. This changes the title and the credit
// flag, and for a quote or an order the file name too.
SaleDocumentWords saleDocumentWords(SaleDocument kind, const json &header, const Wording &w)
{
    // A header without a type compares unequal and is no credit.
    const bool credit = memberOf(header, "type") == "CREDIT_NOTE";
    switch (kind) {
    case SaleDocument::Quote:
    case SaleDocument::Order:
        // A quote and an order share this form, so a credit printed as either is named "avoir".
        if (credit)
            return {w("Credit note", "Avoir"), "avoir", true, true};
        if (kind == SaleDocument::Quote)
            return {w("Quote", "Devis"), "devis", true, false};
        return {w("Order", "Bon de commande"), "commande", true, false};
    case SaleDocument::DeliveryNote:
        // A price credited brings no goods back: no return note.
        if (credit && memberOf(header, "creditNoteType") == "PRICE")
            return {w("Price credit note", "Avoir sur prix"), "bl", true, true};
        // Prices are left out when `isFigured` is stored as false; absent or null, they are
        // printed.
        return {credit ? w("Return note", "Bon de retour") : w("Delivery note", "Bon de livraison"),
                "bl",
                memberOf(header, "isFigured") != false,
                credit};
    // A picking note carries no prices and no credit sign, even when the sale is a credit note.
    case SaleDocument::PickingNote:
        return {w("Picking note", "Bon de préparation"), "bon_preparation", false, false};
    case SaleDocument::Proforma:
        return {credit ? w("Pro-forma credit note", "Avoir pro forma")
                       : w("Pro-forma invoice", "Facture pro forma"),
                "proforma",
                true,
                credit};
    case SaleDocument::Accompanying:
        return {w("Accompanying document (DSA)", "Document simplifié d'accompagnement (DSA)"),
                "dsa",
                false,
                false};
    }
    // Reached for a value that matches none of the cases above.
    return {};
}

// Returns a copy, which stays valid whatever is read from the store afterwards.
json saleHeader(ServerState &state, long long headerId)
{
    const auto header = state.store.find(sales::kHeaders, headerId);
    if (!header)
        throw recordNotFound("sale " + std::to_string(headerId));
    return *header;
}

// What a credit note taken from a sale corrects: the delivery note and, once
// billed, its invoice ("VE000123 du 11/12/2026, facture FA000256"); empty for
// a document that corrects nothing.
std::string correctedDocument(ServerState &state, const json &header, const Wording &w)
{
    // An ordinary sale may have a parent too, but it corrects nothing, so the type is tested
    // first.
    if (memberOf(header, "type") != "CREDIT_NOTE")
        return {};
    const json &parentId = memberOf(header, "parentId");
    // The type is checked before the get, which throws on a value that is not a number. A missing
    // parent and one no longer in the store both end in an empty text.
    const auto source = parentId.is_number_integer()
                            ? state.store.find(sales::kHeaders, parentId.get<long long>())
                            : std::nullopt;
    if (!source)
        return {};
    std::string text = textOf(memberOf(*source, "header")) + w(" of ", " du ")
                       + dateText(memberOf(*source, "deliveryDate"));
    const json &invoiceId = memberOf(*source, "invoiceId");
    // A source not yet billed ends the text after its delivery date.
    if (invoiceId.is_number_integer())
        if (const auto invoice = state.store.find(sales::kInvoices, invoiceId.get<long long>()))
            text += w(", invoice ", ", facture ") + textOf(memberOf(*invoice, "invoiceReference"));
    return text;
}

// The heading of one billed document on an invoice: a delivery note, or a
// credit note with the delivery note and invoice it corrects.
std::string billedDocumentTitle(ServerState &state, const json &note, bool credit, const Wording &w)
{
    // `note` is an entry of the invoice's own list. It has the number and the date, but
    // correctedDocument works on the stored sale, which is looked up for a credit.
    const std::string number = textOf(memberOf(note, "header"));
    if (credit) {
        const json &headerId = memberOf(note, "headerId");
        const auto header = headerId.is_number_integer()
                                ? state.store.find(sales::kHeaders, headerId.get<long long>())
                                : std::nullopt;
        // Empty when the sale is gone or its source cannot be found; the title then falls back to
        // the credit note's own number and date.
        const std::string corrected = header ? correctedDocument(state, *header, w) : "";
        if (!corrected.empty())
            return w("Credit note ", "Avoir ") + number
                   + w(" correcting delivery note ", " sur le bon de livraison ") + corrected;
        return w("Credit note ", "Avoir ") + number + w(" of ", " du ")
               + dateText(memberOf(note, "deliveryDate"));
    }
    return w("Delivery note ", "Bon de livraison ") + number + w(" of ", " du ")
           + dateText(memberOf(note, "deliveryDate"));
}

std::vector<std::string> withName(const std::string &name, std::vector<std::string> lines)
{
    // `lines` is the function's own copy, so the caller's address is left as it was.
    lines.insert(lines.begin(), name);
    return lines;
}

std::string quantityColumn(const json &line, const Wording &w)
{
    // The box count alone; units and weight have cells of their own in the rows that call this.
    return quantityText(numberOf(memberOf(line, "box")), w);
}

// The headings for saleLineRow, which must be given the same two flags: five columns at the least,
// six with lots, ten with lots and prices. A column added here needs its cell there, at the same
// place.
std::vector<TableColumn> lineColumns(bool priced, bool withLots, const Wording &w)
{
    std::vector<TableColumn> columns{{w("Code", "Code"), 1.2}, {w("Label", "Désignation"), 3.6}};
    if (withLots)
        columns.push_back({w("Lot", "Lot"), 1.3});
    columns.push_back({w("Boxes", "Colis"), 0.8, Align::Right});
    columns.push_back({w("Units", "Pièces"), 0.8, Align::Right});
    columns.push_back({w("Weight", "Poids"), 0.9, Align::Right});
    if (priced) {
        columns.push_back({w("Unit price", "Prix unit."), 1.4, Align::Right});
        columns.push_back({w("Disc. %", "Rem. %"), 0.7, Align::Right});
        columns.push_back({w("VAT %", "TVA %"), 0.7, Align::Right});
        columns.push_back({w("Amount excl. VAT", "Montant HT"), 1.3, Align::Right});
    }
    return columns;
}

std::string labelOf(const json &line)
{
    std::string label = textOf(memberOf(line, "label1"));
    // The second label goes on a line of its own inside the cell; without one, no empty line is
    // added.
    if (const std::string second = textOf(memberOf(line, "label2")); !second.empty())
        label += "\n" + second;
    return label;
}

// A price says what it is for: "14.90 / KG", "2.30 / P".
std::string pricePerUnit(double price,
                         const json &priceDecimal,
                         const std::string &unitCode,
                         const Wording &w)
{
    // Without a unit code the price stands alone, with no trailing slash.
    const std::string amount = unitPriceText(price, priceDecimal, w);
    return unitCode.empty() ? amount : amount + " / " + unitCode;
}

// The unit a sales line's price is for: goods bought by weight are billed
// by their weight, whatever they are sold by; any other by the selling unit.
std::string billedUnitCodeOf(const json &line)
{
    const json &extension = memberOf(line, "detailExtension");
    return textOf(memberOf(extension,
                           memberOf(extension, "defaultBuyUnitBase") == "W"
                               ? "defaultBuyUnitCode"
                               : "defaultSellUnitCode"));
}

// Fills the columns of lineColumns in their order, for the same `priced` and `withLots`.
TableRow saleLineRow(const json &line, bool priced, bool withLots, bool credit, const Wording &w)
{
    TableRow row{textOf(memberOf(line, "productCode")), labelOf(line)};
    if (withLots)
        row.push_back(textOf(memberOf(line, "lotCode")));
    row.push_back(quantityColumn(line, w));
    row.push_back(quantityText(numberOf(memberOf(line, "unit")), w));
    row.push_back(quantityText(numberOf(memberOf(line, "weight")), w));
    if (priced) {
        // Compared with true, so a line where the mark is absent or null is sold at its price. A
        // free line prints the word in place of the price and keeps its other cells.
        const bool free = memberOf(line, "isFree") == true;
        // The price as entered, before the discount printed beside it.
        row.push_back(free ? w("Free", "Gratuit")
                           : pricePerUnit(numberOf(memberOf(line, "priceEntry")),
                                          memberOf(line, "priceDecimal"),
                                          billedUnitCodeOf(line),
                                          w));
        row.push_back(quantityText(numberOf(memberOf(line, "discount")), w));
        row.push_back(rateText(numberOf(memberOf(line, "vatRate")), w));
        // The stored amount of the line, with the sign of the document. printedLinesAmount adds up
        // the same expression, so the foot agrees with this column.
        row.push_back(
            amountText(creditAmount(numberOf(memberOf(line, "amountExcludingTax")), credit), w));
    }
    return row;
}

// Nine cells, in the order of the table that printSaleDocument draws for a picking note. The last
// one stays empty under the heading "Prepared".
TableRow pickingLineRow(const json &line, const Wording &w)
{
    std::string instructions = textOf(memberOf(line, "preparationInstructions1"));
    // The line break is put in only after a first instruction, so a second one alone does not
    // start with an empty line.
    if (const std::string second = textOf(memberOf(line, "preparationInstructions2"));
        !second.empty())
        instructions += (instructions.empty() ? "" : "\n") + second;
    const json &warehouse = memberOf(line, "warehouse");
    return {textOf(memberOf(line, "productCode")),
            labelOf(line),
            textOf(memberOf(line, "lotCode")),
            textOf(memberOf(warehouse, "code")),
            quantityColumn(line, w),
            quantityText(numberOf(memberOf(line, "unit")), w),
            quantityText(numberOf(memberOf(line, "weight")), w),
            instructions,
            ""};
}

// The VAT of documents by rate, as each document stored its prices and
// crates, so that they add up to the VAT it stored.
void addVatOf(ServerState &state, const json &headerId, VatByRate &split, bool credit)
{
    // A document without an id adds nothing to the split.
    if (!headerId.is_number_integer())
        return;
    for (const auto &row : sales::storedVatDetails(state, headerId.get<long long>())) {
        // The entry of a rate is made when it is first met and added to afterwards. Called once
        // per note of an invoice, this brings two notes at a rate of 5.5 together on one entry.
        VatOfARate &rate = split[numberOf(memberOf(row, "vatRate"))];
        rate.base += creditAmount(numberOf(memberOf(row, "vatBase")), credit);
        rate.amount += creditAmount(numberOf(memberOf(row, "vatAmount")), credit);
    }
}

// The lines' amounts as printed, added up.
double printedLinesAmount(const std::vector<json> &lines, bool credit)
{
    // Adds the unrounded values and rounds once at the end, which drops the remainders of binary
    // sums: 0.1 + 0.2 gives 0.30000000000000004 and comes back as 0.3.
    double sum = 0;
    for (const auto &line : lines)
        sum += creditAmount(numberOf(memberOf(line, "amountExcludingTax")), credit);
    return round2(sum);
}

// One deposit product that goes with the goods: its code, name, count and
// price as the document bills it.
struct PackagingRow
{
    std::string code;
    std::string name;
    // Part of what tells rows apart: the same crate billed at two prices makes two rows.
    double unitPrice = 0;
    double quantity = 0;
    // Added up as stored; packagingTable gives it the sign of a credit when it prints it.
    double amount = 0;
};

// The returnable packaging of a document, from its lines' deposits and those
// entered on its header, one row per deposit product and price.
std::vector<PackagingRow> packagingOf(const json &header, const std::vector<json> &lines)
{
    // Rows stay in the order in which their products are first met.
    std::vector<PackagingRow> rows;
    const auto add = [&rows](const json &deposit) {
        const std::string code = textOf(memberOf(deposit, "depositProductCode"));
        const double unitPrice = numberOf(memberOf(deposit, "unitPrice"));
        // Prices are compared exactly. Both are read from stored figures without any arithmetic,
        // so equal prices give equal numbers.
        auto row = std::find_if(rows.begin(), rows.end(), [&](const PackagingRow &known) {
            return known.code == code && known.unitPrice == unitPrice;
        });
        // A new row starts with a quantity and an amount of zero, so the additions below serve new
        // and known rows alike.
        if (row == rows.end())
            row = rows.insert(rows.end(),
                              PackagingRow{code,
                                           textOf(memberOf(deposit, "depositProductName")),
                                           unitPrice});
        row->quantity += numberOf(memberOf(deposit, "quantity"));
        row->amount += numberOf(memberOf(deposit, "amountExcludingTax"));
    };
    const auto addAll = [&add](const json &deposits) {
        // Anything but an array, such as a missing member, counts as no deposits.
        for (const auto &deposit : deposits.is_array() ? deposits : json::array())
            add(deposit);
    };
    // The lines come before the header, so crates that go with goods are listed ahead of those met
    // on the header alone.
    for (const auto &line : lines)
        addAll(memberOf(line, "deposits"));
    addAll(memberOf(header, "deposits"));
    // Done after all the additions, because a row may cancel out: 6 crates on a line and -6 on the
    // header leave 0, and no row is printed.
    std::erase_if(rows, [](const PackagingRow &row) { return row.quantity == 0; });
    return rows;
}

void packagingTable(PdfDocument &pdf,
                    const std::vector<PackagingRow> &packaging,
                    bool priced,
                    bool credit,
                    const Wording &w)
{
    // Without crates nothing is added to the page, neither the space nor the headings.
    if (packaging.empty())
        return;
    std::vector<TableColumn> columns{{w("Code", "Code"), 1.2},
                                     {w("Returnable packaging", "Emballages consignés"), 3.6},
                                     {w("Quantity", "Quantité"), 0.9, Align::Right}};
    // The same test is made for each row below, so that headings and cells stay in step.
    if (priced) {
        columns.push_back({w("Unit price", "Prix unit."), 1.1, Align::Right});
        columns.push_back({w("Amount excl. VAT", "Montant HT"), 1.3, Align::Right});
    }
    std::vector<TableRow> rows;
    for (const auto &row : packaging) {
        TableRow printed{row.code, row.name, quantityText(row.quantity, w)};
        if (priced) {
            printed.push_back(amountText(row.unitPrice, w));
            // The amount takes the credit's sign here; the unit price beside it is printed as
            // stored.
            printed.push_back(amountText(creditAmount(row.amount, credit), w));
        }
        rows.push_back(std::move(printed));
    }
    pdf.space(3);
    pdf.table(columns, rows);
}

// The sales line an invoiced line bills: its rate and its price decimals;
// an empty object when it is gone.
json billedSaleLine(ServerState &state, const json &entry)
{
    // The `id` of an invoiced line is that of the sales line it bills.
    const json &id = memberOf(entry, "id");
    const auto line = id.is_number_integer() ? state.store.find(sales::kLines, id.get<long long>())
                                             : std::nullopt;
    // An object in both cases, so the caller can read members from it without a test and tell a
    // lost line by empty().
    return line ? *line : json::object();
}

// Joins two records: the invoice's line gives the goods, the price and the amount, and the sales
// line gives the VAT rate, the price decimals and the unit. If that line is gone, the unit is the
// `sellUnitCode` kept on the invoice.
TableRow invoicedLineRow(ServerState &state, const json &line, bool credit, const Wording &w)
{
    const json billed = billedSaleLine(state, line);
    const bool free = memberOf(line, "isFree") == true;
    return {textOf(memberOf(line, "productCode")),
            labelOf(line),
            textOf(memberOf(line, "lotCode")),
            quantityText(numberOf(memberOf(line, "box")), w),
            quantityText(numberOf(memberOf(line, "unit")), w),
            quantityText(numberOf(memberOf(line, "weight")), w),
            free ? w("Free", "Gratuit")
                 : pricePerUnit(numberOf(memberOf(line, "price")),
                                memberOf(billed, "priceDecimal"),
                                billed.empty() ? textOf(memberOf(line, "sellUnitCode"))
                                               : billedUnitCodeOf(billed),
                                w),
            quantityText(numberOf(memberOf(line, "discount")), w),
            rateText(numberOf(memberOf(billed, "vatRate")), w),
            amountText(creditAmount(numberOf(memberOf(line, "amountExcludingTax")), credit), w)};
}

// What the notes an invoice bills added to their lines' sum: their
// discounts (below zero) and their fees, as each note stored them.
struct BilledBeyondLines
{
    double discount = 0;
    double fees = 0;
};

// Finds the discount by difference: the notes' stored net less the sum of the printed lines. With
// lines of 100 and 50 and a stored net of 145, the discount is -5.
BilledBeyondLines billedBeyondLines(ServerState &state,
                                    const json &notes,
                                    double linesAmount,
                                    bool credit)
{
    BilledBeyondLines beyond;
    double net = 0;
    for (const auto &note : notes.is_array() ? notes : json::array()) {
        const json &id = memberOf(note, "headerId");
        const auto header = id.is_number_integer() ? state.store.find(sales::kHeaders, id.get<long long>())
                                                   : std::nullopt;
        // One lost note gives up on both figures. A net that lacks its share, set against the
        // lines of all notes, would show up as a discount nobody gave.
        if (!header)
            return {};
        net += creditAmount(numberOf(memberOf(*header, "totalAmountLines")), credit);
        beyond.fees += creditAmount(numberOf(memberOf(*header, "totalAmountFees")), credit);
    }
    // Rounded so that a tiny binary remainder becomes 0 and invoiceTotals prints no discount row
    // for it.
    beyond.discount = round2(net - linesAmount);
    return beyond;
}

std::vector<TotalRow> invoiceTotals(ServerState &state,
                                    const json &invoice,
                                    bool credit,
                                    const Wording &w)
{
    // Reads one stored total of the invoice and gives it the sign of the document.
    const auto amount = [&](const char *key) {
        return amountText(creditAmount(numberOf(memberOf(invoice, key)), credit), w);
    };
    const json &details = memberOf(invoice, "details");
    const double lines = printedLinesAmount(
        details.is_array() ? details.get<std::vector<json>>() : std::vector<json>(), credit);
    const BilledBeyondLines beyond = billedBeyondLines(state, memberOf(invoice, "headers"), lines, credit);
    // The lines' sum, the two totals and the VAT are printed in every case; discount, fees and
    // deposits appear when they are not zero. The totals are the invoice's stored figures and not
    // sums of the rows above them.
    std::vector<TotalRow> totals{{w("Lines excl. VAT", "Total lignes HT"), amountText(lines, w)}};
    if (beyond.discount != 0)
        totals.push_back({w("Discount", "Remise"), amountText(beyond.discount, w)});
    if (beyond.fees != 0)
        totals.push_back({w("Fees", "Frais"), amountText(beyond.fees, w)});
    if (numberOf(memberOf(invoice, "amountDeposit")) != 0)
        totals.push_back({w("Deposits", "Consignes"), amount("amountDeposit")});
    totals.push_back({w("Total excl. VAT", "Total HT"), amount("amountExcludingTax")});
    totals.push_back({w("VAT", "TVA"), amount("vatAmount")});
    // The last argument marks the row as emphasised, which the other totals are not.
    totals.push_back({w("Total incl. VAT", "Total TTC"), amount("amount") + " EUR", true});
    return totals;
}

// The statement's foot: its invoices and its credit notes counted apart,
// what was paid and what is still owed.
std::vector<TotalRow> statementTotals(
    std::size_t invoices, std::size_t creditNotes, double paid, double balance, const Wording &w)
{
    // `paid` and the two counts cover the period asked, while `balance` also holds what was
    // carried forward. The rows therefore need not add up to the balance when there is an earlier
    // amount.
    std::vector<TotalRow> totals{{w("Invoices", "Factures"), std::to_string(invoices)}};
    // The invoices are counted even at zero; credit notes get a row once there is one.
    if (creditNotes > 0)
        totals.push_back({w("Credit notes", "Avoirs"), std::to_string(creditNotes)});
    totals.push_back({w("Payments", "Règlements"), amountText(paid, w)});
    totals.push_back({w("Balance incl. VAT", "Solde TTC"), amountText(balance, w) + " EUR", true});
    return totals;
}

} // namespace

// Prints one stored sale in the form asked for. The kind chooses the table, and the flags from
// saleDocumentWords decide on prices and signs.
PrintedFile printSaleDocument(ServerState &state,
                              long long headerId,
                              SaleDocument kind,
                              const Wording &w)
{
    const json header = saleHeader(state, headerId);
    const SaleDocumentWords words = saleDocumentWords(kind, header, w);
    const std::string number = textOf(memberOf(header, "header"));

    std::vector<std::pair<std::string, std::string>>
        facts{{w("Delivery date", "Date de livraison"), dateText(memberOf(header, "deliveryDate"))},
              {w("Customer", "Client"), textOf(memberOf(header, "customerCode"))},
              {w("Your reference", "Votre référence"), textOf(memberOf(header, "orderReference"))},
              {w("Representative", "Commercial"), textOf(memberOf(header, "representativeName"))}};
    // Empty for a document that corrects nothing, which then shows no such fact.
    if (const std::string corrected = correctedDocument(state, header, w); !corrected.empty())
        facts.push_back({w("Corrects", "Rectifie"), corrected});
    // The blocks land on the page in the order of the calls from here on.
    PdfDocument pdf;
    startIssuedDocument(pdf, state, words.title, number, facts, w);
    std::vector<std::string> delivery = addressLines(header, "delivery");
    pdf.parties({{w("Customer", "Client"),
                  withName(partnerName(header, "customer"), addressLines(header, "customer"))},
                 {w("Delivered to", "Livré à"),
                  withName(textOf(memberOf(header, "deliveryName")), delivery)}});
    if (const std::string instructions = textOf(memberOf(header, "deliveryInstructions"));
        !instructions.empty())
        pdf.paragraph(w("Delivery instructions: ", "Instructions de livraison : ") + instructions);
    if (kind == SaleDocument::PickingNote) {
        // The preparation note is printed on the picking note and on no other kind.
        if (const std::string info = textOf(memberOf(header, "preparationInfo")); !info.empty())
            pdf.paragraph(w("Preparation: ", "Préparation : ") + info, 0, true);
    }

    std::vector<TableRow> rows;
    // Read once: the rows, the packaging and the lines' total all work on this same list.
    const auto lines = sales::linesOf(state, headerId);
    if (kind == SaleDocument::PickingNote) {
        for (const auto &line : lines)
            rows.push_back(pickingLineRow(line, w));
        // These headings answer to the nine cells of pickingLineRow, in the same order. The table
        // has a warehouse column, which the other kinds lack, and no prices.
        pdf.table({{w("Code", "Code"), 1.2},
                   {w("Label", "Désignation"), 3.2},
                   {w("Lot", "Lot"), 1.3},
                   {w("Warehouse", "Dépôt"), 1},
                   {w("Boxes", "Colis"), 0.8, Align::Right},
                   {w("Units", "Pièces"), 0.8, Align::Right},
                   {w("Weight", "Poids"), 0.9, Align::Right},
                   {w("Instructions", "Instructions"), 2},
                   {w("Prepared", "Préparé"), 0.9, Align::Center}},
                  rows);
    } else {
        // A quote has no lot column; the flag goes to the rows and to the headings alike.
        const bool withLots = kind != SaleDocument::Quote;
        for (const auto &line : lines)
            rows.push_back(saleLineRow(line, words.priced, withLots, words.credit, w));
        pdf.table(lineColumns(words.priced, withLots, w), rows);
        // The crates handed over with the goods are listed, priced or not.
        if (kind == SaleDocument::DeliveryNote)
            packagingTable(pdf, packagingOf(header, lines), words.priced, words.credit, w);
        // VAT and totals go with prices: a delivery note with `isFigured` false ends after its
        // crates, with no amounts.
        if (words.priced) {
            VatByRate split;
            addVatOf(state, memberOf(header, "id"), split, words.credit);
            vatTable(pdf, split, w);
            pdf.totals(documentTotals(header, printedLinesAmount(lines, words.credit), words.credit, w));
        }
    }
    if (const std::string remark = textOf(memberOf(header, "remark")); !remark.empty())
        pdf.paragraph(w("Remark: ", "Remarque : ") + remark);
    // Chosen by kind and not by title, so a return note, which is a delivery note on a credit,
    // gets the signature line as well.
    if (kind == SaleDocument::DeliveryNote || kind == SaleDocument::Accompanying) {
        pdf.space(6);
        pdf.paragraph(w("Received in good order, date and signature:",
                        "Reçu en bon état, date et signature :"));
    }
    // A delivery note numbered VE000123 hands "bl_VE000123" to safeFileName.
    return {safeFileName(words.fileStem + "_" + number, "pdf"), kPdfType, pdf.finish()};
}

// Prints an invoice, or a credit note kept as an invoice record, with its lines grouped under the
// delivery notes it bills.
PrintedFile printSaleInvoice(ServerState &state, long long invoiceId, const Wording &w)
{
    const auto found = state.store.find(sales::kInvoices, invoiceId);
    if (!found)
        throw recordNotFound("invoice " + std::to_string(invoiceId));
    // Refers to the value held by `found`, which lives to the end of the function.
    const json &invoice = *found;
    // One flag for the whole invoice: its titles, lines, VAT and totals take the same sign.
    const bool credit = memberOf(invoice, "type") == "CREDIT_NOTE";
    const std::string title = credit ? w("Credit note", "Avoir") : w("Invoice", "Facture");
    const std::string number = textOf(memberOf(invoice, "invoiceReference"));

    PdfDocument pdf;
    startIssuedDocument(pdf,
                        state,
                        title,
                        number,
                        {{w("Date", "Date"), dateText(memberOf(invoice, "invoiceDate"))},
                         {w("Due date", "Échéance"), dateText(memberOf(invoice, "dueDate"))},
                         {w("Customer", "Client"), textOf(memberOf(invoice, "customerCode"))},
                         {w("Customer VAT number", "TVA client"),
                          textOf(memberOf(invoice, "customerVatIntracom"))}},
                        w);
    pdf.parties(
        {{w("Billed to", "Facturé à"),
          withName(partnerName(invoice, "customer"), addressLines(invoice, "customer"))},
         {w("Delivered to", "Livré à"),
          withName(textOf(memberOf(invoice, "deliveryName")), addressLines(invoice, "delivery"))}});

    std::vector<TableRow> rows;
    const json &notes = memberOf(invoice, "headers");
    const json &details = memberOf(invoice, "details");
    // Filled by all the notes in the loop below and printed as one table after the lines.
    VatByRate split;
    // Each note gives a heading row and then its own lines, so the order of the notes is the order
    // of the page.
    for (const auto &note : notes.is_array() ? notes : json::array()) {
        addVatOf(state, memberOf(note, "headerId"), split, credit);
        // The code cell stays empty and the heading stands in the label column.
        TableRow title{"", billedDocumentTitle(state, note, credit, w)};
        rows.push_back(title);
        for (const auto &line : details.is_array() ? details : json::array()) {
            // The details are one flat list for the invoice, gone through again for each note; the
            // `headerId` ties a line to its note.
            if (memberOf(line, "headerId") == memberOf(note, "headerId"))
                rows.push_back(invoicedLineRow(state, line, credit, w));
        }
    }
    // Ten headings for the ten cells of invoicedLineRow, in the same order.
    pdf.table({{w("Code", "Code"), 1.2},
               {w("Label", "Désignation"), 3.8},
               {w("Lot", "Lot"), 1.3},
               {w("Boxes", "Colis"), 0.8, Align::Right},
               {w("Units", "Pièces"), 0.8, Align::Right},
               {w("Weight", "Poids"), 0.9, Align::Right},
               {w("Unit price", "Prix unit."), 1.4, Align::Right},
               {w("Disc. %", "Rem. %"), 0.7, Align::Right},
               {w("VAT %", "TVA %"), 0.7, Align::Right},
               {w("Amount excl. VAT", "Montant HT"), 1.3, Align::Right}},
              rows);
    vatTable(pdf, split, w);
    pdf.totals(invoiceTotals(state, invoice, credit, w));
    if (const std::string condition = textOf(memberOf(invoice, "paymentConditionName"));
        !condition.empty())
        pdf.paragraph(w("Payment terms: ", "Conditions de paiement : ") + condition);
    // A credit note asks for no payment, so the bank details are left off it.
    if (!credit) {
        std::string bank;
        // The separator goes before every line but the first; with no bank lines the text stays
        // empty and the paragraph is skipped.
        for (const auto &line : bankLines(state))
            bank += (bank.empty() ? "" : " - ") + line;
        if (!bank.empty())
            pdf.paragraph(w("Payment by transfer: ", "Règlement par virement : ") + bank);
    }
    return {safeFileName((credit ? "avoir_" : "facture_") + number, "pdf"), kPdfType, pdf.finish()};
}

// Gathers invoices, credit notes and payments as movements, sorts them by day, then goes through
// them once to split them into earlier, printed and later ones.
PrintedFile printInvoiceStatement(ServerState &state,
                                  long long customerId,
                                  const std::optional<std::string> &from,
                                  const std::optional<std::string> &to,
                                  const Wording &w)
{
    const auto customer = state.store.find("Customer", customerId);
    if (!customer)
        throw recordNotFound("customer " + std::to_string(customerId));
    // What the customer owes: its invoices, less its credit notes and its
    // payments; what came before the period is carried forward.
    struct Movement
    {
        // The local ISO day, used for sorting and for the bounds; the row keeps its own printed
        // dates.
        std::string day;
        // Made ready while the record is at hand, and printed later if the day falls within the
        // period.
        TableRow row;
        double amount = 0; // including VAT, what it adds to the balance
        enum class Kind { Invoice, CreditNote, Payment } kind = Kind::Invoice;
    };
    std::vector<Movement> movements;
    // Dates compare as their local day: "2026-12-14..." against "2026-12-14".
    const auto day = [](const json &iso) { return report_values::dayOf(iso); };
    for (const auto &invoice : state.store.findBy(sales::kInvoices, "customerId", customerId, "invoiceDate")) {
        const bool credit = memberOf(invoice, "type") == "CREDIT_NOTE";
        // Credit notes lower the balance however their amounts are signed.
        const double sign = credit ? -1 : 1;
        // A credit note of 120 counts as -120 whether it is stored as 120 or as -120.
        const double amount = sign * std::abs(numberOf(memberOf(invoice, "amount")));
        const double excluding = sign * std::abs(numberOf(memberOf(invoice, "amountExcludingTax")));
        movements.push_back({day(memberOf(invoice, "invoiceDate")),
                             {textOf(memberOf(invoice, "invoiceReference")),
                              credit ? w("Credit note", "Avoir") : w("Invoice", "Facture"),
                              dateText(memberOf(invoice, "invoiceDate")),
                              dateText(memberOf(invoice, "dueDate")),
                              amountText(excluding, w),
                              amountText(amount, w)},
                             amount,
                             credit ? Movement::Kind::CreditNote : Movement::Kind::Invoice});
    }
    for (const auto &payment : state.store.findBy("CustomerPayment", "customerId", customerId)) {
        // A payment lowers the balance: 80 received becomes -80. One stored below zero raises it.
        const double amount = -numberOf(memberOf(payment, "amount"));
        movements.push_back({day(memberOf(payment, "paymentDate")),
                             {textOf(memberOf(payment, "reference")),
                              w("Payment", "Règlement"),
                              dateText(memberOf(payment, "paymentDate")),
                              "",
                              "",
                              amountText(amount, w)},
                             amount,
                             Movement::Kind::Payment});
    }
    // Stable, so movements of the same day keep the order they were added in: invoices and credit
    // notes first, payments after them.
    std::stable_sort(movements.begin(), movements.end(), [](const Movement &a, const Movement &b) {
        return a.day < b.day;
    });
    std::vector<TableRow> rows;
    // Takes the days of printed movements alone; they stand in the period's text for a bound left
    // open.
    report_values::PrintedSpan days;
    double carried = 0, balance = 0, paid = 0;
    std::size_t invoiceCount = 0, creditNoteCount = 0;
    for (const Movement &movement : movements) {
        // An earlier movement goes into the amount carried forward and is neither printed nor
        // counted. One without a day has an empty text, which sorts before a dated `from` and is
        // carried too.
        if (from && movement.day < day(*from)) {
            carried += movement.amount;
            continue;
        }
        // What comes after the period is left out altogether, the balance included.
        if (to && movement.day > day(*to))
            continue;
        balance += movement.amount;
        days.add(movement.day);
        switch (movement.kind) {
        case Movement::Kind::Payment:
            // The movement is negative, so subtracting it makes `paid` grow: -80 adds 80.
            paid -= movement.amount;
            break;
        case Movement::Kind::CreditNote:
            ++creditNoteCount;
            break;
        case Movement::Kind::Invoice:
            ++invoiceCount;
            break;
        }
        rows.push_back(movement.row);
    }
    // Rounded first, so earlier movements that cancel out leave no row for a binary remainder. A
    // non-zero amount implies that `from` is set, since nothing is carried without it, and `*from`
    // can be read.
    if (round2(carried) != 0)
        rows.insert(rows.begin(),
                    {"", w("Balance brought forward", "Report à nouveau"), dateText(json(*from)), "", "",
                     amountText(carried, w)});
    // With 50 carried forward, an invoice of 120 and a payment of 80 in the period, the balance is
    // 50 + 120 - 80 = 90.
    balance += carried;
    const std::string title = w("Invoice statement", "Relevé de factures");
    PdfDocument pdf;
    pdf.setTitle(title + " " + textOf(memberOf(*customer, "code")));
    pdf.setFooter(legalFooter(state));
    // An absent bound is passed as null, which periodText takes as open and replaces with the
    // first or last day printed.
    const std::string period = report_values::periodText(from ? json(*from) : json(),
                                                         to ? json(*to) : json(),
                                                         days,
                                                         state.clock.isoNow(),
                                                         w);
    pdf.titleBlock(issuerLines(state),
                   title,
                   {{w("Customer", "Client"), textOf(memberOf(*customer, "code"))},
                    {w("Period", "Période"), period},
                    {w("Printed on", "Édité le"), dateText(json(state.clock.isoNow()))}},
                   w.colon());
    pdf.parties({{w("Customer", "Client"), withName(partnerName(*customer, ""), addressLines(*customer, ""))}});
    // Six headings for the six cells of a movement's row; the row brought forward has six as well.
    pdf.table({{w("Number", "Numéro"), 1.4},
               {w("Kind", "Type"), 1.8},
               {w("Date", "Date"), 1.1},
               {w("Due date", "Échéance"), 1.1},
               {w("Excl. VAT", "HT"), 1.2, Align::Right},
               {w("Incl. VAT", "TTC"), 1.2, Align::Right}},
              rows);
    pdf.totals(statementTotals(invoiceCount, creditNoteCount, paid, balance, w));
    return {safeFileName("releve_" + textOf(memberOf(*customer, "code")), "pdf"),
            kPdfType,
            pdf.finish()};
}

} // namespace zavo::server::printing
