#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace zavo {

// An hour and a minute of the day, as a setting stores them (a cut-off time).
struct ZavoTimeOfDay
{
    int hour = 0;
    int minute = 0;

    bool operator==(const ZavoTimeOfDay &) const = default;
};

// Stored text to time: none for an absent or empty text or fewer than two
// ":"-separated pieces; otherwise the first two pieces read as whole numbers are
// the hour and the minute (no range test, later pieces ignored).
std::optional<ZavoTimeOfDay> parseTimeOfDayText(const std::optional<QString> &text);

// Time to stored text: none gives none; otherwise "HH:mm", each part padded to two.
std::optional<QString> formatTimeOfDayText(const std::optional<ZavoTimeOfDay> &time);

// What a time field shows: the time in the locale's short time format, or "—".
QString displayTimeOfDay(const std::optional<ZavoTimeOfDay> &time, const QLocale &locale);

// Text typed in the picker: "H:mm" or "HH:mm" within a day (0-23, 0-59), or none.
std::optional<ZavoTimeOfDay> readTypedTimeOfDay(const QString &typed);

} // namespace zavo
