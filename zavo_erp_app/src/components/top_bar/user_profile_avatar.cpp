/*
 * Shows a round picture button and builds the menu it opens. openMenu puts two new children into
 * the window, a barrier over the whole area and above it the card with its entries, both held by
 * QPointers. A press on the barrier, Escape and an entry's tap come back through callbacks to
 * closeMenu, which hides both and leaves their deletion to the event loop. An entry closes the
 * menu first and runs its action afterwards. Opening by keys takes the same path, then focuses the
 * card and remembers the avatar so that closing can return the focus.
 */
#include "components/top_bar/user_profile_avatar.h"

#include "components/small/avatar_widget.h"
#include "extensions/scale.h"
#include "services/app_config.h"
#include "styles/zavo_input_styles.h"
#include "theme/halvo_styles.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zavo {

namespace {

constexpr double kAvatarSize = 44;
constexpr double kMenuWidth = 240;

// A theme without a valid outline colour falls back to its onBackground colour, so the card's
// border and the entries' lines still get drawn in a theme colour.
QColor outlineColour()
{
    const ThemeSpec &theme = ZavoTheme::current();
    return theme.outline.isValid() ? theme.outline : theme.onBackground;
}

void setTextColour(QLabel *label, const QColor &colour)
{
    // palette() gives a const reference, so the change is made on a copy and set back; the label's
    // other colour roles stay as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// A power-switch outline.
class PowerIcon : public QWidget
{
public:
    PowerIcon(QColor colour, QWidget *parent)
        : QWidget(parent)
        , m_colour(colour)
    {
        setFixedSize(20, 20);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(m_colour, 1.8, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. Starting at
        // 120 and sweeping 300 degrees ends at 420, that is 60, which leaves a 60-degree gap
        // centred at the top. The stem at x = 10 goes through that gap, as the circle's centre is
        // at 3.5 + 6.5 = 10.
        painter.drawArc(QRectF(3.5, 4.5, 13, 13), 120 * 16, 300 * 16);
        painter.drawLine(QPointF(10, 2.5), QPointF(10, 10));
    }

private:
    QColor m_colour;
};

// One entry of the menu: its content lets taps through to the entry, and a
// line in the outline colour closes it at the bottom.
class MenuEntry : public QWidget
{
public:
    MenuEntry(std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        // Hover tracking makes Qt repaint the entry when the pointer enters or leaves; paintEvent
        // reads underMouse() and would otherwise show a stale background.
        setAttribute(Qt::WA_Hover);
    }
    // Call this once the content has its own children: the search goes through all levels, but
    // finds just the widgets that exist at that moment. Without the attribute a label would
    // receive the press and release in place of the entry.
    void adopt(QWidget *content)
    {
        content->setAttribute(Qt::WA_TransparentForMouseEvents);
        for (QWidget *child : content->findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void tap()
    {
        // The tap may close the menu and end this entry: act on a copy.
        auto onTap = m_onTap;
        if (onTap)
            onTap();
    }
    // The entry the keys would run.
    void setHighlighted(bool highlighted)
    {
        m_highlighted = highlighted;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (m_highlighted) {
            painter.fillRect(rect(), HalvoDropdownStyle(this).menuItemStyle().overlay);
            painter.setPen(QPen(ZavoInputStyles::focusColour(), 2));
            // The bottom edge is drawn in one pixel further than the others, to leave room for the
            // closing line below the frame.
            painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -2));
        } else if (underMouse())
            painter.fillRect(rect(), HalvoDropdownStyle(this).menuItemStyle().overlay);
        painter.setPen(QPen(outlineColour(), 1));
        // Half a pixel up from the edge, a line of width 1 covers the last pixel row: in an entry
        // 48 high it is centred on 47.5 and spans 47 to 48.
        painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release decides, and it has to fall inside the entry: a user who pressed here can
        // still drag off and let go without running the action.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            event->accept();
            tap();
            return;
        }
        QWidget::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onTap;
    bool m_highlighted = false;
};

// The open menu's card. Opened from the keyboard it takes the keys: the
// arrows move between its entries, Enter and Space run one, Escape and Tab
// close it.
class AvatarMenu : public QWidget
{
public:
    AvatarMenu(QWidget *window, std::function<void()> onClose)
        : QWidget(window)
        , m_onClose(std::move(onClose))
    {
        setObjectName(QStringLiteral("avatarMenu"));
        // A menu opened by the mouse takes no focus, so the keys stay with the widget that had
        // them; takeKeys changes this for the keyboard.
        setFocusPolicy(Qt::NoFocus);
    }
    void addEntry(MenuEntry *entry) { m_entries << entry; }
    // Expects the entries to be added and the card to be shown, as openMenuByKeys does by calling
    // openMenu first. Index 0 is then the user entry, the first one added.
    void takeKeys()
    {
        setFocusPolicy(Qt::StrongFocus);
        setFocus(Qt::PopupFocusReason);
        highlight(0);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Accepted before the key is looked at, so that keys without a meaning here do not travel
        // on to the window behind the menu.
        event->accept();
        switch (event->key()) {
        case Qt::Key_Down:
            // The ends stop the movement, there is no wrapping: with two entries, Down on index 1
            // gives min(2, 1) = 1, and Up on index 0 gives max(-1, 0) = 0.
            highlight(std::min(m_highlighted + 1, int(m_entries.size()) - 1));
            return;
        case Qt::Key_Up:
            highlight(std::max(m_highlighted - 1, 0));
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // The Enter or Space that opened the menu may still be held down, and its repeats now
            // arrive here; ignoring them keeps the first entry from running at once. The range
            // check also covers -1, the state with nothing highlighted.
            if (!event->isAutoRepeat() && m_highlighted >= 0 && m_highlighted < m_entries.size())
                m_entries[m_highlighted]->tap();
            return;
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            // The callback leads to closeMenu, which gives this widget up; a local copy keeps the
            // function alive for the whole call.
            auto onClose = m_onClose;
            onClose();
            return;
        }
        default:
            return; // an open menu is modal for the keys
        }
    }
    bool focusNextPrevChild(bool) override { return true; }

    void paintEvent(QPaintEvent *) override
    {
        const HalvoDropdownStyleData style = HalvoDropdownStyle(this).dropdownStyle();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        // Moved in by half a pixel so that the border, one pixel wide and centred on this path,
        // lies wholly inside the widget.
        card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                            style.radius,
                            style.radius);
        painter.fillPath(card,
                         style.background.isValid() ? style.background
                                                    : ZavoTheme::current().surface);
        painter.setPen(QPen(outlineColour(), 1));
        painter.drawPath(card);
    }

private:
    // Passes the state to all entries, not just the new one, so the previous highlight is cleared
    // in the same pass.
    void highlight(int index)
    {
        m_highlighted = index;
        for (int i = 0; i < m_entries.size(); ++i)
            m_entries[i]->setHighlighted(i == index);
    }

    std::function<void()> m_onClose;
    QList<MenuEntry *> m_entries;
    int m_highlighted = -1;
};

// Takes the press outside the menu: it closes the menu and goes no further.
class MenuBarrier : public QWidget
{
public:
    MenuBarrier(QWidget *window, std::function<void()> onPress)
        : QWidget(window)
        , m_onPress(std::move(onPress))
    {
        setGeometry(window->rect());
        // The barrier is in no layout, so it watches the window and takes over its new size. Qt
        // drops the filter by itself when the barrier is deleted.
        window->installEventFilter(this);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        auto onPress = m_onPress;
        onPress();
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            setGeometry(static_cast<QWidget *>(watched)->rect());
        // Returning false lets the window handle its own events as usual; the filter just listens.
        return false;
    }

private:
    std::function<void()> m_onPress;
};

} // namespace

