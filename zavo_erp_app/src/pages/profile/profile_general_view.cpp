/*
 * Shows the user's own profile for editing, next to the language and theme choices and the
 * sessions list. Names and e-mail are written into the record held by `m_user` when a field
 * submits; passwords stay in their fields until a save. `refreshButton()` ties the parts together:
 * it validates, compares the state with what is stored and enables Update when there is something
 * to send. A save runs from `onModifiedPressed()` through the service to `onSaved()`, with
 * `m_busy` blocking a second one meanwhile.
 */
#include "pages/profile/profile_general_view.h"

#include "components/small/avatar_widget.h"
#include "components/small/language_dropdown_widget.h"
#include "components/top_bar/user_profile_avatar.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "notifier/locale_provider.h"
#include "pages/profile/profile_icons.h"
#include "pages/profile/profile_sessions_card.h"
#include "services/app_config.h"
#include "services/user/user_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/zavo_theme.h"
#include "widgets/theme_toggler.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// These paths tie a field to its value in the record. The same ones are used for `controllers`,
// `valueOnChange()` and the texts remembered during a save, so they have to stay identical in all
// three.
const QString kFirstname = QStringLiteral("firstname");
const QString kLastname = QStringLiteral("lastname");
const QString kEmail = QStringLiteral("email");

constexpr double kPasswordFieldWidth = 420; // design units (sw)

} // namespace

ProfileGeneralView::ProfileGeneralView(AppContext &context,
                                       UserDetailChangeNotifier &user,
                                       QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_user(user)
{
    setObjectName(QStringLiteral("ProfileGeneralView"));
    const Scale scale = Scale::of(this);
    const int padding = int(scale.sf(16));

    m_personal = new ZavoShadowContainer(this);
    m_personal->setObjectName(QStringLiteral("profilePersonalCard"));
    m_personal->setContent(buildPersonalInfoPart());
    m_configuration = new ZavoShadowContainer(this);
    m_configuration->setObjectName(QStringLiteral("profileConfigurationCard"));
    m_configuration->setContent(buildConfigurationPart());

    // The sessions list is made once the record (and so the user's id) is known.
    m_sessionsSlot = new QWidget(this);
    m_sessionsSlot->setObjectName(QStringLiteral("profileSessionsSlot"));
    auto *slotLayout = new QVBoxLayout(m_sessionsSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);

    auto *cards = new QHBoxLayout;
    cards->setSpacing(padding);
    cards->addWidget(m_personal, 1);
    cards->addWidget(m_configuration, 1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(padding);
    column->addLayout(cards);
    column->addWidget(m_sessionsSlot, 1);

    // The line edits exist only after `buildPersonalInfoPart()` has run, so the fields are
    // registered here, ahead of `initFormViewPage()`.
    controllers.insert(kLastname, m_lastname->lineEdit());
    controllers.insert(kFirstname, m_firstname->lineEdit());
    controllers.insert(kEmail, m_email->lineEdit());
    initFormViewPage(&m_user);

    // The language can be changed from outside this view, so the dropdown is brought in line here.
    // The button follows because a language that differs from the stored preference counts as a
    // change to save.
    connect(&context.locale(), &LocaleProvider::changed, this, [this] {
        m_language->setCurrentLocale(m_context.locale().locale().value_or(QLocale()));
        refreshButton();
    });
    connect(&context.theme(), &AppThemeProvider::changed, this, [this] {
        m_theme->setDark(m_context.theme().isDark());
        refreshButton();
    });
    // Labels and buttons were created with empty texts and get them here. It touches widgets of
    // both cards, so both must be built by now.
    retranslate();
    refreshButton();
}

ProfileGeneralView::~ProfileGeneralView()
{
    disposeFormViewPage();
}

QWidget *ProfileGeneralView::buildPersonalInfoPart()
{
    const Scale scale = Scale::of(this);
    auto *part = new QWidget;
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(8)));

    auto *identity = new QHBoxLayout;
    m_avatar = new AvatarWidget(std::nullopt, QSizeF(80, 80), AvatarShape::roundedRectangle, part);
    m_avatar->setObjectName(QStringLiteral("profileAvatar"));
    m_avatar->setShowInitials(false);
    m_avatar->setImagePath(QStringLiteral(":/")
                           + QString::fromLatin1(UserProfileAvatar::kPlaceholderImage));
    m_username = new QLabel(part);
    m_username->setObjectName(QStringLiteral("profileUsername"));
    m_username->setTextFormat(Qt::PlainText);
    m_username->setFont(ZavoTheme::font(TextStyle::headlineSmall, scale, QFont::Bold));
    identity->addWidget(m_avatar);
    identity->addSpacing(int(scale.sw(16)));
    identity->addWidget(m_username, 1);
    column->addLayout(identity);

    auto makeField = [this, part](const QString &path, const QString &objectName) {
        auto *field = new ZavoTextForm(QString(), part);
        field->setObjectName(objectName);
        field->setApplyValidators(false);
        field->setSubmitOnFocusChange(true);
        // `path` is captured by value because the connection outlives this call. The typed text
        // reaches the record on submit, which a loss of focus also triggers, not on every
        // keystroke.
        connect(field, &ZavoTextForm::submitted, this, [this, path](const QString &text) {
            valueOnChange(FormValue(text), path);
        });
        return field;
    };
    m_lastname = makeField(kLastname, QStringLiteral("profileLastname"));
    m_firstname = makeField(kFirstname, QStringLiteral("profileFirstname"));
    m_email = makeField(kEmail, QStringLiteral("profileEmail"));
    // `makeField` turns validation off, which suits the two names; the e-mail turns it back on
    // with its own rule.
    m_email->setApplyValidators(true);
    m_email->setValidator([](const std::optional<QString> &text) {
        return profileEmailError(text.value_or(QString()));
    });
    auto *names = new QHBoxLayout;
    names->setSpacing(int(scale.sw(16)));
    names->addWidget(m_lastname, 1);
    names->addWidget(m_firstname, 1);
    column->addLayout(names);
    column->addWidget(m_email);

    column->addSpacing(int(scale.sh(16)));
    m_passwordHeading = new QLabel(part);
    m_passwordHeading->setObjectName(QStringLiteral("profilePasswordHeading"));
    m_passwordHeading->setFont(ZavoTheme::font(TextStyle::titleMedium, scale, QFont::Bold));
    column->addWidget(m_passwordHeading);

    m_actualPassword = passwordField(0);
    m_newPassword = passwordField(1);
    m_confirmPassword = passwordField(2);
    m_newPassword->setApplyValidators(true);
    // The rule reads the current password field each time it runs, not when it is set up. The same
    // new password can thus become invalid once a current password is entered.
    m_newPassword->setValidator([this](const std::optional<QString> &text) {
        return profileNewPasswordError(m_actualPassword->text(), text.value_or(QString()));
    });
    m_confirmPassword->setApplyValidators(true);
    m_confirmPassword->setValidator([this](const std::optional<QString> &text) {
        return profileConfirmPasswordError(m_newPassword->text(), text.value_or(QString()));
    });
    for (ZavoTextForm *field : {m_actualPassword, m_newPassword, m_confirmPassword}) {
        field->setFixedWidth(int(scale.sw(kPasswordFieldWidth)));
        column->addWidget(field, 0, Qt::AlignRight);
    }
    // The eye actions are created with empty icons, so they are drawn once all three exist.
    refreshPasswordIcons();

    m_update = new ZavoElevatedButton(QString(), part);
    m_update->setObjectName(QStringLiteral("profileUpdateButton"));
    connect(m_update, &QAbstractButton::clicked, this, [this] { onModifiedPressed(); });
    column->addWidget(m_update, 0, Qt::AlignRight);
    column->addStretch(1);
    return part;
}

