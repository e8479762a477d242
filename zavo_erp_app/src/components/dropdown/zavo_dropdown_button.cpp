/*
 * Implements the closed button and its menu as two widgets over one list of entries: the menu
 * keeps the faces and the highlight but reads entries and selection from the button. openMenu()
 * puts a barrier and then the menu into the dialog layer or the window; closeMenu() takes both
 * down and gives the focus back. A click or a key in the menu ends in choose(), the one place that
 * emits chosen(), while setValue() and setEntries() change the face silently. Keys go through
 * handleMenuKey() whether the button or the menu receives them.
 */
#include "components/dropdown/zavo_dropdown_button.h"

#include "components/dropdown/outlined_dropdown_button.h"
#include "extensions/scale.h"
#include "extensions/visible_text.h"
#include "helpers/dialog_helper_layer.h"
#include "styles/zavo_input_styles.h"
#include "styles/zavo_palette.h"
#include "theme/components/box_shadow.h"
#include "theme/halvo_styles.h"
#include "theme/widgets/elided_label.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace zavo {

namespace {

constexpr int kEntryMargin = 12;

// Covers the window under the menu; a click on it closes the menu.
class DropdownBarrier : public QWidget
{
public:
    // Filters the events of the widget it covers, so that it can follow that widget's size.
    DropdownBarrier(QWidget *window, std::function<void()> onClick)
        : QWidget(window)
        , m_onClick(std::move(onClick))
    {
        setGeometry(window->rect());
        window->installEventFilter(this);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Accepted so that the press stops here and does not go on to the parent. The callback
        // ends in closeMenu(), which uses deleteLater(), so the barrier is still alive when the
        // call returns.
        event->accept();
        if (m_onClick)
            m_onClick();
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            setGeometry(static_cast<QWidget *>(watched)->rect());
        // Only watches: the resize must still reach the window itself.
        return false;
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

ZavoDropdownButton::ZavoDropdownButton(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_face = new OutlinedDropdownButton(nullptr, QMarginsF(8, 4, 8, 4), this);
    layout->addWidget(m_face);
    // The face's text takes its colour from the theme of the moment.
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, &ZavoDropdownButton::refreshFace);
    refreshFace();
}

// The menu and its barrier are children of the host, not of the button, and both point back to it.
// They have to be taken down before it goes.
ZavoDropdownButton::~ZavoDropdownButton()
{
    closeMenu();
}

// Closes the menu first because an open one holds one face per old entry and finds entries by
// index in this list; a replaced list would no longer match its faces or its height.
void ZavoDropdownButton::setEntries(QList<DropdownEntry> entries)
{
    closeMenu();
    m_entries = std::move(entries);
    refreshFace();
}

// Keeps the value even when no entry has it, so value and entries may be set in either order: the
// selection is looked up again on each refresh.
void ZavoDropdownButton::setValue(const QVariant &value)
{
    m_value = value;
    refreshFace();
}

// Looks the value up on each call rather than storing an index. With duplicate values the first
// entry wins.
int ZavoDropdownButton::selectedIndex() const
{
    // An invalid value selects the entry that stands for none ("Aucun",
    // "Tous") where the list has one, and nothing otherwise.
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_value.isValid() ? m_entries[i].value == m_value : !m_entries[i].value.isValid())
            return i;
    return -1;
}

QString ZavoDropdownButton::shownText() const
{
    const int index = selectedIndex();
    return index >= 0 ? m_entries[index].label : QString();
}

void ZavoDropdownButton::setFaceFont(const QFont &font)
{
    m_font = font;
    refreshFace();
}

void ZavoDropdownButton::setFaceColour(const QColor &colour)
{
    m_colour = colour;
    refreshFace();
}

// Builds a new face widget each time. An entry's face function is called here and again by the
// menu, which takes its result as a child, so it must return a new widget on every call.
void ZavoDropdownButton::refreshFace()
{
    const int index = selectedIndex();
    QWidget *component = nullptr;
    if (index >= 0 && m_entries[index].face) {
        component = m_entries[index].face();
    } else {
        // A label longer than the field ends in an ellipsis rather than at its edge.
        auto *label = new ElidedLabel(index >= 0 ? m_entries[index].label : QString());
        label->setObjectName(QStringLiteral("dropdownFaceText"));
        label->setFont(m_font.value_or(ZavoTheme::font(TextStyle::bodyMedium, Scale::of(this))));
        QPalette palette = label->palette();
        // The grey of a disabled button takes precedence over a colour set with setFaceColour().
        palette.setColor(QPalette::WindowText,
                         isEnabled() ? m_colour.value_or(ZavoTheme::current().onSurface)
                                     : QColor(Palette::kGrey500));
        label->setPalette(palette);
        component = label;
    }
    m_face->setComponent(component);
}

// Disabling closes an open menu, so nothing can be chosen from it any more; the face is then
// rebuilt because its text colour depends on the enabled state.
void ZavoDropdownButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled())
            closeMenu();
        refreshFace();
    }
    QWidget::changeEvent(event);
}

