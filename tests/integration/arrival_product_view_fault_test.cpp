// The line save of the arrival editor's lines tab under every kind of failure
// the server or the network gives: a new line, an update, a deletion and a
// move refused or answered wrongly are told once and lose nothing typed.
#include "arrival_product_view_fixture.h"
#include "components/toast.h"
#include "hosted_app_fixture.h"
#include "list_rows.h"
#include "models/json/json_fwd.h"

#include <functional>

namespace zavo::testing {
namespace arrival_lines {

// Each failure of a line save: what was entered stays on screen, one message
// is shown, the document is not re-read and the server keeps nothing of the
// attempt; once the failure is gone the same F10 saves the line.
struct ArrivalSaveFault
{
    const char *name;
    std::function<void(ArrivalProductViewTest &, const QString &path)> arm;
    std::function<void(ArrivalProductViewTest &)> disarm;
    int Reactions::*reaction; // none: told as a change the server did not make
    QString message;
};

class ArrivalProductViewFaultTest : public ArrivalProductViewTest
{
public:
    void SetUp() override
    {
        // The notices stay until counted, however long a round takes.
        ToastHost::setTimings({std::chrono::minutes(10), std::chrono::milliseconds(0)});
        ArrivalProductViewTest::SetUp();
    }
    void TearDown() override
    {
        ArrivalProductViewTest::TearDown();
        ToastHost::setTimings(m_toastTimings);
    }
    void fault(const QString &path, const QByteArray &rest)
    {
        admin("/_Test/Fault", "{\"path\": \"" + path.toUtf8() + "\", " + rest + "}");
    }
    void maintenance(bool on)
    {
        admin("/_Test/Maintenance", on ? R"({"enabled": true})" : R"({"enabled": false})");
    }
    // The red notices saying the server did not make a change.
    int notMadeNotices() { return notMadeNoticesOver(&window); }
    // Counts one reaction of the failure: the one it must be, and no other.
    void expectOneReaction(const ArrivalSaveFault &fault, int noticesBefore)
    {
        const int notices = notMadeNotices() - noticesBefore;
        EXPECT_EQ(reactions.total() + notices, 1);
        if (fault.reaction)
            EXPECT_EQ(reactions.*fault.reaction, 1);
        else
            EXPECT_EQ(notices, 1) << "told as a change the server did not make";
    }
    QString token;

private:
    const ToastTimings m_toastTimings = ToastHost::timings();
};

const QList<ArrivalSaveFault> &arrivalSaveFaults()
{
    using T = ArrivalProductViewFaultTest;
    auto none = [](ArrivalProductViewTest &) {};
    static const QList<ArrivalSaveFault> faults = {
        {"time-out",
         [](ArrivalProductViewTest &t, const QString &path) {
             ApiHelpers::setTimeoutScale(0.1);
             static_cast<T &>(t).fault(path, R"("delayMs": 3500, "status": 504)");
         },
         [](ArrivalProductViewTest &) { ApiHelpers::setTimeoutScale(1.0); },
         &Reactions::notifications, {}},
        {"500",
         [](ArrivalProductViewTest &t, const QString &path) {
             static_cast<T &>(t).fault(path, R"("status": 500)");
         },
         none, &Reactions::notifications, "Injected failure."},
        {"HTML body",
         [](ArrivalProductViewTest &t, const QString &path) {
             static_cast<T &>(t).fault(path, R"("status": 502, "body": "<html><body>Bad gateway</body></html>")");
         },
         none, &Reactions::notifications, {}},
        {"maintenance",
         [](ArrivalProductViewTest &t, const QString &) { static_cast<T &>(t).maintenance(true); },
         [](ArrivalProductViewTest &t) { static_cast<T &>(t).maintenance(false); },
         &Reactions::maintenance, {}},
        {"expired session",
         [](ArrivalProductViewTest &t, const QString &) {
             static_cast<T &>(t).token = ZavoConfig::instance().zavoTokenValue;
             ZavoConfig::setInstance(
                 ZavoConfig::instance().copyWith(std::nullopt, std::nullopt, QString("expired")));
         },
         [](ArrivalProductViewTest &t) {
             ZavoConfig::setInstance(ZavoConfig::instance().copyWith(
                 std::nullopt, std::nullopt, static_cast<T &>(t).token));
         },
         &Reactions::sessionExpired, {}},
        {"closed connection",
         [](ArrivalProductViewTest &t, const QString &path) {
             static_cast<T &>(t).fault(path, R"("closeConnection": true)");
         },
         none, &Reactions::notifications, {}},
        {"answer without the line",
         [](ArrivalProductViewTest &t, const QString &path) {
             static_cast<T &>(t).fault(path, R"("status": 200, "body": "{\"response\":null}")");
         },
         none, nullptr, {}},
    };
    return faults;
}

TEST_F(ArrivalProductViewFaultTest, ARefusedNewLineStaysOnScreenAndIsSavedOnceTheFaultIsGone)
{
    for (const ArrivalSaveFault &fault : arrivalSaveFaults()) {
        SCOPED_TRACE(fault.name);
        const int linesBefore = int(serverLines().size());
        enterCode("FROM01");
        type(keys::box, "2");
        const QStringList entered = fieldTexts();
        const int reloadsBefore = reloads;
        reactions = {};
        const int noticesBefore = notMadeNotices();

        fault.arm(*this, "/Arrival/Detail/New");
        press(Qt::Key_F10);
        fault.disarm(*this);
        deleteFaults();

        expectOneReaction(fault, noticesBefore);
        if (!fault.message.isEmpty()) {
            EXPECT_EQ(reactions.lastMessage, fault.message);
        }
        ASSERT_TRUE(view->entry().line());
        EXPECT_TRUE(view->isEditing());
        EXPECT_EQ(view->entry().line()->id, 0);
        EXPECT_EQ(fieldTexts(), entered);
        EXPECT_EQ(reloads, reloadsBefore);
        EXPECT_EQ(int(serverLines().size()), linesBefore);

        press(Qt::Key_F10);
        EXPECT_EQ(reloads, reloadsBefore + 1);
        EXPECT_FALSE(view->entry().line());
        EXPECT_EQ(int(serverLines().size()), linesBefore + 1);
    }
}

// A line deletion answered false, or without its result, deleted nothing: one
// notice says so and the server keeps the line.
TEST_F(ArrivalProductViewFaultTest, ALineDeletionTheServerDoesNotMakeIsToldAndKeepsTheLine)
{
    enterCode("FROM01");
    type(keys::box, "1");
    press(Qt::Key_F10);
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->list()->items().size() == 1; }, 10s));
    for (const char *unmade : {"false", "null"}) {
        SCOPED_TRACE(unmade);
        ASSERT_TRUE(view->keyboardSelectOrderDetail(0));
        press(Qt::Key_Return);
        ASSERT_TRUE(view->isEditing());
        const int noticesBefore = notMadeNotices();
        fault("/Arrival/Detail/Delete",
              QByteArray(R"("status": 200, "count": 1, "body": "{\"response\":)") + unmade + "}\"");
        QFuture<void> deleted = view->deleteCurrentLine();
        ASSERT_TRUE(answerYes());
        ASSERT_TRUE(zavo::test::waitFor(deleted, 20s));
        deleteFaults();
        EXPECT_EQ(notMadeNotices(), noticesBefore + 1);
        EXPECT_EQ(reactions.total(), 0);
        EXPECT_EQ(serverLines().size(), 1);
        EXPECT_EQ(view->list()->items().size(), 1);
    }
}

// A line dragged by its handle above the one before it, answered without the
// line: the notice says the server did not move it, and it keeps its place on
// the server and in the list. Answered with the line, the same drag moves it.
TEST_F(ArrivalProductViewFaultTest, ALineMoveTheServerDoesNotMakeIsToldAndTheLineKeepsItsPlace)
{
    for (int box : {1, 2}) {
        enterCode("FROM01");
        type(keys::box, QString::number(box));
        press(Qt::Key_F10);
    }
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->list()->items().size() == 2; }, 10s));
    const auto order = [this] {
        QList<qint64> ids;
        for (const ArrivalDetail &line : serverLines())
            ids << line.id;
        return ids;
    };
    expectUnmadeMoveToldThenMoveMade<ArrivalDetail>(
        view->list(),
        [this] { fault("/Arrival/Detail/UpdatePosition", R"("status": 200, "count": 1, "body": "{\"response\":null}")"); },
        order,
        [this] { return notMadeNotices(); });
    deleteFaults();
    EXPECT_EQ(reactions.total(), 0);
}

// The line shown moves by Control+arrows as by its handle, through the same
// call and the same telling of a move the server does not make.
TEST_F(ArrivalProductViewFaultTest, ALineMovedByTheKeysIsStoredInItsNewPlaceAndAnUnmadeMoveIsTold)
{
    const auto keptToasts = keepToastsUp();
    for (int box : {1, 2, 3}) {
        enterCode("FROM01");
        type(keys::box, QString::number(box));
        press(Qt::Key_F10);
    }
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->list()->items().size() == 3; }, 10s));
    ASSERT_TRUE(zavo::test::activateWindow(window));
    view->setFocus();
    expectLineMovedByKeys<ArrivalDetail>(
        window,
        view->list(),
        [this] { fault("/Arrival/Detail/UpdatePosition", R"("status": 200, "count": 1, "body": "{\"response\":null}")"); },
        [this] {
            QList<qint64> ids;
            for (const ArrivalDetail &line : serverLines())
                ids << line.id;
            return ids;
        },
        [this] { return notMadeNotices(); },
        [this] {
            const auto &line = view->entry().line();
            return line ? std::optional(line->id) : std::nullopt;
        });
    deleteFaults();
    EXPECT_EQ(reactions.total(), 0);
}

// A line's update answered with another line is told, the entries stay and
// nothing is read again; the next F10 saves the line edited.
TEST_F(ArrivalProductViewFaultTest, AnUpdateAnsweredWithAnotherLineIsToldAndTheEditsStay)
{
    for (int box : {1, 5}) {
        enterCode("FROM01");
        type(keys::box, QString::number(box));
        press(Qt::Key_F10);
    }
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->list()->items().size() == 2; }, 10s));
    const QList<ArrivalDetail> stored = serverLines();
    ASSERT_TRUE(view->keyboardSelectOrderDetail(0));
    press(Qt::Key_Return);
    ASSERT_TRUE(view->isEditing());
    ASSERT_EQ(view->entry().line()->id, stored[0].id);
    type(keys::box, "3");
    const QStringList entered = fieldTexts();
    const int reloadsBefore = reloads;
    answerOnceWith("/Arrival/Detail/Update",
                   nlohmann::json::parse(zavo::json::encode(stored[1]).dump()));
    press(Qt::Key_F10);
    deleteFaults();
    EXPECT_TRUE(zavo::test::waitUntil([this] {
        for (ZavoToast *toast : ToastHost::existing(&window)
                                    ? ToastHost::existing(&window)->toasts()
                                    : QList<ZavoToast *>())
            if (toast->title() == otherRecordAnsweredText())
                return true;
        return false;
    }));
    EXPECT_TRUE(view->isEditing());
    EXPECT_EQ(view->entry().line()->id, stored[0].id);
    EXPECT_EQ(fieldTexts(), entered);
    EXPECT_EQ(reloads, reloadsBefore);

    press(Qt::Key_F10);
    EXPECT_EQ(reloads, reloadsBefore + 1);
    EXPECT_DOUBLE_EQ(serverLines().value(0).box.value_or(0), 3);
    EXPECT_DOUBLE_EQ(serverLines().value(1).box.value_or(0), 5);
}

