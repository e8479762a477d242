/*
 * Paints a tree of customers as cards, where a card is drawn in slices by the cells of its header,
 * heading and line rows. paint() asks rowOf for the card's part in the row, lays down that slice
 * and the hover shade, hands the contents to the painter for the row's kind, and ends with the
 * focus outline. Sizes come from m_metrics, which setMetrics must also pass to m_cells, the data
 * list delegate that draws chips and ordinary cells. The geometry helpers repeat the positions
 * used in painting, so the two have to change together.
 */
#include "pages/sale/remainder_generation/remainder_group_delegate.h"

#include "core/shown_text.h"
#include "l10n/tx.h"
#include "pages/sale/remainder_generation/remainder_group_model.h"
#include "styles/zavo_input_styles.h"
#include "styles/zavo_palette.h"
#include "theme/icons/kit_icons.h"
#include "theme/readable_colour.h"
#include "theme/theme_definition.h"
#include "theme/zavo_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace zavo {

namespace {

constexpr QRgb kLink = 0xFF3B82F6;
constexpr QRgb kBlocked = 0xFFE40F0F;
constexpr int kCellPadding = 8;
constexpr int kSpacing = 10;

using Kind = RemainderGroupModel::RowKind;

const RemainderGroupModel *modelOf(const QModelIndex &index)
{
    // An unchecked cast: the index must come straight from a RemainderGroupModel. An index of a
    // proxy model placed in between would be read as the wrong type.
    return static_cast<const RemainderGroupModel *>(index.model());
}

QColor readable(const QColor &ink, const QColor &fill)
{
    return readableOnThemeFill(ZavoTheme::current(), ink, fill);
}

} // namespace

RemainderGroupDelegate::RemainderGroupDelegate(QTreeView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
    // Passes the default metrics on to m_cells, so that both agree before anyone calls setMetrics.
    // The view is also the QObject parent and so deletes this delegate.
    setMetrics(m_metrics);
}

void RemainderGroupDelegate::setMetrics(const Metrics &metrics)
{
    m_metrics = metrics;
    // Starts from the metrics m_cells already has, so the fields not set here keep their values.
    ZavoDataListDelegate::Metrics cells = m_cells.metrics();
    cells.fontPixels = metrics.fontPixels;
    cells.chipHeight = metrics.chipHeight;
    cells.checkboxSide = metrics.checkboxSide;
    cells.cellPadding = kCellPadding;
    cells.dark = metrics.dark;
    m_cells.setMetrics(cells);
}

QSize RemainderGroupDelegate::sizeHint(const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    switch (modelOf(index)->kindOf(index)) {
    case Kind::group:
        // The gap above a card belongs to the height of its header row: a gap of 12 and a header
        // of 48 make a row of 60. rowOf takes the gap off again.
        return {option.rect.width(), m_metrics.gap + m_metrics.headerHeight};
    case Kind::heading:
        return {option.rect.width(), m_metrics.headingHeight};
    case Kind::line:
        break;
    }
    return {option.rect.width(), m_metrics.lineHeight};
}

QColor RemainderGroupDelegate::cardFill() const
{
    // Read from the current theme at each call and not stored, so a change of theme shows at the
    // next paint.
    return ZavoTheme::current().primaryContainer;
}

QColor RemainderGroupDelegate::ink() const
{
    return m_metrics.dark ? QColor(Palette::kSlate100) : QColor(Palette::kNeutral800);
}

QColor RemainderGroupDelegate::muted() const
{
    return readable(QColor(Palette::kNeutral500), cardFill());
}

RemainderGroupDelegate::Row RemainderGroupDelegate::rowOf(const QStyleOptionViewItem &option,
                                                          const QModelIndex &index) const
{
    // option.rect covers one cell, while the card spans the viewport. Taking the width from the
    // viewport gives all the cells of a row the same card rectangle, so that their slices join: a
    // viewport of 800 with an inset of 16 gives a card from 16, 768 wide. Without a view the
    // cell's own width has to do.
    const int width = m_view ? m_view->viewport()->width() : option.rect.width();
    Row row;
    row.rect = QRect(m_metrics.inset,
                     option.rect.top(),
                     std::max(0, width - 2 * m_metrics.inset),
                     option.rect.height());
    const RemainderGroupModel *model = modelOf(index);
    switch (model->kindOf(index)) {
    case Kind::group:
        // Leaves the gap outside the card, so what lies behind shows between two customers.
        row.rect.setTop(option.rect.top() + m_metrics.gap);
        row.top = true;
        // A collapsed header is the whole card and closes it; an expanded one leaves that to its
        // last line. The first column's index is asked because the tree keeps the expansion there,
        // whichever cell is being painted.
        row.bottom = !m_view || !m_view->isExpanded(index.siblingAtColumn(0));
        break;
    case Kind::heading:
        break;
    case Kind::line:
        row.bottom = index.row() == model->rowCount(index.parent()) - 1;
        break;
    }
    return row;
}

