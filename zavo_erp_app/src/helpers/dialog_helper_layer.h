#pragma once

// One modal layer inside a window: a barrier over the whole client area with
// the dialog box centred on it. Layers are child widgets of the window (not
// separate windows), so toasts can stay above them and several dialogs stack
// in the order they were opened. The top layer keeps the keyboard focus.
#include "helpers/focus_return.h"

#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;

namespace zavo {

class ModalLayer : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        bool closeOnClickOutside = true;
        bool closeOnEscape = true;
        QColor barrierColor = QColor(0, 0, 0, 0x8A);
        // Pressed by an Enter the content leaves unhandled, while enabled.
        QPointer<QAbstractButton> defaultButton;
        // Asked before Escape, a click outside or the header's close button
        // dismisses the dialog: true lets it go (nothing typed is lost).
        std::function<QFuture<bool>()> confirmDismiss;
        // The dialog whose content opened this one, if any: closing it with
        // what it opened (closeWithOpened) takes this one along.
        QPointer<ModalLayer> openedFrom;
    };

    // An int property of the window: the height of a caption bar at its top
    // that layers leave uncovered.
    static constexpr const char *kTopInsetProperty = "zavoModalTopInset";

    // Takes ownership of `box`; `window` is the top-level widget to cover.
    ModalLayer(QWidget *window, QWidget *box, Options options);
    ~ModalLayer() override;

    QFuture<std::optional<QVariant>> future() const { return m_future; }
    QWidget *box() const { return m_box; }
    bool isClosed() const { return m_closed; }

    // Shows the layer above every other layer of its window and moves the
    // focus into it: to `initialFocus` when given, else to what the content
    // focused as it was shown, else to its first field that takes typing or
    // a drop-down before it with nothing chosen yet, so that the keys typed
    // behind the click that opened it land there; to the box when it has none.
    void open(QWidget *initialFocus = nullptr);
    // Completes the future once with `value` and removes the layer.
    void closeWith(std::optional<QVariant> value);
    // Closes, top first, the dialogs opened from this one and theirs, then
    // this one, all with no result: what goes once the page it serves is gone.
    void closeWithOpened();
    // Closes with no result once the content's guard lets it go (at once
    // without a guard); a second request while it asks is dropped.
    void dismiss();
    // Whether the layer may go without losing what its content holds: true at
    // once without a guard, else the guard's answer (it may ask).
    QFuture<bool> confirmDismissal() const;

    bool isTopLayer() const;
    static ModalLayer *topLayer(QWidget *window);
    static ModalLayer *enclosing(const QWidget *inside);
    // Open layers of a window, bottom to top.
    static QList<ModalLayer *> layers(QWidget *window);

signals:
    void layerClosed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void placeBox();
    void onFocusChanged(QWidget *old, QWidget *now);
    bool isOverLayer(QWidget *widget) const;
    void focusInside(Qt::FocusReason reason = Qt::OtherFocusReason);
    QWidget *openingFocus() const;
    static Qt::FocusReason typingReason(const QWidget *field);
    QWidget *firstTypingField() const; // shown and open to typing; none: nullptr
    // The first control of the box, in the focus chain, that `accepts`.
    QWidget *firstField(bool (*accepts)(const QWidget *)) const;
    bool passKeyToFirstField(QKeyEvent *event);
    bool contains(const QWidget *widget) const;

    QPointer<QWidget> m_window;
    QWidget *m_box;
    Options m_options;
    quint64 m_order;
    bool m_closed = false;
    bool m_refocusing = false;
    bool m_dismissAsked = false;
    // Opened with no field to focus yet, the box has kept the focus since.
    bool m_awaitsField = false;
    FocusReturn m_return; // where the focus goes back to once closed
    QPointer<QWidget> m_lastFocus;
    QPointer<QAbstractButton> m_press; // the button whose click opened it, if any
    QPromise<std::optional<QVariant>> m_promise;
    QFuture<std::optional<QVariant>> m_future;
};

} // namespace zavo
