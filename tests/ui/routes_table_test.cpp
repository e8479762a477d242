/*
 * Drives the application's router through its route table and checks, for a given location,
 * session and extra value, which page opens and what it receives. Each test builds a
 * RoutesFixture, signs in where it needs a session, calls go() with a location and an optional
 * std::any, then reads the router's location, the page name or the placeholder's arguments. A
 * session has to exist before go(), because signed out the locations tried here end on the sign-in
 * page. Tests that loop over rows mostly share one fixture, so the router moves from one row's
 * page to the next as it would in use. Where rows differ in user or rights, the fixture is built
 * again for each of them.
 */
#include "models/arrival/arrival_header.h"
#include "models/json/codec.h"
#include "models/sale/sale_header.h"
#include "models/stock/movement.h"
#include "models/stock/warehouse.h"
#include "pages/not_found/not_found_view.h"
#include "pages/test/print_test_page.h"
#include "routes_fixture.h"

#include <QPushButton>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::AppRoutes;
using zavo::NotFoundView;
using zavo::test::RoutesFixture;

// Wraps parsed JSON so that the std::any holds exactly nlohmann::json. An any_cast matches the
// stored type exactly, so handing over the text itself would be a different kind of extra.
// Malformed text makes parse() throw, which fails the test that asked for the value.
std::any routeArgument(const char *text)
{
    return std::any(nlohmann::json::parse(text));
}

// One navigation: where to go, what to hand over and what should open. The refusal test reuses it
// and reads just the location and the extra.
struct PageCase
{
    const char *location;
    const char *page;
    // An empty std::any stands for going to the page without an extra. The stored type matters as
    // much as the value: a qint64, an int, a QString and a JSON object are four different extras
    // to a route.
    std::any extra = {};
    // Null means that the row makes no claim about the arguments, and the loop then skips the
    // placeholder altogether.
    const char *argument = nullptr; // one line the placeholder shows
};

