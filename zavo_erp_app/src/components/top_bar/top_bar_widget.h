#pragma once

// The bar across the top of the shell: the back button and the folder name at
// the start, the logo in the middle, the language choice, the theme switch and
// the user's avatar at the end. In staging it turns orange and the folder
// name carries a warning prefix. Its controls are stops of the shell's Tab
// ring; a click on them leaves the keyboard focus where it was.
#include "components/small/language_dropdown_widget.h"
#include "styles/zavo_palette.h"

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <optional>

class QLabel;
class QAbstractButton;

namespace zavo {

class AppContext;
class SideBarProvider;
class ThemeToggler;
class UserProfileAvatar;

class TopBarWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb kStagingColour = Palette::kStaging;
    static constexpr double kBarHeight = 50;      // height units
    static constexpr double kLeadingWidth = 400;  // width units
    static constexpr double kBackSlotWidth = 40;  // width units
    static constexpr double kLogoHeight = 50 - 5; // height units
    static constexpr const char *kStagingPrefix = "MODE STAGING - ";

    // "Français" → fr_FR, then "English" → en_US.
    static LanguageDropdownWidget::Languages shellLanguages();

    TopBarWidget(AppContext &context,
                 SideBarProvider &sideBar,
                 LanguageDropdownWidget::Languages languages = shellLanguages(),
                 QWidget *parent = nullptr);

    // Reads the folder, the environment and the side bar again (the shell
    // calls it on every change of the side bar).
    void refresh();

    // The folder text shown for a folder name in its byte form.
    static QString folderText(const QString &byteName, bool staging);
    QColor backgroundColour() const;
    bool backButtonShown() const;

    QLabel *folderLabel() const { return m_folder; }
    // The whole folder text (the label shortens it to the leading area).
    QString shownFolderText() const { return m_folderText; }
    QAbstractButton *backButton() const { return m_back; }
    QWidget *logo() const { return m_logo; }
    // Where the logo paints the product's word (in the logo's coordinates),
    // none while it shows the product's picture.
    std::optional<QRectF> logoWordBox() const;
    LanguageDropdownWidget *languageDropdown() const { return m_language; }
    ThemeToggler *themeToggler() const { return m_theme; }
    UserProfileAvatar *avatar() const { return m_avatar; }

    // The actions of the back button and of the avatar menu's entries.
    void onBackPressed();
    void onProfilePressed();
    void onLogoutPressed();

    QSize sizeHint() const override;

signals:
    // The user entry of the avatar menu was chosen; the shell's owner opens
    // the profile.
    void profileRequested();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refreshStyle();
    void elideFolder();
    std::optional<QLocale> shownLocale() const;

    AppContext &m_context;
    SideBarProvider &m_sideBar;
    QWidget *m_leading;
    QWidget *m_backSlot;
    QAbstractButton *m_back;
    QLabel *m_folder;
    QWidget *m_logo;
    QWidget *m_languageGap;
    QWidget *m_endGap;
    LanguageDropdownWidget *m_language;
    ThemeToggler *m_theme;
    UserProfileAvatar *m_avatar;
    QString m_folderText;
    bool m_backRunning = false;
};

} // namespace zavo
