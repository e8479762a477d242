// The records of the longest texts a clerk types (a customer's 60-character
// name on a three-line address, a product's 120-character label, a long
// supplier name, supplier lot number, warehouse, aisle, location and tariff
// name), made through the server, shown on every sheet, on the lines of the
// sale and the arrival and in every list searched for them, in both languages
// at the smaller common screen: no text is cut without its ellipsis, nothing
// runs past its room or into a control beside it, every text reads on what is
// behind it in both themes,
// and the lot's stock line keeps its quantity in view beside the long name.
//
// With ZAVO_SCREENSHOT_DIR set, each stop is saved in both themes.
#include "../ui/text_fit.h"
#include "../ui/text_overlap.h"
#include "../ui/text_walk.h"
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "drm_detail_shown.h"
#include "long_texts_declarations.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "notifier/locale_provider.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/customer/customer_detail_view/customer_b2b_view.h"
#include "pages/customer/customer_detail_view/sub_page/b2b_cart_content_page.h"
#include "pages/deposit/deposit_product_list_page.h"
#include "pages/deposit/deposit_return_list_page.h"
#include "pages/deposit/views/deposit_return_detail_view.h"
#include "pages/intrastat/intrastat_detail_page.h"
#include "pages/module/b2b_category_page.h"
#include "pages/module/marketplace_page.h"
#include "pages/module/module_b2b_view.h"
#include "pages/module/module_card.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/settings_tab_view.h"
#include "pages/settings/users/user_management_view.h"
#include "pages/settings/users/user_settings_sub_view.h"
#include "pages/settings/users/user_settings_view.h"
#include "route_table_walk.h"
#include "theme/components/dashboard/zavo_animated_digit.h"

#include <QLineEdit>

#include <ostream>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr QSize kScreen(1280, 1024);

std::string languageName(QLocale::Language language)
{
    return language == QLocale::French ? "fr" : "en";
}

