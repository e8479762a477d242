// The "EDI" and "Volumes Distants" tabs of the settings as the administrator
// meets them against the local server and its demo volume of partner files:
// a simulation and a run of the demo task file by file, the question before
// the real import, a save, a new task and a new volume, the volume's listing,
// the refusals of the server, a run that times out and the question before a
// click on another volume drops what was typed.
//
// With ZAVO_SCREENSHOT_DIR set, both tabs and both creation dialogs are saved
// in both themes.
#include "clerk_typist.h"
#include "components/audit/audit_view.h"
#include "components/data_list/zavo_data_list.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/edi/zavo_edi_import_config_view.h"
#include "components/toast.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "notifier/import_task_settings_change_notifier.h"
#include "notifier/remote_volume_settings_change_notifier.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/edi_and_volumes/import_edi/import_edi_settings_view.h"
#include "pages/settings/edi_and_volumes/import_edi/import_task_create_dialog.h"
#include "pages/settings/edi_and_volumes/import_edi/import_task_run_view.h"
#include "pages/settings/edi_and_volumes/remote_volumes/remote_volume_create_dialog.h"
#include "pages/settings/edi_and_volumes/remote_volumes/remote_volume_files_view.h"
#include "pages/settings/edi_and_volumes/remote_volumes/remote_volumes_settings_view.h"
#include "pages/settings/settings_tab_view.h"
#include "services/data_import/import_service.h"
#include "services/data_import/remote_volume_service.h"
#include "services/sale/sale_service.h"
#include "shell_ways_out.h"
#include "theme/components/zavo_elevated_button.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

// Fixture of the walks through both tabs. The server and its volume root are made once for a suite
// and shared by its tests, while startSignedInShell() opens the window within each test. What one
// test stores therefore meets the tests of the same suite that follow it, which is why some walks
// put values back or accept a list longer than the demo data.
class SettingsEdiWalk : public HostedAppTest
{
protected:
    // The demo volume's files land in a volume root of this suite's own.
    static void SetUpTestSuite()
    {
        // The folder has to exist before the server starts, as its path is one of the start
        // arguments. The arguments of demoFolder() come after it.
        m_volumeRoot = std::make_unique<QTemporaryDir>();
        m_server = std::make_unique<LocalServerProcess>();
        m_started = m_server->start(QStringList{"--db", ":memory:", "--test-admin", "--volume-root",
                                                m_volumeRoot->path()}
                                    + demoFolder());
    }
    static void TearDownTestSuite()
    {
        // The server goes before the folder: destroying the QTemporaryDir deletes the files, which
        // the process works on as long as it runs.
        m_server.reset();
        m_volumeRoot.reset();
    }

    // Opens the settings from the side bar, clicks the tab header at `index` and hands back its
    // view as a `View`. The walks use 7 for the import tasks and 8 for the remote volumes. A page
    // or view that does not come gives nullptr after a recorded failure or the null page test, and
    // the callers assert on the pointer. The checks are EXPECT because ASSERT needs a function
    // that returns void.
    template<class View>
    View *openTab(int index)
    {
        auto *shell = window->findChild<ShellRouteWrapper *>();
        EXPECT_TRUE(shell->sideBar()->activate(tx("Settings", "Paramètres")));
        auto *settings = page<GeneralSettingsPage>();
        if (!settings)
            return nullptr;
        click(settings->tabs()->tabHeader(index));
        View *view = nullptr;
        // The cast stays null while another tab's view is the current one, so the poll ends only
        // when the tab that was asked for is shown, and not merely when some view is.
        EXPECT_TRUE(waitUntil([&] {
            view = qobject_cast<View *>(settings->tabs()->currentView());
            return view != nullptr;
        })) << "not so within 5 s";
        return view;
    }

    // The newest notice of `kind` (the host lists them top to bottom, the
    // newest on top).
    std::optional<QString> lastToast(ToastKind kind) const
    {
        // The host is listed newest first, so the first match is the newest. The walk's own window
        // is the only one searched. A notice without a subtitle gives nullopt, just as no notice
        // at all does.
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                if (toast->kind() == kind)
                    return toast->subtitle();
        return std::nullopt;
    }

    // Waits until the newest notice of `kind` has exactly `text` as its subtitle. A newer notice
    // of the same kind hides an older one from this test, and an older one with the same text that
    // is still up would meet it at once, so successive steps need texts or kinds that differ.
    bool waitToast(ToastKind kind, const QString &text, std::chrono::milliseconds deadline = 20s)
    {
        return waitUntil([&] { return lastToast(kind) == text; }, deadline);
    }

    // A refusal's notice is titled with the server's message.
    QStringList errorTitles() const
    {
        // Unlike lastToast(), this looks through the hosts of all top-level widgets, so a notice
        // raised on a window other than the walk's own is found too. It collects titles, not
        // subtitles.
        QStringList titles;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (ToastHost *host = ToastHost::existing(top))
                for (ZavoToast *toast : host->toasts())
                    if (toast->kind() == ToastKind::error)
                        titles.append(toast->title());
        return titles;
    }

    QString lastErrorTitle() const { return errorTitles().isEmpty() ? QString() : errorTitles().last(); }

    // One "title: subtitle" for each notice in the window, joined by bars. It mostly explains a
    // failed check, but the creation of a volume also searches it for the refusal of a duplicate
    // code.
    QString shownToasts() const
    {
        QStringList shown;
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                shown << toast->title() + ": " + toast->subtitle().value_or(QString());
        return shown.join(" | ");
    }

    // The labels of the dialog on top, joined.
    QString topTexts() const
    {
        // With no dialog open the result is an empty string, so a contains() on it fails instead
        // of crashing. Labels alone are read: what stands in entry fields or on buttons is not
        // part of the text.
        QStringList texts;
        if (topLayer())
            for (QLabel *label : topLayer()->findChildren<QLabel *>())
                texts << label->text();
        return texts.join('\n');
    }

