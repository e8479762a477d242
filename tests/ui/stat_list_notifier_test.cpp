// The state behind the dashboards home: the views derived from the loaded
// folders and dashboards, and the operations against a scripted server,
// failures included, and nothing after dispose.
#include "api_test_fixture.h"
#include "components/toast.h"
#include "notifier/stat/stat_list_notifier.h"
#include "wait_for.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

using namespace zavo;
using namespace zavo::test;

namespace {

// Without a parent the folder is a top-level one. The name goes through fromUtf8, so accented
// literals survive.
StatFolder statFolderOf(qint64 id, const char *name, std::optional<qint64> parent = std::nullopt)
{
    return StatFolder{id, QString::fromUtf8(name), parent, std::nullopt};
}

// The name follows from the id: 10 gives "D10", the name the move case below also puts in its
// scripted record. A folder of nullopt places the dashboard at the top level.
StatDashboard statDashboardIn(qint64 id, std::optional<qint64> folder)
{
    return StatDashboard{id, folder, QStringLiteral("D%1").arg(id), std::nullopt, std::nullopt, {}, std::nullopt};
}

// Each test gets its own window, where the notifications appear, and its own notifier. The
// notifier is declared after the window, so it is destroyed first, while the window it was handed
// still exists.
class StatListNotifierTest : public ApiTestFixture
{
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        window.resize(800, 600);
        window.show();
    }
    // Reads the titles without creating a host: as long as the window has none, the list is empty,
    // which lets a test poll this until a notification shows. The cast is needed because
    // existing() takes a non-const widget and this method is const; the window itself is not
    // const.
    QStringList toasts() const
    {
        QStringList titles;
        if (ToastHost *host = ToastHost::existing(const_cast<QWidget *>(&window)))
            for (ZavoToast *toast : host->toasts())
                titles.append(toast->title());
        return titles;
    }
    // A timeout is recorded as a failure but does not stop the test, so the checks after it still
    // run and show what state was reached.
    void run(QFuture<void> future) { EXPECT_TRUE(waitFor(future, std::chrono::seconds(5))); }

    QWidget window;
    StatListNotifier notifier;
};

// No request is involved: setLists hands over the data directly. Folder 5 names a parent, 99, that
// is not in the list, to pin down how such an orphan is treated.
TEST_F(StatListNotifierTest, BreadcrumbLabelsAndCountsFollowTheLoadedFolders)
{
    // A with sub-folders B and C; B holds D; dashboards: 1 in A, 3 in B, 1 in D.
    notifier.setLists({statFolderOf(1, "A"), statFolderOf(2, "B", 1), statFolderOf(3, "C", 1),
                       statFolderOf(4, "D", 2), statFolderOf(5, "Orphan", 99)},
                      {statDashboardIn(10, 1), statDashboardIn(11, 2), statDashboardIn(12, 2),
                       statDashboardIn(13, 2), statDashboardIn(14, 4), statDashboardIn(15, std::nullopt)});
    EXPECT_TRUE(notifier.breadcrumb().isEmpty());
    EXPECT_TRUE(notifier.canCreateSubFolder());
    EXPECT_FALSE(notifier.folderPathLabel(std::nullopt));
    // Folder 1 alone qualifies. The orphan is left out, since its parent is set even though it is
    // not loaded.
    EXPECT_EQ(notifier.currentFolders().size(), 1) << "the top-level folders only";
    EXPECT_EQ(notifier.currentDashboards().size(), 1);
    // Folders 2 and 3, dashboard 10, then dashboards 11, 12 and 13 give 2 + 1 + 3 = 6. Folder D
    // and its dashboard 14 lie one level deeper and are not counted.
    EXPECT_EQ(notifier.folderItemCount(1), 6) << "2 sub-folders, its own and B's 3 dashboards";
    EXPECT_EQ(notifier.folderPathLabel(2), "A / B");
    EXPECT_EQ(notifier.folderPathLabel(4), "B / D") << "one level of parent only";
    // With no loaded parent to put in front, the label falls back to the folder's own name.
    EXPECT_EQ(notifier.folderPathLabel(5), "Orphan");
    notifier.navigateTo(1);
    EXPECT_TRUE(notifier.canCreateSubFolder());
    notifier.navigateTo(2);
    ASSERT_EQ(notifier.breadcrumb().size(), 2);
    EXPECT_EQ(notifier.breadcrumb()[0].name, "A");
    // Creation is allowed at the top and inside A, but not inside B, which is already a
    // sub-folder. Loaded data may still be deeper, as D shows.
    EXPECT_FALSE(notifier.canCreateSubFolder());
    // An id that is not loaded empties the trail instead of leaving A / B in place.
    notifier.navigateTo(77);
    EXPECT_TRUE(notifier.breadcrumb().isEmpty());
}

