#pragma once

#include "models/sidebar_item_model.h"

#include <QAbstractListModel>

#include <functional>

namespace zavo {

// The rows the side bar shows: its top entries (Home), then each group's
// title followed by the group's entries. Title rows are neither enabled nor
// selectable, so the keyboard only stops on entries. Whether an entry is the
// selected one is role data, asked of `isSelected` when a row is read.
class SideBarMenuModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        KindRole = Qt::UserRole + 1, // RowKind
        PathRole,
        IconRole,        // SideBarIcon as int
        SelectedRole,    // bool
        LastInGroupRole, // bool: the group's gap follows this row
    };
    enum class RowKind { top, title, entry };

    struct Row
    {
        RowKind kind = RowKind::entry;
        SidebarItemModel item; // the title's text in item.label for a title row
        bool lastInGroup = false;

        bool operator==(const Row &) const = default;
    };

    using Selection = std::function<bool(const SidebarItemModel &item, bool isTop)>;

    explicit SideBarMenuModel(QObject *parent = nullptr);

    void setMenu(const QList<SidebarItemModel> &top, const QList<GroupedMenuModel> &groups);
    void setSelection(Selection isSelected) { m_isSelected = std::move(isSelected); }
    // Selection may have moved: every row repaints.
    void refreshSelection();

    const Row &row(int index) const { return m_rows.at(index); }
    bool isEntry(int index) const;
    int firstEntry() const;
    // Labels of the entries (top entries included), in order.
    QStringList entryLabels() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<Row> m_rows;
    Selection m_isSelected;
};

} // namespace zavo
