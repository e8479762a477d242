// The profile dialog against the local server: names, language and theme
// saved by the self-update and read back; the password changed only with the
// right current password; the sessions list with its current session and the
// deletion of another; the printer choices written to the local configuration;
// a password or a name change left by Escape while it travels.
//
// With ZAVO_SCREENSHOT_DIR set, the general view is also saved as a picture.
#include "profile_dialog.h"

#include "clerk_typist.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "components/zavo_warehouse_selector.h"
#include "dialog_save_ways_out_walk.h"
#include "extensions/folder_print_configuration_store.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "keyboard_ring_walk.h"
#include "l10n/ui_language.h"
#include "models/user/password_rules.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "notifier/locale_provider.h"
#include "notifier/side_bar_provider.h"
#include "pages/profile/print_configuration_dialog.h"
#include "pages/profile/profile_general_view.h"
#include "pages/profile/profile_page.h"
#include "pages/profile/profile_parameters_view.h"
#include "pages/profile/profile_preferences_view.h"
#include "pages/profile/profile_sessions_card.h"
#include "printing/file_printer_backend.h"
#include "services/app_config.h"
#include "services/login/login_service.h"
#include "services/preferences_store.h"
#include "services/settings_service.h"
#include "services/user/user_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"
#include "widgets/theme_toggler.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

class ProfileAgainstServerTest : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        AppConfig::folders() = {Folder{m_server->baseUrl(), true, "DEMO", "Demo"}};
        applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        ZavoTheme::apply(ThemeMode::light);
        window = std::make_unique<QWidget>();
        window->resize(1920, 1080);
        context = new AppContext(window.get(), window.get());
        window->show();
        ASSERT_TRUE(zavo::test::activateWindow(*window));
    }
    void TearDown() override
    {
        HostedAppTest::TearDown();
        applyUiLocale(std::nullopt);
        ZavoTheme::apply(ThemeMode::light);
    }

    // What sign-in keeps of a successful answer.
    void signInAs(const QString &login, const QString &password)
    {
        keepSession(login, password);
        ASSERT_FALSE(HasFatalFailure());
    }

    static bool canSignIn(const QString &login, const QString &password)
    {
        const QString token = ZavoConfig::instance().zavoTokenValue;
        const auto answer = awaited(LoginService::signIn(login, passwordDigest(password)));
        ZavoConfig::setInstance(ZavoConfig::instance().copyWith(std::nullopt, std::nullopt, token));
        return answer.response.has_value();
    }

    // The profile dialog as the top bar opens it, once the user is read.
    ProfilePage *openProfile()
    {
        ProfilePage *page = zavo::test::showProfileDialog(*context, window.get(), QSize(1280, 875));
        EXPECT_TRUE(waitUntil([page] { return !page->isLoading(); }, std::chrono::seconds(10)));
        return page;
    }

    // The profile dialog's preferences view, once its editors are restored.
    ProfilePreferencesView *openPreferences()
    {
        ProfilePage *page = openProfile();
        page->sideBar().handleNavigation(1);
        ProfilePreferencesView *preferences = nullptr;
        const bool shown = waitUntil([&] {
            preferences = page->findChild<ProfilePreferencesView *>();
            return preferences && preferences->definitionsLoaded() && preferences->editorsRestored();
        });
        return shown ? preferences : nullptr;
    }
    // Claire's sessions card, signed in here while an older session of hers
    // stays open on another computer; `older` receives that session's token.
    ProfileSessionsCard *sessionsBesideAnOlderOne(QString &older)
    {
        const auto opened = awaited(LoginService::openSession(m_server->baseUrl(), "claire", "claire"));
        EXPECT_TRUE(opened.response);
        if (!opened.response)
            return nullptr;
        older = opened.response->token;
        signInAs("claire", "claire");
        ProfileGeneralView *general = openProfile()->generalView();
        EXPECT_TRUE(waitUntil([general] {
            return general->sessions() && general->sessions()->list()->items().size() >= 2;
        }));
        return general->sessions();
    }

    static void type(ZavoTextForm *field, const QString &text)
    {
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    }

    static User readUser(const QString &login)
    {
        const auto answer = awaited(UserService::getUser(login));
        EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        return answer.response.value_or(User{});
    }

    AppContext *context = nullptr;
};

