// The sign-in page against a scripted server: the folder part that follows
// the selected folder, the retry and environment switch, the sign-in request
// and the loaders sent together after it with their fallbacks, the
// keyboard, and the start-up that never disturbs a sign-in nor outlives the page.
#include "pages/login/login_page.h"

#include "components/add_folder_form.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/toast.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "core/zavo_config.h"
#include "helpers/dialog_helper_layer.h"
#include "login_page_fixture.h"
#include "notifier/app_theme_provider.h"
#include "notifier/locale_provider.h"
#include "notifier/providers/module_provider.h"
#include "notifier/providers/print_provider.h"
#include "notifier/settings_provider.h"
#include "pages/login/environment_switch.h"
#include "pages/login/login_form.h"
#include "services/app_config.h"
#include "services/preferences_store.h"
#include "services/settings_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "wait_for.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <nlohmann/json.hpp>

namespace zavo {
namespace {

using namespace std::chrono_literals;
using test::kSessionToken;
using test::LoginPageTest;
using test::waitUntil;

TEST_F(LoginPageTest, SignInPostsTheDigestThenLoadsTheSessionTogetherAndLeavesForTheDashboard)
{
    // A printer set for this user and folder, and one for another user.
    QJsonObject printers = QJsonDocument::fromJson(R"({
        "7": {"A": {"folderId": "A", "documentConfigs": [{"documentType": "SALE_INVOICE",
               "printerName": "Office", "directPrintEnabled": true}]}},
        "8": {"A": {"folderId": "A", "documentConfigs": [{"documentType": "SALE_ORDER", "printerName": "Other"}]}}
    })")
                               .object();
    // The printers are keyed by user id, then by folder id. The checks below expect "Office" from
    // "7" and "A", and no printer for SALE_ORDER, which is set under "8" alone.
    store("prod", {upFolder("A", QStringLiteral("Société Alpha"))}, "A", printers);
    // The languages an earlier sign-in could not read.
    AppConfig::availableLanguagesUnread() = true;
    // This answer is for the start-up's probe of the one folder. Answers are taken in the order of
    // the requests, so it has to be queued before open() and ahead of the sign-in's own.
    server.enqueueJson(200, R"({"response": true})");
    open();
    // Fatal on purpose: the lines below reach into the form, which the page shows in this part.
    ASSERT_EQ(page()->folderPart(), LoginPage::FolderPart::signInForm);
    EXPECT_EQ(form()->folderChooser()->shownText(), QStringLiteral("Société Alpha"));
    EXPECT_EQ(QApplication::focusWidget(), form()->loginField()->lineEdit());

    // The preferences travel as a JSON text inside the JSON answer, hence the escaped quotes. Both
    // values are checked below through the locale and the theme.
    enqueueSignIn(R"("{\"applicationLanguage\": \"fr-FR\", \"themeMode\": \"dark\"}")");
    QSignalSpy finished(page(), &LoginPage::signInFinished);
    type("anna", "s3cret é");
    form()->signInButton()->click();
    // Read straight after the click, with no event handled in between: the page has to mark itself
    // as signing in within the click itself, not once the request is under way.
    EXPECT_TRUE(page()->isSigningIn());
    EXPECT_TRUE(form()->buttonLoader()->isVisible());
    ASSERT_TRUE(waitUntil([this] { return router->location() == "/dashboard"; }));
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished[0][0].toBool());

    // The loads go out together once the sign-in has answered, in any order.
    const QStringList sent = paths();
    // One probe, one sign-in and four loads make six. The check is fatal because the indexes used
    // below rely on that count.
    ASSERT_EQ(sent.size(), 6);
    EXPECT_EQ(sent.mid(0, 2), QStringList({"/_Info/Health", "/Login"}));
    // The loads may arrive in any order, so they are sorted before the comparison. The expected
    // list is in alphabetical order for the same reason: a path added to it has to go in its
    // sorted place.
    QStringList loads = sent.mid(2);
    loads.sort();
    EXPECT_EQ(loads,
              QStringList({"/Configuration/Get/Columns",
                           "/Configuration/Get/Input/Type",
                           "/Configuration/Language/GetAll",
                           "/Module/GetAll"}));
    const auto &login = server.requests()[1];
    EXPECT_EQ(login.method, "POST");
    // The token comes with this request's answer, so the request itself cannot carry one.
    EXPECT_FALSE(login.hasHeader("ZAVO-Token-Value"));
    const auto body = nlohmann::json::parse(login.body.toStdString());
    EXPECT_EQ(body["login"], "anna");
    // The digest is the lowercase hex of SHA-256 over the UTF-8 bytes. The "é" in the password
    // makes the encoding count: it takes two bytes in UTF-8 and one in Latin-1, which would give
    // another digest.
    EXPECT_EQ(body["encryptedPassword"],
              QCryptographicHash::hash(QStringLiteral("s3cret é").toUtf8(),
                                       QCryptographicHash::Sha256)
                  .toHex()
                  .toStdString());
    EXPECT_EQ(body["application"], "ZAVO_ERP");
    // Starts at 2 because the probe (0) and the sign-in (1) are sent before there is a token. The
    // index is printed on failure to tell which load lacked it.
    for (int i = 2; i < server.requests().size(); ++i)
        EXPECT_EQ(server.requests()[i].header("ZAVO-Token-Value"), QByteArray(kSessionToken)) << i;

