#pragma once

// The window manager over a top-level QWidget. Header-only: the host registers
// it for its main window, and the application uses the same one on its own
// window when it runs without a host.
#include "platform/host_interface.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace zavo {

class WidgetWindowManager : public WindowManagerPlugin
{
public:
    explicit WidgetWindowManager(QWidget *window = nullptr)
        : m_window(window)
    {}
    void setWindow(QWidget *window) { m_window = window; }

    void ensureInitialized() override {}
    void waitUntilReadyToShow(std::function<void()> ready) override
    {
        // Ready once the event loop runs: the content has been laid out by then.
        QTimer::singleShot(0, m_window.data(), std::move(ready));
    }
    void show() override
    {
        if (m_window)
            m_window->show();
    }
    void focus() override
    {
        if (m_window) {
            m_window->raise();
            m_window->activateWindow();
        }
    }
    void maximize() override
    {
        setState(m_window ? m_window->windowState() | Qt::WindowMaximized : Qt::WindowNoState);
    }
    void minimize() override
    {
        setState(m_window ? m_window->windowState() | Qt::WindowMinimized : Qt::WindowNoState);
    }
    void restore() override
    {
        setState(m_window ? m_window->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized)
                          : Qt::WindowNoState);
    }
    bool isMaximized() const override { return m_window && m_window->isMaximized(); }
    void close() override
    {
        if (m_window)
            m_window->close();
    }
    void setTitle(const QString &title) override
    {
        if (m_window)
            m_window->setWindowTitle(title);
    }
    QString title() const override { return m_window ? m_window->windowTitle() : QString(); }
    void startDragging() override
    {
        if (m_window && m_window->windowHandle())
            m_window->windowHandle()->startSystemMove();
    }

private:
    void setState(Qt::WindowStates state)
    {
        if (m_window)
            m_window->setWindowState(state);
    }

    QPointer<QWidget> m_window;
};

} // namespace zavo