class LongTextsWalk
    : public AdminLookWalk
    , public ::testing::WithParamInterface<QLocale::Language>
{
public:
    static void SetUpTestSuite()
    {
        startServerAt(demoDay());
        s_records.reset();
    }

    void SetUp() override
    {
        AdminLookWalk::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZavoAnimatedDigit::setRollDuration(1);
        if (!s_records) {
            const long_texts::Records made = long_texts::made();
            ASSERT_FALSE(HasFailure()) << "the long records were not all made";
            s_records = made;
        }
        pointDetailPagesAtTheRecords();
        window->setWindowState(Qt::WindowNoState);
        window->resize(kScreen);
        app()->context().locale().setLocale(GetParam() == QLocale::French
                                                ? QLocale(QLocale::French, QLocale::France)
                                                : QLocale(QLocale::English, QLocale::UnitedStates));
        QTest::qWait(200);
    }

    const long_texts::Records &records() const { return *s_records; }

    // The detail pages open on the long records, as their lists hand them over.
    void pointDetailPagesAtTheRecords()
    {
        extras["/customer/detail"] = records().customerCode;
        extras["/supplier/detail"] = records().supplierCode;
        extras["/product/detail"] = records().productCode;
        extras["/tariff/detail"] = records().tariffId;
        extras["/lot/detail"] = records().lotId;
        const auto sale = awaited(SaleService::getSale(records().saleId));
        ASSERT_TRUE(sale.response) << sale.getErrorMessage().toStdString();
        extras["/sale/detail"] = *sale.response;
        const auto arrival = awaited(ArrivalService::getArrival(records().arrivalId));
        ASSERT_TRUE(arrival.response) << arrival.getErrorMessage().toStdString();
        extras["/arrival/detail"] = *arrival.response;
        const auto warehouse = awaited(StockService::getWarehouseById(records().warehouseId));
        ASSERT_TRUE(warehouse.response) << warehouse.getErrorMessage().toStdString();
        extras["/warehouse/detail"] = *warehouse.response;
        extras["/delivery/rounds/detail"] = records().roundId;
        extras["/delivery/vehicles/detail"] = records().vehicleId;
        const auto inventory = awaited(InventoryService::getInventoryById(records().inventoryId));
        ASSERT_TRUE(inventory.response) << inventory.getErrorMessage().toStdString();
        extras["/inventory/detail"] = *inventory.response;
        const auto order = awaited(ManufacturingService::getProduction(records().productionId));
        ASSERT_TRUE(order.response) << order.getErrorMessage().toStdString();
        extras["/manufacturing/detail"] = *order.response;
        const auto board = awaited(StatDashboardService::getDashboardById(records().dashboardId));
        ASSERT_TRUE(board.response) << board.getErrorMessage().toStdString();
        extras["/stat/view"] = *board.response;
        const nlohmann::json month{{"year", long_texts::kDeclaredYear},
                                   {"month", long_texts::kDeclaredMonth}};
        extras["/drm/detail"] = month;
        nlohmann::json introductions = month;
        introductions["flow"] = "A";
        extras["/intrastat/detail"] = introductions;
    }

    // The texts the window cuts, one failure each; then, in both themes,
    // every text and mark readable on what is behind it.
    void expectWhole(const QString &stop)
    {
        settle(300);
        const std::string where = languageName(GetParam()) + " " + stop.toStdString();
        for (const CutText &cut : cutTexts(window.get()))
            ADD_FAILURE() << where << ": cut " << describe(cut).toStdString();
        for (const OverlappingText &overlap : overlappingTexts(window.get()))
            ADD_FAILURE() << where << ": " << describe(overlap).toStdString();
        AppThemeProvider &theme = app()->context().theme();
        for (const bool dark : {false, true}) {
            theme.toggleTheme(dark);
            QTest::qWait(150);
            const std::string shade = where + (dark ? ", dark" : ", light");
            for (const ShownText &text : shownTexts(window.get()))
                if (!isDashAlone(text.text))
                    EXPECT_GE(text.contrast, 4.5) << shade << ": " << describe(text).toStdString();
            screenshot(QStringLiteral("long_%1_%2_%3.png")
                           .arg(QString::fromStdString(languageName(GetParam())),
                                stop.mid(1).replace(QLatin1Char('/'), QLatin1Char('_')),
                                dark ? "dark" : "light"),
                       0);
        }
        theme.toggleTheme(false);
        QApplication::processEvents();
    }

    // A list's "—" for a value it does not have: a stroke thinner than a
    // pixel at the list's size, its darkest pixel a blend of the pen and the
    // row, so that its contrast says nothing of the colour it is drawn in.
    static bool isDashAlone(const QString &text) { return text.trimmed() == QStringLiteral("—"); }

    // The first shown list of the page that has a search box.
    ZavoDataListBase *searchedList() const
    {
        QWidget *page = router()->currentShellPage();
        if (!page)
            return nullptr;
        for (ZavoDataListBase *list : page->findChildren<ZavoDataListBase *>())
            if (list->isVisible() && list->searchBox() && list->searchBox()->isVisible()
                && !ModalLayer::enclosing(list))
                return list;
        return nullptr;
    }

    // The list of `location` searched for `text` as a clerk types it (a list
    // without a search box as it opens); false when it shows no row.
    bool searchList(const QString &location, const QString &text)
    {
        open(location);
        if (text.isEmpty())
            return !router()->currentShellPage()->findChildren<ZavoDataListBase *>().isEmpty();
        ZavoDataListBase *list = searchedList();
        if (!list)
            return false;
        QLineEdit *box = list->searchBox()->lineEdit();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text, Qt::NoModifier, 10);
        QTest::keyClick(box, Qt::Key_Return);
        return waitUntil(
            [&] { return list->shownSearch() == text && !list->isLoading() && list->pageRowCount() > 0; },
            10s);
    }

    inline static std::optional<long_texts::Records> s_records;
};

TEST_P(LongTextsWalk, TheSheetsOfTheLongRecordsShowTheirTextsWholeOrElided)
{
    for (const char *location : {"/customer/detail",
                                 "/supplier/detail",
                                 "/product/detail",
                                 "/tariff/detail",
                                 "/lot/detail",
                                 "/sale/detail",
                                 "/arrival/detail",
                                 "/warehouse/detail"}) {
        open(QLatin1String(location));
        ASSERT_EQ(router()->location(), QLatin1String(location));
        expectWhole(QLatin1String(location));
    }
}

