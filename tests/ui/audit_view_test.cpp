/*
 * Checks how an AuditView pages through a history, reports failures, retries and survives being
 * closed, using an in-memory search function. FakeHistory::search records the filter as soon as
 * the view calls it but answers from a zero-delay timer, so a test has to let the event loop run,
 * through waitUntil or processEvents, before reading the view. openView builds and shows the view
 * on that function, and scrollToEnd moves the scroll bar to make it ask for a further page. The
 * search function points back to its FakeHistory, so the tests declare the history before the view
 * and it is destroyed after it.
 */
#include "components/audit/audit_view.h"

#include "components/small/read_failure_panel.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_elevated_button.h"
#include "wait_for.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPromise>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace zavo;
using namespace zavo::test;

// The number becomes the correlation id, so a test can tell which position of the history an entry
// came from: entry(10) is the eleventh. A null action leaves the entry without any table change,
// and dated = false leaves its date unset.
AuditEntry entry(int n, std::optional<QString> action = QStringLiteral("UPDATE"), bool dated = true)
{
    AuditEntry e;
    e.correlationId = QString::number(n);
    e.userName = QStringLiteral("Admin");
    if (dated)
        e.date = ZavoDateTime::utc(2026, 3, 4, 9, 5);
    if (action) {
        AuditTableChange change;
        change.tableName = QStringLiteral("prd_product");
        change.action = *action;
        change.fields = {
            AuditFieldChange{QStringLiteral("price"), RawJson{"10"}, RawJson{"12"}, std::nullopt}};
        e.tables = {change};
    }
    return e;
}

// A history of `total` entries served by pages the way the server numbers
// them (page 0 and page 1 are both the first page), answering after the
// event loop turns; pages listed in `failing` answer with an error once.
struct FakeHistory
{
    // Has to stay the first member: the tests write FakeHistory{25}, and aggregate initialisation
    // fills the members in declaration order.
    int total = 0;
    // Filters in the order received, refused requests included, so the size is the number of
    // requests made.
    QList<AuditFilter> calls{};
    // One listed number refuses one request, so {2, 2} refuses page 2 twice and serves it the
    // third time.
    QList<int> failing{};
    bool failAll = false;

    AuditService::Search search()
    {
        return [this](const AuditFilter &filter) {
            calls.append(filter);
            // QPromise can be moved but not copied; the shared pointer lets the timer's lambda
            // hold it and keeps it alive until the answer is given.
            auto promise = std::make_shared<QPromise<AuditService::Page>>();
            promise->start();
            QFuture<AuditService::Page> future = promise->future();
            // Decided when the request arrives, not when it is answered. removeOne takes out a
            // single match and tells whether there was one; with failAll set it is not reached and
            // the list stays as it was. The page is compared as sent, so listing 1 would not
            // refuse a request for page 0.
            const bool fail = failAll || failing.removeOne(filter.page);
            const int page = std::max(1, filter.page);
            const int from = (page - 1) * filter.take;
            // With 25 entries taken by ten, page 3 starts at 20 and gets clamp(5, 0, 10) = 5
            // entries. Page 4 would start at 30, where clamp(-5, 0, 10) = 0 gives an empty page
            // instead of a negative count.
            const int count = std::clamp(total - from, 0, filter.take);
            // The zero delay lets the caller receive its future before any result exists. The
            // total is read through this when the timer fires, so the FakeHistory must still be
            // alive then.
            QTimer::singleShot(0, [promise, fail, from, count, this] {
                AuditService::Page envelope;
                if (fail) {
                    envelope = AuditService::Page::fromMessage(QStringLiteral("AUDIT_ERR"),
                                                               QStringLiteral("refused"));
                } else {
                    ZavoList<AuditEntry> list;
                    list.totalListCount = total;
                    for (int i = 0; i < count; ++i)
                        list.dataList.append(entry(from + i));
                    envelope.response = list;
                }
                // The result goes in before finish(), because a finished promise takes no more
                // results.
                promise->addResult(envelope);
                promise->finish();
            });
            return future;
        };
    }
};

std::unique_ptr<AuditView> openView(FakeHistory &history)
{
    auto view = std::make_unique<AuditView>(42,
                                            QList<QString>{QStringLiteral("prd_product")},
                                            QStringLiteral("product"),
                                            QMap<QString, int>{},
                                            history.search());
    // The tests read isVisible() and the scroll range, and a widget inside a window that was not
    // shown reports itself as not visible.
    view->show();
    return view;
}