// Every page location of the table with the page it opens and, for detail
// pages, an extra of the kind the route takes.
const std::vector<PageCase> &pageCases()
{
    // Built on the first call and shared afterwards, so callers get a reference that stays valid
    // for the whole run. A new page location in the route table needs a row here, otherwise the
    // list comparison at the end of the first test fails.
    static const std::vector<PageCase> cases = {
        {"/dashboard/home", "HomeOperatorPage"},
        {"/customer/dashboard", "CustomerDashboardPage"},
        {"/customer/list", "CustomerListModal"},
        {"/customer/detail", "CustomerDetailPage", std::any(QStringLiteral("C001")), "extra: C001"},
        {"/customer/stat/sells_by_family", "CustomerSellsByFamilyPage"},
        {"/customer/stat/palmares", "ThirdPartyPalmaresPage", {}, "kind: C"},
        {"/customer/stat/fidelity_state", "ThirdPartyFidelityStatePage", {}, "kind: C"},
        {"/customer/stat/comparative_n_n1", "ThirdPartyComparativeNN1Page", {}, "kind: C"},
        {"/supplier/dashboard", "SupplierDashboardPage"},
        {"/supplier/list", "SupplierListModal"},
        {"/supplier/detail", "SupplierDetailPage", std::any(QStringLiteral("F01")), "extra: F01"},
        {"/supplier/attribute/list", "SupplierAttributeListModal", {}, "open action"},
        {"/supplier/attribute/detail",
         "SupplierAttributeDetailPage",
         routeArgument(R"({"id":4,"code":"BIO","name":"Bio","internal":false})")},
        {"/supplier/stat/palmares", "ThirdPartyPalmaresPage", {}, "kind: S"},
        {"/supplier/stat/fidelity_state", "ThirdPartyFidelityStatePage", {}, "kind: S"},
        {"/supplier/stat/comparative_n_n1", "ThirdPartyComparativeNN1Page", {}, "kind: S"},
        {"/product/dashboard", "ProductDashboardPage"},
        {"/product/list", "ProductListModal", {}, "single selection"},
        {"/product/detail", "ProductDetailPage", std::any(QStringLiteral("P-7")), "extra: P-7"},
        {"/product/attribute/list", "ProductAttributeListModal", {}, "escape action"},
        {"/product/attribute/detail",
         "ProductAttributeDetailPage",
         routeArgument(
             R"({"id":2,"code":"FISH","name":"Fish","internal":true,"isProductDefinition":true})")},
        {"/product/translation", "ProductTranslationPage"},
        {"/warehouse/list", "WarehouseListPage", {}, "delete action"},
        {"/warehouse/detail",
         "WarehouseDetailPage",
         routeArgument(R"({"id":1,"code":"W1","name":"Main","warehouseType":"S"})")},
        {"/lot/list", "LotListModal", {}, "one row per warehouse"},
        {"/lot/detail", "LotDetailPage", std::any(qint64(81)), "extra: 81"},
        {"/lot/balance", "LotBalancePage"},
        {"/lot/traceability", "LotTraceabilityPage"},
        {"/stock/movement/list", "StockMovementListPage"},
        {"/stock/movement/detail", "StockMovementDetailPage", {}, "new record"},
        {"/tax/dashboard", "TaxDashboardPage"},
        {"/tax/tax", "TaxTaxPage"},
        {"/tax/detail",
         "TaxTaxDetailPage",
         routeArgument(R"({"id":3,"code":"ACC-VIN","actif":true,"taxType":"FISCAL"})")},
        {"/tax/tva", "VatPage"},
        {"/tax/product-profile", "TaxTaxProfilePage", {}, "kind: PRODUCT"},
        {"/tax/customer-profile", "TaxTaxProfilePage", {}, "kind: CUSTOMER"},
        {"/tax/supplier-profile", "TaxTaxProfilePage", {}, "kind: SUPPLIER"},
        {"/arrival/dashboard", "ArrivalDashboardPage"},
        {"/arrival/list", "ArrivalListModal"},
        {"/arrival/detail", "ArrivalDetailPage", routeArgument(R"({"id":10})")},
        {"/arrival/invoice-control", "ArrivalInvoiceControlPage"},
        {"/arrival/invoice-import", "ArrivalInvoiceImportPage"},
        {"/arrival/stat/product/arrival_history", "ProductArrivalsHistoryPage"},
        {"/sale/dashboard", "SaleDashboardPage"},
        {"/sale/panel", "SalePanelPage"},
        {"/sale/remainder-generation", "SaleRemainderGenerationPage"},
        {"/sale/list", "SaleListModal"},
        {"/sale/detail", "SaleDetailPage", std::any(zavo::SaleHeader{})},
        {"/sale/stat/product/sale_history", "ProductSalesHistoryPage"},
        {"/sale/stat/product/palmares", "ProductPalmaresPage"},
        {"/sale/stat/product/sells_by_categories", "ProductSellsByCategoryPage"},
        {"/cost/dashboard", "CostDashboardPage"},
        {"/cost/list", "CostListModal"},
        {"/accounting/dashboard", "AccountingDashboardPage"},
        {"/accounting/breakdown/list",
         "VatLineAccountingBreakdownListPage",
         std::any(QStringLiteral("arrivals")),
         "extra: arrivals"},
        {"/delivery/dashboard", "DeliveryDashboardPage"},
        {"/delivery/rounds/list", "DeliveryRoundListPage"},
        {"/delivery/rounds/detail", "DeliveryRoundDetailPage", std::any(5), "extra: 5"},
        {"/delivery/today", "DeliveryTodayPage"},
        {"/delivery/vehicles/list", "VehicleListPage"},
        {"/delivery/vehicles/detail", "VehicleDetailPage", {}, "new record"},
        {"/tariff/dashboard", "TariffDashboardPage"},
        {"/tariff/detail", "TariffDetailPage", std::any(qint64(9)), "extra: 9"},
        {"/tariff/list", "TariffListModal", {}, "open action"},
        {"/tariff/base/list", "TariffBaseListModal", {}, "no arguments"},
        {"/tariff/conditional/list", "TariffConditionalListModal", {}, "escape action"},
        {"/manufacturing/list", "ManufacturingProductionListModal"},
        {"/manufacturing/detail",
         "ManufacturingProductionDetailPage",
         routeArgument(R"({"id":12})")},
        {"/inventory/list", "InventoryListPage"},
        {"/inventory/detail", "InventoryDetailPage", routeArgument(R"({"id":13})")},
        {"/deposit/product/list", "DepositProductListPage"},
        {"/deposit/return/list", "DepositReturnListPage"},
        {"/import/dashboard", "ImportDashboardPage"},
        {"/marketplace/dashboard", "MarketplacePage"},
        {"/settings/dashboard", "GeneralSettingsPage"},
        {"/stat/dashboard", "StatListPage"},
        {"/stat/view", "StatDashboardPage", {}, "initialFolderId: none"},
        {"/waste/declaration/list", "WasteDeclarationListPage"},
        {"/waste/declaration/detail",
         "WasteDeclarationDetailPage",
         std::any(qint64(2024001)),
         "extra: 2024001"},
        {"/drm/list", "DRMListModal", {}, "controller"},
        {"/drm/detail", "DRMDetailPage", routeArgument(R"({"year":2026,"month":11})")},
        {"/intrastat/list", "IntrastatListModal", {}, "controller"},
        {"/intrastat/detail",
         "IntrastatDetailPage",
         routeArgument(R"({"year":2026,"month":11,"flow":"E"})")},
        {"/test/dashboard", "TestPage"},
        {"/test/files", "FilePanelsTestPage"},
        {"/test/selectors", "SelectorTestPage"},
        {"/test/mail", "MailTestPage"},
        {"/test/print", "DocumentPrintTestPage"},
    };
    return cases;
}