    EXPECT_EQ(AppConfig::token(), kSessionToken);
    EXPECT_EQ(AppConfig::login(), "anna");
    EXPECT_EQ(ZavoConfig::instance().zavoTokenValue, kSessionToken);
    EXPECT_EQ(ZavoConfig::instance().apiUrl, server.baseUrl());
    EXPECT_EQ(context->printers().configuration().folderId, "A");
    EXPECT_EQ(context->printers().configuration().printerNameFor("SALE_INVOICE"),
              QStringLiteral("Office"));
    EXPECT_FALSE(context->printers().configuration().printerNameFor("SALE_ORDER"));
    ASSERT_TRUE(context->locale().locale());
    EXPECT_EQ(context->locale().locale()->language(), QLocale::French);
    EXPECT_TRUE(context->theme().isDark());
    EXPECT_EQ(AppConfig::availableLanguages().size(), 2);
    // The flag was raised before the page opened, so finding it lowered shows that a successful
    // load of the languages clears it.
    EXPECT_FALSE(AppConfig::availableLanguagesUnread());
    EXPECT_EQ(context->settings().saleDetailSeizure(), SaleSeizureTypeEnum::supplyInput);
    EXPECT_TRUE(context->settings().saleTare());
    EXPECT_EQ(context->settings().arrivalDetailSeizure(), ArrivalSeizureTypeEnum::fast);
    EXPECT_FALSE(context->settings().arrivalTare());
    EXPECT_TRUE(context->modules().isActive(ModuleCode::b2b));
    EXPECT_FALSE(context->modules().isActive(ModuleCode::fish));
    EXPECT_EQ(AppConfig::windowTitleNotifier().value(), QStringLiteral("Zavo ERP - Société Alpha"));

    // Nothing of the session reaches the disk.
    QFile stored(dir.filePath(QStringLiteral("preferences.ini")));
    // Fatal, because a file that does not open would read as empty and the two checks below would
    // then pass without having looked at anything.
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray onDisk = stored.readAll();
    EXPECT_FALSE(onDisk.contains(kSessionToken));
    // Looks for the plain ASCII start of the password, so that the way the file encodes the "é"
    // cannot hide a match.
    EXPECT_FALSE(onDisk.contains("s3cret"));
}

TEST_F(LoginPageTest, TheLoadsAreSentTogetherAndTheHomeWaitsForTheLastAnswer)
{
    store("prod", {upFolder("A", QStringLiteral("Alpha"))});
    server.enqueueJson(200, R"({"response": true})");
    open();
    // The modules answer late; the other loads are asked meanwhile.
    server.enqueueFor("/Module/GetAll",
                      test::ScriptedAnswer::json(200,
                                                 R"({"response": {"b2b": {"id": 3, "code": "B2B",
                                                     "enabled": true, "type": "SALE",
                                                     "parameters": {"id": 1}}}})",
                                                 600ms));
    enqueueSignIn();
    type("anna", "pw");
    form()->signInButton()->click();
    // Six requests are the probe, the sign-in and the four loads: the module load has been asked
    // for, but its answer is held back for 600 ms.
    ASSERT_TRUE(waitUntil([this] { return server.requests().size() == 6; }));
    // At most five answers for six requests means that one load is still open. That is what gives
    // the next two checks their sense: the page has to be on /login, still signing in, while an
    // answer is missing.
    EXPECT_LE(server.answersSent(), 5);
    EXPECT_EQ(router->location(), "/login");
    EXPECT_TRUE(page()->isSigningIn());
    ASSERT_TRUE(waitUntil([this] { return router->location() == "/dashboard"; }));
    EXPECT_TRUE(context->modules().isActive(ModuleCode::b2b));
    EXPECT_EQ(context->settings().saleDetailSeizure(), SaleSeizureTypeEnum::supplyInput);
}

