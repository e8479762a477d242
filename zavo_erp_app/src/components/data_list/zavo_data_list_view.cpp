#include "components/data_list/zavo_data_list_view.h"

#include "components/data_list/data_list_hover_card.h"
#include "components/data_list/zavo_data_list_delegate.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/column_balance.h"
#include "components/focus_frame.h"
#include "styles/zavo_palette.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringTokenizer>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace zavo {

namespace {

// A figure with its unit after a space ("97 %", "342.69 €", "12 kg"): one
// value, however many words its spaces make of it.
bool isFigure(QStringView text)
{
    const qsizetype space = text.lastIndexOf(QLatin1Char(' '));
    if (space < 0 || !(text.front().isDigit() || text.front() == QLatin1Char('-')))
        return false;
    const QStringView unit = text.mid(space + 1);
    const bool shortUnit = unit.size() <= 3 && std::none_of(unit.begin(), unit.end(), [](QChar c) {
                               return c.isDigit();
                           });
    return shortUnit
           && std::all_of(text.begin(), text.begin() + space, [](QChar c) {
                  return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(',')
                         || c == QLatin1Char('-') || c.isSpace();
              });
}

// A day written out, its time after it or not ("23 déc. 2026", "6 nov. 2026
// 14:02:11"): one value, its year lost once cut.
bool isWrittenDay(QStringView text)
{
    const auto digits = [](QStringView word) {
        return !word.isEmpty()
               && std::all_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
    };
    // Every row's cell comes here: the words are walked in place, and a
    // sentence is let go at its first word.
    qsizetype words = 0;
    for (const QStringView word : QStringTokenizer(text, u' ', Qt::SkipEmptyParts)) {
        ++words;
        if (words > 4 || (words == 1 && (word.size() > 2 || !digits(word)))
            || (words == 3 && (word.size() != 4 || !digits(word))))
            return false;
    }
    return words == 3 || words == 4;
}

// A code, a figure, a day, a chip or fixed words are never cut; a sentence may be.
bool mustShowWhole(const ZavoDataCell &cell)
{
    const QStringView text = QStringView(cell.text).trimmed();
    return cell.chip || cell.whole || !text.contains(QLatin1Char(' ')) || isFigure(text)
           || isWrittenDay(text);
}

} // namespace

// ---- heading row ----------------------------------------------------------

ZavoDataListHeaderView::ZavoDataListHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setStretchLastSection(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setMouseTracking(true);
}

const ZavoDataListModel *ZavoDataListHeaderView::listModel() const
{
    return qobject_cast<const ZavoDataListModel *>(model());
}

void ZavoDataListHeaderView::setSelectAllShown(bool shown)
{
    if (shown == m_selectAllShown)
        return;
    m_selectAllShown = shown;
    viewport()->update();
}

bool ZavoDataListHeaderView::isSelectAllSection(int section) const
{
    const ZavoDataListModel *model = listModel();
    return m_selectAllShown && model && section >= 0 && section < model->columnCount()
           && model->column(section).kind == ZavoDataListModel::ColumnKind::checkbox;
}

QRect ZavoDataListHeaderView::checkboxRect(const QRect &sectionRect, int side)
{
    QRect box(0, 0, side, side);
    box.moveCenter(sectionRect.center());
    return box;
}

void ZavoDataListHeaderView::paintSection(QPainter *painter,
                                          const QRect &rect,
                                          int logicalIndex) const
{
    const ZavoDataListModel *model = listModel();
    if (!model)
        return;
    const bool dark = ZavoTheme::isDark();
    painter->save();
    const QColor fill = headingFill();
    painter->fillRect(rect, fill);
    painter->setPen(dark ? QColor(Palette::kSlate600) : QColor(Palette::kNeutral200));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    const QRect content = contentOf(rect, logicalIndex);
    const QColor textColour = headingInk(fill);
    const auto kind = model->column(logicalIndex).kind;
    if (isSelectAllSection(logicalIndex)) {
        const int side = std::max(12, int(std::round(rect.height() * 0.38)));
        QRect box(0, 0, side, side);
        box.moveCenter(content.center());
        ZavoDataListDelegate::paintCheckbox(painter, box, model->allSelected(), true, dark);
    } else if (kind == ZavoDataListModel::ColumnKind::actions
               || kind == ZavoDataListModel::ColumnKind::page) {
        const ZavoDataColumn *column = model->pageColumn(logicalIndex);
        const QString label = column ? column->label : QStringLiteral("Actions");
        painter->setFont(headingFont());
        painter->setPen(textColour);
        const HeadingParts parts = headingParts(rect, logicalIndex, painter->device());
        if (column && column->sortKey)
            ZavoDataListDelegate::paintSortIcon(painter,
                                                parts.sortIcon,
                                                column->sortState,
                                                textColour,
                                                sortedArrowInk(fill));
        painter->drawText(parts.text,
                          int(parts.alignment) | Qt::TextSingleLine,
                          painter->fontMetrics().elidedText(label,
                                                            Qt::ElideRight,
                                                            parts.text.width()));
    }
    painter->restore();
}

