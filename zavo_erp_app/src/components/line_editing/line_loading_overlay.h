#pragma once

// The application's one loading overlay as line logic uses it: shown while a
// flow waits for the server and hidden on every way out, also when the view
// that started the flow is gone meanwhile. A flow holds one LineLoadingScope
// (shared by its steps); the overlay goes when the scope is released or ends.
#include <QPointer>
#include <QWidget>

#include <memory>

namespace zavo {

class LineLoadingOverlay
{
public:
    virtual ~LineLoadingOverlay() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
};

// The overlay of DialogHelper, opened over the context's window.
std::shared_ptr<LineLoadingOverlay> dialogLoadingOverlay(QWidget *context);

class LineLoadingScope
{
public:
    explicit LineLoadingScope(std::shared_ptr<LineLoadingOverlay> overlay)
        : m_overlay(std::move(overlay))
    {
        if (m_overlay)
            m_overlay->show();
    }
    ~LineLoadingScope() { release(); }
    LineLoadingScope(const LineLoadingScope &) = delete;
    LineLoadingScope &operator=(const LineLoadingScope &) = delete;

    // Hides the overlay once; later calls do nothing.
    void release()
    {
        if (m_overlay) {
            m_overlay->hide();
            m_overlay.reset();
        }
    }

private:
    std::shared_ptr<LineLoadingOverlay> m_overlay;
};

} // namespace zavo