// Does nothing when the menu is already open, the button is disabled or there are no entries. The
// barrier is raised before the menu, which leaves the menu on top and clickable.
void ZavoDropdownButton::openMenu()
{
    if (m_menu || !isEnabled() || m_entries.isEmpty())
        return;
    // Inside a dialog the menu belongs to the dialog's layer, so the dialog
    // keeps the keyboard with it; elsewhere to the window.
    QWidget *host = ModalLayer::enclosing(this);
    if (!host)
        host = window();
    const Scale scale = Scale::of(this);
    const double itemHeight = m_itemHeight.value_or(HalvoDropdownStyle(this).menuItemStyle().height);
    auto *barrier = new DropdownBarrier(host, [this] { closeMenu(); });
    barrier->show();
    barrier->raise();
    m_menu = new ZavoDropdownMenu(this, host, itemHeight);
    // closeMenu() finds the barrier again through this property.
    m_menu->setProperty("barrier", QVariant::fromValue<QObject *>(barrier));
    // At least as wide as the widest entry, at most as wide as the host: a button 120 wide with
    // entries needing 180 in a host of 800 gives 180.
    const int wanted = int(m_menuWidth ? scale.sw(*m_menuWidth) : this->width());
    const int width = std::min(std::max(wanted, m_menu->widestEntry()), host->width());
    const int height = int(itemHeight * m_entries.size());
    // Opens below the button, or above it when the host is too short. In a host 600 high, a button
    // from 500 to 540 with a menu of 200 would end at 740, so the menu starts at 500 - 200 = 300.
    // The top never goes above 0.
    QPoint at = mapTo(host, QPoint(0, this->height()));
    if (at.y() + height > host->height())
        at.setY(std::max(0, mapTo(host, QPoint(0, 0)).y() - height));
    // Pushes the menu left when it would pass the right edge: 200 wide at x 700 in a host of 800
    // moves to 600.
    at.setX(std::clamp(at.x(), 0, std::max(0, host->width() - width)));
    m_menu->setGeometry(QRect(at, QSize(width, height)));
    m_menu->show();
    m_menu->raise();
    // The open menu takes the keys, wherever the focus was (a button kept
    // out of the focus leaves it in the page): it goes back there on closing.
    m_focusBeforeMenu = QApplication::focusWidget();
    // Has to come after the focus widget is recorded, or the menu itself would be remembered as
    // the place to return to.
    m_menu->setFocus(Qt::PopupFocusReason);
    update();
}

// Can be called at any time; without a menu it returns at once. m_menu is cleared here while the
// widget waits for deleteLater(), so the button counts as closed immediately and event handlers of
// the menu can still finish.
void ZavoDropdownButton::closeMenu()
{
    if (!m_menu)
        return;
    // Read before hide(), which takes the focus off the menu. If the focus had already gone
    // elsewhere, it is left there.
    const bool hadKeys = m_menu->hasFocus();
    if (auto *barrier = m_menu->property("barrier").value<QObject *>())
        barrier->deleteLater();
    m_menu->hide();
    m_menu->deleteLater();
    m_menu = nullptr;
    if (hadKeys) {
        if (m_focusBeforeMenu && m_focusBeforeMenu->isVisible())
            m_focusBeforeMenu->setFocus(Qt::PopupFocusReason);
        else if (focusPolicy() != Qt::NoFocus)
            setFocus(Qt::PopupFocusReason);
    }
    m_focusBeforeMenu = nullptr;
    update();
}

