// The sales and purchases homes without a server: counters before and after
// an answer, the dialogs the tiles open with their titles, which of them
// reload the counters when they close, and the run tiles the user's rights
// leave out.
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "models/user/user.h"
#include "pages/arrival/arrival_dashboard_page.h"
#include "pages/sale/sale_dashboard_page.h"
#include "services/app_config.h"
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "wait_for.h"
#include "widgets/charts/overview_card_widget.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace zavo {
namespace {

using test::waitUntil;

// Rights hang on the profile, not on the user, so a test describes a user by a profile code and a
// list of rights.
User userWithRights(const QString &profileCode, QList<Right> rights)
{
    User user;
    user.id = 7;
    user.username = QStringLiteral("tester");
    UserProfile profile;
    profile.code = profileCode;
    profile.rights = std::move(rights);
    user.profile = profile;
    return user;
}

// Reading and updating are always allowed. Only creating and executing vary, as these are the two
// the tile tests tell apart.
Right right(const char *key, bool create, bool execute)
{
    Right r;
    r.key = QString::fromLatin1(key);
    r.canRead = true;
    r.canCreate = create;
    r.canUpdate = true;
    r.canExecute = execute;
    return r;
}

// Gives each test an administrator, a US English locale and an empty window. AppConfig and the
// digit animation are shared by the whole program, so both are set before a test and put back
// after it.
class ModuleHomesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppConfig::resetState();
        AppConfig::setUser(userWithRights(QStringLiteral("ADMIN"), {}));
        // The expected amounts depend on this locale: 1250.5 is written "1,250.50" with its comma
        // and point.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The counters roll to their new value. One millisecond keeps that from slowing the tests;
        // TearDown puts back 300.
        ZavoAnimatedDigit::setRollDuration(1);
        window = std::make_unique<QWidget>();
        window->resize(1600, 900);
        layout = new QVBoxLayout(window.get());
    }
    void TearDown() override
    {
        // The window and its page go first, while a user is still set. The events they leave
        // behind are handled before the shared state is reset.
        window.reset();
        QApplication::processEvents();
        ZavoAnimatedDigit::setRollDuration(300);
        AppConfig::resetState();
    }
    // The layout hands the page over to the window, so tests create pages with new and do not
    // delete them. A page loads its counters once it is shown, hence the wait for the window to be
    // exposed.
    void host(QWidget *page)
    {
        layout->addWidget(page);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Null while no dialog is open, so the tests use it to wait for both the opening and the
    // closing.
    ZavoDialogModalHeader *openHeader() const
    {
        ModalLayer *layer = ModalLayer::topLayer(window.get());
        return layer ? layer->findChild<ZavoDialogModalHeader *>() : nullptr;
    }

    std::unique_ptr<QWidget> window;
    QVBoxLayout *layout = nullptr;
};

// Answers the queued envelopes in turn, the last one again when they run out.
struct QueuedCounters
{
    QList<ZavoResponseDTO<DashboardSale>> answers;
    int calls = 0;
    SaleDashboardPage::Loader loader()
    {
        // Each call hands out the next answer in a future that is already finished, and counts
        // itself so that tests can see how often the page asked.
        return [this] {
            // With three answers, the calls read index 0, 1, 2 and then 2 again. There must be at
            // least one answer, as an empty list would give index -1.
            const auto answer = answers[std::min<int>(calls, int(answers.size()) - 1)];
            ++calls;
            return QtFuture::makeReadyFuture(answer);
        };
    }
};

// Only the number of orders and the amount vary. The fixed figures, such as 4 not invoiced and 250
// this month, are the ones the tests expect on the cards.
ZavoResponseDTO<DashboardSale> counters(int orders, double amount)
{
    ZavoResponseDTO<DashboardSale> answer;
    DashboardSale figures;
    figures.saleOrderNumber = orders;
    figures.saleOrderNumberThisMonth = 2;
    figures.saleNotInvoicedNumber = 4;
    figures.saleNotInvoicedNumberThisMonth = 1;
    figures.invoicedAmount = amount;
    figures.invoicedAmountThisMonth = 250;
    answer.response = figures;
    return answer;
}

