#pragma once

// A hover card: wraps a child and, once the pointer has rested on it for the
// delay (300 ms), shows a card 16 px below the pointer that follows it and is
// kept inside the window. The card is a child widget of the window, ignores
// the pointer and goes away as soon as the pointer leaves or the child does.
#include <QPointer>
#include <QWidget>

#include <chrono>

class QTimer;

namespace zavo {

class ZavoHoverWidget : public QWidget
{
    Q_OBJECT
public:
    // Takes ownership of `child` and `hoverContent`.
    ZavoHoverWidget(QWidget *child,
                    QWidget *hoverContent,
                    std::chrono::milliseconds delay = std::chrono::milliseconds(300),
                    QWidget *parent = nullptr);
    ~ZavoHoverWidget() override;

    QWidget *child() const { return m_child; }
    QWidget *hoverContent() const { return m_content; }
    bool isCardShown() const;
    // The card's top-left in window coordinates while shown.
    QPoint cardPosition() const;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showOverlay();
    void updateOverlay(QPoint windowPos);
    void removeOverlay();

    QWidget *m_child;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_card;
    QTimer *m_delay;
    QPoint m_position;
};

} // namespace zavo
