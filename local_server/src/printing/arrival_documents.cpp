/*
 * Builds the PDF of a supplier receipt at one of its stages, and that of a supplier invoice. Both
 * look up the record, work out title and number, then add parties, line table, totals and closing
 * text before finish gives the file's bytes. They share the column layout and the row builder, but
 * a receipt's lines come from the store while an invoice's come from its own details. For an
 * invoice, the receipts are read again for what it does not carry itself: price decimals,
 * discounts and fees.
 */
#include "printing/arrival_documents.h"

#include "domains/arrivals_records.h"
#include "json_values.h"
#include "printing/pdf_document.h"
#include "server_state.h"

#include <functional>
#include <set>

namespace zavo::server::printing {

namespace {

std::string arrivalLabel(const json &line)
{
    // Both labels share one cell, the second on a line of its own; without a label2 no line break
    // is added.
    std::string label = textOf(memberOf(line, "label1"));
    if (const std::string second = textOf(memberOf(line, "label2")); !second.empty())
        label += "\n" + second;
    return label;
}

std::vector<std::string> withFirst(std::string first, std::vector<std::string> lines)
{
    lines.insert(lines.begin(), std::move(first));
    return lines;
}

std::vector<TableColumn> arrivalColumns(const Wording &w)
{
    // The order is that of the nine cells arrivalRow fills, so a column added, moved or removed
    // here needs the same change there. The heading row of a billed receipt fills just the first
    // two, which puts its title under the label.
    return {{w("Code", "Code"), 1.2},
            {w("Label", "Désignation"), 3.4},
            {w("Lot", "Lot"), 1.3},
            {w("Supplier lot", "Lot fournisseur"), 1.2},
            {w("Boxes", "Colis"), 0.8, Align::Right},
            {w("Units", "Pièces"), 0.8, Align::Right},
            {w("Weight", "Poids"), 0.9, Align::Right},
            {w("Unit price", "Prix unit."), 1.1, Align::Right},
            {w("Amount excl. VAT", "Montant HT"), 1.3, Align::Right}};
}

// The price a line is printed at: after its discount, to its decimals.
struct LinePrice
{
    double net = 0;
    json decimals; // the line's priceDecimal
};

// A free line says so where its price would stand.
TableRow arrivalRow(const json &line, const LinePrice &price, double amount, const Wording &w)
{
    // A missing "isFree" reads as null, which does not equal true, so such a line shows its price.
    // A free line still prints its amount in the last cell.
    return {textOf(memberOf(line, "productCode")),
            arrivalLabel(line),
            textOf(memberOf(line, "lotCode")),
            textOf(memberOf(line, "supplierLot")),
            quantityText(numberOf(memberOf(line, "box")), w),
            quantityText(numberOf(memberOf(line, "unit")), w),
            quantityText(numberOf(memberOf(line, "weight")), w),
            memberOf(line, "isFree") == true
                ? w("Free", "Gratuit")
                : unitPriceText(price.net, price.decimals, w),
            amountText(amount, w)};
}

// An invoiced line's price, after its discount as the receipt line it
// bills keeps it, to that line's decimals.
LinePrice invoicedPrice(ServerState &state, const json &entry)
{
    // The entry's "id" is used as the id of the receipt line. The type is checked before the
    // lookup because get would throw on a text; without an integer id, or when the line is no
    // longer stored, the decimals stay null and the price still prints.
    const json &id = memberOf(entry, "id");
    const auto line = id.is_number_integer() ? state.store.find(arrivals::kLines, id.get<long long>())
                                             : std::nullopt;
    // The net price wins whenever it is a number, 0 included; "price" stands in when it is missing
    // or null.
    const json &net = memberOf(entry, "priceExcludingVatAndTax");
    // The decimals are copied into the result, so it does not depend on `line`, which ends with
    // this function.
    return {numberOf(net.is_number() ? net : memberOf(entry, "price")),
            line ? memberOf(*line, "priceDecimal") : json()};
}

// The heading of one receipt a supplier invoice bills, before its lines.
std::string billedReceiptTitle(const json &covered, const Wording &w)
{
    const bool credit = memberOf(covered, "type") == "CREDIT_NOTE";
    return (credit ? w("Credit note ", "Avoir ") : w("Supply note ", "Bon d'approvisionnement "))
           + textOf(memberOf(covered, "header")) + w(" of ", " du ")
           + dateText(memberOf(covered, "deliveryDate"));
}

struct DocumentWords
{
    std::string title;
    std::string fileStem;
};

DocumentWords documentWords(ArrivalDocument kind, const Wording &w)
{
    switch (kind) {
    case ArrivalDocument::Quote:
        return {w("Supplier quote", "Devis fournisseur"), "devis_fournisseur"};
    case ArrivalDocument::Order:
        return {w("Purchase order", "Commande fournisseur"), "commande_fournisseur"};
    case ArrivalDocument::DeliveryNote:
        return {w("Supply note", "Bon d'approvisionnement"), "ba"};
    }
    // Reached when `kind` holds none of the three values; title and stem are then empty.
    return {};
}

// Every stage of a credit note prints as the credit note it is.
DocumentWords creditNoteWords(const Wording &w)
{
    return {w("Supplier credit note", "Avoir fournisseur"), "avoir_fournisseur"};
}

// A figure of each receipt a supplier invoice bills, with its sign on the
// invoice, added up.
double billedSum(ServerState &state,
                 const json &covered,
                 const std::function<double(const json &header)> &figure)
{
    double sum = 0;
    std::set<long long> counted; // a receipt may be named more than once
    for (const auto &receipt : covered.is_array() ? covered : json::array()) {
        const json &id = memberOf(receipt, "headerId");
        // The id is inserted only once it is known to be an integer, and a second insertion of the
        // same id reports false, which skips the lookup. For receipts 7, 7 and 9, the figures of 7
        // and 9 are added once each. A receipt that is not in the store adds nothing.
        const auto header = id.is_number_integer() && counted.insert(id.get<long long>()).second
                                ? state.store.find(arrivals::kHeaders, id.get<long long>())
                                : std::nullopt;
        // The sign follows the type of the stored receipt, not that of the invoice, since one
        // invoice can bill supply notes and credit notes together.
        if (header)
            sum += creditAmount(figure(*header), memberOf(*header, "type") == "CREDIT_NOTE");
    }
    // Sums of doubles drift (0.1 + 0.2 is not exactly 0.3). Rounding lets the callers' comparison
    // with 0 drop a row whose figures cancel out.
    return round2(sum);
}

// What a receipt's discount took off its lines: their amounts less the
// total of its lines it stored.
double discountOf(ServerState &state, const json &header)
{
    // Lines of 60 and 40 with a stored "totalAmountLines" of 95 give a discount of 5. A negative
    // result means that the stored total is above the sum of the lines.
    double lines = 0;
    for (const auto &line : arrivals::linesOf(state, integerOr(memberOf(header, "id"))))
        lines += numberOf(memberOf(line, "amountExcludingVat"));
    return round2(lines - numberOf(memberOf(header, "totalAmountLines")));
}

// A supplier invoice's total holds its lines less the discounts and with the
// fees of its receipts, and its deposits beside them.
std::vector<TotalRow> supplierInvoiceTotals(ServerState &state, const json &invoice, const Wording &w)
{
    // Added up from the invoice's own details, before discounts and fees. The totals further down
    // are read from the invoice as stored and are not recomputed or compared with this sum.
    double lines = 0;
    const json &details = memberOf(invoice, "details");
    for (const auto &line : details.is_array() ? details : json::array())
        lines += numberOf(memberOf(line, "amountExcludingVat"));
    std::vector<TotalRow> totals{{w("Lines excl. VAT", "Total lignes HT"), amountText(lines, w)}};
    const json &covered = memberOf(invoice, "headers");
    // Printed negated so that the column reads as a sum: lines of 100, a discount of 5 and fees of
    // 3 lead to a total of 98 before VAT. The row is left out at 0.
    if (const double discount
        = billedSum(state, covered, [&](const json &header) { return discountOf(state, header); });
        discount != 0)
        totals.push_back({w("Discount", "Remise"), amountText(-discount, w)});
    if (const double fees = billedSum(state,
                                      covered,
                                      [](const json &header) {
                                          return numberOf(memberOf(header, "totalAmountFees"));
                                      });
        fees != 0)
        totals.push_back({w("Fees", "Frais"), amountText(fees, w)});
    // The stored total already contains the discount and fees shown above it, so those rows
    // explain it and must not be applied to it again.
    totals.push_back({w("Total excl. VAT", "Total HT"),
                      amountText(numberOf(memberOf(invoice, "amountExcludingTax")), w)});
    // Shown after the total before VAT because that total does not include the deposits.
    if (const double deposits = numberOf(memberOf(invoice, "amountDeposit")); deposits != 0)
        totals.push_back({w("Deposits", "Consignes"), amountText(deposits, w)});
    totals.push_back({w("VAT", "TVA"), amountText(numberOf(memberOf(invoice, "vatAmount")), w)});
    totals.push_back({w("Total incl. VAT", "Total TTC"),
                      amountText(numberOf(memberOf(invoice, "amount")), w) + " EUR",
                      true});
    return totals;
}

} // namespace

PrintedFile printArrivalDocument(ServerState &state,
                                 long long headerId,
                                 ArrivalDocument kind,
                                 const Wording &w)
{
    const auto found = state.store.find(arrivals::kHeaders, headerId);
    if (!found)
        throw recordNotFound("arrival " + std::to_string(headerId));
    // A reference into `found`, which has to stay in scope until the document is finished.
    const json &header = *found;
    const bool credit = memberOf(header, "type") == "CREDIT_NOTE";
    // The credit note test comes before `kind`, so a credit note asked for as an order or a quote
    // gets the credit note's title and file name.
    const auto [title, stem] = credit ? creditNoteWords(w) : documentWords(kind, w);
    const std::string number = textOf(memberOf(header, "header"));
    PdfDocument pdf;
    startIssuedDocument(pdf,
                        state,
                        title,
                        number,
                        {{w("Delivery date", "Date de livraison"),
                          dateText(memberOf(header, "deliveryDate"))},
                         {w("Supplier", "Fournisseur"), textOf(memberOf(header, "supplierCode"))},
                         {w("Reference", "Référence"), textOf(memberOf(header, "orderReference"))}},
                        w);
    pdf.parties(
        {{w("Supplier", "Fournisseur"),
          withFirst(partnerName(header, "supplier"), addressLines(header, "supplier"))},
         {w("Deliver to", "Livrer à"),
          withFirst(textOf(memberOf(header, "deliveryName")), addressLines(header, "delivery"))}});
    std::vector<TableRow> rows;
    double linesAmount = 0;
    for (const auto &line : arrivals::linesOf(state, headerId)) {
        // The same credit flag goes to the line amounts and to documentTotals, so that table and
        // totals agree on the sign. The unit price is passed on as stored.
        const double amount = creditAmount(numberOf(memberOf(line, "amountExcludingVat")), credit);
        linesAmount += amount;
        rows.push_back(arrivalRow(
            line,
            {numberOf(memberOf(line, "priceExcludingVat")), memberOf(line, "priceDecimal")},
            amount,
            w));
    }
    pdf.table(arrivalColumns(w), rows);
    // Rounded once after the loop, not per line, so the small errors of adding doubles do not
    // reach the totals.
    pdf.totals(documentTotals(header, round2(linesAmount), credit, w));
    if (const std::string remark = textOf(memberOf(header, "remark")); !remark.empty())
        pdf.paragraph(w("Remark: ", "Remarque : ") + remark);
    // The stem is French whatever language the wording has: a purchase order numbered A12 is named
    // from "commande_fournisseur_A12".
    return {safeFileName(stem + "_" + number, "pdf"), kPdfType, pdf.finish()};
}

PrintedFile printArrivalInvoice(ServerState &state, long long invoiceId, const Wording &w)
{
    const auto found = state.store.find(arrivals::kInvoices, invoiceId);
    if (!found)
        throw recordNotFound("supplier invoice " + std::to_string(invoiceId));
    const json &invoice = *found;
    // A supplier invoice that credits more than it bills is a credit note;
    // its amounts are kept signed.
    const bool credit = memberOf(invoice, "type") == "CREDIT_NOTE"
                        || numberOf(memberOf(invoice, "amount")) < 0;
    // On an invoice the credit flag changes the title and the file stem alone. The amounts already
    // carry their sign, so they are not passed through creditAmount, unlike those of a receipt.
    const std::string title = credit ? creditNoteWords(w).title
                                     : w("Supplier invoice", "Facture fournisseur");
    // The supplier's own number comes first and our reference replaces it when empty. The result
    // serves the title, the number field and the file name, so the three agree.
    std::string number = textOf(memberOf(invoice, "supplierInvoice"));
    if (number.empty())
        number = textOf(memberOf(invoice, "invoiceReference"));
    PdfDocument pdf;
    pdf.setTitle(title + " " + number);
    pdf.titleBlock(issuerLines(state),
                   title,
                   {{w("Number", "Numéro"), number},
                    {w("Our reference", "Notre référence"),
                     textOf(memberOf(invoice, "invoiceReference"))},
                    {w("Date", "Date"), dateText(memberOf(invoice, "invoiceDate"))},
                    {w("Due date", "Échéance"), dateText(memberOf(invoice, "dueDate"))},
                    {w("Supplier", "Fournisseur"), textOf(memberOf(invoice, "supplierCode"))},
                    {w("Supplier VAT number", "TVA fournisseur"),
                     textOf(memberOf(invoice, "supplierVatIntracom"))}},
                   w.colon());
    pdf.parties({{w("Supplier", "Fournisseur"),
                  withFirst(partnerName(invoice, "supplier"), addressLines(invoice, "supplier"))}});
    // The lines under the receipt each came from, as a sales invoice lists
    // its delivery notes; a line of no listed receipt comes last.
    std::vector<TableRow> rows;
    const json &details = memberOf(invoice, "details");
    const json &covered = memberOf(invoice, "headers");
    // Unlike arrivals::linesOf, this picks from the invoice's details and appends straight to
    // `rows`, so it has to be called right after the receipt's heading is added. A receipt with no
    // matching line keeps a heading with nothing under it.
    const auto linesOf = [&](const json &headerId) {
        for (const auto &line : details.is_array() ? details : json::array())
            if (memberOf(line, "headerId") == headerId)
                rows.push_back(arrivalRow(line,
                                          invoicedPrice(state, line),
                                          numberOf(memberOf(line, "amountExcludingVat")),
                                          w));
    };
    // Holds the ids as JSON text, so a null or text id can be a key as well as a number. It first
    // stops a receipt named twice from printing its lines twice, then tells the last loop which
    // lines are already placed.
    std::set<std::string> listed;
    for (const auto &receipt : covered.is_array() ? covered : json::array()) {
        if (!listed.insert(memberOf(receipt, "headerId").dump()).second)
            continue;
        rows.push_back({"", billedReceiptTitle(receipt, w)});
        linesOf(memberOf(receipt, "headerId"));
    }
    // Must run after the loop above has filled `listed`. With receipts 7 and 9 and lines of 7, 9
    // and 12, the line of 12 is added here, without a heading of its own.
    for (const auto &line : details.is_array() ? details : json::array())
        if (!listed.count(memberOf(line, "headerId").dump()))
            rows.push_back(arrivalRow(line,
                                      invoicedPrice(state, line),
                                      numberOf(memberOf(line, "amountExcludingVat")),
                                      w));
    pdf.table(arrivalColumns(w), rows);
    // The VAT by rate as the invoice posts it (its amounts keep their sign).
    VatByRate split;
    const json &vat = memberOf(invoice, "vatBreakdowns");
    for (const auto &row : vat.is_array() ? vat : json::array()) {
        // Rows of the same rate are merged: two at 20 with bases 100 and 50 and amounts 20 and 10
        // become one entry with base 150 and amount 30.
        VatOfARate &rate = split[numberOf(memberOf(row, "vatRate"))];
        rate.base += numberOf(memberOf(row, "vatBase"));
        rate.amount += numberOf(memberOf(row, "vatAmount"));
    }
    vatTable(pdf, split, w);
    pdf.totals(supplierInvoiceTotals(state, invoice, w));
    // The paragraph is left out when the invoice names no payment terms.
    if (const std::string terms = textOf(memberOf(invoice, "paymentConditionName")); !terms.empty())
        pdf.paragraph(w("Payment terms: ", "Conditions de paiement : ") + terms);
    const std::string stem = credit ? creditNoteWords(w).fileStem : "facture_fournisseur";
    return {safeFileName(stem + "_" + number, "pdf"), kPdfType, pdf.finish()};
}

} // namespace zavo::server::printing
