#pragma once

// The large shortcut button of the operator home page: a coloured disc with its
// icon above the label. Under the pointer it lifts: primary border, card
// shadows and the disc grown to 110 %. It takes the focus (drawn with the
// primary border and the shadows), Enter or Space taps it, and Tab and the
// arrows move among the buttons shown with it.
#include "theme/components/box_shadow.h"
#include "theme/icons/kit_icons.h"

#include <QWidget>

#include <functional>

class QLabel;
class QVariantAnimation;

namespace zavo {

class ZavoHomeButton : public QWidget
{
    Q_OBJECT
public:
    ZavoHomeButton(const QString &label,
                   KitIcon icon,
                   QColor colour,
                   std::function<void()> onTap,
                   QWidget *parent = nullptr);

    bool isHovered() const { return m_hovered; }
    QColor borderColour() const;
    QColor fillColour() const;
    QList<BoxShadow> currentShadows() const;
    double discScale() const { return m_discScale; }
    double targetDiscScale() const { return m_hovered ? 1.1 : 1.0; }
    QLabel *label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void setHovered(bool hovered);
    QRectF boxRect() const;

    KitIcon m_icon;
    QColor m_colour;
    std::function<void()> m_onTap;
    bool m_hovered = false;
    double m_discScale = 1.0;
    QLabel *m_label = nullptr;
    QVariantAnimation *m_grow = nullptr;
};

} // namespace zavo
