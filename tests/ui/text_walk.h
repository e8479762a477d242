#pragma once

// Walks the texts a window shows (labels, buttons, chips, fields, painted
// digits, list cells and the percentages on pie charts) and reads how each
// one is drawn: its colour, the colour behind it as the window renders it
// (a chosen row's fill, a chart section), the contrast between both, and its
// pixel size. A rich-text label is read span by span, each in the colour its
// own format gives it (a breadcrumb's page name in the brand's colour). shownMarks() reads the marks a user must tell apart without
// text: radio rings, the sort arrows of list headings and the icons of tool
// buttons as the mouse passes over them; iconsAtRest() the kit icons and
// icon buttons at rest.

#include "components/data_list/zavo_data_list_delegate.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "helpers/dialog_helper_layer.h"
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/icons/kit_icons.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"
#include "widgets/charts/zavo_pie_chart.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace zavo::testing {

struct ShownText
{
    QString where; // class and object names up to the window
    QString text;
    QColor ink;
    QColor background;
    double contrast = 0;
    double pixelSize = 0;
};

using zavo::contrastRatio;

inline QColor over(const QColor &ink, const QColor &background)
{
    const double a = ink.alphaF();
    return QColor::fromRgbF(float(ink.redF() * a + background.redF() * (1 - a)),
                            float(ink.greenF() * a + background.greenF() * (1 - a)),
                            float(ink.blueF() * a + background.blueF() * (1 - a)));
}

inline QString pathOf(const QWidget *widget, const QWidget *top)
{
    QStringList parts;
    for (const QWidget *w = widget; w && w != top; w = w->parentWidget())
        parts.prepend(QString::fromLatin1(w->metaObject()->className())
                      + (w->objectName().isEmpty() ? QString() : '#' + w->objectName()));
    return parts.join(QStringLiteral(" > "));
}

// The most frequent colour of `area` in `image`: what is behind a text.
inline QColor dominantColour(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    QRgb best = 0;
    int bestCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    return QColor::fromRgb(best);
}

// The colour of `area` that stands out most from `background`: a painted text's ink.
inline QColor strongestInk(const QImage &image, const QRect &area, const QColor &background)
{
    QColor best = background;
    double bestRatio = 1;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            const double ratio = contrastRatio(c, background);
            if (ratio > bestRatio) {
                bestRatio = ratio;
                best = c;
            }
        }
    return best;
}

inline double pixelSizeOf(const QFont &font, const QWidget *widget)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return font.pointSizeF() * widget->logicalDpiY() / 72.0;
}

// An inactive control that its page draws faded on purpose (a panel that
// waits for a choice): no contrast is asked of it.
inline bool fadedInactive(const QWidget *widget, const QWidget *window)
{
    if (widget->isEnabled())
        return false;
    for (const QWidget *up = widget; up && up != window; up = up->parentWidget())
        if (const auto *effect = qobject_cast<const QGraphicsOpacityEffect *>(up->graphicsEffect());
            effect && effect->isEnabled() && effect->opacity() < 1.0)
            return true;
    return false;
}

// The part of a painted control kept clear of its outline and rounded ends.
inline QMargins paintedInset(const QWidget *widget)
{
    const int dx = std::max(4, widget->width() / 10);
    const int dy = std::max(3, widget->height() / 5);
    return {dx, dy, dx, dy};
}

// A text painted in `local` (the widget's coordinates), read from the
// window's picture: the colour most of the area has, and the ink that stands
// out most from it.
inline std::optional<ShownText> paintedText(const QImage &image,
                                            double ratio,
                                            QWidget *widget,
                                            QWidget *window,
                                            const QRect &local,
                                            const QString &text,
                                            const QString &where)
{
    const QRect shown = local.intersected(widget->visibleRegion().boundingRect());
    const QRect area(QPointF(widget->mapTo(window, shown.topLeft()) * ratio).toPoint(),
                     (QSizeF(shown.size()) * ratio).toSize());
    if (text.trimmed().isEmpty() || area.width() < 2 || area.height() < 2)
        return std::nullopt;
    ShownText out;
    out.where = where;
    out.text = text;
    out.background = dominantColour(image, area);
    out.ink = strongestInk(image, area, out.background);
    out.contrast = contrastRatio(out.ink, out.background);
    out.pixelSize = pixelSizeOf(widget->font(), widget);
    return out;
}

