/*
 * Shows the customer cards and turns keys and mouse into folding, moves of the current row, and
 * signals. It changes no tick itself: groupToggled, lineToggled and orderOpened hand the group and
 * line numbers to their receiver. After a model reset restoreCards() puts the folding back and
 * spreads the columns; theme, size and language changes lead to spreadColumns() too. The places of
 * tick boxes and order references are asked of the delegate, so that clicks are tested where it
 * draws them.
 */
#include "pages/sale/remainder_generation/remainder_group_view.h"

#include "extensions/scale.h"
#include "pages/sale/remainder_generation/remainder_group_delegate.h"
#include "pages/sale/remainder_generation/remainder_group_model.h"
#include "theme/follow_theme.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <array>

namespace zavo {

namespace {

using Kind = RemainderGroupModel::RowKind;

// The share of the width each column takes beyond what its texts need; the
// label and the reason give way first when the width is short.
constexpr std::array<double, RemainderGroupModel::columnTotal> kShares
    = {0, 1.0, 0.8, 1.6, 0.8, 1.2, 1.0};

bool givesWay(int column)
{
    return column == RemainderGroupModel::labelColumn || column == RemainderGroupModel::motifColumn;
}

bool sameRow(const QModelIndex &a, const QModelIndex &b)
{
    return a.isValid() && b.isValid() && a.row() == b.row() && a.parent() == b.parent();
}

} // namespace

RemainderGroupView::RemainderGroupView(RemainderGroupModel *model, QWidget *parent)
    : QTreeView(parent)
    , m_model(model)
    , m_delegate(new RemainderGroupDelegate(this))
{
    setObjectName(QStringLiteral("remainderGroups"));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(0);
    setExpandsOnDoubleClick(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setAllColumnsShowFocus(true);
    setMouseTracking(true);
    // Tab goes row by row through focusNextPrevChild() instead of the view's own cell navigation.
    setTabKeyNavigation(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setItemDelegate(m_delegate);
    setModel(model);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    // Connected after setModel(), so the view's own reset, which drops expansion and spans, has
    // already run when restoreCards() sets them again.
    connect(model, &QAbstractItemModel::modelReset, this, &RemainderGroupView::restoreCards);
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        rememberCard(index, true);
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        rememberCard(index, false);
    });
    followTheme(this, [this] { applySizes(); });
}

// Each size has a floor that holds at any scale: if k.sh(40) comes to 20, a line is still 28
// pixels high. The delegate must get the metrics before spreadColumns(), which reads the padding
// and the needed widths from it.
void RemainderGroupView::applySizes()
{
    const Scale k = Scale::of(this);
    RemainderGroupDelegate::Metrics metrics;
    metrics.gap = std::max(4, qRound(k.sh(10)));
    metrics.headerHeight = std::max(32, qRound(k.sh(48)));
    metrics.headingHeight = std::max(22, qRound(k.sh(30)));
    metrics.lineHeight = std::max(28, qRound(k.sh(40)));
    metrics.padding = std::max(8, qRound(k.sf(16)));
    metrics.radius = std::max(4.0, k.sf(8));
    metrics.checkboxSide = std::max(12.0, k.sf(18));
    metrics.fontPixels = std::max(8.0, ZavoTheme::fontPixelSize(TextStyle::bodyMedium, k));
    metrics.chipHeight = std::max(16.0, k.sh(26));
    metrics.dark = ZavoTheme::isDark();
    m_delegate->setMetrics(metrics);
    scheduleDelayedItemsLayout();
    spreadColumns();
    viewport()->update();
}

// Gives each column the larger of its need and its share of the room; the label and the reason get
// their share alone. With 1000 available and 40 for the tick box, 960 is split over shares
// totalling 6.4, or 150 a unit: order 150, label 240, reason 180.
void RemainderGroupView::spreadColumns()
{
    const int columns = RemainderGroupModel::columnTotal;
    const RemainderGroupDelegate::Metrics &metrics = m_delegate->metrics();
    const double edge = metrics.inset + metrics.padding;
    const double available = std::max(0.0, viewport()->width() - 2 * edge);
    QList<double> need(columns);
    double shares = 0, widths = 0;
    for (int c = 0; c < columns; ++c) {
        need[c] = m_delegate->neededWidth(*m_model, c);
        shares += kShares[c];
    }
    const double room = available - need[RemainderGroupModel::selectionColumn];
    QList<double> width(columns);
    for (int c = 0; c < columns; ++c) {
        const double share = kShares[c] > 0 ? std::max(0.0, room) * kShares[c] / shares : 0;
        width[c] = givesWay(c) ? share : std::max(need[c], share);
        widths += width[c];
    }
    // Too narrow: the label and the reason are cut, never below a readable width.
    double over = widths - available;
    for (int c = 0; c < columns && over > 0; ++c)
        if (givesWay(c)) {
            // The label pays first and the reason only for what is left: 250 too much takes 180
            // from a label of 240, down to 60, then 70 from the reason.
            const double cut = std::min(over, std::max(0.0, width[c] - 60));
            width[c] -= cut;
            over -= cut;
        }
    // Narrower still: every column gives its share, so that nothing lies past the edge.
    if (over > 0) {
        // available + over is the sum of the widths after the cuts, so 300 available against 400
        // gives a factor of 0.75 and an exact fit.
        const double keep = available / (available + over);
        for (double &column : width)
            column *= keep;
    }
    // The edges left out of `available` go back to the outer columns, so the sections span the
    // card's margins as well.
    width[0] += edge;
    width[columns - 1] += edge;
    double running = 0;
    int placed = 0;
    for (int c = 0; c < columns; ++c) {
        running += width[c];
        // Rounding the running total instead of each width keeps errors from adding up: three
        // columns of 33.4 end at 33, 67 and 100, so they get 33, 34 and 33.
        const int end = qRound(running);
        header()->resizeSection(c, std::max(1, end - placed));
        placed = end;
    }
}

// Cards are remembered by their place in the list, not by customer, and a place with no entry
// opens. m_restoring keeps the signals of this rebuild out of rememberCard().
void RemainderGroupView::restoreCards()
{
    m_restoring = true;
    const int groups = m_model->groupCount();
    for (int g = 0; g < groups; ++g)
        setFirstColumnSpanned(g, QModelIndex(), true);
    expandAll();
    for (int g = 0; g < groups; ++g)
        if (!m_expanded.value(g, true))
            collapse(m_model->groupIndex(g));
    // A place the list no longer has forgets its card.
    m_expanded.resize(std::min<qsizetype>(m_expanded.size(), groups));
    m_restoring = false;
    if (groups > 0)
        setCurrentIndex(m_model->groupIndex(0));
    spreadColumns();
}

// Missing places are filled in as expanded: folding row 3 with nothing remembered gives true,
// true, true, false.
void RemainderGroupView::rememberCard(const QModelIndex &index, bool expanded)
{
    if (m_restoring || !index.isValid() || index.parent().isValid())
        return;
    while (m_expanded.size() <= index.row())
        m_expanded.append(true);
    m_expanded[index.row()] = expanded;
}

bool RemainderGroupView::isGroupExpanded(int group) const
{
    return isExpanded(m_model->groupIndex(group));
}

void RemainderGroupView::setGroupExpanded(int group, bool expanded)
{
    setExpanded(m_model->groupIndex(group), expanded);
}

void RemainderGroupView::toggleCard(int group)
{
    setGroupExpanded(group, !isGroupExpanded(group));
}

QRect RemainderGroupView::groupCheckboxRect(int group) const
{
    return m_delegate->groupCheckboxRect(visualRect(m_model->groupIndex(group))).toAlignedRect();
}

// The group row includes the gap above its card, so the gap is taken off the top here.
QRect RemainderGroupView::groupHeaderRect(int group) const
{
    return visualRect(m_model->groupIndex(group)).adjusted(0, m_delegate->metrics().gap, 0, 0);
}

QRect RemainderGroupView::lineRect(int group, int line) const
{
    const QRect cell = visualRect(m_model->lineIndex(group, line));
    return {0, cell.top(), viewport()->width(), cell.height()};
}

QRect RemainderGroupView::referenceRect(int group, int line) const
{
    const QModelIndex cell = m_model->lineIndex(group, line, RemainderGroupModel::orderColumn);
    const RemainderGroupModel::Line *shown = m_model->lineOf(cell);
    return shown ? m_delegate->referenceRect(visualRect(cell), shown->entry.header) : QRect();
}

// indexBelow() and indexAbove() follow the rows on display, so the lines of folded cards are
// passed over. The result is invalid past either end, which lets Tab leave the list.
QModelIndex RemainderGroupView::stepFrom(const QModelIndex &from, bool next) const
{
    QModelIndex row = from.siblingAtColumn(0);
    do
        row = next ? indexBelow(row) : indexAbove(row);
    while (row.isValid() && m_model->kindOf(row) == Kind::heading);
    return row;
}

QModelIndex RemainderGroupView::firstRow() const
{
    return m_model->groupCount() > 0 ? m_model->groupIndex(0) : QModelIndex();
}

QModelIndex RemainderGroupView::lastRow() const
{
    const int last = m_model->groupCount() - 1;
    if (last < 0)
        return {};
    const int lines = int(m_model->group(last).lines.size());
    return isGroupExpanded(last) && lines > 0 ? m_model->lineIndex(last, lines - 1)
                                              : m_model->groupIndex(last);
}

void RemainderGroupView::moveTo(const QModelIndex &row)
{
    if (!row.isValid())
        return;
    setCurrentIndex(row.siblingAtColumn(0));
    scrollTo(row.siblingAtColumn(0));
}

// Escape is ignored so that it travels on to the parent widget. The keypad modifier is masked out,
// or the keypad's Enter would not count as plain. For a line, row() - 1 takes off the heading row.
void RemainderGroupView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex().siblingAtColumn(0);
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!current.isValid() || !plain || event->key() == Qt::Key_Escape) {
        if (event->key() == Qt::Key_Escape)
            event->ignore();
        else
            QTreeView::keyPressEvent(event);
        return;
    }
    const int group = m_model->groupOf(current);
    const bool onGroup = m_model->kindOf(current) == Kind::group;
    switch (event->key()) {
    case Qt::Key_Space:
        if (onGroup)
            emit groupToggled(group);
        else
            emit lineToggled(group, current.row() - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (onGroup)
            toggleCard(group);
        else
            emit orderOpened(group, current.row() - 1);
        break;
    case Qt::Key_Left:
        if (!onGroup)
            moveTo(m_model->groupIndex(group));
        else if (isGroupExpanded(group))
            setGroupExpanded(group, false);
        break;
    case Qt::Key_Right:
        // Right first opens a folded card; pressed again, it steps over the headings to the first
        // line.
        if (onGroup && !isGroupExpanded(group))
            setGroupExpanded(group, true);
        else if (onGroup)
            moveTo(stepFrom(current, true));
        break;
    default:
        QTreeView::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Tab is used up by moving to the neighbouring row; the focus goes on to another widget only when
// there is none.
bool RemainderGroupView::focusNextPrevChild(bool next)
{
    if (hasFocus()) {
        const QModelIndex to = stepFrom(currentIndex(), next);
        if (to.isValid()) {
            moveTo(to);
            return true;
        }
    }
    return QTreeView::focusNextPrevChild(next);
}

void RemainderGroupView::focusInEvent(QFocusEvent *event)
{
    // Tab comes in at the top, Shift+Tab at the bottom.
    if (event->reason() == Qt::TabFocusReason)
        moveTo(firstRow());
    else if (event->reason() == Qt::BacktabFocusReason)
        moveTo(lastRow());
    else if (!currentIndex().isValid())
        moveTo(firstRow());
    QTreeView::focusInEvent(event);
    viewport()->update();
}

void RemainderGroupView::focusOutEvent(QFocusEvent *event)
{
    QTreeView::focusOutEvent(event);
    viewport()->update();
}

bool RemainderGroupView::isOverReference(const QModelIndex &row, const QPoint &pos) const
{
    if (m_model->kindOf(row) != Kind::line)
        return false;
    const int group = m_model->groupOf(row);
    return referenceRect(group, row.row() - 1).contains(pos);
}

void RemainderGroupView::activate(const QModelIndex &row, const QPoint &pos)
{
    const int group = m_model->groupOf(row);
    switch (m_model->kindOf(row)) {
    case Kind::group:
        // The box takes clicks up to 6 pixels outside it, so one of 18 pixels answers over about
        // 30. The rest of the header folds the card.
        if (m_model->group(group).hasCheckbox
            && groupCheckboxRect(group).adjusted(-6, -6, 6, 6).contains(pos))
            emit groupToggled(group);
        else
            toggleCard(group);
        break;
    case Kind::line:
        if (isOverReference(row, pos))
            emit orderOpened(group, row.row() - 1);
        else
            emit lineToggled(group, row.row() - 1);
        break;
    case Kind::heading:
        break;
    }
}

// A press only records the row and, with the left button, makes it current; the action waits for
// the release. QTreeView's handler is not called, so its own click handling stays out.
void RemainderGroupView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    QModelIndex row = indexAt(event->position().toPoint()).siblingAtColumn(0);
    // The gap above a card and the headings take no click.
    if (row.isValid() && m_model->kindOf(row) == Kind::group
        && !groupHeaderRect(row.row()).contains(event->position().toPoint()))
        row = {};
    if (row.isValid() && m_model->kindOf(row) == Kind::heading)
        row = {};
    m_pressed = row;
    if (row.isValid() && event->button() == Qt::LeftButton)
        moveTo(row);
    event->accept();
}

// Qt delivers the second press of a quick pair as a double click. Taken as a press, it lets two
// fast clicks on a header fold and unfold the card.
void RemainderGroupView::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

// Acts only when the button comes up on the row where it went down, in whatever column. m_pressed
// is persistent, so a model reset in between voids it and the release does nothing. It is cleared
// before activate(), whose signals may run other code.
void RemainderGroupView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex pressed = m_pressed;
    m_pressed = QPersistentModelIndex();
    if (event->button() == Qt::LeftButton && sameRow(pressed, indexAt(pos)))
        activate(pressed, pos);
    event->accept();
}

