/*
 * Draws the cells of a data list and works out how much width their content takes. paint reads the
 * row, column and cell from the model, lays down backgrounds and borders, then draws a technical
 * cell or hands a page cell to paintPageCell. naturalContentWidth shapes the text and
 * estimatedContentWidth adds up stored advances; both count the gaps and paddings paintPageCell
 * leaves, so a change to one side needs the other. Fonts, advances, elided texts and inks are kept
 * between calls, and setMetrics renews or drops them together. The static painters depend on none
 * of that state and can be called without a delegate.
 */
#include "components/data_list/zavo_data_list_delegate.h"

#include "components/data_list/zavo_data_list_model.h"
#include "core/shown_text.h"
#include "extensions/visible_text.h"
#include "styles/cached_text.h"
#include "styles/zavo_input_styles.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_circle.h"
#include "theme/readable_colour.h"
#include "theme/theme_definition.h"
#include "theme/zavo_theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zavo {

namespace {

// `colour` with its own opacity scaled by `alpha`.
QColor fadedBy(QColor colour, double alpha)
{
    // Multiplies instead of replacing, so a colour already at 0.5 faded by 0.4 ends at 0.2. The
    // argument is a copy; the caller's colour stays as it was.
    colour.setAlphaF(float(colour.alphaF() * alpha));
    return colour;
}

QColor dividerColour(bool dark)
{
    return dark ? QColor(Palette::kSlate600) : QColor(Palette::kNeutral200);
}

} // namespace

ZavoDataListDelegate::ZavoDataListDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
    // Runs the default metrics through the setter so that the fonts exist before the list sends
    // metrics of its own.
    setMetrics(m_metrics);
}

// The one place where the kept values are renewed. A new cache that depends on a font, a size or
// the theme has to be reset here too. The counters of measurements and elisions run on.
void ZavoDataListDelegate::setMetrics(const Metrics &metrics)
{
    m_metrics = metrics;
    m_inks.clear(); // the theme may have changed with the metrics
    m_text = ZavoTheme::fontOfPixels(metrics.fontPixels, QFont::Normal);
    m_bold = ZavoTheme::fontOfPixels(metrics.fontPixels, QFont::DemiBold);
    // Chip text is a little smaller than cell text and the expand sign larger: at 13 pixels they
    // come to 11.96 and 15.6.
    m_chip = ZavoTheme::fontOfPixels(metrics.fontPixels * 0.92, QFont::Normal);
    m_chipBold = ZavoTheme::fontOfPixels(metrics.fontPixels * 0.92, QFont::DemiBold);
    m_expand = ZavoTheme::fontOfPixels(metrics.fontPixels * 1.2, QFont::DemiBold);
    m_italic = m_text;
    m_italic.setItalic(true);
    m_boldItalic = m_bold;
    m_boldItalic.setItalic(true);
    // Each face is measured again when a cell first asks for it, not here.
    m_advances.fill(std::nullopt);
    // The keys hold a face number and not the font itself, so after a font change an old entry
    // would still match and give a text cut for the former size.
    m_elided.clear();
}

QSize ZavoDataListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Rows have the list's fixed height; widths come from the column layout.
    return {option.rect.width(), option.rect.height()};
}

QRect ZavoDataListDelegate::contentRect(const QRect &cellRect, int column, int columnCount) const
{
    // The table margin replaces the padding on the outer side and is not added to it. With the
    // defaults, a first column spanning pixels 0 to 99 has its content from 12 to 91. A list of
    // one column gets the margin on both sides.
    QRect content = cellRect.adjusted(m_metrics.cellPadding, 0, -m_metrics.cellPadding, 0);
    if (column == 0)
        content.setLeft(cellRect.left() + m_metrics.margin);
    if (column == columnCount - 1)
        content.setRight(cellRect.right() - m_metrics.margin);
    return content;
}

