#include "printing/labels.h"

#include "domains/sales_records.h"
#include "envelope.h"
#include "domains/stock_records.h"
#include "json_values.h"
#include "printing/pdf_document.h"
#include "server_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zavo::server::printing {

namespace {

struct LabelLine
{
    std::string text;
    bool bold = false;
    double scale = 1; // of the label's base size
};

// A dot of the 203-dpi printers labels go to: a barcode's modules are
// whole dots, or its bars come out of uneven widths no reader decodes.
constexpr double kDotMm = 25.4 / 203;
// The widest module a label spends on its barcode.
constexpr int kMostDotsPerModule = 4;
// Below this a label's text no longer reads.
constexpr double kSmallestTextPoints = 4;
// Code 128 wants ten modules of white on either side of its bars.
constexpr int kQuietModules = 10;

double marginOf(LabelSize size)
{
    return std::clamp(size.heightMm / 20, 1.5, 4.0);
}

// The width of one module of the barcode on a label of this width, in whole
// dots and no more than kMostDotsPerModule; 0 when not even one dot a module
// fits with its quiet zones.
double moduleWidthMm(LabelSize size, int modules)
{
    const double content = size.widthMm - 2 * marginOf(size);
    const double widest = std::min(size.widthMm / (modules + 2 * kQuietModules), content / modules);
    const int dots = std::min(kMostDotsPerModule, static_cast<int>(std::floor(widest / kDotMm)));
    return dots * kDotMm;
}

// The label drawn with its texts at `base` points; its page count tells
// whether it fits.
PdfDocument &drawLabel(PdfDocument &pdf,
                       const std::string &title,
                       LabelSize size,
                       double base,
                       const std::vector<LabelLine> &lines,
                       const std::string &barcodeData,
                       double moduleMm)
{
    pdf.setTitle(title);
    pdf.setPageNumbers(false);
    // Lines a quarter of their size apart: the label's height goes to its texts.
    pdf.setParagraphGap(base / 4);
    for (const auto &line : lines)
        if (!line.text.empty())
            pdf.paragraph(line.text, base * line.scale, line.bold);
    if (!barcodeData.empty()) {
        pdf.space(1);
        pdf.barcode(barcodeData, std::clamp(size.heightMm / 5, 4.0, 20.0), moduleMm, kDotMm);
    }
    return pdf;
}

bool fitsOnePage(const std::string &title,
                 LabelSize size,
                 double base,
                 const std::vector<LabelLine> &lines,
                 const std::string &barcodeData,
                 double moduleMm)
{
    PdfDocument pdf({size.widthMm, size.heightMm}, marginOf(size), base);
    return drawLabel(pdf, title, size, base, lines, barcodeData, moduleMm).pageCount() == 1;
}

std::string millimetres(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::round(value * 10) / 10);
    return text;
}

// A label too small for its texts at a readable size or for a barcode of
// whole dots is refused, naming the smallest size that holds them: as wide
// as the barcode needs, as tall as the texts need at that width.
[[noreturn]] void refuseSize(const std::string &title,
                             LabelSize size,
                             const std::vector<LabelLine> &lines,
                             const std::string &barcodeData,
                             int modules)
{
    LabelSize smallest = size;
    if (modules > 0)
        while (moduleWidthMm(smallest, modules) <= 0)
            smallest.widthMm = std::ceil(smallest.widthMm + 1);
    const auto fits = [&](double height) {
        const LabelSize candidate{smallest.widthMm, height};
        return fitsOnePage(title,
                           candidate,
                           kSmallestTextPoints,
                           lines,
                           barcodeData,
                           modules > 0 ? moduleWidthMm(candidate, modules) : 0);
    };
    double low = smallest.heightMm, high = std::max(smallest.heightMm, 1000.0);
    if (!fits(low)) {
        while (high - low > 1) {
            const double middle = std::floor((low + high) / 2);
            (fits(middle) ? high : low) = middle;
        }
        smallest.heightMm = high;
    }
    const std::string asked = millimetres(size.widthMm) + " × " + millimetres(size.heightMm) + " mm";
    const std::string least
        = millimetres(smallest.widthMm) + " × " + millimetres(smallest.heightMm) + " mm";
    throw ApiError(400,
                   "LABEL_SIZE_TOO_SMALL",
                   "A label of " + asked
                       + " cannot hold its texts and a barcode that reads: the smallest size for it is "
                       + least + ".",
                   "Une étiquette de " + asked
                       + " ne peut contenir ses textes et un code-barres lisible : la plus petite "
                         "taille pour elle est "
                       + least + ".",
                   "width");
}

