// The operator home dashboard in the signed-in shell against a scripted
// server: counters, month activity and latest orders with their chips, the
// shortcuts and the readings that follow them, the delivery-note filters
// built on a copy of the user's defaults, and opening an order.
#include "pages/home/home_operator_page.h"

#include "api_test_fixture.h"
#include "helpers/dialog_helper.h"
#include "home_fixture.h"
#include "models/sale/sale_header.h"
#include "pages/home/dashboard_order_status.h"
#include "routes_fixture.h"
#include "services/app_config.h"
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "theme/components/dashboard/zavo_home_button.h"
#include "theme/components/dashboard/zavo_overview_tile.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPromise>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace zavo;
using namespace zavo::test;

// The default orders cover the chip cases of the dashboard: a coloured status, one with a label
// but no colour, another coloured one, and Z, which no label matches. The orders argument is
// spliced into the body as raw JSON, so it has to be a valid array; "[]" gives an answer without
// rows.
QByteArray operatorFigures(int unconfirmed = 4, const QByteArray &orders = R"([
    {"orderId": 480, "orderNumber": "CO-0480", "customerName": "Le Bistrot", "orderLinesCount": 3, "status": "INVOICED"},
    {"orderId": 479, "orderNumber": "CO-0479", "customerName": "Marée Fraîche", "orderLinesCount": 0, "status": "V"},
    {"orderId": 478, "orderNumber": "CO-0478", "customerName": "Hôtel du Port", "orderLinesCount": 1, "status": "O"},
    {"orderId": 477, "orderNumber": "CO-0477", "customerName": "Cantine", "orderLinesCount": 2, "status": "Z"}])")
{
    // The numbers are all different except where they sit in separate groups, so a counter wired
    // to the wrong field shows up as a wrong list. The first three feed the tiles and the next
    // five the activity digits, in the order the tests expect them.
    return R"({"response": {"orderNonConfirmedCount": )" + QByteArray::number(unconfirmed)
           + R"(, "orderPartialCount": 2, "orderConfirmedCount": 9, "monthSaleOrderSeizureCount": 31,)"
             R"( "monthArrivalOrderSeizureCount": 8, "monthCustomerCreatedCount": 3, "monthProductCreatedCount": 5,)"
             R"( "monthLotCreatedCount": 12, "lastOrders": )"
           + orders + "}}";
}

// Answers the fetch of a single order. Its id is that of the first default row, so the opened
// detail can be matched to the row that was clicked.
const QByteArray kSale
    = R"({"response": {"id":480,"header":"CO-0480","type":"ORDER","statusOrigin":"O","status":"C",)"
      R"("isFigured":false,"customerId":12,"customerVatApplianceId":1,"deliveryId":30}})";

SearchFilter filter(const char *field, const char *query)
{
    // The second text is the field in upper case: filter("customer", "Bistrot") gives "customer",
    // "CUSTOMER", "Bistrot", true. The filter the page adds by itself says "Status" there, so a
    // filter made here and one made by the page differ in more than their query.
    return SearchFilter{QString::fromLatin1(field),
                        QString::fromLatin1(field).toUpper(),
                        QString::fromLatin1(query),
                        true};
}

// The route table in a shown window, signed in as a user who is not a manager.
struct OperatorShell : RoutesFixture
{
    // The default filters are stored before the home route opens, so the page never sees the
    // session without them. The constructor returns with the page built, but its first reading may
    // still be waiting for the server.
    explicit OperatorShell(QList<SearchFilter> baseSaleFilters = {})
    {
        preferences.baseSaleFilters = std::move(baseSaleFilters);
        signIn(false);
        router->resize(1400, 900);
        router->show();
        router->activateWindow();
        // activateWindow only asks the window system, which may answer later; this call makes the
        // window the active one inside Qt at once.
        QApplication::setActiveWindow(router.get());
        router->go(QStringLiteral("/dashboard/home"));
        settle();
    }
    // One turn of the event loop can post further work or leave objects to be deleted, which a
    // later turn has to handle, hence four rounds. No time is spent waiting, so a test that
    // depends on a server answer must still use waitUntil or loaded.
    void settle() const
    {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
            flushDeletes();
        }
    }
    // Gives null when another page is current, which is why the tests assert on it first. They
    // then keep the pointer while another route lies on top, because the home page stays alive
    // underneath and its counters are read from there.
    HomeOperatorPage *home() const
    {
        return dynamic_cast<HomeOperatorPage *>(router->currentPage());
    }
    // An empty result has three possible causes: no inner page, a page opened without list
    // arguments, or a list opened with no filters. A test expecting an empty list therefore has to
    // check the location as well.
    QList<SearchFilter> listFilters() const
    {
        PlaceholderPage *list = innerPlaceholder();
        return list && list->arguments().list ? list->arguments().list->filters
                                              : QList<SearchFilter>{};
    }
    // Coming back is what triggers the new reading after a delivery note or an opened order, so
    // any scripted answer for that reading must be queued before this call.
    void backHome()
    {
        router->pop();
        settle();
    }
};

