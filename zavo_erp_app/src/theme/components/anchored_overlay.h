#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace zavo {

// Places a drop-down under its anchor as a child widget of the anchor's
// window (not a popup window), so the keyboard focus stays in the field that
// is typed in. The anchor and the overlay form one tap group: a press
// anywhere else while the overlay is shown emits outsideTapped. The overlay
// follows the anchor when the window is resized or the anchor moves, and is
// hidden while the anchor is not on screen.
class AnchoredOverlay : public QObject
{
    Q_OBJECT
public:
    // `overlay` is reparented to the anchor's window when shown; it is owned by
    // this object's parent chain through `anchor` until then.
    AnchoredOverlay(QWidget *anchor, QWidget *overlay, QObject *parent = nullptr);
    ~AnchoredOverlay() override;

    // Gap between the anchor's bottom edge and the overlay (logical pixels).
    void setGap(std::function<double()> gap) { m_gap = std::move(gap); }
    // Width of the overlay; none: as wide as the anchor.
    void setWidth(std::function<double()> width) { m_width = std::move(width); }
    void setMaxHeight(std::function<double()> height) { m_maxHeight = std::move(height); }
    // While shown, the overlay is drawn only when this holds (it has something to offer).
    void setDrawWhen(std::function<bool()> rule) { m_drawWhen = std::move(rule); }

    void show();
    void hide();
    bool isShown() const { return m_shown; }
    // Re-measures the anchor and the overlay's content.
    void reposition();
    QWidget *overlay() const { return m_overlay; }
    // A widget inside the anchor or the overlay.
    bool inTapGroup(const QWidget *widget) const;

signals:
    void outsideTapped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_anchor;
    QPointer<QWidget> m_overlay;
    QPointer<QWidget> m_window;
    std::function<double()> m_gap;
    std::function<double()> m_width;
    std::function<double()> m_maxHeight;
    std::function<bool()> m_drawWhen;
    bool m_shown = false;
};

} // namespace zavo
