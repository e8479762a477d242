/*
 * Moves profile rights between the stored lists and the rows of the editor. rowsFor merges the
 * catalogue with the held rights into rows; after editing, fromRows turns the ticked rows into the
 * rights of a new profile, while changes compares them with the held rights and gives only the
 * differences.
 */
#include "models/user/user_profile.h"

#include <algorithm>

namespace zavo {

namespace {

// The first match wins. The pointer refers into the caller's list and is valid only while that
// list is unchanged.
const Right *heldWithKey(const QList<Right> &held, const QString &key)
{
    for (const Right &right : held)
        if (right.key == key)
            return &right;
    return nullptr;
}

bool sameFlags(const Right &right, const RightForList &row)
{
    return right.canCreate == row.canCreate && right.canRead == row.canRead
           && right.canUpdate == row.canUpdate && right.canDelete == row.canDelete
           && right.canExecute == row.canExecute;
}

const RightForList *tickedWithId(const QList<RightForList> &rows, qint64 id)
{
    for (const RightForList &row : rows)
        if (row.selected && row.id == id)
            return &row;
    return nullptr;
}

bool holdsId(const QList<Right> &held, qint64 id)
{
    return std::any_of(held.cbegin(), held.cend(), [id](const Right &right) { return right.id == id; });
}

UserProfileRightUpdate entryFor(RightAction action, const RightForList &row)
{
    return {action, row.id, row.canCreate, row.canRead, row.canUpdate, row.canDelete, row.canExecute};
}

} // namespace

// Keeps catalogue order and takes id and comment from the catalogue; a held right whose key is not
// in the catalogue gets no row.
QList<RightForList> RightForList::rowsFor(const QList<Right> &catalogue, const QList<Right> &held)
{
    QList<RightForList> rows;
    rows.reserve(catalogue.size());
    for (const Right &right : catalogue) {
        RightForList row(right.comment, right.id, right.key);
        if (const Right *own = heldWithKey(held, right.key)) {
            row.selected = true;
            row.canCreate = own->canCreate;
            row.canRead = own->canRead;
            row.canUpdate = own->canUpdate;
            row.canDelete = own->canDelete;
            row.canExecute = own->canExecute;
        }
        rows.append(row);
    }
    return rows;
}

QList<UserProfileRightCreate> UserProfileRightCreate::fromRows(const QList<RightForList> &rows)
{
    QList<UserProfileRightCreate> out;
    for (const RightForList &row : rows)
        if (row.selected)
            out.append(
                {row.id, row.canCreate, row.canRead, row.canUpdate, row.canDelete, row.canExecute});
    return out;
}

// First the rights the profile holds, in its own order: withdrawn when no
// ticked row has its id, re-flagged when the row's flags differ; then the
// ticked rows it does not hold yet, in table order.
QList<UserProfileRightUpdate> UserProfileRightUpdate::changes(const QList<Right> &held,
                                                              const QList<RightForList> &rows)
{
    // For example, with rights 1 and 2 held, re-flagging 1, unticking 2 and ticking 3 gives Update
    // 1, Delete 2, Create 3.
    QList<UserProfileRightUpdate> out;
    for (const Right &own : held) {
        const RightForList *row = tickedWithId(rows, own.id);
        if (!row) {
            // The flags are left at their false defaults.
            UserProfileRightUpdate withdrawn;
            withdrawn.action = RightAction::Delete;
            withdrawn.rightId = own.id;
            out.append(withdrawn);
        } else if (!sameFlags(own, *row)) {
            out.append(entryFor(RightAction::Update, *row));
        }
    }
    for (const RightForList &row : rows) {
        if (!row.selected || holdsId(held, row.id))
            continue;
        // Rows with held ids were skipped above, so a match here can only be an earlier grant. Two
        // ticked rows with the same id thus give one Create, with the flags of the first.
        const bool listed = std::any_of(out.cbegin(), out.cend(), [&row](const auto &entry) {
            return entry.rightId == row.id;
        });
        if (!listed)
            out.append(entryFor(RightAction::Create, row));
    }
    return out;
}

} // namespace zavo
