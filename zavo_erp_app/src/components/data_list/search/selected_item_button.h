#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace zavo {

// A filter chip of the search box: the label in the on-primary colour on a box
// of `color` (default: the theme's primary), corners of radius 4, padded 8 by 4;
// when removable, a white close icon (18) after the label runs `onRemove`.
class SelectedItemButton : public QWidget
{
    Q_OBJECT
public:
    SelectedItemButton(const QString &label,
                       bool removable,
                       std::function<void()> onRemove = {},
                       std::optional<QColor> color = std::nullopt,
                       QWidget *parent = nullptr);

    QString label() const { return m_label; }
    bool isRemovable() const { return m_removable; }
    QColor color() const;
    QRect closeIconRect() const; // empty when not removable
    // What a click on the close icon does.
    void remove();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    static constexpr int kIconSize = 18;
    QString m_label;
    bool m_removable;
    std::function<void()> m_onRemove;
    std::optional<QColor> m_color;
};

} // namespace zavo