// A chip decides alone: the cell's own bold and italic are ignored when it has one. The reference
// is to a member, so the font behind it changes with the next setMetrics.
const QFont &ZavoDataListDelegate::fontOf(const ZavoDataCell &cell) const
{
    if (cell.chip)
        return cell.chip->bold ? m_chipBold : m_chip;
    if (cell.bold)
        return cell.italic ? m_boldItalic : m_bold;
    return cell.italic ? m_italic : m_text;
}

double ZavoDataListDelegate::decorationWidth(const ZavoDataCell &cell) const
{
    // These numbers repeat the steps of paintPageCell: 8 after the marker, 6 after the icon, and
    // for a chip 12 on each side plus 4 spare. At 13 pixels an icon takes 18.2 + 6 = 24.2. If the
    // two drift apart, columns fitted to their content elide it or leave a gap.
    double width = 0;
    if (cell.marker)
        width += cell.marker->diameter + 8;
    if (!cell.icon.isNull())
        width += m_metrics.fontPixels * 1.4 + 6;
    if (cell.chip)
        width += 2 * 12 + 4;
    return width;
}

std::optional<double> ZavoDataListDelegate::naturalContentWidth(const ZavoDataCell &cell) const
{
    // A cell with its own painter gives no width at all, rather than 0, so that a caller can tell
    // an unknown need from an empty cell.
    if (cell.paint)
        return std::nullopt;
    ++m_measurements;
    // Measures the text as it will be drawn, cut and made visible first, since paintPageCell
    // elides that same form.
    const QString text = visibleText(cutToShown(cell.chip ? cell.chip->text : cell.text));
    m_measuredCharacters += text.size();
    const double advance = std::ceil(QFontMetricsF(fontOf(cell)).horizontalAdvance(text));
    // Plain text gets one spare pixel; a chip has its spare in decorationWidth. An advance of 40.3
    // is rounded up to 41, which makes 42 for a text and 41 + 28 = 69 for a chip.
    return decorationWidth(cell) + advance + (cell.chip ? 0 : 1);
}

const CharAdvances &ZavoDataListDelegate::advancesOf(const ZavoDataCell &cell) const
{
    // Faces are numbered 0 plain, 1 italic, 2 bold, 3 bold italic, 4 chip and 5 bold chip. The
    // order of the tests has to agree with fontOf, and paintPageCell uses the same numbers for
    // elidedText.
    const std::size_t face = cell.chip ? 4 + (cell.chip->bold ? 1 : 0)
                                       : (cell.bold ? 2 : 0) + (cell.italic ? 1 : 0);
    std::optional<CharAdvances> &advances = m_advances[face];
    if (!advances) {
        const QFontMetricsF fm(fontOf(cell));
        advances.emplace();
        float widest = 0;
        for (int c = 0; c < 256; ++c) {
            // A negative advance is raised to 0, so that a sum can fall below 0 only through
            // kMayShowOtherwise, which is how estimatedContentWidth recognises it.
            const float width = float(std::max(0.0, fm.horizontalAdvance(QChar(c))));
            advances->latin1[std::size_t(c)] = width;
            advances->plainLatin1[std::size_t(c)] = isPlainLatin1(char32_t(c))
                                                        ? width
                                                        : CharAdvances::kMayShowOtherwise;
            widest = std::max(widest, width);
        }
        // Beyond Latin-1 nothing is measured here. The line height serves as a lower bound, which
        // suits characters about as wide as they are high.
        advances->other = std::max(widest, float(fm.height()));
        advances->plainLatin1[256] = CharAdvances::kMayShowOtherwise;
    }
    return *advances;
}

