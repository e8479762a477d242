#include "components/formatter/zavo_date_text_input_formatter.h"

#include <QRegularExpression>
#include <QStringList>

namespace zavo {

namespace {

const QRegularExpression &dateRegex()
{
    static const QRegularExpression re(
        QStringLiteral("^[-+]$|^(\\+?-?\\d{1,8}|\\d{1,2}(/\\d{0,2}(/\\d{0,4})?)?)$"));
    return re;
}

bool isAsciiDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

std::optional<QDateTime> parseOffset(const QString &text, const QDateTime &now)
{
    if (text.size() == 1)
        return now;
    QString digits = text;
    bool negative = false;
    if (digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    else if (digits.startsWith(QLatin1Char('-'))) {
        digits.remove(0, 1);
        negative = true;
    }
    if (!isAsciiDigits(digits) || digits.size() > 9)
        return std::nullopt; // "+-3" is not a number
    const qint64 days = digits.toLongLong() * (negative ? -1 : 1);
    const QDateTime result = now.addSecs(days * 24 * 3600);
    if (!result.isValid())
        return std::nullopt;
    return result;
}

std::optional<QDateTime> parseRaw(const QString &text, const QDateTime &now)
{
    if (!isAsciiDigits(text))
        return std::nullopt;
    const QDate today = now.date();
    const int length = int(text.size());
    int day = 0;
    int month = today.month();
    int year = today.year();
    switch (length) {
    case 1:
    case 2:
        day = text.toInt();
        break;
    case 4:
        day = text.left(2).toInt();
        month = text.mid(2, 2).toInt();
        break;
    case 5:
    case 6:
        day = text.left(2).toInt();
        month = text.mid(2, 2).toInt();
        year = text.mid(4).toInt() + (today.year() / 100) * 100;
        break;
    case 8:
        day = text.left(2).toInt();
        month = text.mid(2, 2).toInt();
        year = text.mid(4, 4).toInt();
        break;
    default:
        return std::nullopt;
    }
    // QDate refuses what would otherwise roll over (31 February, month 13, day 0).
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return QDateTime(date, QTime(0, 0));
}

std::optional<QDateTime> parseSlash(const QString &text, const QDateTime &now)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() < 2)
        return std::nullopt;
    const QString day = parts.at(0).rightJustified(2, QLatin1Char('0'));
    const QString month = parts.at(1).rightJustified(2, QLatin1Char('0'));
    const QString year = parts.size() > 2 ? parts.at(2) : QString::number(now.date().year());
    return parseRaw(day + month + year, now);
}

} // namespace

ZavoTextEditValue ZavoDateTextInputFormatter::formatEditUpdate(
    const ZavoTextEditValue &oldValue, const ZavoTextEditValue &newValue) const
{
    if (newValue.text.isEmpty())
        return ZavoTextEditValue::collapsed(QString(), 0);
    const bool erasing = newValue.text.size() < oldValue.text.size();
    const std::optional<QString> typed = textTypedAtEnd(newValue, erasing);
    if (!typed)
        return oldValue;
    const QString &text = *typed;
    if (text.isEmpty() && erasing)
        return ZavoTextEditValue::collapsed(QString(), 0);
    if (!dateRegex().match(text).hasMatch())
        return oldValue;
    return ZavoTextEditValue::caretAtEnd(text);
}

std::optional<QDateTime> ZavoDateTextParser::parse(const QString &input, const QDateTime &now)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')))
        return parseOffset(text, now);
    if (text.contains(QLatin1Char('/')))
        return parseSlash(text, now);
    return parseRaw(text, now);
}

} // namespace zavo