template<class W>
void tap(W *widget)
{
    // The position is in the widget's own coordinates, so the same helper serves shortcuts and
    // order rows wherever they are laid out.
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

class HomeOperatorPageTest : public ApiTestFixture
{
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        // Shortens the rolling of the digits to 1 ms, so that the tests do not wait on an
        // animation. The setting is static and outlives the test, so TearDown puts 300 back.
        ZavoAnimatedDigit::setRollDuration(1);
        signInWith(QStringLiteral("ADMIN"), {}); // every shortcut offered
    }
    // The signed-in user and the roll duration are shared by the whole process. Left in place they
    // would carry over into the tests that build a page without this fixture.
    void TearDown() override
    {
        AppConfig::resetState();
        ZavoAnimatedDigit::setRollDuration(300);
        ApiTestFixture::TearDown();
    }
    // Sets the user the page consults for its shortcuts. The code ADMIN with an empty list of
    // rights is offered every shortcut, while the code SALES with the same empty list is offered
    // none. The rights only matter for a profile that is not the administrator's.
    static void signInWith(const QString &profileCode, const QList<Right> &rights)
    {
        User user;
        user.id = 1;
        UserProfile profile;
        profile.code = profileCode;
        profile.rights = rights;
        user.profile = profile;
        AppConfig::setUser(user);
    }
    // Reading is granted in both cases and creation on request, so right("sale", false) stands for
    // a profile that may look at sales but not enter one.
    static Right right(const char *key, bool create)
    {
        Right held;
        held.key = QString::fromLatin1(key);
        held.canRead = true;
        held.canCreate = create;
        return held;
    }
    // Waits for the page's reading number `count` to be answered.
    static bool loaded(HomeOperatorPage *page, int count)
    {
        // Compares with >= so that a reading answered in the meantime does not make the wait fail.
        // Failed readings count as answered too, so a true result does not mean that figures were
        // received.
        return waitUntil([&] { return page->answeredCount() >= count; });
    }
};

