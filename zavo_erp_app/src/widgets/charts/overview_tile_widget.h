#pragma once

// A shortcut tile of the module dashboards: a title on a framed box. An
// enabled tile runs its action on a click, or on Enter or Space while it has
// the focus; a disabled one is greyed and ignores both.
#include <QWidget>

#include <functional>

namespace zavo {

class OverviewTileWidget : public QWidget
{
    Q_OBJECT
public:
    OverviewTileWidget(const QString &title,
                       bool enabled,
                       std::function<void()> action = {},
                       QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const { return m_title; }
    bool isActive() const { return m_active; }
    void run();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_title;
    bool m_active;
    std::function<void()> m_action;
    bool m_hovered = false;
};

} // namespace zavo