namespace walk_detail {

// The text cells of a list, each read where its text is drawn: on a chosen or
// highlighted row, over the row's fill.
inline void listCells(ZavoDataListView *view,
                      QWidget *window,
                      const QImage &image,
                      double ratio,
                      QList<ShownText> &out)
{
    auto *model = qobject_cast<const ZavoDataListModel *>(view->model());
    auto *delegate = qobject_cast<ZavoDataListDelegate *>(view->itemDelegate());
    if (!model || !delegate)
        return;
    QWidget *viewport = view->viewport();
    const QFont font = ZavoTheme::fontOfPixels(delegate->metrics().fontPixels, QFont::Normal);
    const QFontMetricsF fm(font);
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            const ZavoDataCell *cell = model->cell(r, c);
            if (!cell || cell->paint || cell->chip || !cell->icon.isNull() || cell->marker
                || cell->text.trimmed().isEmpty() || view->indexWidget(model->index(r, c)))
                continue;
            const QRect rect = view->visualRect(model->index(r, c));
            if (!rect.intersects(viewport->rect()))
                continue;
            // The line of text only, as wide as the text: the row's fill
            // around it is what the text is read on.
            QRect content = delegate->contentRect(rect, c, model->columnCount());
            const int width = int(std::min<double>(content.width(), std::ceil(fm.horizontalAdvance(cell->text))));
            const int height = int(std::ceil(fm.height()));
            QRect line(0, 0, std::max(2, width), std::min(content.height(), height));
            line.moveCenter(content.center());
            if (cell->alignment & Qt::AlignRight)
                line.moveRight(content.right());
            else if (!(cell->alignment & Qt::AlignHCenter))
                line.moveLeft(content.left());
            if (auto shown = paintedText(image,
                                         ratio,
                                         viewport,
                                         window,
                                         line,
                                         cell->text,
                                         pathOf(view, window) + QStringLiteral(" [cell %1,%2]").arg(r).arg(c))) {
                shown->pixelSize = delegate->metrics().fontPixels;
                out.append(*shown);
            }
        }
}

// The percentages a pie writes across its sections.
inline void pieLabels(ZavoPieChart *pie,
                      QWidget *window,
                      const QImage &image,
                      double ratio,
                      QList<ShownText> &out)
{
    QWidget *donut = pie->donut();
    for (const ZavoPieChart::InsideLabel &label : pie->insideLabels())
        if (auto shown = paintedText(image,
                                     ratio,
                                     donut,
                                     window,
                                     label.box.toAlignedRect(),
                                     label.text,
                                     pathOf(donut, window) + QStringLiteral(" [section label]")))
            out.append(*shown);
}

// The product's word the top bar's logo paints.
inline void logoWord(
    TopBarWidget *bar, QWidget *window, const QImage &image, double ratio, QList<ShownText> &out)
{
    const std::optional<QRectF> box = bar->logoWordBox();
    if (!box)
        return;
    if (auto shown = paintedText(image,
                                 ratio,
                                 bar->logo(),
                                 window,
                                 box->toAlignedRect(),
                                 QStringLiteral("ZAVO ERP"),
                                 pathOf(bar->logo(), window) + QStringLiteral(" [word]")))
        out.append(*shown);
}

// The title and subtitle a dialog's bar paints.
inline void dialogBarTexts(ZavoDialogModalHeader *bar,
                           QWidget *window,
                           const QImage &image,
                           double ratio,
                           QList<ShownText> &out)
{
    const ZavoDialogModalHeader::Texts texts = bar->texts();
    for (const auto &[line, part] :
         {std::pair{&texts.title, "title"}, std::pair{&texts.subtitle, "subtitle"}})
        if (auto shown = paintedText(image,
                                     ratio,
                                     bar,
                                     window,
                                     line->box.toAlignedRect(),
                                     line->text,
                                     pathOf(bar, window) + QStringLiteral(" [%1]").arg(part))) {
            shown->pixelSize = pixelSizeOf(line->font, bar);
            out.append(*shown);
        }
}