TEST_F(HomeOperatorPageTest, CountersActivityAndLatestOrdersComeFromTheServer)
{
    InterfaceLanguage english(InterfaceLanguage::english());
    // The shell constructor already runs the event loop. The 300 ms delay keeps the answer back
    // long enough for the state before it to be checked.
    server.enqueue(ScriptedAnswer::json(200, operatorFigures(), std::chrono::milliseconds(300)));
    OperatorShell shell;
    HomeOperatorPage *page = shell.home();
    ASSERT_NE(page, nullptr);
    // Before the answer: zeros and no rows.
    for (const ZavoOverviewTile *tile : page->tiles())
        EXPECT_EQ(tile->digit()->value(), 0);
    EXPECT_TRUE(page->orderRows().isEmpty());
    // Waits for the figures rather than for the answer count, since a refused reading would raise
    // the count and leave the figures empty.
    ASSERT_TRUE(waitUntil([&] { return page->figures().has_value(); }));

    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().front().method, "GET");
    EXPECT_EQ(server.requests().front().path, QStringLiteral("/Dashboard/Home/Operator"));
    // The values are gathered into lists so that one comparison checks number, order and content
    // together: a missing tile fails as clearly as a wrong one.
    QList<qint64> tiles, activity;
    for (const ZavoOverviewTile *tile : page->tiles())
        tiles << tile->digit()->value();
    for (const ZavoAnimatedDigit *digit : page->activityDigits())
        activity << digit->value();
    EXPECT_EQ(tiles, (QList<qint64>{4, 2, 9}));
    EXPECT_EQ(activity, (QList<qint64>{31, 8, 3, 5, 12}));
    EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("shortcutTitle"))->text(),
              QStringLiteral("ENTRY SHORTCUTS"));

    // A colour of 0 marks a chip without background. It cannot be mistaken for a real colour, as
    // those in the table carry an alpha of FF.
    struct Row
    {
        const char *number, *customer, *lines, *chip;
        QRgb colour;
    };
    const Row expected[] = {
        {"CO-0480", "Le Bistrot", "3 Product(s)", "Invoiced", 0xFF22C55E},
        {"CO-0479", "Marée Fraîche", "0 Product(s)", "Validated", 0},
        {"CO-0478", "Hôtel du Port", "1 Product(s)", "Ordered", 0xFFEAB308},
        {"CO-0477", "Cantine", "2 Product(s)", "N/A", 0},
    };
    // Asserted rather than expected, because the loop below indexes the rows up to 3 and would
    // read past the end of a shorter list.
    ASSERT_EQ(page->orderRows().size(), 4);
    for (int i = 0; i < 4; ++i) {
        QWidget *row = page->orderRows()[i];
        SCOPED_TRACE(expected[i].number);
        EXPECT_EQ(row->findChild<QLabel *>(QStringLiteral("orderNumber"))->text(),
                  QString::fromUtf8(expected[i].number));
        EXPECT_EQ(row->findChild<QLabel *>(QStringLiteral("orderCustomer"))->text(),
                  QString::fromUtf8(expected[i].customer));
        EXPECT_EQ(row->findChild<QLabel *>(QStringLiteral("orderLines"))->text(),
                  QString::fromUtf8(expected[i].lines));
        auto *chip = row->findChild<ZavoChip *>(QStringLiteral("orderStatus"));
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->label(), QString::fromUtf8(expected[i].chip));
        // rgb() reports every colour as opaque, so it would make a transparent chip look like a
        // black one. The chips without a colour are therefore checked through their alpha.
        if (expected[i].colour)
            EXPECT_EQ(chip->resolveBackground().rgb(), QColor(expected[i].colour).rgb());
        else
            EXPECT_EQ(chip->resolveBackground().alpha(), 0);
        // Every chip's label can be read, a transparent one included.
        const QImage picture = chip->grab().toImage();
        // The search stops at the first pixel with an alpha above 200 out of 255. On a chip with a
        // transparent background such a pixel has to come from something painted on top of it,
        // which is the label.
        bool inked = false;
        for (int y = 0; y < picture.height() && !inked; ++y)
            for (int x = 0; x < picture.width() && !inked; ++x)
                inked = qAlpha(picture.pixel(x, y)) > 200;
        EXPECT_TRUE(inked);
    }

    // French wording of the lines and chips.
    QLocale::setDefault(InterfaceLanguage::french());
    // Changing the default locale alters no text already set on a widget. The event makes the page
    // write its texts again, and sendEvent delivers it before returning, so the labels can be read
    // on the next line.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(page, &change);
    EXPECT_EQ(page->orderRows()[0]->findChild<QLabel *>(QStringLiteral("orderLines"))->text(),
              QStringLiteral("3 Article(s)"));
    EXPECT_EQ(page->orderRows()[0]->findChild<ZavoChip *>()->label(), QStringLiteral("Facturée"));
    EXPECT_EQ(page->orderRows()[1]->findChild<ZavoChip *>()->label(), QStringLiteral("Validée"));
    EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("shortcutTitle"))->text(),
              QStringLiteral("RACCOURCIS DE SAISIE"));
    EXPECT_EQ(page->shortcuts()[0]->label()->text(), QStringLiteral("Nouvelle commande"));
    // Paints the whole page once more with the French texts. The picture itself is not examined.
    page->grab();
}

