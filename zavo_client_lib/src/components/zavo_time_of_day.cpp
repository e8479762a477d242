/*
 * Converts times of day between stored text, text on display and typed text. Stored text is read
 * leniently and may give an hour or minute outside the day, which displayTimeOfDay copes with;
 * typed text is held to a strict form and range.
 */
#include "components/zavo_time_of_day.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTime>

namespace zavo {

std::optional<ZavoTimeOfDay> parseTimeOfDayText(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    const QStringList pieces = text->split(QLatin1Char(':'));
    if (pieces.size() < 2)
        return std::nullopt;
    bool hourRead = false;
    bool minuteRead = false;
    // "16:05:30" gives 16 and 5, and "25:70" is kept as 25 and 70. A piece that is no whole
    // number, as in "16:", gives none.
    const int hour = pieces.at(0).toInt(&hourRead);
    const int minute = pieces.at(1).toInt(&minuteRead);
    if (!hourRead || !minuteRead)
        return std::nullopt;
    return ZavoTimeOfDay{hour, minute};
}

std::optional<QString> formatTimeOfDayText(const std::optional<ZavoTimeOfDay> &time)
{
    if (!time)
        return std::nullopt;
    const auto twoDigits = [](int value) {
        // Pads but never cuts: 5 becomes "05" and 100 stays "100".
        return QString::number(value).rightJustified(2, QLatin1Char('0'));
    };
    return twoDigits(time->hour) + QLatin1Char(':') + twoDigits(time->minute);
}

QString displayTimeOfDay(const std::optional<ZavoTimeOfDay> &time, const QLocale &locale)
{
    if (!time)
        return QStringLiteral("\u2014");
    const QTime clock(time->hour, time->minute);
    if (!clock.isValid()) // a stored text out of range is shown as stored
        return formatTimeOfDayText(time).value_or(QString());
    return locale.toString(clock, QLocale::ShortFormat);
}

std::optional<ZavoTimeOfDay> readTypedTimeOfDay(const QString &typed)
{
    // Minutes need both digits, so "7:05" is read and "7:5" is not; spaces around the time are
    // allowed. The expression is static, so it is built once.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})\\s*$"));
    const QRegularExpressionMatch match = form.match(typed);
    if (!match.hasMatch())
        return std::nullopt;
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    // The pattern admits no sign, so only the upper bounds need a test; "24:00" is refused.
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return ZavoTimeOfDay{hour, minute};
}

} // namespace zavo
