/*
 * Draws and sorts a statistics table by hand, on the viewport of a scroll area and without an item
 * model. The setters for rows and columns, a sort change, a resize and a font or theme change all
 * go through refresh(), which rebuilds the sorted copy in m_shown, the total and the scroll range,
 * then asks for a repaint. Painting only reads that state, and takes its geometry from
 * cellRects(), which the mouse handlers also use through headerCellRect(), so clicks land where
 * titles are drawn. With two or more column labels the table is multi-column: the order is fixed
 * and no share is shown.
 */
#include "widgets/charts/zavo_stat_table.h"

#include "components/key_tap.h"
#include "extensions/visible_text.h"
#include "theme/zavo_theme.h"
#include "widgets/charts/chart_axis.h"
#include "widgets/charts/chart_value_formatter.h"

#include <QKeyEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace zavo {

namespace {

// Relative widths, not pixels: with one value per row the line is cut 3 : 2 : 2 for label, value
// and share, so 420 pixels give 180, 120 and 120.
constexpr int kLabelParts = 3;
constexpr int kValueParts = 2;
constexpr int kCellPadding = 8;
const QString kUpArrow = QStringLiteral("↑");
const QString kDownArrow = QStringLiteral("↓");

QColor tableMutedText()
{
    QColor muted = ZavoTheme::current().onSurface;
    muted.setAlphaF(0.6f);
    return muted;
}

} // namespace

ZavoStatTable::ZavoStatTable(QList<ZavoStatTableRow> rows,
                             std::optional<QStringList> columnLabels,
                             std::optional<QList<bool>> columnIsMoney,
                             std::optional<QList<bool>> columnIsPercent,
                             bool isMoney,
                             bool isPercent,
                             QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_rows(std::move(rows))
    , m_columnLabels(std::move(columnLabels))
    , m_columnIsMoney(std::move(columnIsMoney))
    , m_columnIsPercent(std::move(columnIsPercent))
    , m_isMoney(isMoney)
    , m_isPercent(isPercent)
{
    setObjectName(QStringLiteral("zavoStatTable"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, moves arrive only while a button is held, and the pointer shape over the
    // headers would not follow a plain hover.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    reachByTab(this);
    // The scroll offset is read from the bar at paint time, so a new value needs a repaint and no
    // recalculation.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    refresh();
}

// No list, an empty list and a single label all count as one value per row; a single label is then
// not displayed, the header staying "VALEUR", and the per-column flags are not consulted.
bool ZavoStatTable::isMultiColumn(const std::optional<QStringList> &labels)
{
    return labels && labels->size() > 1;
}

// A second tap on the same column reverses it; a newly chosen column starts in its natural
// direction, labels ascending and values descending. From the initial descending values, a tap on
// the label gives A to Z, and another gives Z to A.
ZavoStatTable::Sort ZavoStatTable::afterTap(Sort sort, SortColumn tapped)
{
    if (sort.column == tapped)
        return {tapped, !sort.ascending};
    return {tapped, tapped == SortColumn::label};
}

QList<ZavoStatTableRow> ZavoStatTable::sortedRows(const QList<ZavoStatTableRow> &rows, Sort sort)
{
    // Code unit by code unit for labels: capitals before small letters, accents after z.
    auto before = [sort](const ZavoStatTableRow &a, const ZavoStatTableRow &b) {
        return sort.column == SortColumn::label ? QString::compare(a.label, b.label, Qt::CaseSensitive) < 0
                                                : a.value() < b.value();
    };
    QList<ZavoStatTableRow> sorted = rows;
    // Rows with equal keys keep the caller's order in both directions.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const auto &a, const auto &b) {
        // Descending swaps the arguments instead of reversing the result, which would also reverse
        // ties. With A = 5, B = 5 and C = 9, ascending gives A, B, C and descending C, A, B.
        return sort.ascending ? before(a, b) : before(b, a);
    });
    return sorted;
}

QList<ZavoStatTableRow> ZavoStatTable::byFirstValueDescending(const QList<ZavoStatTableRow> &rows)
{
    QList<ZavoStatTableRow> sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
        return a.value() > b.value();
    });
    return sorted;
}