    // `typed` in `field`, then a save the server answers without its record:
    // told in a dialog, no success notice, and the entry stays to save.
    void expectUnmadeSaveTold(ZavoTextForm *field, QAbstractButton *save, const char *route,
                              const QString &typed)
    {
        // The text is typed before the fault is set, so the next write on `route` is the save
        // clicked just below. `typed` has to differ from the stored value, or there would be
        // nothing to save.
        typeInto(field, typed);
        failNextWrite(route, WriteFailure::unmade);
        click(save);
        EXPECT_TRUE(toldNotMade(true));
        // toldNotMade() is checked with EXPECT, so the walk goes on even when no dialog came; the
        // test on topLayer() keeps the close from being tried without one.
        if (topLayer())
            closeTopDialog();
        EXPECT_TRUE(toasts(ToastKind::success).isEmpty()) << shownToasts().toStdString();
        EXPECT_EQ(field->text(), typed) << "the entry stays to save";
        EXPECT_TRUE(save->isEnabled());
    }

    // The tab at `index` opened while its list's read fails in each way in
    // turn (the first read, then each "Actualiser"): the list says it could
    // not be read and shows no row, and reads again once the server answers.
    template<class View>
    void expectFailedReadsTold(int index, const char *route, ZavoDataListBase *(*listOf)(View *))
    {
        // Opens the tab and takes it through four failed reads and one good one. It asserts, so it
        // must return void, and `listOf` gives it the list inside the view, whose type differs
        // between the two tabs.
        const QList<ReadFailure> failures{ReadFailure::serverError, ReadFailure::cutOff,
                                          ReadFailure::notJson, ReadFailure::refused};
        // The first failure has to be in place before the tab opens, because opening it starts the
        // first read.
        failReads(route, failures.first());
        View *view = openTab<View>(index);
        ASSERT_NE(view, nullptr) << route;
        ZavoDataListBase *list = listOf(view);
        // The button is looked up afresh at each use instead of being kept, and `unread` tests it
        // for null before asking whether it is visible. A list counts as unread once its loading
        // has ended and the button shows.
        const auto retry = [list] { return listRetry(list); };
        const auto unread = [list, retry] {
            return !list->isLoading() && retry() && retry()->isVisible();
        };
        // Each round checks the failure set before it, then prepares the answer to the read its
        // own click starts. Round 0 sees serverError and sets cutOff, round 1 sees cutOff and sets
        // notJson, round 2 sets refused, and round 3 sees refused and removes the faults, so the
        // fifth read succeeds.
        for (int i = 0; i < failures.size(); ++i) {
            const std::string what = std::string(route) + ", " + failureName(failures[i]).toStdString();
            ASSERT_TRUE(waitUntil(unread, 10s)) << what << ": " << list->footerLabel()->text().toStdString();
            EXPECT_TRUE(list->isVisible()) << what;
            expectListUnread(list, what);
            if (i + 1 < failures.size())
                failReads(route, failures[i + 1]);
            else
                deleteFaults();
            click(retry());
            // The click must be seen to take effect before the next round. Otherwise `unread`
            // could still hold from the failure before, and the round would check the old state
            // under the new failure's name.
            EXPECT_TRUE(waitUntil([list, retry] { return list->isLoading() || !retry()->isVisible(); }))
                << what;
        }
        // The last click has started a read without faults. Rows are required as well as the end
        // of loading, since a failed read also ends the loading but leaves the list empty.
        ASSERT_TRUE(waitUntil([list] { return !list->isLoading() && list->model()->rowCount() > 0; }, 10s))
            << route;
        EXPECT_FALSE(retry()->isVisible()) << route;
    }

    // The derived fixtures share this one variable. That works because the suites run one after
    // the other and each tears its folder down before the next sets its own up.
    static inline std::unique_ptr<QTemporaryDir> m_volumeRoot;
};

// Runs the same check on both tabs from a table of named cases. After the refused save each case
// asks the server directly, so that the stored value is compared and not what the page shows.
TEST_F(SettingsEdiWalk, ASaveAnsweredWithoutItsRecordIsToldAndTheEntryStaysToSave)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    const struct
    {
        const char *what;
        std::function<void()> walk;
    } cases[] = {
        {"an import task",
         [this] {
             auto *edi = openTab<ImportEdiSettingsView>(7);
             ASSERT_NE(edi, nullptr);
             ASSERT_TRUE(waitUntil([edi] {
                 return !edi->notifier().isLoading() && !edi->tasks().isEmpty();
             }));
             edi->selectTask(0);
             // A copy, not a reference: the value is needed again after the save and the search,
             // when the view's own list may have been replaced.
             const ImportTask before = edi->tasks()[0];
             expectUnmadeSaveTold(edi->patternField(), edi->saveButton(),
                                  "/DataManagement/ImportTask/Update", QStringLiteral("*.nonfait"));
             // The service is called without the view, whose list would not show a change the
             // server had made but left out of its answer.
             const auto stored = awaited(ImportService::searchImportTaskAsync());
             ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
             for (const ImportTask &task : stored.response->dataList)
                 if (task.id == before.id)
                     EXPECT_EQ(task.filePattern, before.filePattern) << "the server kept its pattern";
             typeInto(edi->patternField(), before.filePattern.value_or(QString())); // nothing left to save
         }},
        {"a remote volume",
         [this] {
             auto *volumes = openTab<RemoteVolumesSettingsView>(8);
             ASSERT_NE(volumes, nullptr);
             ASSERT_TRUE(waitUntil([volumes] {
                 return !volumes->notifier().isLoading() && !volumes->volumes().isEmpty();
             }));
             volumes->selectVolume(0);
             const RemoteVolume before = volumes->volumes()[0];
             expectUnmadeSaveTold(volumes->field("complements"), volumes->saveButton(),
                                  "/RemoteVolume/Update", QStringLiteral("Pas enregistré"));
             // Empty filters ask for the volumes without narrowing the search; the one edited is
             // then found by its id, whatever its place in the answer.
             const auto stored = awaited(RemoteVolumeService::search(RemoteVolumeFilters{}));
             ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
             for (const RemoteVolume &volume : stored.response->dataList)
                 if (volume.id == before.id)
                     EXPECT_EQ(volume.complements, before.complements) << "the server kept its text";
             typeInto(volumes->field("complements"), before.complements.value_or(QString()));
         }},
    };
    // An ASSERT inside a case leaves that case's lambda and not the test, so the fatal failure is
    // looked for here before the next case opens its tab. The trace names the case in the
    // messages.
    for (const auto &one : cases) {
        SCOPED_TRACE(one.what);
        one.walk();
        if (HasFatalFailure())
            return;
    }
}

