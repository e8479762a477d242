/*
 * Lays out and paints the grouped history table and the figure cards above plain QWidget and cell
 * paint hooks. The header row, the lines of an open group and the group rows all start from
 * kWeights: the first two turn it into pixel rectangles here, while the group rows hand it to the
 * expansion list as column weights. Insets and the end blank must therefore agree between gridLine
 * and historyListStyle, or the columns drift apart. Colours are mostly looked up while painting,
 * but the line texts of a group body are formatted once, in its constructor.
 */
#include "pages/stat/reports/product_history_table.h"

#include "extensions/scale.h"
#include "extensions/visible_text.h"
#include "l10n/tx.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"
#include "widgets/charts/chart_value_formatter.h"

#include <QLocale>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cmath>

namespace zavo {

namespace {

constexpr int kWeights[] = {30, 11, 11, 15, 5, 7, 7, 8, 8, 10};
constexpr int kColumnCount = 10;
constexpr QRgb kOpenRowFill = 0xFFF3F8FD;

// `share` of `over` laid on `base`, opaque.
QColor mixed(const QColor &base, const QColor &over, double share)
{
    return QColor::fromRgbF(float(base.redF() + (over.redF() - base.redF()) * share),
                            float(base.greenF() + (over.greenF() - base.greenF()) * share),
                            float(base.blueF() + (over.blueF() - base.blueF()) * share));
}

// The open row's fill: #F3F8FD, or in the dark theme a blue tint that keeps
// the light text readable.
QColor openRowFill(const ThemeSpec &theme)
{
    return theme.isDark() ? mixed(theme.dialogBackground, theme.primary, 0.22) : QColor::fromRgba(kOpenRowFill);
}

// Columns are counted from zero: 0 to 3 hold text and go left, 4 holds the unit letter and is
// centred, 5 to 9 hold numbers and go right.
Qt::Alignment columnAlignment(int column)
{
    if (column < 4)
        return Qt::AlignLeft;
    return column == 4 ? Qt::AlignHCenter : Qt::AlignRight;
}

QColor mutedInk()
{
    return withAlpha(ZavoTheme::current().onSurface, 0.62);
}

// The primary colour as amounts and badges use it, readable on the table in both themes.
QColor amountInk()
{
    const ThemeSpec &theme = ZavoTheme::current();
    return readableOnThemeFill(theme, theme.primary, theme.dialogBackground);
}

// The ten column rectangles of `line` (its end blank already taken off).
QList<QRect> columnRects(const QRect &line)
{
    QList<QRect> rects;
    int total = 0;
    for (int weight : kWeights)
        total += weight;
    // The running edge stays a double and each width is the difference of two rounded edges, so
    // neighbours touch and the errors do not add up. With a width of 100 from x = 0, the edges
    // 26.79, 36.61 and 46.43 round to 27, 37 and 46, which makes the two columns of weight 11 10
    // and 9 pixels wide.
    double x = line.left();
    for (int weight : kWeights) {
        const double w = double(line.width()) * weight / total;
        rects.append(QRect(int(std::lround(x)), line.top(), int(std::lround(x + w) - std::lround(x)), line.height()));
        x += w;
    }
    return rects;
}

int cellInset(const QWidget *context)
{
    return int(Scale::of(context).sw(8));
}

// The row area of a painted line: the list's cell insets, and the end blank.
QRect gridLine(const QWidget *context, const QRect &row)
{
    // The right side loses the inset and the end blank together, matching the cell padding and
    // trailing padding that historyListStyle gives the group rows.
    const int inset = cellInset(context);
    return row.adjusted(inset, 0, -inset - historyEndBlank(context), 0);
}

QFont smallFont(const QWidget *context, QFont::Weight weight = QFont::Normal)
{
    return ZavoTheme::fontOfPixels(Scale::of(context).sf(12), weight);
}

QFont bodyFont(const QWidget *context, QFont::Weight weight = QFont::Normal)
{
    return ZavoTheme::fontOfPixels(Scale::of(context).sf(13), weight);
}

// Cuts the text with the metrics of the painter's current font, so the caller must set the font
// before calling. Vertical centring is added here, and callers pass the horizontal alignment.
void drawElided(QPainter &p, const QRect &rect, Qt::Alignment alignment, const QString &text)
{
    p.drawText(rect,
               int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine,
               p.fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
}

// The row's font at `factor` of its size.
QFont sizedLike(const QFont &base, double factor, QFont::Weight weight = QFont::Normal)
{
    QFont font = base;
    // A QFont sized in points reports a pixel size of -1, hence the two branches. A pixel size is
    // rounded and kept at 1 or more, since setPixelSize accepts only positive values: 13 at 0.9 is
    // 11.7 and becomes 12.
    if (base.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(base.pixelSize() * factor))));
    else
        font.setPointSizeF(base.pointSizeF() * factor);
    font.setWeight(weight);
    return font;
}

ZavoDataCell mutedCell(const QString &text, Qt::Alignment alignment)
{
    ZavoDataCell cell(text);
    // The hook runs long after this function has returned, so it captures copies. The ink is
    // looked up on each paint and follows a change of theme.
    cell.paint = [text, alignment](QPainter *p, const QRect &rect, const QStyleOptionViewItem &option) {
        p->setFont(sizedLike(option.font, 0.9));
        p->setPen(mutedInk());
        drawElided(*p, rect, alignment, text);
    };
    return cell;
}

ZavoDataCell sumCell(const QString &text)
{
    ZavoDataCell cell(text);
    cell.paint = [text](QPainter *p, const QRect &rect, const QStyleOptionViewItem &option) {
        p->setFont(sizedLike(option.font, 1.0, QFont::Medium));
        p->setPen(ZavoTheme::current().onSurface);
        drawElided(*p, rect, Qt::AlignRight, text);
    };
    return cell;
}

// The code (small, muted), the label (semibold) and the complement badge.
ZavoDataCell titleCell(const HistoryGroup &group)
{
    // The cell's own text keeps the raw code and label, and the payload the raw complement; only
    // the strings drawn below go through visibleText.
    ZavoDataCell cell(group.code + QLatin1Char(' ') + group.label);
    cell.payload = group.complement;
    const QString code = visibleText(group.code), label = visibleText(group.label),
                  complement = visibleText(group.complement);
    cell.paint = [code, label, complement](QPainter *p,
                                           const QRect &rect,
                                           const QStyleOptionViewItem &option) {
        // The layout is computed again on each paint, because it depends on the row's current font
        // and rectangle.
        const HistoryTitleParts parts
            = historyTitleParts(option.font, rect, code, label, complement);
        p->setFont(parts.codeFont);
        p->setPen(mutedInk());
        drawElided(*p, parts.codeRect, Qt::AlignLeft, code);
        p->setFont(parts.labelFont);
        p->setPen(ZavoTheme::current().onSurface);
        // shownLabel has already been cut to fit labelRect, so it is drawn as it is.
        p->drawText(parts.labelRect,
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    parts.shownLabel);
        // An empty rectangle is how historyTitleParts reports that there is no complement or no
        // room for its badge.
        if (parts.badgeRect.isEmpty())
            return;
        const QColor primary = amountInk();
        p->setFont(parts.codeFont);
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(withAlpha(primary, 0.4));
        p->setBrush(Qt::NoBrush);
        p->drawRoundedRect(parts.badgeRect, 4, 4);
        p->setPen(primary);
        // The 6 pixels on each side are the 12 that historyTitleParts adds to the complement's
        // width.
        drawElided(*p, parts.badgeRect.adjusted(6, 0, -6, 0), Qt::AlignLeft, complement);
    };
    return cell;
}

QString shortDate(const QDate &date)
{
    // The abbreviated day-month-year form of the interface locale.
    return QLocale().toString(date, uiIsFrench() ? QStringLiteral("d MMM yyyy") : QStringLiteral("MMM d, yyyy"));
}

} // namespace