QString ZavoDataListDelegate::elidedText(const QFont &font,
                                         int face,
                                         const QString &text,
                                         double width) const
{
    // The list's fonts are sized in points, which the shared text cache
    // measures anew at every paint: a repaint elided every shown cell again.
    ElisionKey key{face, width, cutToShown(text)};
    // The pointer belongs to the cache and a later insert may delete its text, so a copy is
    // returned. Texts that differ only beyond the cut share one entry.
    if (const QString *kept = m_elided.object(key))
        return *kept;
    ++m_elisions;
    // Made only on a miss: the key holds the raw cut text, so a repaint that hits skips this
    // conversion as well as the shaping.
    const QString shown = visibleText(key.text);
    m_measuredCharacters += shown.size();
    const QString elided = QFontMetricsF(font).elidedText(shown, Qt::ElideRight, width);
    // Each entry costs 1, so the cache keeps up to 4000 texts and drops the least recently used.
    // The key is moved away here and must not be read afterwards.
    m_elided.insert(std::move(key), new QString(elided));
    return elided;
}

namespace {

// The advances of the text as visibleText shows it: kept out of the loop
// below, which every cell of a load runs.
[[gnu::noinline]] double shownWidth(const CharAdvances &advances, const QString &text)
{
    double width = 0;
    for (const QChar c : QStringView(visibleText(text)))
        width += c.unicode() < 256 ? advances.latin1[c.unicode()] : advances.other;
    return width;
}

} // namespace

double ZavoDataListDelegate::estimatedContentWidth(const ZavoDataCell &cell) const
{
    const CharAdvances &advances = advancesOf(cell);
    const QString &whole = cell.chip ? cell.chip->text : cell.text;
    // Only a view of the leading part is taken, so a huge text costs no more than
    // kLongestShownText steps.
    const QStringView text = QStringView(whole).first(std::min(whole.size(), kLongestShownText));
    // Printable Latin-1 shows as it is: measured where it lies, in one pass,
    // without a copy. A text with any other character is measured as
    // visibleText shows it.
    double width = 0;
    // Codes from 256 up all fall on the last slot. There is no early exit: a single marker of
    // -1e30 outweighs whatever the ordinary advances add, so one test after the loop is enough.
    for (const QChar c : text)
        width += advances.plainLatin1[std::min<std::size_t>(c.unicode(), 256)];
    // The negative sum is only a signal and is thrown away; the width is counted afresh from the
    // shown form of the text.
    if (width < 0)
        width = shownWidth(advances, cutToShown(whole));
    return decorationWidth(cell) + width;
}

QColor ZavoDataListDelegate::inkOn(const QColor &ink, const QColor &fill) const
{
    // A fill of the list's own (a chosen or highlighted row) is judged as
    // the rows show it over the page, a card or a dialog.
    const QPair<QRgb, QRgb> key(ink.rgba(), fill.rgba());
    if (const auto it = m_inks.constFind(key); it != m_inks.constEnd())
        return QColor::fromRgba(*it);
    const QColor shown = readableOnThemeFill(ZavoTheme::current(), ink, fill);
    m_inks.insert(key, shown.rgba());
    return shown;
}

// Painting and openActionsMenu both take the button from here, so the menu opens at the button
// that is drawn. With a checkbox side of 18 the button wants 36, but content 40 high limits it to
// 40 - 8 = 32.
QRect ZavoDataListDelegate::actionsButtonRect(const QRect &cellRect,
                                              int column,
                                              int columnCount) const
{
    const QRect content = contentRect(cellRect, column, columnCount);
    const int side = std::min(content.height() - 8, std::max(24, int(m_metrics.checkboxSide * 2)));
    QRect button(0, 0, side, side);
    button.moveCenter(content.center());
    return button;
}