TEST_F(ModuleHomesTest, SaleCountersShowZeroUntilAnAnswerSayAFirstReadFailedAndKeepTheirValuesOnALaterFailure)
{
    QueuedCounters queue;
    // One answer per load: the first read fails, the first reload succeeds and the second fails
    // again.
    queue.answers = {ZavoResponseDTO<DashboardSale>::fromMessage("ZAVO_INTERNET_001", "down"),
                     counters(12, 1250.5),
                     ZavoResponseDTO<DashboardSale>::fromMessage("ZAVO_INTERNET_001", "down")};
    auto *page = new SaleDashboardPage(queue.loader());
    EXPECT_EQ(page->cards()[0]->valueText(), QStringLiteral("0")) << "before the first frame";
    host(page);
    ASSERT_TRUE(waitUntil([&] { return queue.calls == 1; }));
    QApplication::processEvents();
    // A failed answer brings no figures, and the page must not put zeros in their place: the cards
    // show a dash instead of the 0 they started with.
    EXPECT_FALSE(page->figures());
    for (OverviewCardWidget *card : page->cards()) {
        EXPECT_EQ(card->shownValueText().toStdString(), "—") << "a failed first load";
        EXPECT_EQ(card->shownThisMonthText().toStdString(), "Could not be read");
    }

    // A run dialog that closes reloads: the answer shows, then a failed one keeps it.
    for (int reload = 0; reload < 2; ++reload) {
        page->tile(QStringLiteral("Delivery note editing"))->run();
        ASSERT_TRUE(waitUntil([&] { return openHeader() != nullptr; }));
        DialogHelper::close(openHeader());
        ASSERT_TRUE(waitUntil([&] { return queue.calls == 2 + reload; }));
        QApplication::processEvents();
        EXPECT_EQ(page->cards()[0]->valueText(), QStringLiteral("12"));
        EXPECT_EQ(page->cards()[1]->valueText(), QStringLiteral("4"));
        EXPECT_EQ(page->cards()[2]->valueText(), QStringLiteral("1,250.50 $"));
        EXPECT_EQ(page->cards()[2]->thisMonthText(), QStringLiteral("↑ 250.00 $ this month"));
    }
}

TEST_F(ModuleHomesTest, EachDialogTileOpensItsTitledDialogAndOnlyFiveReloadTheCounters)
{
    QueuedCounters queue;
    // A single answer is enough, since the queue repeats its last one for every reload.
    queue.answers = {counters(1, 1)};
    auto *page = new SaleDashboardPage(queue.loader());
    host(page);
    ASSERT_TRUE(waitUntil([&] { return queue.calls == 1; }));
    // The title is listed apart from the tile because the two can differ: "Invoice editing" opens
    // "Edition des factures".
    const struct
    {
        const char *tile; // as the English interface shows it
        const char *title;
        bool reloads;
    } cases[] = {
        {"Import orders", "Import orders in progress", false},
        {"Sales log", "Editing sales log", false},
        {"Edit preparation pins", "Edit preparation pins", false},
        {"Delivery note editing", "Delivery note editing", true},
        {"Invoice editing", "Edition des factures", true},
        {"Statement editing", "Statement editing", true},
        {"Bulk document printing", "Bulk document printing", true},
        {"Édition des avoirs", "Édition des avoirs", true},
        {"Duplication pour facturation", "Duplication pour facturation", false},
        {"Édition Préparation de Masse", "Édition préparation de masse", false},
        {"Édition des bons de préparation", "Édition des bons de préparation", false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.tile);
        OverviewTileWidget *tile = page->tile(QString::fromUtf8(row.tile));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->title(), QString::fromUtf8(row.tile));
        // The count runs on over all rows, from 1 after the first load to 6 after the five that
        // reload, so each row compares with its own start.
        const int before = queue.calls;
        tile->run();
        ASSERT_TRUE(waitUntil([&] { return openHeader() != nullptr; }));
        EXPECT_EQ(openHeader()->title(), QString::fromUtf8(row.title));
        DialogHelper::close(openHeader());
        ASSERT_TRUE(waitUntil([&] { return openHeader() == nullptr; }));
        // Gives a reload the chance to happen before the count is read. Without it, a row that
        // should not reload could pass too early.
        QApplication::processEvents();
        EXPECT_EQ(queue.calls - before, row.reloads ? 1 : 0);
    }
}