UserProfileAvatar::UserProfileAvatar(std::function<void()> onProfile,
                                     std::function<void()> onTap,
                                     QWidget *parent)
    : QWidget(parent)
    , m_onProfile(std::move(onProfile))
    , m_onTap(std::move(onTap))
    , m_avatar(new AvatarWidget(std::nullopt,
                                QSizeF(kAvatarSize, kAvatarSize),
                                AvatarShape::circle,
                                this))
{
    setObjectName(QStringLiteral("UserProfileAvatar"));
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab; a click leaves the focus in the page.
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(sizeHint());
    m_avatar->setObjectName(QStringLiteral("topBarAvatar"));
    // The picture comes from the compiled-in resources, not from the user's data, and initials are
    // switched off.
    m_avatar->setShowInitials(false);
    m_avatar->setImagePath(QStringLiteral(":/") + QString::fromLatin1(kPlaceholderImage));
    m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_avatar->setFixedSize(int(kAvatarSize), int(kAvatarSize));
}

UserProfileAvatar::~UserProfileAvatar()
{
    // The card and barrier belong to the window, not to the avatar. Left open they would outlive
    // it, with callbacks that still hold its pointer.
    closeMenu();
}

QSize UserProfileAvatar::sizeHint() const
{
    // 44 + 4 = 48 leaves 2 pixels on each side of the picture, just the width of the focus ring
    // that paintEvent draws there.
    return {int(kAvatarSize) + 4, int(kAvatarSize) + 4};
}