TEST(RoutesTable, EveryPageLocationOpensItsPageInsideTheShell)
{
    RoutesFixture f;
    f.signInAdministrator();
    QStringList covered;
    // All rows run in one session on one router, so a page must also open correctly when another
    // page was showing before it.
    for (const PageCase &c : pageCases()) {
        SCOPED_TRACE(c.location);
        f.router->go(QString::fromLatin1(c.location), c.extra);
        // An unchanged location proves that the page was reached directly. A redirect to another
        // page would show here even if the page name happened to match.
        EXPECT_EQ(f.router->location(), QString::fromLatin1(c.location));
        EXPECT_EQ(f.pageName(), QString::fromLatin1(c.page));
        EXPECT_TRUE(f.router->isShellShown());
        // QStringList::contains compares whole lines, not parts of them. A row expecting "kind: C"
        // is therefore not satisfied by "kind: CUSTOMER", which is what tells the third-party
        // pages from the tax profile pages.
        if (c.argument) {
            // The placeholder is dereferenced next, so a null one has to end the test here. That
            // also skips the comparison of the two location lists below.
            ASSERT_NE(f.innerPlaceholder(), nullptr);
            EXPECT_TRUE(
                f.innerPlaceholder()->argumentLines().contains(QString::fromLatin1(c.argument)))
                << f.innerPlaceholder()->argumentLines().join(QStringLiteral(" | ")).toStdString();
        }
        covered << QString::fromLatin1(c.location);
    }
    // The table above names every page the route table has, and no other
    // (the print test page has its own test below).
    QStringList table = AppRoutes::pageLocations();
    // The sign-in page is a page location too, but it opens outside the shell, so it cannot be a
    // row of a table whose loop expects the shell.
    table.removeAll(QStringLiteral("/login"));
    // removeAll does nothing when the entry is absent, so the same line works whether or not the
    // build routes the print test page.
    table.removeAll(QStringLiteral("/print/dashboard"));
    // Sorting both lists makes the comparison independent of the order of rows and routes.
    // Duplicates still count: a location listed twice on one side makes the lists differ in
    // length.
    covered.sort();
    table.sort();
    EXPECT_EQ(covered, table);
}

