#pragma once

// Lists the buttons and fields a window shows that a user cannot reach
// whole: scrolled to by each scroll area that holds it, the control still
// reaches past the window or past one of the widgets that hold it, which cut
// it. A layout given less than its least size leaves its last controls
// beyond the window's edge, where no scroll bar brings them.

#include "helpers/dialog_helper_layer.h"
#include "text_walk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>
#include <optional>

namespace zavo::testing {

struct UnreachableControl
{
    QString where; // the control, class and object names up to the window
    QRect shown;   // the part of it the window shows, in the window's coordinates
    QRect whole;   // all of it, in the window's coordinates
    QString cutBy; // the first widget holding it that cuts it, or the window
};

namespace reach_detail {

// A pixel either way is rounding.
constexpr int kSlack = 1;

inline bool isControl(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget)
           || qobject_cast<const QAbstractSpinBox *>(widget)
           || qobject_cast<const QComboBox *>(widget)
           || qobject_cast<const QPlainTextEdit *>(widget)
           || qobject_cast<const QTextEdit *>(widget);
}

// A scroll bar's own buttons, a list's cell editors and a combo box's or a
// spin box's inner line edit are parts of a control, not controls.
inline bool isPartOfAnother(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *w = widget->parentWidget(); w && w != window; w = w->parentWidget())
        if (qobject_cast<const QScrollBar *>(w) || qobject_cast<const QAbstractItemView *>(w)
            || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w))
            return true;
    return false;
}

// Scrolls `bar` the least that shows [start, start + length) in `shown` pixels.
inline void bringInto(QScrollBar *bar, int start, int length, int shown)
{
    if (start + length > bar->value() + shown)
        bar->setValue(start + length - shown);
    if (start < bar->value())
        bar->setValue(start);
}

// Each scroll area that holds `widget`, the innermost first, scrolled to all
// of it (a field's own scrolling to it brings only its text cursor into view).
inline void scrollTo(QWidget *widget, const QWidget *window)
{
    for (QWidget *w = widget->parentWidget(); w && w != window; w = w->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(w);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(widget))
            continue;
        const QRect box(widget->mapTo(area->widget(), QPoint(0, 0)), widget->size());
        const QSize shown = area->viewport()->size();
        bringInto(area->verticalScrollBar(), box.top(), box.height(), shown.height());
        bringInto(area->horizontalScrollBar(), box.left(), box.width(), shown.width());
    }
}

// The widget's rectangle cut by itself, each of its parents and the window,
// in the window's coordinates.
inline QRect clippedInWindow(const QWidget *widget, const QWidget *window)
{
    QRect box = widget->rect();
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        box = box.intersected(w->rect());
        box.translate(w->pos());
    }
    return box.intersected(window->rect());
}

inline bool holds(const QRect &shown, const QRect &whole);

// The first widget holding `widget`, itself excepted, that cuts it.
inline QString cutterOf(const QWidget *widget, const QWidget *window)
{
    QRect box = widget->rect();
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        const QRect before = box;
        box = box.intersected(w->rect());
        if (box != before)
            return pathOf(w, window);
        box.translate(w->pos());
    }
    return QStringLiteral("the window");
}

inline bool holds(const QRect &shown, const QRect &whole)
{
    return shown.left() <= whole.left() + kSlack && shown.top() <= whole.top() + kSlack
           && shown.right() >= whole.right() - kSlack && shown.bottom() >= whole.bottom() - kSlack;
}

} // namespace reach_detail

// The shown controls of the dialog on top, or of the window when none is,
// that cannot be brought whole into view.
inline QList<UnreachableControl> unreachableControls(QWidget *window)
{
    using namespace reach_detail;
    QWidget *root = ModalLayer::topLayer(window);
    if (!root)
        root = window;
    QList<UnreachableControl> out;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (!isControl(widget) || !widget->isVisibleTo(window) || widget->width() <= 0
            || widget->height() <= 0 || isPartOfAnother(widget, window))
            continue;
        scrollTo(widget, window);
        const QRect whole(widget->mapTo(window, QPoint(0, 0)), widget->size());
        const QRect shown = clippedInWindow(widget, window);
        if (!holds(shown, whole))
            out.append({pathOf(widget, window), shown, whole, cutterOf(widget, window)});
    }
    return out;
}

// The buttons of the dialog on top its user must scroll to: those no
// scroll area of its content holds that the window cuts, or, when one scroll
// area holds them all, those of its last row not shown as the dialog opens.
// Asked before anything is scrolled.
inline QList<UnreachableControl> buttonsOutOfSight(QWidget *window)
{
    using namespace reach_detail;
    QList<UnreachableControl> out;
    ModalLayer *dialog = ModalLayer::topLayer(window);
    if (!dialog)
        return out;
    const auto holder = [dialog](const QWidget *widget) -> QWidget * {
        for (QWidget *w = widget->parentWidget(); w && w != dialog; w = w->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(w))
                return area->widget();
        return nullptr;
    };
    QList<QAbstractButton *> buttons;
    for (QAbstractButton *button : dialog->box()->findChildren<QAbstractButton *>())
        if (button->isVisibleTo(window) && button->width() > 0 && button->height() > 0
            && !isPartOfAnother(button, window))
            buttons.append(button);
    if (buttons.isEmpty())
        return out;
    QWidget *shared = holder(buttons.first());
    for (const QAbstractButton *button : buttons)
        if (holder(button) != shared)
            shared = nullptr;
    const auto bottomIn = [](const QWidget *button, const QWidget *inside) {
        return button->mapTo(inside, QPoint(0, button->height())).y();
    };
    int lastRow = 0;
    if (shared)
        for (const QAbstractButton *button : buttons)
            lastRow = std::max(lastRow, bottomIn(button, shared));
    for (QAbstractButton *button : buttons) {
        const bool counted = shared ? bottomIn(button, shared) > lastRow - button->height() / 2
                                    : holder(button) == nullptr;
        const QRect whole(button->mapTo(window, QPoint(0, 0)), button->size());
        const QRect shown = clippedInWindow(button, window);
        if (counted && !holds(shown, whole))
            out.append({pathOf(button, window), shown, whole, cutterOf(button, window)});
    }
    return out;
}

// The dialog on top given less room than its layout needs, or placed past
// the window's edge: what it needs and what it has, or nothing.
inline std::optional<QString> squeezedDialog(QWidget *window)
{
    ModalLayer *dialog = ModalLayer::topLayer(window);
    if (!dialog)
        return std::nullopt;
    const QWidget *box = dialog->box();
    const QSize least = box->minimumSizeHint().expandedTo(box->minimumSize());
    const QRect placed(box->mapTo(window, QPoint(0, 0)), box->size());
    const int slack = reach_detail::kSlack;
    if (box->width() + slack >= least.width() && box->height() + slack >= least.height()
        && window->rect().contains(placed))
        return std::nullopt;
    return QStringLiteral("%1 needs %2x%3 and is given %4x%5 at %6,%7 in a window of %8x%9")
        .arg(pathOf(box, window))
        .arg(least.width())
        .arg(least.height())
        .arg(box->width())
        .arg(box->height())
        .arg(placed.x())
        .arg(placed.y())
        .arg(window->width())
        .arg(window->height());
}

inline QString describe(const UnreachableControl &control)
{
    const auto text = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return QStringLiteral("%1 shows %2 of %3, cut by %4")
        .arg(control.where, text(control.shown), text(control.whole), control.cutBy);
}

} // namespace zavo::testing
