#pragma once

#include "theme/components/box_shadow.h"
#include "theme/style_enums.h"

#include <QMarginsF>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace zavo {

// A panel with corners of radius 8 and an optional painted shadow, holding one
// content widget.
class ZavoCard : public QWidget
{
    Q_OBJECT
public:
    explicit ZavoCard(QWidget *content = nullptr, QWidget *parent = nullptr);

    // The two shadows of style1 in `shadowBaseColor` at 10 %: blur 5 and blur 1, no offset.
    static QList<BoxShadow> shadowsFromStyle(QColor shadowBaseColor = Qt::black);

    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }
    void setPadding(std::optional<QMarginsF> padding);        // default 16 (sw) on every side
    void setShadows(std::optional<QList<BoxShadow>> shadows); // used unchanged when given
    void setShadowStyle(std::optional<BoxShadowStyleEnum> style);
    void setBackground(std::optional<QColor> color); // default the theme's dialog background

    // What is painted: the explicit list, else the style's shadows in the theme's base colour, else none.
    QList<BoxShadow> effectiveShadows() const;
    QColor effectiveBackground() const;
    QMarginsF effectivePadding() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void relayout();

    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    std::optional<QMarginsF> m_padding;
    std::optional<QList<BoxShadow>> m_shadows;
    std::optional<BoxShadowStyleEnum> m_shadowStyle;
    std::optional<QColor> m_background;
};

} // namespace zavo