TEST_F(LoginPageTest, FailingLoadersShowTheirNotificationAndTheSignInGoesOnWithTheFallbacks)
{
    store("prod", {upFolder("A", QStringLiteral("Alpha"))});
    server.enqueueJson(200, R"({"response": true})");
    open();
    // Set before the sign-in, so that the check at the end can tell a value that was kept from one
    // written by the loader. A successful load gives supplyInput in the tests above.
    context->settings().setSaleDetailSeizure(QStringLiteral("fast"));
    B2bModule b2b;
    b2b.code = QStringLiteral("B2B");
    b2b.enabled = true;
    AllModules before;
    before.b2b = b2b;
    // The same object is compared as a whole with the provider's modules at the end, so a partial
    // reset would show as well.
    context->modules().applyAllModules(before);
    // One entry is put in so that the empty list found later proves something. Languages behave
    // unlike the settings and the modules here: a failed load empties them instead of keeping the
    // earlier ones.
    AppConfig::availableLanguages() = {Language{}};

    // The answer has a token but no preferences. The token is what lets the page leave for the
    // dashboard, even with all four loads failing.
    server.enqueueJson(200, R"({"response": {"token": "t", "user": {"id": 3, "username": "bob"}}})");
    // The four loads leave together, so it is not fixed which one takes which queued answer.
    // Giving them all the same failure makes the order irrelevant.
    for (int i = 0; i < 4; ++i)
        server.enqueueJson(500, errorEnvelope("SERVER_ERROR", "Loader down"));
    type("bob", "pw");
    QTest::keyClick(form()->passwordField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return router->location() == "/dashboard"; }));

    // One notification for each failed load, and no dialog: a failing loader must not stop the
    // user with something to close.
    EXPECT_EQ(spy.notifications.size(), 4);
    EXPECT_TRUE(spy.dialogs.isEmpty());
    EXPECT_TRUE(AppConfig::availableLanguages().isEmpty());
    EXPECT_TRUE(AppConfig::availableLanguagesUnread()) << "not a folder without languages";
    EXPECT_EQ(context->settings().saleDetailSeizure(), SaleSeizureTypeEnum::fast);
    // A failed module load leaves the modules of the last sign-in.
    EXPECT_EQ(context->modules().modules(), before);
    // No preferences: defaults for the current culture, so the language stays English.
    ASSERT_TRUE(context->locale().locale());
    EXPECT_EQ(context->locale().locale()->language(), QLocale::English);
    // Another user's printers are never applied: the provider starts empty.
    EXPECT_TRUE(context->printers().configuration().documentConfigs.isEmpty());
}

TEST_F(LoginPageTest, AWrongPasswordShowsTheServersMessageAndKeepsWhatWasTyped)
{
    // The stored folder and the queued probe answer lead to the sign-in form, so the failure
    // tested here comes from the sign-in alone.
    store("prod", {upFolder("A", QStringLiteral("Alpha"))});
    server.enqueueJson(200, R"({"response": true})");
    open();

    server.enqueueJson(401, errorEnvelope("LOGIN_FAILED", "Incorrect login or password."));
    type("anna", "wrong");
    form()->signInButton()->click();
    // The click marks the sign-in as running at once, so this wait cannot end before the server's
    // refusal has been handled.
    ASSERT_TRUE(waitUntil([this] { return !page()->isSigningIn(); }));
    ASSERT_EQ(spy.dialogs.size(), 1);
    EXPECT_EQ(spy.dialogs[0].error.errorMessage, "Incorrect login or password.");
    EXPECT_EQ(router->location(), "/login");
    EXPECT_EQ(form()->login(), "anna");
    EXPECT_EQ(form()->password(), "wrong");
    // A refused sign-in leaves no token behind for later requests to send.
    EXPECT_TRUE(AppConfig::token().isEmpty());
    EXPECT_FALSE(form()->buttonLoader()->isVisible());
    EXPECT_EQ(paths().size(), 2); // no loader ran

    // A successful answer without a token: the loaders run, the page stays.
    enqueueSignIn("null", "");
    // Nothing is typed again: this second try uses the fields the failure left filled. With the
    // two requests made so far, one sign-in and four loads bring the total to seven.
    form()->signInButton()->click();
    ASSERT_TRUE(
        waitUntil([this] { return server.requests().size() == 7 && !page()->isSigningIn(); }));
    EXPECT_EQ(router->location(), "/login");
    EXPECT_EQ(form()->signInButton()->text(), "Connection");
}

TEST_F(LoginPageTest, AFolderKeptWithPlainHttpOnAnotherHostIsToldAndSendsNoPassword)
{
    store("prod", {upFolder("A", QStringLiteral("Alpha"))});
    server.enqueueJson(200, R"({"response": true})");
    open();
    // As kept by an older version, its server answering the probe.
    AppConfig::folders()[0].api = QStringLiteral("http://erp.example.test");
    const int before = server.requests().size();

    type("anna", "secret");
    form()->signInButton()->click();
    ASSERT_TRUE(waitUntil([this] { return !page()->isSigningIn(); }));
    ASSERT_EQ(spy.dialogs.size(), 1);
    EXPECT_EQ(spy.dialogs[0].error.errorMessage,
              "This folder's server address is not https: the password would cross the network "
              "readable by anyone. Remove the folder and add it again with its https address.");
    // Not one request more than before the click: the address is refused before anything is sent,
    // and the digest does not leave either.
    EXPECT_EQ(server.requests().size(), before);
    // The refused address must not stay in the shared configuration either, where later requests
    // would take it as their base.
    EXPECT_NE(ZavoConfig::instance().apiUrl, "http://erp.example.test");
    EXPECT_EQ(router->location(), "/login");
    EXPECT_EQ(form()->password(), "secret");
    EXPECT_TRUE(AppConfig::token().isEmpty());
}