// Whether `label` draws its text as rich text.
inline bool showsRichText(const QLabel *label)
{
    return label->textFormat() == Qt::RichText
           || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

inline double spanPixelSize(const QTextCharFormat &format, const QLabel *label)
{
    if (format.hasProperty(QTextFormat::FontPixelSize))
        return format.intProperty(QTextFormat::FontPixelSize);
    if (format.hasProperty(QTextFormat::FontPointSize))
        return format.doubleProperty(QTextFormat::FontPointSize) * label->logicalDpiY() / 72.0;
    return pixelSizeOf(label->font(), label);
}

// The spans of a rich-text label, each in the ink its format names (the
// label's own where it names none, the palette's link colour for a link), on
// what the label is drawn on or on the span's own fill.
inline void richLabelSpans(QLabel *label,
                           const QColor &behind,
                           QWidget *window,
                           QList<ShownText> &out)
{
    const QPalette::ColorGroup group = label->isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor own = label->palette().color(group, label->foregroundRole());
    const QColor link = label->palette().color(group, QPalette::Link);
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setHtml(label->text());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment span = it.fragment();
            if (!span.isValid() || span.text().trimmed().isEmpty())
                continue;
            const QTextCharFormat format = span.charFormat();
            const QColor fill = format.background().style() == Qt::NoBrush
                                    ? behind
                                    : over(format.background().color(), behind);
            QColor ink = format.isAnchor() ? link : own;
            if (format.foreground().style() != Qt::NoBrush)
                ink = format.foreground().color();
            ShownText shown;
            shown.where = pathOf(label, window) + QStringLiteral(" [span]");
            shown.text = span.text();
            shown.background = fill;
            shown.ink = over(ink, fill);
            shown.contrast = contrastRatio(shown.ink, fill);
            shown.pixelSize = spanPixelSize(format, label);
            out.append(shown);
        }
}

// Whether a toast over the window hides part of `widget`: what it covers is
// not shown while it stays up.
inline bool underToast(const QWidget *widget, QWidget *window, const QList<ZavoToast *> &toasts)
{
    if (toasts.isEmpty())
        return false;
    const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const ZavoToast *toast : toasts) {
        if (!toast->isVisibleTo(window) || toast == widget || toast->isAncestorOf(widget))
            continue;
        if (QRect(toast->mapTo(window, QPoint(0, 0)), toast->size()).intersects(place))
            return true;
    }
    return false;
}

} // namespace walk_detail