QRect ZavoDataListHeaderView::contentOf(const QRect &rect, int logicalIndex) const
{
    const int count = listModel() ? listModel()->columnCount() : 0;
    QRect content = rect.adjusted(8, 0, -8, 0);
    if (logicalIndex == 0)
        content.setLeft(rect.left() + m_margin);
    if (logicalIndex == count - 1)
        content.setRight(rect.right() - m_margin);
    return content;
}

QFont ZavoDataListHeaderView::headingFont() const
{
    QFont font = this->font();
    font.setWeight(QFont::Normal);
    return font;
}

QColor ZavoDataListHeaderView::headingFill()
{
    return ZavoTheme::isDark() ? QColor(Palette::kSlate700) : QColor(Palette::kNeutral100);
}

// The muted grey of the headings, in the nearest shade that reads on their fill.
QColor ZavoDataListHeaderView::headingInk(const QColor &fill)
{
    return readableOn(QColor(Palette::kNeutral500), fill);
}

// The arrow of the sorted direction, in the primary colour: it must not be
// taken for the faint pair every sortable heading shows, so it stands out
// from that faint shade as from the heading's fill.
QColor ZavoDataListHeaderView::sortedArrowInk(const QColor &fill)
{
    const QColor faint = colourOver(ZavoDataListDelegate::faintSortArrow(headingInk(fill)), fill);
    return readableOn(readableOn(ZavoTheme::current().primary, fill), faint, 3.0);
}

ZavoDataListHeaderView::HeadingParts ZavoDataListHeaderView::headingParts(const QRect &rect,
                                                                          int logicalIndex,
                                                                          QPaintDevice *device) const
{
    HeadingParts parts;
    const QRect content = contentOf(rect, logicalIndex);
    parts.text = content;
    const ZavoDataListModel *model = listModel();
    const ZavoDataColumn *column = model ? model->pageColumn(logicalIndex) : nullptr;
    Qt::Alignment align = column && column->alignment ? *column->alignment
                                                      : Qt::AlignLeft | Qt::AlignVCenter;
    if (!(align & Qt::AlignVertical_Mask))
        align |= Qt::AlignVCenter;
    parts.alignment = align;
    if (!column || !column->sortKey)
        return parts;
    const QFont font = headingFont();
    const int iconSide
        = std::max(12, int(std::round(font.pixelSize() > 0 ? font.pixelSize() * 1.2 : 16)));
    // Measured as drawn (the painter's font on this device), rounded up:
    // a label that fits is never cut short.
    const QFontMetricsF fm = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    const int textWidth = std::min(int(std::ceil(fm.horizontalAdvance(column->label))) + 1,
                                   content.width() - iconSide - 4);
    int left = content.left();
    if (align & Qt::AlignHCenter)
        left = content.center().x() - (textWidth + iconSide + 4) / 2;
    else if (align & Qt::AlignRight)
        left = content.right() - textWidth - iconSide - 4;
    parts.text = QRect(left, content.top(), textWidth, content.height());
    parts.sortIcon = QRectF(parts.text.right() + 4, content.center().y() - iconSide / 2.0, iconSide, iconSide);
    parts.alignment = (align & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    return parts;
}

QRectF ZavoDataListHeaderView::sortIconRect(int logicalIndex) const
{
    const QRect section(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex), height());
    return headingParts(section, logicalIndex, nullptr).sortIcon;
}

void ZavoDataListHeaderView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton ? logicalIndexAt(event->position().toPoint())
                                                  : -1;
    event->accept();
}

void ZavoDataListHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    const int section = logicalIndexAt(event->position().toPoint());
    const int pressed = std::exchange(m_pressed, -1);
    event->accept();
    const ZavoDataListModel *model = listModel();
    if (!model || section < 0 || section != pressed || event->button() != Qt::LeftButton)
        return;
    if (isSelectAllSection(section))
        emit selectAllClicked();
    else if (const ZavoDataColumn *column = model->pageColumn(section); column && column->sortKey)
        emit sortClicked(section);
}

void ZavoDataListHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    const ZavoDataListModel *model = listModel();
    const int section = logicalIndexAt(event->position().toPoint());
    const ZavoDataColumn *column = model ? model->pageColumn(section) : nullptr;
    const bool clickable = (column && column->sortKey) || isSelectAllSection(section);
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    event->accept();
}

void ZavoDataListHeaderView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A quick second click is one more click, not a resize.
    mousePressEvent(event);
}

// ---- table ----------------------------------------------------------------

ZavoDataListView::ZavoDataListView(QWidget *parent)
    : QTableView(parent)
    , m_header(new ZavoDataListHeaderView(this))
    , m_hoverCard(new DataListHoverCard(this))
{
    setHorizontalHeader(m_header);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setAutoScroll(false);
    setFocusPolicy(Qt::StrongFocus);
    new FocusFrame(this);
    // A font installed or removed may change what the heading font resolves to.
    connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this, [this] {
        m_headingAdvances.clear();
    });
}

ZavoDataListModel *ZavoDataListView::listModel() const
{
    return qobject_cast<ZavoDataListModel *>(model());
}

void ZavoDataListView::setHorizontalMargin(int margin)
{
    m_margin = margin;
    m_header->setHorizontalMargin(margin);
}

void ZavoDataListView::updateColumnWidths()
{
    m_needs.clear(); // the texts, the fonts or the columns may have changed
    spreadColumnWidths();
}

void ZavoDataListView::spreadColumnWidths()
{
    const ZavoDataListModel *model = listModel();
    if (!model)
        return;
    const int count = model->columnCount();
    if (count == 0)
        return;
    QList<double> widths(count, 0);
    QList<double> flex(count, 0);
    double fixedTotal = 2.0 * m_margin, flexTotal = 0;
    for (int c = 0; c < count; ++c) {
        const auto &column = model->column(c);
        using Kind = ZavoDataListModel::ColumnKind;
        if (column.kind != Kind::page) {
            const double technical = column.kind == Kind::handle     ? m_technical.handle
                                     : column.kind == Kind::checkbox ? m_technical.checkbox
                                     : column.kind == Kind::expand   ? m_technical.expand
                                                                     : m_technical.actions;
            widths[c] = technical;
            fixedTotal += technical;
            continue;
        }
        const ZavoDataColumn &page = model->pageColumns()[column.pageColumn];
        if (page.fixedWidth) {
            widths[c] = *page.fixedWidth;
            fixedTotal += *page.fixedWidth;
            continue;
        }
        flex[c] = page.size == ZavoColumnSize::small   ? 0.67
                  : page.size == ZavoColumnSize::large ? 1.2
                                                       : 1.0;
        flexTotal += flex[c];
    }
    const double available = viewport()->width();
    const double minFlexWidth = 60;
    double perUnit = flexTotal > 0 ? std::max(0.0, (available - fixedTotal) / flexTotal) : 0;
    if (m_needs.size() != count) {
        m_needs.clear();
        const int span = widestSpan();
        for (int c = 0; c < count; ++c)
            m_needs.append(model->column(c).kind == ZavoDataListModel::ColumnKind::page
                               ? neededWidths(c, span)
                               : std::nullopt);
    }
    QList<ColumnNeed> needs;
    for (int c = 0; c < count; ++c) {
        ColumnNeed need;
        if (flex[c] > 0)
            widths[c] = std::max(minFlexWidth * flex[c], perUnit * flex[c]);
        need.given = widths[c];
        if (const auto &needed = m_needs[c]) {
            need.flexible = flex[c] > 0;
            need.fixed = !need.flexible;
            need.least = needed->first;
            need.natural = needed->second;
        } else if (const ZavoDataColumn *page = model->pageColumn(c)) {
            // Cells its page paints tell no width: the column keeps its
            // share as one its page set, and lends beyond its heading only
            // what another column must show whole (a heading beside it).
            need.fixed = true;
            need.least = headingLeast(*page);
        }
        needs.append(need);
    }
    noteContentWidth(needs, flex, minFlexWidth);
    widths = balancedColumnWidths(needs);
    widths[0] += m_margin;
    widths[count - 1] += m_margin;
    // Rounded so that the columns end exactly at the viewport's edge.
    double running = 0;
    int placed = 0;
    for (int c = 0; c < count; ++c) {
        running += widths[c];
        const int end = int(std::floor(running + 0.5));
        m_header->resizeSection(c, std::max(1, end - placed));
        placed = end;
    }
}

