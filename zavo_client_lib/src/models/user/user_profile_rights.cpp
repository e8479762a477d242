#include "models/user/user_profile.h"

namespace zavo {

namespace {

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

} // namespace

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

QList<UserProfileRightUpdate> UserProfileRightUpdate::changes(const QList<Right> &held,
                                                              const QList<RightForList> &rows)
{
    QList<UserProfileRightUpdate> out;
    for (const RightForList &row : rows) {
        const Right *own = heldWithKey(held, row.key);
        if (row.selected && (!own || !sameFlags(*own, row))) {
            out.append({own ? RightAction::Update : RightAction::Create,
                        row.id,
                        row.canCreate,
                        row.canRead,
                        row.canUpdate,
                        row.canDelete,
                        row.canExecute});
        } else if (!row.selected && own) {
            UserProfileRightUpdate withdrawn;
            withdrawn.action = RightAction::Delete;
            withdrawn.rightId = row.id;
            out.append(withdrawn);
        }
    }
    return out;
}

} // namespace zavo
