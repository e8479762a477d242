#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

namespace zavo {

// A 48-pixel strip of text tabs of equal width; remembers the chosen tab and
// reports every tap, also on the tab already chosen. A stop of Tab: Left and
// Right choose the tab beside the chosen one, as a tap on it does.
class ZavoToggleHeader : public QWidget
{
    Q_OBJECT
public:
    ZavoToggleHeader(QStringList labels,
                     QString initialTab,
                     std::function<void(const QString &)> onChanged,
                     QWidget *parent = nullptr);

    QString currentTab() const { return m_currentTab; }
    QStringList labels() const { return m_labels; }
    // A new initial tab from a rebuilding page does not move the choice.
    void setInitialTab(const QString &) {}
    // The page moves the choice itself (to show a tab's errors); not reported.
    void selectTab(const QString &tab)
    {
        m_currentTab = tab;
        update();
    }
    QRectF tabRect(int index) const;
    int separatorCount() const { return std::max(0, int(m_labels.size()) - 1); }

    QSize sizeHint() const override;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void choose(int index);

    QStringList m_labels;
    QString m_currentTab;
    std::function<void(const QString &)> m_onChanged;
};

} // namespace zavo