TEST_F(ProfileAgainstServerTest, NamesLanguageAndThemeAreSavedInTheUserRecord)
{
    signInAs("marc", "marc");
    ProfilePage *page = openProfile();
    ProfileGeneralView *general = page->generalView();
    ASSERT_TRUE(waitUntil([general] { return general->sessions() != nullptr; }));
    screenshot("profile_general.png", 100);
    EXPECT_FALSE(general->updateButton()->isEnabled());

    type(general->lastnameField(), "Lefebvre");
    type(general->firstnameField(), "Marc-Antoine");
    context->locale().setLocale(QLocale(QLocale::French, QLocale::France));
    click(general->themeToggler());
    ASSERT_TRUE(context->theme().isDark());
    ASSERT_TRUE(general->updateButton()->isEnabled());
    click(general->updateButton());
    ASSERT_TRUE(waitUntil(
        [general] { return !general->isBusy() && !general->updateButton()->isEnabled(); }));

    const User stored = readUser("marc");
    EXPECT_EQ(stored.lastname, "Lefebvre");
    EXPECT_EQ(stored.firstname, "Marc-Antoine");
    const UserPreferences preferences = UserPreferences::fromText(stored.preferences);
    EXPECT_EQ(preferences.applicationLanguage, "fr-FR");
    EXPECT_EQ(preferences.themeMode, "dark");
    EXPECT_EQ(AppConfig::user()->lastname, "Lefebvre");
    EXPECT_EQ(AppConfig::userPreferences().themeMode, "dark");
    screenshot("profile_general_saved_dark.png", 100);
}

// A profile update that the server answers without the user is told; after
// it, as after a refusal, a server error or a cut connection, the names
// typed stay, still to be saved, and neither the session nor the stored user
// takes them. (This window installs no error notices: only the answer
// without an error is told here.)
TEST_F(ProfileAgainstServerTest, AProfileUpdateTheServerDoesNotMakeIsToldAndKeepsTheNames)
{
    signInAs("marc", "marc");
    const auto keep = keepToastsUp();
    const QString storedName = readUser("marc").lastname;
    ProfilePage *page = openProfile();
    ProfileGeneralView *general = page->generalView();
    ASSERT_TRUE(waitUntil([general] { return general->sessions() != nullptr; }));
    int n = 0;
    for (const WriteFailure failure : {WriteFailure::unmade,
                                       WriteFailure::refused,
                                       WriteFailure::serverError,
                                       WriteFailure::cutOff}) {
        SCOPED_TRACE(failureName(failure).toStdString());
        const QString typed = QStringLiteral("Essai%1").arg(++n);
        type(general->lastnameField(), typed);
        ASSERT_TRUE(general->updateButton()->isEnabled());
        failNextWrite("/User/Update", failure);
        click(general->updateButton());
        if (failure == WriteFailure::unmade)
            EXPECT_TRUE(toldNotMade());
        ASSERT_TRUE(waitUntil([general] { return !general->isBusy(); }, std::chrono::seconds(20)));
        deleteFaults();
        EXPECT_EQ(general->lastnameField()->text(), typed);
        EXPECT_TRUE(general->updateButton()->isEnabled()) << "still to be saved";
        EXPECT_EQ(AppConfig::user()->lastname, storedName);
        dismissToasts();
    }
    EXPECT_EQ(readUser("marc").lastname, storedName);
}

// Preferences that the server answers without the user are told, not
// reported saved.
TEST_F(ProfileAgainstServerTest, PreferencesTheServerDoesNotSaveAreTold)
{
    signInAs("marc", "marc");
    const auto keep = keepToastsUp();
    const bool stored = UserPreferences::fromText(readUser("marc").preferences)
                            .quickProductSelectionRememberLastSelected;
    ProfilePreferencesView *preferences = openPreferences();
    ASSERT_NE(preferences, nullptr);
    click(preferences->rememberLastProduct());
    ASSERT_TRUE(waitUntil([&] { return preferences->saveButton()->isEnabled(); }));
    answerUnmadeOnce("/User/Update", "null");
    click(preferences->saveButton());
    EXPECT_TRUE(toldNotMade());
    for (ZavoToast *toast : toasts())
        EXPECT_NE(toast->kind(), ToastKind::success) << toast->title().toStdString();
    EXPECT_TRUE(preferences->saveButton()->isEnabled());
    EXPECT_EQ(UserPreferences::fromText(readUser("marc").preferences)
                  .quickProductSelectionRememberLastSelected,
              stored);
}