TEST(HomeOperatorStatus, ChipLabelsAndColoursByStatus)
{
    InterfaceLanguage english(InterfaceLanguage::english());
    const std::tuple<const char *, const char *, QRgb> cases[] = {
        {"Q", "Quote", 0xFFDC2626},
        {"O", "Ordered", 0xFFEAB308},
        {"P", "In progress", 0xFFA855F7},
        {"C", "Confirmed", 0xFF3B82F6},
        {"L", "Legacy", 0xFF1E40AF},
        {"INVOICED", "Invoiced", 0xFF22C55E},
        {"V", "Validated", 0x00000000},
        {"I", "Invoiced", 0x00000000},
        {"F", "N/A", 0x00000000},
        {"", "N/A", 0x00000000},
        {"invoiced", "N/A", 0x00000000},
    };
    for (const auto &[status, label, colour] : cases) {
        const DashboardOrderStatus shown = DashboardOrderStatus::of(QString::fromLatin1(status));
        EXPECT_EQ(shown.label, QString::fromLatin1(label)) << status;
        // rgba() includes the alpha, so the statuses without a colour have to be fully
        // transparent; opaque black would fail here.
        EXPECT_EQ(shown.colour.rgba(), colour) << status;
    }
    // The label is worked out when of() is called, in the language of that moment, so the guard
    // must be in place before the calls that follow.
    InterfaceLanguage french(InterfaceLanguage::french());
    EXPECT_EQ(DashboardOrderStatus::of(QStringLiteral("INVOICED")).label,
              QStringLiteral("Facturée"));
    EXPECT_EQ(DashboardOrderStatus::of(QStringLiteral("O")).label, QStringLiteral("Commandée"));
    EXPECT_EQ(DashboardOrderStatus::of(QStringLiteral("X")).label, QStringLiteral("N/A"));
}

TEST(HomeOperatorFilters, DeliveryNoteSetsTheFirstStatusFilterToConfirmedOnACopy)
{
    const SearchFilter customer = filter("customer", "Bistrot");
    struct Case
    {
        QList<SearchFilter> base;
        QList<SearchFilter> expected;
    };
    // What is appended when the defaults hold no status filter at all.
    SearchFilter confirmed{QStringLiteral("status"),
                           QStringLiteral("Status"),
                           QStringLiteral("C"),
                           true};
    // Differs from quote below in its query alone, which is what shows that an existing status
    // filter keeps its other members when it is turned to C.
    SearchFilter quoteAsConfirmed = filter("status", "C");
    quoteAsConfirmed.fieldName = QStringLiteral("status");
    SearchFilter quote = filter("status", "Q");
    quote.fieldName = QStringLiteral("status");
    SearchFilter ordered = quote;
    ordered.query = QStringLiteral("O");
    // With no status filter the new one goes to the end. With one it is changed where it stands.
    // With two, Q then O, the result is C then O: the second is left as it was.
    const Case cases[] = {
        {{}, {confirmed}},
        {{customer}, {customer, confirmed}},
        {{customer, quote}, {customer, quoteAsConfirmed}},
        {{quote, ordered}, {quoteAsConfirmed, ordered}},
    };
    for (const Case &c : cases) {
        // The copy is taken before the call, so that a change made to the caller's list would show
        // in the comparison after it.
        const QList<SearchFilter> before = c.base;
        EXPECT_EQ(HomeOperatorPage::deliveryNoteFilters(c.base), c.expected);
        EXPECT_EQ(c.base, before);
    }
}

// An administrator, offered every shortcut, signed out when the result goes.
std::shared_ptr<void> signedInAsAdministrator()
{
    // The id and the profile are both filled in here because these tests do without the fixture
    // and its signInWith.
    User user;
    user.id = 1;
    user.profile = UserProfile{};
    user.profile->code = QStringLiteral("ADMIN");
    AppConfig::setUser(user);
    // A shared pointer runs its deleter even when it holds null, which makes it a plain scope
    // guard. The result has to be kept in a named variable: as a temporary it would sign the user
    // out again before the page is built.
    return std::shared_ptr<void>(nullptr, [](void *) { AppConfig::resetState(); });
}

TEST(HomeOperatorLayout, ShortcutsSixTwoOrOneToARow)
{
    // The limits belong to the wider layout: 1240 still gives six columns and 1239 gives two, 576
    // still gives two and 575 gives one.
    for (const auto &[width, columns] :
         {std::pair{1920, 6}, {1240, 6}, {1239, 2}, {576, 2}, {575, 1}, {320, 1}})
        EXPECT_EQ(HomeOperatorPage::shortcutColumns(width), columns) << width;
}