// The designation comes first: it shows whole whenever the cell holds it
// beside the code and a badge of its least width, the badge taking what is
// left; only a designation too long for that is cut, down to that badge.
HistoryTitleParts historyTitleParts(const QFont &base,
                                    const QRect &cell,
                                    const QString &code,
                                    const QString &label,
                                    const QString &complement)
{
    HistoryTitleParts parts;
    parts.codeFont = sizedLike(base, 0.9);
    parts.labelFont = sizedLike(base, 1.0, QFont::DemiBold);
    const QFontMetrics small(parts.codeFont);
    const QFontMetricsF strong(parts.labelFont);
    // The code is served first and may take the whole cell, which leaves a room of 0 for the rest.
    // The extra 8 pixels separate it from the label.
    const int codeWidth = std::min(cell.width(), small.horizontalAdvance(code) + 8);
    parts.codeRect = QRect(cell.left(), cell.top(), codeWidth, cell.height());
    const int room = cell.width() - codeWidth;
    // Whole pixels rounded up: a designation given its rounded-down width is cut.
    const int labelNeed = int(std::ceil(strong.horizontalAdvance(label)));
    const int gap = 6;
    int labelWidth = room, badgeWidth = 0;
    if (!complement.isEmpty()) {
        const int badgeNeed = small.horizontalAdvance(complement) + 12;
        const int badgeLeast = std::min(badgeNeed, historyBadgeLeast(base));
        // With a room of 300, a label need of 200, a badge need of 120 and a least badge of 50,
        // the label gets min(244, 200) = 200 and the badge min(94, 120) = 94. If the label needs
        // 280, it is cut to 244 and the badge keeps its 50. The lower bound of 0 covers a room too
        // small for both.
        labelWidth = std::clamp(room - gap - badgeLeast, 0, labelNeed);
        badgeWidth = std::clamp(room - labelWidth - gap, 0, badgeNeed);
    }
    parts.labelRect
        = QRect(cell.left() + codeWidth, cell.top(), std::max(0, labelWidth), cell.height());
    parts.shownLabel = strong.elidedText(label, Qt::ElideRight, parts.labelRect.width());
    if (complement.isEmpty() || badgeWidth <= 0)
        return parts;
    const int height = small.height() + 4;
    // The badge follows the text as shown, not the right edge of labelRect, because an elided
    // label can be narrower than the width it was given.
    parts.badgeRect = QRect(parts.labelRect.left()
                                + int(std::ceil(strong.horizontalAdvance(parts.shownLabel))) + gap,
                            cell.center().y() - height / 2,
                            badgeWidth,
                            height);
    return parts;
}