// Being signed out takes precedence over everything else about a location. "/nowhere" and
// "/customer/stat" give the error page to a signed-in user, yet here they lead to the sign-in page
// like the valid "/sale/list".
TEST(RoutesTable, SignedOutEveryLocationEndsOnTheSignInPage)
{
    RoutesFixture f;
    for (const char *location :
         {"/", "/login", "/sale/list", "/dashboard", "/nowhere", "/customer/stat"}) {
        f.router->go(QString::fromLatin1(location));
        EXPECT_EQ(f.router->location(), QStringLiteral("/login")) << location;
        EXPECT_EQ(f.pageName(), QStringLiteral("LoginPage")) << location;
        EXPECT_FALSE(f.router->isShellShown());
    }
    // The start location is "/": the router opens on the sign-in page.
    EXPECT_EQ(RoutesFixture().router->location(), QStringLiteral("/login"));
}

// A session does not turn the root into a shortcut to the home page: "/" still resolves to
// "/login", and "/login" stays reachable while signed in.
TEST(RoutesTable, SignedInTheRootAndLoginStillShowTheSignInPage)
{
    RoutesFixture f;
    f.signIn();
    for (const char *location : {"/", "/login"}) {
        f.router->go(QString::fromLatin1(location));
        EXPECT_EQ(f.router->location(), QStringLiteral("/login"));
        EXPECT_EQ(f.pageName(), QStringLiteral("LoginPage"));
    }
}

TEST(RoutesTable, SectionsLandOnTheirDefaultPage)
{
    // Pairs of a section and the page it must land on. A default may lie more than one level down:
    // "/waste" goes to "/waste/declaration/list", although "/waste/declaration" by itself has no
    // default and shows the error page.
    const std::pair<const char *, const char *> defaults[] = {
        {"/dashboard", "/dashboard/home"},
        {"/customer", "/customer/dashboard"},
        {"/supplier", "/supplier/dashboard"},
        {"/supplier/attribute", "/supplier/attribute/list"},
        {"/product", "/product/dashboard"},
        {"/product/attribute", "/product/attribute/list"},
        {"/warehouse", "/warehouse/list"},
        {"/lot", "/lot/list"},
        {"/tax", "/tax/dashboard"},
        {"/arrival", "/arrival/dashboard"},
        {"/sale", "/sale/dashboard"},
        {"/cost", "/cost/dashboard"},
        {"/delivery", "/delivery/dashboard"},
        {"/delivery/rounds", "/delivery/rounds/list"},
        {"/delivery/vehicles", "/delivery/vehicles/list"},
        {"/tariff", "/tariff/dashboard"},
        {"/tariff/base", "/tariff/base/list"},
        {"/tariff/conditional", "/tariff/conditional/list"},
        {"/manufacturing", "/manufacturing/list"},
        {"/waste", "/waste/declaration/list"},
        {"/accounting", "/accounting/dashboard"},
        {"/accounting/breakdown", "/accounting/breakdown/list"},
        {"/import", "/import/dashboard"},
        {"/inventory", "/inventory/list"},
        {"/marketplace", "/marketplace/dashboard"},
        {"/stat", "/stat/dashboard"},
        {"/settings", "/settings/dashboard"},
        {"/test", "/test/dashboard"},
        {"/deposit", "/deposit/product/list"},
        {"/deposit/product", "/deposit/product/list"},
        {"/deposit/return", "/deposit/return/list"},
        {"/drm", "/drm/list"},
        {"/intrastat", "/intrastat/list"},
        // Already a page: no redirect.
        {"/sale/dashboard", "/sale/dashboard"},
    };
    RoutesFixture f;
    f.signInAdministrator();
    for (const auto &[from, to] : defaults) {
        // The breakdown list is refused without a text extra, so its section is the one row that
        // passes one. Wrapping one side in std::string_view makes == compare characters; two const
        // char pointers would compare addresses.
        f.router->go(QString::fromLatin1(from),
                     from == std::string_view("/accounting/breakdown")
                         ? std::any(QStringLiteral("sales"))
                         : std::any());
        EXPECT_EQ(f.router->location(), QString::fromLatin1(to)) << from;
    }
}

