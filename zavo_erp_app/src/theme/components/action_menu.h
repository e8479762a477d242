#pragma once

// The pop-up list of a page's actions, shown in an overlay of the window under
// the page's actions button. A press on an entry closes the menu, then runs
// the entry's action. It opens with its first entry highlighted; Up/Down/Home/End
// move the highlight, Enter or Space run the highlighted entry, Escape closes the menu.
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace zavo {

// One entry of a page's action menu.
struct ActionItem
{
    QString title;
    std::optional<QString> description; // shown as a tooltip of an information icon
    std::function<void()> action;
    QIcon icon{};        // none when null
    bool danger = false; // destructive or reversing action
};

class ZavoActionMenu : public QWidget
{
    Q_OBJECT
public:
    ZavoActionMenu(QList<ActionItem> items,
                   std::function<void()> onClose,
                   QWidget *parent = nullptr);

    // Shows the menu 280 (sw) wide under `anchor` (moved by -100 (sw), 44 (sh))
    // over a transparent layer that removes it when clicked.
    static ZavoActionMenu *showFor(QWidget *anchor, QList<ActionItem> items);

    int hoveredIndex() const { return m_hovered; }
    int count() const { return int(m_items.size()); }
    QWidget *entry(int index) const;
    QWidget *infoIcon(int index) const; // null for an entry without description
    QColor titleColour(int index) const;
    QColor hoverColour(int index) const;
    // Runs entry `index` as a press on it does.
    void choose(int index);
    void setHoveredIndex(int index);

    static void setTooltipDelay(std::chrono::milliseconds delay);
    static std::chrono::milliseconds tooltipDelay();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QMargins shadowMargins() const;

    QList<ActionItem> m_items;
    std::function<void()> m_onClose;
    // Where the focus goes once an entry is chosen: the control the menu
    // opened from, where the work goes on after what the entry runs.
    QPointer<QWidget> m_anchor;
    QList<QWidget *> m_entries;
    QList<QWidget *> m_infoIcons;
    int m_hovered = -1;
    bool m_closed = false;
};

} // namespace zavo