// Refuses an index outside the list, such as the -1 of a missing highlight or of a click outside
// the entries, and a disabled entry; the menu then stays open. Choosing the entry already selected
// still emits chosen().
bool ZavoDropdownButton::choose(int index)
{
    if (index < 0 || index >= m_entries.size() || !m_entries[index].enabled)
        return false;
    const QVariant value = m_entries[index].value;
    closeMenu();
    m_value = value;
    refreshFace();
    // Comes last, so a slot finds the menu closed and the new value in place. It gets the local
    // copy, which stays valid even if the slot replaces the entries.
    emit chosen(value);
    return true;
}

void ZavoDropdownButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // A button kept out of the focus (the top bar's) leaves it in the page.
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    if (m_menu)
        closeMenu();
    else
        openMenu();
}

// False means that the caller should let the key go on: either no menu is open, or a Tab has just
// closed it.
bool ZavoDropdownButton::handleMenuKey(QKeyEvent *event)
{
    if (!m_menu)
        return false;
    switch (event->key()) {
    case Qt::Key_Down:
        m_menu->moveHighlight(1);
        return true;
    case Qt::Key_Up:
        m_menu->moveHighlight(-1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // The key counts as taken even when the choice is refused, as for a disabled entry.
        choose(m_menu->highlighted());
        return true;
    case Qt::Key_Escape:
        closeMenu();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Closes and lets the focus move on from where it was.
        closeMenu();
        return false;
    default:
        // An open menu is modal for the keys: nothing reaches the page under it.
        return true;
    }
}

void ZavoDropdownButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (m_menu) {
        if (handleMenuKey(event)) {
            event->accept();
            return;
        }
        event->ignore();
        QWidget::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Space || key == Qt::Key_Down || key == Qt::Key_Return
        || key == Qt::Key_Enter) {
        openMenu();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ZavoDropdownButton::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void ZavoDropdownButton::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

// Draws the focus ring. The pen is 2 wide and centred on its path, so moving the path in by 1
// keeps the whole stroke inside the widget.
void ZavoDropdownButton::paintEvent(QPaintEvent *)
{
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ZavoInputStyles::focusColour(), 2));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
}