// Covers both names the table does not know, such as "/nowhere", and prefixes of real pages that
// have no default of their own, such as "/stock" above "/stock/movement/list". Both kinds end on
// the same error page.
TEST(RoutesTable, UnknownLocationsShowTheErrorPageWhoseButtonGoesHome)
{
    RoutesFixture f;
    f.signIn();
    for (const char *location : {"/customer/stat",
                                 "/waste/declaration",
                                 "/stock/movement",
                                 "/sale/stat/product",
                                 "/nowhere",
                                 "/stock"}) {
        SCOPED_TRACE(location);
        f.router->go(QString::fromLatin1(location));
        // The cast gives null when any other page is showing, so it checks the page type and gives
        // access to the button in one step. The assertion after it protects the calls through the
        // pointer.
        auto *error = dynamic_cast<NotFoundView *>(f.router->currentPage());
        ASSERT_NE(error, nullptr);
        EXPECT_FALSE(f.router->isShellShown());
        // click() runs the connected slots before it returns when they are connected directly, so
        // the location can be read on the next line. It also moves the router on to the home page,
        // so the error pointer is not used again after this point, and the next row starts from an
        // ordinary page.
        error->goBackButton()->click();
        EXPECT_EQ(f.router->location(), QStringLiteral("/dashboard/home"));
        EXPECT_EQ(f.pageName(), QStringLiteral("HomeOperatorPage"));
    }
}

// A route checks both the type and the content of its extra, and a mismatch leads to the error
// page instead of a half-filled detail page. The user is signed in, so a refusal here is not the
// sign-in redirect.
TEST(RoutesTable, DetailPagesRefuseAnExtraTheyCannotUse)
{
    // Rows fail for different reasons. The lot page accepts qint64 81 but not the text "81", the
    // customer page wants text and refuses both nothing and the number 12, the DRM object lacks
    // its month, and the Intrastat flow is a number where text is needed. The sale list opens
    // without an extra but refuses the number 42.
    const PageCase refused[] = {
        {"/lot/detail", "", std::any(QStringLiteral("81"))},
        {"/customer/detail", "", {}},
        {"/customer/detail", "", std::any(12)},
        {"/warehouse/detail", "", routeArgument(R"({"id":"not a number"})")},
        {"/warehouse/detail", "", std::any(QStringLiteral("W1"))},
        {"/sale/detail", "", {}},
        {"/drm/detail", "", routeArgument(R"({"year":2026})")},
        {"/intrastat/detail", "", routeArgument(R"({"year":2026,"month":1,"flow":3})")},
        {"/accounting/breakdown/list", "", std::any(12)},
        {"/accounting/breakdown/list", "", {}},
        {"/sale/list", "", std::any(42)},
    };
    RoutesFixture f;
    f.signIn();
    for (const PageCase &c : refused) {
        SCOPED_TRACE(c.location);
        f.router->go(QString::fromLatin1(c.location), c.extra);
        EXPECT_NE(dynamic_cast<NotFoundView *>(f.router->currentPage()), nullptr);
    }
}

TEST(RoutesTable, ABreakdownListOfAnyTextButSalesOpensOnThePurchaseSide)
{
    RoutesFixture f;
    f.signIn();
    // Different texts are accepted and open the same page, in contrast to the refusal test, where
    // the number 12 or a missing extra is turned away by this route.
    for (const char *side : {"sales", "arrivals", "stock", ""}) {
        SCOPED_TRACE(side);
        f.router->go(QStringLiteral("/accounting/breakdown/list"), std::any(QString::fromLatin1(side)));
        EXPECT_EQ(f.pageName(), QStringLiteral("VatLineAccountingBreakdownListPage"));
    }
}

