// Leaving the editors by keyboard, typed at a clerk's pace: from each state
// of the sale editor the Escapes go from the code field to the line list,
// then to the quit question, one step each, whatever was typed before them
// (a new line just saved, a changed line just saved); the question answers
// Escape by closing as a click outside does, shows Tab's focus on its
// options and quits on Enter.
//
// With ZAVO_SCREENSHOT_DIR set, the question with Tab's focus is saved in both themes. The arrival editor leaves its lines the same
// way, its question staying open on Escape.
#include "clerk_walk.h"
#include "pages/arrival/arrival_detail_page.h"
#include "pages/document_editor/quit/document_quit_content.h"
#include "pages/document_editor/quit/quit_option_tile.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel.h"
#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"
#include "services/arrival/arrival_service.h"

#include <QPushButton>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kRoadOrder = 3; // VE000253, an order of C0002 with three lines

class EditorEscapeRoad : public OperatorClerkWalkTest
{
protected:
    DocumentQuitContent *quitQuestion() const
    {
        return topDialog() ? topDialog()->findChild<DocumentQuitContent *>() : nullptr;
    }
    static qint64 storedLines(qint64 headerId)
    {
        SaleDetailFilter filter;
        filter.headerId = headerId;
        filter.page = 1;
        filter.take = 100;
        const auto lines = awaited(SaleService::getSaleDetails(filter));
        return lines.response ? lines.response->totalListCount : -1;
    }
};

struct Road
{
    const char *state;
    // What the clerk types to reach the state, once the editor shows.
    std::function<void(ClerkTypist &)> reach;
    int escapes; // to the quit question
    int linesAdded;
};

TEST_F(EditorEscapeRoad, FromEveryStateOfTheSaleEditorTheEscapesReachTheQuitQuestionInTheirCount)
{
    const auto lines = [](ClerkTypist &clerk) { clerk.key(Qt::Key_F6).pause(); };
    const QList<Road> roads{
        {"the header tab", [](ClerkTypist &) {}, 1, 0},
        {"the summary tab", [](ClerkTypist &clerk) { clerk.key(Qt::Key_F7).pause(); }, 1, 0},
        // The lines tab opens on its first row, shown.
        {"a row shown", lines, 2, 0},
        {"the code field",
         [lines](ClerkTypist &clerk) {
             lines(clerk);
             clerk.key(Qt::Key_F2).pause();
         },
         3,
         0},
        {"a new line just saved",
         [lines](ClerkTypist &clerk) {
             lines(clerk);
             clerk.key(Qt::Key_F2).pause().type(QStringLiteral("LEGU03")).key(Qt::Key_Return).pause();
             clerk.keys(Qt::Key_Return, 2)
                 .pause()
                 .type(QStringLiteral("2"))
                 .pause()
                 .key(Qt::Key_F10)
                 .pause();
         },
         3,
         1},
        // Saved, a changed line shows the next row.
        {"a changed line just saved",
         [lines](ClerkTypist &clerk) {
             lines(clerk);
             clerk.key(Qt::Key_Return).pause().keys(Qt::Key_Return, 2).pause();
             clerk.type(QStringLiteral("4")).pause().key(Qt::Key_F10).pause();
         },
         2,
         0},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.state);
        SaleDetailPage *page = open(kRoadOrder);
        ASSERT_NE(page, nullptr);
        const qint64 before = storedLines(kRoadOrder);
        // A server that takes its time, as one under load does.
        admin("/_Test/Fault", R"({"path": "*", "delayMs": 150})");
        ClerkTypist clerk(*window);
        road.reach(clerk);
        clerk.keys(Qt::Key_Escape, road.escapes - 1);
        ASSERT_TRUE(played(clerk));
        deleteFaults();
        EXPECT_EQ(quitQuestion(), nullptr) << "one Escape too early; " << focusName();
        EXPECT_TRUE(router()->location() == QLatin1String("/sale/detail"));

        ClerkTypist last(*window);
        last.key(Qt::Key_Escape);
        ASSERT_TRUE(played(last));
        ASSERT_NE(quitQuestion(), nullptr) << focusName();
        EXPECT_EQ(storedLines(kRoadOrder), before + road.linesAdded) << "no line opened on the way";

        // Escape closes the question as a click outside does: the editor stays.
        ClerkTypist away(*window);
        away.key(Qt::Key_Escape);
        ASSERT_TRUE(played(away));
        EXPECT_EQ(quitQuestion(), nullptr);
        EXPECT_EQ(router()->location(), QStringLiteral("/sale/detail"));
        router()->pop();
        ASSERT_TRUE(waitUntil([this] { return !window->findChild<SaleDetailPage *>(); }, 10s));
    }
}

