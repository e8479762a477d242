/*
 * Checks where the application's list routes start a list and what their row and escape actions
 * do. Each test signs in on a RoutesFixture, goes to a list and reads through listArguments() what
 * the route handed to the placeholder page. The tests then call openAction and escapeAction
 * themselves, in the place of a real list, and attach a MovedList to the controller to report a
 * position. Saved positions are kept in the fixture's context under keys such as "product_list".
 * Page builders are registered by a static call outside the fixture, so the last test has to take
 * its own back.
 */
#include "home_fixture.h"
#include "models/product/product.h"
#include "models/sale/sale_header.h"
#include "models/stock/lot.h"
#include "notifier/providers/zavo_data_list_state_provider.h"
#include "router/list_modal_controller.h"
#include "routes_fixture.h"

#include <QKeyEvent>
#include <QPushButton>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::ListState;
using zavo::SearchFilter;
using zavo::test::RoutesFixture;

// The field name also serves as the display name, and the last value is multiField. So
// filter("supplier", "F1") equals the filter that the arrival row below writes as JSON.
SearchFilter filter(const char *field, const char *query)
{
    return SearchFilter{QString::fromLatin1(field),
                        QString::fromLatin1(field),
                        QString::fromLatin1(query),
                        false};
}

// A list that moved on since it was built: page 4, "sole", one chip.
class MovedList : public zavo::ListPosition
{
public:
    int currentPage() const override { return 4; }
    QString searchQuery() const override { return QStringLiteral("sole"); }
    QList<SearchFilter> filters() const override { return {filter("family", "FISH")}; }
    // Only counts, so a test can tell no reload from one, and one from two.
    void reload() override { ++reloads; }
    int reloads = 0;
};

zavo::Lot lot81()
{
    zavo::Lot lot;
    lot.id = 81;
    return lot;
}

// Finds the list arguments of the page now shown, also when the page sits in a wrapper. Without a
// list it returns empty arguments, so a test fails on a comparison and not on a null access; they
// are static because the result is a reference. Ask again after moving to a new list page.
const zavo::ListPageArguments &listArguments(const RoutesFixture &f)
{
    static const zavo::ListPageArguments none;
    auto *page = f.innerPlaceholder();
    return page && page->arguments().list ? *page->arguments().list : none;
}

// Walks through the order of precedence. For sales and arrivals an extra beats a saved position:
// with both present, the list starts on page 1 with no search text and only the extra's filters.
// Without an extra the saved page 3 and "abc" return, and without either the defaults apply.
TEST(RoutesLists, StartingPositionComesFromTheExtraTheSavedPositionOrTheDefaults)
{
    struct Case
    {
        const char *location;
        const char *key;
        std::any extra;
        // Whether a position is stored before the navigation. The same flag is the expected answer
        // afterwards, since merely opening a list must neither store nor forget one.
        bool saved;
        int page;
        const char *search;
        QList<SearchFilter> filters;
    };
    const ListState savedState{3, QStringLiteral("abc"), {filter("status", "C")}};
    // Set as the base filters for products, suppliers and customers alike. The sale row with
    // nothing saved still expects no filters, so the base filters must not leak into that list.
    const QList<SearchFilter> base = {filter("actif", "true")};
    const Case cases[] = {
        // Sale and arrival lists: an extra of filters wins over a saved position.
        {"/sale/list",
         "sale_list",
         std::any(QList<SearchFilter>{filter("customer", "C1")}),
         true,
         1,
         "",
         {filter("customer", "C1")}},
        {"/arrival/list",
         "arrival_list",
         std::any(nlohmann::json::parse(
             R"([{"fieldName":"supplier","displayName":"supplier","query":"F1","multiField":false}])")),
         true,
         1,
         "",
         {filter("supplier", "F1")}},
        {"/sale/list", "sale_list", {}, true, 3, "abc", {filter("status", "C")}},
        {"/sale/list", "sale_list", {}, false, 1, "", {}},
        // The other three ignore the extra; without a saved position they take the user's base filters.
        {"/product/list",
         "product_list",
         std::any(QList<SearchFilter>{filter("x", "y")}),
         false,
         1,
         "",
         base},
        {"/customer/list", "customer_list", {}, true, 3, "abc", {filter("status", "C")}},
        {"/supplier/list", "supplier_list", {}, false, 1, "", base},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.location);
        // A new fixture for each row keeps a position saved for one row out of the next, which may
        // use the same key.
        RoutesFixture f;
        f.signIn();
        // Setting these after the router was built works because the session's callback returns
        // the fixture's current preferences whenever it is asked.
        f.preferences.baseProductFilters = base;
        f.preferences.baseSupplierFilters = base;
        f.preferences.baseCustomerFilters = base;
        if (c.saved)
            f.context.dataListStates().saveState(QString::fromLatin1(c.key), savedState);
        f.router->go(QString::fromLatin1(c.location), c.extra);
        const auto &list = listArguments(f);
        EXPECT_EQ(list.page, c.page);
        EXPECT_EQ(list.searchText, QString::fromLatin1(c.search));
        EXPECT_EQ(list.filters, c.filters);
        EXPECT_NE(list.controller, nullptr);
        // Reading a position never changes it.
        EXPECT_EQ(f.context.dataListStates().getState(QString::fromLatin1(c.key)).has_value(),
                  c.saved);
    }
}