// The default warehouse of the input preferences, stored, then taken off by
// the keys alone: Tab to its "✕", Space, Tab to "Modifier", Space.
TEST_F(ProfileAgainstServerTest, TheDefaultWarehouseIsTakenOffByTheKeys)
{
    signInAs("marc", "marc");
    User user = readUser("marc");
    UserPreferences chosen = UserPreferences::fromText(user.preferences);
    chosen.defaultWarehouseCode = QStringLiteral("E1");
    chosen.defaultWarehouseName = QStringLiteral("Quai");
    user.preferences = chosen.toText();
    const auto stored = awaited(UserService::updateUser(UserUpdate::fromUser(user)));
    ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
    AppConfig::setUser(*stored.response);
    ProfilePreferencesView *preferences = openPreferences();
    ASSERT_NE(preferences, nullptr);
    ASSERT_EQ(preferences->warehouseField()->text(), "E1 - Quai");

    const QList<QToolButton *> toggles
        = preferences->findChildren<QToolButton *>("preferencesSectionToggle");
    ASSERT_FALSE(toggles.isEmpty());
    QToolButton *inputs = toggles.last(); // "Préférences de saisies"
    preferences->saveButton()->setFocus(Qt::OtherFocusReason);
    const int toSection = zavo::test::tabStopsTo(inputs);
    ASSERT_GT(toSection, 0);
    zavo::test::ClerkTypist clerk(*window);
    clerk.keys(Qt::Key_Tab, toSection).key(Qt::Key_Space);
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return preferences->clearWarehouseButton()->isVisible(); }));
    const int toClear = zavo::test::tabStopsTo(preferences->clearWarehouseButton());
    ASSERT_GT(toClear, 0) << "the \"✕\" is a stop of Tab";
    clerk.keys(Qt::Key_Tab, toClear).key(Qt::Key_Space).pause();
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    EXPECT_TRUE(preferences->warehouseField()->text().isEmpty());

    // "Modifier" heads the card: back up to it.
    const int toSave = zavo::test::backtabStopsTo(preferences->saveButton());
    ASSERT_GT(toSave, 0);
    for (int i = 0; i < toSave; ++i)
        clerk.key(Qt::Key_Backtab, Qt::ShiftModifier);
    clerk.key(Qt::Key_Space);
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([] {
        return !UserPreferences::fromText(readUser("marc").preferences).defaultWarehouseCode;
    })) << clerk.journal().join('\n').toStdString();
    const UserPreferences after = UserPreferences::fromText(readUser("marc").preferences);
    EXPECT_FALSE(after.defaultWarehouseName);
    EXPECT_EQ(after.themeMode, chosen.themeMode) << "the rest of the preferences stays";
}

TEST_F(ProfileAgainstServerTest, APasswordChangeNeedsTheCurrentPassword)
{
    signInAs("operator", "operator");
    ProfileGeneralView *general = openProfile()->generalView();

    type(general->actualPasswordField(), "not-it");
    type(general->newPasswordField(), "s3cret");
    type(general->confirmPasswordField(), "s3cret");
    click(general->updateButton());
    ASSERT_TRUE(waitUntil([general] { return !general->isBusy(); }));
    EXPECT_EQ(general->actualPasswordField()->text(), "not-it")
        << "a refused change keeps the fields";
    EXPECT_TRUE(canSignIn("operator", "operator"));
    EXPECT_FALSE(canSignIn("operator", "s3cret"));

    type(general->actualPasswordField(), "operator");
    click(general->updateButton());
    ASSERT_TRUE(waitUntil([general] {
        return !general->isBusy() && general->actualPasswordField()->text().isEmpty();
    }));
    EXPECT_TRUE(canSignIn("operator", "s3cret"));
    EXPECT_FALSE(canSignIn("operator", "operator"));
}

// A password or a name changed and sent, then the dialog left by Escape
// while the server answers 900 ms later, stored or refused.
class ProfilePasswordSaving : public DialogSaveWaysOut<ProfileAgainstServerTest, WayAndAnswer>
{
protected:
    void TearDown() override
    {
        tellFailuresInNotices(false);
        DialogSaveWaysOut::TearDown();
    }
    // Claire's password as the rows before left it.
    static QString &currentPassword()
    {
        static QString password = QStringLiteral("claire");
        return password;
    }

    // Claire's profile dialog, signed in as her, failures told in notices.
    ProfileGeneralView *openClairesProfile()
    {
        signInAs("claire", currentPassword());
        tellFailuresInNotices();
        m_page = openProfile();
        return m_page ? m_page->generalView() : nullptr;
    }

