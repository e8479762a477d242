#pragma once

// The user's avatar at the end of the top bar and its menu: the signed-in
// user (opens the profile) and Logout. The menu is a child of the window and
// keeps no selected value: entries act only through their tap actions. Enter,
// Space or Down on the focused avatar open the menu with the keys in it.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace zavo {

class AvatarWidget;

class UserProfileAvatar : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *kPlaceholderImage
        = "assets/images/static_images/avatars/placeholder_avatar/placeholder_avatar_01.png";
    static constexpr double kMenuMaxHeight = 425;
    static constexpr double kMenuOffsetUp = 24;
    static constexpr double kUserEntryHeight = 60;
    static constexpr double kEntryHeight = 48;
    static constexpr const char *kUserEntryValue = "user_profile";

    enum class MenuIcon { power };
    struct MenuItem
    {
        QString label;
        MenuIcon icon;
        std::function<void()> onTap;
    };

    UserProfileAvatar(std::function<void()> onProfile,
                      std::function<void()> onTap,
                      QWidget *parent = nullptr);
    ~UserProfileAvatar() override;

    // The entries under the user entry.
    QList<MenuItem> buildMenuItems() const;

    void openMenu();
    // The menu opened by the keyboard: its first entry highlighted, the keys in it.
    void openMenuByKeys();
    void closeMenu();
    bool isMenuOpen() const { return m_menu != nullptr; }
    // The open menu (null when closed); its entries are its direct children
    // named "avatarMenuUser" and "avatarMenuItem".
    QWidget *menu() const { return m_menu; }
    AvatarWidget *avatar() const { return m_avatar; }

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::function<void()> m_onProfile;
    std::function<void()> m_onTap;
    AvatarWidget *m_avatar;
    QPointer<QWidget> m_menu;
    QPointer<QWidget> m_barrier;
    QPointer<QWidget> m_focusBeforeMenu;
};

} // namespace zavo
