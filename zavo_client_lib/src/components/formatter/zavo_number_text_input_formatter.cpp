#include "components/formatter/zavo_number_text_input_formatter.h"

#include "extensions/zavo_double_extension.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace zavo {

namespace {

const QRegularExpression &numberRegex()
{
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

    const bool erasing = newValue.text.size() < oldValue.text.size();
    const std::optional<QString> typed = textTypedAtEnd(newValue, erasing);
    if (!typed)
        return oldValue;
    QString text = *typed;

    text = formatBasic(text, erasing);
    if (text.isEmpty() && erasing)
        return ZavoTextEditValue::collapsed(QString(), 0);

    if (m_decimals == 0 && !m_options.allowZero
        && (text == QLatin1String("0") || text == QLatin1String("-0")))
        text = oldValue.text;

    if (!numberRegex().match(text).hasMatch())
        return oldValue;

    if (text.startsWith(QLatin1Char('-')) && !m_options.allowNegative)
        text = oldValue.text;

    {
        const qsizetype sep = firstSeparatorIndex(text);
        QString integerPart = sep < 0 ? text : text.left(sep);
        if (integerPart.startsWith(QLatin1Char('-')))
            integerPart.remove(0, 1);
        if (integerPart.size() > m_options.integerNumber)
            text = oldValue.text;
    }

    if (const qsizetype sep = firstSeparatorIndex(text); sep >= 0)
        text.truncate(sep + 1 + m_decimals); // extra decimals are dropped, not refused

    if (const qsizetype sep = firstSeparatorIndex(text); sep >= 0) {
        text.replace(text.at(sep), shownSeparator().at(0));
        if (m_decimals == 0 && text.endsWith(shownSeparator()))
            text.remove(shownSeparator());
    }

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

QString ZavoDoubleExtension::toStringFromFormatter(double value,
                                                   const ZavoNumberTextInputFormatter &formatter)
{
    const double rounded = ZavoDoubleExtension::toPrecision(value, formatter.decimals());
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 1e21)
        return QString();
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
        if (std::fabs(shown - value) <= 1e-9 * std::max(1.0, std::fabs(value)))
            return own;
    }
    QString plain = QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
    plain.replace(QLatin1Char('.'), ZavoNumberTextInputFormatter::shownSeparator().at(0));
    return plain;
}

} // namespace zavo