// The lines of the sale and of the arrival, the product's long label on them.
TEST_P(LongTextsWalk, TheDocumentLinesOfTheLongProductShowItWholeOrElided)
{
    for (const char *location : {"/sale/detail", "/arrival/detail"}) {
        open(QLatin1String(location));
        ASSERT_EQ(router()->location(), QLatin1String(location));
        const QStringList tabs = shell()->sideBar()->entryLabels();
        ASSERT_GE(tabs.size(), 2) << location;
        ASSERT_TRUE(shell()->sideBar()->activate(tabs.at(1))) << location;
        expectWhole(QLatin1String(location) + QStringLiteral("/lines"));
    }
}

// The lot's stock in the long-named warehouse: its quantity in view beside
// the name, not pushed out of the card for a scroll bar to reach.
TEST_P(LongTextsWalk, ALotsStockInALongNamedWarehouseShowsItsQuantity)
{
    open(QStringLiteral("/lot/detail"));
    ASSERT_EQ(router()->location(), QStringLiteral("/lot/detail"));
    const QList<QLabel *> quantities = window->findChildren<QLabel *>(
        QStringLiteral("lotWarehouseQuantity"));
    ASSERT_EQ(quantities.size(), 1);
    QLabel *quantity = quantities.first();
    EXPECT_EQ(quantity->visibleRegion(), QRegion(quantity->rect()))
        << quantity->text().toStdString() << " shows only "
        << quantity->visibleRegion().boundingRect().width() << " of " << quantity->width() << " px";
    auto *name = window->findChild<QLabel *>(QStringLiteral("lotWarehouseName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), long_texts::kWarehouseName);

    // After a switch to the dark theme the line is the dark theme's panel.
    auto *line = window->findChild<QWidget *>(QStringLiteral("lotWarehouseLine"));
    ASSERT_NE(line, nullptr);
    app()->context().theme().toggleTheme(true);
    QApplication::processEvents();
    const QColor panel = line->grab().toImage().pixelColor(line->width() / 2, 3);
    EXPECT_LT(panel.lightnessF(), 0.5) << panel.name().toStdString();
}

TEST_P(LongTextsWalk, TheListsSearchedForTheLongRecordsShowThemWholeOrElided)
{
    const QList<std::pair<const char *, QString>> searches = {
        {"/customer/list", records().customerCode},
        {"/supplier/list", records().supplierCode},
        {"/product/list", records().productCode},
        {"/lot/list", records().productCode},
        {"/tariff/list", QString()}, // a handful of tariffs, unsearched
        {"/warehouse/list", QStringLiteral("NEGNORD")},
        {"/sale/list", records().customerCode},
        {"/arrival/list", records().supplierCode},
    };
    for (const auto &[location, text] : searches) {
        EXPECT_TRUE(searchList(QLatin1String(location), text))
            << location << " searched for " << text.toStdString();
        expectWhole(QLatin1String(location));
    }
}

// The round of the long customer's address in the long-named vehicle, the
// inventory counting the long product's lot and its production order, each
// in its list and on its sheet.
TEST_P(LongTextsWalk, TheRoundsCountsAndOrdersOfTheLongRecordsShowThemWholeOrElided)
{
    for (const char *location : {"/delivery/rounds/list",
                                 "/delivery/rounds/detail",
                                 "/delivery/vehicles/list",
                                 "/delivery/vehicles/detail",
                                 "/inventory/list",
                                 "/inventory/detail",
                                 "/manufacturing/list",
                                 "/manufacturing/detail"}) {
        open(QLatin1String(location));
        ASSERT_EQ(router()->location(), QLatin1String(location));
        expectWhole(QLatin1String(location));
    }
}

// The long-named deposit item in its list and its editor; the long
// customer's return of it in the returns and opened.
TEST_P(LongTextsWalk, TheDepositsOfTheLongCustomerShowThemWholeOrElided)
{
    open(QStringLiteral("/deposit/product/list"));
    auto *items = window->findChild<DepositProductListPage *>();
    ASSERT_NE(items, nullptr);
    std::optional<DepositProduct> pallet;
    ASSERT_TRUE(waitUntil([&] {
        for (const auto &row : items->list()->items())
            if (row.item.id == records().depositId)
                pallet = row.item;
        return pallet.has_value();
    }, 10s)) << "the long-named item in the deposit list";
    expectWhole(QStringLiteral("/deposit/product/list"));
    items->openEditor(pallet);
    settle();
    ASSERT_NE(ModalLayer::topLayer(window.get()), nullptr);
    expectWhole(QStringLiteral("/deposit/product/editor"));

    open(QStringLiteral("/deposit/return/list"));
    auto *returns = window->findChild<DepositReturnListPage *>();
    ASSERT_NE(returns, nullptr);
    std::optional<DepositSaleReturn> brought;
    ASSERT_TRUE(waitUntil([&] {
        for (const auto &row : returns->saleList()->items())
            if (row.item.id == records().depositReturnId)
                brought = row.item;
        return brought.has_value();
    }, 10s)) << "the long customer's return in the list";
    expectWhole(QStringLiteral("/deposit/return/list"));
    returns->openSaleReturn(brought);
    DepositReturnDetailView *editor = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        editor = window->findChild<DepositReturnDetailView *>();
        return editor && editor->isVisible() && editor->isLoaded();
    }, 10s));
    expectWhole(QStringLiteral("/deposit/return/detail"));
}

