#include "domains/credit_limits.h"

#include "domains/credit_notes.h"
#include "domains/document_kit.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string_view>

namespace zavo::server {

namespace {

constexpr double kCent = 0.005;
// Quantities a credit note's line is given, to the gram.
constexpr int kQuantityDecimals = 3;
constexpr double kQuantityNoise = 0.0005;

// `value` to `decimals`, with `separator` for its point; a quantity drops
// the zeros its decimals end with ("5", "1.25").
std::string figureText(double value, int decimals, char separator, bool trimmed = false)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    if (trimmed && out.find('.') != std::string::npos) {
        out.erase(out.find_last_not_of('0') + 1);
        if (out.back() == '.')
            out.pop_back();
    }
    if (const auto point = out.find('.'); point != std::string::npos)
        out[point] = separator;
    return out;
}
std::string amountText(double value, char separator)
{
    return figureText(value, 2, separator);
}
std::string quantityText(double value, char separator)
{
    return figureText(value, kQuantityDecimals, separator, true);
}

// "line 2 of VE000277 (SAUM01)", in either language.
struct LineName
{
    std::string english, french, detail;
};
LineName nameOf(ServerState &state, const CreditSide &side, const json &line)
{
    const json header = item(state, side.headers, memberOf(line, "headerId"));
    const std::string number = textOr(memberOf(header, "header"));
    const std::string position = std::to_string(integerOr(memberOf(line, "position")));
    const std::string product = textOr(memberOf(line, "productCode"));
    return {"line " + position + " of " + number + " (" + product + ")",
            "la ligne " + position + " de " + number + " (" + product + ")",
            "line " + std::to_string(integerOr(memberOf(line, "id")))};
}

// The line a credit note credits, with the invoice that billed it:
// "line 2 of VE000277 (EPIC01), invoice FA000031".
LineName creditedNameOf(ServerState &state, const CreditSide &side, const json &line)
{
    LineName name = nameOf(state, side, line);
    const json header = item(state, side.headers, memberOf(line, "headerId"));
    const json invoice = item(state, side.invoices, memberOf(header, "invoiceId"));
    if (const std::string number = textOr(memberOf(invoice, "invoiceReference")); !number.empty()) {
        name.english += ", invoice " + number;
        name.french += ", facture " + number;
    }
    return name;
}

// The lines of credit notes made against the line, but `leavingOut`.
std::vector<DocumentCache::Document> creditLinesOf(ServerState &state,
                                                   const CreditSide &side,
                                                   long long lineId,
                                                   long long leavingOut)
{
    std::vector<DocumentCache::Document> lines;
    for (auto &line : state.store.findSharedBy(side.lines, kCreditedLineKey, lineId))
        if (integerOr(memberOf(*line, "id")) != leavingOut)
            lines.push_back(std::move(line));
    return lines;
}

// What credit notes' lines credit of the line they name, and the quantity,
// along the line's pricing base, their returns took back, each typed either
// side of zero. A price credit leaves the goods with the customer: it takes none.
struct Credited
{
    double amount = 0;
    double returned = 0;
    ReturnedGoods goods{};
};
Credited creditedBy(ServerState &state,
                    const CreditSide &side,
                    const std::vector<DocumentCache::Document> &lines)
{
    Credited credited;
    for (const auto &line : lines) {
        const json header = item(state, side.headers, memberOf(*line, "headerId"));
        if (!isCreditNote(header))
            continue;
        credited.amount += std::abs(side.billedOfLine(state, header, *line));
        if (!takesGoodsBack(header))
            continue;
        credited.returned += std::abs(side.pricedQuantity(*line));
        const json &layer = activeLayer(*line);
        for (std::size_t key = 0; key < credited.goods.size(); ++key)
            credited.goods[key] += std::abs(number(memberOf(layer, kGoodsKeys[key])));
    }
    return credited;
}

// A copy of `line` carrying `share` of its goods, each quantity of each of
// its layers scaled alike, and none beyond what the returns left of it: a
// return lowered to 1 box and 4 kg of 2 boxes and 10 kg leaves 1 box, not
// the 1.2 the 6 kg left would share, and so 1 crate to credit.
json withShareOfGoods(json line, double share, const ReturnedGoods &returned)
{
    const auto scale = [share, &returned](json &layer) {
        for (std::size_t key = 0; key < returned.size(); ++key) {
            const auto found = layer.find(kGoodsKeys[key]);
            if (found == layer.end() || !found->is_number())
                continue;
            const double whole = found->get<double>();
            double kept = whole * share;
            if (whole > 0)
                kept = std::min(kept, std::max(whole - returned[key], 0.0));
            *found = roundTo(kept, kQuantityDecimals);
        }
    };
    scale(line);
    for (const char *snapshot : {"orderDetail", "quoteDetail"})
        if (const auto found = line.find(snapshot); found != line.end() && found->is_object())
            scale(*found);
    return line;
}

// The line as a later credit note copies it: the goods the earlier returns
// did not take back, when they took some but not all; the whole line else.
json goodsLeftOf(const CreditSide &side, const json &line, const CreditLeft &credited)
{
    const double whole = std::abs(side.pricedQuantity(line));
    const double left = whole - credited.returned;
    if (credited.returned < kQuantityNoise || left < kQuantityNoise)
        return line;
    return withShareOfGoods(line, left / whole, credited.returnedGoods);
}

// How a refusal of a line crediting beyond what is left words it:
// "Line 1 of AV000012 (EPIC01) credits 34.00 where 25.50 are left to credit
// on line 2 of VE000277 (EPIC01)."; what is asked may name its measure
// ("takes back 2 boxes").
struct BeyondWording
{
    const char *code;
    std::string (*figure)(double, char);
    const char *english, *englishLeft, *french, *frenchLeft;
    const char *englishOne = "", *englishMany = "", *frenchMeasure = "";
};
constexpr BeyondWording kBeyondBilled{"CREDIT_NOTE_BEYOND_BILLED",
                                      amountText,
                                      " credits ",
                                      " are left to credit on ",
                                      " crédite ",
                                      " à créditer sur "};
constexpr BeyondWording kBeyondReturnable{"CREDIT_NOTE_BEYOND_RETURNABLE",
                                          quantityText,
                                          " takes back ",
                                          " are left to take back from ",
                                          " reprend ",
                                          " à reprendre sur "};
constexpr BeyondWording kBeyondReturnableBoxes{"CREDIT_NOTE_BEYOND_RETURNABLE",
                                               quantityText,
                                               " takes back ",
                                               " are left to take back from ",
                                               " reprend ",
                                               " à reprendre sur ",
                                               " box",
                                               " boxes",
                                               " colis"};

// What a refusal says of the credit note's line: its number and position
// once stored, "The new credit note" while it is made (and rolled back).
LineName subjectOf(ServerState &state,
                   const CreditSide &side,
                   const json &line,
                   const json &source,
                   CreditNoteCheck check)
{
    if (check == CreditNoteCheck::Made)
        return {"The new credit note", "Le nouvel avoir", nameOf(state, side, source).detail};
    LineName own = nameOf(state, side, line);
    own.english[0] = 'L';
    own.french = "La " + own.french.substr(3);
    return own;
}

[[noreturn]] void refuseBeyond(ServerState &state,
                               const CreditSide &side,
                               const BeyondWording &wording,
                               const json &line,
                               const json &source,
                               double asked,
                               double left,
                               CreditNoteCheck check)
{
    const LineName own = subjectOf(state, side, line, source, check);
    const LineName from = creditedNameOf(state, side, source);
    const std::string &english = own.english;
    left = std::max(left, 0.0);
    throw ApiError(409,
                   wording.code,
                   english + wording.english + wording.figure(asked, '.')
                       + (std::abs(asked - 1) < kQuantityNoise ? wording.englishOne
                                                               : wording.englishMany)
                       + " where " + wording.figure(left, '.') + wording.englishLeft + from.english
                       + ".",
                   own.french + wording.french + wording.figure(asked, ',') + wording.frenchMeasure
                       + " alors qu'il reste " + wording.figure(left, ',') + wording.frenchLeft
                       + from.french + ".",
                   own.detail);
}

} // namespace