TEST(RoutesTable, HomePageFollowsTheProfile)
{
    // The home page depends on two facts about the session. The manager page appears for a manager
    // with a profile; a session without a profile falls back to the operator page.
    struct Case
    {
        bool withProfile;
        bool manager;
        const char *page;
    };
    for (const Case c : {Case{true, true, "HomePage"},
                         Case{true, false, "HomeOperatorPage"},
                         Case{false, false, "HomeOperatorPage"}}) {
        // The user belongs to the fixture, so each case gets its own and nothing of the previous
        // session remains.
        RoutesFixture f;
        // signIn takes the manager flag first and the profile flag second, the reverse of the
        // field order in Case. Both are bool, so swapping them would compile without complaint.
        f.signIn(c.manager, c.withProfile);
        f.router->go(QStringLiteral("/dashboard"));
        EXPECT_EQ(f.pageName(), QString::fromLatin1(c.page));
    }
}

// A caller may hand over the record itself or its JSON object; the page must end up with the same
// typed value either way. The JSON fields below therefore have to mirror the fields set on the
// record.
TEST(RoutesTable, ARecordAndItsJsonObjectOpenTheSamePage)
{
    RoutesFixture f;
    f.signIn();
    zavo::Warehouse warehouse;
    warehouse.id = 1;
    warehouse.code = QStringLiteral("W1");
    warehouse.name = QStringLiteral("Main");
    warehouse.warehouseType = QStringLiteral("S");
    f.router->go(QStringLiteral("/warehouse/detail"), std::any(warehouse));
    // A copy of the lines, taken before the second go() replaces the page they came from.
    const QStringList fromRecord = f.placeholder()->argumentLines();
    EXPECT_EQ(std::any_cast<zavo::Warehouse>(f.placeholder()->arguments().value), warehouse);
    f.router->go(QStringLiteral("/warehouse/detail"),
                 routeArgument(R"({"id":1,"code":"W1","name":"Main","warehouseType":"S"})"));
    // any_cast throws std::bad_any_cast unless the page holds a Warehouse. It therefore also
    // proves that the JSON object was decoded on the way and not passed through as it was.
    EXPECT_EQ(std::any_cast<zavo::Warehouse>(f.placeholder()->arguments().value), warehouse);
    EXPECT_EQ(f.placeholder()->argumentLines(), fromRecord);
}

