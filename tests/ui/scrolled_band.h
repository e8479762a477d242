#pragma once

// Lists the scroll areas that fill what they scroll with another colour than
// the surface they lie on, as a band round what sits on both (a field's label
// on its outline) or a dark block inside a card: QScrollArea fills the widget
// it scrolls with the window's colour, the page's and not the card's or the
// dialog's. The fill is read at an edge of the area's view where only plain
// holders lie, against the dialog's own fill at its left edge (the dialog on
// top; a field between them that fills itself, its fill) or the card's fill
// (a card of the page).

#include "helpers/dialog_helper_layer.h"
#include "text_walk.h"
#include "theme/components/zavo_shadow_container.h"

#include <QImage>
#include <QScrollArea>

#include <typeinfo>

namespace zavo::testing {

namespace band_detail {

// A QWidget itself, not a class of its own (one that paints may declare no
// meta-object of its own, so its type tells).
inline bool isPlainWidget(const QWidget *w)
{
    return typeid(*w) == typeid(QWidget);
}

// Whether what `surface` shows at `at` is the scrolled widget itself or a
// plain holder in it: no card, label or control of its own, and nothing
// else laid over it (another area's scroll bar).
inline bool showsPlainHolder(const QWidget *inside, QWidget *surface, QPoint at)
{
    const QWidget *top = surface->childAt(at);
    if (top != inside && !inside->isAncestorOf(top))
        return false;
    // A child the mouse passes through (a legend's swatch) still draws there.
    const QPoint local = top->mapFrom(surface, at);
    for (const QObject *child : top->children())
        if (const auto *w = qobject_cast<const QWidget *>(child);
            w && w->isVisible() && w->geometry().contains(local))
            return false;
    // A holder that lays a fill of its own (a list's row) shows that fill on
    // purpose; the scrolled widget's own fill is what is read.
    for (const QWidget *w = top; w != inside; w = w->parentWidget())
        if (!isPlainWidget(w) || w->autoFillBackground()
            || w->testAttribute(Qt::WA_StyledBackground))
            return false;
    return true;
}

// Whether the scrolled widget itself paints at `at` (its own coordinates):
// a list that draws its rows there shows its rows, not a fill.
inline bool paintsItself(QWidget *inside, QPoint at)
{
    if (isPlainWidget(inside))
        return false;
    QImage own(inside->size(), QImage::Format_ARGB32_Premultiplied);
    own.fill(Qt::transparent);
    // Its own painting only: the fill the scroll area turned on is what is
    // judged. The region is drawn at the offset given, so the pixel keeps
    // its place.
    const bool filled = inside->autoFillBackground();
    inside->setAutoFillBackground(false);
    inside->render(&own, at, QRegion(QRect(at, QSize(1, 1))), QWidget::RenderFlags());
    inside->setAutoFillBackground(filled);
    return own.rect().contains(at) && qAlpha(own.pixel(at)) > 0;
}

// The colour the view of `area` shows along its bottom or its right edge
// where only plain holders lie; none when none does. `shot` may be drawn at
// a scaled screen's ratio.
inline std::optional<QColor> cornerFill(const QScrollArea *area,
                                        QWidget *surface,
                                        const QImage &shot)
{
    QWidget *inside = area->widget();
    if (!area->isVisible() || !inside)
        return std::nullopt;
    const QWidget *view = area->viewport();
    const int w = view->width(), h = view->height();
    for (const QPoint point : {QPoint(w - 3, h - 3),
                               QPoint(w / 2, h - 3),
                               QPoint(3, h - 3),
                               QPoint(w - 3, h / 2),
                               QPoint(w - 3, 2)}) {
        const QPoint at = view->mapTo(surface, point);
        const QPoint pixel = (QPointF(at) * shot.devicePixelRatio()).toPoint();
        if (shot.rect().contains(pixel) && showsPlainHolder(inside, surface, at)
            && !paintsItself(inside, inside->mapFrom(view, point)))
            return shot.pixelColor(pixel);
    }
    return std::nullopt;
}

inline ZavoShadowContainer *cardOf(const QWidget *widget)
{
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        if (auto *card = qobject_cast<ZavoShadowContainer *>(w))
            return card;
    return nullptr;
}

// The field between `area` and the dialog's box that lays a fill of its own
// (a multiple choice's outline round its chips): what the area scrolls lies
// on that fill, not on the dialog's. None when no holder fills itself.
inline const QWidget *filledHolder(const QScrollArea *area, const QWidget *box)
{
    for (const QWidget *w = area->parentWidget(); w && w != box; w = w->parentWidget())
        if (w->testAttribute(Qt::WA_StyledBackground)
            && w->styleSheet().contains(QLatin1String("background-color"))
            && !w->styleSheet().contains(QLatin1String("transparent")))
            return w;
    return nullptr;
}

} // namespace band_detail

inline QList<QString> scrolledBands(QWidget *window)
{
    QList<QString> out;
    if (ModalLayer *dialog = ModalLayer::topLayer(window)) {
        QWidget *box = dialog->box();
        const QImage shot = box->grab().toImage();
        const QColor own = shot.pixelColor(
            (QPointF(2, box->height() / 2) * shot.devicePixelRatio()).toPoint());
        for (const QScrollArea *area : box->findChildren<QScrollArea *>()) {
            const auto seen = band_detail::cornerFill(area, box, shot);
            QColor behind = own;
            if (const QWidget *holder = band_detail::filledHolder(area, box))
                behind = shot.pixelColor(
                    (QPointF(holder->mapTo(box, QPoint(3, holder->height() / 2)))
                     * shot.devicePixelRatio())
                        .toPoint());
            if (seen && *seen != behind)
                out.append(QStringLiteral("%1 fills with %2 in a dialog of %3")
                               .arg(pathOf(area, window), seen->name(), behind.name()));
        }
        return out;
    }
    const QImage shot = window->grab().toImage();
    for (const QScrollArea *area : window->findChildren<QScrollArea *>()) {
        ZavoShadowContainer *card = band_detail::cardOf(area);
        if (!card || !card->isVisible())
            continue;
        const QColor own = card->effectiveDecoration().color;
        const auto seen = band_detail::cornerFill(area, window, shot);
        if (seen && *seen != own)
            out.append(QStringLiteral("%1 fills with %2 in a card of %3")
                           .arg(pathOf(area, window), seen->name(), own.name()));
    }
    return out;
}

} // namespace zavo::testing