// Folders of their own: these walks count the import tasks and the orders the
// demo task imports, which the other walks add to.
class DemoImportTaskWalk : public SettingsEdiWalk
{};
// Deriving is enough to get a server of its own: the test framework runs SetUpTestSuite() once for
// each fixture class, so the demo tasks and files start afresh here although the class adds
// nothing.
class ImportTaskFaultsWalk : public SettingsEdiWalk
{};

// One long walk in which the steps build on each other: the counts of the second run depend on
// what the first imported, and the pattern typed at the start is saved only after both runs. It
// needs the untouched demo data, with a single task and no order imported yet.
TEST_F(DemoImportTaskWalk, TheAdministratorSimulatesRunsAndEditsTheDemoTask)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    auto *edi = openTab<ImportEdiSettingsView>(7);
    ASSERT_NE(edi, nullptr);
    ASSERT_TRUE(waitUntil([edi] { return !edi->notifier().isLoading() && edi->tasks().size() == 1; }));
    ASSERT_TRUE(edi->selectedTask()) << "the first task is selected";
    EXPECT_EQ(edi->selectedTask()->fileFormat, QStringLiteral("QTR-MARVELIN"));
    EXPECT_EQ(edi->volumeField()->text(), QStringLiteral("Dépôt EDI Marvelin"));
    EXPECT_EQ(edi->patternField()->text(), QStringLiteral("MARVELIN_*.xlsx"));
    ASSERT_TRUE(edi->reportedConfig().customer) << "the task's customer, by its id until it is read";
    ASSERT_TRUE(waitUntil([edi] { return !edi->reportedConfig().customer->code.isEmpty(); }))
        << "the task's customer loads into the panel";
    EXPECT_EQ(edi->reportedConfig().customer->code, QStringLiteral("C0003"));
    ASSERT_TRUE(edi->reportedConfig().segment);
    EXPECT_EQ(edi->reportedConfig().segment->id, 118);
    screenshots(QStringLiteral("settings_edi"));

    // An unsaved pattern survives the run's redraws.
    typeInto(edi->patternField(), QStringLiteral("MARVELIN_2025*.xlsx"));
    // Both the stored pattern and the one just typed match names such as
    // MARVELIN_20250307_003.xlsx, so the narrower text does not change which of these files would
    // be found.
    click(edi->simulateButton());
    // Checked with no wait after the click, so the run has to be marked as started within the
    // click itself. Both buttons are off while it lasts, which keeps a simulation and an import
    // from overlapping.
    EXPECT_TRUE(edi->isRunning());
    EXPECT_FALSE(edi->simulateButton()->isEnabled());
    EXPECT_FALSE(edi->runButton()->isEnabled());
    // The kind of notice follows the counts as well as the text does: 2 successes and 1 error out
    // of 3 files give a warning, while the later run with 0 successes out of 1 gives an error.
    const QString simulated = tx("Simulation done: 3 file(s) found (2 success(es), 1 error(s))",
                                 "Simulation terminée: 3 fichier(s) trouvé(s) (2 succès, 1 erreur(s))");
    ASSERT_TRUE(waitToast(ToastKind::warning, simulated));
    ASSERT_NE(edi->runView()->statusLabel(), nullptr);
    EXPECT_EQ(edi->runView()->statusLabel()->text(),
              tx("Finished with errors", "Terminé avec des erreurs"));
    // contains() on a list of strings compares whole entries, so the code line and the file name
    // each have to be an entry of the details exactly as written here.
    EXPECT_TRUE(edi->runView()->detailTexts().contains(QStringLiteral("Code: UNKNOWN_PRODUCT")));
    EXPECT_TRUE(edi->runView()->detailTexts().contains(QStringLiteral("MARVELIN_20250307_003.xlsx")));
    EXPECT_TRUE(edi->simulateButton()->isEnabled());
    EXPECT_EQ(edi->patternField()->text(), QStringLiteral("MARVELIN_2025*.xlsx"));
    screenshots(QStringLiteral("settings_edi_simulation"));

    // The real import asks first; Cancel sends nothing.
    click(edi->runButton());
    ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }));
    EXPECT_TRUE(topTexts().contains(QStringLiteral("EDI-MARVELIN - QTR-MARVELIN")));
    answerQuestion(false);
    ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));
    // After "no" neither the run nor its progress may have begun. The same button is then clicked
    // again and answered "yes", which shows that the refusal left it usable.
    EXPECT_FALSE(edi->isRunning());
    QTest::qWait(300); // the question has gone
    click(edi->runButton());
    ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }));
    // The wait above proves only that a layer exists. The fixed pause gives the question time to
    // finish opening before it is answered.
    QTest::qWait(300); // the question has opened
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([edi] { return edi->isRunning() || edi->runResult().has_value(); }))
        << "the confirmed run starts";
    const QString imported = tx("Execution done: 3 file(s) imported (2 success(es), 1 error(s))",
                                "Exécution terminée: 3 fichier(s) importé(s) (2 succès, 1 erreur(s))");
    // The simulation gave a warning with the same counts, 3 files with 2 successes and 1 error.
    // The wording alone tells the two apart, so a simulation notice that is still up does not end
    // this wait.
    ASSERT_TRUE(waitToast(ToastKind::warning, imported))
        << shownToasts().toStdString() << topTexts().toStdString() << " running " << edi->isRunning()
        << " details " << edi->runView()->detailTexts().join(" ; ").toStdString();
    // Three references are asked for and two orders expected, so the total shows both that the
    // good files were stored and that the refused one left no order behind.
    SaleFilter filter;
    filter.orderReference = QList<QString>{"MRV-25-0301", "MRV-25-0302", "MRV-25-0303"};
    const auto orders = awaited(SaleService::getSales(filter));
    ASSERT_TRUE(orders.response) << orders.getErrorMessage().toStdString();
    EXPECT_EQ(orders.response->totalListCount, 2) << "the orders of the two good files";

    // Run again: the two files imported are not read again, the refused one is.
    click(edi->runButton());
    ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }));
    QTest::qWait(300); // the question has opened
    answerQuestion(true);
    // Of the 3 files, the 2 imported are passed over, which leaves 1 file read, 0 successes and 1
    // error. With no success the notice is an error, not a warning as after the first run.
    ASSERT_TRUE(waitToast(ToastKind::error,
                          tx("Execution done: 1 file(s) imported (0 success(es), 1 error(s))",
                             "Exécution terminée: 1 fichier(s) importé(s) (0 succès, 1 erreur(s))")))
        << shownToasts().toStdString();
    const auto again = awaited(SaleService::getSales(filter));
    ASSERT_TRUE(again.response) << again.getErrorMessage().toStdString();
    EXPECT_EQ(again.response->totalListCount, 2) << "no order imported twice";
    // The task list reads again after a run; its last run shows once it has.
    auto *lastRun = edi->findChild<ZavoTextForm *>("importTaskLastRun");
    EXPECT_TRUE(waitUntil([edi, lastRun] {
        return edi->tasks().size() == 1 && edi->tasks()[0].lastRun && lastRun->isVisible();
    }));

    // The pattern typed before the simulation is still unsaved at this point, after three runs and
    // the new read of the list. This save is the first to send it.
    click(edi->saveButton());
    ASSERT_TRUE(waitToast(ToastKind::success,
                          tx("Task successfully saved.", "Tâche sauvegardée avec succès.")));
    // Looks at the task read back from the server and not at the entry field, which held the new
    // text long before the save.
    ASSERT_TRUE(waitUntil([edi] {
        return !edi->notifier().isLoading()
               && edi->tasks()[0].filePattern == QStringLiteral("MARVELIN_2025*.xlsx");
    }));

    click(edi->historyButton());
    AuditView *history = nullptr;
    // The tests stand in this order because the dialog may not exist yet: a null pointer stops the
    // evaluation before isLoading() is called. Waiting for entries also makes the first() calls
    // below valid.
    ASSERT_TRUE(waitUntil([&] {
        history = dialog<AuditView>();
        return history && !history->isLoading() && !history->entries().isEmpty();
    }, 10s));
    EXPECT_EQ(history->entries().first().tables.first().tableName, QStringLiteral("cfg_import_task"));
    screenshots(QStringLiteral("settings_edi_history"));
    closeTopDialog();

    // A new task needs its volume: nothing is sent without one.
    click(edi->addButton());
    ImportTaskCreateDialog *create = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (create = dialog<ImportTaskCreateDialog>()) != nullptr; }));
    // Clicked with nothing filled in, to see the check made in the dialog itself. The error is
    // looked for at once, with no wait for an answer, because no request is to be sent.
    click(create->createButton());
    EXPECT_TRUE(create->volumeError()->isVisible());
    EXPECT_EQ(create->volumeError()->text(),
              tx("Remote volume is required", "Le volume distant est requis"));
    EXPECT_FALSE(create->isBusy()) << "nothing sent";
    screenshots(QStringLiteral("settings_edi_create"));
    // pick() can fail fatally inside its own function, which does not stop this test, hence the
    // check that follows it.
    pick(create->volumeField(), QStringLiteral("EDI-MARVELIN"));
    ASSERT_FALSE(HasFatalFailure());
    typeInto(create->patternField(), QStringLiteral("*.csv"));
    // A refused creation says so and keeps the dialog with its entries.
    admin("/_Test/Fault", R"({"path": "/DataManagement/ImportTask/Create", "status": 500, "count": 1})");
    // The fault has a count of 1: this click gets the 500 and the next click on the same button
    // reaches the server normally, with the entries that were kept.
    click(create->createButton());
    // The second run's error notice may still be up beside this one.
    ASSERT_TRUE(waitUntil([this] { return errorTitles().contains(QStringLiteral("Injected failure.")); }, 10s))
        << shownToasts().toStdString();
    // The error notice and the end of the busy state need not come together, and the second click
    // has to find the dialog ready for it.
    ASSERT_TRUE(waitUntil([create] { return !create->isBusy(); }));
    // Compares pointers, so a dialog closed and opened again would not pass for the one that
    // stayed.
    ASSERT_EQ(dialog<ImportTaskCreateDialog>(), create) << "the dialog stays";
    EXPECT_EQ(create->patternField()->text(), QStringLiteral("*.csv"));
    click(create->createButton());
    ASSERT_TRUE(waitUntil([this] { return dialog<ImportTaskCreateDialog>() == nullptr; }, 10s));
    ASSERT_TRUE(waitUntil([edi] { return !edi->notifier().isLoading() && edi->tasks().size() == 2; }));

    // Deleting the selected last task asks first, then selects the first one.
    edi->selectTask(1);
    // Both tasks bear the label quoted in the question below, so the label cannot tell which one
    // is being deleted. The pattern does: *.csv belongs to the new task, and MARVELIN_2025*.xlsx
    // must be the one left at the end.
    EXPECT_EQ(edi->patternField()->text(), QStringLiteral("*.csv"));
    click(edi->deleteButton());
    ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }));
    EXPECT_TRUE(topTexts().contains(QStringLiteral("\"EDI-MARVELIN - QTR-MARVELIN\"")));
    answerQuestion(true);
    ASSERT_TRUE(waitToast(ToastKind::success,
                          tx("Task successfully deleted.", "Tâche supprimée avec succès.")))
        << shownToasts().toStdString();
    ASSERT_TRUE(waitUntil([edi] { return !edi->notifier().isLoading() && edi->tasks().size() == 1; }));
    // Index 1 no longer exists once the list is back to one task, so the selection falls back to
    // index 0 and the panel shows that task's entries again.
    EXPECT_EQ(edi->selectedIndex(), 0);
    EXPECT_EQ(edi->patternField()->text(), QStringLiteral("MARVELIN_2025*.xlsx"));
}