TEST(HomeOperatorLayout, NarrowWindowsStackTheTilesAndCards)
{
    const auto signedOut = signedInAsAdministrator();
    HomeOperatorPage::Services services;
    // An already finished future with a blank envelope replaces the server, as these checks
    // concern geometry alone and not what the tiles display.
    services.load = [] {
        return QtFuture::makeReadyFuture(ZavoResponseDTO<DashboardOperatorHome>{});
    };
    services.preferences = [] { return UserPreferences{}; };
    struct Case
    {
        int width;
        int shortcutsOnFirstRow;
        bool sideBySide;
    };
    // One width is taken from each column range. At 900 the shortcuts still stand two to a row,
    // but the cards are already stacked, so the two layouts are checked separately.
    for (const Case c : {Case{1400, 6, true}, Case{900, 2, false}, Case{500, 1, false}}) {
        SCOPED_TRACE(c.width);
        QWidget window;
        auto *page = new HomeOperatorPage(services, &window);
        (new QVBoxLayout(&window))->addWidget(page);
        // Sized before it is shown, so that the page is laid out for the tested width from the
        // start.
        window.resize(c.width, 1400);
        window.show();
        QCoreApplication::processEvents();
        // Counts the buttons whose top equals that of the first one. Geometry is relative to the
        // parent, so the comparison holds among widgets sharing one. At 900 two buttons match and
        // the others lie lower.
        int first = 0;
        for (ZavoHomeButton *button : page->shortcuts())
            first += button->geometry().top() == page->shortcuts()[0]->geometry().top() ? 1 : 0;
        EXPECT_EQ(first, c.shortcutsOnFirstRow);
        const QWidget *activity = page->findChild<QWidget *>(QStringLiteral("activityCard"));
        const QWidget *orders = page->findChild<QWidget *>(QStringLiteral("ordersCard"));
        // Equal tops mean side by side, different tops mean stacked. The first and third tiles
        // follow the same rule.
        EXPECT_EQ(activity->geometry().top() == orders->geometry().top(), c.sideBySide);
        EXPECT_EQ(page->tiles()[0]->geometry().top() == page->tiles()[2]->geometry().top(),
                  c.sideBySide);
        if (c.sideBySide) {
            // The orders card gets about two thirds of the row. A ratio from 1.8 to 2.2 is
            // accepted, which leaves room for spacing and rounding.
            EXPECT_NEAR(double(orders->width()) / activity->width(), 2.0, 0.2);
        }
    }
}

// The reading sent when the page opened answers after the one a new order
// sent: the page shows the later figures, with the new order counted.
TEST(HomeOperatorReadings, AnEarlierReadingAnsweringLateDoesNotHideTheLatest)
{
    const auto signedOut = signedInAsAdministrator();
    // Holds one promise for each call of load, in call order: index 0 is the reading of the
    // opening page, index 1 the one sent after the new order. A promise destroyed unfinished would
    // cancel its future, so the list keeps them alive until the test answers them. The shared
    // pointer is needed because a QPromise cannot be copied.
    QList<std::shared_ptr<QPromise<ZavoResponseDTO<DashboardOperatorHome>>>> readings;
    HomeOperatorPage::Services services;
    services.load = [&readings] {
        auto promise = std::make_shared<QPromise<ZavoResponseDTO<DashboardOperatorHome>>>();
        promise->start();
        readings.append(promise);
        return promise->future();
    };
    services.preferences = [] { return UserPreferences{}; };
    // A finished future acts as an entry dialog that is closed at once, so the shortcut goes
    // straight on to its reading.
    services.newOrder = [](QWidget *) { return QtFuture::makeReadyFuture(); };
    // The result must be added before finish(), because a finished promise accepts no more
    // results.
    const auto answer = [&readings](int index, int unconfirmed) {
        ZavoResponseDTO<DashboardOperatorHome> envelope;
        envelope.response = DashboardOperatorHome{};
        envelope.response->orderNonConfirmedCount = unconfirmed;
        readings[index]->addResult(envelope);
        readings[index]->finish();
    };
    QWidget window;
    auto *page = new HomeOperatorPage(services, &window);
    (new QVBoxLayout(&window))->addWidget(page);
    window.show();
    // The opening reading has to be out before the shortcut runs, otherwise the two indexes could
    // not be told apart.
    ASSERT_TRUE(waitUntil([&] { return readings.size() == 1; }));
    page->runShortcut(HomeOperatorPage::NewOrder);
    ASSERT_TRUE(waitUntil([&] { return readings.size() == 2; }));
    // The later reading is answered first with 5, then the earlier one with 4. The second answer
    // raises the count to 2 but leaves the figures at 5.
    answer(1, 5);
    ASSERT_TRUE(waitUntil([&] { return page->answeredCount() == 1; }));
    answer(0, 4);
    // Waiting for the count proves that the late answer was received and handled. Without it the
    // check below could pass merely because the answer had not arrived yet.
    ASSERT_TRUE(waitUntil([&] { return page->answeredCount() == 2; }));
    ASSERT_TRUE(page->figures().has_value());
    EXPECT_EQ(page->figures()->orderNonConfirmedCount, 5);
}

