#pragma once

// The rules of the representative delegations apart from their widgets: the
// whole days a delegation covers, the checks before a save, how dates,
// people and statuses are shown.
#include "models/json/zavo_date_time.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QDate;
class QFontMetrics;

namespace zavo {

struct User;

// A delegation covers whole days: from the first instant of its first day
// to the last instant of its last day, in local time.
ZavoDateTime delegationStartOf(const QDate &day);
ZavoDateTime delegationEndOf(const QDate &day);

// The message of the first check a delegation fails before it is sent: no
// holder, the delegate among the holders, an end before the start.
std::optional<QString> delegationSaveError(std::optional<qint64> delegate,
                                           const QList<qint64> &holders,
                                           const std::optional<ZavoDateTime> &start,
                                           const std::optional<ZavoDateTime> &end);

// "dd/MM/yyyy" in French, "MM/dd/yyyy" otherwise.
QString delegationDateText(const ZavoDateTime &date, bool french);

// First and last name, else the login.
QString userDisplayName(const User &user);
// The display name of a known user, "#" and the id for one not loaded.
QString userNameOf(const QHash<qint64, User> &users, qint64 id);

struct DelegationStatusLook
{
    QString text;
    QColor colour;
};
// "active" green, "planned" blue, anything else grey "Terminée".
DelegationStatusLook delegationStatusLook(const QString &status, bool french);

// A holder's chip in the holders' cell: from `left`, `width` wide, showing `text`.
struct HolderChip
{
    int left = 0;
    int width = 0;
    QString text;
};
// The holders' chips side by side within `width`, each `padding` wider than
// its name and `gap` apart. Those that do not fit whole are told by an
// ellipsis: the first of them shows what fits of its name, or, with no room
// left, the chip before it is cut.
QList<HolderChip> holderChipsWithin(const QStringList &names,
                                    const QFontMetrics &metrics,
                                    int width,
                                    int padding = 12,
                                    int gap = 4);

} // namespace zavo