// The width that shows every column's texts whole: a technical or fixed
// column its own width (more when its codes need it), a flexible column what
// all its texts need, never under its least share. A change asks the layouts
// around the list again, so a dialog grows to its list within the screen.
void ZavoDataListView::noteContentWidth(const QList<ColumnNeed> &needs,
                                        const QList<double> &flex,
                                        double minFlexWidth)
{
    double total = 2.0 * m_margin;
    for (qsizetype c = 0; c < needs.size(); ++c) {
        const ColumnNeed &need = needs[c];
        total += flex[c] > 0 ? std::max(minFlexWidth * flex[c], need.natural)
                             : std::max(need.given, need.least);
    }
    const int width = int(std::ceil(total));
    if (width == m_contentWidth)
        return;
    m_contentWidth = width;
    updateGeometry();
}

QSize ZavoDataListView::sizeHint() const
{
    QSize hint = QTableView::sizeHint();
    if (m_contentWidth > 0) {
        const int scrollBar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                                  ? 0
                                  : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        hint.setWidth(std::max(hint.width(), m_contentWidth + 2 * frameWidth() + scrollBar));
    }
    return hint;
}

std::optional<std::pair<double, double>> ZavoDataListView::neededWidths(int column, int widestSpan) const
{
    const ZavoDataListModel *model = listModel();
    const auto *delegate = qobject_cast<const ZavoDataListDelegate *>(itemDelegate());
    const ZavoDataColumn *page = model ? model->pageColumn(column) : nullptr;
    if (!page || !delegate)
        return std::nullopt;
    double least = headingLeast(*page);
    double natural = least;
    const double padding = 2.0 * delegate->metrics().cellPadding;
    // Shaping every row's text made a page of thousands of rows slow to
    // show: each cell is guessed from its characters' advances instead, and
    // only the few widest guesses of the column are measured.
    // A cell spanning several columns asks each of them an equal part.
    WidestGuesses widest, widestWhole;
    for (int r = 0; r < model->rowCount(); ++r) {
        const auto [cell, span] = cellOver(r, column, widestSpan);
        if (!cell)
            continue;
        if (cell->paint) {
            if (!cell->paintedWidth)
                return std::nullopt;
            // The painters take the list's font from the options it hands
            // them; a pixel more, as a text's, for the rounding of the columns.
            const double share = (std::ceil(cell->paintedWidth(font())) + 1 + padding) / span;
            natural = std::max(natural, share);
            if (mustShowWhole(*cell))
                least = std::max(least, share);
            continue;
        }
        const double guess = delegate->estimatedContentWidth(*cell) / span;
        widest.offer(r, guess);
        if (mustShowWhole(*cell))
            widestWhole.offer(r, guess);
    }
    const auto measuredShare = [&](int r) {
        const auto [cell, span] = cellOver(r, column, widestSpan);
        return std::pair((*delegate->naturalContentWidth(*cell) + padding) / span, cell);
    };
    for (const int r : widest.rows()) {
        const auto [share, cell] = measuredShare(r);
        natural = std::max(natural, share);
        if (mustShowWhole(*cell))
            least = std::max(least, share);
    }
    for (const int r : widestWhole.rows())
        if (!widest.holds(r))
            least = std::max(least, measuredShare(r).first);
    return std::pair(least, natural);
}

int ZavoDataListView::widestSpan() const
{
    // Read from the rows, not the view, whose spans are set after a reset.
    int widest = 1;
    for (const ZavoDataListModel::Row &row : listModel()->rows())
        for (const ZavoDataCell &cell : row.data.cells)
            widest = std::max(widest, cell.columnSpan);
    return widest;
}

std::pair<const ZavoDataCell *, int> ZavoDataListView::cellOver(int row, int column, int widestSpan) const
{
    // Only a cell at most widestSpan - 1 columns before can reach this one:
    // a list without spans looks at no other column.
    const ZavoDataListModel *model = listModel();
    for (int start = column - 1; start >= std::max(0, column - widestSpan + 1); --start)
        if (const ZavoDataCell *cell = model->cell(row, start);
            cell && cell->columnSpan > column - start)
            return {cell, std::min(cell->columnSpan, model->columnCount() - start)};
    const ZavoDataCell *own = model->cell(row, column);
    return {own, own ? std::clamp(own->columnSpan, 1, model->columnCount() - column) : 1};
}

