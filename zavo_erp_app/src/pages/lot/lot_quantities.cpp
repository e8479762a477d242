/*
 * Turns a lot's stock rows and history into figures and text, all in the one measure named by the
 * lot's buy unit letter. base() finds that letter, remaining() and delivered() read the matching
 * column of a stock row, and total(), cardFigures() and withUnit() build on those. A lot without a
 * usable letter gives zero, empty figures or empty text instead of an error.
 */
#include "pages/lot/lot_quantities.h"

#include "components/formatter/zavo_number_text_input_formatter.h"

namespace zavo::lotquantities {

std::optional<QString> base(const Lot &lot)
{
    if (!lot.lotExtension || !isMeasure(lot.lotExtension->defaultBuyUnitBase))
        return std::nullopt;
    return lot.lotExtension->defaultBuyUnitBase;
}

bool isMeasure(const QString &letter)
{
    return letter == u"B" || letter == u"U" || letter == u"W" || letter == u"V";
}

double remaining(const Stock &stock, const QString &letter)
{
    if (letter == u"B")
        return stock.totalBox;
    if (letter == u"U")
        return stock.totalUnit;
    if (letter == u"W")
        return stock.totalWeight;
    if (letter == u"V")
        return stock.totalVolume;
    return 0;
}

double delivered(const Stock &stock, const QString &letter)
{
    if (letter == u"B")
        return stock.salesBox;
    if (letter == u"U")
        return stock.salesUnit;
    if (letter == u"W")
        return stock.salesWeight;
    if (letter == u"V")
        return stock.salesVolume;
    return 0;
}

double total(const Lot &lot)
{
    const auto letter = base(lot);
    double sum = 0;
    if (letter && lot.stocks)
        for (const Stock &stock : *lot.stocks)
            sum += remaining(stock, *letter);
    return sum;
}

CardFigures cardFigures(const Lot &lot)
{
    CardFigures figures;
    const auto letter = base(lot);
    if (!letter)
        return figures;
    if (lot.stocks) {
        double actual = 0;
        double sold = 0;
        for (const Stock &stock : *lot.stocks) {
            actual += remaining(stock, *letter);
            sold += delivered(stock, *letter);
        }
        figures.actual = actual;
        figures.delivered = sold;
    }
    // From here ordered reads 0 even without history, whereas onOrder stays empty until there is a
    // history to sum.
    figures.ordered = 0.0;
    if (lot.lotHistory) {
        // The first ORDER entry wins and later ones are not added: orders of 10 and then 4 give
        // 10.
        for (const LotHistoryEntry &entry : lot.lotHistory->arrivalsEntries)
            if (entry.documentType == u"ORDER") {
                figures.ordered = entry.quantity;
                break;
            }
        // Sales lines count while their status is "N": lines of 3 (N), 5 (another status) and 2
        // (N) give 5.
        double onOrder = 0;
        for (const LotHistoryEntry &entry : lot.lotHistory->salesEntries)
            if (entry.status == u"N")
                onOrder += entry.quantity;
        figures.onOrder = onOrder;
    }
    return figures;
}

QString cardText(std::optional<double> value)
{
    return value ? QString::number(*value, 'f', 2) : QString();
}

QString measureText(const QString &letter, double value)
{
    if (!isMeasure(letter))
        return {};
    const bool counted = letter == u"B" || letter == u"U";
    const ZavoNumberTextInputFormatter format(counted ? 0 : 5,
                                              ZavoNumberFormatterOptions{}.negatives());
    return ZavoDoubleExtension::toStringFromFormatter(value, format);
}

QString withUnit(const Lot &lot, double value)
{
    const auto letter = base(lot);
    if (!letter)
        return {};
    QString text = measureText(*letter, value);
    // base() gave a letter, so the extension is known to be present and needs no second check.
    if (lot.lotExtension->defaultBuyUnitCode)
        text += u' ' + *lot.lotExtension->defaultBuyUnitCode;
    return text;
}

} // namespace zavo::lotquantities