// Waits for the timeline's layout to give the list its height, then drags to the end.
void scrollToEnd(AuditView &view)
{
    QScrollBar *bar = view.timeline()->verticalScrollBar();
    // A failed ASSERT returns from this helper only; the calling test carries on and fails at its
    // own next wait.
    ASSERT_TRUE(waitUntil([bar] { return bar->maximum() > 0; }));
    // A scroll bar signals only a change of value. Going back to 0 first makes the move to the
    // maximum a change even when the bar already stood at the end.
    bar->setValue(0);
    bar->setValue(bar->maximum());
}

TEST(AuditView, PagesFollowTheServersNumberingUntilTheTotalIsLoaded)
{
    FakeHistory history{25};
    auto view = openView(history);
    ASSERT_TRUE(waitUntil([&] { return view->entries().size() == 10; }));
    // Use this reference only before scrolling: a later request appends to calls, which may
    // reallocate the list.
    const AuditFilter &first = history.calls.first();
    EXPECT_EQ(first.page, 0);
    EXPECT_EQ(first.take, 10);
    EXPECT_EQ(first.entityId, 42);
    EXPECT_EQ(first.region, QStringLiteral("product"));
    EXPECT_EQ(first.tables, QList<QString>{QStringLiteral("prd_product")});
    EXPECT_EQ(view->totalCount(), 25);

    // The first scroll brings the count from 10 to 20, the second adds the 5 entries that are
    // left.
    for (int loaded : {20, 25}) {
        QApplication::processEvents();
        scrollToEnd(*view);
        ASSERT_TRUE(waitUntil([&] { return view->entries().size() == loaded; })) << loaded;
    }
    ASSERT_EQ(history.calls.size(), 3);
    EXPECT_EQ(history.calls[1].page, 2);
    EXPECT_EQ(history.calls[2].page, 3);
    EXPECT_EQ(history.calls[2].entityId, 42);

    // With 25 of 25 loaded, reaching the end once more must leave the count at three requests.
    QApplication::processEvents();
    view->timeline()->verticalScrollBar()->setValue(0);
    scrollToEnd(*view);
    QApplication::processEvents();
    EXPECT_EQ(history.calls.size(), 3);
}

TEST(AuditView, AFullFirstPageOrAShortOneAsksNothingMore)
{
    for (int total : {10, 3}) {
        FakeHistory history{total};
        auto view = openView(history);
        ASSERT_TRUE(waitUntil([&] { return view->entries().size() == total; }));
        // Ten entries overflow the view, three do not: either way nothing more is asked.
        QScrollBar *bar = view->timeline()->verticalScrollBar();
        // For three entries this wait is meant to run out: the bar gets no range within 300 ms,
        // and that false is the expected answer.
        const bool overflows = waitUntil([bar] { return bar->maximum() > 0; }, 300ms);
        EXPECT_EQ(overflows, total == 10) << total << " entries";
        bar->setValue(bar->maximum());
        // For ten entries, going back to 0 makes the second arrival at the end a new change of
        // value, so the end is reached twice without a second request.
        bar->setValue(0);
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        EXPECT_EQ(history.calls.size(), 1) << total;
    }
}