void RemainderGroupView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    QModelIndex row = indexAt(pos).siblingAtColumn(0);
    if (row.isValid()
        && (m_model->kindOf(row) == Kind::heading
            || (m_model->kindOf(row) == Kind::group && !groupHeaderRect(row.row()).contains(pos))))
        row = {};
    const bool overReference = isOverReference(row, pos);
    m_model->setHover(row, overReference);
    const RemainderGroupModel::Line *line = m_model->lineOf(row);
    // `row` was emptied over the gap and the headings, so a valid row without a line is a customer
    // header.
    const bool acts = overReference || (row.isValid() && !line)
                      || (line && remainder_generation::isPlanned(line->entry.line));
    viewport()->setCursor(acts ? Qt::PointingHandCursor : Qt::ArrowCursor);
    event->accept();
}

bool RemainderGroupView::viewportEvent(QEvent *event)
{
    // No move event follows once the pointer is out, so the hover and the cursor are reset here.
    if (event->type() == QEvent::Leave) {
        m_model->setHover({}, false);
        viewport()->unsetCursor();
    }
    return QTreeView::viewportEvent(event);
}

void RemainderGroupView::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    spreadColumns();
}

// Translated headings differ in width, so the columns are spread again before the repaint.
void RemainderGroupView::changeEvent(QEvent *event)
{
    QTreeView::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        spreadColumns();
        viewport()->update();
    }
}

} // namespace zavo

#include "moc_remainder_group_view.cpp"