TEST_F(HomeOperatorPageTest, DeliveryNoteOpensConfirmedOrdersAndLeavesTheSessionFiltersAlone)
{
    SearchFilter quote{QStringLiteral("status"),
                       QStringLiteral("Status"),
                       QStringLiteral("Q"),
                       true};
    const SearchFilter customer = filter("customer", "Bistrot");
    server.setFallback(ScriptedAnswer::json(200, operatorFigures()));
    // The status filter is placed second, so the test also shows that it is replaced in its
    // position and the customer filter is kept.
    OperatorShell shell({customer, quote});
    HomeOperatorPage *page = shell.home();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(loaded(page, 1));

    tap(page->shortcuts()[HomeOperatorPage::DeliveryNote]);
    shell.settle();
    EXPECT_EQ(shell.router->location(), QStringLiteral("/sale/list"));
    // The expected filter is the user's own with another query, not a newly made one.
    SearchFilter confirmed = quote;
    confirmed.query = QStringLiteral("C");
    EXPECT_EQ(shell.listFilters(), (QList<SearchFilter>{customer, confirmed}));
    EXPECT_EQ(shell.preferences.baseSaleFilters, (QList<SearchFilter>{customer, quote}));
    // Still one reading while the list is open: the next one is sent on the way back, not when the
    // shortcut is pressed.
    EXPECT_EQ(page->loadCount(), 1);
    shell.backHome();
    ASSERT_TRUE(loaded(page, 2));

    // The order list takes the defaults as they are: still the quotes.
    tap(page->shortcuts()[HomeOperatorPage::OrderList]);
    shell.settle();
    EXPECT_EQ(shell.router->location(), QStringLiteral("/sale/list"));
    EXPECT_EQ(shell.listFilters(), (QList<SearchFilter>{customer, quote}));
    shell.backHome();

    tap(page->shortcuts()[HomeOperatorPage::Traceability]);
    shell.settle();
    EXPECT_EQ(shell.router->location(), QStringLiteral("/lot/traceability"));
    shell.backHome();
    // Leaves time for an unwanted reading to be sent, since the absence of a request cannot be
    // waited for.
    processEventsFor(std::chrono::milliseconds(100));
    // One reading at opening and one after the delivery note. Returning from the order list and
    // from the traceability page adds none.
    EXPECT_EQ(page->loadCount(), 2);
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(HomeOperatorPageTest, DeliveryNoteWithoutDefaultFiltersGetsTheSingleConfirmedFilter)
{
    server.setFallback(ScriptedAnswer::json(200, operatorFigures()));
    OperatorShell shell;
    HomeOperatorPage *page = shell.home();
    ASSERT_NE(page, nullptr);
    // Pressed without waiting for the first reading: the shortcut does not depend on the figures.
    tap(page->shortcuts()[HomeOperatorPage::DeliveryNote]);
    shell.settle();
    // A non-empty list also proves that the list page was opened, as listFilters gives an empty
    // one otherwise.
    EXPECT_EQ(shell.listFilters(),
              (QList<SearchFilter>{
                  {QStringLiteral("status"), QStringLiteral("Status"), QStringLiteral("C"), true}}));
    EXPECT_TRUE(shell.preferences.baseSaleFilters.isEmpty());
}

TEST_F(HomeOperatorPageTest, CreationShortcutsReloadOnceTheirDialogIsClosed)
{
    InterfaceLanguage english(InterfaceLanguage::english());
    server.setFallback(ScriptedAnswer::json(200, operatorFigures()));
    OperatorShell shell;
    HomeOperatorPage *page = shell.home();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(loaded(page, 1));
    // The arrival dialog has the same title as the sales order one, so the title tells only the
    // customer case from the other two.
    const std::pair<HomeOperatorPage::Shortcut, const char *> cases[] = {
        {HomeOperatorPage::NewOrder, "New order"},
        {HomeOperatorPage::NewCustomer, "New customer"},
        {HomeOperatorPage::NewArrival, "New order"},
    };
    int readings = 1;
    for (const auto &[shortcut, title] : cases) {
        SCOPED_TRACE(title);
        tap(page->shortcuts()[shortcut]);
        shell.settle();
        // Filled in by the wait below and used afterwards to close the dialog it belongs to.
        QWidget *content = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            content = shell.router->window()->findChild<QWidget *>(
                QStringLiteral("creationStandIn"));
            return content != nullptr;
        }));
        QList<ZavoDialogModalHeader *> headers
            = shell.router->window()->findChildren<ZavoDialogModalHeader *>();
        ASSERT_FALSE(headers.isEmpty());
        EXPECT_EQ(headers.last()->title(), QString::fromLatin1(title));
        // Nothing reloads while the dialog is open.
        EXPECT_EQ(page->loadCount(), readings);
        DialogHelper::close(content);
        // The expected count rises to 2, 3 and 4 over the three turns, one reading for each closed
        // dialog.
        ASSERT_TRUE(loaded(page, ++readings));
        shell.settle();
        // The old content must be gone before the next turn, or the search there would find it and
        // take it for the new dialog.
        EXPECT_EQ(shell.router->window()->findChild<QWidget *>(QStringLiteral("creationStandIn")),
                  nullptr);
    }
    // The opening reading plus one for each of the three shortcuts.
    EXPECT_EQ(server.requests().size(), 4);
}

