#include "printing/labels.h"

#include "domains/sales_records.h"
#include "domains/stock_records.h"
#include "json_values.h"
#include "printing/pdf_document.h"
#include "server_state.h"

#include <algorithm>

namespace zavo::server::printing {

namespace {

struct LabelLine
{
    std::string text;
    bool bold = false;
    double scale = 1; // of the label's base size
};

PrintedFile labelFile(const std::string &title,
                      const std::string &stem,
                      LabelSize size,
                      const std::vector<LabelLine> &lines,
                      const std::string &barcodeData)
{
    // Texts scale with the label, and shrink until everything fits on its
    // one page.
    double base = std::clamp(std::min(size.widthMm, size.heightMm * 1.6) / 9.0, 5.0, 11.0);
    for (int attempt = 0;; ++attempt) {
        PdfDocument pdf({size.widthMm, size.heightMm},
                        std::clamp(size.heightMm / 20, 1.5, 4.0),
                        base);
        pdf.setTitle(title);
        pdf.setPageNumbers(false);
        for (const auto &line : lines)
            if (!line.text.empty())
                pdf.paragraph(line.text, base * line.scale, line.bold);
        if (!barcodeData.empty()) {
            pdf.space(1);
            pdf.barcode(barcodeData, std::clamp(size.heightMm / 5, 4.0, 20.0), size.widthMm * 0.9);
        }
        if (pdf.pageCount() == 1 || attempt == 8)
            return {safeFileName(stem, "pdf"), kPdfType, pdf.finish()};
        base *= 0.85;
    }
}

json saleLine(ServerState &state, long long lineId)
{
    const auto line = state.store.find(sales::kLines, lineId);
    if (!line)
        throw recordNotFound("sale line " + std::to_string(lineId));
    return *line;
}

json saleHeaderOf(ServerState &state, const json &line)
{
    const auto id = memberOf(line, "headerId");
    const auto header = id.is_number_integer()
                            ? state.store.find(sales::kHeaders, id.get<long long>())
                            : std::nullopt;
    return header ? *header : json::object();
}

std::string quantities(const json &line, const Wording &w)
{
    std::string text;
    const auto add = [&](const char *key, const std::string &unit) {
        if (const std::string value = quantityText(numberOf(memberOf(line, key)), w); !value.empty())
            text += (text.empty() ? "" : "   ") + value + " " + unit;
    };
    add("box", w("box(es)", "colis"));
    add("unit", w("unit(s)", "pièce(s)"));
    add("weight", "kg");
    return text;
}

// The traceability answers of a lot: "Title: answer" for each answered
// attribute, a value-list answer by its item's name, a measure as a number,
// a ticked box as yes.
std::vector<LabelLine> traceabilityLines(ServerState &state, const json &lot, const Wording &w)
{
    std::vector<LabelLine> lines;
    const json &attributes = memberOf(lot, "lotAttributes");
    if (!attributes.is_array())
        return lines;
    for (const auto &attribute : attributes) {
        std::string answer;
        if (const json &id = memberOf(attribute, "valueInt"); id.is_number_integer()) {
            const auto item = state.store.find("ValueItem", id.get<long long>());
            answer = item ? textOf(memberOf(*item, "name")) : std::string();
        } else if (const json &text = memberOf(attribute, "valueText"); text.is_string()) {
            answer = text.get<std::string>();
        } else if (const json &number = memberOf(attribute, "valueDecimal"); number.is_number()) {
            answer = quantityText(number.get<double>(), w);
            if (answer.empty())
                answer = "0";
        } else if (const json &ticked = memberOf(attribute, "valueBool"); ticked.is_boolean()) {
            answer = ticked.get<bool>() ? w("yes", "oui") : w("no", "non");
        }
        if (!answer.empty())
            lines.push_back({textOf(memberOf(attribute, "title")) + ": " + answer, false, 0.8});
    }
    return lines;
}

// The lot's date as its product names it: a use-by date ("DLC") or a
// best-before date ("DDM"); the lot's copy of the product's settings when
// the product is gone.
LabelLine shelfLifeLine(ServerState &state,
                        const json &lot,
                        const std::string &until,
                        const Wording &w)
{
    const json &productId = memberOf(lot, "productId");
    const auto product = productId.is_number_integer()
                             ? state.store.find("Product", productId.get<long long>())
                             : std::nullopt;
    const std::string type = product
                                 ? textOf(memberOf(*product, "durationType"))
                                 : textOf(memberOf(memberOf(lot, "lotExtension"), "durationType"));
    const std::string words = type == "DDM" ? w("Best before ", "DDM ") : w("Use by ", "DLC ");
    return {words + until, true};
}

} // namespace

PrintedFile printLotLabel(ServerState &state,
                          long long lotId,
                          std::optional<LabelSize> size,
                          const Wording &w)
{
    const auto found = state.store.find(stock::kLots, lotId);
    if (!found)
        throw recordNotFound("lot " + std::to_string(lotId));
    const json &lot = *found;
    const std::string code = textOf(memberOf(lot, "lotCode"));
    std::vector<LabelLine> lines{
        {textOf(memberOf(lot, "label1")), true, 1.3},
        {w("Product ", "Article ") + textOf(memberOf(lot, "productCode"))},
        {w("Lot ", "Lot ") + code, true},
        {w("Supplier ", "Fournisseur ") + textOf(memberOf(lot, "supplierCompanyName"))},
    };
    if (const std::string supplierLot = textOf(memberOf(lot, "supplierLot")); !supplierLot.empty())
        lines.push_back({w("Supplier lot ", "Lot fournisseur ") + supplierLot});
    if (const std::string received = dateText(memberOf(lot, "deliveryDate")); !received.empty())
        lines.push_back({w("Received ", "Reçu le ") + received});
    if (const std::string until = dateText(memberOf(lot, "durationDate")); !until.empty())
        lines.push_back(shelfLifeLine(state, lot, until, w));
    for (auto &line : traceabilityLines(state, lot, w))
        lines.push_back(std::move(line));
    return labelFile(w("Lot label ", "Etiquette lot ") + code,
                     "etiquette_lot_" + code,
                     size.value_or(LabelSize{}),
                     lines,
                     code);
}

PrintedFile printTraceabilityLabel(ServerState &state,
                                   long long lineId,
                                   std::optional<LabelSize> size,
                                   const Wording &w)
{
    const json line = saleLine(state, lineId);
    const json header = saleHeaderOf(state, line);
    const std::string lotCode = textOf(memberOf(line, "lotCode"));
    // A stored line names its lot by id only; the lot carries the dates and answers.
    const json &lotId = memberOf(line, "lotId");
    const auto found = lotId.is_number_integer() ? state.store.find(stock::kLots, lotId.get<long long>())
                                                 : std::nullopt;
    const json lot = found ? *found : json::object();
    std::vector<LabelLine> lines{
        {textOf(memberOf(line, "label1")), true, 1.3},
        {w("Product ", "Article ") + textOf(memberOf(line, "productCode"))},
        {lotCode.empty() ? std::string() : w("Lot ", "Lot ") + lotCode, true},
        {quantities(line, w)},
        {w("Customer ", "Client ") + textOf(memberOf(header, "customerCompanyName"))},
        {w("Document ", "Document ") + textOf(memberOf(header, "header")) + "  "
         + dateText(memberOf(header, "deliveryDate"))},
    };
    if (const std::string supplierLot = textOf(memberOf(lot, "supplierLot")); !supplierLot.empty())
        lines.push_back({w("Supplier lot ", "Lot fournisseur ") + supplierLot});
    if (const std::string until = dateText(memberOf(lot, "durationDate")); !until.empty())
        lines.push_back(shelfLifeLine(state, lot, until, w));
    for (auto &answer : traceabilityLines(state, lot, w))
        lines.push_back(std::move(answer));
    const std::string barcode = lotCode.empty() ? textOf(memberOf(line, "productCode")) : lotCode;
    return labelFile(w("Traceability label ", "Etiquette de traçabilité ") + barcode,
                     "etiquette_tracabilite_" + std::to_string(lineId),
                     size.value_or(LabelSize{}),
                     lines,
                     barcode);
}

PrintedFile printPreparationLabel(ServerState &state, long long lineId, const Wording &w)
{
    const json line = saleLine(state, lineId);
    const json header = saleHeaderOf(state, line);
    const std::string number = textOf(memberOf(header, "header"));
    std::string customer = textOf(memberOf(header, "customerCompanyName"));
    if (customer.empty())
        customer = textOf(memberOf(header, "customerCommercialName"));
    const std::vector<LabelLine> lines{
        {customer, true, 1.4},
        {textOf(memberOf(header, "deliveryRoundName")).empty()
             ? std::string()
             : w("Round ", "Tournée ") + textOf(memberOf(header, "deliveryRoundName"))},
        {w("Order ", "Commande ") + number + "  " + dateText(memberOf(header, "deliveryDate"))},
        {textOf(memberOf(line, "productCode")) + "  " + textOf(memberOf(line, "label1")), true},
        {quantities(line, w), true, 1.2},
        {textOf(memberOf(line, "preparationInstructions1"))},
    };
    const std::string barcode = number + "-" + textOf(memberOf(line, "position"));
    return labelFile(w("Preparation label ", "Etiquette de préparation ") + barcode,
                     "etiquette_preparation_" + std::to_string(lineId),
                     LabelSize{100, 60},
                     lines,
                     barcode);
}

} // namespace zavo::server::printing