// Sums magnitudes, so that negative rows do not cancel positive ones: 30 and -10 total 40, and
// their shares are 75 % and 25 %.
double ZavoStatTable::totalOf(const QList<ZavoStatTableRow> &rows)
{
    double total = 0;
    for (const ZavoStatTableRow &row : rows)
        total += std::abs(row.value());
    return total;
}

// Expects a total from totalOf(). When there are no rows or all are 0, the total is 0 and the
// share is 0 instead of a division by zero.
double ZavoStatTable::shareOf(double value, double total)
{
    return total > 0 ? std::abs(value) / total : 0.0;
}

QString ZavoStatTable::shareText(double share)
{
    return fixedPointText(share * 100, 1) + QLatin1Char('%');
}

// A missing list, or one shorter than the columns, reads as false for the columns it does not
// cover. Only the upper bound is tested, so `column` must not be negative.
bool ZavoStatTable::flagAt(const std::optional<QList<bool>> &flags, qsizetype column)
{
    return flags && column < flags->size() && flags->at(column);
}

QString ZavoStatTable::labelHeader(Sort sort)
{
    const QString title = QStringLiteral("Libellé").toUpper();
    if (sort.column != SortColumn::label)
        return title;
    return title + QLatin1Char(' ') + (sort.ascending ? kUpArrow : kDownArrow);
}

// The arrow goes before the title here and after it in labelHeader(): this title is right-aligned
// and that one left-aligned, so each keeps its outer edge when the arrow comes or goes.
QString ZavoStatTable::valueHeader(Sort sort)
{
    const QString title = QStringLiteral("Valeur").toUpper();
    if (sort.column != SortColumn::value)
        return title;
    return (sort.ascending ? kUpArrow : kDownArrow) + QLatin1Char(' ') + title;
}

void ZavoStatTable::setRows(QList<ZavoStatTableRow> rows)
{
    m_rows = std::move(rows);
    refresh();
}

// Can switch the table between its two modes, which changes the row height as well as the order,
// hence the full refresh. m_sort is left alone and applies again on return to one value per row.
void ZavoStatTable::setColumns(std::optional<QStringList> labels,
                               std::optional<QList<bool>> isMoney,
                               std::optional<QList<bool>> isPercent)
{
    m_columnLabels = std::move(labels);
    m_columnIsMoney = std::move(isMoney);
    m_columnIsPercent = std::move(isPercent);
    refresh();
}

// Affects only how values are written, not their order, total or row height, so a repaint is
// enough.
void ZavoStatTable::setValueKind(bool isMoney, bool isPercent)
{
    m_isMoney = isMoney;
    m_isPercent = isPercent;
    viewport()->update();
}

void ZavoStatTable::setLabelText(std::function<QString(const QString &label)> text)
{
    m_labelText = std::move(text);
    viewport()->update();
}

void ZavoStatTable::tapHeader(SortColumn column)
{
    if (isMultiColumn())
        return;
    m_sort = afterTap(m_sort, column);
    refresh();
}

// Must run after any change to the rows, the columns, the font or the viewport height, since
// m_shown, m_total and the scroll range are all derived from them.
void ZavoStatTable::refresh()
{
    m_total = totalOf(m_rows);
    m_shown = isMultiColumn() ? byFirstValueDescending(m_rows) : sortedRows(m_rows, m_sort);
    const int content = int(m_shown.size()) * rowHeight();
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height() - headerHeight()));
    // The header does not scroll, so only the height below it counts as visible. With a font 16
    // high, ten rows of 44 make 440; a viewport of 280 less a header of 30 shows 250, so the bar
    // runs from 0 to 190.
    verticalScrollBar()->setRange(0, std::max(0, content - (viewport()->height() - headerHeight())));
    viewport()->update();
}

QStringList ZavoStatTable::headerTexts() const
{
    if (!isMultiColumn())
        return {labelHeader(m_sort), valueHeader(m_sort)};
    QStringList out{QStringLiteral("Libellé").toUpper()};
    for (const QString &title : *m_columnLabels)
        out << title.toUpper();
    return out;
}