// Faults met one after the other on the same page: a refused path, a run that times out, a run
// whose task is no longer selected when it ends, a run without outcome and deletions that were not
// made. After each the page must be usable for the next.
TEST_F(ImportTaskFaultsWalk, ARefusedSaveAndARunThatTimesOutKeepTheEntriesAndTheButtons)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    auto *edi = openTab<ImportEdiSettingsView>(7);
    ASSERT_NE(edi, nullptr);
    ASSERT_TRUE(waitUntil([edi] { return !edi->notifier().isLoading() && !edi->tasks().isEmpty(); }));

    typeInto(edi->pathField(), QStringLiteral("../ailleurs"));
    click(edi->saveButton());
    ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }, 10s));
    EXPECT_TRUE(topTexts().contains(tx("The path must stay inside the volume.",
                                       "Le chemin doit rester dans le volume.")))
        << topTexts().toStdString();
    closeTopDialog();
    EXPECT_EQ(edi->pathField()->text(), QStringLiteral("../ailleurs")) << "the entries stay as typed";
    // Empties the path again, so that the refused text is not left in the form for the runs that
    // follow.
    typeInto(edi->pathField(), QString());

    // The answer is held back for 4 seconds while the client will wait for 1, as 3600 s times
    // 1/3600 is 1 s. The client therefore gives up well before the server answers.
    admin("/_Test/Fault", R"({"path": "/DataManagement/ImportTask/Execute", "delayMs": 4000, "count": 1})");
    // The hour a run may last becomes one second, for the run's request only.
    ApiHelpers::setTimeoutScale(1.0 / 3600);
    // The scale applies to all requests, so it is changed just around this click. The request
    // takes its time limit when it is sent, within the click, and putting the scale back on the
    // next line does not lengthen it.
    click(edi->simulateButton());
    ApiHelpers::setTimeoutScale(1.0);
    EXPECT_TRUE(edi->isRunning());
    ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }, 10s)) << "the time-out is shown";
    // The dialog comes with the end of the run, so the state and both buttons are read without
    // another wait.
    EXPECT_FALSE(edi->isRunning());
    EXPECT_TRUE(edi->simulateButton()->isEnabled());
    EXPECT_TRUE(edi->runButton()->isEnabled());
    EXPECT_FALSE(edi->runResult().has_value()) << "no outcome after a failure";
    closeTopDialog();

    // A run's outcome belongs to the task that ran, whichever is selected when it ends.
    ImportTaskCreate other;
    // The second task is created through the service and not the dialog, as the dialog has its own
    // walk. The page knows nothing of it until the list is loaded again below.
    other.remoteVolumeId = 1;
    other.filePattern = QStringLiteral("*.none");
    other.fileFormat = QStringLiteral("QTR-DE-LA-VORSETTE");
    ASSERT_TRUE(awaited(ImportService::createImportTaskAsync(other)).response);
    edi->notifier().loadImportTasks(edi);
    ASSERT_TRUE(waitUntil([edi] { return !edi->notifier().isLoading() && edi->tasks().size() == 2; }));
    // The delay of 1.5 seconds keeps the run under way while the other task is selected. Without
    // it the run could end before the selection changes, and the case would not be met.
    admin("/_Test/Fault", R"({"path": "/DataManagement/ImportTask/Execute", "delayMs": 1500, "count": 1})");
    click(edi->simulateButton());
    edi->selectTask(1);
    EXPECT_TRUE(edi->runView()->findChild<QWidget *>("importRunProgress")) << "the run shows on every task";
    ASSERT_TRUE(waitUntil([edi] { return !edi->isRunning(); }, 10s));
    // The run was started on task 0 and ends while task 1 is shown. A null status label here and a
    // label after going back to task 0 show together that the outcome is kept with its task.
    EXPECT_EQ(edi->runView()->statusLabel(), nullptr) << "the other task shows no outcome";
    edi->selectTask(0);
    ASSERT_NE(edi->runView()->statusLabel(), nullptr) << "the task that ran shows its outcome";
    // The demo task's good files may have been imported by an earlier walk:
    // then only the refused file is read.
    const QString outcome = edi->runView()->statusLabel()->text();
    EXPECT_TRUE(outcome == tx("Finished with errors", "Terminé avec des erreurs") || outcome == tx("Failure", "Échec"))
        << outcome.toStdString();

    // A run answered without its outcome is told, and shows none.
    edi->selectTask(1);
    // Task 1 has no outcome so far, so the absence of a result afterwards is due to this run and
    // not to one left from before.
    answerUnmadeOnce("/DataManagement/ImportTask/Execute", "null");
    click(edi->simulateButton());
    EXPECT_TRUE(toldNotMade(true));
    EXPECT_FALSE(edi->isRunning());
    EXPECT_FALSE(edi->runResult().has_value());
    EXPECT_TRUE(edi->simulateButton()->isEnabled());
    closeTopDialog();

    // A deletion answered false, or without its result, deleted nothing.
    for (const char *unmade : {"false", "null"}) {
        // Two dialogs follow each other in a round: the question, answered "yes", then the message
        // that nothing was deleted. Both must be gone before the next round clicks the button
        // again. A deletion that was made would have left 1 task and selected index 0.
        SCOPED_TRACE(unmade);
        answerUnmadeOnce("/DataManagement/ImportTask/Delete", unmade);
        click(edi->deleteButton());
        ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }));
        QTest::qWait(300); // the question has opened
        answerQuestion(true);
        EXPECT_TRUE(toldNotMade(true));
        closeTopDialog();
        EXPECT_EQ(edi->tasks().size(), 2);
        EXPECT_EQ(edi->selectedIndex(), 1);
    }
    // The page's own list could still show two tasks after one was deleted, so the server is asked
    // as well.
    const auto stored = awaited(ImportService::searchImportTaskAsync());
    ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
    EXPECT_EQ(stored.response->dataList.size(), 2) << "both tasks kept";
}