TEST_F(LoginPageTest, EmptyFieldsShowTheirMessageAndSendNothing)
{
    store("prod", {upFolder("A", QStringLiteral("Alpha"))});
    server.enqueueJson(200, R"({"response": true})");
    open();
    const int before = server.requests().size();
    // A user name made of spaces counts as empty, just like the empty password.
    type("  ", "");
    form()->signInButton()->click();
    // There is no event to wait for when nothing should happen. The 50 ms let the event loop run,
    // so that a request sent by mistake would reach the server and be counted.
    QTest::qWait(50);
    EXPECT_EQ(server.requests().size(), before);
    EXPECT_FALSE(page()->isSigningIn());
    EXPECT_EQ(form()->loginField()->errorText(), "Please enter a value");
    EXPECT_EQ(form()->passwordField()->errorText(), "Please enter a value");
}

TEST_F(LoginPageTest, TheFolderPartFollowsTheSelectedFolder)
{
    struct Case
    {
        const char *name;
        QList<Folder> folders;
        const char *last;
        LoginPage::FolderPart part;
        // Null when the form is expected. The loop then compares the number of folders in the
        // chooser instead of a message.
        const char *message;
    };
    // The second case has the folder that is down first in the list and the selected one after it,
    // so a page that looked at the first folder instead of the selected one would fail there.
    const QList<Case> cases = {
        {"selected folder down",
         {downFolder("B", "Beta")},
         "B",
         LoginPage::FolderPart::folderDown,
         "Unable to connect, cannot connect to this folder."},
        {"selected folder up",
         {downFolder("B", "Beta"), upFolder("A", "Alpha")},
         "A",
         LoginPage::FolderPart::signInForm,
         nullptr},
        {"no last choice: the first folder",
         {upFolder("A", "Alpha"), downFolder("B", "Beta")},
         "",
         LoginPage::FolderPart::signInForm,
         nullptr},
    };
    // The cases hold different numbers of folders, so a standing answer serves the probes instead
    // of a queue that would have to be counted for each case.
    server.setFallback(test::ScriptedAnswer::json(200, R"({"response": true})"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The window goes first, so that no live page is looking at the configuration while it is
        // reset and stored anew for the next case.
        window.reset();
        AppConfig::resetState();
        store("prod", c.folders, QString::fromLatin1(c.last));
        open();
        EXPECT_EQ(page()->folderPart(), c.part);
        // The logo comes with the form, whichever part the folder list leads to.
        EXPECT_TRUE(page()->findChild<QLabel *>(QStringLiteral("loginLogo"))->isVisible());
        if (c.message)
            EXPECT_EQ(page()->folderMessage()->text(), c.message);
        else
            EXPECT_EQ(form()->folderChooser()->entries().size(), c.folders.size());
    }
}

// A folder choice is saved for the next start; one the preferences cannot
// keep is told, the folder still chosen for this session.
TEST_F(LoginPageTest, AFolderChoiceThatCannotBeSavedIsTold)
{
    server.setFallback(test::ScriptedAnswer::json(200, R"({"response": true})"));
    store("prod", {upFolder("A", "Alpha"), upFolder("B", "Beta")}, "A");
    open();
    ASSERT_EQ(form()->folderChooser()->entries().size(), 2);

    // Stands for the user's pick. The slots run within the emit, which is why the selected folder
    // can be read on the next line without waiting.
    emit form()->folderChooser()->chosen(QStringLiteral("B"));
    EXPECT_EQ(ZavoConfig::instance().zavoId, "B");
    // Read back through the settings service, as the next start would do, and not from the state
    // held in memory.
    const ConfigRead saved = SettingsService::getAppConfig(QStringLiteral("prod"));
    ASSERT_TRUE(saved.file);
    EXPECT_EQ(saved.file->lastFolderSelected, "B");
    EXPECT_TRUE(errorsTold().isEmpty());

    blockPreferences();
    // A fatal failure inside a helper returns from that helper and not from the test, so it has to
    // be checked here before going on with preferences that may still be writable.
    ASSERT_FALSE(HasFatalFailure());
    emit form()->folderChooser()->chosen(QStringLiteral("A"));
    EXPECT_EQ(ZavoConfig::instance().zavoId, "A") << "chosen for this session";
    // The choice takes effect at once, while the message about the failed save may come later,
    // hence the wait.
    ASSERT_TRUE(waitUntil([&] { return !errorsTold().isEmpty(); }));
    EXPECT_EQ(errorsTold(), QStringList{"The folder choice was not saved"});
}

// The environment left is saved for the next start; a save the preferences
// cannot keep is told, and the switch is made all the same.
TEST_F(LoginPageTest, AnEnvironmentLeftThatCannotBeSavedIsTold)
{
    server.setFallback(test::ScriptedAnswer::json(200, R"({"response": true})"));
    store("prod", {upFolder("P", QStringLiteral("Production folder"))});
    store("staging", {upFolder("S", QStringLiteral("Staging folder"))});
    open();
    ASSERT_EQ(form()->folderChooser()->entries().size(), 1);
    const QString told = QStringLiteral("The settings of the environment left were not saved");

    page()->environmentSwitch()->segment("staging")->click();
    // The switch starts a start-up for the new environment. It has to end before the next switch,
    // so that the two do not overlap.
    ASSERT_TRUE(waitUntil([this] { return !page()->isStartUpRunning(); }));
    // The first switch leaves prod while the preferences can still be written, so the message must
    // be absent. The same switch in the other direction is then made with the preferences blocked.
    EXPECT_FALSE(errorsTold().contains(told));

    blockPreferences();
    ASSERT_FALSE(HasFatalFailure());
    page()->environmentSwitch()->segment("prod")->click();
    EXPECT_EQ(AppConfig::environment(), "prod") << "switched all the same";
    ASSERT_TRUE(waitUntil([&] { return errorsTold().contains(told); }));
}

TEST_F(LoginPageTest, RetryProbesAgainAndShowsTheFormOnceTheServerAnswers)
{
    // The folder's server refuses at first, then answers.
    Folder folder = upFolder("A", QStringLiteral("Alpha"));
    store("prod", {folder}, "A");
    // The folder is stored as up, but this start's probe is refused. The page has to believe the
    // probe and not the stored state.
    server.enqueueJson(503, errorEnvelope("DOWN", "down"));
    open();
    ASSERT_EQ(page()->folderPart(), LoginPage::FolderPart::folderDown);
    EXPECT_TRUE(page()->retryButton()->isVisible());
    EXPECT_FALSE(page()->retryLoader()->isVisible());

    // The 300 ms keep the start-up running long enough to see the loader in place of the button
    // and to try a second start.
    server.enqueueJson(200, R"({"response": true})", 300ms);
    page()->retryButton()->click();
    ASSERT_TRUE(page()->isStartUpRunning());
    EXPECT_TRUE(page()->retryLoader()->isVisible());
    EXPECT_FALSE(page()->retryButton()->isVisible());
    // A second press while it runs starts nothing.
    QSignalSpy started(page(), &LoginPage::startUpStarted);
    // Called directly because the button is hidden by now. With a start-up under way it has to
    // return without announcing or sending anything.
    page()->initApplication();
    EXPECT_EQ(started.size(), 0);
    ASSERT_TRUE(waitUntil([this] { return !page()->isStartUpRunning(); }));
    // Exactly two probes: one from open() and one from the retry. A third would come from the
    // second call.
    EXPECT_EQ(paths(), QStringList({"/_Info/Health", "/_Info/Health"}));
    EXPECT_EQ(page()->folderPart(), LoginPage::FolderPart::signInForm);
    EXPECT_EQ(QApplication::focusWidget(), form()->loginField()->lineEdit());
}

TEST_F(LoginPageTest, EachEnvironmentShowsItsOwnFoldersAndOnlyStagingIsOrange)
{
    store("prod", {upFolder("P", QStringLiteral("Production folder"))});
    // Two folders here against one in prod, so the number of entries is enough to tell which
    // environment the chooser shows.
    store("staging",
          {upFolder("S1", QStringLiteral("Staging one")),
           upFolder("S2", QStringLiteral("Staging two"))});
    server.setFallback(test::ScriptedAnswer::json(200, R"({"response": true})"));
    open();
    EXPECT_FALSE(page()->stagingTitle()->isVisible());
    // An alpha of 0 means that the band paints nothing in prod. Its colour comes with staging.
    EXPECT_EQ(page()->band()->palette().color(QPalette::Window).alpha(), 0);
    EXPECT_EQ(form()->folderChooser()->entries().size(), 1);
    EXPECT_TRUE(page()->makerLabel()->text().startsWith("TREVIK v"));

    page()->environmentSwitch()->segment("staging")->click();
    // The environment changes within the click, but the chooser, the title and the band are read
    // after the start-up that follows.
    EXPECT_EQ(AppConfig::environment(), "staging");
    ASSERT_TRUE(waitUntil([this] { return !page()->isStartUpRunning(); }));
    EXPECT_TRUE(page()->stagingTitle()->isVisible());
    EXPECT_EQ(page()->stagingTitle()->text(), "MODE STAGING");
    EXPECT_EQ(page()->band()->palette().color(QPalette::Window), QColor(0xFD, 0xBA, 0x74));
    ASSERT_EQ(form()->folderChooser()->entries().size(), 2);
    EXPECT_EQ(form()->folderChooser()->entries()[1].label, "Staging two");
    // Staging was stored without a last folder, so the first of its two is selected.
    EXPECT_EQ(ZavoConfig::instance().zavoId, "S1");

    page()->environmentSwitch()->segment("prod")->click();
    ASSERT_TRUE(waitUntil([this] { return !page()->isStartUpRunning(); }));
    ASSERT_EQ(form()->folderChooser()->entries().size(), 1);
    EXPECT_EQ(form()->folderChooser()->entries()[0].label, "Production folder");
    EXPECT_FALSE(page()->stagingTitle()->isVisible());
}

TEST_F(LoginPageTest, AnEnvironmentWithoutFolderAsksForOneButLetsTheUserGoBack)
{
    // Nothing is stored for staging, which is what makes the page ask for a folder after the
    // switch.
    store("prod", {upFolder("P", QStringLiteral("Production folder"))});
    server.setFallback(test::ScriptedAnswer::json(200, R"({"response": true})"));
    open();
    // Both rounds use the same window. The second starts from what the first way back left behind,
    // so an incomplete return to prod would show there too.
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Escape" : "the button");
        page()->environmentSwitch()->segment("staging")->click();
        ASSERT_EQ(AppConfig::environment(), "staging");
        AddFolderForm *box = nullptr;
        // The assignment inside the condition is intended: the search gives null until the box is
        // made, and the pointer found is kept for the rest of the round.
        ASSERT_TRUE(
            waitUntil([this, &box] { return (box = window->findChild<AddFolderForm *>()); }));
        // Mandatory here: a click outside does not close it...
        ModalLayer *layer = ModalLayer::topLayer(window.get());
        ASSERT_NE(layer, nullptr);
        // A point near the corner of the layer, away from the box. The layer pointer compared
        // below shows that the same dialog stayed open, not that a new one took its place.
        QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(3, 3));
        QApplication::processEvents();
        ASSERT_EQ(ModalLayer::topLayer(window.get()), layer);
        // ...but the way back to production is always there.
        ASSERT_TRUE(box->leaveButton()->isVisible());
        EXPECT_EQ(box->leaveButton()->text(), "Back to PROD");
        if (byEscape)
            QTest::keyClick(box->nameField(), Qt::Key_Escape);
        else
            box->leaveButton()->click();
        // All three conditions are needed. The environment may already read prod while its
        // start-up has yet to run or end, and the form is there for the checks below once the last
        // one holds.
        ASSERT_TRUE(waitUntil([this] {
            return AppConfig::environment() == "prod" && !page()->isStartUpRunning()
                   && page()->folderPart() == LoginPage::FolderPart::signInForm;
        }));
        EXPECT_EQ(ModalLayer::topLayer(window.get()), nullptr);
        EXPECT_EQ(page()->environmentSwitch()->environment(), "prod");
        EXPECT_EQ(form()->folderChooser()->shownText(), "Production folder");
        EXPECT_TRUE(SettingsService::getAppConfig("staging").file->folders.isEmpty());
    }
}

