#pragma once

#include <QMarginsF>
#include <QWidget>

class QHBoxLayout;

namespace zavo {

class KitIconWidget;

// The face of the compact drop-downs: a small outlined box holding the current
// choice and the drop-down arrow.
class OutlinedDropdownButton : public QWidget
{
    Q_OBJECT
public:
    explicit OutlinedDropdownButton(QWidget *component = nullptr,
                                    QMarginsF padding = QMarginsF(8, 4, 8, 4),
                                    QWidget *parent = nullptr);

    // Replaces the component shown (the old one is deleted); null shows an empty box.
    void setComponent(QWidget *component);
    QWidget *component() const { return m_component; }
    QColor borderColour() const;
    // 8 when the window is at least 480 wide, 4 otherwise.
    static double gapForWindowWidth(double width) { return width >= 480 ? 8 : 4; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void relayout();

    QWidget *m_component = nullptr;
    QWidget *m_slot = nullptr;
    KitIconWidget *m_arrow = nullptr;
    QHBoxLayout *m_row = nullptr;
    QMarginsF m_padding;
};

} // namespace zavo