// Takes both lists through the same failed reads. The view type is written out in the calls
// because a lambda turns into the function pointer parameter only when that type need not be
// deduced, and for the same reason the lambdas capture nothing.
TEST_F(SettingsEdiWalk, AVolumeOrTaskListWhoseReadFailsSaysSoAndReadsAgainOnRefresh)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    expectFailedReadsTold<RemoteVolumesSettingsView>(
        8, "/RemoteVolume/Search", [](RemoteVolumesSettingsView *view) -> ZavoDataListBase * {
            return view->volumeList();
        });
    expectFailedReadsTold<ImportEdiSettingsView>(
        7, "/DataManagement/ImportTask/Search", [](ImportEdiSettingsView *view) -> ZavoDataListBase * {
            return view->taskList();
        });
}

// Expects exactly the two demo volumes at its start and leaves a third behind. Other walks of this
// suite therefore ask for at least two, and none of them may create a volume that this one would
// then count.
TEST_F(SettingsEdiWalk, TheAdministratorListsAVolumeAndCreatesAnSftpOne)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    auto *volumes = openTab<RemoteVolumesSettingsView>(8);
    ASSERT_NE(volumes, nullptr);
    ASSERT_TRUE(waitUntil([volumes] { return volumes->volumes().size() == 2; }));
    EXPECT_EQ(volumes->field("code")->text(), QStringLiteral("EDI-MARVELIN"));
    EXPECT_TRUE(volumes->field("password")->text().isEmpty()) << "a password is never shown";

    // The files are not listed when a volume is selected: the listing stays empty until this
    // button is clicked, and selecting another volume empties it again.
    click(volumes->filesView()->viewButton());
    ASSERT_TRUE(waitUntil([volumes] { return volumes->listing().has_value(); }, 10s));
    const QStringList shown = volumes->filesView()->shownEntries();
    ASSERT_EQ(shown.size(), 3) << shown.join(", ").toStdString();
    EXPECT_EQ(shown.first(), QStringLiteral("MARVELIN_20250305_001.xlsx | 2.0 KB • 05/03/2025"))
        << shown.first().toStdString();
    EXPECT_TRUE(volumes->refreshButton()->isVisible());
    screenshots(QStringLiteral("settings_remote_volumes"));

    // The SFTP volume is kept, but this server opens no outside connection.
    volumes->selectVolume(1);
    EXPECT_FALSE(volumes->listing().has_value()) << "another volume drops the listing";
    EXPECT_TRUE(volumes->filesView()->viewButton()->isVisible());
    click(volumes->filesView()->viewButton());
    // The refusal comes as an error notice titled with the server's message. Only its beginning is
    // compared, so the message may go on after these words. As long as there is no error the title
    // is empty and the wait continues.
    ASSERT_TRUE(waitUntil([this] {
        return lastErrorTitle().startsWith(tx("This server opens no outside connection",
                                              "Ce serveur n'ouvre aucune connexion extérieure"));
    }, 10s)) << shownToasts().toStdString();

    // A path that climbs out of the volume root is refused with the server's message.
    volumes->selectVolume(0);
    // The form accepts the path and the refusal comes from the server on saving. It is shown in a
    // dialog, and the text must still be in the field once that is closed.
    typeInto(volumes->field("path"), QStringLiteral("../dehors"));
    click(volumes->saveButton());
    ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }, 10s));
    EXPECT_TRUE(topTexts().contains(tx("The path must stay inside the volume root.",
                                       "Le chemin doit rester dans la racine des volumes.")))
        << topTexts().toStdString();
    closeTopDialog();
    EXPECT_EQ(volumes->field("path")->text(), QStringLiteral("../dehors"));

    click(volumes->addButton());
    RemoteVolumeCreateDialog *create = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (create = dialog<RemoteVolumeCreateDialog>()) != nullptr; }));
    // The port follows the protocol: 445 for the one chosen at first, 22 once the second is
    // picked. The user does not type it, and it must still be 22 after the refused creation.
    EXPECT_EQ(create->portField()->text(), QStringLiteral("445"));
    create->protocolField()->choose(1);
    EXPECT_EQ(create->portField()->text(), QStringLiteral("22"));
    // A refused creation shows the server's message and keeps the entries.
    typeInto(create->codeField(), QStringLiteral("EDI-MARVELIN"));
    typeInto(create->nameField(), QStringLiteral("Serveur de test"));
    // The code typed is that of the first demo volume, so the server refuses the creation as a
    // duplicate. The name is valid, and the code is what has to change for the second attempt.
    click(create->createButton());
    // Gathers the notices seen at each poll, so a failure prints the ones that came and went
    // during the wait and not just those left at its end.
    QStringList seen;
    ASSERT_TRUE(waitUntil([&] {
        seen << shownToasts();
        return shownToasts().contains(tx("This code is already used.", "Ce code est déjà utilisé."));
    }, 10s)) << seen.join(" / ").toStdString();
    ASSERT_EQ(dialog<RemoteVolumeCreateDialog>(), create) << "the dialog stays";
    EXPECT_EQ(create->portField()->text(), QStringLiteral("22"));
    typeInto(create->codeField(), QStringLiteral("SFTP-TEST"));
    typeInto(create->nameField(), QStringLiteral("Serveur de test"));
    typeInto(create->hostField(), QStringLiteral("sftp.test.example"));
    typeInto(create->passwordField(), QStringLiteral("s3cret"));
    screenshots(QStringLiteral("settings_remote_volume_create"));
    click(create->createButton());
    ASSERT_TRUE(waitUntil([this] { return dialog<RemoteVolumeCreateDialog>() == nullptr; }, 10s));
    ASSERT_TRUE(waitUntil([volumes] { return volumes->volumes().size() == 3; }));
    // The new volume is looked for by its code, since its place in the list is not assumed. The
    // flag turns a list without it into a failure, where the loop alone would check nothing.
    bool stored = false;
    for (const RemoteVolume &volume : volumes->volumes())
        if (volume.code == QStringLiteral("SFTP-TEST")) {
            stored = true;
            EXPECT_EQ(volume.port, 22);
            // The password was typed at the creation, yet the record read back has none: the field
            // is without a value, which is not the same as an empty text.
            EXPECT_FALSE(volume.password.has_value()) << "never answered";
        }
    EXPECT_TRUE(stored);

    click(volumes->historyButton());
    AuditView *history = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        history = dialog<AuditView>();
        return history && !history->isLoading() && !history->entries().isEmpty();
    }, 10s));
    EXPECT_EQ(history->entries().first().tables.first().tableName, QStringLiteral("cfg_remote_volume"));
    closeTopDialog();
}