ZavoTextForm *ProfileGeneralView::passwordField(int index)
{
    // The index (0 current, 1 new, 2 confirmation) is also the position in `m_shown` and `m_eyes`.
    // The field has no parent yet; the layout it is added to gives it one.
    auto *field = new ZavoTextForm(QString());
    field->setObjectName(QStringLiteral("profilePassword%1").arg(index));
    field->setPassword(true);
    field->setApplyValidators(false);
    field->setSubmitOnFocusChange(true);
    // Passwords are not part of the record: a submit only redraws.
    connect(field, &ZavoTextForm::submitted, this, [this](const QString &) { refreshButton(); });
    auto *eye = field->lineEdit()->addAction(QIcon(), QLineEdit::TrailingPosition);
    eye->setObjectName(QStringLiteral("profilePasswordEye%1").arg(index));
    connect(eye, &QAction::triggered, this, [this, index] { togglePasswordShown(index); });
    // Appending makes the position equal to the index only if the fields are created in the order
    // 0, 1, 2.
    m_eyes.append(eye);
    return field;
}

void ProfileGeneralView::togglePasswordShown(int index)
{
    m_shown[index] = !m_shown[index];
    // The order of this array has to match the indexes passed to `passwordField()`; otherwise an
    // eye would reveal another field's text.
    ZavoTextForm *fields[] = {m_actualPassword, m_newPassword, m_confirmPassword};
    fields[index]->setPassword(!m_shown[index]);
    refreshPasswordIcons();
    refreshButton();
}

