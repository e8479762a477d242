/*
 * Flattens customers, orders and lines into a two-level tree whose texts and colours stay fixed
 * until the next setCustomers(). A row's kind and group are read from its index alone, and data()
 * then answers from the group or line stored at that place. Ticks are the exception: they are
 * looked up in the shared selection when asked for, so whoever changes that selection has to call
 * selectionChanged() afterwards. The hovered row is kept here as well, and a change of it repaints
 * only the rows concerned.
 */
#include "pages/sale/remainder_generation/remainder_group_model.h"

#include "l10n/tx.h"

namespace zavo {

namespace rules = remainder_generation;

namespace {

constexpr QRgb kLate = 0xFFE40F0F;
constexpr QRgb kDueToday = 0xFFFD7F0B;

// A group row's internal id is 0; a row under group g carries g + 1.
constexpr quintptr kGroupRow = 0;

} // namespace

RemainderGroupModel::RemainderGroupModel(QObject *parent)
    : QAbstractItemModel(parent)
{}

// The tick column has no case of its own, so its heading is empty, as it is for a number outside
// the enum.
QString RemainderGroupModel::headingOf(int column)
{
    switch (column) {
    case orderColumn:
        return tx("Order", "Commande");
    case productColumn:
        return tx("Product", "Article");
    case labelColumn:
        return tx("Label", "Libellé");
    case quantityColumn:
        return tx("Quantity", "Quantité");
    case motifColumn:
        return tx("Reason", "Motif");
    case dateColumn:
        return tx("Remainder Date", "Date reliquat");
    default:
        return {};
    }
}

// Indexes held from the old list are void after the reset. `selection` is kept as a pointer and
// may be null, in which case groups and lines read as unticked.
void RemainderGroupModel::setCustomers(const QList<RemainderGenerationCustomer> &customers,
                                       const rules::RemainderSelection *selection,
                                       const QDate &today,
                                       bool french)
{
    beginResetModel();
    m_selection = selection;
    m_hovered = QPersistentModelIndex();
    m_overReference = false;
    m_groups.clear();
    m_groups.reserve(customers.size());
    for (const RemainderGenerationCustomer &customer : customers) {
        Group group;
        group.customer = customer;
        for (const rules::RemainderGenerationEntry &entry : rules::entriesOf(customer))
            group.lines.append(makeLine(entry, today, french));
        group.plannedIds = rules::plannedIds(customer);
        // With every line cancelled there is nothing to tick, so groupData() returns no check
        // state and a click on the box's place folds the card.
        group.hasCheckbox = !rules::allCancelled(customer);
        m_groups.append(std::move(group));
    }
    endResetModel();
}

// Works out text, colour and alignment once, so that data() only reads them; lateness is therefore
// judged against the `today` given to setCustomers().
RemainderGroupModel::Line RemainderGroupModel::makeLine(const rules::RemainderGenerationEntry &entry,
                                                        const QDate &today,
                                                        bool french) const
{
    const RemainderGenerationLine &line = entry.line;
    ZavoDataCell quantity(rules::quantityText(line));
    quantity.bold = true;
    quantity.alignment = Qt::AlignRight | Qt::AlignVCenter;
    ZavoDataCell date(rules::dateText(line.effectiveDeliveryDate, french));
    switch (rules::dueState(line.effectiveDeliveryDate, today)) {
    case rules::DueState::past:
        date.foreground = QColor::fromRgba(kLate);
        break;
    case rules::DueState::today:
        date.foreground = QColor::fromRgba(kDueToday);
        break;
    case rules::DueState::later:
        break;
    }
    // The order must match the columns from productColumn to dateColumn, because lineData() picks
    // a cell by column - productColumn: the date, column 6, is cell 6 - 2 = 4.
    return {entry,
            {ZavoDataCell(line.productCode),
             ZavoDataCell(line.label1.value_or(QStringLiteral("-"))),
             quantity,
             ZavoDataCell(line.remainder.motif),
             date}};
}

void RemainderGroupModel::selectionChanged()
{
    for (int g = 0; g < m_groups.size(); ++g) {
        const QModelIndex header = groupIndex(g);
        emit dataChanged(header, header, {Qt::CheckStateRole});
        if (!m_groups[g].lines.isEmpty())
            emit dataChanged(lineIndex(g, 0),
                             lineIndex(g, int(m_groups[g].lines.size()) - 1),
                             {Qt::CheckStateRole});
    }
}

// An invalid index also counts as a group, so test isValid() first where a real row is needed.
RemainderGroupModel::RowKind RemainderGroupModel::kindOf(const QModelIndex &index) const
{
    if (!index.isValid() || index.internalId() == kGroupRow)
        return RowKind::group;
    return index.row() == 0 ? RowKind::heading : RowKind::line;
}

// A child's group comes from its internal id, not from its row: id 3 means group 2.
int RemainderGroupModel::groupOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return -1;
    return index.internalId() == kGroupRow ? index.row() : int(index.internalId() - 1);
}

const RemainderGroupModel::Line *RemainderGroupModel::lineOf(const QModelIndex &index) const
{
    if (kindOf(index) != RowKind::line)
        return nullptr;
    const Group &group = m_groups[groupOf(index)];
    const int line = index.row() - 1;
    return line < group.lines.size() ? &group.lines[line] : nullptr;
}

