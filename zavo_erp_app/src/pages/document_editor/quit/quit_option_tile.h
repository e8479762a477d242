#pragma once
// One way out of the quit dialog: a tinted tile with its icon, title,
// one-line description, shortcut badge and a chevron that comes forward while
// the pointer is over it. A click anywhere on the tile runs its action; Tab
// reaches it (drawn with a thicker accent frame), and Enter or Space runs it.
#include "theme/icons/kit_icons.h"

#include <QColor>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>

class QGraphicsDropShadowEffect;
class QVariantAnimation;

namespace zavo {

struct QuitOptionData
{
    KitIcon icon = KitIcon::logOut;
    QString title;
    QString description;
    QString shortcutLabel; // "Entrée", "F11", "F12"
    QColor accent;
    std::function<void()> action;
};

// The shortcut label in a small monospace box; highlighted, it takes the
// accent colour (tint, border and text), otherwise the neutral surface.
class ShortcutBadge : public QLabel
{
    Q_OBJECT
public:
    ShortcutBadge(const QString &label, QColor accent, bool highlighted, QWidget *parent = nullptr);

    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

private:
    void restyle();

    QColor m_accent;
    bool m_highlighted;
};

class QuitOptionTile : public QWidget
{
    Q_OBJECT
public:
    explicit QuitOptionTile(QuitOptionData data, QWidget *parent = nullptr);

    const QuitOptionData &data() const { return m_data; }
    bool isHovered() const { return m_hovered; }
    ShortcutBadge *badge() const { return m_badge; }
    // 0 at rest, 1 while hovered; the chevron and the shadow follow it.
    double hoverProgress() const { return m_progress; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setHovered(bool hovered);
    void applyProgress(double progress);

    QuitOptionData m_data;
    bool m_hovered = false;
    double m_progress = 0;
    ShortcutBadge *m_badge = nullptr;
    QWidget *m_chevron = nullptr;
    QGraphicsDropShadowEffect *m_shadow = nullptr;
    QVariantAnimation *m_animation = nullptr;
};

} // namespace zavo
