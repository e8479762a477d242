#pragma once
// A bordered box of the supply follow-up views that reports a click when it
// is tappable and highlights the row under the pointer when asked to.
#include <QFrame>

#include <functional>

namespace zavo {

class SupplyTapFrame : public QFrame
{
    Q_OBJECT
public:
    explicit SupplyTapFrame(QWidget *parent = nullptr);

    void setTappable(bool tappable);
    bool tappable() const { return m_tappable; }
    // Called with true when the pointer enters, false when it leaves.
    void setOnHover(std::function<void(bool)> onHover) { m_onHover = std::move(onHover); }

signals:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_tappable = false;
    std::function<void(bool)> m_onHover;
};

} // namespace zavo
