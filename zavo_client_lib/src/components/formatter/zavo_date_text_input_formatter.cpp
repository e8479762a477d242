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
    // Days of the calendar, not spans of 24 hours: the days summer time
    // starts and ends last 23 and 25 hours.
    const QDateTime result = now.addDays(days);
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

// The marks clerks put between day, month and year ("3.1.27", "3,1", "3-1-27",
// the keypad's decimal key among them) are the field's "/"; a "-" leading the
// text stays the sign of an offset.
QString withDateSlashes(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool afterDigit = i > 0 && text.at(i - 1).isDigit();
        if (c == QLatin1Char('.') || c == QLatin1Char(',') || (c == QLatin1Char('-') && afterDigit))
            text[i] = QLatin1Char('/');
    }
    return text;
}

// A date pasted or dropped keeps no spaces (a cell's line end, a no-break space).
QString readablePastedDate(const QString &pasted)
{
    QString date;
    for (QChar c : pasted) {
        if (!c.isSpace())
            date += c;
    }
    return date;
}

} // namespace

ZavoTextEditValue ZavoDateTextInputFormatter::formatEditUpdate(
    const ZavoTextEditValue &oldValue, const ZavoTextEditValue &newValue) const
{
    if (newValue.text.isEmpty())
        return ZavoTextEditValue::collapsed(QString(), 0);
    const auto [typed, erasing] = editedTextAtEnd(oldValue, newValue, &readablePastedDate);
    if (!typed)
        return oldValue;
    const QString text = withDateSlashes(*typed);
    if (text.isEmpty() && erasing)
        return ZavoTextEditValue::collapsed(QString(), 0);
    if (!dateRegex().match(text).hasMatch())
        return oldValue;
    return ZavoTextEditValue::caretAtEnd(text);
}

std::optional<QDateTime> ZavoDateTextParser::parse(const QString &input, const QDateTime &now)
{
    const QString text = withDateSlashes(input.trimmed());
    if (text.isEmpty())
        return std::nullopt;
    std::optional<QDateTime> date;
    if (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')))
        date = parseOffset(text, now);
    else if (text.contains(QLatin1Char('/')))
        date = parseSlash(text, now);
    else
        date = parseRaw(text, now);
    // The server keeps the days of 1900 to 2200: a year mistyped beyond (2207
    // for 2027) is told in the field instead of refused at the save.
    if (date && (date->date().year() < 1900 || date->date().year() > 2200))
        return std::nullopt;
    return date;
}

} // namespace zavo