TEST_F(LoginPageTest, TheFirstStartBoxOffersTheOtherEnvironmentAndEscapeDoesNotLeaveIt)
{
    server.setFallback(test::ScriptedAnswer::json(200, R"({"response": true})"));
    // With no folder stored the start-up is held by the add-folder box, so the test does not wait
    // for its end and looks for the box itself.
    open(false);
    AddFolderForm *box = nullptr;
    ASSERT_TRUE(waitUntil([this, &box] { return (box = window->findChild<AddFolderForm *>()); }));
    EXPECT_EQ(box->leaveButton()->text(), "Switch to STAGING");
    // The same key goes back to prod when staging turns out to be empty. On a first start no
    // environment was left, so there is none to go back to and the box has to stay.
    QTest::keyClick(box->nameField(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(AppConfig::environment(), "prod") << "Escape goes back only, never elsewhere";
    EXPECT_NE(ModalLayer::topLayer(window.get()), nullptr);
}

TEST_F(LoginPageTest, KeysMoveBetweenTheFieldsAndEnterInThePasswordSignsIn)
{
    store("prod", {upFolder("A", QStringLiteral("Alpha"))});
    server.enqueueJson(200, R"({"response": true})");
    open();
    QLineEdit *login = form()->loginField()->lineEdit();
    QLineEdit *password = form()->passwordField()->lineEdit();
    ASSERT_EQ(QApplication::focusWidget(), login);
    QTest::keyClicks(login, "anna");
    QTest::keyClick(login, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), password);
    // Escape goes one step back, from the password to the user name here and from the button to
    // the password further down. Neither step clears what was typed, as the sign-in at the end
    // still needs it.
    QTest::keyClick(password, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), login);

    // The eye shows the password in clear and masks it again.
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    form()->passwordEye()->trigger();
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(form()->isPasswordVisible());
    form()->passwordEye()->trigger();
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);

    form()->signInButton()->setFocus();
    QTest::keyClick(form()->signInButton(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), password);

    enqueueSignIn();
    QTest::keyClicks(password, "pw");
    QTest::keyClick(password, Qt::Key_Return);
    // The sign-in runs as soon as Return is handled, so the second Return below is sure to arrive
    // while it is under way.
    EXPECT_TRUE(page()->isSigningIn());
    // Enter again while it runs starts no second sign-in.
    QTest::keyClick(password, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return router->location() == "/dashboard"; }));
    EXPECT_EQ(paths().count("/Login"), 1);
}