QRect RemainderGroupDelegate::contentRect(const QRect &cellRect, int column) const
{
    QRect content = cellRect.adjusted(kCellPadding, 0, -kCellPadding, 0);
    // In the outer columns the card's edge replaces the plain cell padding, which lines their
    // contents up with the customer's header. With an inset of 16 and a padding of 12, the first
    // column's contents start 28 pixels into the cell instead of 8.
    const int edge = m_metrics.inset + m_metrics.padding;
    if (column == 0)
        content.setLeft(cellRect.left() + edge);
    if (column == RemainderGroupModel::columnTotal - 1)
        content.setRight(cellRect.right() - edge);
    return content;
}

QRectF RemainderGroupDelegate::groupCheckboxRect(const QRect &rowRect) const
{
    const double side = m_metrics.checkboxSide;
    // `rowRect` is the full row with its gap, not Row::rect, which has already lost it; given that
    // one, the gap would count twice. The + 1 is there because QRect::bottom() is the last pixel
    // inside. For a row from 0, 60 high, with a gap of 12, the middle is 12 + 48 / 2 = 36, the
    // same as in paintGroup.
    const double top = rowRect.top() + m_metrics.gap;
    const double middle = top + (rowRect.bottom() + 1 - top) / 2.0;
    return {double(m_metrics.inset + m_metrics.padding), middle - side / 2, side, side};
}

QRect RemainderGroupDelegate::referenceRect(const QRect &cellRect, const QString &reference) const
{
    const QRect content = contentRect(cellRect, RemainderGroupModel::orderColumn);
    const double icon = m_metrics.fontPixels * 1.4;
    const QFont font = ZavoTheme::fontOfPixels(m_metrics.fontPixels);
    const QFontMetricsF metrics(font);
    // Covers the icon and the text, not the whole cell, and stops at the content's edge. At 14
    // font pixels the icon is 19.6 wide, so a reference 60.2 wide needs 85.8, rounded up to 86.
    const int width = std::min(content.width(),
                               int(std::ceil(icon + 6 + advanceOf(font, reference))));
    const int height = int(std::ceil(std::max(icon, metrics.height())));
    return {content.left(), content.center().y() - height / 2, width, height};
}

double RemainderGroupDelegate::neededWidth(const RemainderGroupModel &model, int column) const
{
    if (column == RemainderGroupModel::selectionColumn)
        return m_metrics.checkboxSide + 2 * kCellPadding;
    ZavoDataCell heading(RemainderGroupModel::headingOf(column));
    double needed = m_cells.estimatedContentWidth(heading);
    const double icon = m_metrics.fontPixels * 1.4 + 6;
    // Goes through the lines of all customers, collapsed ones too, so the result doesn't depend on
    // what is expanded. The cost grows with the whole list.
    for (int g = 0; g < model.groupCount(); ++g)
        for (const RemainderGroupModel::Line &line : model.group(g).lines) {
            // The order column has to be handled before the lookup below: its text is in the
            // entry, and `cells` starts at productColumn, which is cells[0].
            if (column == RemainderGroupModel::orderColumn) {
                needed = std::max(needed,
                                  icon
                                      + m_cells.estimatedContentWidth(
                                          ZavoDataCell(line.entry.header)));
                continue;
            }
            const ZavoDataCell &cell = line.cells[column - RemainderGroupModel::productColumn];
            needed = std::max(needed,
                              m_cells.estimatedContentWidth(cell)
                                  + (column == RemainderGroupModel::dateColumn ? icon : 0));
        }
    // A widest content of 73.4 gives 74 + 16 + 2 = 92: rounded up, padded on both sides, with two
    // pixels to spare. The card's edge that contentRect keeps free in the outer columns is not
    // counted.
    return std::ceil(needed) + 2 * kCellPadding + 2;
}

int RemainderGroupDelegate::textMeasurements() const
{
    // Adds the work done by m_cells to this delegate's own, since both measure text for the same
    // rows.
    return m_measurements + m_cells.textMeasurements() + m_cells.elisions();
}

qint64 RemainderGroupDelegate::measuredCharacters() const
{
    return m_measuredCharacters + m_cells.measuredCharacters();
}

