#pragma once

// Toasts: short notices at the top right of a window (below its top bar),
// stacked newest first, above every dialog of that window. They never take the keyboard focus and
// block nothing outside their own rectangle.
#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QString>

#include <chrono>
#include <optional>

class QLabel;
class QTimer;
class QPushButton;
class QGraphicsOpacityEffect;
class QVBoxLayout;

namespace zavo {

enum class ToastKind { success, error, info, warning };

QColor toastColour(ToastKind kind);
// The ink of the texts and icons on that fill: white where it reads, else
// the shade of it that does.
QColor toastInk(ToastKind kind);

struct ToastTimings
{
    std::chrono::milliseconds lifetime{4500};
    std::chrono::milliseconds fade{200};
};

class ZavoToast : public QFrame
{
    Q_OBJECT
public:
    ZavoToast(const QString &title,
              ToastKind kind,
              std::optional<QString> subtitle,
              ToastTimings timings,
              QWidget *parent = nullptr);

    ToastKind kind() const { return m_kind; }
    QString title() const;
    std::optional<QString> subtitle() const;
    QPushButton *closeButton() const { return m_close; }
    // Starts the life timer and the fade in.
    void start();
    // Fades out, then deletes itself.
    void dismiss();
    // A toast without room under the newer ones waits out of sight, its life
    // not running, until they leave it room; it then shows for a whole life.
    void hold();
    void release();
    bool isDismissing() const { return m_dismissing; }

signals:
    void dismissed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void finish();

    ToastKind m_kind;
    ToastTimings m_timings;
    QLabel *m_title;
    QLabel *m_subtitle = nullptr;
    QPushButton *m_close;
    QTimer *m_life;
    QGraphicsOpacityEffect *m_opacity;
    bool m_dismissing = false;
    bool m_held = false;
};

// The column of toasts of one window: a child of the window, kept at its top
// right and sized to its toasts.
class ToastHost : public QWidget
{
    Q_OBJECT
public:
    static ToastHost *of(QWidget *context); // created on first use
    static ToastHost *existing(QWidget *context);

    ZavoToast *push(const QString &title,
                    ToastKind kind,
                    std::optional<QString> subtitle = std::nullopt);
    QList<ZavoToast *> toasts() const; // shown, top to bottom

    // Toasts stay below `bar` while it shows (the window's top bar keeps its
    // controls clear).
    static void keepClear(QWidget *bar);

    // Timings of toasts created afterwards (tests shorten them).
    static void setTimings(ToastTimings timings);
    static ToastTimings timings();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ToastHost(QWidget *window);
    void relayout();
    // Shows the toasts, newest first, as far as the window's height holds
    // them; the older ones wait.
    void fitToWindow(int room);
    int margin() const;
    int widthFor(const ZavoToast *toast) const;
    int topClear(int margin) const;

    QPointer<QWidget> m_window;
    QVBoxLayout *m_column;
};

} // namespace zavo