// `row` indexes m_shown, not the caller's list; outside it the result is empty. With one value per
// row there are three texts (label, value, share), otherwise the label and one text per column, a
// value the row lacks being written as 0.
QStringList ZavoStatTable::cellTexts(int row) const
{
    if (row < 0 || row >= m_shown.size())
        return {};
    const ZavoStatTableRow &shown = m_shown[row];
    QStringList out{m_labelText ? m_labelText(shown.label) : shown.label};
    if (!isMultiColumn()) {
        out << formatChartValueFull(m_isMoney, shown.value(), m_isPercent)
            << shareText(shareOf(shown.value(), m_total));
        return out;
    }
    for (qsizetype c = 0; c < m_columnLabels->size(); ++c)
        out << formatChartValueFull(flagAt(m_columnIsMoney, c), shown.valueAt(c), flagAt(m_columnIsPercent, c));
    return out;
}

int ZavoStatTable::headerHeight() const
{
    return fontMetrics().height() + 14;
}

int ZavoStatTable::rowHeight() const
{
    // One value per row needs two text lines of height, for the share's bar with its percentage
    // below.
    return isMultiColumn() ? fontMetrics().height() + 14 : fontMetrics().height() * 2 + 12;
}

QSize ZavoStatTable::sizeHint() const
{
    return {420, 280};
}

// The cells of one line: the label over 3 parts, each value (and the share) over 2.
QList<QRect> ZavoStatTable::cellRects(int top, int height) const
{
    const int values = isMultiColumn() ? int(m_columnLabels->size()) : 2;
    const int parts = kLabelParts + kValueParts * values;
    const int width = viewport()->width();
    QList<QRect> cells;
    int left = 0;
    for (int i = 0; i <= values; ++i) {
        const int share = i == 0 ? kLabelParts : kValueParts;
        // Integer division rounds down, so the last cell runs to the viewport's edge and takes the
        // leftover pixels: a width of 400 gives 171, 114 and 115.
        const int right = i == values ? width : left + width * share / parts;
        cells.append(QRect(left, top, right - left, height).adjusted(kCellPadding, 0, -kCellPadding, 0));
        left = right;
    }
    return cells;
}

// The rectangle excludes the cell padding, so a tap in the gap between two titles, or above the
// share column, sorts nothing. It does not depend on the scroll position.
QRect ZavoStatTable::headerCellRect(SortColumn column) const
{
    const QList<QRect> cells = cellRects(0, headerHeight());
    return cells.at(column == SortColumn::label ? 0 : 1);
}

void ZavoStatTable::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    // An empty table has no header either, which is why the mouse and key handlers also test for
    // empty rows.
    if (m_rows.isEmpty()) {
        chart_axis::paintNoData(painter, viewport()->rect(), this);
        return;
    }
    const int scroll = verticalScrollBar()->value();
    const int height = rowHeight();
    painter.save();
    // Keeps a partly scrolled row out of the header band. At scroll 100 with rows of 44 and a
    // header of 30, painting starts at row 2, whose top is 18, and its first 12 pixels are cut.
    painter.setClipRect(QRect(0, headerHeight(), viewport()->width(), viewport()->height()));
    const int first = scroll / height;
    for (int i = first; i < m_shown.size(); ++i) {
        const int top = headerHeight() + i * height - scroll;
        if (top > viewport()->height())
            break;
        paintRow(painter, i, top);
    }
    // Lifts the clip, which would otherwise hide the header.
    painter.restore();
    paintHeader(painter);
}

void ZavoStatTable::paintHeader(QPainter &painter) const
{
    const ThemeSpec &theme = ZavoTheme::current();
    const QRect bar(0, 0, viewport()->width(), headerHeight());
    QColor fill = theme.onSurface;
    fill.setAlphaF(0.05f);
    painter.fillRect(bar, theme.surface);
    painter.fillRect(bar, fill);
    QFont font = this->font();
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    const QList<QRect> cells = cellRects(0, headerHeight());
    const QStringList texts = headerTexts();
    for (int i = 0; i < texts.size(); ++i) {
        // Both comparisons agree for the sorted column only: cell 0 when sorting by label, cell 1
        // when sorting by value.
        const bool active = !isMultiColumn() && i < 2
                            && (i == 0) == (m_sort.column == SortColumn::label);
        painter.setPen(active ? theme.primary : tableMutedText());
        painter.drawText(cells[i], Qt::AlignVCenter | (i == 0 ? Qt::AlignLeft : Qt::AlignRight), texts[i]);
    }
    painter.setPen(QPen(theme.divider, 1));
    painter.drawLine(bar.bottomLeft(), bar.bottomRight());
}