void keepCreditedLines(CollectionSchema &lines)
{
    lines.hiddenFields.push_back(kCreditedLineKey);
    lines.indexedFields.push_back(kCreditedLineKey);
    lines.indexes.push_back({kCreditedLineKey});
}

CreditLeft creditLeftOn(ServerState &state,
                        const CreditSide &side,
                        const json &line,
                        long long leavingOut)
{
    const json header
        = mustFind(state, side.headers, integerOr(memberOf(line, "headerId")), "document");
    const auto credits = creditLinesOf(state, side, integerOr(memberOf(line, "id")), leavingOut);
    CreditLeft left;
    left.amount = number(memberOf(activeLayer(line), side.amount));
    left.billed = side.billedOfLine(state, header, line);
    const Credited credited = creditedBy(state, side, credits);
    left.left = left.billed - credited.amount;
    left.returned = credited.returned;
    left.returnedGoods = credited.goods;
    // A line billed nothing (free goods) is left to credit until a credit
    // note takes it: its goods come back once.
    left.creditable = std::abs(left.billed) > kCent ? left.left > kCent : credits.empty();
    return left;
}

[[noreturn]] void refuseCredited(ServerState &state, const CreditSide &side, const json &line)
{
    const LineName name = nameOf(state, side, line);
    throw ApiError(409,
                   "CREDIT_NOTE_LINE_CREDITED",
                   "Nothing is left to credit on " + name.english
                       + ": its credit notes already credit all it billed.",
                   "Il ne reste rien à créditer sur " + name.french
                       + " : ses avoirs créditent déjà tout ce qu'elle a facturé.",
                   name.detail);
}