// Starts the highlight on the selected entry and creates the faces, one slot per entry, with null
// for the painted ones so that indexes match the entries.
ZavoDropdownMenu::ZavoDropdownMenu(ZavoDropdownButton *owner, QWidget *window, double itemHeight)
    : QWidget(window)
    , m_owner(owner)
    , m_itemHeight(itemHeight)
    , m_highlighted(owner->selectedIndex())
{
    setObjectName(QStringLiteral("dropdownMenu"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Entries with a face of their own show it; the others are painted.
    const auto &entries = owner->entries();
    for (int i = 0; i < entries.size(); ++i) {
        if (!entries[i].face) {
            m_faces.append(nullptr);
            continue;
        }
        QWidget *face = entries[i].face();
        face->setParent(this);
        // The pointer must reach the menu itself, which works out the entry from the position.
        face->setAttribute(Qt::WA_TransparentForMouseEvents);
        face->setFocusPolicy(Qt::NoFocus);
        // setParent() hides a widget, so this has to follow it.
        face->show();
        m_faces.append(face);
    }
    // Without a chosen entry the keys start on the first one that can be
    // chosen, so Enter takes it and the arrows go on from it.
    if (m_highlighted < 0 || m_highlighted >= entries.size() || !entries[m_highlighted].enabled) {
        // From -1 the step of 1 begins at entry 0: if that one is disabled and entry 1 is not, the
        // highlight lands on 1.
        m_highlighted = -1;
        moveHighlight(1);
    }
}

// Measures the faces made by the constructor; a face's size hint replaces the width of its label.
// A widest label of 100 gives 100 + 2 * 12 + 2 = 126.
int ZavoDropdownMenu::widestEntry() const
{
    // Entries are never cut: room for the widest face or label and the side margins.
    const QFontMetrics metrics(HalvoDropdownStyle(m_owner).textStyle());
    int widest = 0;
    const auto &entries = m_owner->entries();
    for (int i = 0; i < entries.size(); ++i) {
        int width = metrics.horizontalAdvance(visibleText(entries[i].label));
        if (QWidget *face = m_faces.value(i))
            width = face->sizeHint().width();
        widest = std::max(widest, width);
    }
    return widest + 2 * kEntryMargin + 2;
}

void ZavoDropdownMenu::keyPressEvent(QKeyEvent *event)
{
    if (m_owner->handleMenuKey(event)) {
        event->accept();
        return;
    }
    event->ignore();
    // Tab: the focus moves on from where it was before the menu opened.
    if (QWidget *focused = QApplication::focusWidget(); focused && focused != this)
        QCoreApplication::sendEvent(focused, event);
}

// The faces are placed here and not in the constructor, because openMenu() needs widestEntry()
// from the finished menu before it can set the width.
void ZavoDropdownMenu::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (int i = 0; i < m_faces.size(); ++i)
        if (QWidget *face = m_faces[i])
            face->setGeometry(entryRect(i).adjusted(kEntryMargin, 0, -kEntryMargin, 0));
}

// Multiplies before rounding down, so fractions do not add up over the list: with a height of
// 30.5, entry 2 starts at 61 and entry 3 at 91.
QRect ZavoDropdownMenu::entryRect(int index) const
{
    return QRect(0, int(index * m_itemHeight), width(), int(m_itemHeight));
}

// Gives -1 for a position past the last entry, which choose() refuses.
int ZavoDropdownMenu::indexAt(QPoint pos) const
{
    const int index = int(pos.y() / m_itemHeight);
    return index >= 0 && index < m_owner->entries().size() ? index : -1;
}

// Moves to the next enabled entry in the direction of step, 1 or -1, wrapping at the ends. The
// number of tries is limited to the number of entries, so a list with every entry disabled ends
// the loop too.
void ZavoDropdownMenu::moveHighlight(int step)
{
    const auto &entries = m_owner->entries();
    if (entries.isEmpty())
        return;
    int index = m_highlighted;
    for (int tries = 0; tries < entries.size(); ++tries) {
        // Without a highlight, Down starts at the first entry and Up at the last. Adding the size
        // keeps the remainder from going negative: with 4 entries, Up from 0 gives (0 - 1 + 4) % 4
        // = 3, and Down from 3 gives 8 % 4 = 0.
        index = index < 0 ? (step > 0 ? 0 : int(entries.size()) - 1)
                          : (index + step + int(entries.size())) % int(entries.size());
        if (entries[index].enabled)
            break;
    }
    m_highlighted = index;
    update();
}

// Runs without a pressed button thanks to mouse tracking, and repaints only when the pointer
// reaches another entry. The highlight may land on a disabled entry, which paintEvent() leaves
// unmarked.
void ZavoDropdownMenu::mouseMoveEvent(QMouseEvent *event)
{
    const int index = indexAt(event->position().toPoint());
    if (index != m_highlighted) {
        m_highlighted = index;
        update();
    }
}

// The entry under the pointer at release counts, not the one that was pressed.
void ZavoDropdownMenu::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    m_owner->choose(indexAt(event->position().toPoint()));
}

void ZavoDropdownMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto style = HalvoDropdownStyle(m_owner).dropdownStyle();
    const auto item = HalvoDropdownStyle(m_owner).menuItemStyle();
    painter.setPen(Qt::NoPen);
    painter.setBrush(style.background);
    painter.drawRoundedRect(QRectF(rect()), style.radius, style.radius);
    const auto &entries = m_owner->entries();
    const int selected = m_owner->selectedIndex();
    painter.setFont(HalvoDropdownStyle(m_owner).textStyle());
    const auto &theme = ZavoTheme::current();
    for (int i = 0; i < entries.size(); ++i) {
        const QRect r = entryRect(i);
        // The selection is filled first and the highlight over it, so an entry can show both.
        // Entries with a face get these backgrounds too; their child widget draws the rest.
        if (i == selected)
            painter.fillRect(r, item.selected);
        if (i == m_highlighted && entries[i].enabled)
            painter.fillRect(r, item.overlay);
        if (entries[i].face)
            continue;
        painter.setPen(entries[i].enabled ? theme.onSurface : QColor(Palette::kGrey500));
        painter.drawText(r.adjusted(kEntryMargin, 0, -kEntryMargin, 0),
                         Qt::AlignVCenter | Qt::AlignLeft,
                         visibleText(entries[i].label));
    }
}

} // namespace zavo

#include "moc_zavo_dropdown_button.cpp"
