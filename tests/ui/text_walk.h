#pragma once

// Walks the texts a window shows (labels, buttons, chips, fields and painted
// digits) and reads
// how each one is drawn: its colour, the colour behind it as the window
// renders it, the contrast between both, and its pixel size.

#include "helpers/dialog_helper_layer.h"
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "theme/components/zavo_chip.h"
#include "theme/readable_colour.h"

#include <QHash>
#include <QImage>
#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <cmath>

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

// Every text shown in `window` now (visible, not under an open dialog's
// barrier), with the colours it is drawn in.
inline QList<ShownText> shownTexts(QWidget *window)
{
    ModalLayer *dialog = ModalLayer::topLayer(window);
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = image.width() / double(std::max(1, window->width()));
    QList<ShownText> out;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window) || widget->visibleRegion().isEmpty())
            continue;
        if (dialog && !dialog->isAncestorOf(widget))
            continue;
        if (fadedInactive(widget, window))
            continue;
        QString text;
        bool painted = false;
        // Painted texts are read from their inner part, away from outlines.
        QMargins inset;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (label->textFormat() == Qt::RichText
                || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
                continue;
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

inline QString describe(const ShownText &t)
{
    return QStringLiteral("\"%1\" %2 on %3 (%4:1, %5 px) at %6")
        .arg(t.text.left(40), t.ink.name(), t.background.name())
        .arg(t.contrast, 0, 'f', 2)
        .arg(t.pixelSize, 0, 'f', 1)
        .arg(t.where);
}

} // namespace zavo::testing