// The dashboard of the month's sales, grouped by the long customer and the
// long product, among the others and opened.
TEST_P(LongTextsWalk, TheStatisticsOfTheLongRecordsShowThemWholeOrElided)
{
    open(QStringLiteral("/stat/dashboard"));
    ASSERT_EQ(router()->location(), QStringLiteral("/stat/dashboard"));
    expectWhole(QStringLiteral("/stat/dashboard"));
    open(QStringLiteral("/stat/view"));
    const auto board = std::any_cast<StatDashboard>(extras["/stat/view"]);
    bool named = false;
    for (const QLabel *label : router()->currentShellPage()->findChildren<QLabel *>())
        named = named || (label->isVisible() && label->text() == board.name);
    EXPECT_TRUE(named) << "the page shows the dashboard it opened";
    expectWhole(QStringLiteral("/stat/view"));
}

// The settings' users, the long-named one among them, and his sheet.
TEST_P(LongTextsWalk, TheSettingsOfTheLongUserShowHimWholeOrElided)
{
    open(QStringLiteral("/settings/dashboard"));
    auto *settings = window->findChild<GeneralSettingsPage *>();
    ASSERT_NE(settings, nullptr);
    click(settings->tabs()->tabHeader(1));
    UserSettingsSubView *users = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        auto *tab = qobject_cast<UserSettingsView *>(settings->tabs()->currentView());
        users = tab ? qobject_cast<UserSettingsSubView *>(tab->tabs()->currentView()) : nullptr;
        return users && users->loadCount() > 0 && !users->list()->isLoading();
    }, 10s));
    std::optional<User> longNamed;
    for (const User &user : users->list()->getPageItems())
        if (user.username == records().userLogin)
            longNamed = user;
    ASSERT_TRUE(longNamed) << "the long-named user in the settings' list";
    expectWhole(QStringLiteral("/settings/users"));

    users->openUserForm(longNamed);
    ASSERT_TRUE(waitUntil([&] { return dialog<UserManagementView>() != nullptr; }, 10s));
    expectWhole(QStringLiteral("/settings/users/form"));
}