// Keys typed at a clerk's pace while a tab's save runs, and while its list is
// read again after it, stay where they were typed: the read does not hide the
// page the entries are on, a volume's password typed meanwhile is not emptied
// with the one sent, and the next save stores what was typed.
TEST_F(SettingsEdiWalk, EntriesTypedWhileASaveRunsAndTheListIsReadAgainStayToBeSaved)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    // The clerk goes on typing where the keys are, without a look at the screen.
    const auto typeWhileReadAgain = [this](auto *view, const QString &text) {
        // Serves both tabs, as each view has a notifier(). The wait catches the moment the save
        // has been answered and the new read begins. A failed ASSERT leaves just this lambda, so
        // the callers look at HasFatalFailure() after it.
        ASSERT_TRUE(waitUntil([view] { return view->notifier().isLoading(); }, 10s))
            << "the list is read again once the save answered";
        zavo::test::ClerkTypist clerk(*window);
        clerk.type(text);
        ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
        // Proves that the typing fell within the read. Had the read ended sooner, the entries
        // would have survived without the case ever being met, so the delay set on the search must
        // outlast the typing.
        ASSERT_TRUE(view->notifier().isLoading()) << "typed while the list was read";
        ASSERT_TRUE(waitUntil([view] { return !view->notifier().isLoading(); }, 10s));
    };
    // Gives the clerk an action that sets the focus as a mouse click does. Unlike a focus gained
    // by Tab, this does not select the text of a Qt line edit, so the keys that follow do not
    // replace what the field holds.
    const auto clickInto = [](ZavoTextForm *field) {
        return [field] { field->lineEdit()->setFocus(Qt::MouseFocusReason); };
    };

    auto *volumes = openTab<RemoteVolumesSettingsView>(8);
    ASSERT_NE(volumes, nullptr);
    ASSERT_TRUE(waitUntil([volumes] { return !volumes->notifier().isLoading() && volumes->volumes().size() >= 2; }));
    volumes->selectVolume(0);
    const QString volumeCode = volumes->field("code")->text();
    typeInto(volumes->field("complements"), QStringLiteral("Quai 1"));
    // Two delays make two windows for typing: about 800 ms while the save runs, for the password,
    // then 2000 ms while the list is read, for the complements. Both have a count of 1, so the
    // second save runs at normal speed.
    admin("/_Test/Fault", R"({"path": "/RemoteVolume/Update", "delayMs": 800, "count": 1})");
    admin("/_Test/Fault", R"({"path": "/RemoteVolume/Search", "delayMs": 2000, "count": 1})");
    click(volumes->saveButton());
    zavo::test::ClerkTypist clerk(*window);
    clerk.act("to the password", clickInto(volumes->field("password")))
        .type(QStringLiteral("n0uveau"))
        .key(Qt::Key_Tab);
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    // Tab both moves to the complements and selects their text, as Qt does for a focus gained by
    // the keyboard. That is why "Quai 2" replaces "Quai 1" below instead of being added to it.
    ASSERT_TRUE(volumes->field("complements")->lineEdit()->hasFocus()) << "the complements follow";
    typeWhileReadAgain(volumes, QStringLiteral("Quai 2"));
    ASSERT_FALSE(HasFatalFailure());
    // The password was empty when the first save was clicked and typed before its answer came.
    // Emptying the field on that answer would lose a password that was never sent.
    EXPECT_EQ(volumes->field("password")->text(), QStringLiteral("n0uveau")) << "typed during the save";
    EXPECT_EQ(volumes->field("complements")->text(), QStringLiteral("Quai 2")) << "typed during the read";
    click(volumes->saveButton());
    // The volume is found by its code. "Quai 2" can come from the second save alone, since the
    // first one sent "Quai 1".
    ASSERT_TRUE(waitUntil([volumes, volumeCode] {
        for (const RemoteVolume &volume : volumes->volumes())
            if (volume.code == volumeCode)
                return !volumes->notifier().isLoading() && volume.complements == QStringLiteral("Quai 2");
        return false;
    }, 10s)) << "the second save stores what was typed during the first";
    EXPECT_TRUE(volumes->field("password")->text().isEmpty()) << "the password sent empties its field";

    auto *edi = openTab<ImportEdiSettingsView>(7);
    ASSERT_NE(edi, nullptr);
    ASSERT_TRUE(waitUntil([edi] { return !edi->notifier().isLoading() && !edi->tasks().isEmpty(); }));
    edi->selectTask(0);
    // The pattern in force is kept to be typed again as the second entry. The first save stores
    // *.none and the second stores this one, so the check tells the two saves apart and the demo
    // task ends as it began.
    const QString pattern = edi->patternField()->text();
    typeInto(edi->patternField(), QStringLiteral("*.none"));
    admin("/_Test/Fault", R"({"path": "/DataManagement/ImportTask/Update", "delayMs": 800, "count": 1})");
    admin("/_Test/Fault", R"({"path": "/DataManagement/ImportTask/Search", "delayMs": 2000, "count": 1})");
    click(edi->saveButton());
    zavo::test::ClerkTypist back(*window);
    // The click does not select the text, hence Ctrl+A. The selection is made while the save runs
    // and the keys come during the read, so the selection has to survive the answer of the save
    // for the pattern to replace *.none.
    back.act("back in the pattern", clickInto(edi->patternField())).key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(back.finish()) << back.journal().join('\n').toStdString();
    typeWhileReadAgain(edi, pattern);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(edi->patternField()->text(), pattern) << "typed during the read";
    click(edi->saveButton());
    ASSERT_TRUE(waitUntil([edi, pattern] {
        return !edi->notifier().isLoading() && edi->tasks()[0].filePattern == pattern;
    }, 10s)) << "the second save stores what was typed during the first";
}

