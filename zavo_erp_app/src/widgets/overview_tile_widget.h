#pragma once

#include "theme/icons/kit_icons.h"

#include <QWidget>

namespace zavo {

// A clickable tile: an icon at its start and a title. When enabled it emits
// activated() on a click, or on Enter or Space while it has the focus, and
// is highlighted under the mouse; disabled, it is drawn greyed and does
// nothing.
class OverviewTileWidget : public QWidget
{
    Q_OBJECT
public:
    OverviewTileWidget(KitIcon icon, const QString &title, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    KitIcon icon() const { return m_icon; }
    QSize sizeHint() const override;

signals:
    void activated();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    KitIcon m_icon;
    QString m_title;
    bool m_hovered = false;
};

} // namespace zavo