TEST_F(ArrivalProductViewFaultTest, ARefusedUpdateKeepsTheEditsAndTheServerKeepsTheLine)
{
    enterCode("FROM01");
    type(keys::box, "1");
    press(Qt::Key_F10);
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->list()->items().size() == 1; }, 10s));
    int boxes = 1;
    for (const ArrivalSaveFault &fault : arrivalSaveFaults()) {
        SCOPED_TRACE(fault.name);
        ASSERT_TRUE(view->keyboardSelectOrderDetail(0));
        press(Qt::Key_Return);
        ASSERT_TRUE(view->isEditing());
        type(keys::box, QString::number(boxes + 1));
        const QStringList entered = fieldTexts();
        const int reloadsBefore = reloads;
        reactions = {};
        const int noticesBefore = notMadeNotices();

        fault.arm(*this, "/Arrival/Detail/Update");
        press(Qt::Key_F10);
        fault.disarm(*this);
        deleteFaults();

        expectOneReaction(fault, noticesBefore);
        EXPECT_TRUE(view->isEditing());
        EXPECT_EQ(fieldTexts(), entered);
        EXPECT_EQ(reloads, reloadsBefore);
        EXPECT_DOUBLE_EQ(serverLines().value(0).box.value_or(0), boxes) << "nothing half-saved";

        press(Qt::Key_F10);
        ++boxes;
        EXPECT_EQ(reloads, reloadsBefore + 1);
        EXPECT_DOUBLE_EQ(serverLines().value(0).box.value_or(0), boxes);
    }
}

} // namespace arrival_lines
} // namespace zavo::testing
