/*
 * Turns delegation data into values for saving and display: day bounds, a pre-save check, and
 * texts, colours and chip positions. The functions keep no state and can be called in any order.
 * The save check compares instants, so it relies on bounds such as those built here, where a day's
 * end falls after its own start. The chip layout measures text with the caller's font metrics, so
 * painting must use the same font.
 */
#include "pages/settings/users/delegation_rules.h"

#include "l10n/tx.h"
#include "models/user/user.h"

#include <QDate>
#include <QFontMetrics>
#include <QLocale>

namespace zavo {

ZavoDateTime delegationStartOf(const QDate &day)
{
    return ZavoDateTime::local(day.year(), day.month(), day.day());
}

ZavoDateTime delegationEndOf(const QDate &day)
{
    return ZavoDateTime::local(day.year(), day.month(), day.day(), 23, 59, 59, 999999);
}

std::optional<QString> delegationSaveError(std::optional<qint64> delegate,
                                           const QList<qint64> &holders,
                                           const std::optional<ZavoDateTime> &start,
                                           const std::optional<ZavoDateTime> &end)
{
    // The checks run in this order and the first failure wins, so with no holder and reversed
    // dates the holder message is returned.
    if (holders.isEmpty())
        return tx("Select at least one holder salesperson.",
                  "Sélectionnez au moins un commercial titulaire.");
    // With no delegate chosen this check is skipped, and a missing delegate gives no error here.
    if (delegate && holders.contains(*delegate))
        return tx("The delegate cannot be one of the holders.",
                  "Le délégataire ne peut pas figurer parmi les titulaires.");
    // A missing bound gives the same message as a reversed range. Equal instants pass, and so does
    // a one-day delegation, whose end is 23:59:59 on the day it starts.
    if (!start || !end || *end < *start)
        return tx("The end date must be on or after the start date.",
                  "La date de fin doit être postérieure ou égale à la date de début.");
    return std::nullopt;
}

QString delegationDateText(const ZavoDateTime &date, bool french)
{
    // Converted before the day is read, since the calendar day depends on the zone: 22:30 UTC on
    // 31 March is already 1 April at UTC+2.
    const ZavoDateTime local = date.toLocal();
    const QDate day(local.year(), local.month(), local.day());
    return day.toString(french ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy"));
}

QString userDisplayName(const User &user)
{
    // Trimming drops the joining space when one name is empty, and leaves nothing when both are,
    // which selects the login.
    const QString name = (user.firstname + QLatin1Char(' ') + user.lastname).trimmed();
    return name.isEmpty() ? user.username : name;
}

QString userNameOf(const QHash<qint64, User> &users, qint64 id)
{
    const auto found = users.constFind(id);
    return found == users.constEnd() ? QStringLiteral("#%1").arg(id) : userDisplayName(*found);
}

DelegationStatusLook delegationStatusLook(const QString &status, bool french)
{
    if (status == QLatin1String("active"))
        return {QStringLiteral("Active"), QColor(0xFF00B243)};
    if (status == QLatin1String("planned"))
        return {french ? QStringLiteral("Planifiée") : QStringLiteral("Planned"),
                QColor(0xFF1D4ED8)};
    return {QStringLiteral("Terminée"), QColor(0xFF737373)};
}

// With width 100, padding 12, gap 4 and two names 40 wide, the first chip takes 0 to 52 and the
// second would start at 56 and end at 108, so its name is elided to 100 - 56 - 12 = 32.
QList<HolderChip> holderChipsWithin(
    const QStringList &names, const QFontMetrics &metrics, int width, int padding, int gap)
{
    QList<HolderChip> chips;
    int left = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const int whole = metrics.horizontalAdvance(names[i]) + padding;
        if (left + whole <= width) {
            chips.append({left, whole, names[i]});
            left += whole + gap;
            continue;
        }
        const QString cut = metrics.elidedText(names[i], Qt::ElideRight, width - left - padding);
        if (!cut.isEmpty()) {
            chips.append({left, metrics.horizontalAdvance(cut) + padding, cut});
        } else if (!chips.isEmpty()) {
            // A chip already in the list is whole, because a cut one ends the loop, so it belongs
            // to name i - 1. Allowing one pixel less than the full name forces the ellipsis.
            HolderChip &last = chips.last();
            const QString &name = names[i - 1];
            last.text = metrics.elidedText(name,
                                           Qt::ElideRight,
                                           metrics.horizontalAdvance(name) - 1);
            last.width = metrics.horizontalAdvance(last.text) + padding;
        }
        // Names after the first that does not fit get no chip, even if a shorter one would fit.
        break;
    }
    return chips;
}

} // namespace zavo