// A code drawn as a barcode that would not read as printed is refused: Code
// 128 carries ASCII, and a scanner reads the bytes of an accented letter as
// other characters; a code too long for the symbol draws no barcode at all.
[[noreturn]] void refuseBarcode(const std::string &code, bool encodable)
{
    std::string named;
    for (std::size_t i = 0; i < code.size();) {
        std::size_t length = 1;
        while (i + length < code.size() && (static_cast<unsigned char>(code[i + length]) & 0xC0) == 0x80)
            ++length;
        const std::string character = code.substr(i, length);
        if (static_cast<unsigned char>(code[i]) >= 0x80 && named.find(character) == std::string::npos)
            named += (named.empty() ? "" : " ") + character;
        i += length;
    }
    if (!encodable || named.empty())
        throw ApiError(400,
                       "LABEL_BARCODE_UNREADABLE",
                       "The code \"" + code + "\" is too long to be printed as a barcode.",
                       "Le code « " + code + " » est trop long pour être imprimé en code-barres.");
    throw ApiError(400,
                   "LABEL_BARCODE_UNREADABLE",
                   "The code \"" + code + "\" holds characters a barcode does not carry (" + named
                       + "): a scanner would read another code, so its label is not printed.",
                   "Le code « " + code + " » contient des caractères qu'un code-barres ne porte pas ("
                       + named + ") : un lecteur lirait un autre code, son étiquette n'est donc pas "
                                 "imprimée.");
}

PrintedFile labelFile(const std::string &title,
                      const std::string &stem,
                      LabelSize size,
                      const std::vector<LabelLine> &lines,
                      const std::string &barcodeData)
{
    const int modules = barcodeData.empty() ? 0 : PdfDocument::barcodeModules(barcodeData);
    const bool ascii = std::all_of(barcodeData.begin(), barcodeData.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80;
    });
    if (!barcodeData.empty() && (modules == 0 || !ascii))
        refuseBarcode(barcodeData, modules > 0);
    const double moduleMm = modules > 0 ? moduleWidthMm(size, modules) : 0;
    if (modules > 0 && moduleMm <= 0)
        refuseSize(title, size, lines, barcodeData, modules);
    // Texts scale with the label, and shrink until everything fits on its
    // one page, never below a size that reads.
    std::vector<double> textSizes;
    for (double base = std::clamp(std::min(size.widthMm, size.heightMm * 1.6) / 9.0, 5.0, 11.0);
         base > kSmallestTextPoints;
         base *= 0.85)
        textSizes.push_back(base);
    textSizes.push_back(kSmallestTextPoints);
    for (const double base : textSizes) {
        PdfDocument pdf({size.widthMm, size.heightMm}, marginOf(size), base);
        if (drawLabel(pdf, title, size, base, lines, barcodeData, moduleMm).pageCount() == 1)
            return {safeFileName(stem, "pdf"), kPdfType, pdf.finish()};
    }
    refuseSize(title, size, lines, barcodeData, modules);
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

// "Customer Name"; nothing, not the word alone, when there is no name.
std::string named(const std::string &words, const std::string &name)
{
    return name.empty() ? std::string() : words + name;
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
        {named(w("Supplier ", "Fournisseur "), partnerName(lot, "supplier"))},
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
        {named(w("Customer ", "Client "), partnerName(header, "customer"))},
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
    const std::vector<LabelLine> lines{
        {partnerName(header, "customer"), true, 1.4},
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