void ProfileGeneralView::refreshPasswordIcons()
{
    const QColor colour = ZavoTheme::current().onSurface;
    const int size = int(Scale::of(this).sf(32));
    for (int i = 0; i < m_eyes.size(); ++i)
        m_eyes[i]->setIcon(passwordVisibilityIcon(m_shown[i], colour, size));
}

QWidget *ProfileGeneralView::buildConfigurationPart()
{
    const Scale scale = Scale::of(this);
    auto *part = new QWidget;
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(12)));
    // Picking a language or, below, a theme applies it to the application straight away. It enters
    // the user's preferences only with Update, which is why `profileHasChanged()` compares both
    // with the stored ones.
    m_language = new LanguageDropdownWidget(
        m_context.locale().locale().value_or(QLocale()),
        [this](const QLocale &locale) { m_context.locale().setLocale(locale); },
        LanguageDropdownWidget::defaultLanguages(),
        part);
    m_language->setObjectName(QStringLiteral("profileLanguage"));
    column->addWidget(m_language, 0, Qt::AlignLeft);

    auto *themeRow = new QHBoxLayout;
    m_themeCaption = new QLabel(part);
    m_themeCaption->setObjectName(QStringLiteral("profileThemeCaption"));
    m_theme = new ThemeToggler(
        m_context.theme().isDark(),
        [this](bool dark) { m_context.theme().toggleTheme(dark); },
        part);
    m_theme->setObjectName(QStringLiteral("profileThemeToggler"));
    themeRow->addWidget(m_themeCaption);
    themeRow->addWidget(m_theme);
    themeRow->addStretch(1);
    column->addLayout(themeRow);
    column->addStretch(1);
    return part;
}

ProfileGeneralInput ProfileGeneralView::input() const
{
    // Filled by position, so the order must follow the members of `ProfileGeneralInput`. The first
    // name comes first here although the form shows the last name first; swapping two entries
    // would still compile.
    return {m_firstname->text(),
            m_lastname->text(),
            m_email->text(),
            m_actualPassword->text(),
            m_newPassword->text(),
            m_confirmPassword->text()};
}

QString ProfileGeneralView::currentThemeMode() const
{
    // These two words are compared with the stored preference and also written into it, so both
    // uses must share this function.
    return m_context.theme().isDark() ? QStringLiteral("dark") : QStringLiteral("light");
}

bool ProfileGeneralView::profileHasChanged()
{
    bool valid = true;
    // `validate()` stands left of `&&` so that it runs for all three fields even after one has
    // failed. With `valid` first, a wrong e-mail would keep the password fields from being
    // checked.
    for (ZavoTextForm *field : {m_email, m_newPassword, m_confirmPassword})
        valid = !field->validate().has_value() && valid;
    if (!valid || !m_user.object() || !m_user.object()->profileId)
        return false; // without its profile the record cannot be sent back
    const UserPreferences &stored = AppConfig::userPreferences();
    // Any one difference is enough. With "light" stored and the dark theme shown, Update is
    // enabled although no text was touched. Passwords count only when all three fields are filled.
    return m_user.isModified() || profilePasswordChangeRequested(input())
           || AppConfig::getCultureName() != stored.applicationLanguage
           || currentThemeMode() != stored.themeMode;
}

void ProfileGeneralView::refreshButton()
{
    // `profileHasChanged()` comes first, so the fields are validated even while `m_busy` keeps the
    // button disabled.
    m_update->setEnabled(profileHasChanged() && !m_busy);
}

void ProfileGeneralView::updateControllersValue()
{
    const auto &user = m_user.object();
    m_username->setText(user ? user->username : QString());
    // The sessions card is created once, for the first record that arrives, and kept when later
    // records replace it. It shares `m_busy` with the save, so Update is blocked while the card
    // reports that it is busy.
    if (user && !m_sessions) {
        m_sessions = new ProfileSessionsCard(user->id, m_sessionsSlot);
        m_sessionsSlot->layout()->addWidget(m_sessions);
        connect(m_sessions, &ProfileSessionsCard::busyChanged, this, [this](bool busy) {
            m_busy = busy;
            refreshButton();
        });
    }
    refreshButton();
}