void UserProfileAvatar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_avatar->move((width() - m_avatar->width()) / 2, (height() - m_avatar->height()) / 2);
    // The whole button is clipped to rounded corners of radius 60.
    QPainterPath clip;
    // A radius larger than half the side is limited to that half by Qt, so at 48 by 48 the mask is
    // a circle. It cuts the painting and also the clickable area.
    clip.addRoundedRect(QRectF(rect()), 60, 60);
    setMask(QRegion(clip.toFillPolygon().toPolygon()));
}

QList<UserProfileAvatar::MenuItem> UserProfileAvatar::buildMenuItems() const
{
    // Made anew for each opening; the entry holds a copy of the tap action given to the
    // constructor.
    return {MenuItem{QStringLiteral("Logout"), MenuIcon::power, m_onTap}};
}

void UserProfileAvatar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    if (isMenuOpen())
        closeMenu();
    else
        openMenu();
}

void UserProfileAvatar::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space
        || key == Qt::Key_Down) {
        // Repeats are accepted too but do nothing, so holding the key neither opens the menu again
        // nor passes the key to the parent.
        event->accept();
        if (!event->isAutoRepeat())
            openMenuByKeys();
        return;
    }
    QWidget::keyPressEvent(event);
}

void UserProfileAvatar::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void UserProfileAvatar::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

