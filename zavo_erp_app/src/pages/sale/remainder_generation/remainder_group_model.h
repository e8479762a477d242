#pragma once

// The back-order lines grouped by customer, as a tree: each customer a top
// row, and under it the row of column headings and the customer's lines,
// orders and lines in the order received. Cells are role data (the page's
// ticks, the texts and colours of each line) painted by one delegate; the
// ticks themselves stay the page's, the model only reads them.
#include "components/data_list/zavo_data_row.h"
#include "pages/sale/remainder_generation/remainder_generation_rules.h"

#include <QAbstractItemModel>
#include <QDate>

namespace zavo {

class RemainderGroupModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Column {
        selectionColumn,
        orderColumn,
        productColumn,
        labelColumn,
        quantityColumn,
        motifColumn,
        dateColumn,
        columnTotal
    };
    enum class RowKind { group, heading, line };
    enum Roles { RowKindRole = Qt::UserRole + 1 };

    struct Line
    {
        remainder_generation::RemainderGenerationEntry entry;
        // The cells of the product to the date columns, in column order.
        QList<ZavoDataCell> cells;
    };
    struct Group
    {
        RemainderGenerationCustomer customer; // its orders as the search leaves them
        QList<Line> lines;
        QList<qint64> plannedIds;
        bool hasCheckbox = true; // false when every line is abandoned
    };

    explicit RemainderGroupModel(QObject *parent = nullptr);

    // The customers shown, the ticks read from `selection` (which must
    // outlive the model), dates coloured against `today`.
    void setCustomers(const QList<RemainderGenerationCustomer> &customers,
                      const remainder_generation::RemainderSelection *selection,
                      const QDate &today,
                      bool french);
    // The ticks changed: repaints the boxes.
    void selectionChanged();
    // The column headings, in the current language.
    static QString headingOf(int column);

    int groupCount() const { return int(m_groups.size()); }
    const Group &group(int group) const { return m_groups[group]; }
    RowKind kindOf(const QModelIndex &index) const;
    // The group a row belongs to, -1 for an invalid index.
    int groupOf(const QModelIndex &index) const;
    // The line a row shows, null for a group or heading row.
    const Line *lineOf(const QModelIndex &index) const;
    QModelIndex groupIndex(int group, int column = 0) const;
    QModelIndex lineIndex(int group, int line, int column = 0) const;
    Qt::CheckState groupCheckState(int group) const;
    bool isTicked(const Line &line) const;

    // The pointer's row, and whether it is over the row's order reference.
    QModelIndex hoveredRow() const { return m_hovered; }
    bool isOverReference() const { return m_overReference; }
    void setHover(const QModelIndex &row, bool overReference);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    Line makeLine(const remainder_generation::RemainderGenerationEntry &entry,
                  const QDate &today,
                  bool french) const;
    QVariant groupData(int group, int column, int role) const;
    QVariant lineData(const Line &line, int column, int role) const;
    void repaintRow(const QModelIndex &row);

    QList<Group> m_groups;
    const remainder_generation::RemainderSelection *m_selection = nullptr;
    QPersistentModelIndex m_hovered;
    bool m_overReference = false;
};

} // namespace zavo
