#include "pages/settings/users/user_management_view.h"

#include "components/small/zavo_switch.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/profile/profile_icons.h"
#include "pages/settings/common/settings_form_submit.h"
#include "pages/settings/users/user_form_rules.h"
#include "services/user/user_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"
#include "validators/zavo_validators.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

UserManagementView::UserManagementView(std::optional<User> user, QWidget *parent)
    : QWidget(parent)
    , m_user(std::move(user))
{
    setObjectName(QStringLiteral("UserManagementView"));
    if (m_user)
        m_profileId = m_user->profileId;
    buildForm();
}

void UserManagementView::buildForm()
{
    const Scale scale = Scale::of(this);
    setFixedWidth(int(scale.sw(400)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (m_user) {
        auto *title = new QLabel(tx("Login", "Identifiant") + QStringLiteral(" : ") + m_user->username, this);
        title->setObjectName(QStringLiteral("userFormTitle"));
        title->setFont(ZavoTheme::font(TextStyle::titleLarge, scale, QFont::Bold));
        column->addWidget(title);
    }
    m_profileIdText = new QLineEdit(this);
    m_profileIdText->hide();
    if (m_profileId)
        m_profileIdText->setText(QString::number(*m_profileId));
    ZavoTextFormSelectorOptions options;
    options.label = tx("Profile", "Profil");
    options.idController = m_profileIdText;
    options.listType = ETypeList::userProfile;
    options.valueFlex = 1; // room for a whole profile code beside its name
    // The user's own profile counts while its code is still being looked up.
    options.validator = [this](const std::optional<QString> &text) -> std::optional<QString> {
        return m_profileId ? std::nullopt : ZavoValidators::isNullOrEmptyValidator(text);
    };
    options.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
        m_profileId = item ? std::optional<qint64>(item->id) : std::nullopt;
    };
    m_profile = new ZavoTextFormSelector(std::move(options), this);
    m_profile->setObjectName(QStringLiteral("userProfileSelector"));
    column->addWidget(m_profile);
    if (!m_user) {
        m_login = textField(tx("Login", "Identifiant"), "userLogin");
        column->addWidget(m_login);
    }
    m_firstname = textField(tx("Firstname", "Prénom"), "userFirstname");
    m_lastname = textField(tx("Lastname", "Nom"), "userLastname");
    m_email = textField(QStringLiteral("Email"), "userEmail");
    // The address as it is stored is kept, read or not; a typed one is checked.
    m_email->setValidator([this](const std::optional<QString> &text) -> std::optional<QString> {
        if (m_user && text.value_or(QString()) == m_user->email)
            return std::nullopt;
        return userEmailError(text.value_or(QString()));
    });
    m_password = passwordInput(m_user ? tx("New password", "Nouveau mot de passe")
                                      : tx("Password", "Mot de passe"),
                               "userPassword",
                               0);
    m_password->setValidator([this](const std::optional<QString> &text) {
        return userPasswordError(isCreating(), text.value_or(QString()), m_confirmation->text());
    });
    m_confirmation = passwordInput(tx("Confirm new password", "Confirmer nouveau mot de passe"),
                                   "userPasswordConfirmation",
                                   1);
    m_confirmation->setValidator([this](const std::optional<QString> &text) {
        return userConfirmationError(m_password->text(), text.value_or(QString()));
    });
    for (ZavoTextForm *field : {m_firstname, m_lastname, m_email, m_password, m_confirmation})
        column->addWidget(field);
    if (m_user) {
        m_firstname->setText(m_user->firstname);
        m_lastname->setText(m_user->lastname);
        m_email->setText(m_user->email);
    }
    m_representative = new ZavoSwitch(tx("User is representative ?",
                                         "L'utilisateur est-il un représentant ?"),
                                      m_user && m_user->isRepresentative,
                                      [this](bool on) { m_representative->setValue(on); },
                                      this);
    m_representative->setObjectName(QStringLiteral("userRepresentativeSwitch"));
    m_deliverer = new ZavoSwitch(tx("User is deliverer ?", "L'utilisateur est-il un livreur ?"),
                                 m_user && m_user->isDeliverer,
                                 [this](bool on) { m_deliverer->setValue(on); },
                                 this);
    m_deliverer->setObjectName(QStringLiteral("userDelivererSwitch"));
    column->addWidget(m_representative);
    column->addWidget(m_deliverer);
    m_save = new ZavoElevatedButton(m_user ? tx("Save", "Sauvegarder") : tx("Add", "Ajouter"), this);
    m_save->setObjectName(QStringLiteral("userSaveButton"));
    connect(m_save, &QAbstractButton::clicked, this, &UserManagementView::save);
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(m_save);
    column->addLayout(actions);
    refreshEyes();
}

ZavoTextForm *UserManagementView::textField(const QString &label, const char *name)
{
    auto *field = new ZavoTextForm(label, this);
    field->setObjectName(QString::fromLatin1(name));
    field->setAutovalidateMode(ZavoAutovalidateMode::OnUnfocus);
    return field;
}

ZavoTextForm *UserManagementView::passwordInput(const QString &label, const char *name, int index)
{
    ZavoTextForm *field = textField(label, name);
    field->setPassword(true);
    m_eyes[index] = field->lineEdit()->addAction(QIcon(), QLineEdit::TrailingPosition);
    m_eyes[index]->setObjectName(QStringLiteral("%1Eye").arg(QString::fromLatin1(name)));
    connect(m_eyes[index], &QAction::triggered, this, [this, index] { togglePasswordShown(index); });
    return field;
}

void UserManagementView::togglePasswordShown(int index)
{
    m_shown[index] = !m_shown[index];
    (index == 0 ? m_password : m_confirmation)->setPassword(!m_shown[index]);
    refreshEyes();
}

void UserManagementView::refreshEyes()
{
    const int size = int(Scale::of(this).sf(16));
    for (int i = 0; i < 2; ++i)
        if (m_eyes[i])
            m_eyes[i]->setIcon(passwordVisibilityIcon(m_shown[i], QColor(Palette::kGreyMid), size));
}

QWidget *UserManagementView::initialFocus() const
{
    return m_profile->codeField()->lineEdit();
}

bool UserManagementView::validateForm()
{
    bool valid = !m_profile->codeField()->validate().has_value();
    QList<ZavoTextForm *> fields{m_firstname, m_lastname, m_email, m_password, m_confirmation};
    if (m_login)
        fields.prepend(m_login);
    for (ZavoTextForm *field : fields)
        valid = !field->validate().has_value() && valid;
    return valid && m_profileId.has_value();
}

UserCreate UserManagementView::creationBody() const
{
    UserCreate body;
    body.username = m_login ? m_login->text() : QString();
    body.profileId = m_profileId.value_or(0);
    body.firstname = m_firstname->text();
    body.lastname = m_lastname->text();
    body.password = userPasswordBody(m_password->text());
    body.email = m_email->text();
    body.isRepresentative = m_representative->value();
    body.isDeliverer = m_deliverer->value();
    return body;
}

UserSuperUpdate UserManagementView::changeBody() const
{
    UserSuperUpdate body;
    body.userId = m_user ? m_user->id : 0;
    body.profileId = m_profileId.value_or(0);
    body.firstname = m_firstname->text();
    body.lastname = m_lastname->text();
    body.newPassword = userPasswordBody(m_password->text());
    body.email = m_email->text();
    body.isRepresentative = m_representative->value();
    body.isDeliverer = m_deliverer->value();
    return body;
}

void UserManagementView::save()
{
    if (m_saving || !validateForm())
        return;
    if (isCreating())
        createUser();
    else
        updateUser();
}

void UserManagementView::createUser()
{
    submitSettingsForm(
        this,
        UserService::createUser(creationBody()),
        [this](bool busy) { m_saving = busy; },
        [this](const User &) {
            closeSavedSettingsForm(this,
                                   tx("User creation success.", "Utilisateur créé avec succès."));
        });
}

void UserManagementView::updateUser()
{
    if (savingReleasesCustomers(m_user->isRepresentative, m_representative->value()))
        checkCustomersThenUpdate();
    else
        sendUpdate();
}

// Only turning the switch off clears the representative of the user's customers.
void UserManagementView::checkCustomersThenUpdate()
{
    submitSettingsForm(
        this,
        UserService::validateUser(m_user->id),
        [this](bool busy) { m_saving = busy; },
        [this](const UserValidate &checked) {
            if (checked.customerRepresentativeCount <= 0) {
                sendUpdate();
                return;
            }
            QPointer<UserManagementView> self(this);
            DialogHelper::confirm(this,
                                  representedCustomersWarning(checked.customerRepresentativeCount),
                                  tx("Warning", "Attention"))
                .then(this, [self](std::optional<bool> answer) {
                    if (self && answer == true)
                        self->sendUpdate();
                });
        });
}

void UserManagementView::sendUpdate()
{
    submitSettingsForm(
        this,
        UserService::superUpdateUser(changeBody()),
        [this](bool busy) { m_saving = busy; },
        [this](const User &) {
            closeSavedSettingsForm(this, tx("User update success.", "Utilisateur mis à jour."));
        });
}

} // namespace zavo

#include "moc_user_management_view.cpp"