// A customer's name, city or order reference another server sent a megabyte
// long was shaped whole at every paint: it is measured cut as a shown text is.
double RemainderGroupDelegate::advanceOf(const QFont &font, const QString &text) const
{
    // The same cut as in elided(), so a width measured here is that of the text drawn there. The
    // counter takes the length after the cut.
    const QString shown = cutToShown(text);
    ++m_measurements;
    m_measuredCharacters += shown.size();
    return QFontMetricsF(font).horizontalAdvance(shown);
}

QString RemainderGroupDelegate::elided(const QFont &font, const QString &text, int width) const
{
    // Cutting comes before eliding, so the cost of fitting a text is bound to the cut length and
    // not to the received one.
    const QString shown = cutToShown(text);
    ++m_measurements;
    m_measuredCharacters += shown.size();
    return QFontMetricsF(font).elidedText(shown, Qt::ElideRight, width);
}

void RemainderGroupDelegate::paintCardSlice(QPainter *painter,
                                            const Row &row,
                                            const QRect &clip) const
{
    // The card's path runs past the row where the card goes on, so only the
    // card's own top and bottom are rounded and outlined.
    QRectF card = QRectF(row.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    // Far enough for the rounded corners and the outline to fall outside the clip: a radius of 8
    // moves the edge 18 pixels past the row. A line in the middle of a card thus shows its two
    // sides and no corner.
    const double beyond = 2 * m_metrics.radius + 2;
    if (!row.top)
        card.setTop(card.top() - beyond);
    if (!row.bottom)
        card.setBottom(card.bottom() + beyond);
    painter->save();
    // Clipping to the row's rectangle as well as the cell keeps the lengthened path out of the gap
    // and the neighbouring rows.
    painter->setClipRect(clip & row.rect);
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor border = m_metrics.dark ? QColor(Palette::kSlate600)
                                         : QColor(Palette::kNeutral200);
    painter->setPen(QPen(border, 1));
    painter->setBrush(cardFill());
    painter->drawRoundedRect(card, m_metrics.radius, m_metrics.radius);
    painter->restore();
}

void RemainderGroupDelegate::paintFocus(QPainter *painter,
                                        const Row &row,
                                        const QModelIndex &index) const
{
    if (!m_view || !m_view->hasFocus())
        return;
    const QModelIndex current = m_view->currentIndex();
    // The column is left out of the comparison, because the outline goes round the whole row
    // whichever of its cells is current.
    if (!current.isValid() || current.row() != index.row() || current.parent() != index.parent())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(ZavoInputStyles::focusColour(), 2));
    painter->setBrush(Qt::NoBrush);
    // The whole row's outline is drawn at each call; paint() clips it to the cell, so the pieces
    // form one frame. Moved in by 1.5 with a pen of 2, it stays within the row.
    painter->drawRoundedRect(QRectF(row.rect).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
    painter->restore();
}

void RemainderGroupDelegate::paintText(QPainter *painter,
                                       const QRect &area,
                                       const QString &text,
                                       QColor ink,
                                       bool bold,
                                       Qt::Alignment alignment) const
{
    if (area.width() <= 0)
        return;
    const QFont font = ZavoTheme::fontOfPixels(m_metrics.fontPixels,
                                               bold ? QFont::DemiBold : QFont::Normal);
    // Font and pen stay set on the painter afterwards; callers that draw more have to set their
    // own.
    painter->setFont(font);
    painter->setPen(readable(ink, cardFill()));
    painter->drawText(area, int(alignment) | Qt::TextSingleLine, elided(font, text, area.width()));
}

void RemainderGroupDelegate::paint(QPainter *painter,
                                   const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const Row row = rowOf(option, index);
    // The order of painting matters: the card's fill would cover anything drawn before it, and the
    // hover shade would hide the contents if it came later.
    paintCardSlice(painter, row, option.rect);
    const RemainderGroupModel *model = modelOf(index);
    const QModelIndex hovered = model->hoveredRow();
    const bool isHovered = hovered.isValid() && hovered.row() == index.row()
                           && hovered.parent() == index.parent();
    if (isHovered && model->kindOf(index) != Kind::heading) {
        const QColor shade = m_metrics.dark ? QColor(Palette::kSlate700)
                                            : QColor(Palette::kNeutral100);
        // Keeps the shade one pixel clear of the card's outline. Top and bottom are drawn in only
        // where the card ends, so between two lines of a card no unshaded strip appears.
        painter->fillRect(option.rect
                              & row.rect.adjusted(1, row.top ? 1 : 0, -1, row.bottom ? -1 : 0),
                          shade);
    }
    switch (model->kindOf(index)) {
    case Kind::group:
        paintGroup(painter, row, index);
        break;
    case Kind::heading:
        paintHeading(painter, option, row, index);
        break;
    case Kind::line:
        paintLineCell(painter, option, index);
        break;
    }
    painter->save();
    painter->setClipRect(option.rect);
    paintFocus(painter, row, index);
    painter->restore();
}

void RemainderGroupDelegate::paintGroup(QPainter *painter,
                                        const Row &row,
                                        const QModelIndex &index) const
{
    const RemainderGroupModel *model = modelOf(index);
    const int g = index.row();
    const RemainderGroupModel::Group &group = model->group(g);
    const RemainderGenerationCustomer &customer = group.customer;
    // Laid out over the whole row and not over the cell in `option`, since the header ignores the
    // columns.
    const QRect area = row.rect.adjusted(m_metrics.padding, 0, -m_metrics.padding, 0);
    const double middle = area.top() + area.height() / 2.0;
    double x = area.left();
    // Without a checkbox the arrow moves to the left edge. The box must stay where
    // groupCheckboxRect puts it.
    if (group.hasCheckbox) {
        const QRectF box(x,
                         middle - m_metrics.checkboxSide / 2,
                         m_metrics.checkboxSide,
                         m_metrics.checkboxSide);
        ZavoDataListDelegate::paintCheckbox(painter,
                                            box,
                                            model->groupCheckState(g),
                                            !group.plannedIds.isEmpty(),
                                            m_metrics.dark);
        x = box.right() + 12;
    }
    const double arrow = m_metrics.checkboxSide;
    const bool expanded = m_view && m_view->isExpanded(index.siblingAtColumn(0));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    paintKitIcon(*painter,
                 QRectF(x, middle - arrow / 2, arrow, arrow),
                 expanded ? KitIcon::chevronDown : KitIcon::chevronRight,
                 readable(ink(), cardFill()));
    painter->restore();
    x += arrow + kSpacing;

    // The count is placed first, from the right edge, because its left side gives `end`, the limit
    // for the name, code and city.
    QStyleOptionViewItem chipOption;
    ZavoDataCell count;
    count.chip = ZavoCellChip{tx("%1 line(s)", "%1 ligne(s)").arg(group.lines.size()),
                              QColor(Palette::kNeutral500)};
    count.alignment = Qt::AlignRight | Qt::AlignVCenter;
    const double countWidth = m_cells.naturalContentWidth(count).value_or(0);
    const QRect countRect(int(area.right() - countWidth),
                          area.top(),
                          int(countWidth) + 1,
                          area.height());
    m_cells.paintPageCell(painter, countRect, count, chipOption);
    const double end = countRect.left() - kSpacing;

    ZavoDataCell code;
    code.chip = ZavoCellChip{customer.customerCode, QColor(Palette::kBrandButton)};
    const double codeWidth = m_cells.naturalContentWidth(code).value_or(0);
    ZavoDataCell name(customer.customerName);
    name.bold = true;
    const double nameNeed = m_cells.naturalContentWidth(name).value_or(0);
    // The code's width is set aside before the name gets any, so a long name is elided and the
    // code stays readable. With x at 100, end at 500 and a code 80 wide, the name gets at most
    // 310; the code then runs from 420 to 500. The lower bound of 0 covers a row too narrow for
    // both.
    const double nameWidth = std::max(0.0, std::min(nameNeed, end - x - codeWidth - kSpacing));
    paintText(painter,
              QRect(int(x), area.top(), int(std::ceil(nameWidth)), area.height()),
              customer.customerName,
              ink(),
              true);
    x += nameWidth + kSpacing;
    const QRect codeRect(int(x),
                         area.top(),
                         int(std::min(codeWidth, std::max(0.0, end - x))) + 1,
                         area.height());
    m_cells.paintPageCell(painter, codeRect, code, chipOption);
    // Adds the code's full width even if it was cut, which puts x past `end`, so the city is left
    // out when no room remains.
    x += codeWidth + kSpacing;
    if (customer.customerCity && !customer.customerCity->isEmpty() && x < end)
        paintText(painter,
                  QRect(int(x), area.top(), int(end - x), area.height()),
                  *customer.customerCity,
                  muted(),
                  false);
}

void RemainderGroupDelegate::paintHeading(QPainter *painter,
                                          const QStyleOptionViewItem &option,
                                          const Row &row,
                                          const QModelIndex &index) const
{
    // The separator under the customer's header.
    painter->save();
    painter->setClipRect(option.rect);
    painter->setPen(m_metrics.dark ? QColor(Palette::kSlate600) : QColor(Palette::kNeutral200));
    const int left = row.rect.left() + m_metrics.padding;
    const int right = row.rect.right() - m_metrics.padding;
    // Drawn across the whole card from each heading cell; the clip above keeps the part in this
    // cell, so the pieces meet without breaks at the columns.
    painter->drawLine(left, row.rect.top(), right, row.rect.top());
    painter->restore();
    const int column = index.column();
    const Qt::Alignment alignment = column == RemainderGroupModel::quantityColumn
                                        ? Qt::AlignRight | Qt::AlignVCenter
                                        : Qt::AlignLeft | Qt::AlignVCenter;
    paintText(painter,
              contentRect(option.rect, column),
              RemainderGroupModel::headingOf(column),
              muted(),
              false,
              alignment);
}

void RemainderGroupDelegate::paintLineCell(QPainter *painter,
                                           const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    const RemainderGroupModel *model = modelOf(index);
    const RemainderGroupModel::Line *line = model->lineOf(index);
    if (!line)
        return;
    const RemainderGenerationLine &shown = line->entry.line;
    const QRect content = contentRect(option.rect, index.column());
    const double icon = std::min(double(content.height()), m_metrics.fontPixels * 1.4);
    const double middle = content.top() + content.height() / 2.0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    switch (index.column()) {
    case RemainderGroupModel::selectionColumn: {
        const double side = m_metrics.checkboxSide;
        const QRectF box(content.left(), middle - side / 2, side, side);
        // An abandoned line gets the blocked sign in place of the box. Of the others, the planned
        // state goes to paintCheckbox along with the tick, so a line that is neither planned nor
        // cancelled still shows a box.
        if (remainder_generation::isCancelled(shown))
            paintKitIcon(*painter,
                         box,
                         KitIcon::block,
                         readable(QColor::fromRgba(kBlocked), cardFill()));
        else
            ZavoDataListDelegate::paintCheckbox(painter,
                                                box,
                                                model->isTicked(*line) ? Qt::Checked : Qt::Unchecked,
                                                remainder_generation::isPlanned(shown),
                                                m_metrics.dark);
        break;
    }
    case RemainderGroupModel::orderColumn: {
        const QColor link = readable(QColor::fromRgba(kLink), cardFill());
        const QRect reference = referenceRect(option.rect, line->entry.header);
        paintKitIcon(*painter,
                     QRectF(reference.left(), middle - icon / 2, icon, icon),
                     KitIcon::receipt,
                     link);
        QFont font = ZavoTheme::fontOfPixels(m_metrics.fontPixels);
        const QModelIndex hovered = model->hoveredRow();
        // Underlined only while the pointer is on the reference itself, in this row. With nothing
        // hovered the row is -1 and matches no line.
        font.setUnderline(model->isOverReference() && hovered.row() == index.row()
                          && hovered.parent() == index.parent());
        painter->setFont(font);
        painter->setPen(link);
        // The 6 pixels between icon and text are the ones referenceRect counts; changing one alone
        // would part the drawn link from its rectangle.
        const QRect text = QRect(content).adjusted(int(icon) + 6, 0, 0, 0);
        painter->drawText(text,
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          elided(font, line->entry.header, text.width()));
        break;
    }
    case RemainderGroupModel::dateColumn: {
        const ZavoDataCell &cell = line->cells[index.column() - RemainderGroupModel::productColumn];
        // A colour carried by the cell goes to both icon and text; without one the normal ink is
        // used.
        const QColor colour = readable(cell.foreground.value_or(ink()), cardFill());
        paintKitIcon(*painter,
                     QRectF(content.left(), middle - icon / 2, icon, icon),
                     KitIcon::calendar,
                     colour);
        paintText(painter, content.adjusted(int(icon) + 6, 0, 0, 0), cell.text, colour, false);
        break;
    }
    default: {
        const ZavoDataCell &cell = line->cells[index.column() - RemainderGroupModel::productColumn];
        // A copy, because the option is const: the colour made readable on the card reaches
        // paintPageCell through the copy's palette.
        QStyleOptionViewItem cellOption(option);
        cellOption.palette.setColor(QPalette::Text,
                                    readable(cell.foreground.value_or(ink()), cardFill()));
        m_cells.paintPageCell(painter, content, cell, cellOption);
        break;
    }
    }
    painter->restore();
}

} // namespace zavo

#include "moc_remainder_group_delegate.cpp"
