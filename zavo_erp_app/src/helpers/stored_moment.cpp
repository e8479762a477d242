/*
 * Parses server dates in two steps, a strict shape check and then Qt's own parsing, and formats
 * the result for display.
 */
#include "helpers/stored_moment.h"

#include <QRegularExpression>

namespace zavo {

std::optional<QDateTime> storedMoment(const QString &text)
{
    static const QRegularExpression iso(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([T "
                       "]\\d{2}:\\d{2}(:\\d{2}(\\.\\d{1,9})?)?(Z|[+-]\\d{2}:?\\d{2})?)?$"));
    if (!iso.match(text).hasMatch())
        return std::nullopt;
    // Ten characters can only be a day alone.
    if (text.size() == 10) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        return date.isValid() ? std::optional(QDateTime(date, QTime(0, 0))) : std::nullopt;
    }
    QString normalised = text;
    normalised[10] = QLatin1Char('T');
    // Qt reads at most milliseconds.
    static const QRegularExpression longFraction(QStringLiteral("(\\.\\d{3})\\d+"));
    // Extra digits are cut, not rounded: ".665115" becomes ".665".
    normalised.replace(longFraction, QStringLiteral("\\1"));
    QDateTime moment = QDateTime::fromString(normalised, Qt::ISODateWithMs);
    if (!moment.isValid())
        return std::nullopt;
    // Text with "Z" or an offset is converted; text without one is already local.
    if (moment.timeSpec() != Qt::LocalTime)
        moment = moment.toLocalTime();
    return moment;
}

std::optional<QString> storedMomentText(const QString &text)
{
    const std::optional<QDateTime> moment = storedMoment(text);
    if (!moment)
        return std::nullopt;
    // The test follows the conversion, so "2026-12-17T23:00:00Z" at UTC+1 shows as "18/12/2026".
    if (moment->time() == QTime(0, 0))
        return moment->date().toString(QStringLiteral("dd/MM/yyyy"));
    return moment->toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

} // namespace zavo