TEST_F(LoginPageTest, KeysTypedBeforeTheFolderListIsReadGoOnInTheUserNameAndNothingMoves)
{
    // The folder as the last start left it: seen up, or seen down and found
    // up again by this start's probe (the form then comes after the retry part).
    for (const bool lastSeenUp : {true, false}) {
        SCOPED_TRACE(lastSeenUp ? "last seen up" : "last seen down");
        Folder folder = upFolder("A", QStringLiteral("Alpha"));
        // The stored state alone differs between the rounds: the probe finds the folder up in
        // both, so both have to end with the same form and the same text.
        folder.isUp = lastSeenUp;
        store("prod", {folder}, "A");
        // Cleared after the store, so that the page cannot find the folders in memory and has to
        // read them from the preferences as on a real start.
        AppConfig::resetState();
        server.enqueueJson(200, R"({"response": true})");
        // Built but not opened: the test shows the window itself, so that it can type before the
        // event loop has turned once.
        build();
        // Shown and typed into at once, before any event is handled: the
        // folder list is read at the first turn of the event loop.
        window->show();
        // Without an active window the application has no focus widget, and there would be nothing
        // to type into below.
        QApplication::setActiveWindow(window.get());
        const auto *logo = page()->findChild<QLabel *>(QStringLiteral("loginLogo"));
        ASSERT_TRUE(logo);
        // The first frame holds neither the form nor the logo, whose place
        // the form's height decides.
        EXPECT_FALSE(page()->findChild<LoginForm *>());
        EXPECT_FALSE(logo->isVisible());
        EXPECT_EQ(page()->folderPart(), LoginPage::FolderPart::pending);
        // Nothing claims the folder list is empty before it was read.
        EXPECT_FALSE(page()->folderMessage());
        // The keys go to whichever widget has the focus in the first frame. The form does not
        // exist yet, so this cannot be its user name field.
        QWidget *typedInto = QApplication::focusWidget();
        ASSERT_TRUE(typedInto);
        // "annx", Backspace and "a" give "anna". The Backspace makes sure that editing keys are
        // carried over in their order, and not just the characters.
        QTest::keyClicks(typedInto, "annx");
        QTest::keyClick(typedInto, Qt::Key_Backspace);
        QTest::keyClicks(typedInto, "a");

        // Asking whether a start-up is running is not enough here: the answer is also no before
        // the first one has begun, and the wait would end at once.
        ASSERT_TRUE(waitUntil(
            [this] { return page()->finishedStartUps() > 0 && !page()->isStartUpRunning(); }));
        ASSERT_EQ(page()->folderPart(), LoginPage::FolderPart::signInForm);
        EXPECT_TRUE(logo->isVisible());
        // Measured in window coordinates, so that a move of any parent of the logo shows as well
        // as a move of the logo itself.
        const QRect logoWithTheForm(logo->mapTo(window.get(), QPoint()), logo->size());
        QLineEdit *login = form()->loginField()->lineEdit();
        EXPECT_EQ(login->text(), QStringLiteral("anna"));
        EXPECT_EQ(QApplication::focusWidget(), login);
        // One more key shows the state of the field: if the carried text were selected, "!" would
        // replace it, and with the cursor elsewhere it would not land at the end.
        QTest::keyClicks(login, "!");
        EXPECT_EQ(login->text(), QStringLiteral("anna!"));

        // The message parts made after the first frame do not move the logo.
        ASSERT_TRUE(waitUntil([this] {
            return page()->findChild<QLabel *>(QStringLiteral("loginNoFolderMessage"))
                   && page()->findChild<QLabel *>(QStringLiteral("loginFolderDownMessage"));
        }));
        QApplication::processEvents();
        EXPECT_EQ(QRect(logo->mapTo(window.get(), QPoint()), logo->size()), logoWithTheForm);
        window.reset();
        QApplication::processEvents();
    }
}