// Every text shown in `window` now (visible, not under an open dialog's
// barrier nor under a toast), with the colours it is drawn in.
inline QList<ShownText> shownTexts(QWidget *window)
{
    ModalLayer *dialog = ModalLayer::topLayer(window);
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = image.width() / double(std::max(1, window->width()));
    const QList<ZavoToast *> toasts = window->findChildren<ZavoToast *>();
    QList<ShownText> out;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window) || (dialog && !dialog->isAncestorOf(widget))
            || fadedInactive(widget, window) || walk_detail::underToast(widget, window, toasts))
            continue;
        // A list is all viewport: its frame itself shows nothing.
        if (auto *list = qobject_cast<ZavoDataListView *>(widget)) {
            if (!list->viewport()->visibleRegion().isEmpty())
                walk_detail::listCells(list, window, image, ratio, out);
            continue;
        }
        if (widget->visibleRegion().isEmpty())
            continue;
        if (auto *pie = qobject_cast<ZavoPieChart *>(widget)) {
            walk_detail::pieLabels(pie, window, image, ratio, out);
            continue;
        }
        if (auto *bar = qobject_cast<TopBarWidget *>(widget))
            walk_detail::logoWord(bar, window, image, ratio, out);
        if (auto *bar = qobject_cast<ZavoDialogModalHeader *>(widget)) {
            walk_detail::dialogBarTexts(bar, window, image, ratio, out);
            continue;
        }
        QString text;
        bool painted = false;
        // Painted texts are read from their inner part, away from outlines.
        QMargins inset;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            text = label->text();
        } else if (auto *digit = qobject_cast<ZavoAnimatedDigit *>(widget)) {
            text = digit->shownText();
            painted = true;
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            text = button->text();
            painted = true;
            inset = paintedInset(widget);
        } else if (auto *chip = qobject_cast<ZavoChip *>(widget)) {
            text = chip->label();
            painted = true;
            inset = paintedInset(widget);
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            text = edit->text().isEmpty() ? edit->placeholderText() : edit->displayText();
            painted = true;
            // A field's text starts just inside its frame: a share of a wide
            // field's width would leave a short text outside the area read.
            inset = paintedInset(widget);
            inset.setLeft(std::min(inset.left(), 6));
            inset.setRight(std::min(inset.right(), 6));
        }
        if (text.trimmed().isEmpty())
            continue;
        widget->ensurePolished();
        const QRect visible = widget->visibleRegion().boundingRect();
        // A painted line of text sits across the middle of its control: one
        // that a scroll area shows only in part has no text on screen to read.
        const int lineHeight = widget->fontMetrics().height();
        const int middle = widget->height() / 2;
        if (painted
            && (visible.top() > middle - lineHeight / 2 || visible.bottom() < middle + lineHeight / 2))
            continue;
        const QRect local = widget->contentsRect().marginsRemoved(inset).intersected(visible);
        const QRect area(QPointF(widget->mapTo(window, local.topLeft()) * ratio).toPoint(),
                         (QSizeF(local.size()) * ratio).toSize());
        if (area.width() < 2 || area.height() < 2)
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget);
            label && walk_detail::showsRichText(label)) {
            walk_detail::richLabelSpans(label, dominantColour(image, area), window, out);
            continue;
        }
        ShownText shown;
        shown.where = pathOf(widget, window);
        shown.text = text;
        shown.background = dominantColour(image, area);
        shown.ink = painted ? strongestInk(image, area, shown.background)
                            : over(widget->palette().color(widget->isEnabled() ? QPalette::Active
                                                                               : QPalette::Disabled,
                                                           widget->foregroundRole()),
                                   shown.background);
        shown.contrast = contrastRatio(shown.ink, shown.background);
        shown.pixelSize = pixelSizeOf(widget->font(), widget);
        out.append(shown);
    }
    return out;
}

// A mark a user reads without text, and the contrast it needs (3:1, the
// measure of controls and graphics).
struct ShownMark
{
    QString where;
    QColor ink;
    QColor background;
    double contrast = 0;
    double needed = 3.0;
};

