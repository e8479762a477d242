/*
 * Flattens the top entries and the groups into one list of rows and serves them to the view by
 * role. Whether a row is selected is not stored: data() asks the callback each time, so a change
 * of selection needs only refreshSelection(), not a new menu.
 */
#include "components/side_bar/side_bar_menu_model.h"

namespace zavo {

SideBarMenuModel::SideBarMenuModel(QObject *parent)
    : QAbstractListModel(parent)
{}

void SideBarMenuModel::setMenu(const QList<SidebarItemModel> &top,
                               const QList<GroupedMenuModel> &groups)
{
    QList<Row> rows;
    for (const SidebarItemModel &item : top)
        rows << Row{RowKind::top, item, false};
    for (const GroupedMenuModel &group : groups) {
        rows << Row{RowKind::title,
                    SidebarItemModel{group.title, {}, {}, {}},
                    group.items.isEmpty()};
        for (const SidebarItemModel &item : group.items)
            rows << Row{RowKind::entry, item, false};
        // The group's title was appended just above, so last() exists even for an empty group,
        // whose title then carries the flag.
        rows.last().lastInGroup = true;
    }
    // A reset makes views drop their current index and scroll position, so an equal menu only has
    // its selection read again.
    if (rows == m_rows) {
        refreshSelection();
        return;
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void SideBarMenuModel::refreshSelection()
{
    // With no rows there is no valid index range to announce.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {SelectedRole});
}

bool SideBarMenuModel::isEntry(int index) const
{
    // Accepts any number, including the -1 that an invalid QModelIndex gives as its row.
    return index >= 0 && index < m_rows.size() && m_rows[index].kind != RowKind::title;
}

int SideBarMenuModel::firstEntry() const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (isEntry(i))
            return i;
    return -1;
}

QStringList SideBarMenuModel::entryLabels() const
{
    QStringList out;
    for (const Row &row : m_rows)
        if (row.kind != RowKind::title)
            out << row.item.label;
    return out;
}

int SideBarMenuModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: no row has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SideBarMenuModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row.item.label;
    case KindRole:
        return int(row.kind);
    case PathRole:
        return row.item.path;
    case IconRole:
        return int(row.item.icon);
    case SelectedRole:
        return row.kind != RowKind::title && m_isSelected
               && m_isSelected(row.item, row.kind == RowKind::top);
    case LastInGroupRole:
        return row.lastInGroup;
    default:
        return {};
    }
}

Qt::ItemFlags SideBarMenuModel::flags(const QModelIndex &index) const
{
    if (!isEntry(index.row()))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace zavo

#include "moc_side_bar_menu_model.cpp"