TEST_F(HomeOperatorPageTest, AnOpenedOrderIsFetchedShownAndTheFiguresReadAgainAfterwards)
{
    server.enqueueJson(200, operatorFigures(4));
    OperatorShell shell;
    HomeOperatorPage *page = shell.home();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(loaded(page, 1));
    ASSERT_EQ(page->orderRows().size(), 4);

    // Queued after the first reading has been answered, so that the next request, the fetch of the
    // order, is the one that receives it.
    server.enqueueJson(200, kSale);
    tap(page->orderRows()[0]);
    ASSERT_TRUE(
        waitUntil([&] { return shell.router->location() == QStringLiteral("/sale/detail"); }));
    // Index 0 is the reading of the opening page, so the fetch comes second.
    const RecordedRequest &fetch = server.requests()[1];
    EXPECT_EQ(fetch.path, QStringLiteral("/Sale/GetById"));
    EXPECT_EQ(fetch.queryValue(QStringLiteral("id")), QStringLiteral("480"));
    PlaceholderPage *detail = shell.placeholder();
    ASSERT_NE(detail, nullptr);
    // any_cast throws when the route was given another type, so this also checks that the whole
    // sale header is passed on and not just its id.
    EXPECT_EQ(std::any_cast<SaleHeader>(detail->arguments().value).id, 480);

    // Both the counter and the rows differ from the first answer: 7 in place of 4, and no orders,
    // so rows left over from before would be noticed.
    server.enqueueJson(200, operatorFigures(7, "[]"));
    shell.backHome();
    ASSERT_TRUE(loaded(page, 2));
    EXPECT_EQ(page->tiles()[0]->digit()->value(), 7);
    EXPECT_TRUE(page->orderRows().isEmpty());
    EXPECT_TRUE(spy.notifications.isEmpty());
}