TEST_F(LoginPageTest, TheFolderChosenStaysForTheSignInWhateverTheStartUpFindsMeanwhile)
{
    store("prod",
          {upFolder("A", QStringLiteral("Alpha")), upFolder("B", QStringLiteral("Beta"))},
          "A");
    // One answer for each of the two folders: both are probed during the first start-up.
    server.enqueueJson(200, R"({"response": true})");
    server.enqueueJson(200, R"({"response": true})");
    open();
    ASSERT_EQ(ZavoConfig::instance().zavoId, "A");

    // A resize starts a new start-up whose first probe answers late; the user
    // picks the second folder and signs in while it runs. The sign-in's answer
    // comes after the probes, which find the second folder down.
    server.enqueueJson(200, R"({"response": true})", 150ms);
    server.enqueueJson(200,
                       R"({"response": {"token": "t", "user": {"id": 7, "username": "anna", "preferences":
        "{\"applicationLanguage\": \"fr-FR\", \"themeMode\": \"dark\"}"}}})",
                       500ms);
    // The queue fits the order of the requests. The first probe takes the 150 ms answer, the
    // sign-in sent meanwhile takes the 500 ms one, and the second probe, asked once the first is
    // answered, takes this refusal. Folder choice and sign-in therefore have to happen within
    // those 150 ms.
    server.enqueueJson(503, errorEnvelope("DOWN", "down"));
    QSignalSpy started(page(), &LoginPage::startUpStarted);
    QSignalSpy ended(page(), &LoginPage::startUpFinished);
    // The size has to differ from the current one, as Qt sends no resize event otherwise and no
    // start-up would follow.
    window->resize(1300, 820);
    ASSERT_TRUE(waitUntil([&started] { return started.size() == 1; }));
    ASSERT_TRUE(page()->isStartUpRunning());
    ASSERT_TRUE(form()->folderChooser()->choose(1));
    EXPECT_EQ(ZavoConfig::instance().zavoId, "B");
    EXPECT_EQ(SettingsService::getAppConfig("prod").file->lastFolderSelected, "B");

    type("anna", "pw");
    form()->signInButton()->click();
    // The start-up ends while the sign-in's answer is still held back. This is the moment when
    // finding the chosen folder down could replace the form under a running sign-in.
    ASSERT_TRUE(waitUntil([&ended] { return ended.size() == 1; }));
    // The result of the probe is recorded, yet the page keeps the form, because the sign-in under
    // way comes first.
    EXPECT_FALSE(AppConfig::folders()[1].isUp);
    EXPECT_TRUE(page()->isSigningIn());
    EXPECT_EQ(page()->folderPart(), LoginPage::FolderPart::signInForm);
    // Queued this late because probes and loads draw on the same queue. The probes are over and
    // the sign-in is not yet answered, so no load has been asked for and none of these can go to
    // the wrong request.
    for (const char *body : {R"({"response": {"totalListCount": 0, "dataList": []}})",
                             R"({"response": []})",
                             R"({"response": {}})",
                             R"({"response": []})"})
        server.enqueueJson(200, body);
    ASSERT_TRUE(waitUntil([this] { return router->location() == "/dashboard"; }));
    // The sign-in went on with B, and its theme and language change started
    // no other start-up.
    EXPECT_EQ(ZavoConfig::instance().zavoId, "B");
    EXPECT_EQ(AppConfig::windowTitleNotifier().value(), "Zavo ERP - Beta");
    EXPECT_EQ(started.size(), 1);
    // Two folders probed by two start-ups, the one at opening and the one after the resize.
    EXPECT_EQ(paths().count("/_Info/Health"), 4);
}

