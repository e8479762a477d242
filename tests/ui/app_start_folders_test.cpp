// The folder start-up: first start asks for a folder (filled in with the one
// the process was started with, if any), folders are probed one after the
// other and their marks saved, an unreadable configuration is kept aside and
// replaced, and a run never writes into another environment.
#include "api_test_fixture.h"
#include "components/add_folder_form.h"
#include "components/toast.h"
#include "core/zavo_config.h"
#include "disk_full_at.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "pages/login/folder_new_view.h"
#include "scoped_environment_variable.h"
#include "services/app_config.h"
#include "services/application_service.h"
#include "services/preferences_store.h"
#include "services/settings_service.h"
#include "wait_for.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace zavo {
namespace {

using namespace std::chrono_literals;
using test::waitFor;
using test::waitUntil;

// Gives each test its own preferences file, a cleared folder list and a visible window for the
// dialogs. PreferencesStore, AppConfig and ZavoConfig are shared by the whole process, so whatever
// a test leaves in them would reach the next one unless it is reset here.
class FolderStartUpTest : public test::ApiTestFixture
{
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The file lies in the temporary directory, which is deleted together with the fixture, so
        // folders stored by one test are not found by another.
        PreferencesStore::useFile(dir.filePath(QStringLiteral("preferences.ini")));
        AppConfig::resetState();
        ZavoConfig::setInstance(ZavoConfig{});
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        window->show();
        // Tests send clicks and keys and wait for the focus, which needs a window that is really
        // on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // The window goes first: it owns the dialogs and toasts, which are thus destroyed before
        // the shared state is reset and the base fixture torn down.
        window.reset();
        PreferencesStore::useFile(QString());
        AppConfig::resetState();
        ApiTestFixture::TearDown();
    }

    // Runs a start that needs no answer from the user and returns its outcome; nullopt is success.
    // A run that exceeds the 15 seconds yields the text "not finished", because result() on an
    // unfinished future would block, and a caller expecting nullopt then fails instead of hanging.
    std::optional<QString> run(ApplicationService &service)
    {
        auto future = service.initApplication();
        EXPECT_TRUE(waitFor(future, 15s));
        return future.isFinished() ? future.result()
                                   : std::optional<QString>(QStringLiteral("not finished"));
    }
    // Saves the list through the same service the application uses, so a test begins as if an
    // earlier run had left these folders.
    static void store(const QString &environment, const QList<Folder> &folders)
    {
        AppConfigFile file;
        file.folders = folders;
        SettingsService::saveAppConfig(file, environment);
    }
    // Reads back what was saved, not the list in memory. A configuration that can't be read gives
    // an empty list, so callers assert the size before they index into it.
    static QList<Folder> storedFolders(const QString &environment)
    {
        const ConfigRead read = SettingsService::getAppConfig(environment);
        return read.file ? read.file->folders : QList<Folder>{};
    }
    // Searches the window's whole widget tree; null means that no folder box is there.
    AddFolderForm *addFolderForm() const { return window->findChild<AddFolderForm *>(); }

    QTemporaryDir dir;
    std::unique_ptr<QWidget> window;
    int refreshes = 0;
};

// The folder a start names in its environment (scripts/run names the local
// server's demo folder); a null value leaves the variable out.
struct StartedWithFolder
{
    StartedWithFolder(const QByteArray &identifier, const QByteArray &api)
        : identifier("ZAVO_FIRST_FOLDER", identifier)
        , api("ZAVO_FIRST_FOLDER_API", api)
    {}
    // Both variables are held as long as this object lives, so a test keeps it as a named local
    // until the start has read them.
    test::ScopedEnvironmentVariable identifier;
    test::ScopedEnvironmentVariable api;
};

