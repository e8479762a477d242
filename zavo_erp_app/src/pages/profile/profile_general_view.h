#pragma once

// The first view of the profile: names and e-mail, the password change, the
// interface language and theme, saved together by one "Update" button as the
// user's self-update; below them the user's active sessions.
#include "models/_general/form_view_page_state.h"
#include "notifier/user_form_notifiers.h"
#include "pages/profile/profile_general_rules.h"

#include <QHash>
#include <QWidget>

class QAction;
class QLabel;

namespace zavo {

class AppContext;
class AvatarWidget;
class LanguageDropdownWidget;
class ProfileSessionsCard;
class ThemeToggler;
class ZavoElevatedButton;
class ZavoShadowContainer;
class ZavoTextForm;

class ProfileGeneralView
    : public QWidget
    , public FormViewPageState<UserDetailChangeNotifier>
{
    Q_OBJECT
public:
    ProfileGeneralView(AppContext &context,
                       UserDetailChangeNotifier &user,
                       QWidget *parent = nullptr);
    ~ProfileGeneralView() override;

    // Runs every rule (their messages show under the fields), then answers
    // whether there is something valid to save.
    bool profileHasChanged();
    bool isBusy() const { return m_busy; }
    // The texts of the six fields as they stand.
    ProfileGeneralInput input() const;

    ZavoTextForm *lastnameField() const { return m_lastname; }
    ZavoTextForm *firstnameField() const { return m_firstname; }
    ZavoTextForm *emailField() const { return m_email; }
    ZavoTextForm *actualPasswordField() const { return m_actualPassword; }
    ZavoTextForm *newPasswordField() const { return m_newPassword; }
    ZavoTextForm *confirmPasswordField() const { return m_confirmPassword; }
    ZavoElevatedButton *updateButton() const { return m_update; }
    LanguageDropdownWidget *languageChoice() const { return m_language; }
    ThemeToggler *themeToggler() const { return m_theme; }
    QLabel *usernameLabel() const { return m_username; }
    // Made once the user's record is known; null before.
    ProfileSessionsCard *sessions() const { return m_sessions; }

protected:
    void changeEvent(QEvent *event) override;
    void updateControllersValue() override;

private:
    QWidget *buildPersonalInfoPart();
    QWidget *buildConfigurationPart();
    ZavoTextForm *passwordField(int index);
    void togglePasswordShown(int index);
    void refreshPasswordIcons();
    void onModifiedPressed();
    void onSaved(const std::optional<User> &user);
    QList<std::pair<QString, ZavoTextForm *>> namedFields() const;
    void refreshButton();
    void retranslate();
    QString currentThemeMode() const;

    AppContext &m_context;
    UserDetailChangeNotifier &m_user;
    ZavoShadowContainer *m_personal = nullptr;
    ZavoShadowContainer *m_configuration = nullptr;
    QWidget *m_sessionsSlot = nullptr;
    ProfileSessionsCard *m_sessions = nullptr;
    AvatarWidget *m_avatar = nullptr;
    QLabel *m_username = nullptr;
    ZavoTextForm *m_lastname = nullptr;
    ZavoTextForm *m_firstname = nullptr;
    ZavoTextForm *m_email = nullptr;
    QLabel *m_passwordHeading = nullptr;
    ZavoTextForm *m_actualPassword = nullptr;
    ZavoTextForm *m_newPassword = nullptr;
    ZavoTextForm *m_confirmPassword = nullptr;
    QList<QAction *> m_eyes;
    bool m_shown[3] = {false, false, false};
    ZavoElevatedButton *m_update = nullptr;
    LanguageDropdownWidget *m_language = nullptr;
    QLabel *m_themeCaption = nullptr;
    ThemeToggler *m_theme = nullptr;
    bool m_busy = false;
    // The name and email fields' texts as the last save sent them.
    QHash<QString, QString> m_sentTexts;
};

} // namespace zavo
