#pragma once

// Lists the texts a window draws under or over another control: a label, or
// the label of a switch, whose drawn text reaches into a field, a button, a
// list or another text that does not hold it. A layout that gives a widget
// less than its least size leaves it wider than its place, over the next
// column; cutTexts() sees each widget alone and cannot tell.

#include "components/small/zavo_switch.h"
#include "components/zavo_checkbox.h"
#include "helpers/dialog_helper_layer.h"
#include "text_fit.h"
#include "text_walk.h"
#include "theme/components/zavo_chip.h"
#include "theme/widgets/elided_label.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QWidget>

#include <cmath>
#include <optional>

namespace zavo::testing {

struct OverlappingText
{
    QString where; // the text's widget, class and object names up to the window
    QString text;
    QString under; // the control it reaches into
    QRectF overlap; // in the window's coordinates
};

namespace overlap_detail {

// More than a pixel either way is a text drawn into another control.
constexpr double kSlack = 1.0;

inline bool isShown(const QWidget *widget, const QWidget *window, const ModalLayer *dialog)
{
    return widget->isVisibleTo(window) && !widget->visibleRegion().isEmpty()
           && (!dialog || dialog->isAncestorOf(widget));
}

// `box` (in the coordinates of `widget`) as the window shows it: cut by the
// widget and by each of its parents, in the window's coordinates.
inline QRectF clippedInWindow(const QWidget *widget, const QWidget *window, QRectF box)
{
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        box = box.intersected(QRectF(w->rect()));
        box.translate(w->pos());
    }
    return box;
}

// Where a label draws its text, in its own coordinates.
inline std::optional<QRectF> drawnLabelBox(const QLabel *label)
{
    if (label->text().trimmed().isEmpty() || !label->pixmap().isNull())
        return std::nullopt;
    const QRect room = label->contentsRect().marginsRemoved(
        QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    QSizeF size;
    if (const auto *elided = dynamic_cast<const ElidedLabel *>(label)) {
        const QFontMetricsF fm(label->font());
        size = QSizeF(fm.horizontalAdvance(elided->shownText()), fm.height());
    } else {
        const bool rich = label->textFormat() == Qt::RichText
                          || (label->textFormat() == Qt::AutoText
                              && Qt::mightBeRichText(label->text()));
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        if (rich)
            document.setHtml(label->text());
        else
            document.setPlainText(label->text());
        document.setTextWidth(label->wordWrap() ? room.width() : -1);
        size = QSizeF(std::min(document.idealWidth(), document.size().width()),
                      document.size().height());
    }
    return fit_detail::labelTextBox(label, room, size);
}

// Where a switch draws its label: after the track, as wide as its text, on
// the switch's height.
inline std::optional<QRectF> switchTextBox(const ZavoSwitch *toggle)
{
    if (toggle->label().trimmed().isEmpty())
        return std::nullopt;
    const double left = toggle->trackRect().right() + 10;
    const double wide = QFontMetricsF(toggle->font()).horizontalAdvance(toggle->label());
    return QRectF(left, 0, std::min(wide, toggle->width() - left), toggle->height());
}

struct DrawnText
{
    const QWidget *widget;
    QString text;
    QRectF box; // in the window's coordinates
};

inline std::optional<DrawnText> drawnText(const QWidget *widget, const QWidget *window)
{
    std::optional<QRectF> box;
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        box = drawnLabelBox(label);
        text = label->text();
    } else if (const auto *toggle = qobject_cast<const ZavoSwitch *>(widget)) {
        box = switchTextBox(toggle);
        text = toggle->label();
    }
    if (!box)
        return std::nullopt;
    const QRectF shown = clippedInWindow(widget, window, *box);
    if (shown.isEmpty())
        return std::nullopt;
    return DrawnText{widget, text, shown};
}

// The controls a text may not reach into: what a user reads or types in.
inline bool isControl(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractButton *>(widget)
           || qobject_cast<const QComboBox *>(widget)
           || qobject_cast<const QAbstractSpinBox *>(widget)
           || qobject_cast<const QAbstractScrollArea *>(widget)
           || qobject_cast<const ZavoSwitch *>(widget) || qobject_cast<const ZavoCheckbox *>(widget)
           || qobject_cast<const ZavoChip *>(widget);
}

inline bool related(const QWidget *a, const QWidget *b)
{
    return a == b || a->isAncestorOf(b) || b->isAncestorOf(a);
}

// A field's legend laid on its outline's top edge, as a group box's title
// is: its middle on the edge, on its own fill over the frame, and down no
// further than the room above the field's text.
inline bool isLegendOn(const DrawnText &text, const QWidget *control, const QRectF &place)
{
    const auto *label = qobject_cast<const QLabel *>(text.widget);
    const auto *field = qobject_cast<const QLineEdit *>(control);
    if (!label || !field || !label->autoFillBackground())
        return false;
    const double aboveText = (field->height() - QFontMetricsF(field->font()).height()) / 2.0;
    return std::abs(text.box.center().y() - place.top()) <= 2 * kSlack
           && text.box.bottom() <= place.top() + aboveText;
}

} // namespace overlap_detail

// Every text of `window` shown now (visible, not under an open dialog's
// barrier) that is drawn into a control or another text that does not hold it.
inline QList<OverlappingText> overlappingTexts(QWidget *window)
{
    using namespace overlap_detail;
    const ModalLayer *dialog = ModalLayer::topLayer(window);
    QList<DrawnText> texts;
    QList<std::pair<const QWidget *, QRectF>> controls;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!isShown(widget, window, dialog))
            continue;
        if (const std::optional<DrawnText> text = drawnText(widget, window))
            texts.append(*text);
        if (isControl(widget)) {
            const QRectF place = clippedInWindow(widget, window, QRectF(widget->rect()));
            if (!place.isEmpty())
                controls.append({widget, place});
        }
    }
    QList<OverlappingText> out;
    auto reaches = [](const QRectF &a, const QRectF &b) {
        const QRectF common = a.intersected(b);
        return common.width() > kSlack && common.height() > kSlack;
    };
    for (const DrawnText &text : texts) {
        for (const auto &[control, place] : controls)
            if (!related(text.widget, control) && reaches(text.box, place)
                && !isLegendOn(text, control, place))
                out.append({pathOf(text.widget, window), text.text, pathOf(control, window),
                            text.box.intersected(place)});
        for (const DrawnText &other : texts)
            if (other.widget > text.widget && !related(text.widget, other.widget)
                && reaches(text.box, other.box))
                out.append({pathOf(text.widget, window), text.text, pathOf(other.widget, window),
                            text.box.intersected(other.box)});
    }
    return out;
}

inline QString describe(const OverlappingText &t)
{
    return QStringLiteral("\"%1\" at %2 runs into %3 (%4x%5 px at %6,%7)")
        .arg(t.text.left(60), t.where, t.under)
        .arg(t.overlap.width(), 0, 'f', 1)
        .arg(t.overlap.height(), 0, 'f', 1)
        .arg(t.overlap.left(), 0, 'f', 0)
        .arg(t.overlap.top(), 0, 'f', 0);
}

} // namespace zavo::testing
