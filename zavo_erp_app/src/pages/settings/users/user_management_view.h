#pragma once

// The form of one user account, created or changed by an administrator:
// profile, login (at creation only), names, e-mail, a new password typed
// twice, and the representative and deliverer switches. Only the digest of
// the password leaves the form. Turning the representative switch off asks
// first how many customers will lose their representative.
#include "models/user/user.h"

#include <QWidget>

#include <optional>

class QAction;
class QLineEdit;

namespace zavo {

class ZavoElevatedButton;
class ZavoSwitch;
class ZavoTextForm;
class ZavoTextFormSelector;

class UserManagementView : public QWidget
{
    Q_OBJECT
public:
    explicit UserManagementView(std::optional<User> user, QWidget *parent = nullptr);

    bool isCreating() const { return !m_user.has_value(); }
    QWidget *initialFocus() const;
    ZavoTextFormSelector *profileSelector() const { return m_profile; }
    ZavoTextForm *loginField() const { return m_login; }
    ZavoTextForm *firstnameField() const { return m_firstname; }
    ZavoTextForm *lastnameField() const { return m_lastname; }
    ZavoTextForm *emailField() const { return m_email; }
    ZavoTextForm *passwordField() const { return m_password; }
    ZavoTextForm *confirmationField() const { return m_confirmation; }
    ZavoSwitch *representativeSwitch() const { return m_representative; }
    ZavoSwitch *delivererSwitch() const { return m_deliverer; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    std::optional<qint64> selectedProfileId() const { return m_profileId; }

    // Every field's rule shown; true when none refuses.
    bool validateForm();
    UserCreate creationBody() const;
    UserSuperUpdate changeBody() const;
    void save();

private:
    void buildForm();
    ZavoTextForm *textField(const QString &label, const char *name);
    ZavoTextForm *passwordInput(const QString &label, const char *name, int index);
    void togglePasswordShown(int index);
    void refreshEyes();
    void createUser();
    void updateUser();
    void checkCustomersThenUpdate();
    void sendUpdate();

    std::optional<User> m_user;
    std::optional<qint64> m_profileId;
    bool m_shown[2] = {false, false};
    QLineEdit *m_profileIdText = nullptr;
    ZavoTextFormSelector *m_profile = nullptr;
    ZavoTextForm *m_login = nullptr;
    ZavoTextForm *m_firstname = nullptr;
    ZavoTextForm *m_lastname = nullptr;
    ZavoTextForm *m_email = nullptr;
    ZavoTextForm *m_password = nullptr;
    ZavoTextForm *m_confirmation = nullptr;
    QAction *m_eyes[2] = {nullptr, nullptr};
    ZavoSwitch *m_representative = nullptr;
    ZavoSwitch *m_deliverer = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    bool m_saving = false;
};

} // namespace zavo