    // The change typed, sent to be answered late, then the dialog left
    // while `typedIn` holds the keys.
    void sendThenLeave(ProfileGeneralView *general, ZavoTextForm *typedIn)
    {
        ASSERT_TRUE(general->updateButton()->isEnabled());
        answerLate(QStringLiteral("/User/Update"), GetParam().answer.refused);
        click(general->updateButton());
        typedIn->lineEdit()->setFocus();
        leaveWhileSaving(GetParam().way, QPointer<QWidget>(m_page.data()), general->updateButton());
    }

    QPointer<ProfilePage> m_page;
};

TEST_P(ProfilePasswordSaving, TheDialogWaitsForTheChangesAnswer)
{
    const SaveAnswer answer = GetParam().answer;
    static int runs = 0;
    const QString changed = QStringLiteral("n0uveau-%1").arg(++runs);
    const auto keep = keepToastsUp();
    ProfileGeneralView *general = openClairesProfile();
    ASSERT_TRUE(general);
    type(general->actualPasswordField(), currentPassword());
    type(general->newPasswordField(), changed);
    type(general->confirmPasswordField(), changed);
    sendThenLeave(general, general->newPasswordField());
    ASSERT_FALSE(HasFatalFailure());
    if (!answer.refused)
        currentPassword() = changed;
    else
        EXPECT_EQ(general->newPasswordField()->text(), changed) << "the password typed went";
    EXPECT_TRUE(canSignIn("claire", currentPassword()));
    EXPECT_EQ(canSignIn("claire", changed), !answer.refused);
}

// A name changed and sent, then the dialog left by Escape: stored, it closes
// with nothing asked; refused, it asks and keeps the name typed.
TEST_P(ProfilePasswordSaving, ANameChangedWaitsForItsAnswer)
{
    const SaveAnswer answer = GetParam().answer;
    static int runs = 0;
    const QString typed = QStringLiteral("Tardif%1").arg(++runs);
    const auto keep = keepToastsUp();
    ProfileGeneralView *general = openClairesProfile();
    ASSERT_TRUE(general);
    const QString before = readUser("claire").lastname;
    type(general->lastnameField(), typed);
    sendThenLeave(general, general->lastnameField());
    ASSERT_FALSE(HasFatalFailure());
    if (answer.refused)
        EXPECT_EQ(general->lastnameField()->text(), typed) << "the name typed went";
    EXPECT_EQ(readUser("claire").lastname, answer.refused ? before : typed);
}

// Escape alone: the dialog stays open once a change is saved, and the busy
// button takes no second press.
const WayAndAnswer kProfileWays[] = {{WayOut::escape, kSaveAnswers[0]},
                                     {WayOut::escape, kSaveAnswers[1]}};

INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         ProfilePasswordSaving,
                         ::testing::ValuesIn(kProfileWays),
                         wayAndAnswerName);

// A server of its own: the operator's password is still the demo's.
class ProfilePasswordByTabTest : public ProfileAgainstServerTest
{};

// The passwords typed one after the other by Tab, as a clerk changes his
// own: Tab past the confirmation reaches "Update", which those passwords
// enable, and Enter there changes the password.
TEST_F(ProfilePasswordByTabTest, TabPastThePasswordsReachesTheUpdateTheyEnable)
{
    signInAs("operator", "operator");
    // The language and theme shown are those stored, as after a sign-in.
    UserPreferences stored = AppConfig::userPreferences();
    stored.applicationLanguage = AppConfig::getCultureName();
    stored.themeMode = QStringLiteral("light");
    AppConfig::setUserPreferences(stored);
    ProfileGeneralView *general = openProfile()->generalView();
    ASSERT_FALSE(general->updateButton()->isEnabled()) << "nothing to update yet";
    general->actualPasswordField()->lineEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(QApplication::focusWidget(), "operator");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "s3cret");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "s3cret");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), general->updateButton())
        << reachName(QApplication::focusWidget()).toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([general] {
        return !general->isBusy() && general->actualPasswordField()->text().isEmpty();
    }));
    EXPECT_TRUE(canSignIn("operator", "s3cret"));
}

// A server of its own: the session the walk opens is the only other one,
// where the suite's other walks leave theirs open.
class ProfileSessionsTest : public ProfileAgainstServerTest
{};