int historyBadgeLeast(const QFont &base)
{
    // Its padding and three letters with the ellipsis.
    return QFontMetrics(sizedLike(base, 0.9)).horizontalAdvance(QStringLiteral("Xxx…")) + 12;
}

QList<ZavoExpansionColumn> historyColumns()
{
    QList<ZavoExpansionColumn> columns;
    // The titles stay empty because historyListStyle hides the list's own header; HistoryHeaderRow
    // paints the labels instead.
    for (int i = 0; i < kColumnCount; ++i)
        columns.append({QString(), kWeights[i], columnAlignment(i)});
    return columns;
}

int historyEndBlank(const QWidget *context)
{
    return int(Scale::of(context).sw(48));
}

ZavoExpansionStyle historyListStyle(const QWidget *context)
{
    const ThemeSpec &theme = ZavoTheme::current();
    ZavoExpansionStyle style;
    style.showHeader = false;
    style.rowColor = mixed(theme.dialogBackground, theme.onSurface, 0.03);
    style.expandedRowColor = openRowFill(theme);
    style.expandedBackgroundColor = openRowFill(theme);
    style.border = BorderSide{mixed(theme.dialogBackground, theme.onSurface, 0.12), 1};
    const int inset = cellInset(context);
    style.cellPadding = QMargins(inset, 0, inset, 0);
    // The list keeps 40 pixels for its arrow; the rest of the end blank follows it.
    style.trailingPadding = std::max(0, historyEndBlank(context) - 40);
    return style;
}

