#pragma once

// The root view: a 30-pixel white caption bar showing the window title above
// the application proper (the app-wide providers and the routed pages).
#include "router/router.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;
class QTimer;
class QToolButton;

namespace zavo {

class AppContext;

// The caption bar: the window title in black on white, and the minimise,
// maximise or restore, and close buttons; dragging it moves the window.
class CaptionBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 30;
    explicit CaptionBar(QWidget *parent = nullptr);

    QString title() const;
    QToolButton *minimiseButton() const { return m_minimise; }
    QToolButton *maximiseButton() const { return m_maximise; }
    QToolButton *closeButton() const { return m_close; }

signals:
    // Once, when the bar is painted the first time: the first frame is on screen.
    void firstPainted();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void toggleMaximised();

    QLabel *m_title;
    QToolButton *m_minimise;
    QToolButton *m_maximise;
    QToolButton *m_close;
    bool m_painted = false;
};

// The application: theme, locale and routed pages; starts the update check
// once, after its first frame.
class MyApp : public QWidget
{
    Q_OBJECT
public:
    explicit MyApp(QWidget *parent = nullptr);
    ~MyApp() override;

    Router *router() const { return m_router; }
    AppContext &context() const { return *m_context; }

    // After a session expiry: one step back when possible (the open dialogs
    // close, else the page goes), then "/login".
    void leaveForLogin(QWidget *context);
    // The location shown now.
    QString location() const;

    // Tests shorten the wait before the update check (2 s in the program);
    // a negative value turns the check off.
    static void setUpdateCheckDelayMs(int delay);

    // The first frame is being painted: once it is whole, logs its time,
    // then starts the update check. The sign-in page runs the folder start-up.
    void onFirstFrame();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reportFirstFrame();
    void checkForUpdates();

    void applyAppearance();
    // The theme's sizes follow the window: rebuilt once a resize has changed the scale.
    void followWindowSize();

    AppContext *m_context;
    // The pages it registered, whose builders hold its context.
    QStringList m_registeredPages;
    QPointer<Router> m_router;
    QTimer *m_rescale;
    double m_appliedFactor = 0;
    bool m_firstFramePainted = false;
};

class RootView : public QWidget
{
    Q_OBJECT
public:
    explicit RootView(QWidget *parent = nullptr);

    CaptionBar *captionBar() const { return m_caption; }
    MyApp *app() const { return m_app; }

    // The root view the application runs in (null before it is made).
    static RootView *instance();

private:
    CaptionBar *m_caption;
    MyApp *m_app;
};

} // namespace zavo
