/*
 * Keeps numeric fields to texts of an allowed shape and converts between those texts and doubles.
 * An edit passes through formatEditUpdate(): pasted figures lose foreign marks, a lone first
 * character is completed, then shape, sign, length, decimals and maximum are checked in that
 * order, and a refusal brings back the old text. Reading a whole text and showing a value reuse
 * the same path with an empty old value, so a refusal there comes out as empty text.
 */
#include "components/formatter/zavo_number_text_input_formatter.h"

#include "extensions/zavo_double_extension.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace zavo {

namespace {

const QRegularExpression &numberRegex()
{
    // Half-typed texts must pass too: "-", "12," and "0." match, while "007" and ",5" do not.
    static const QRegularExpression re(QStringLiteral("^-$|^-?(?:0|[1-9][0-9]*)([.,][0-9]*)?$"));
    return re;
}

const QList<QChar> &authorizedDecimalSeparators()
{
    static const QList<QChar> separators{QLatin1Char('.'), QLatin1Char(',')};
    return separators;
}

qsizetype firstSeparatorIndex(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (authorizedDecimalSeparators().contains(text.at(i)))
            return i;
    }
    return -1;
}

// The integer part of a pasted figure written with `grouping` between its
// thousands ("1.234.567", "1,234"): a first group of one to three digits, then
// groups of three.
bool groupsThousands(const QString &integerPart, QChar grouping)
{
    // "1.234.567" splits into 1, 234 and 567 and passes; "12.34" fails on its second group, and an
    // empty integer part fails on its first.
    const QStringList groups = integerPart.split(grouping);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString &group = groups.at(i);
        const bool sized = i == 0 ? group.size() >= 1 && group.size() <= 3 : group.size() == 3;
        if (!sized || !std::all_of(group.begin(), group.end(), [](QChar c) {
                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
            }))
            return false;
    }
    return true;
}

// "1.234,50" or "1,234.50" as a bank's page or a spreadsheet writes them: the
// last mark is the decimal one when both are there, a mark met twice groups the
// thousands. A single mark stays the decimal separator it is when typed.
QString withoutThousandsMarks(const QString &figure)
{
    // "1.234,50" has its last point before its last comma, so points group and the result is
    // "1234,50". "1.234.567" has no comma and becomes "1234567". "1,234" comes back unchanged, its
    // comma being read as the decimal mark.
    const qsizetype points = figure.count(QLatin1Char('.'));
    const qsizetype commas = figure.count(QLatin1Char(','));
    QChar grouping;
    if (points > 0 && commas > 0)
        grouping = figure.lastIndexOf(QLatin1Char('.')) < figure.lastIndexOf(QLatin1Char(','))
                       ? QLatin1Char('.')
                       : QLatin1Char(',');
    else if (points > 1 || commas > 1)
        grouping = points > 1 ? QLatin1Char('.') : QLatin1Char(',');
    else
        return figure;
    const QChar decimal = grouping == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
    // Two decimal marks, as in "1.2,3,4", make no figure; the text is left as it is for the
    // callers' number check to refuse.
    if (figure.count(decimal) > 1)
        return figure;
    const bool negative = figure.startsWith(QLatin1Char('-'));
    const qsizetype decimalAt = figure.indexOf(decimal);
    const QString integerPart = figure.mid(negative ? 1 : 0,
                                           decimalAt < 0 ? -1 : decimalAt - (negative ? 1 : 0));
    if (!groupsThousands(integerPart, grouping))
        return figure;
    // The grouping marks all stand before the decimal one here, so removing every one of them
    // cannot touch the decimals.
    return QString(figure).remove(grouping);
}

// A figure pasted or dropped as other programs write it: spaces of every kind
// (no-break ones, a cell's line end), a currency or percent sign, a typographic
// minus, a plus sign and thousands marks are what the keys would not have put in.
QString readablePastedFigure(const QString &pasted)
{
    QString figure;
    for (QChar c : pasted) {
        if (!c.isSpace() && c.category() != QChar::Symbol_Currency && c != QLatin1Char('%'))
            figure += c;
    }
    // The sign is looked for after spaces and currency signs are gone, so "€ − 3" also becomes
    // "-3".
    if (figure.startsWith(QChar(0x2212)) || figure.startsWith(QChar(0x2013)))
        figure[0] = QLatin1Char('-');
    else if (figure.startsWith(QLatin1Char('+')))
        figure.remove(0, 1);
    return withoutThousandsMarks(figure);
}

} // namespace

ZavoNumberTextInputFormatter::ZavoNumberTextInputFormatter(int decimals,
                                                           ZavoNumberFormatterOptions options)
    : m_decimals(decimals < 0 ? 0 : decimals)
    , m_options(options)
{}

const QString &ZavoNumberTextInputFormatter::shownSeparator()
{
    static const QString separator = QStringLiteral(",");
    return separator;
}

// Completes a text of one character after an optional sign, and returns longer ones unchanged.
// With decimals allowed, "0" becomes "0," and "-0" becomes "-0,"; "." becomes "0." for the caller
// to turn into a comma.
QString ZavoNumberTextInputFormatter::formatBasic(const QString &text, bool erasing) const
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (text.isEmpty() || text == QLatin1String("-"))
        return text;
    const QString sign = negative ? QStringLiteral("-") : QString();
    const QChar c = text.at(negative ? 1 : 0);
    const bool single = text.size() == (negative ? 2 : 1);
    if (!single)
        return text;
    if (erasing && c == QLatin1Char('0'))
        return sign + QLatin1Char('0'); // erasing "0," back to "0" keeps the comma away
    if (c == QLatin1Char('.') || c == QLatin1Char(','))
        return sign + QLatin1Char('0') + c;
    if (c == QLatin1Char('0'))
        return sign + QLatin1Char('0') + (m_decimals > 0 ? shownSeparator() : QString());
    return text;
}