// `position` is an index into m_shown and must be valid, as the texts are used without a check;
// `top` may lie above the header's lower edge for a row partly scrolled away.
void ZavoStatTable::paintRow(QPainter &painter, int position, int top) const
{
    const ThemeSpec &theme = ZavoTheme::current();
    const int height = rowHeight();
    const QRect line(0, top, viewport()->width(), height);
    if (!isMultiColumn() && isTinted(position)) {
        QColor tint = theme.primary;
        tint.setAlphaF(0.05f);
        painter.fillRect(line, tint);
    }
    const QList<QRect> cells = cellRects(top, height);
    const QStringList texts = cellTexts(position);
    painter.setFont(font());
    painter.setPen(theme.onSurface);
    const QFontMetrics metrics(font());
    painter.drawText(cells[0],
                     Qt::AlignVCenter | Qt::AlignLeft,
                     metrics.elidedText(visibleText(texts[0]), Qt::ElideRight, cells[0].width()));
    // With one value per row the third text, the percentage, is left out of this loop and drawn
    // under its bar below.
    const int valueCells = isMultiColumn() ? int(texts.size()) - 1 : 1;
    for (int i = 1; i <= valueCells; ++i)
        painter.drawText(cells[i], Qt::AlignVCenter | Qt::AlignRight, texts[i]);
    if (!isMultiColumn()) {
        // The share: a small track filled to the share, its text below.
        const QRect cell = cells[2];
        const double share = shareOf(m_shown[position].value(), m_total);
        // The bar and its text are centred as a block: in a row of 44 with text 16 high, the bar
        // covers 11 to 16 and the percentage starts at 18. A share of 0.75 fills 45 of the 60
        // pixels.
        const QRectF track(cell.right() - 60, top + height / 2.0 - metrics.height() / 2.0 - 3, 60, 5);
        QColor trackColour = theme.onSurface;
        trackColour.setAlphaF(0.12f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(trackColour);
        painter.drawRoundedRect(track, 2.5, 2.5);
        painter.setBrush(theme.primary);
        if (share > 0)
            painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * std::min(1.0, share), track.height()), 2.5, 2.5);
        painter.setPen(tableMutedText());
        painter.drawText(QRect(cell.left(), int(track.bottom()) + 2, cell.width(), metrics.height()), Qt::AlignRight | Qt::AlignTop, texts[2]);
    }
    painter.setPen(QPen(theme.divider, 1));
    painter.drawLine(line.bottomLeft(), line.bottomRight());
}

void ZavoStatTable::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    refresh();
}

void ZavoStatTable::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const bool overHeader = !isMultiColumn() && !m_rows.isEmpty()
                            && (headerCellRect(SortColumn::label).contains(at)
                                || headerCellRect(SortColumn::value).contains(at));
    viewport()->setCursor(overHeader ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QAbstractScrollArea::mouseMoveEvent(event);
}

void ZavoStatTable::keyPressEvent(QKeyEvent *event)
{
    const bool sortable = !isMultiColumn() && !m_rows.isEmpty();
    // Taken before the base class, which would treat Left and Right as horizontal scrolling.
    // Pressing the same key again reverses the order, as a second tap does; other keys, Up and
    // Down included, go on to the base class.
    if (sortable && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        event->accept();
        tapHeader(event->key() == Qt::Key_Left ? SortColumn::label : SortColumn::value);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void ZavoStatTable::mouseReleaseEvent(QMouseEvent *event)
{
    // Mouse events of a scroll area come in viewport coordinates, the same as those of the header
    // cells, so no conversion is needed.
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && !isMultiColumn() && !m_rows.isEmpty()) {
        for (SortColumn column : {SortColumn::label, SortColumn::value})
            if (headerCellRect(column).contains(at)) {
                tapHeader(column);
                event->accept();
                return;
            }
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void ZavoStatTable::changeEvent(QEvent *event)
{
    // A new font changes the row and header heights, and with them the scroll range, so a repaint
    // alone would leave the range out of step.
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange
        || event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        refresh();
    QAbstractScrollArea::changeEvent(event);
}

} // namespace zavo

#include "moc_zavo_stat_table.cpp"