// The stored marks are false, true, false and must end as true, false, false: Alpha and Beta
// change, while Gamma is probed and stays down.
TEST_F(FolderStartUpTest, ProbesEachFolderInTurnAndSavesTheMarks)
{
    // Nothing listens on this port, so Beta's probe fails without reaching the scripted server.
    // That is why two answers are queued for three folders.
    const QString down
        = QStringLiteral("http://127.0.0.1:%1").arg(test::ScriptedServer::closedPort());
    store("prod",
          {Folder{server.baseUrl(), false, "A", "Alpha"},
           Folder{down, true, "B", "Beta"},
           Folder{server.baseUrl(), false, "C", "Gamma"}});
    // A payload of false is still an answer: up. An error envelope is down.
    server.enqueueJson(200, R"({"response": false})");
    // The second answer is meant for Gamma. This holds only because the folders are probed in list
    // order, one at a time.
    server.enqueueJson(
        500, R"({"error": {"error": {"errorCode": "X", "errorMessage": "m", "errorDescription": "d",
                                "errorDebugMessage": ""}}})");

    ApplicationService service(window.get(), FolderNewView::startUpPrompts(window.get()), [this] {
        ++refreshes;
    });
    EXPECT_EQ(run(service), std::nullopt);

    const QList<Folder> saved = storedFolders("prod");
    ASSERT_EQ(saved.size(), 3);
    EXPECT_TRUE(saved[0].isUp);
    EXPECT_FALSE(saved[1].isUp);
    EXPECT_FALSE(saved[2].isUp);
    // Alpha and Gamma only; Beta's request went to the closed port.
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].path, "/_Info/Health");
    // The configuration in use afterwards is that of Alpha, the first folder and the only one up.
    EXPECT_EQ(ZavoConfig::instance().zavoId, "A");
    // A lower bound, so further refreshes during the run don't break the test.
    EXPECT_GE(refreshes, 2);
    EXPECT_EQ(addFolderForm(), nullptr);
}

// A folder kept by an older version with a user name and password in its
// address: the list is written again without them, and the probe goes to
// the same server without them.
TEST_F(FolderStartUpTest, AFolderKeptWithCredentialsInItsAddressLosesThemAtStart)
{
    QString withCredentials = server.baseUrl();
    withCredentials.insert(withCredentials.indexOf(QLatin1String("//")) + 2,
                           QLatin1String("anna:secret@"));
    store("prod", {Folder{withCredentials, false, "A", "Alpha"}});
    server.enqueueJson(200, R"({"response": true})");

    ApplicationService service(window.get(), FolderNewView::startUpPrompts(window.get()), [] {});
    EXPECT_EQ(run(service), std::nullopt);

    const QList<Folder> saved = storedFolders("prod");
    ASSERT_EQ(saved.size(), 1);
    // Compared as std::string, which gtest prints readably when the check fails.
    EXPECT_EQ(saved[0].api.toStdString(), server.baseUrl().toStdString());
    EXPECT_TRUE(saved[0].isUp);
    // The list in memory must be cleaned as well, not just the saved one.
    EXPECT_EQ(AppConfig::folders().at(0).api.toStdString(), server.baseUrl().toStdString());
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_FALSE(server.requests()[0].hasHeader("Authorization"));
}

// The same on a disk that fills up, for a run that ends before its last save
// (the environment switched meanwhile): the run finishes with the failure of
// the save that was to take the credentials off the disk.
TEST_F(FolderStartUpTest, ARunEndedBeforeItsLastSaveTellsTheCredentialsWereNotTakenOut)
{
    QString withCredentials = server.baseUrl();
    withCredentials.insert(withCredentials.indexOf(QLatin1String("//")) + 2,
                           QLatin1String("anna:secret@"));
    store("prod", {Folder{withCredentials, false, "A", "Alpha"}});
    // The delay holds the probe open long enough for the environment to be switched before the
    // answer arrives.
    server.enqueueJson(200, R"({"response": true})", 300ms);

    ApplicationService service(window.get(), FolderNewView::startUpPrompts(window.get()), [] {});
    // Declared outside the block below so that the outcome can be checked once the disk limit is
    // gone.
    bool finished = false;
    std::optional<QString> result;
    {
        // Set up after store(), which has to save the address in full, and kept only until the run
        // has ended.
        const DiskFullAt full(64);
        QFuture<std::optional<QString>> future = service.initApplication();
        // A received request shows that the run is in the middle of its probe, the moment at which
        // the switch has to happen.
        const bool probing = waitUntil([this] { return !server.requests().isEmpty(); });
        AppConfig::setEnvironment("staging");
        // If no request came, the wait is skipped and finished stays false, which fails the
        // assertion after the block.
        finished = probing && waitFor(future, 15s);
        if (finished)
            result = future.result();
    }
    ASSERT_TRUE(finished);
    // Being cut short by the switch must not hide the failed save: the run returns its message
    // instead of nullopt.
    EXPECT_EQ(result, std::optional<QString>("Unable to save configuration."));
}