// A folder the server answers with its record is appended as it is stored;
// one answered without it, or without its id, is read back with the lists,
// never listed under an id 0 that a rename or a deletion would then send.
TEST_F(StatListNotifierTest, AFolderCreatedIsListedWithTheIdTheServerStoredItUnder)
{
    // The expected paths are in sending order. More than one path means the lists are read again
    // after the creation.
    struct Case
    {
        const char *name;
        const char *answer;
        QStringList paths;
    };
    const QString created = QStringLiteral("/Stat/Dashboard/Folder/New");
    const QList<Case> cases = {
        {"stored record",
         R"({"response": {"id": 7, "name": "Nouveau dossier", "parentId": null}})",
         {created}},
        {"no record",
         R"({"response": null})",
         {created,
          QStringLiteral("/Stat/Dashboard/Folder/List"),
          QStringLiteral("/Stat/Dashboard/List")}},
        {"record without its id",
         R"({"response": {"id": 0, "name": "Nouveau dossier", "parentId": null}})",
         {created,
          QStringLiteral("/Stat/Dashboard/Folder/List"),
          QStringLiteral("/Stat/Dashboard/List")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new notifier per case keeps the folder of the previous case out of the size check. The
        // server is shared, so the requests already logged are counted first and skipped later.
        StatListNotifier fresh;
        const qsizetype sent = server.requests().size();
        server.enqueueJson(200, c.answer);
        // These replies are queued only when a reload is expected, folders before dashboards as in
        // the paths; otherwise they would be left over for the next case.
        if (c.paths.size() > 1) {
            server.enqueueJson(
                200, R"({"response": [{"id": 7, "name": "Nouveau dossier", "parentId": null}]})");
            server.enqueueJson(200, R"({"response": []})");
        }
        run(fresh.createFolder(&window));
        QStringList paths;
        for (qsizetype i = sent; i < server.requests().size(); ++i)
            paths << server.requests()[i].path;
        EXPECT_EQ(paths.join(' '), c.paths.join(' '));
        ASSERT_EQ(fresh.folders().size(), 1);
        EXPECT_EQ(fresh.folders()[0].id, 7);
        EXPECT_EQ(fresh.folders()[0].name, "Nouveau dossier");
    }
}

// A change the server answers without an error but with false, or without
// the record, was not made: the red notification says so in words, reloads
// nothing, and never reads "null".
TEST_F(StatListNotifierTest, AChangeAnsweredFalseOrWithoutItsRecordSaysItWasNotMade)
{
    // The answers are queued in order, one for each request the change should send.
    struct Case
    {
        const char *name;
        QList<const char *> answers;
        std::function<QFuture<void>(StatListNotifier &, QWidget *)> change;
    };
    const QList<Case> cases = {
        {"rename", {R"({"response": false})"},
         [](StatListNotifier &n, QWidget *w) { return n.renameFolder(statFolderOf(1, "A"), "B", w); }},
        {"folder deletion", {R"({"response": false})"},
         [](StatListNotifier &n, QWidget *w) { return n.deleteFolder(statFolderOf(1, "A"), w); }},
        {"dashboard deletion", {R"({"response": null})"},
         [](StatListNotifier &n, QWidget *w) { return n.deleteDashboard(10, w); }},
        {"move",
         {R"({"response": {"id": 10, "folderId": null, "name": "D10", "widgets": []}})",
          R"({"response": null})"},
         [](StatListNotifier &n, QWidget *w) {
             // A move takes two requests: it fetches the dashboard, then sends the update. The
             // first answer is therefore a good record, and the refusal comes with the second.
             return n.moveDashboard(statDashboardIn(10, std::nullopt), 1, w);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StatListNotifier fresh;
        // The notifications are looked up by window, so a new one per case ensures that the first
        // title read below belongs to this case.
        QWidget shown;
        shown.resize(400, 300);
        shown.show();
        const qsizetype sent = server.requests().size();
        for (const char *answer : c.answers)
            server.enqueueJson(200, answer);
        run(c.change(fresh, &shown));
        // One request for the rename and the deletions, two for the move; a reload of the lists
        // would raise the count.
        EXPECT_EQ(server.requests().size() - sent, c.answers.size()) << "no reload";
        ToastHost *host = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            host = ToastHost::existing(&shown);
            return host && !host->toasts().isEmpty();
        }));
        const QString title = host->toasts().first()->title();
        EXPECT_FALSE(title.contains("null")) << title.toStdString();
        // Either language passes, so the check does not depend on the interface language.
        EXPECT_TRUE(title.contains("did not make the change")
                    || title.contains("n'a pas effectué le changement"))
            << title.toStdString();
    }
}

// The single queued reply fails the fetch. An update sent regardless would make two requests, and
// the notification must open with the server's own errorMessage.
TEST_F(StatListNotifierTest, AMoveWhoseFetchFailsSendsNoUpdate)
{
    server.enqueueJson(404, R"({"response": null, "error": {"error": {"errorCode": "NOT_FOUND",
        "errorMessage": "Introuvable", "errorDescription": "", "errorDebugMessage": ""}, "errorCause":
        {"errorCode": "NOT_FOUND", "errorMessage": "Introuvable", "errorDescription": "", "errorDebugMessage": ""},
        "errorDebugMessage": ""}})");
    run(notifier.moveDashboard(statDashboardIn(10, std::nullopt), 1, &window));
    EXPECT_EQ(server.requests().size(), 1);
    ASSERT_TRUE(waitUntil([&] { return !toasts().isEmpty(); }));
    EXPECT_TRUE(toasts().first().startsWith("Introuvable"));
}