TEST_F(ModuleHomesTest, RunTilesAreLeftOutForAUserWithoutTheRightToRunThem)
{
    const QStringList saleRuns{"Edit preparation pins",
                               "Delivery note editing",
                               "Invoice editing",
                               "Statement editing",
                               "Remainder edition",
                               "Bulk document printing",
                               "Édition des avoirs",
                               "Duplication pour facturation",
                               "Édition Préparation de Masse",
                               "Édition des bons de préparation"};
    const QStringList arrivalRuns{"Supply note editing",
                                  "Purchase invoice control",
                                  "Édition des avoirs",
                                  "Duplication pour facturation"};
    // The flags say which groups of tiles each user should see. The administrator has no rights
    // listed and still sees everything, so the profile code alone must be enough. "no execution"
    // may create but not run, which keeps the import and drops the run tiles. The last user may
    // run sales but not create them, and has no right on arrivals, so only the sales run tiles are
    // left.
    const struct
    {
        const char *what;
        User user;
        bool saleRuns;
        bool saleImport;
        bool arrivalRuns;
    } cases[] = {
        {"administrator", userWithRights("ADMIN", {}), true, true, true},
        {"operator",
         userWithRights("OPERATOR", {right("sale", true, true), right("arrival", true, true)}),
         true,
         true,
         true},
        {"no execution",
         userWithRights("CLERK", {right("sale", true, false), right("arrival", true, false)}),
         false,
         true,
         false},
        {"sales read only", userWithRights("VIEWER", {right("sale", false, true)}), true, false, false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        // The user is set before the pages are built. They are never shown here: the tiles are
        // looked up straight after construction.
        AppConfig::setUser(row.user);
        SaleDashboardPage sale([] { return QtFuture::makeReadyFuture(counters(0, 0)); });
        ArrivalDashboardPage arrival(
            [] { return QtFuture::makeReadyFuture(ZavoResponseDTO<DashboardArrival>{}); });
        // A tile that is left out is not created at all, so looking it up gives null rather than a
        // hidden or disabled tile.
        for (const QString &title : saleRuns)
            EXPECT_EQ(sale.tile(title) != nullptr, row.saleRuns) << title.toStdString();
        EXPECT_EQ(sale.tile(QStringLiteral("Import orders")) != nullptr, row.saleImport);
        for (const QString &title : arrivalRuns)
            EXPECT_EQ(arrival.tile(title) != nullptr, row.arrivalRuns) << title.toStdString();
        // What no right gates is always there.
        for (const char *title : {"Order list", "New order", "Sales log", "Dashboard"})
            EXPECT_NE(sale.tile(QString::fromLatin1(title)), nullptr) << title;
        for (const char *title : {"Order list", "New arrival", "Arrivals log", "Statement editing"})
            EXPECT_NE(arrival.tile(QString::fromLatin1(title)), nullptr) << title;
        // On the arrivals page this tile is there for every user but cannot be used.
        EXPECT_FALSE(arrival.tile(QStringLiteral("Statement editing"))->isActive());
    }
}

TEST_F(ModuleHomesTest, ArrivalFiguresShowOnceWithTheCurrencyOnTheAmountOnly)
{
    // Counts the loads, so that the end of the test can show that the page asked only once.
    int calls = 0;
    auto *page = new ArrivalDashboardPage([&calls] {
        ++calls;
        ZavoResponseDTO<DashboardArrival> answer;
        DashboardArrival figures;
        figures.arrivalOrderNumber = 3;
        figures.arrivalOrderNumberThisMonth = 1;
        figures.arrivalNotInvoicedNumber = 5;
        figures.invoicedAmount = 1250.5;
        figures.invoicedAmountThisMonth = 40;
        answer.response = figures;
        return QtFuture::makeReadyFuture(answer);
    });
    host(page);
    // The figures being present means the answer has been taken in; the event pass after it lets
    // the cards follow.
    ASSERT_TRUE(waitUntil([&] { return page->figures().has_value(); }));
    QApplication::processEvents();
    EXPECT_EQ(page->cards()[0]->valueText(), QStringLiteral("3"));
    EXPECT_EQ(page->cards()[1]->valueText(), QStringLiteral("5"));
    EXPECT_EQ(page->cards()[2]->valueText(), QStringLiteral("1,250.50 $"));
    // Closing a dialog leaves the figures as read.
    page->tile(QStringLiteral("Arrivals log"))->run();
    ASSERT_TRUE(waitUntil([&] { return openHeader() != nullptr; }));
    EXPECT_EQ(openHeader()->title(), QStringLiteral("Editing arrivals log"));
    DialogHelper::close(openHeader());
    ASSERT_TRUE(waitUntil([&] { return openHeader() == nullptr; }));
    QApplication::processEvents();
    // Unlike the run dialogs of the sales page, closing this one must not load again. The events
    // were handled just before, so a reload would already have been counted.
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace zavo
