#include "printing/arrival_documents.h"

#include "domains/arrivals_records.h"
#include "printing/pdf_document.h"
#include "server_state.h"

namespace zavo::server::printing {

namespace {

std::string arrivalLabel(const json &line)
{
    std::string label = textOf(field(line, "label1"));
    if (const std::string second = textOf(field(line, "label2")); !second.empty())
        label += "\n" + second;
    return label;
}

std::string supplierName(const json &record)
{
    std::string name = textOf(field(record, "supplierCompanyName"));
    return name.empty() ? textOf(field(record, "supplierCommercialName")) : name;
}

std::vector<std::string> withFirst(std::string first, std::vector<std::string> lines)
{
    lines.insert(lines.begin(), std::move(first));
    return lines;
}

std::vector<TableColumn> arrivalColumns(const Wording &w)
{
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

TableRow arrivalRow(const json &line, double price, double amount, const Wording &w)
{
    return {textOf(field(line, "productCode")),
            arrivalLabel(line),
            textOf(field(line, "lotCode")),
            textOf(field(line, "supplierLot")),
            quantityText(numberOf(field(line, "box")), w),
            quantityText(numberOf(field(line, "unit")), w),
            quantityText(numberOf(field(line, "weight")), w),
            amountText(price, w),
            amountText(amount, w)};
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
    return {};
}

// Every stage of a credit note prints as the credit note it is.
DocumentWords creditNoteWords(const Wording &w)
{
    return {w("Supplier credit note", "Avoir fournisseur"), "avoir_fournisseur"};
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
    const json &header = *found;
    const bool credit = field(header, "type") == "CREDIT_NOTE";
    const auto [title, stem] = credit ? creditNoteWords(w) : documentWords(kind, w);
    const std::string number = textOf(field(header, "header"));
    PdfDocument pdf;
    startIssuedDocument(pdf,
                        state,
                        title,
                        number,
                        {{w("Delivery date", "Date de livraison"),
                          dateText(field(header, "deliveryDate"))},
                         {w("Supplier", "Fournisseur"), textOf(field(header, "supplierCode"))},
                         {w("Reference", "Référence"), textOf(field(header, "orderReference"))}},
                        w);
    pdf.parties(
        {{w("Supplier", "Fournisseur"),
          withFirst(supplierName(header), addressLines(header, "supplier"))},
         {w("Deliver to", "Livrer à"),
          withFirst(textOf(field(header, "deliveryName")), addressLines(header, "delivery"))}});
    std::vector<TableRow> rows;
    for (const auto &line : arrivals::linesOf(state, headerId))
        rows.push_back(arrivalRow(line,
                                  numberOf(field(line, "priceExcludingVat")),
                                  creditAmount(numberOf(field(line, "amountExcludingVat")), credit),
                                  w));
    pdf.table(arrivalColumns(w), rows);
    const double total = creditAmount(numberOf(field(header, "totalAmount")), credit);
    const double vat = creditAmount(numberOf(field(header, "totalAmountVat")), credit);
    pdf.totals({{w("Total excl. VAT", "Total HT"), amountText(total - vat, w)},
                {w("VAT", "TVA"), amountText(vat, w)},
                {w("Total incl. VAT", "Total TTC"), amountText(total, w) + " EUR", true}});
    if (const std::string remark = textOf(field(header, "remark")); !remark.empty())
        pdf.paragraph(w("Remark: ", "Remarque : ") + remark);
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
    const bool credit = field(invoice, "type") == "CREDIT_NOTE"
                        || numberOf(field(invoice, "amount")) < 0;
    const std::string title = credit ? creditNoteWords(w).title
                                     : w("Supplier invoice", "Facture fournisseur");
    std::string number = textOf(field(invoice, "supplierInvoice"));
    if (number.empty())
        number = textOf(field(invoice, "invoiceReference"));
    PdfDocument pdf;
    pdf.setTitle(title + " " + number);
    pdf.titleBlock(issuerLines(state),
                   title,
                   {{w("Number", "Numéro"), number},
                    {w("Our reference", "Notre référence"),
                     textOf(field(invoice, "invoiceReference"))},
                    {w("Date", "Date"), dateText(field(invoice, "invoiceDate"))},
                    {w("Due date", "Échéance"), dateText(field(invoice, "dueDate"))},
                    {w("Supplier", "Fournisseur"), textOf(field(invoice, "supplierCode"))},
                    {w("Supplier VAT number", "TVA fournisseur"),
                     textOf(field(invoice, "supplierVatIntracom"))}});
    pdf.parties({{w("Supplier", "Fournisseur"),
                  withFirst(supplierName(invoice), addressLines(invoice, "supplier"))}});
    std::vector<TableRow> rows;
    const json &details = field(invoice, "details");
    for (const auto &line : details.is_array() ? details : json::array())
        rows.push_back(arrivalRow(line,
                                  numberOf(field(line, "price")),
                                  numberOf(field(line, "amountExcludingVat")),
                                  w));
    pdf.table(arrivalColumns(w), rows);
    // The VAT by rate as the invoice posts it (its amounts keep their sign).
    VatByRate split;
    const json &vat = field(invoice, "vatBreakdowns");
    for (const auto &row : vat.is_array() ? vat : json::array()) {
        VatOfARate &rate = split[numberOf(field(row, "vatRate"))];
        rate.base += numberOf(field(row, "vatBase"));
        rate.amount += numberOf(field(row, "vatAmount"));
    }
    vatTable(pdf, split, w);
    // A supplier invoice's total holds its deposits beside the goods.
    std::vector<TotalRow> totals{{w("Total excl. VAT", "Total HT"),
                                  amountText(numberOf(field(invoice, "amountExcludingTax")), w)}};
    if (const double deposits = numberOf(field(invoice, "amountDeposit")); deposits != 0)
        totals.push_back({w("Deposits", "Consignes"), amountText(deposits, w)});
    totals.push_back({w("VAT", "TVA"), amountText(numberOf(field(invoice, "vatAmount")), w)});
    totals.push_back({w("Total incl. VAT", "Total TTC"),
                      amountText(numberOf(field(invoice, "amount")), w) + " EUR",
                      true});
    pdf.totals(totals);
    if (const std::string terms = textOf(field(invoice, "paymentConditionName")); !terms.empty())
        pdf.paragraph(w("Payment terms: ", "Conditions de paiement : ") + terms);
    const std::string stem = credit ? creditNoteWords(w).fileStem : "facture_fournisseur";
    return {safeFileName(stem + "_" + number, "pdf"), kPdfType, pdf.finish()};
}

} // namespace zavo::server::printing