// Nothing is stored beforehand. The start is not made through run(), since its future stays open
// until the box is answered and the test has to fill it in meanwhile.
TEST_F(FolderStartUpTest, FirstStartAsksForAFolderThatSurvivesARestart)
{
    server.enqueueJson(200, R"({"response": true})");
    ApplicationService service(window.get(), FolderNewView::startUpPrompts(window.get()), [] {});
    auto future = service.initApplication();
    ASSERT_TRUE(waitUntil([this] { return addFolderForm() != nullptr; }));
    AddFolderForm *form = addFolderForm();
    EXPECT_FALSE(future.isFinished());

    // A click outside and Escape leave it open.
    ModalLayer *layer = ModalLayer::topLayer(window.get());
    ASSERT_NE(layer, nullptr);
    // The point lies in the corner of the layer, away from the box.
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::keyClick(form->nameField(), Qt::Key_Escape);
    // Lets a close that was merely queued take effect, so that the next check can't pass too
    // early.
    QApplication::processEvents();
    ASSERT_NE(addFolderForm(), nullptr);

    EXPECT_FALSE(form->addButton()->isEnabled());
    form->nameField()->setText(QStringLiteral("Société"));
    form->identifierField()->setText(QStringLiteral("DEMO"));
    // Name and identifier are filled by now, so only the scheme of the address can keep the button
    // disabled.
    form->apiField()->setText(QStringLiteral("ftp://wrong"));
    EXPECT_FALSE(form->addButton()->isEnabled());
    form->apiField()->setText(server.baseUrl() + "/");
    ASSERT_TRUE(form->addButton()->isEnabled());
    form->addButton()->click();

    ASSERT_TRUE(waitFor(future, 15s));
    EXPECT_EQ(future.result(), std::nullopt);
    const QList<Folder> saved = storedFolders("prod");
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].api, server.baseUrl());
    // The new folder was probed in the same run, using up the single queued answer.
    EXPECT_TRUE(saved[0].isUp);
    // The accented letters check that a name outside ASCII survives the way to the disk and back.
    EXPECT_EQ(AppConfig::displayText(saved[0].name), QStringLiteral("Société"));

    // The next process finds it and asks nothing.
    PreferencesStore::useFile(dir.filePath(QStringLiteral("preferences.ini")));
    // Clears the list in memory, so the folder found by the second start can only come from the
    // file.
    AppConfig::resetState();
    server.enqueueJson(200, R"({"response": true})");
    ApplicationService again(window.get(), FolderNewView::startUpPrompts(window.get()), [] {});
    EXPECT_EQ(run(again), std::nullopt);
    EXPECT_EQ(AppConfig::folders().size(), 1);
    EXPECT_EQ(addFolderForm(), nullptr);
}

TEST_F(FolderStartUpTest, UnreadableConfigurationIsKeptAsideThenReplaced)
{
    // Written directly to the store, past SettingsService, so that the entry exists but can't be
    // read as a configuration.
    PreferencesStore::instance().write("zavo_config_prod.zav", "not a stored document");
    // This folder exists only in memory. With the stored list unreadable, it is the one that is
    // probed and then saved in the replacement.
    AppConfig::folders().append(Folder{server.baseUrl(), false, "M", "Memory"});
    server.enqueueJson(200, R"({"response": true})");

    ApplicationService service(window.get(), FolderNewView::startUpPrompts(window.get()), [] {});
    // The run still counts as a success; the unreadable configuration is reported by a toast, not
    // by the result.
    EXPECT_EQ(run(service), std::nullopt);

    // The old text must be kept unchanged, under the same name with .bak added.
    EXPECT_EQ(PreferencesStore::instance().read("zavo_config_prod.zav.bak"),
              QStringLiteral("not a stored document"));
    const QList<Folder> saved = storedFolders("prod");
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].zavoId, "M");
    ToastHost *toasts = ToastHost::existing(window.get());
    ASSERT_NE(toasts, nullptr);
    ASSERT_EQ(toasts->toasts().size(), 1);
    EXPECT_EQ(toasts->toasts()[0]->title(), "Unable to retrieve configuration.");
    // The message has to name the kept copy so that the user can find it.
    EXPECT_TRUE(toasts->toasts()[0]->subtitle()->contains("zavo_config_prod.zav.bak"));
}