// Follows a row from the list to its detail and back. The position is taken from the attached list
// at the moment the row opens, not from the arguments the list was built with.
TEST(RoutesLists, OpeningARowSavesThePositionAndReloadsTheListWhenTheDetailCloses)
{
    RoutesFixture f;
    f.signIn();
    f.router->show(); // the list reads again when it shows after the detail
    f.router->go(QStringLiteral("/product/list"));
    const auto &list = listArguments(f);
    ASSERT_TRUE(list.openAction);
    MovedList moved;
    // Attached before the row is opened; otherwise there would be no page 4 and no "sole" to save.
    list.controller->attach(&moved);

    zavo::Product product;
    product.code = QStringLiteral("P-42");
    list.openAction(std::any(product));
    EXPECT_EQ(f.router->location(), QStringLiteral("/product/detail"));
    EXPECT_EQ(f.pageName(), QStringLiteral("ProductDetailPage"));
    // The product goes in whole, but the detail page receives only its code.
    EXPECT_EQ(std::any_cast<QString>(f.placeholder()->arguments().value), QStringLiteral("P-42"));
    const auto saved = f.context.dataListStates().getState(QStringLiteral("product_list"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, (ListState{4, QStringLiteral("sole"), {filter("family", "FISH")}}));
    // Opening the detail must not reload the list; the single reload belongs to the return.
    EXPECT_EQ(moved.reloads, 0);

    f.router->pop();
    EXPECT_EQ(f.router->location(), QStringLiteral("/product/list"));
    EXPECT_EQ(moved.reloads, 1);
    // Done before the next go(), which replaces the page these arguments came from. It also leaves
    // the controller without a pointer to a local object that is destroyed before the fixture.
    list.controller->detach(&moved);

    // The list built again (side bar, dashboard) starts where it was left.
    f.router->go(QStringLiteral("/product/list"));
    EXPECT_EQ(listArguments(f).page, 4);
    EXPECT_EQ(listArguments(f).searchText, QStringLiteral("sole"));
}

// Escape drops the saved position, whereas opening a row stores one.
TEST(RoutesLists, EscapeForgetsThePositionAndGoesBack)
{
    RoutesFixture f;
    f.signIn();
    f.context.dataListStates().saveState(QStringLiteral("customer_list"),
                                         ListState{2, QStringLiteral("a"), {}});
    // The dashboard goes below the list so that there is a page to go back to; with the list alone
    // on the stack, pop() would do nothing.
    f.router->go(QStringLiteral("/customer/dashboard"));
    f.router->push(QStringLiteral("/customer/list"));
    ASSERT_EQ(f.pageName(), QStringLiteral("CustomerListModal"));

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent straight to the inner page, since a list may sit in a wrapper. sendEvent() returns only
    // when the key has been handled, so the results can be checked at once.
    QCoreApplication::sendEvent(f.innerPlaceholder(), &escape);
    EXPECT_TRUE(escape.isAccepted());
    EXPECT_FALSE(f.context.dataListStates().getState(QStringLiteral("customer_list")).has_value());
    EXPECT_EQ(f.router->location(), QStringLiteral("/customer/dashboard"));
}

// Opens one row on each of four lists and checks that the right detail page comes up on top of it.
TEST(RoutesLists, ASaleRowOpensItsDetailWithTheRecordAndOtherListsWithTheirKey)
{
    struct Case
    {
        const char *list;
        std::any record;
        const char *detail;
        const char *page;
    };
    // The records differ in type on purpose: typed structs, a JSON object and a bare key. The key
    // is written as qint64(9) because a plain 9 would be stored as an int, and any_cast to qint64
    // does not convert.
    const Case cases[] = {
        {"/sale/list", std::any(zavo::SaleHeader{}), "/sale/detail", "SaleDetailPage"},
        {"/warehouse/list",
         std::any(nlohmann::json::parse(R"({"id":1,"code":"W1","warehouseType":"S"})")),
         "/warehouse/detail",
         "WarehouseDetailPage"},
        {"/lot/list", std::any(lot81()), "/lot/detail", "LotDetailPage"},
        {"/tariff/list", std::any(qint64(9)), "/tariff/detail", "TariffDetailPage"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        RoutesFixture f;
        f.signIn();
        f.router->go(QString::fromLatin1(c.list));
        ASSERT_TRUE(listArguments(f).openAction);
        listArguments(f).openAction(c.record);
        EXPECT_EQ(f.router->location(), QString::fromLatin1(c.detail));
        EXPECT_EQ(f.pageName(), QString::fromLatin1(c.page));
        // The list stays below its detail, which makes two pages in the shell.
        EXPECT_EQ(f.router->shellDepth(), 2);
    }
}

// The conditional tariff list has an escape action but no row action, and leaving it stores
// nothing. The plain tariff list is the reverse: its rows open, but it has no escape action.
TEST(RoutesLists, ListsWithoutSavedPositionOnlyGoBack)
{
    RoutesFixture f;
    f.signIn();
    f.router->go(QStringLiteral("/tariff/dashboard"));
    f.router->push(QStringLiteral("/tariff/conditional/list"));
    const auto &list = listArguments(f);
    EXPECT_FALSE(list.openAction);
    ASSERT_TRUE(list.escapeAction);
    list.escapeAction();
    EXPECT_EQ(f.router->location(), QStringLiteral("/tariff/dashboard"));
    EXPECT_TRUE(f.context.dataListStates().isEmpty());

    f.router->go(QStringLiteral("/tariff/list"));
    EXPECT_TRUE(listArguments(f).openAction);
    EXPECT_FALSE(listArguments(f).escapeAction);
}

} // namespace

namespace {

// Registers a builder for one customer list and checks that the dashboard's placeholder links to
// that list alone.
TEST(RoutesLists, ADashboardStillToComeLeadsToTheListsOfItsSectionThatAreThere)
{
    using zavo::test::InterfaceLanguage;
    // Set before the pages are built, because the link's text is compared in English.
    InterfaceLanguage english(InterfaceLanguage::english());
    RoutesFixture f;
    f.signIn();
    // Must come before the go() below, since the dashboard offers links only to lists that have a
    // builder by then.
    zavo::AppRoutes::registerPage("CustomerListModal",
                                  [](zavo::Router &,
                                     const zavo::RouteState &,
                                     const zavo::PageArguments &) {
                                      auto *page = new QWidget;
                                      page->setObjectName(QStringLiteral("customerListStandIn"));
                                      return page;
                                  });
    f.router->go(QStringLiteral("/customer/dashboard"));
    zavo::PlaceholderPage *dashboard = f.placeholder();
    ASSERT_NE(dashboard, nullptr);
    ASSERT_EQ(dashboard->links().size(), 1) << "only the lists already built";
    EXPECT_EQ(dashboard->links()[0]->text(), QStringLiteral("Customer list"));

    dashboard->links()[0]->click();
    EXPECT_EQ(f.router->location(), QStringLiteral("/customer/list"));
    ASSERT_NE(f.router->currentPage(), nullptr);
    // findChild() searches below the page and not the page itself, so a match also shows that the
    // list was put inside a wrapper.
    EXPECT_NE(f.router->currentPage()->findChild<QWidget *>(QStringLiteral("customerListStandIn")),
              nullptr);

    f.router->go(QStringLiteral("/supplier/dashboard"));
    ASSERT_NE(f.placeholder(), nullptr);
    // No supplier list has been registered, so that dashboard has nothing to link to.
    EXPECT_TRUE(f.placeholder()->links().isEmpty());
    zavo::AppRoutes::registerPage("CustomerListModal", {});
}

} // namespace