namespace walk_detail {

inline ShownMark markIn(const QImage &image, const QRect &area, const QColor &behind, const QString &where)
{
    ShownMark mark;
    mark.where = where;
    mark.background = behind;
    mark.ink = strongestInk(image, area, behind);
    mark.contrast = contrastRatio(mark.ink, behind);
    return mark;
}

inline QRect windowArea(QWidget *widget, QWidget *window, const QRectF &local, double ratio)
{
    const QRect shown = local.toAlignedRect().intersected(widget->visibleRegion().boundingRect());
    return {QPointF(widget->mapTo(window, shown.topLeft()) * ratio).toPoint(),
            (QSizeF(shown.size()) * ratio).toSize()};
}

// The ring of a radio button, read on what is around it.
inline void radioRing(QRadioButton *radio, QWidget *window, const QImage &image, double ratio, QList<ShownMark> &out)
{
    QStyleOptionButton option;
    option.initFrom(radio);
    const QRect ring = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
    const QRect around = windowArea(radio, window, ring.adjusted(-3, -3, 3, 3), ratio);
    const QRect inside = windowArea(radio, window, ring, ratio);
    if (inside.width() < 4 || inside.height() < 4)
        return;
    // What is behind the button: the corners of the area around the ring.
    const QColor behind = QColor::fromRgb(image.pixel(around.topLeft()));
    out.append(markIn(image, inside, behind, pathOf(radio, window) + QStringLiteral(" [ring]")));
}

// The arrows of each sortable heading: readable on the heading's fill, and in
// a sorted heading the arrow of its direction told from the faint one.
inline void sortArrows(ZavoDataListView *view, QWidget *window, const QImage &image, double ratio, QList<ShownMark> &out)
{
    auto *model = qobject_cast<const ZavoDataListModel *>(view->model());
    ZavoDataListHeaderView *header = view->header();
    if (!model || !header || !header->isVisibleTo(window))
        return;
    const QColor fill = ZavoDataListHeaderView::headingFill();
    for (int section = 0; section < header->count(); ++section) {
        const ZavoDataColumn *column = model->pageColumn(section);
        if (!column || !column->sortKey || header->isSectionHidden(section)
            || column->sortState == ZavoSortState::none)
            continue;
        const QRectF icon = header->sortIconRect(section);
        const bool up = column->sortState == ZavoSortState::ascending;
        const QRectF top(icon.left(), icon.top(), icon.width(), icon.height() / 2);
        const QRectF bottom(icon.left(), icon.center().y(), icon.width(), icon.height() / 2);
        const QRect sorted = windowArea(header->viewport(), window, up ? top : bottom, ratio);
        const QRect faint = windowArea(header->viewport(), window, up ? bottom : top, ratio);
        if (sorted.width() < 2 || faint.width() < 2)
            continue;
        const QString where = pathOf(header, window) + QStringLiteral(" [sort arrow %1]").arg(section);
        ShownMark mark = markIn(image, sorted, fill, where);
        out.append(mark);
        // Told from the faint arrow beside it, the look of an unsorted heading.
        const QColor other = strongestInk(image, faint, fill);
        mark.where = where + QStringLiteral(" against the faint one");
        mark.background = other;
        mark.contrast = contrastRatio(mark.ink, other);
        mark.needed = 3.0;
        out.append(mark);
    }
}

// The icon of `button` in the state it is drawn in now, read on the fill around it.
inline ShownMark iconAsDrawn(QToolButton *button, QWidget *window, const QString &where)
{
    const QRect place(button->mapTo(window, QPoint(0, 0)), button->size());
    const QImage image = window->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = image.width() / double(std::max(1, place.width()));
    const QRect whole(QPoint(0, 0), image.size());
    QRect icon(QPoint(0, 0), button->iconSize() * ratio);
    icon.moveCenter(whole.center());
    // What is behind the icon: the fill around it.
    return markIn(image, icon, dominantColour(image, whole.adjusted(1, 1, -1, -1)), where);
}

// The icon beside a button's label, in the ink its pixmap is drawn in (the
// label, the stronger ink, would hide it on the button's image), read on the
// fill of the button as the window shows it.
inline std::optional<ShownMark> iconBesideText(QAbstractButton *button,
                                               QWidget *window,
                                               const QImage &image,
                                               double ratio,
                                               const QString &where)
{
    const QImage glyph = button->icon().pixmap(button->iconSize()).toImage();
    QColor ink(Qt::transparent);
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x)
            if (const QColor c = glyph.pixelColor(x, y); c.alpha() > ink.alpha())
                ink = c;
    if (ink.alpha() == 0)
        return std::nullopt;
    const QRect place(button->mapTo(window, QPoint(0, 0)), button->size());
    const QRect shown((QPointF(place.topLeft()) * ratio).toPoint(), place.size() * ratio);
    ShownMark mark;
    mark.where = where + QStringLiteral(" [icon beside its label]");
    mark.background = dominantColour(image, shown.adjusted(1, 1, -1, -1));
    mark.ink = over(ink, mark.background);
    mark.contrast = contrastRatio(mark.ink, mark.background);
    return mark;
}

// The icon of a button drawn as the mouse passes over it: readable on the
// fill the hover gives it (a white icon on a white square is not), and, as
// the icon is the button's only word, as readable as at rest, up to the 4.5:1
// of a text (a white icon on a bar of the brand's colour keeps that much).
inline void hoveredIcon(QToolButton *button, QWidget *window, QList<ShownMark> &out)
{
    // A field's own glyphs (search, clear) take no hover fill.
    if (button->icon().isNull() || !button->text().isEmpty()
        || button->toolButtonStyle() != Qt::ToolButtonIconOnly
        || qobject_cast<QLineEdit *>(button->parentWidget()))
        return;
    const QString where = pathOf(button, window);
    const bool under = button->testAttribute(Qt::WA_UnderMouse);
    button->setAttribute(Qt::WA_UnderMouse, false);
    const ShownMark rest = iconAsDrawn(button, window, where);
    button->setAttribute(Qt::WA_UnderMouse, true);
    ShownMark mark = iconAsDrawn(button, window, where + QStringLiteral(" [icon under the mouse]"));
    button->setAttribute(Qt::WA_UnderMouse, under);
    button->update();
    mark.needed = std::clamp(rest.contrast, 3.0, 4.5);
    out.append(mark);
}

} // namespace walk_detail