TEST_F(StatListNotifierTest, ARenameThenReloadsAndAReplyAfterDisposeChangesNothing)
{
    // The replies serve the rename, then the folder list, then the dashboard list. The name B
    // checked below is the one read back from the server.
    server.enqueueJson(200, R"({"response": true})");
    server.enqueueJson(200, R"({"response": [{"id": 1, "name": "B", "parentId": null}]})");
    server.enqueueJson(200, R"({"response": []})");
    run(notifier.renameFolder(statFolderOf(1, "A"), "B", &window));
    ASSERT_EQ(notifier.folders().size(), 1);
    EXPECT_EQ(notifier.folders()[0].name, "B");
    EXPECT_EQ(toasts().first(), "Dossier renommé");

    // Connected after the rename, so the signals of that operation are not counted.
    int changes = 0;
    QObject::connect(&notifier, &StatListNotifier::changed, [&changes] { ++changes; });
    // The 200 ms delay keeps the reply outstanding while dispose() runs. The 400 ms wait below
    // then lets it arrive; applied, it would turn the folder's name into "Late".
    server.enqueueJson(200, R"({"response": [{"id": 2, "name": "Late", "parentId": null}]})", std::chrono::milliseconds(200));
    server.enqueueJson(200, R"({"response": []})");
    QFuture<void> late = notifier.loadData();
    notifier.dispose();
    // Taken after dispose(), so a signal sent by starting the load or by disposing is not held
    // against the late reply.
    const int before = changes;
    QTest::qWait(400);
    EXPECT_EQ(notifier.folders()[0].name, "B");
    EXPECT_EQ(changes, before);
    (void)late;
}

} // namespace