void ProfileGeneralView::onModifiedPressed()
{
    // `m_busy` is set before anything is sent, so a second press returns here. Every path out has
    // to release it: the early return below does so itself, a sent update does it in `onSaved()`.
    if (m_busy)
        return;
    m_busy = true;
    refreshButton();
    const auto &user = m_user.object();
    // Checked again at the press, since the button's state dates from the last refresh. This also
    // guarantees a record before `*user` is read.
    if (!user || !profileHasChanged()) {
        m_busy = false;
        refreshButton();
        return;
    }
    // The changes go into a copy, so `AppConfig` keeps the stored preferences while the answer is
    // pending, and the language and theme still count as unsaved if the update is refused.
    UserPreferences preferences = AppConfig::userPreferences();
    preferences.applicationLanguage = AppConfig::getCultureName();
    preferences.themeMode = currentThemeMode();
    const UserUpdate body = buildProfileUpdate(*user, input(), preferences.toText());
    // Remembers the texts as sent. `onSaved()` compares the fields with them to find what was
    // typed while the request ran.
    m_sentTexts.clear();
    for (const auto &[path, field] : namedFields())
        m_sentTexts.insert(path, field->text());
    // The view can be gone when the answer arrives, so the continuation goes through a guarded
    // pointer. It captures the sent id by value as well, and an answer that is not accepted as
    // this change reaches `onSaved()` as an empty optional.
    QPointer<ProfileGeneralView> self(this);
    // Another user answered must not become the session's user.
    QFuture<void> answered = UserService::updateUser(body).then(
        this, [self, sent = body.id](const ZavoResponseDTO<User> &envelope) {
            if (self)
                self->onSaved(changeMadeOn(sent, envelope, self.data()) ? envelope.response
                                                                        : std::nullopt);
        });
    // Leaving the dialog meanwhile waits for the answer: a refusal is told in
    // it, and the password fields a stored change clears are not asked about.
    TypedDataGuard::holdUntilAnswered(this, std::move(answered));
}

QList<std::pair<QString, ZavoTextForm *>> ProfileGeneralView::namedFields() const
{
    return {{kLastname, m_lastname}, {kFirstname, m_firstname}, {kEmail, m_email}};
}

void ProfileGeneralView::onSaved(const std::optional<User> &user)
{
    // Without a user nothing was accepted: the texts and passwords stay for another try, and only
    // the busy state is released below.
    if (user) {
        DialogHelper::showNotification(this,
                                       tx("Your profile has been updated successfully.",
                                          "Votre profil a été mis à jour avec succès."),
                                       ToastKind::success);
        AppConfig::setUser(*user);
        // Emptied fields end the password change: `profilePasswordChangeRequested()` turns false,
        // so the passwords just used do not keep Update enabled.
        for (ZavoTextForm *field : {m_actualPassword, m_newPassword, m_confirmPassword})
            field->setText(QString());
        // What was typed while the save ran stays over the record saved,
        // which it is now compared with.
        QList<std::pair<QString, QString>> typed;
        for (const auto &[path, field] : namedFields())
            if (field->text() != m_sentTexts.value(path))
                typed.append({path, field->text()});
        // The differing texts are collected before the base record is replaced and put back after
        // it. If "Anna" was sent and the field now reads "Annie", the saved record becomes the new
        // base and "Annie" is entered again as an unsaved change.
        m_user.updateBaseObject(*user);
        for (const auto &[path, text] : typed)
            valueOnChange(FormValue(text), path);
        // What the dialog shows is saved now, unless more was typed meanwhile.
        if (TypedDataGuard *guard = TypedDataGuard::enclosing(this); guard && typed.isEmpty())
            guard->rebase();
    }
    m_busy = false;
    refreshButton();
}

void ProfileGeneralView::changeEvent(QEvent *event)
{
    // Handles a language switch while the view is open; the event still goes on to QWidget.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Sets every translated text again, so it can be called any number of times. Error messages were
// built in the former language; when one is shown, refreshing the button validates again and
// rebuilds it.
void ProfileGeneralView::retranslate()
{
    m_personal->setTitle(tx("Personal informations", "Informations personnelles"));
    m_configuration->setTitle(QStringLiteral("Configuration"));
    m_lastname->setLabel(tx("Lastname", "Nom"));
    m_firstname->setLabel(tx("Firstname", "Prénom"));
    m_email->setLabel(QStringLiteral("Email"));
    m_passwordHeading->setText(tx("Change password", "Changer le mot de passe"));
    m_actualPassword->setLabel(tx("Current password", "Mot de passe actuel"));
    m_newPassword->setLabel(tx("New password", "Nouveau mot de passe"));
    m_confirmPassword->setLabel(tx("Confirm new password", "Confirmer nouveau mot de passe"));
    m_update->setText(tx("Update", "Modifier"));
    m_themeCaption->setText(tx("Theme preference :", "Préférence thème :"));
    // Messages under the fields follow the language too.
    if (m_email->hasError() || m_newPassword->hasError() || m_confirmPassword->hasError())
        refreshButton();
}

} // namespace zavo

#include "moc_profile_general_view.cpp"