TEST_F(HomeOperatorPageTest, AnOrderThatCannotBeFetchedShowsANotificationAndOpensNothing)
{
    server.enqueueJson(200, operatorFigures());
    OperatorShell shell;
    HomeOperatorPage *page = shell.home();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(loaded(page, 1));

    server.enqueueJson(404, refusal("RECORD_NOT_FOUND", "Order deleted"));
    // Opens the row with the keyboard, the other way in besides the mouse. Row 2 is the third one,
    // CO-0478, hence the id 478 in the request.
    QTest::keyClick(page->orderRows()[2], Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !spy.notifications.isEmpty(); }));
    EXPECT_EQ(spy.notifications.front().cause.errorCode, QStringLiteral("RECORD_NOT_FOUND"));
    // A refused order is reported by a notification, whereas a refused dashboard reading opens a
    // dialog.
    EXPECT_TRUE(spy.dialogs.isEmpty());
    EXPECT_EQ(server.requests()[1].queryValue(QStringLiteral("id")), QStringLiteral("478"));
    processEventsFor(std::chrono::milliseconds(100));
    EXPECT_EQ(shell.router->location(), QStringLiteral("/dashboard/home"));
    // Figures are read again after an order was opened; here none was, so the count stays at 1.
    EXPECT_EQ(page->loadCount(), 1);
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(HomeOperatorPageTest, AFailedReadingShowsTheErrorDialogAndKeepsWhatWasShown)
{
    server.enqueueJson(500, refusal("DASHBOARD_KO"));
    OperatorShell shell;
    HomeOperatorPage *page = shell.home();
    ASSERT_NE(page, nullptr);
    // The count reaches 1 although the server refused, which makes it usable for waiting on
    // failures.
    ASSERT_TRUE(loaded(page, 1));
    ASSERT_EQ(spy.dialogs.size(), 1);
    // The page itself is given as context of the error.
    EXPECT_EQ(spy.dialogs.front().context, page);
    EXPECT_FALSE(page->figures().has_value());
    EXPECT_TRUE(page->orderRows().isEmpty());

    // A good reading after a shortcut, then a failed one: the good figures stay.
    server.enqueueJson(200, operatorFigures(5));
    tap(page->shortcuts()[HomeOperatorPage::DeliveryNote]);
    shell.settle();
    shell.backHome();
    ASSERT_TRUE(loaded(page, 2));
    EXPECT_EQ(page->tiles()[0]->digit()->value(), 5);
    server.enqueueJson(500, refusal("DASHBOARD_KO"));
    tap(page->shortcuts()[HomeOperatorPage::DeliveryNote]);
    shell.settle();
    shell.backHome();
    ASSERT_TRUE(loaded(page, 3));
    // Each failure opens its own dialog, while the tile stays at 5 and the four rows remain from
    // the good reading between them.
    EXPECT_EQ(spy.dialogs.size(), 2);
    EXPECT_EQ(page->tiles()[0]->digit()->value(), 5);
    EXPECT_EQ(page->orderRows().size(), 4);
}


// Only what the profile holds is offered, and what is offered closes up in
// the grid: a profile reading sales and products creates nothing.
TEST_F(HomeOperatorPageTest, ShortcutsFollowTheProfilesRights)
{
    HomeOperatorPage::Services services;
    services.load = [] { return QtFuture::makeReadyFuture(ZavoResponseDTO<DashboardOperatorHome>{}); };
    services.preferences = [] { return UserPreferences{}; };
    struct Case
    {
        const char *name;
        QList<Right> rights;
        QList<HomeOperatorPage::Shortcut> offered;
    };
    using S = HomeOperatorPage::Shortcut;
    // Reading sales gives the delivery note and the order list, creating them adds the new order,
    // and reading stock gives the traceability. Reading products or customers alone adds nothing.
    // The expected lists follow the order of the enumeration, since the visible shortcuts are
    // gathered by rising index.
    const QList<Case> cases{
        {"reads sales and products", {right("sale", false), right("product", false)}, {S::DeliveryNote, S::OrderList}},
        {"creates sales, reads stock",
         {right("sale", true), right("stock", false), right("customer", false)},
         {S::NewOrder, S::Traceability, S::DeliveryNote, S::OrderList}},
        {"creates customers and arrivals",
         {right("customer", true), right("arrival", true)},
         {S::NewCustomer, S::NewArrival}},
        {"holds nothing", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Signs in before the page is built, so every turn starts with a page made for that
        // profile.
        signInWith(QStringLiteral("SALES"), c.rights);
        QWidget window;
        auto *page = new HomeOperatorPage(services, &window);
        (new QVBoxLayout(&window))->addWidget(page);
        window.resize(1400, 1000);
        window.show();
        QCoreApplication::processEvents();
        QList<S> shown;
        // The index is turned into the enumeration value, which relies on shortcuts() keeping
        // hidden buttons in their place.
        for (int i = 0; i < page->shortcuts().size(); ++i)
            if (page->shortcuts()[i]->isVisible())
                shown << S(i);
        EXPECT_EQ(shown, c.offered);
        // Side by side from the start of the first row, without a hole.
        int left = -1;
        for (S shortcut : shown) {
            const QRect at = page->shortcuts()[shortcut]->geometry();
            // The longest case offers four shortcuts and this width has six columns, so they all
            // have to share the first row.
            EXPECT_EQ(at.top(), page->shortcuts()[shown.first()]->geometry().top());
            EXPECT_GT(at.left(), left);
            left = at.left();
        }
        if (!shown.isEmpty()) {
            // 40 pixels leave room for margins but are far less than a cell, about 1400 / 6 = 233
            // wide, so an empty first cell would be caught.
            EXPECT_LT(page->shortcuts()[shown.first()]->geometry().left(), 40) << "the first cell is filled";
        }
    }
}

} // namespace