TEST_F(ProfileSessionsTest, TheSessionsListMarksTheCurrentOneAndEndsAnother)
{
    QString older;
    ProfileSessionsCard *card = sessionsBesideAnOlderOne(older);
    ASSERT_NE(card, nullptr);
    const ZavoDataListModel *model = card->list()->model();
    const int action = model->columnOf(ZavoDataListModel::ColumnKind::page)
                       + ProfileSessionsCard::kActionColumn;

    int current = -1, other = -1;
    for (int row = 0; row < model->rowCount(); ++row) {
        const ZavoDataCell &cell = model->row(row).data.cells[ProfileSessionsCard::kActionColumn];
        if (cell.chip && cell.chip->text == "Current")
            current = row;
        else if (card->list()->items()[model->row(row).item].item.token.isEmpty())
            other = row;
    }
    ASSERT_GE(current, 0);
    ASSERT_GE(other, 0);
    const int before = int(card->list()->items().size());
    emit card->list()->table()->cellClicked(other, action);
    ASSERT_TRUE(waitUntil(
        [card, before] { return !card->isBusy() && card->list()->items().size() == before - 1; }));

    // The ended session no longer opens doors; this one still does.
    const QString mine = ZavoConfig::instance().zavoTokenValue;
    ZavoConfig::setInstance(
        ZavoConfig::instance().copyWith(std::nullopt, std::nullopt, older));
    EXPECT_EQ(causeCode(awaited(UserService::getUser("claire"))), "TOKEN_INVALID");
    ZavoConfig::setInstance(ZavoConfig::instance().copyWith(std::nullopt, std::nullopt, mine));
    EXPECT_FALSE(awaited(UserService::getUser("claire")).error);
}

// Ending a session the server answers with false, without an error, ended
// nothing: an error dialog says so, and the session is still listed and open.
TEST_F(ProfileAgainstServerTest, AnEndedSessionAnsweredFalseIsToldAndStaysListed)
{
    QString older;
    ProfileSessionsCard *card = sessionsBesideAnOlderOne(older);
    ASSERT_NE(card, nullptr);
    const int before = int(card->list()->items().size());
    UserToken other;
    for (const auto &row : card->list()->items())
        if (row.item.token.isEmpty())
            other = row.item;
    ASSERT_NE(other.id, 0);
    answerUnmadeOnce("/User/Token/Delete");
    card->deleteSession(other);
    EXPECT_TRUE(toldNotMade(true));
    ASSERT_TRUE(waitUntil([card] { return !card->isBusy(); }));
    EXPECT_EQ(card->list()->items().size(), before);
    const QString mine = ZavoConfig::instance().zavoTokenValue;
    ZavoConfig::setInstance(
        ZavoConfig::instance().copyWith(std::nullopt, std::nullopt, older));
    EXPECT_FALSE(awaited(UserService::getUser("claire")).error) << "the other session still opens doors";
    ZavoConfig::setInstance(ZavoConfig::instance().copyWith(std::nullopt, std::nullopt, mine));
}

TEST_F(ProfileAgainstServerTest, PrinterChoicesGoToTheLocalConfigurationOfThisUserAndFolder)
{
    QTemporaryDir printers;
    ASSERT_TRUE(printers.isValid());
    auto previous = PrinterBackend::setInstance(
        std::make_unique<FilePrinterBackend>(printers.path(), QStringList{"Bureau", "Etiquettes"}));
    signInAs("admin", "admin");
    ProfilePage *page = openProfile();
    ASSERT_TRUE(page->sideBarWidget()->activate(QString::fromUtf8("Paramètres")));
    ProfileParametersView *view = page->parametersView();
    ASSERT_TRUE(waitUntil([view] { return view->isInitialised(); }));
    view->showConfigurationDialog();
    PrintConfigurationDialog *dialog = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (dialog = window->findChild<PrintConfigurationDialog *>()) != nullptr; }));
    ASSERT_TRUE(dialog->documentChoice()->choose(0)); // ARRIVAL_LABEL
    ASSERT_TRUE(dialog->printerChoice()->choose(1));
    click(dialog->okButton());
    ASSERT_TRUE(waitUntil([view] { return view->rows().size() == 1; }));
    screenshot("profile_printing.png", 100);

    const QString adminId = QString::number(AppConfig::user()->id);
    const ConfigRead stored = SettingsService::getAppConfig("prod");
    ASSERT_TRUE(stored.file);
    const QJsonObject entry
        = stored.file->printerConfigurations[adminId].toObject()["DEMO"].toObject();
    const QJsonArray configs = entry["documentConfigs"].toArray();
    ASSERT_EQ(configs.size(), 1);
    EXPECT_EQ(configs[0].toObject()["documentType"].toString(), "ARRIVAL_LABEL");
    EXPECT_EQ(configs[0].toObject()["printerName"].toString(), "Etiquettes");
    PrinterBackend::setInstance(std::move(previous));
}

} // namespace
} // namespace zavo::testing