TEST_F(FolderStartUpTest, RunStopsWhenTheEnvironmentChanges)
{
    // Two folders but one queued answer: the run has to end before it probes Beta.
    store("prod",
          {Folder{server.baseUrl(), false, "A", "Alpha"},
           Folder{server.baseUrl(), false, "B", "Beta"}});
    store("staging", {Folder{"http://s", false, "S", "Staging"}});
    // The first probe answers late; the user switches meanwhile.
    server.enqueueJson(200, R"({"response": true})", 300ms);

    ApplicationService service(window.get(), FolderNewView::startUpPrompts(window.get()), [] {});
    auto future = service.initApplication();
    // Switching before the request arrived would test a run that had not begun probing.
    ASSERT_TRUE(waitUntil([this] { return !server.requests().isEmpty(); }));
    AppConfig::setEnvironment("staging");
    ASSERT_TRUE(waitFor(future, 15s));

    EXPECT_EQ(server.requests().size(), 1);
    // The late answer must not bring the production folders back into the list of the new
    // environment.
    EXPECT_TRUE(AppConfig::folders().isEmpty());
    const QList<Folder> staging = storedFolders("staging");
    ASSERT_EQ(staging.size(), 1);
    EXPECT_EQ(staging[0].zavoId, "S");
    // Ending early must not shorten the production list either: Beta stays stored although it was
    // not probed.
    EXPECT_EQ(storedFolders("prod").size(), 2);
}