QList<ZavoExpansionCell> historyGroupCells(const HistoryGroup &group, const QString &countText)
{
    const HistoryGroupSums sums = sumsOf(group);
    ZavoDataCell amount = sumCell(formatEuro(sums.amount));
    // Replaces the paint hook of sumCell to draw the same text in the amount colour; font and
    // alignment stay the same.
    amount.paint = [text = amount.text](QPainter *p, const QRect &rect, const QStyleOptionViewItem &option) {
        p->setFont(sizedLike(option.font, 1.0, QFont::Medium));
        p->setPen(amountInk());
        drawElided(*p, rect, Qt::AlignRight, text);
    };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The spans 1, 3, 1, 1, 1, 1, 1, 1 add up to the ten columns, so the count text lies across
    // the date-side columns 1 to 3. The dashes fill the unit and price columns, where a group row
    // shows no value of its own.
    return {{titleCell(group), 1, Qt::AlignLeft | Qt::AlignVCenter},
            {mutedCell(countText, Qt::AlignLeft), 3, Qt::AlignLeft | Qt::AlignVCenter},
            {mutedCell(QStringLiteral("—"), Qt::AlignHCenter), 1, Qt::AlignHCenter | Qt::AlignVCenter},
            {sumCell(fixedPointText(sums.box, 0)), 1, right},
            {sumCell(fixedPointText(sums.unit, 0)), 1, right},
            {sumCell(fixedPointText(sums.weight, 3)), 1, right},
            {mutedCell(QStringLiteral("—"), Qt::AlignRight), 1, right},
            {amount, 1, right}};
}

QStringList historyLineTexts(const HistoryLine &line, bool partnerMode, bool french)
{
    const QString named = partnerMode ? line.productCode + QLatin1Char(' ') + line.productLabel1
                                      : line.partnerCode + QLatin1Char(' ') + line.partnerName;
    // The order is the column order: paintEvent reads these texts by index and takes index 9 for
    // the amount. Boxes and units show no decimals, weights three and prices two.
    return {shortDate(line.date),
            line.header,
            line.lot,
            named,
            unitLetter(line.baseUnit, french),
            fixedPointText(line.box, 0),
            fixedPointText(line.unit, 0),
            fixedPointText(line.weight, 3),
            fixedPointText(line.price, 2),
            formatEuro(line.amount)};
}

// ---------------------------------------------------------------- group body

HistoryGroupBody::HistoryGroupBody(const HistoryGroup &group, bool partnerMode, QWidget *parent)
    : QWidget(parent)
    , m_code(group.code)
    , m_label(group.label)
{
    setObjectName(QStringLiteral("historyGroupBody"));
    // The fixed vertical policy makes the height from sizeHint binding, so the body is exactly as
    // tall as its painted rows.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const bool french = uiIsFrench();
    // The texts are formatted once, in the language of this moment. A change of language or of
    // partner mode needs a new body.
    m_rows.reserve(group.lines.size());
    for (const HistoryLine &line : group.lines)
        m_rows.append(historyLineTexts(line, partnerMode, french));
}

QSize HistoryGroupBody::sizeHint() const
{
    const int row = int(Scale::of(this).sh(32));
    // The extra row is the heading: five lines at 32 pixels give 192. paintEvent has to use the
    // same row height, or the last lines would be clipped.
    return {400, row * int(m_rows.size() + 1)};
}

void HistoryGroupBody::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const ThemeSpec &theme = ZavoTheme::current();
    const int rowHeight = int(Scale::of(this).sh(32));
    const int indent = int(Scale::of(this).sw(12));
    QRect heading = gridLine(this, QRect(0, 0, width(), rowHeight)).adjusted(indent, 0, 0, 0);
    p.setFont(smallFont(this));
    p.setPen(mutedInk());
    // Measured while the small font is still set, since the code is drawn in it; the label then
    // starts 8 pixels after the code.
    const int codeWidth = p.fontMetrics().horizontalAdvance(m_code) + 8;
    drawElided(p, heading, Qt::AlignLeft, m_code);
    p.setFont(bodyFont(this, QFont::DemiBold));
    p.setPen(theme.onSurface);
    drawElided(p, heading.adjusted(codeWidth, 0, 0, 0), Qt::AlignLeft, m_label);
    const QFont font = bodyFont(this);
    const QColor divider = withAlpha(theme.divider, 0.5);
    for (int i = 0; i < m_rows.size(); ++i) {
        // Row 0 is the heading, so line i starts one row lower.
        const QRect row(0, rowHeight * (i + 1), width(), rowHeight);
        const QList<QRect> cells = columnRects(gridLine(this, row));
        p.setFont(font);
        for (int c = 0; c < kColumnCount; ++c) {
            p.setPen(c == 9 ? amountInk() : theme.onSurface);
            // The first column takes the same indent as the heading. The others give up 2 pixels
            // on each side, so that a right-aligned number does not touch its neighbour.
            drawElided(p, c == 0 ? cells[c].adjusted(indent, 0, 0, 0) : cells[c].adjusted(2, 0, -2, 0),
                       columnAlignment(c), m_rows[i].value(c));
        }
        p.setPen(divider);
        // QRect::bottom is the last pixel row inside the rectangle, so the divider stays within
        // its own line and the next row does not cover it.
        p.drawLine(row.bottomLeft(), row.bottomRight());
    }
}