// A history that could not be read is not told as one without changes.
TEST(AuditView, AFailedFirstPageSaysTheHistoryCouldNotBeRead)
{
    // The history does hold 25 entries, so a total of 0 below can only mean that the view learned
    // nothing from the refused answer.
    FakeHistory history{25};
    history.failAll = true;
    auto view = openView(history);
    // The recorded call is part of the condition so that a view which has not asked yet does not
    // pass for one that has finished loading.
    ASSERT_TRUE(waitUntil([&] { return !history.calls.isEmpty() && !view->isLoading(); }));
    EXPECT_EQ(view->totalCount(), 0);
    auto *empty = view->findChild<QLabel *>(QStringLiteral("auditEmpty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text().toStdString(), "The history could not be read.");
    EXPECT_FALSE(view->timeline()->isVisible());
}

TEST(AuditView, AFailedFurtherPageIsAskedAgainSoNoEntryIsSkipped)
{
    FakeHistory history{25};
    history.failing = {2};
    auto view = openView(history);
    ASSERT_TRUE(waitUntil([&] { return view->entries().size() == 10; }));
    QApplication::processEvents();
    scrollToEnd(*view);
    ASSERT_TRUE(waitUntil([&] { return history.calls.size() == 2 && !view->isLoadingMore(); }));
    // The refused page leaves the ten entries already shown in place.
    EXPECT_EQ(view->entries().size(), 10);
    view->timeline()->verticalScrollBar()->setValue(0);
    scrollToEnd(*view);
    ASSERT_TRUE(waitUntil([&] { return view->entries().size() == 20; }));
    EXPECT_EQ(history.calls[2].page, 2);
    // Page 2 starts at (2 - 1) * 10 = 10, so id 10 at index 10 shows that the list goes on without
    // a gap or a repeat.
    EXPECT_EQ(view->entries()[10].correlationId, QStringLiteral("10"));
}

// Entries that could not be read at the end of the timeline are not shown as
// its end: it says so, and "Réessayer" reads the same page again.
TEST(AuditView, AFailedFurtherPageIsToldAtTheEndAndReadAgainOnRetry)
{
    FakeHistory history{25};
    // The first refusal answers the scroll, the second answers the first click on retry, and the
    // second click is served.
    history.failing = {2, 2};
    auto view = openView(history);
    ASSERT_TRUE(waitUntil([&] { return view->entries().size() == 10; }));
    QApplication::processEvents();
    scrollToEnd(*view);
    ASSERT_TRUE(waitUntil([&] { return history.calls.size() == 2 && !view->isLoadingMore(); }));
    // Looked up anew at each use, so the test does not rely on the same panel object living
    // through a retry.
    const auto unread = [&view] { return view->findChild<ReadFailurePanel *>("auditMoreUnread"); };
    // The variable is the number of requests made so far. At 2 the click sends a third request,
    // refused again; at 3 it sends the fourth, which succeeds and ends the loop.
    for (int failed = 2; failed <= 3; ++failed) {
        ASSERT_NE(unread(), nullptr);
        EXPECT_TRUE(unread()->isVisible()) << "the timeline ends as if there were no more entries";
        EXPECT_EQ(unread()->message().toStdString(), "The next entries could not be read.");
        EXPECT_EQ(view->entries().size(), 10);
        unread()->retryButton()->click();
        ASSERT_TRUE(waitUntil(
            [&] { return history.calls.size() == failed + 1 && !view->isLoadingMore(); }));
        EXPECT_EQ(history.calls.last().page, 2);
    }
    ASSERT_GE(view->entries().size(), 20);
    EXPECT_FALSE(unread()->isVisible());
    EXPECT_EQ(view->entries()[10].correlationId, QStringLiteral("10"));
}

TEST(AuditView, EntryHeadersShowWhoWhenAndWhat)
{
    // A default-constructed QLocale copies the current default, so this keeps the setting that the
    // last line puts back.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English));
    FakeHistory history{0};
    auto view = std::make_unique<AuditView>(
        std::nullopt, std::nullopt, QString(), QMap<QString, int>{}, [](const AuditFilter &) {
            // This search answers with a future that is already finished, so the view also has to
            // cope with a result that is there when the call returns.
            AuditService::Page page;
            page.response = ZavoList<AuditEntry>{2,
                                                 {entry(0, std::nullopt, false),
                                                  entry(1, QStringLiteral("DELETE"))}};
            return QtFuture::makeReadyFuture(page);
        });
    view->show();
    ASSERT_TRUE(waitUntil([&] { return view->entries().size() == 2; }));
    const auto chips = view->findChildren<ZavoChip *>(QStringLiteral("auditActionChip"));
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips[0]->label(), QStringLiteral("Update")); // no table change reads as an update
    EXPECT_EQ(chips[1]->label(), QStringLiteral("Delete"));
    const auto dates = view->findChildren<QLabel *>(QStringLiteral("auditDate"));
    ASSERT_EQ(dates.size(), 1); // the undated entry has none
    EXPECT_EQ(dates[0]->text(), QStringLiteral("4 Mar 2026 at 09:05"));
    // Only the DELETE entry carries a table change, hence one card for two entries.
    EXPECT_EQ(view->findChildren<QWidget *>(QStringLiteral("auditChangeCard")).size(), 1);

    // The view above is already built; only the static formatter is checked under the French
    // default, which changes both the month name and the joining word.
    QLocale::setDefault(QLocale(QLocale::French));
    EXPECT_EQ(AuditView::formatEntryDate(ZavoDateTime::local(2026, 3, 4, 23, 30)),
              QStringLiteral("4 mars 2026 à 23:30"));
    QLocale::setDefault(saved);
}

TEST(AuditView, AReplyAfterTheViewIsClosedIsDropped)
{
    FakeHistory history{5};
    auto view = openView(history);
    ASSERT_TRUE(waitUntil([&] { return !history.calls.isEmpty(); }));
    // Destroys the view while its request may still be open. The history stays alive, because the
    // timer reads the total from it.
    view.reset();
    // The first turn can fire the timer that fulfils the promise, the second can run whatever that
    // queued. Reaching the end without a crash is the whole check.
    QApplication::processEvents();
    QApplication::processEvents();
    SUCCEED();
}

} // namespace