// A volume's settings typed and not saved are not dropped by a click on
// another volume without the question: "no" keeps the volume shown with
// what was typed, which its save then stores; "yes" shows the other one.
TEST_F(SettingsEdiWalk, ClickingAnotherVolumeAsksBeforeDroppingWhatWasTyped)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    auto *volumes = openTab<RemoteVolumesSettingsView>(8);
    ASSERT_NE(volumes, nullptr);
    ASSERT_TRUE(waitUntil([volumes] { return !volumes->notifier().isLoading() && volumes->volumes().size() >= 2; }));
    ASSERT_EQ(volumes->selectedIndex(), 0);
    const QString first = volumes->field("code")->text();
    // Read before anything is typed, to be compared with the form once the other volume is shown.
    const QString second = volumes->volumes()[1].code;
    ZavoTextForm *complements = volumes->field("complements");
    zavo::test::ClerkTypist clerk(*window);
    // Ctrl+A replaces whatever the complements hold, as an earlier walk of the suite may have left
    // a text there.
    clerk.act("into the complements", [complements] { complements->lineEdit()->setFocus(Qt::MouseFocusReason); })
        .key(Qt::Key_A, Qt::ControlModifier)
        .type(QStringLiteral("Quai 7"));
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();

    // Two rounds. With "no", volume 0 stays with "Quai 7", which is saved, and "Quai 8" is typed
    // to have something to lose. With "yes" the loop is left at once, and the checks after it
    // expect volume 1 and a stored text that is still "Quai 7".
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "yes" : "no");
        clickRow(volumes->volumeList(), 1);
        ASSERT_TRUE(askedToQuitWithoutSaving(*window));
        answerQuitQuestion(*window, drop);
        ASSERT_FALSE(HasFatalFailure());
        if (drop)
            break;
        EXPECT_EQ(volumes->selectedIndex(), 0);
        EXPECT_EQ(volumes->field("code")->text(), first);
        EXPECT_EQ(complements->text(), QStringLiteral("Quai 7"));
        click(volumes->saveButton());
        ASSERT_TRUE(waitUntil([volumes] {
            return !volumes->notifier().isLoading() && volumes->volumes()[0].complements == QStringLiteral("Quai 7");
        }, 10s)) << "the save stores what was kept";
        // Typed again, then dropped by "yes".
        typeInto(complements, QStringLiteral("Quai 8"));
    }
    ASSERT_TRUE(waitUntil([volumes] { return volumes->selectedIndex() == 1; }));
    EXPECT_EQ(volumes->field("code")->text(), second);
    EXPECT_EQ(volumes->volumes()[0].complements, QStringLiteral("Quai 7")) << "the dropped text is not stored";
    // Nothing typed: another click changes the volume at once.
    clickRow(volumes->volumeList(), 0);
    // Nobody answers a question here, so if one were asked the selection would stay on volume 1
    // and this wait would fail.
    ASSERT_TRUE(waitUntil([volumes] { return volumes->selectedIndex() == 0; }));
    EXPECT_EQ(complements->text(), QStringLiteral("Quai 7"));
}