// The movement and arrival editors read their document again by id: they
// take the header, its JSON object, or an object with the header's "id".
TEST(RoutesTable, TheMovementAndArrivalEditorsTakeTheirHeaderOrItsJsonObject)
{
    RoutesFixture f;
    f.signIn();
    // Writing the encoded record out and parsing it again yields a plain nlohmann::json, the same
    // type routeArgument stores, whatever JSON type the encoder returns. It also limits the
    // comparison to what survives as JSON text.
    auto asJson = [](const auto &record) {
        return std::any(nlohmann::json::parse(zavo::json::encode(record).dump()));
    };
    zavo::MovementHeader movement;
    movement.id = 7;
    movement.status = QStringLiteral("DRAFT");
    movement.reason = QStringLiteral("Réassort");
    zavo::ArrivalHeader arrival;
    arrival.id = 10;
    arrival.header = QStringLiteral("AC-26-0010");
    struct Case
    {
        const char *location;
        std::any record;
        std::any object;
        // The two rows carry different header types, so each brings its own cast. The loop can
        // then compare ids without knowing the type, and a page holding the wrong type makes the
        // cast throw.
        std::function<qint64(const std::any &)> idOf;
    };
    const Case cases[] = {
        {"/stock/movement/detail",
         std::any(movement),
         asJson(movement),
         [](const std::any &value) { return std::any_cast<zavo::MovementHeader>(value).id; }},
        {"/arrival/detail",
         std::any(arrival),
         asJson(arrival),
         [](const std::any &value) { return std::any_cast<zavo::ArrivalHeader>(value).id; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.location);
        const QString location = QString::fromLatin1(c.location);
        f.router->go(location, c.record);
        ASSERT_NE(f.placeholder(), nullptr);
        const QStringList fromRecord = f.placeholder()->argumentLines();
        // A copy of the std::any with the header inside it, so that it stays usable after the next
        // go() has replaced the page.
        const std::any value = f.placeholder()->arguments().value;
        f.router->go(location, c.object);
        ASSERT_NE(f.placeholder(), nullptr);
        EXPECT_EQ(f.placeholder()->argumentLines(), fromRecord);
        EXPECT_EQ(c.idOf(f.placeholder()->arguments().value), c.idOf(value));
        // An object with nothing but an id is enough. In the arrival row the record has id 10, so
        // reading 7 back shows that the value comes from this object and not from the page opened
        // before it.
        f.router->go(location, routeArgument(R"({"id":7})"));
        ASSERT_NE(f.placeholder(), nullptr);
        EXPECT_EQ(c.idOf(f.placeholder()->arguments().value), 7);
        // Text is not taken as an id even when it reads as a number: "7" is refused although
        // {"id":7} was accepted just above.
        f.router->go(location, std::any(QStringLiteral("7")));
        EXPECT_NE(dynamic_cast<NotFoundView *>(f.router->currentPage()), nullptr);
    }
    // The lambda navigates first and then returns the argument by value, so the cast works on a
    // copy. The loop compared ids; this compares the whole header, so status and reason must
    // arrive as well.
    EXPECT_EQ(std::any_cast<zavo::MovementHeader>(
                  [&] {
                      f.router->go(QStringLiteral("/stock/movement/detail"), std::any(movement));
                      return f.placeholder()->arguments().value;
                  }()),
              movement);
    // For this route a missing extra is valid and means a new record, unlike the customer or sale
    // detail pages, which refuse it.
    f.router->go(QStringLiteral("/stock/movement/detail"));
    ASSERT_NE(f.placeholder(), nullptr);
    EXPECT_TRUE(f.placeholder()->arguments().isNew) << "no extra: a new movement";
}

TEST(RoutesTable, StatisticsDashboardTakesItsFolderFromTheExtraBeforeTheQuery)
{
    struct Case
    {
        const char *location;
        std::any extra;
        std::optional<qint64> folder;
        std::optional<QString> name;
    };
    // With 12 in the query, an extra carrying "7" gives 7, since numeric text is converted, and a
    // bare 3 gives 3. An extra carrying "x7" cannot be converted, so the query's 12 is used. "abc"
    // in the query leaves no folder. Fields are judged separately: a numeric name is dropped while
    // folder 5 beside it is kept.
    const Case cases[] = {
        {"/stat/view?folderId=12", {}, 12, std::nullopt},
        {"/stat/view?folderId=12",
         routeArgument(R"({"initialFolderId":"7","initialName":"Ventes"})"),
         7,
         QStringLiteral("Ventes")},
        {"/stat/view?folderId=12", std::any(3), 3, std::nullopt},
        {"/stat/view?folderId=12", routeArgument(R"({"initialFolderId":"x7"})"), 12, std::nullopt},
        {"/stat/view?folderId=abc", {}, std::nullopt, std::nullopt},
        {"/stat/view", routeArgument(R"({"initialFolderId":5,"initialName":3})"), 5, std::nullopt},
    };
    RoutesFixture f;
    f.signIn();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.location);
        f.router->go(QString::fromLatin1(c.location), c.extra);
        ASSERT_NE(f.placeholder(), nullptr);
        // A reference into the current page's arguments, valid for this row only, since the next
        // go() replaces the page.
        const auto &stat = f.placeholder()->arguments().statView;
        // The argument block is present even when no folder could be read; the absence shows in
        // its fields. Asserting it first keeps the accesses below from dereferencing an empty
        // optional.
        ASSERT_TRUE(stat.has_value());
        EXPECT_EQ(stat->initialFolderId, c.folder);
        EXPECT_EQ(stat->initialName, c.name);
    }
}