namespace walk_detail {

// Calls `read` with each widget `window` shows now (not under an open
// dialog's barrier, not faded on purpose), the window's image and its ratio.
template<typename Read>
void eachShownWidget(QWidget *window, Read read)
{
    ModalLayer *dialog = ModalLayer::topLayer(window);
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = image.width() / double(std::max(1, window->width()));
    for (QWidget *widget : window->findChildren<QWidget *>())
        if (widget->isVisibleTo(window) && (!dialog || dialog->isAncestorOf(widget))
            && !fadedInactive(widget, window))
            read(widget, image, ratio);
}

} // namespace walk_detail

// Every mark shown in `window` now that a user reads without text.
inline QList<ShownMark> shownMarks(QWidget *window)
{
    QList<ShownMark> out;
    walk_detail::eachShownWidget(window, [&](QWidget *widget, const QImage &image, double ratio) {
        if (auto *list = qobject_cast<ZavoDataListView *>(widget)) {
            if (!list->header()->viewport()->visibleRegion().isEmpty())
                walk_detail::sortArrows(list, window, image, ratio, out);
            return;
        }
        if (widget->visibleRegion().isEmpty())
            return;
        if (auto *radio = qobject_cast<QRadioButton *>(widget); radio && radio->isEnabled())
            walk_detail::radioRing(radio, window, image, ratio, out);
        if (auto *tool = qobject_cast<QToolButton *>(widget); tool && tool->isEnabled())
            walk_detail::hoveredIcon(tool, window, out);
    });
    return out;
}

// The kit icons and icon buttons shown in `window` now, each read at rest on
// the fill around it: a mark a user reads without text needs 3:1.
inline QList<ShownMark> iconsAtRest(QWidget *window)
{
    QList<ShownMark> out;
    walk_detail::eachShownWidget(window, [&](QWidget *widget, const QImage &image, double ratio) {
        if (widget->visibleRegion().isEmpty())
            return;
        const QString where = pathOf(widget, window);
        if (qobject_cast<KitIconWidget *>(widget)) {
            const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
            const QRect icon((QPointF(place.topLeft()) * ratio).toPoint(), place.size() * ratio);
            const QRect around = icon.adjusted(-4, -4, 4, 4) & image.rect();
            out << walk_detail::markIn(image, icon, dominantColour(image, around), where);
        } else if (auto *tool = qobject_cast<QToolButton *>(widget);
                   tool && tool->isEnabled() && !tool->icon().isNull()
                   && tool->toolButtonStyle() == Qt::ToolButtonIconOnly
                   && !qobject_cast<QLineEdit *>(tool->parentWidget())) {
            tool->setAttribute(Qt::WA_UnderMouse, false);
            out << walk_detail::iconAsDrawn(tool, window, where);
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget);
                   button && button->isEnabled() && !button->icon().isNull()
                   && !button->text().isEmpty() && !qobject_cast<QToolButton *>(button)) {
            if (const auto mark = walk_detail::iconBesideText(button, window, image, ratio, where))
                out << *mark;
        }
    });
    return out;
}

inline QString describe(const ShownMark &m)
{
    return QStringLiteral("%1 on %2 (%3:1, needs %4:1) at %5")
        .arg(m.ink.name(), m.background.name())
        .arg(m.contrast, 0, 'f', 2)
        .arg(m.needed, 0, 'f', 1)
        .arg(m.where);
}

inline QString describe(const ShownText &t)
{
    return QStringLiteral("\"%1\" %2 on %3 (%4:1, %5 px) at %6")
        .arg(t.text.left(40), t.ink.name(), t.background.name())
        .arg(t.contrast, 0, 'f', 2)
        .arg(t.pixelSize, 0, 'f', 1)
        .arg(t.where);
}

} // namespace zavo::testing