void ZavoDataListDelegate::paint(QPainter *painter,
                                 const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    // The cast is unchecked: the view has to be given a ZavoDataListModel directly, not a proxy
    // around one.
    const auto *model = static_cast<const ZavoDataListModel *>(index.model());
    const int r = index.row(), c = index.column();
    const int columnCount = model->columnCount();
    const ZavoDataListModel::Row &row = model->row(r);
    const QRect rect = option.rect;
    // Matched by the restore at the end of the method. A return in between would leak pen, brush
    // and font into the next cell.
    painter->save();

    // Row background: decoration or state colour, then the cell's own.
    const std::optional<ZavoRowDecoration> decoration = model->rowDecoration(r);
    const QColor background = model->rowBackground(r);
    if (background.isValid())
        painter->fillRect(rect, background);
    const ZavoDataCell *cell = model->cell(r, c);
    if (cell && cell->background)
        painter->fillRect(rect, *cell->background);
    // fill follows what the eye sees behind the text, for choosing readable inks later. It stays
    // transparent when neither the row nor the cell has a colour.
    QColor fill = background.isValid() ? background : QColor(Qt::transparent);
    // A cell colour of alpha 255 hides the row and is taken alone, as it is when the row has no
    // colour. One of alpha 128 on a coloured row is mixed with it, and one of alpha 0 changes
    // nothing.
    if (cell && cell->background && cell->background->alpha() > 0)
        fill = cell->background->alpha() == 255 || fill.alpha() == 0 ? *cell->background
                                                                     : colourOver(*cell->background, fill);

    // Row divider, vertical borders, decoration border.
    painter->setPen(dividerColour(m_metrics.dark));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    // The last column draws no line of its own, as no column follows it.
    if (m_metrics.verticalBorders && c < columnCount - 1) {
        painter->setPen(QColor(Palette::kNeutral300));
        painter->drawLine(rect.topRight(), rect.bottomRight());
    }
    // Each cell paints its piece of the row's border as filled strips. Side strips belong to the
    // first and last columns alone, so no border lines appear between the columns.
    if (decoration && decoration->borderColor && decoration->borderWidth > 0) {
        const double w = decoration->borderWidth;
        const QRectF box = QRectF(rect);
        painter->setPen(Qt::NoPen);
        painter->setBrush(*decoration->borderColor);
        painter->drawRect(QRectF(box.left(), box.top(), box.width(), w));
        painter->drawRect(QRectF(box.left(), box.bottom() + 1 - w, box.width(), w));
        if (c == 0)
            painter->drawRect(QRectF(box.left(), box.top(), w, box.height()));
        if (c == columnCount - 1)
            painter->drawRect(QRectF(box.right() + 1 - w, box.top(), w, box.height()));
    }

    const QRect content = contentRect(rect, c, columnCount);
    const QColor textColour = m_metrics.dark ? QColor(Palette::kSlate100)
                                             : QColor(Palette::kNeutral800);
    const QColor muted(Palette::kNeutral500);
    // The column's kind counts for main rows only. A sub-row is drawn as page cells throughout, so
    // it shows no checkbox, handle or button of its own.
    const ZavoDataListModel::ColumnKind kind = row.isMain() ? model->column(c).kind
                                                            : ZavoDataListModel::ColumnKind::page;
    switch (kind) {
    case ZavoDataListModel::ColumnKind::handle:
        if (row.reorderable)
            paintDragHandle(painter, content, m_metrics.handleIcon, muted);
        break;
    case ZavoDataListModel::ColumnKind::checkbox: {
        const double side = m_metrics.checkboxSide;
        // The centre of a QRect is a whole pixel; the added half moves to the middle of that
        // pixel. Around pixel 50 a side of 18 runs from 41.5 to 59.5.
        const QRectF box(content.center().x() - side / 2 + 0.5,
                         content.center().y() - side / 2 + 0.5,
                         side,
                         side);
        paintCheckbox(painter, box, row.selected, row.selectable, m_metrics.dark);
        break;
    }
    case ZavoDataListModel::ColumnKind::expand: {
        painter->setFont(m_expand);
        painter->setPen(textColour);
        drawCachedText(*painter,
                       content,
                       Qt::AlignCenter,
                       row.expanded ? QStringLiteral("-") : QStringLiteral("+"));
        break;
    }
    case ZavoDataListModel::ColumnKind::actions: {
        const QRectF button = actionsButtonRect(rect, c, columnCount);
        // Hovering anywhere on the row brings up the disc, not just hovering over the button.
        if (model->hoveredRow() == r) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(fadedBy(muted, 0.15));
            painter->drawEllipse(button);
        }
        painter->setPen(Qt::NoPen);
        painter->setBrush(m_metrics.dark ? QColor(Palette::kSlate300)
                                         : QColor(Palette::kNeutral600));
        // Dots are two diameters apart, centre to centre. A button 36 high gives dots of 4 at -8,
        // 0 and +8; the minimum of 3 keeps them visible on low rows.
        const double dot = std::max(3.0, button.height() / 9);
        for (int i = -1; i <= 1; ++i)
            painter->drawEllipse(QPointF(button.center().x(), button.center().y() + i * dot * 2),
                                 dot / 2,
                                 dot / 2);
        break;
    }
    case ZavoDataListModel::ColumnKind::page:
        if (cell) {
            // The option is const, so a copy carries the ink in its palette. Both the plain text
            // and a cell's own painter receive the colour that way.
            QStyleOptionViewItem cellOption(option);
            cellOption.palette.setColor(QPalette::Text, inkOn(cell->foreground.value_or(textColour), fill));
            paintPageCell(painter, content, *cell, cellOption, fill);
        }
        break;
    }
    // Comes last so that the content cannot cover the ring.
    if (holdsButtonRing(*model, r, c, option))
        paintButtonRing(painter, rect);
    painter->restore();
}