TEST_F(FolderStartUpTest, FirstStartOffersTheFolderTheProcessWasStartedWithAndEnterAddsIt)
{
    // Set before the service starts, so the variables are in place whenever the start reads them.
    const StartedWithFolder demo("DEMO", server.baseUrl().toUtf8());
    server.enqueueJson(200, R"({"response": true})");
    ApplicationService service(window.get(), FolderNewView::startUpPrompts(window.get()), [] {});
    auto future = service.initApplication();
    ASSERT_TRUE(waitUntil([this] { return addFolderForm() != nullptr; }));
    AddFolderForm *form = addFolderForm();
    // The environment gives an identifier but no name, so the identifier fills both fields.
    EXPECT_EQ(form->nameField()->text(), "DEMO");
    EXPECT_EQ(form->identifierField()->text(), "DEMO");
    EXPECT_EQ(form->apiField()->text(), server.baseUrl());
    EXPECT_TRUE(form->addButton()->isEnabled());
    EXPECT_TRUE(AppConfig::folders().isEmpty()) << "offered, not added before the user confirms";

    // Enter where the focus is adds it, as typed by hand.
    ASSERT_TRUE(waitUntil([form] { return QApplication::focusWidget() == form->nameField(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitFor(future, 15s));
    EXPECT_EQ(future.result(), std::nullopt);
    EXPECT_EQ(addFolderForm(), nullptr);
    const QList<Folder> saved = storedFolders("prod");
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].zavoId, "DEMO");
    EXPECT_EQ(saved[0].name, "DEMO");
    EXPECT_EQ(saved[0].api, server.baseUrl());
    EXPECT_TRUE(saved[0].isUp);
    EXPECT_EQ(ZavoConfig::instance().zavoId, "DEMO");
    // One probe for the added folder, and none while it was merely offered.
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(FolderStartUpTest, AFirstStartWithoutAUsableOfferShowsTheBoxAsTheUserLeftIt)
{
    // An offer needs both values: with one missing, the fields stay empty. With both present they
    // are shown as given, even when the form then refuses the address.
    const struct
    {
        const char *label;
        QByteArray identifier, api;
        const char *shownName, *shownApi;
    } cases[] = {
        {"nothing offered", QByteArray(), QByteArray(), "", ""},
        {"an address of another scheme",
         "DEMO",
         "ftp://127.0.0.1:8080",
         "DEMO",
         "ftp://127.0.0.1:8080"},
        {"an address without scheme", "DEMO", "127.0.0.1:8080", "DEMO", "127.0.0.1:8080"},
        {"an identifier alone", "DEMO", QByteArray(), "", ""},
        {"an address alone", QByteArray(), "http://127.0.0.1:8080", "", ""},
    };
    for (const auto &offer : cases) {
        SCOPED_TRACE(offer.label);
        const StartedWithFolder started(offer.identifier, offer.api);
        // SetUp runs once for the whole loop, so each round clears the state left by the one
        // before.
        AppConfig::resetState();
        ApplicationService service(window.get(), FolderNewView::startUpPrompts(window.get()), [] {});
        auto future = service.initApplication();
        ASSERT_TRUE(waitUntil([this] { return addFolderForm() != nullptr; }));
        AddFolderForm *form = addFolderForm();
        EXPECT_EQ(form->nameField()->text(), offer.shownName);
        EXPECT_EQ(form->identifierField()->text(), offer.shownName);
        EXPECT_EQ(form->apiField()->text(), offer.shownApi);
        EXPECT_EQ(form->apiField()->placeholderText(), "https://erp.example.com");
        // An address the form would refuse typed is refused offered.
        EXPECT_FALSE(form->addButton()->isEnabled());
        // Return must not get around the disabled button.
        QTest::keyClick(form->nameField(), Qt::Key_Return);
        QApplication::processEvents();
        // Compares the pointer: it must be the same box, not a new one opened after the first was
        // closed.
        EXPECT_EQ(addFolderForm(), form);
        EXPECT_TRUE(AppConfig::folders().isEmpty());
        EXPECT_FALSE(future.isFinished());
        // Closing the box without adding a folder must end the run too, or the future would stay
        // open.
        DialogHelper::close(form);
        ASSERT_TRUE(waitFor(future, 15s));
        // The box may outlive the end of the run for a moment. It has to be gone before the next
        // round, whose search could otherwise find the old form.
        ASSERT_TRUE(waitUntil([this] { return addFolderForm() == nullptr; }));
    }
}

TEST_F(FolderStartUpTest, TheOfferIsNeverAddedBesideKnownFoldersNorInStaging)
{
    // Stays set for both halves of the test, so the empty fields in staging can't be explained by
    // a missing offer.
    const StartedWithFolder demo("DEMO", server.baseUrl().toUtf8());
    store("prod", {Folder{server.baseUrl(), true, "A", "Alpha"}});
    server.enqueueJson(200, R"({"response": true})");
    ApplicationService service(window.get(), FolderNewView::startUpPrompts(window.get()), [] {});
    EXPECT_EQ(run(service), std::nullopt);
    EXPECT_EQ(addFolderForm(), nullptr);
    ASSERT_EQ(AppConfig::folders().size(), 1);
    EXPECT_EQ(AppConfig::folders()[0].zavoId, "A");
    // The offered folder must not have been saved beside Alpha either.
    ASSERT_EQ(storedFolders("prod").size(), 1);

    // The other environment's first start asks for its own folder.
    AppConfig::setEnvironment(AppConfig::kStaging);
    ApplicationService staging(window.get(), FolderNewView::startUpPrompts(window.get()), [] {});
    auto future = staging.initApplication();
    ASSERT_TRUE(waitUntil([this] { return addFolderForm() != nullptr; }));
    EXPECT_TRUE(addFolderForm()->nameField()->text().isEmpty());
    EXPECT_TRUE(addFolderForm()->apiField()->text().isEmpty());
    // Closed unanswered, so staging must end without a stored folder.
    DialogHelper::close(addFolderForm());
    ASSERT_TRUE(waitFor(future, 15s));
    EXPECT_TRUE(storedFolders("staging").isEmpty());
    // The start in staging must leave the production list as it was.
    EXPECT_EQ(storedFolders("prod").size(), 1);
}

} // namespace
} // namespace zavo