// The raw-printer test page is a developer tool that release builds do not route to.
TEST(RoutesTable, ThePrintTestPageIsRoutedInDebugBuildsOnly)
{
    RoutesFixture f;
    f.signIn();
    // The published list of locations must agree with the build constant, so that no location is
    // listed without a route behind it.
    EXPECT_EQ(AppRoutes::pageLocations().contains(QStringLiteral("/print/dashboard")),
              zavo::kPrintTestPageRouted);
    // When the page is routed, "/print" redirects to the same location as its page. When it is
    // not, the section must be unknown too, so both rows end on the error page.
    for (const char *location : {"/print", "/print/dashboard"}) {
        SCOPED_TRACE(location);
        f.router->go(QString::fromLatin1(location));
        if (zavo::kPrintTestPageRouted) {
            EXPECT_EQ(f.router->location(), QStringLiteral("/print/dashboard"));
            EXPECT_EQ(f.pageName(), QStringLiteral("PrintTestPage"));
        } else {
            EXPECT_NE(dynamic_cast<NotFoundView *>(f.router->currentPage()), nullptr);
        }
    }
}

// A list offers adding and deleting only to a profile holding that flag of
// its right; reading the right alone leaves the list without them.
TEST(RoutesTable, ListsOfferAddingAndDeletingOnlyWithTheRightsFlag)
{
    // Each row ties one control to one flag of one right, with the flag held as a pointer to
    // member so that the loop can set it by row. The warehouse list is governed by the "stock"
    // right, and it appears twice because adding and deleting depend on different flags.
    const struct
    {
        const char *location;
        const char *line;
        const char *right;
        bool zavo::Right::*flag;
    } cases[] = {
        {"/product/list", "add button", "product", &zavo::Right::canCreate},
        {"/customer/list", "add button", "customer", &zavo::Right::canCreate},
        {"/supplier/list", "add button", "supplier", &zavo::Right::canCreate},
        {"/warehouse/list", "add button", "stock", &zavo::Right::canCreate},
        {"/warehouse/list", "delete action", "stock", &zavo::Right::canDelete},
    };
    for (const auto &c : cases) {
        for (const bool granted : {false, true}) {
            SCOPED_TRACE(std::string(c.location) + " " + c.line + (granted ? " granted" : ""));
            RoutesFixture f;
            // A profile is requested because its rights are assigned through f.user->profile
            // below.
            f.signIn(false, true, "CLERK");
            zavo::Right right;
            right.key = QString::fromLatin1(c.right);
            right.canRead = true;
            // Every other flag, so that only the one the control needs is missing.
            right.canCreate = right.canUpdate = right.canDelete = right.canExecute = true;
            // Has to come after the line that sets every flag, or it would be overwritten. For the
            // delete row with granted false this leaves canCreate true and canDelete false, so a
            // list that looked at the wrong flag would still show the action and fail.
            right.*c.flag = granted;
            // Replaces the whole list of rights, so no other right can grant the control. It
            // happens before go(), because the page receives its arguments when it is opened.
            f.user->profile->rights = {right};
            f.router->go(QString::fromLatin1(c.location));
            ASSERT_NE(f.innerPlaceholder(), nullptr);
            // Comparing with granted checks both directions: the line must be there with the flag
            // and must be missing without it.
            EXPECT_EQ(f.innerPlaceholder()->argumentLines().contains(QString::fromLatin1(c.line)),
                      granted)
                << f.innerPlaceholder()->argumentLines().join(QStringLiteral(" | ")).toStdString();
        }
    }
}

} // namespace