ZavoTextEditValue ZavoNumberTextInputFormatter::formatEditUpdate(
    const ZavoTextEditValue &oldValue, const ZavoTextEditValue &newValue) const
{
    if (newValue.text.isEmpty())
        return ZavoTextEditValue::collapsed(QString(), 0);

    const auto [typed, erasing] = editedTextAtEnd(oldValue, newValue, &readablePastedFigure);
    if (!typed)
        return oldValue;
    QString text = *typed;

    // Comes before the shape check, which would refuse a lone "," that this turns into "0,".
    text = formatBasic(text, erasing);
    if (text.isEmpty() && erasing)
        return ZavoTextEditValue::collapsed(QString(), 0);

    // Unlike the shape check, the refusals of zero, sign, length and maximum put the old text back
    // and let it run through the remaining steps, so the caret ends up after it.
    if (m_decimals == 0 && !m_options.allowZero
        && (text == QLatin1String("0") || text == QLatin1String("-0")))
        text = oldValue.text;

    if (!numberRegex().match(text).hasMatch())
        return oldValue;

    if (text.startsWith(QLatin1Char('-')) && !m_options.allowNegative)
        text = oldValue.text;

    {
        // Only digits before the separator count: "-1234567,89" has 7 and passes a limit of 7.
        const qsizetype sep = firstSeparatorIndex(text);
        QString integerPart = sep < 0 ? text : text.left(sep);
        if (integerPart.startsWith(QLatin1Char('-')))
            integerPart.remove(0, 1);
        if (integerPart.size() > m_options.integerNumber)
            text = oldValue.text;
    }

    // Decimals are cut, not rounded: with 2 decimals "12,349" becomes "12,34". With none, "12,5"
    // becomes "12," and the next step removes the comma.
    if (const qsizetype sep = firstSeparatorIndex(text); sep >= 0)
        text.truncate(sep + 1 + m_decimals); // extra decimals are dropped, not refused

    if (const qsizetype sep = firstSeparatorIndex(text); sep >= 0) {
        text.replace(text.at(sep), shownSeparator().at(0));
        if (m_decimals == 0 && text.endsWith(shownSeparator()))
            text.remove(shownSeparator());
    }

    // Tested after the cut, on the number the field will show: with 2 decimals and a maximum of
    // 100, "100,004" is already "100,00" and passes. A lone "-" is no number yet and is let
    // through.
    if (m_options.maxValue && text != QLatin1String("-")) {
        const auto value = formatToDouble(text, true);
        if (!value || *value > *m_options.maxValue)
            text = oldValue.text;
    }

    return ZavoTextEditValue::caretAtEnd(text);
}

std::optional<double> ZavoNumberTextInputFormatter::formatToDouble(const QString &text,
                                                                   bool canBeNull,
                                                                   bool formatValue) const
{
    QString normalised = text;
    normalised.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    // The comma has become a point and the C locale reads it, so the result does not depend on the
    // user's language settings.
    double value = QLocale::c().toDouble(normalised.trimmed(), &ok);
    std::optional<double> result;
    if (ok) {
        if (formatValue)
            value = ZavoDoubleExtension::toPrecision(value, m_decimals);
        result = value;
    }
    if (!result && !canBeNull)
        return 0.0;
    return result;
}

std::optional<double> ZavoNumberTextInputFormatter::readAsEntered(const QString &text) const
{
    // The old value is empty, so a refused text yields an empty one, which reads as nullopt below.
    const QString entered = formatEditUpdate(ZavoTextEditValue::collapsed(QString(), 0),
                                             ZavoTextEditValue::collapsed(text, int(text.size())))
                                .text;
    return formatToDouble(entered, true);
}

std::optional<double> ZavoNumberTextInputFormatter::readFigure(const QString &text)
{
    QString figure = readablePastedFigure(text);
    figure.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = figure.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString ZavoDoubleExtension::toStringFromFormatter(double value,
                                                   const ZavoNumberTextInputFormatter &formatter)
{
    const double rounded = ZavoDoubleExtension::toPrecision(value, formatter.decimals());
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 1e21)
        return QString();
    // Written with exactly the formatter's decimals, so the formatter has none to cut; it turns
    // the point into a comma and applies its limits.
    const QString fixed = QString::number(rounded, 'f', formatter.decimals());
    return formatter
        .formatEditUpdate(ZavoTextEditValue::withoutSelection(QString()),
                          ZavoTextEditValue::withoutSelection(fixed))
        .text;
}

QString ZavoDoubleExtension::storedNumberText(double value,
                                              const ZavoNumberTextInputFormatter &formatter)
{
    if (!std::isfinite(value))
        return QString();
    const QString own = toStringFromFormatter(value, formatter);
    if (!own.isEmpty()) {
        const double shown = formatter.formatToDouble(own).value_or(0.0);
        // The formatter's text is used only if it reads back as the stored value, within a
        // tolerance relative above 1 and absolute below. With 2 decimals, 0.12345 gives "0,12",
        // which is 0.00345 off, so the full value is shown instead.
        if (std::fabs(shown - value) <= 1e-9 * std::max(1.0, std::fabs(value)))
            return own;
    }
    // The shortest digits that read back as the same double. The C locale puts in no thousands
    // marks, so the only point to replace is the decimal one.
    QString plain = QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
    plain.replace(QLatin1Char('.'), ZavoNumberTextInputFormatter::shownSeparator().at(0));
    return plain;
}

} // namespace zavo