void UserProfileAvatar::paintEvent(QPaintEvent *)
{
    if (!hasFocus())
        return;
    // Inside the round clip: a ring around the picture.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ZavoInputStyles::focusColour(), 2));
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void UserProfileAvatar::openMenuByKeys()
{
    openMenu();
    // The cast holds because openMenu is the one place that gives m_menu a widget, and that is an
    // AvatarMenu. If the menu was already open, openMenu returns early and the keys still move
    // into it.
    if (auto *menu = static_cast<AvatarMenu *>(m_menu.data())) {
        // Set on this path alone: after opening by mouse it stays null, and closeMenu then moves
        // no focus.
        m_focusBeforeMenu = this;
        menu->takeKeys();
    }
}

void UserProfileAvatar::openMenu()
{
    if (isMenuOpen())
        return;
    QWidget *win = window();
    const ThemeSpec &theme = ZavoTheme::current();
    const Scale scale = Scale::of(this);

    m_barrier = new MenuBarrier(win, [this] { closeMenu(); });
    m_barrier->show();
    // Raised before the card is made and raised in turn: the card must end up on top, or the
    // barrier would swallow the presses meant for the entries.
    m_barrier->raise();
    auto *menu = new AvatarMenu(win, [this] { closeMenu(); });
    m_menu = menu;
    auto *column = new QVBoxLayout(menu);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);

    // The user entry: names above the profile code, no padding.
    auto *user = new MenuEntry(
        [this] {
            // Closing comes first so that the focus is handed back before the action runs; a page
            // or dialog opened by the action can then take it and keep it.
            closeMenu();
            if (m_onProfile)
                m_onProfile();
        },
        menu);
    user->setObjectName(QStringLiteral("avatarMenuUser"));
    user->setProperty("value", QString::fromLatin1(kUserEntryValue));
    user->setFixedHeight(int(kUserEntryHeight));
    auto *userColumn = new QVBoxLayout(user);
    userColumn->setContentsMargins(0, 0, 0, 0);
    userColumn->setSpacing(0);
    // The user may be missing, and so may the user's profile. The labels are then empty, but the
    // entry keeps its place and its action.
    const std::optional<User> &signedIn = AppConfig::user();
    auto *name = new QLabel(signedIn ? signedIn->firstname + QLatin1Char(' ') + signedIn->lastname
                                     : QString(),
                            user);
    name->setObjectName(QStringLiteral("avatarMenuUserName"));
    name->setFont(ZavoTheme::font(TextStyle::bodyMedium, scale, QFont::DemiBold));
    name->setAlignment(Qt::AlignCenter);
    setTextColour(name, theme.onSurface);
    auto *profile = new QLabel(signedIn && signedIn->profile ? signedIn->profile->code : QString(),
                               user);
    profile->setObjectName(QStringLiteral("avatarMenuProfileCode"));
    profile->setFont(ZavoTheme::font(TextStyle::bodySmall, scale));
    profile->setAlignment(Qt::AlignCenter);
    setTextColour(profile, theme.onTertiaryContainer);
    userColumn->addStretch(1);
    userColumn->addWidget(name);
    userColumn->addWidget(profile);
    userColumn->addStretch(1);
    user->adopt(name);
    user->adopt(profile);
    column->addWidget(user);
    menu->addEntry(user);

    for (const MenuItem &item : buildMenuItems()) {
        auto *entry = new MenuEntry(
            [this, onTap = item.onTap] {
                closeMenu();
                if (onTap)
                    onTap();
            },
            menu);
        entry->setObjectName(QStringLiteral("avatarMenuItem"));
        entry->setProperty("value", item.label);
        entry->setFixedHeight(int(kEntryHeight));
        auto *row = new QHBoxLayout(entry);
        // The bottom margin together with the bottom alignment puts icon and text 8 pixels above
        // the entry's lower edge; the stretches on both sides centre the pair.
        row->setContentsMargins(8, 0, 8, 8);
        row->setSpacing(8);
        auto *icon = new PowerIcon(theme.onTertiaryContainer, entry);
        auto *label = new QLabel(item.label, entry);
        label->setFont(ZavoTheme::font(TextStyle::bodyMedium, scale, QFont::Medium));
        setTextColour(label, theme.onTertiaryContainer);
        row->addStretch(1);
        row->addWidget(icon, 0, Qt::AlignBottom);
        row->addWidget(label, 0, Qt::AlignBottom);
        row->addStretch(1);
        entry->adopt(icon);
        entry->adopt(label);
        column->addWidget(entry);
        menu->addEntry(entry);
    }

    const int width = int(std::max(kMenuWidth, double(menu->sizeHint().width())));
    // With the user entry and Logout the card needs 4 + 60 + 48 + 4 = 116 pixels, well under the
    // limit of 425.
    const int height = int(std::min(kMenuMaxHeight, double(menu->sizeHint().height())));
    // Under the button, its end edge on the button's, shifted upward.
    QPoint at = mapTo(win, QPoint(this->width() - width, this->height() - int(kMenuOffsetUp)));
    // The inner max keeps the upper limit from falling below 0, which std::clamp requires; in a
    // window narrower than the card the result is 0.
    at.setX(std::clamp(at.x(), 0, std::max(0, win->width() - width)));
    at.setY(std::clamp(at.y(), 0, std::max(0, win->height() - height)));
    menu->setGeometry(QRect(at, QSize(width, height)));
    menu->show();
    menu->raise();
}

void UserProfileAvatar::closeMenu()
{
    // Opened by the keys, the menu gives them back to the avatar (unless its
    // entry has moved them on: a dialog, another page).
    const bool hadKeys = m_menu && m_menu->hasFocus();
    QPointer<QWidget> back = std::exchange(m_focusBeforeMenu, nullptr);
    if (m_barrier) {
        m_barrier->hide();
        // closeMenu often runs inside an event handler of the barrier or of an entry, so deleting
        // at once would destroy an object still in use. Hiding gives the visible effect
        // immediately.
        m_barrier->deleteLater();
    }
    if (m_menu) {
        m_menu->hide();
        m_menu->deleteLater();
    }
    // Cleared now, not when the deferred deletion happens, so isMenuOpen() is false at once and a
    // new menu can be opened straight away. Calling closeMenu with nothing open has no effect.
    m_barrier = nullptr;
    m_menu = nullptr;
    if (hadKeys && back && back->isVisible())
        back->setFocus(Qt::PopupFocusReason);
}

} // namespace zavo

#include "moc_user_profile_avatar.cpp"