std::vector<CreditedLine> creditedLines(ServerState &state,
                                        const CreditSide &side,
                                        const std::vector<json> &lines,
                                        bool chosenLines)
{
    std::vector<CreditedLine> credited;
    const json *spent = nullptr;
    bool goods = false;
    for (const auto &line : lines) {
        if (memberOf(line, "lineType") == "") {
            credited.push_back({line, std::nullopt});
            continue;
        }
        const CreditLeft left = creditLeftOn(state, side, line);
        if (!left.creditable) {
            if (chosenLines)
                refuseCredited(state, side, line);
            spent = spent ? spent : &line;
            continue;
        }
        goods = true;
        credited.push_back({goodsLeftOf(side, line, left), std::nullopt});
        const json &copy = credited.back().line;
        if (left.amount > 0 && left.left < left.amount - 1e-9)
            credited.back().price = creditedPrice(activeLayer(copy),
                                                  round2(left.left),
                                                  side.pricedQuantity(copy));
    }
    if (!goods && spent)
        refuseCredited(state, side, *spent);
    return credited;
}

namespace {

// The quantity `key` of the line's active layer, whichever side of zero it was typed.
double goodsOf(const json &line, const char *key)
{
    return std::abs(number(memberOf(activeLayer(line), key)));
}

// What the earlier returns left of the quantity `key` of `source`.
double returnableOf(const json &source, const CreditLeft &left, const char *key)
{
    const auto at = std::find_if(std::begin(kGoodsKeys),
                                 std::end(kGoodsKeys),
                                 [key](const char *k) { return std::string_view(k) == key; });
    return goodsOf(source, key) - left.returnedGoods[std::distance(std::begin(kGoodsKeys), at)];
}

} // namespace

void requireCreditsWithinBilled(ServerState &state,
                                const CreditSide &side,
                                long long creditNoteId,
                                CreditNoteCheck check)
{
    const json note = mustFind(state, side.headers, creditNoteId, "document");
    if (!isCreditNote(note))
        return;
    for (const auto &line : state.store.findSharedBy(side.lines, "headerId", creditNoteId)) {
        const auto credited = integerValue(memberOf(*line, kCreditedLineKey));
        if (!credited)
            continue;
        const json source = item(state, side.lines, *credited);
        if (!source.is_object())
            continue;
        const CreditLeft left = creditLeftOn(state, side, source, integerOr(memberOf(*line, "id")));
        const double credits = std::abs(side.billedOfLine(state, note, *line));
        if (credits > left.left + kCent)
            refuseBeyond(state, side, kBeyondBilled, *line, source, credits, left.left, check);
        if (!takesGoodsBack(note))
            continue;
        const double returns = std::abs(side.pricedQuantity(*line));
        const double returnable = std::abs(side.pricedQuantity(source)) - left.returned;
        if (returns > returnable + kQuantityNoise)
            refuseBeyond(state, side, kBeyondReturnable, *line, source, returns, returnable, check);
        // A line crediting crates credits one for each box it takes back:
        // boxes beyond those left credit crates never charged.
        if (!side.crateQuantity || memberOf(*line, "deposits").empty())
            continue;
        const double boxes = goodsOf(*line, side.crateQuantity);
        const double boxesLeft = returnableOf(source, left, side.crateQuantity);
        if (boxes > boxesLeft + kQuantityNoise)
            refuseBeyond(state, side, kBeyondReturnableBoxes, *line, source, boxes, boxesLeft, check);
    }
}

std::vector<long long> creditedDocuments(ServerState &state,
                                         const CreditSide &side,
                                         const json &header,
                                         const std::vector<json> &lines)
{
    if (!isCreditNote(header) || number(memberOf(header, "discount")) != 0)
        return {};
    const long long own = integerOr(memberOf(header, "parentId"));
    std::vector<long long> documents;
    std::set<long long> distinct;
    for (const auto &line : lines) {
        const json credited = item(state, side.lines, memberOf(line, kCreditedLineKey));
        documents.push_back(credited.is_object() ? integerOr(memberOf(credited, "headerId")) : own);
        distinct.insert(documents.back());
    }
    return distinct.size() > 1 ? documents : std::vector<long long>{};
}

double vatByDocument(double base, const std::map<long long, double> &byDocument, double rate)
{
    if (byDocument.empty())
        return round2(base * rate / 100.0);
    double vat = 0;
    for (const auto &[document, part] : byDocument)
        vat += round2(part * rate / 100.0);
    return round2(vat);
}

} // namespace zavo::server