TEST_F(EditorEscapeRoad, TheQuitQuestionShowsTabsFocusOnItsOptionsThenQuitsOnEnter)
{
    SaleDetailPage *page = open(kRoadOrder);
    ASSERT_NE(page, nullptr);
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Escape).pause().key(Qt::Key_Tab);
    ASSERT_TRUE(played(clerk));
    ASSERT_NE(quitQuestion(), nullptr);
    auto *tile = qobject_cast<QuitOptionTile *>(QApplication::focusWidget());
    ASSERT_NE(tile, nullptr) << focusName();
    EXPECT_EQ(tile->data().shortcutLabel, QStringLiteral("Entrée"));
    const QImage focused = tile->grab().toImage();
    bothThemes(QStringLiteral("sale_quit_dialog_tab_focus"));
    // Tab on: the next option, then "Annuler", each with the focus drawn.
    const QList<QuitOptionTile *> tiles = quitQuestion()->findChildren<QuitOptionTile *>();
    ClerkTypist on(*window);
    on.keys(Qt::Key_Tab, int(tiles.size()));
    ASSERT_TRUE(played(on));
    EXPECT_EQ(QApplication::focusWidget(), quitQuestion()->findChild<QPushButton *>("quitCancel"))
        << focusName();
    EXPECT_NE(tile->grab().toImage(), focused) << "the first option looks focused once left";
    // Back on the first option, Enter quits.
    ClerkTypist back(*window);
    back.keys(Qt::Key_Tab, 1).key(Qt::Key_Return);
    ASSERT_TRUE(played(back));
    EXPECT_TRUE(
        waitUntil([this] { return router()->location() != QLatin1String("/sale/detail"); }, 10s));
}

TEST_F(EditorEscapeRoad, TheArrivalLinesAreLeftByTheirEscapesAndTheQuestionStaysOnEscape)
{
    ArrivalFilter filter;
    filter.page = 1;
    filter.orderReference = QList<QString>{QStringLiteral("CMD-2612-11")};
    const auto found = awaited(ArrivalService::getArrivals(filter));
    ASSERT_TRUE(found.response && !found.response->dataList.isEmpty());
    auto *page = pushAndWait<ArrivalDetailPage>(QStringLiteral("/arrival/detail"),
                                                found.response->dataList.first(),
                                                [](ArrivalDetailPage *p) {
                                                    return !p->isLoading();
                                                });
    ASSERT_NE(page, nullptr);
    // The lines tab, its code field by F2: Escape to the first row, to no
    // row, then to the question.
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_F6).pause().key(Qt::Key_F2).pause().keys(Qt::Key_Escape, 2);
    ASSERT_TRUE(played(clerk));
    EXPECT_EQ(topDialog(), nullptr) << focusName();
    ClerkTypist ask(*window);
    ask.key(Qt::Key_Escape).pause().key(Qt::Key_Escape);
    ASSERT_TRUE(played(ask));
    ASSERT_NE(topDialog(), nullptr) << "the question stays on Escape";
    ClerkTypist quit(*window);
    quit.key(Qt::Key_Return);
    ASSERT_TRUE(played(quit));
    EXPECT_TRUE(
        waitUntil([this] { return router()->location() != QLatin1String("/arrival/detail"); }, 10s));
}

} // namespace
} // namespace zavo::testing