// An import task's entries typed and not saved are not dropped by a click on
// another task without the question, as with the volumes.
TEST_F(SettingsEdiWalk, ClickingAnotherImportTaskAsksBeforeDroppingWhatWasTyped)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    auto *edi = openTab<ImportEdiSettingsView>(7);
    ASSERT_NE(edi, nullptr);
    ASSERT_TRUE(waitUntil([edi] { return !edi->notifier().isLoading() && !edi->tasks().isEmpty(); }));
    // This suite's server starts with the one demo task, and whether another walk has added a
    // second depends on which ran before. Creating it only when needed lets this test run alone or
    // after the others.
    if (edi->tasks().size() < 2) {
        ImportTaskCreate other;
        other.remoteVolumeId = 1;
        other.filePattern = QStringLiteral("*.none");
        other.fileFormat = QStringLiteral("QTR-DE-LA-VORSETTE");
        ASSERT_TRUE(awaited(ImportService::createImportTaskAsync(other)).response);
        edi->notifier().loadImportTasks(edi);
        ASSERT_TRUE(waitUntil([edi] { return !edi->notifier().isLoading() && edi->tasks().size() >= 2; }));
    }
    ASSERT_EQ(edi->selectedIndex(), 0);
    // Reads the list again at each call, so the same lambda gives the new value after a save. A
    // task without a path counts as one with an empty path.
    const auto storedPath = [edi] { return edi->tasks()[0].filepath.value_or(QString()); };
    // The clerk types without selecting first, so the path has to be empty for the field to hold
    // exactly "entrees". The end of this walk empties it again for the same reason.
    ASSERT_EQ(storedPath(), QString());
    const QString secondPattern = edi->tasks()[1].filePattern.value_or(QString());
    ZavoTextForm *path = edi->pathField();
    zavo::test::ClerkTypist clerk(*window);
    clerk.act("into the path", [path] { path->lineEdit()->setFocus(Qt::MouseFocusReason); })
        .type(QStringLiteral("entrees"));
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();

    // The same two rounds as with the volumes: "no" keeps "entrees", which is then saved, and
    // "sorties" is typed after it. "yes" drops "sorties" and goes to task 1, with "entrees" still
    // stored for task 0.
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "yes" : "no");
        clickRow(edi->taskList(), 1);
        ASSERT_TRUE(askedToQuitWithoutSaving(*window));
        answerQuitQuestion(*window, drop);
        ASSERT_FALSE(HasFatalFailure());
        if (drop)
            break;
        EXPECT_EQ(edi->selectedIndex(), 0);
        EXPECT_EQ(path->text(), QStringLiteral("entrees"));
        click(edi->saveButton());
        ASSERT_TRUE(waitUntil([edi, storedPath] {
            return !edi->notifier().isLoading() && storedPath() == QStringLiteral("entrees");
        }, 10s)) << "the save stores what was kept";
        // Typed again, then dropped by "yes".
        typeInto(path, QStringLiteral("sorties"));
    }
    ASSERT_TRUE(waitUntil([edi] { return edi->selectedIndex() == 1; }));
    // The pattern identifies the task now shown, and the stored path of task 0 is read from the
    // list, as the form no longer shows that task.
    EXPECT_EQ(edi->patternField()->text(), secondPattern);
    EXPECT_EQ(storedPath(), QStringLiteral("entrees")) << "the dropped text is not stored";
    // Nothing typed: another click changes the task at once; the demo task's path is then emptied again.
    clickRow(edi->taskList(), 0);
    ASSERT_TRUE(waitUntil([edi] { return edi->selectedIndex() == 0; }));
    EXPECT_EQ(path->text(), QStringLiteral("entrees"));
    typeInto(path, QString());
    click(edi->saveButton());
    // The test ends only once the emptied path has been read back, so the save is not cut short by
    // the window closing.
    ASSERT_TRUE(waitUntil([edi, storedPath] { return !edi->notifier().isLoading() && storedPath().isEmpty(); }, 10s));
}

} // namespace
} // namespace zavo::testing