// The month's goods-trade introductions, the German receipt of the long
// product among them, and its excise declaration, each in its list and
// opened.
TEST_P(LongTextsWalk, TheDeclarationsOfTheLongRecordsShowThemWholeOrElided)
{
    open(QStringLiteral("/intrastat/list"));
    expectWhole(QStringLiteral("/intrastat/list"));
    open(QStringLiteral("/intrastat/detail"));
    IntrastatDetailPage *intrastat = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            intrastat = window->findChild<IntrastatDetailPage *>();
            return intrastat && intrastat->draft().isLoaded() && intrastat->list()->isInitialized()
                   && !intrastat->list()->isLoading();
        },
        10s));
    bool declared = false;
    for (const auto &row : intrastat->list()->items())
        for (const IntrastatLineProduct &product : row.item.products)
            declared = declared
                       || (row.item.partnerCountryCode == QStringLiteral("DE")
                           && product.productCode == records().productCode);
    EXPECT_TRUE(declared) << "the German receipt of the long product among the introductions";
    intrastat->list()->setExpandedRows({0}); // its products, the long one among them
    expectWhole(QStringLiteral("/intrastat/detail"));

    open(QStringLiteral("/drm/list"));
    expectWhole(QStringLiteral("/drm/list"));
    open(QStringLiteral("/drm/detail"));
    ASSERT_NE(shownDrmDetail(router()), nullptr);
    expectWhole(QStringLiteral("/drm/detail"));
}

// The portal's settings with the long section, the section opened; the long
// customer's portal tab, and the draft cart holding the long product.
TEST_P(LongTextsWalk, ThePortalOfTheLongRecordsShowsThemWholeOrElided)
{
    open(QStringLiteral("/marketplace"));
    MarketplacePage *marketplace = nullptr;
    QWidget *settings = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            marketplace = window->findChild<MarketplacePage *>();
            ModuleCard *card = marketplace && marketplace->isLoaded() ? marketplace->card("B2B")
                                                                      : nullptr;
            settings = card ? card->settingsButton() : nullptr;
            return settings && settings->isVisible() && settings->isEnabled();
        },
        10s));
    click(settings);
    ModuleB2bView *portal = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            portal = topLayer() ? topLayer()->findChild<ModuleB2bView *>() : nullptr;
            return portal && !portal->isLoading() && portal->sectionEditButton(records().sectionId);
        },
        10s));
    expectWhole(QStringLiteral("/marketplace/b2b"));
    click(portal->sectionEditButton(records().sectionId));
    ASSERT_TRUE(waitUntil(
        [&] {
            auto *section = window->findChild<B2bCategoryPage *>();
            return section && section->isVisible() && !section->isLoading();
        },
        10s));
    expectWhole(QStringLiteral("/marketplace/b2b/section"));

    for (const bool longCustomer : {true, false}) {
        if (!longCustomer)
            extras["/customer/detail"] = QStringLiteral("C0001");
        open(QStringLiteral("/customer/detail"));
        CustomerDetailPage *sheet = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                sheet = window->findChild<CustomerDetailPage *>();
                return sheet && !sheet->frame()->isLoading() && sheet->frame()->currentTab() == 0;
            },
            10s));
        const QStringList tabs = shell()->sideBar()->entryLabels();
        ASSERT_GT(tabs.size(), 7);
        ASSERT_TRUE(shell()->sideBar()->activate(tabs.at(7)));
        CustomerB2bView *view = sheet->b2bView();
        ASSERT_TRUE(waitUntil([&] { return !view->isLoading() && view->access(); }, 10s));
        if (longCustomer) {
            expectWhole(QStringLiteral("/customer/detail/b2b"));
            continue;
        }
        std::optional<B2bCart> cart;
        for (const B2bCart &draft : view->carts())
            if (draft.id == records().cartId)
                cart = draft;
        ASSERT_TRUE(cart) << "the draft cart holding the long product";
        view->showCartContent(*cart);
        ASSERT_TRUE(waitUntil([&] { return dialog<B2bCartContentPage>() != nullptr; }, 10s));
        expectWhole(QStringLiteral("/customer/detail/b2b/cart"));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages,
                         LongTextsWalk,
                         ::testing::Values(QLocale::French, QLocale::English),
                         [](const ::testing::TestParamInfo<QLocale::Language> &info) {
                             return languageName(info.param);
                         });

} // namespace
} // namespace zavo::testing