double ZavoDataListView::headingLeast(const ZavoDataColumn &column) const
{
    QFont headingFont = m_header->font();
    headingFont.setWeight(QFont::Normal);
    double least = headingAdvance(headingFont, column.label) + 16 + 2;
    if (column.sortKey)
        least += std::max(12.0, headingFont.pixelSize() > 0 ? headingFont.pixelSize() * 1.2 : 16.0)
                 + 4;
    return least;
}

double ZavoDataListView::headingAdvance(const QFont &font, const QString &label) const
{
    if (font != m_headingAdvancesFont) {
        m_headingAdvances.clear();
        m_headingAdvancesFont = font;
    }
    if (const auto kept = m_headingAdvances.constFind(label); kept != m_headingAdvances.constEnd())
        return *kept;
    ++m_headingMeasurements;
    const double advance = QFontMetricsF(font).horizontalAdvance(label);
    m_headingAdvances.insert(label, advance);
    return advance;
}

void ZavoDataListView::setModel(QAbstractItemModel *model)
{
    if (QAbstractItemModel *old = this->model())
        disconnect(old, nullptr, this, nullptr);
    QTableView::setModel(model);
    m_needs.clear();
    if (!model)
        return;
    // The widths follow the rows shown; hovering and highlighting repaint
    // rows without changing their texts, so they leave the widths alone.
    connect(model, &QAbstractItemModel::modelReset, this, &ZavoDataListView::updateColumnWidths);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ZavoDataListView::updateColumnWidths);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ZavoDataListView::updateColumnWidths);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ZavoDataListView::updateColumnWidths);
    // A row replaced in place keeps the widths until the next change of
    // size: measured again then.
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { m_needs.clear(); });
}

bool ZavoDataListView::event(QEvent *event)
{
    // Qt moves the focus on Tab before the key handler sees it.
    if (event->type() == QEvent::KeyPress && m_tabHandler) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            if (m_tabHandler(back ? -1 : 1)) {
                key->accept();
                return true;
            }
        }
    }
    return QTableView::event(event);
}

void ZavoDataListView::keyPressEvent(QKeyEvent *event)
{
    if (m_keyHandler && m_keyHandler(event)) {
        event->accept();
        return;
    }
    event->ignore();
}

void ZavoDataListView::mousePressEvent(QMouseEvent *event)
{
    // No Qt current index or selection: only remember the pressed cell.
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    m_pressed = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint())
                                                  : QModelIndex();
    event->accept();
}

void ZavoDataListView::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    const QModelIndex pressed = std::exchange(m_pressed, QModelIndex());
    const bool secondOfDouble = std::exchange(m_releaseEndsDoubleClick, false);
    event->accept();
    if (event->button() == Qt::LeftButton && index.isValid() && index == pressed && !secondOfDouble)
        emit cellClicked(index.row(), index.column());
}

void ZavoDataListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    event->accept();
    m_releaseEndsDoubleClick = true;
    if (event->button() == Qt::LeftButton && index.isValid())
        emit cellDoubleClicked(index.row(), index.column());
}

void ZavoDataListView::mouseMoveEvent(QMouseEvent *event)
{
    updateHover(event->position().toPoint());
    event->accept();
}

void ZavoDataListView::leaveEvent(QEvent *event)
{
    if (ZavoDataListModel *model = listModel())
        model->setHoveredRow(-1);
    m_hoverCard->leave();
    QTableView::leaveEvent(event);
}

void ZavoDataListView::hideEvent(QHideEvent *event)
{
    m_hoverCard->leave();
    QTableView::hideEvent(event);
}

void ZavoDataListView::wheelEvent(QWheelEvent *event)
{
    m_hoverCard->leave(); // the rows move under the pointer
    QTableView::wheelEvent(event);
}

void ZavoDataListView::updateHover(const QPoint &pos)
{
    ZavoDataListModel *model = listModel();
    if (!model)
        return;
    const QModelIndex index = indexAt(pos);
    model->setHoveredRow(index.row());
    m_hoverCard->pointerAt(index,
                           index.isValid() ? model->cell(index.row(), index.column()) : nullptr,
                           viewport()->mapTo(this, pos));
}

void ZavoDataListView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    spreadColumnWidths();
}

void ZavoDataListView::focusInEvent(QFocusEvent *event)
{
    // Skip QAbstractItemView's, which would make a current index and scroll to it.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void ZavoDataListView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

bool ZavoDataListView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Leave) {
        if (ZavoDataListModel *model = listModel())
            model->setHoveredRow(-1);
        m_hoverCard->leave();
    }
    return QTableView::viewportEvent(event);
}

} // namespace zavo

#include "moc_zavo_data_list_view.cpp"
