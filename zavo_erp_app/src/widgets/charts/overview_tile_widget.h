#pragma once

// A shortcut tile of the dashboards: a title on a framed box, with an icon at
// its start when given. An enabled tile runs its action and emits activated()
// on a click, or on Enter or Space while it has the focus; a disabled one is
// greyed and ignores both. Tab and the arrows move among the tiles shown
// with it (widgets/tile_keys.h).
#include "theme/icons/kit_icons.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace zavo {

class OverviewTileWidget : public QWidget
{
    Q_OBJECT
public:
    OverviewTileWidget(const QString &title,
                       bool enabled,
                       std::function<void()> action = {},
                       QWidget *parent = nullptr);
    // An enabled tile with an icon; its users connect activated().
    OverviewTileWidget(KitIcon icon, const QString &title, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const { return m_title; }
    std::optional<KitIcon> icon() const { return m_icon; }
    bool isActive() const { return m_active && isEnabled(); }
    void run();

    QSize sizeHint() const override;

signals:
    void activated();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    std::optional<KitIcon> m_icon;
    QString m_title;
    bool m_active;
    std::function<void()> m_action;
    bool m_hovered = false;
};

} // namespace zavo