QModelIndex RemainderGroupModel::groupIndex(int group, int column) const
{
    return index(group, column);
}

QModelIndex RemainderGroupModel::lineIndex(int group, int line, int column) const
{
    return index(line + 1, column, groupIndex(group));
}

Qt::CheckState RemainderGroupModel::groupCheckState(int group) const
{
    return m_selection ? rules::customerCheckState(m_groups[group].customer, *m_selection)
                       : Qt::Unchecked;
}

bool RemainderGroupModel::isTicked(const Line &line) const
{
    return m_selection && m_selection->contains(line.entry.id);
}

// Returns at once when nothing changed, as it is called on each mouse move. Bringing the row to
// column 0 makes moves between cells of one row compare equal. The old row is copied before
// m_hovered is overwritten, since both rows need repainting.
void RemainderGroupModel::setHover(const QModelIndex &row, bool overReference)
{
    const QModelIndex shown = row.isValid() ? row.siblingAtColumn(0) : QModelIndex();
    if (shown == QModelIndex(m_hovered) && overReference == m_overReference)
        return;
    const QModelIndex before = m_hovered;
    m_hovered = shown;
    m_overReference = overReference;
    repaintRow(before);
    repaintRow(shown);
}

void RemainderGroupModel::repaintRow(const QModelIndex &row)
{
    if (row.isValid())
        emit dataChanged(row.siblingAtColumn(0), row.siblingAtColumn(columnTotal - 1));
}

// The third line of group 2 is row 3 with id 3. Lines have no children, so a parent with an id
// other than 0 is refused.
QModelIndex RemainderGroupModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= columnTotal)
        return {};
    if (!parent.isValid())
        return row < m_groups.size() ? createIndex(row, column, kGroupRow) : QModelIndex();
    if (parent.internalId() != kGroupRow || parent.row() >= m_groups.size())
        return {};
    // Equal is allowed: with 3 lines the children are rows 0 to 3, the headings being row 0.
    if (row > m_groups[parent.row()].lines.size())
        return {};
    return createIndex(row, column, quintptr(parent.row() + 1));
}

// Rebuilt from the id alone, in column 0 as Qt expects of a parent: id 3 gives top row 2.
QModelIndex RemainderGroupModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == kGroupRow)
        return {};
    return createIndex(int(child.internalId() - 1), 0, kGroupRow);
}

// Children hang from column 0 only. A customer without lines still has one child, the heading row.
int RemainderGroupModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_groups.size());
    if (parent.internalId() != kGroupRow || parent.column() != 0)
        return 0;
    // The headings, then the lines.
    return int(m_groups[parent.row()].lines.size()) + 1;
}

int RemainderGroupModel::columnCount(const QModelIndex &) const
{
    return columnTotal;
}

QVariant RemainderGroupModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == RowKindRole)
        return int(kindOf(index));
    switch (kindOf(index)) {
    case RowKind::group:
        return groupData(index.row(), index.column(), role);
    case RowKind::heading:
        return role == Qt::DisplayRole ? QVariant(headingOf(index.column())) : QVariant();
    case RowKind::line:
        if (const Line *line = lineOf(index))
            return lineData(*line, index.column(), role);
        return {};
    }
    return {};
}

QVariant RemainderGroupModel::groupData(int group, int column, int role) const
{
    const Group &shown = m_groups[group];
    if (column != 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return shown.customer.customerName;
    case Qt::CheckStateRole:
        return shown.hasCheckbox ? QVariant(int(groupCheckState(group))) : QVariant();
    case Qt::AccessibleDescriptionRole:
        return tx("%1 line(s)", "%1 ligne(s)").arg(shown.lines.size());
    default:
        return {};
    }
}

// A cancelled line returns no check state at all, which is not the same as Unchecked, and a
// tooltip instead.
QVariant RemainderGroupModel::lineData(const Line &line, int column, int role) const
{
    const RemainderGenerationLine &shown = line.entry.line;
    if (column == selectionColumn) {
        if (role == Qt::CheckStateRole && !rules::isCancelled(shown))
            return int(isTicked(line) ? Qt::Checked : Qt::Unchecked);
        if (role == Qt::ToolTipRole && rules::isCancelled(shown))
            return tx("Cancelled", "Annulé");
        return {};
    }
    if (column == orderColumn) {
        if (role == Qt::DisplayRole)
            return line.entry.header;
        if (role == Qt::ToolTipRole)
            return tx("Open the order", "Ouvrir la commande");
        return {};
    }
    const ZavoDataCell &cell = line.cells[column - productColumn];
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::TextAlignmentRole:
        return int(cell.alignment);
    case Qt::ForegroundRole:
        return cell.foreground ? QVariant(*cell.foreground) : QVariant();
    default:
        return {};
    }
}

// No row is user-checkable: ticks change through the view's signals, not through setData().
Qt::ItemFlags RemainderGroupModel::flags(const QModelIndex &index) const
{
    // The headings are not a stop of the keyboard.
    if (!index.isValid() || kindOf(index) == RowKind::heading)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled;
}

} // namespace zavo

#include "moc_remainder_group_model.cpp"