// ---------------------------------------------------------------- header row

HistoryHeaderRow::HistoryHeaderRow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("historyHeaderRow"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void HistoryHeaderRow::setLabels(const QStringList &labels)
{
    // Kept as given; the upper-casing happens only in paintEvent, so labels() returns the original
    // texts.
    m_labels = labels;
    update();
}

QSize HistoryHeaderRow::sizeHint() const
{
    return {400, int(Scale::of(this).sh(36))};
}

void HistoryHeaderRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const ThemeSpec &theme = ZavoTheme::current();
    p.fillRect(rect(), withAlpha(theme.primary, theme.isDark() ? 0.12 : 0.05));
    p.setPen(theme.divider);
    p.drawLine(rect().bottomLeft(), rect().bottomRight());
    const QList<QRect> cells = columnRects(gridLine(this, rect()));
    p.setFont(smallFont(this, QFont::DemiBold));
    p.setPen(mutedInk());
    // Stops at the shorter of the two counts, so a row whose labels are not yet set paints only
    // its background and rule.
    for (int c = 0; c < kColumnCount && c < m_labels.size(); ++c)
        drawElided(p, cells[c].adjusted(2, 0, -2, 0), columnAlignment(c), m_labels[c].toUpper());
}

// ---------------------------------------------------------------- key figure

HistoryKpiCard::HistoryKpiCard(QColor colour, KitIcon icon, QWidget *parent)
    : QWidget(parent)
    , m_colour(colour)
    , m_icon(icon)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void HistoryKpiCard::setLabel(const QString &label)
{
    m_label = label;
    update();
}

void HistoryKpiCard::setValue(const QString &value)
{
    // A repaint is enough, because sizeHint does not depend on the label or the value.
    m_value = value;
    update();
}

QSize HistoryKpiCard::sizeHint() const
{
    return {200, int(Scale::of(this).sh(84))};
}

void HistoryKpiCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeSpec &theme = ZavoTheme::current();
    const Scale scale = Scale::of(this);
    // Half a pixel inwards puts the centre of the 1 pixel outline in the middle of the border
    // pixels, which keeps it sharp under antialiasing and inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(withAlpha(m_colour, 0.3), 1));
    p.setBrush(withAlpha(m_colour, theme.isDark() ? 0.18 : 0.10));
    p.drawRoundedRect(box, 10, 10);
    const QRect inner = rect().adjusted(int(scale.sw(14)), int(scale.sh(10)), -int(scale.sw(14)), -int(scale.sh(10)));
    const int iconSize = int(scale.sf(20));
    const QRect first(inner.left(), inner.top(), inner.width(), iconSize);
    const QColor labelInk = readableOnThemeFill(theme, m_colour, withAlpha(m_colour, 0.1));
    paintKitIcon(p, QRectF(first.right() - iconSize, first.top(), iconSize, iconSize), m_icon, labelInk);
    p.setFont(smallFont(this, QFont::DemiBold));
    p.setPen(labelInk);
    // Ends the label before the icon at the right of the same line, with 6 pixels kept free of
    // text.
    drawElided(p, first.adjusted(0, 0, -iconSize - 6, 0), Qt::AlignLeft, m_label.toUpper());
    p.setFont(ZavoTheme::fontOfPixels(scale.sf(22), QFont::Bold));
    p.setPen(theme.onSurface);
    // The value is centred vertically in what remains under the label line, less a gap of 4
    // pixels.
    drawElided(p, QRect(inner.left(), first.bottom() + 4, inner.width(), inner.bottom() - first.bottom() - 4),
               Qt::AlignLeft, m_value);
}

} // namespace zavo

#include "moc_product_history_table.cpp"