bool ZavoDataListDelegate::holdsButtonRing(const ZavoDataListModel &model,
                                           int r,
                                           int c,
                                           const QStyleOptionViewItem &option)
{
    const ZavoDataListModel::Row &row = model.row(r);
    // The sub-row has to match as well, since an item's main row and its sub-rows share one item
    // number. Without a highlight the comparison is false, and an option without a widget never
    // shows the ring.
    return c == model.ringColumn() && row.subRow == model.ring().subRow
           && model.highlightedItem() == row.item && option.widget && option.widget->hasFocus();
}

void ZavoDataListDelegate::paintButtonRing(QPainter *painter, const QRect &cellRect)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(ZavoInputStyles::focusColour(), 2));
    painter->setBrush(Qt::NoBrush);
    // The pen is 2 wide and centred on this outline, so the ring stays 2 pixels inside the cell's
    // sides and 4 inside its top and bottom.
    painter->drawRoundedRect(QRectF(cellRect).adjusted(3, 5, -3, -5), 6, 6);
    painter->restore();
}

void ZavoDataListDelegate::paintPageCell(QPainter *painter,
                                         const QRect &content,
                                         const ZavoDataCell &cell,
                                         const QStyleOptionViewItem &option,
                                         const QColor &rowFill) const
{
    // A cell's own painter excludes everything else: marker, icon, chip and text are then skipped.
    // The clip keeps it inside the content, and the save and restore keep its settings from
    // spreading.
    if (cell.paint) {
        painter->save();
        painter->setClipRect(content);
        cell.paint(painter, content, option);
        painter->restore();
        return;
    }
    // The marker and then the icon each take their share from the left of this area; the chip or
    // the text gets what remains.
    QRectF area(content);
    // This hint, and the font, pen and brush set below, are still in force on return. A caller
    // that goes on painting has to save and restore around the call, as paint does.
    painter->setRenderHint(QPainter::Antialiasing);
    if (cell.marker) {
        const double d = cell.marker->diameter;
        const QRectF box(area.left(), area.center().y() - d / 2, d, d);
        painter->save();
        // ZavoCircle::paint is given a size but no position, so the origin is moved to the
        // marker's corner first.
        painter->translate(box.topLeft());
        ZavoCircle::paint(*painter,
                          box.size(),
                          cell.marker->color,
                          cell.marker->fill,
                          ZavoCircleHalfSide::left,
                          1.5);
        painter->restore();
        area.setLeft(area.left() + d + 8);
    }
    if (!cell.icon.isNull()) {
        // A low row makes the icon smaller than decorationWidth reckons, never larger.
        const double side = std::min(area.height(), m_metrics.fontPixels * 1.4);
        const QRect iconRect(int(area.left()),
                             int(area.center().y() - side / 2),
                             int(side),
                             int(side));
        cell.icon.paint(painter, iconRect);
        area.setLeft(area.left() + side + 6);
    }
    // Has to be the same face as the number passed to elidedText at the end, or a text cut for one
    // font would be drawn in another.
    QFont font = cell.bold ? m_bold : m_text;
    if (cell.italic)
        font.setItalic(true);
    if (cell.chip) {
        const ZavoCellChip &chip = *cell.chip;
        const QFont &chipFont = chip.bold ? m_chipBold : m_chip;
        const QFontMetricsF fm(chipFont);
        const double padX = 12, h = std::min(area.height(), m_metrics.chipHeight);
        // A chip is as wide as its text needs until the cell runs out: an advance of 40 gives 40 +
        // 24 + 4 = 68. Past the cell's width the label is elided instead.
        const double w = std::min(area.width(),
                                  std::ceil(fm.horizontalAdvance(visibleText(cutToShown(chip.text)))) + 2 * padX
                                      + 4);
        double x = area.left();
        if (cell.alignment & Qt::AlignHCenter)
            x = area.center().x() - w / 2;
        else if (cell.alignment & Qt::AlignRight)
            x = area.right() - w;
        // The half-pixel inset lets the pen of 1 cover whole pixels: at x = 0 a width of 68 gives
        // an outline from 0.5 to 67.5, whose stroke fills 0 to 68.
        const QRectF box(x + 0.5, area.center().y() - h / 2 + 0.5, w - 1, h - 1);
        // Without a text colour of its own, an outlined or tinted chip writes in the chip colour,
        // while a flat one switches to white.
        QColor fill, border, text = chip.textColor.value_or(chip.color);
        switch (chip.style) {
        case ZavoChipStyle::flat:
            fill = border = chip.color;
            text = chip.textColor.value_or(QColor(Qt::white));
            break;
        case ZavoChipStyle::outlined:
            fill = Qt::transparent;
            border = chip.color;
            break;
        case ZavoChipStyle::tinted:
            fill = border = fadedBy(chip.color, 0.2);
            break;
        }
        // The roles are swapped here: the fill is adjusted to stand out against the text, so the
        // chosen text colour leads. A translucent fill is left alone, as what shows through it
        // matters too.
        if (chip.style == ZavoChipStyle::flat && fill.alpha() == 255)
            fill = border = readableOn(fill, text);
        painter->setPen(QPen(border, 1));
        painter->setBrush(fill);
        const double radius = h / 2;
        painter->drawRoundedRect(box, radius, radius);
        painter->setFont(chipFont);
        // On a row of its own colour (a validated declaration's green) the
        // veil lies over that colour, not over the theme's dark surfaces.
        painter->setPen(rowFill.isValid() && rowFill.alpha() == 255
                            ? readableOn(text, colourOver(fill, rowFill))
                            : readableOnThemeFill(ZavoTheme::current(), text, fill));
        // Takes 11 off each side of the box: a chip of 68 has a box of 67 and a label of 45,
        // enough for the advance of 40 it was made for.
        const QRectF label = box.adjusted(padX - 1, 0, -(padX - 1), 0);
        drawCachedText(*painter,
                       label,
                       Qt::AlignCenter,
                       elidedText(chipFont, 4 + (chip.bold ? 1 : 0), chip.text, label.width()));
        return;
    }
    painter->setFont(font);
    painter->setPen(option.palette.color(QPalette::Text));
    drawCachedText(*painter,
                   area,
                   int(cell.alignment) | Qt::TextSingleLine,
                   elidedText(font,
                              (cell.bold ? 2 : 0) + (cell.italic ? 1 : 0),
                              cell.text,
                              area.width()));
}

