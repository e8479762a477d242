#pragma once

// A drop-down button: a face showing the selected entry and a menu of entries
// that opens as a child widget of the window (never a popup window), so the
// keyboard stays in the window. The open menu takes the keys: Up and Down move
// in it, Enter or Space chooses and closes it, Escape closes it.
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

namespace zavo {

class OutlinedDropdownButton;

struct DropdownEntry
{
    QVariant value;
    QString label;
    bool enabled = true;
    // A face of its own (a flag and a label); the label in a text otherwise.
    std::function<QWidget *()> face = {};
};

class ZavoDropdownMenu;

class ZavoDropdownButton : public QWidget
{
    Q_OBJECT
public:
    explicit ZavoDropdownButton(QWidget *parent = nullptr);
    ~ZavoDropdownButton() override;

    void setEntries(QList<DropdownEntry> entries);
    const QList<DropdownEntry> &entries() const { return m_entries; }
    // The selected value; an invalid QVariant selects the entry of an invalid
    // value (the list's "none"), or nothing when the list has none.
    void setValue(const QVariant &value);
    QVariant value() const { return m_value; }
    int selectedIndex() const;
    QString shownText() const; // label of the selected entry, "" when none

    void setMenuWidth(std::optional<double> width) { m_menuWidth = width; }
    void setItemHeight(std::optional<double> height) { m_itemHeight = height; }
    void setFaceFont(const QFont &font);
    void setFaceColour(const QColor &colour);

    bool isMenuOpen() const { return m_menu != nullptr; }
    ZavoDropdownMenu *menu() const { return m_menu; }
    void openMenu();
    void closeMenu();
    // Chooses entry `index` as a click on it does; disabled entries are refused.
    bool choose(int index);
    OutlinedDropdownButton *face() const { return m_face; }
    // The keys of the open menu: true when the key was taken.
    bool handleMenuKey(QKeyEvent *event);

signals:
    void chosen(const QVariant &value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refreshFace();

    QList<DropdownEntry> m_entries;
    QVariant m_value;
    OutlinedDropdownButton *m_face = nullptr;
    QPointer<ZavoDropdownMenu> m_menu;
    QPointer<QWidget> m_focusBeforeMenu;
    std::optional<double> m_menuWidth;
    std::optional<double> m_itemHeight;
    std::optional<QFont> m_font;
    std::optional<QColor> m_colour;
};

// The open menu: the entries one under the other; the highlighted one follows
// the pointer and the arrows.
class ZavoDropdownMenu : public QWidget
{
    Q_OBJECT
public:
    ZavoDropdownMenu(ZavoDropdownButton *owner, QWidget *window, double itemHeight);
    int highlighted() const { return m_highlighted; }
    void moveHighlight(int step);
    double itemHeight() const { return m_itemHeight; }
    QRect entryRect(int index) const;
    // The width that shows every entry whole.
    int widestEntry() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int indexAt(QPoint pos) const;
    ZavoDropdownButton *m_owner;
    double m_itemHeight;
    int m_highlighted = -1;
    QList<QWidget *> m_faces; // one per entry; null for a painted entry
};

} // namespace zavo