TEST_F(LoginPageTest, FirstStartSelectsTheFolderAddedAndProbesIt)
{
    // Queued although there is no folder yet: it waits for the probe of the folder added below.
    server.enqueueJson(200, R"({"response": true})");
    open(false);
    AddFolderForm *added = nullptr;
    ASSERT_TRUE(waitUntil(
        [this, &added] { return (added = window->findChild<AddFolderForm *>()) != nullptr; }));
    EXPECT_EQ(page()->folderPart(), LoginPage::FolderPart::noFolder);
    // The logo is placed by the form with its folder chooser, shown or not:
    // it stays where it is when the first folder brings the form.
    const auto *logo = page()->findChild<QLabel *>(QStringLiteral("loginLogo"));
    ASSERT_TRUE(logo);
    // Lets the layout settle before the position is recorded, so that a late move is not taken for
    // one caused by the new folder.
    QApplication::processEvents();
    const QRect logoWithoutFolder(logo->mapTo(window.get(), QPoint()), logo->size());
    added->nameField()->setText(QStringLiteral("Société"));
    added->identifierField()->setText(QStringLiteral("NEW"));
    // The added folder points at the scripted server, so its probe gets the answer queued at the
    // top.
    added->apiField()->setText(server.baseUrl());
    added->addButton()->click();
    // The start-up that opened the box is still running behind it. Its end comes after the folder
    // is added, selected and probed.
    ASSERT_TRUE(waitUntil([this] { return !page()->isStartUpRunning(); }));
    EXPECT_EQ(ZavoConfig::instance().zavoId, "NEW");
    ASSERT_EQ(AppConfig::folders().size(), 1);
    EXPECT_TRUE(AppConfig::folders()[0].isUp);
    EXPECT_EQ(page()->folderPart(), LoginPage::FolderPart::signInForm);
    EXPECT_EQ(form()->folderChooser()->shownText(), QStringLiteral("Société"));
    // The new folder is saved as the last one selected without the user having picked it in the
    // chooser.
    EXPECT_EQ(SettingsService::getAppConfig("prod").file->lastFolderSelected, "NEW");
    QApplication::processEvents();
    EXPECT_TRUE(form()->folderChooser()->isVisible());
    EXPECT_EQ(QRect(logo->mapTo(window.get(), QPoint()), logo->size()), logoWithoutFolder);
}

TEST_F(LoginPageTest, ClosingTheWindowWhileTheStartUpRunsIsSafe)
{
    for (const bool asking : {false, true}) {
        SCOPED_TRACE(asking ? "add-folder dialog open" : "probe under way");
        AppConfig::resetState();
        // The second round needs preferences without a folder to make the box appear. The first
        // round has stored one in preferences.ini, so another file is used.
        PreferencesStore::useFile(dir.filePath(asking ? "empty.ini" : "preferences.ini"));
        if (!asking)
            store("prod", {upFolder("A", QStringLiteral("Alpha"))});
        server.enqueueJson(200, R"({"response": true})", 300ms);
        open(false);
        // The page is tested for null first, as it may not be there yet when the wait begins.
        ASSERT_TRUE(waitUntil([this] { return page() && page()->isStartUpRunning(); }));
        if (asking) {
            ASSERT_TRUE(
                waitUntil([this] { return window->findChild<AddFolderForm *>() != nullptr; }));
        }
        window.reset();
        router = nullptr;
        // Longer than the 300 ms of the probe's answer, so that it comes due after the page is
        // gone. Anything in the start-up that still held on to the page would be run here.
        QTest::qWait(400);
        QApplication::processEvents();
    }
    // Reaching this line is the result: the test has no value to compare, it fails by crashing.
    SUCCEED();
}

} // namespace
} // namespace zavo