void ZavoDataListDelegate::paintCheckbox(
    QPainter *painter, const QRectF &box, bool checked, bool enabled, bool dark)
{
    // The conversion to Qt::CheckState selects the other overload; passing the bool on would make
    // this method call itself without end.
    paintCheckbox(painter, box, checked ? Qt::Checked : Qt::Unchecked, enabled, dark);
}

void ZavoDataListDelegate::paintCheckbox(
    QPainter *painter, const QRectF &box, Qt::CheckState state, bool enabled, bool dark)
{
    // A partial state counts as filled here; only the mark inside sets it apart from a full tick.
    const bool checked = state != Qt::Unchecked;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor active = QColor::fromRgb(Palette::kBrandButton);
    const QColor border = dark ? QColor(Palette::kSlate400) : QColor(Palette::kNeutral500);
    const double radius = box.width() * 0.15;
    if (checked) {
        painter->setPen(Qt::NoPen);
        // A ticked box that cannot be changed keeps its tick but fades its fill to 40 percent.
        painter->setBrush(enabled ? active : fadedBy(active, 0.4));
        painter->drawRoundedRect(box, radius, radius);
        QPainterPath tick;
        if (state == Qt::PartiallyChecked) {
            tick.moveTo(box.left() + box.width() * 0.25, box.center().y());
            tick.lineTo(box.left() + box.width() * 0.75, box.center().y());
        } else {
            tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
            tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
            tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.30);
        }
        // The stroke grows with the box: 2 for a side of 18, and no thinner than 1.5, which is
        // reached at 13.5.
        painter->setPen(QPen(Qt::white,
                             std::max(1.5, box.width() / 9),
                             Qt::SolidLine,
                             Qt::RoundCap,
                             Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(tick);
    } else {
        painter->setPen(QPen(enabled ? border : fadedBy(border, 0.35), 1.5));
        painter->setBrush(enabled ? Qt::NoBrush : QBrush(fadedBy(border, 0.12)));
        // The inset is half the pen's 1.5, so the outline stays within the box and an empty one
        // looks as large as a filled one.
        painter->drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    }
    painter->restore();
}

void ZavoDataListDelegate::paintDragHandle(QPainter *painter,
                                           const QRectF &area,
                                           double side,
                                           QColor colour)
{
    // The drag indicator: two columns of three dots.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    const QPointF c = area.center();
    const double step = side / 4, dot = side / 9;
    for (int col = -1; col <= 1; col += 2)
        for (int line = -1; line <= 1; ++line)
            painter->drawEllipse(QPointF(c.x() + col * step / 1.6, c.y() + line * step), dot, dot);
    painter->restore();
}

QColor ZavoDataListDelegate::faintSortArrow(const QColor &colour)
{
    return fadedBy(colour, 0.35);
}

void ZavoDataListDelegate::paintSortIcon(QPainter *painter,
                                         const QRectF &area,
                                         ZavoSortState state,
                                         QColor colour,
                                         QColor sortedColour)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QPointF c = area.center();
    // Wide enough for the solid arrow to reach its full colour on screen.
    const double w = area.width() / 1.8, h = area.height() / 3.6;
    // Each base lies 0.4 of an arrow height from the centre, with its tip one height further out.
    // In an area of 18 by 18 the arrows are 10 wide and 5 high, with bases 2 and tips 7 from the
    // centre.
    auto arrow = [&](bool up, QColor fill) {
        QPainterPath path;
        const double y = up ? c.y() - h * 0.4 : c.y() + h * 0.4;
        const double tip = up ? y - h : y + h;
        path.moveTo(c.x() - w / 2, y);
        path.lineTo(c.x() + w / 2, y);
        path.lineTo(c.x(), tip);
        path.closeSubpath();
        painter->fillPath(path, fill);
    };
    const QColor faint = faintSortArrow(colour);
    // Both arrows are drawn whatever the state, so a column keeps its look when sorting moves
    // elsewhere; a state that is neither direction leaves both faint.
    arrow(true, state == ZavoSortState::ascending ? sortedColour : faint);
    arrow(false, state == ZavoSortState::descending ? sortedColour : faint);
    painter->restore();
}

} // namespace zavo

#include "moc_zavo_data_list_delegate.cpp"
