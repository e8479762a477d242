// Every page of the side bar in a window a user made 1024x768, a small office
// screen, in French and in both themes: no text is cut without its
// ellipsis or runs into a control beside it, and every button and field the
// page shows can be scrolled to and shows whole, not cut by the window.
// What a card of a page scrolls shows on the card's own fill; on each tab of
// the customer, supplier and product sheets too, whose buttons and fields
// can all be scrolled to whole, whose texts show whole and whose cards
// name their people and weekdays in an ink that reads on them, as do the
// fields, the accounting tab's states and the list footer's page buttons. A warehouse's detail and
// every tab of the settings, which no side-bar entry lands on, hold the same
// as the side bar's pages, at 1366x768 too and on a screen scaled by 1.5, as
// do the sale and arrival editors' tabs, the statistics pages and the
// dashboards; the declarations, the productions and the deliveries' pages
// hold it on a laptop's 1366x768 screen.
//
// With ZAVO_SCREENSHOT_DIR set, each page is saved in both themes.
#include "app_routes.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "pages/document_editor/document_editor_page.h"
#include "pages/module/marketplace_page.h"
#include "pages/module/module_card.h"
#include "services/stock/stock_service.h"
#include "small_office_walk.h"

#include <QRegularExpression>
#include <QToolButton>

#include <algorithm>

namespace zavo::testing {
namespace {

class SmallOfficeWindowWalk : public SmallOfficeWalk
{
protected:
    void walkTheWarehouseDetailAndEverySettingsTab(const QString &stopSuffix);
    void walkTheEditorsStatisticsAndDashboards(QSize size, const QString &stopSuffix);
};

// The statistics pages of the route table: the reports of each kind of
// party and of products, and the list of dashboards.
QStringList statisticsPages()
{
    QStringList out;
    for (const QString &location : AppRoutes::pageLocations())
        if (location.contains(QLatin1String("/stat/")) && location != QLatin1String("/stat/view"))
            out << location;
    std::sort(out.begin(), out.end());
    return out;
}

// A contact card's name and role, a delivery address card's name and weekday
// letters, the accounting tab's state boxes and status buttons, a field's
// text (read-only and disabled ones too) or a page button of a list's footer.
bool readOnItsFill(const ShownText &text)
{
    static const QRegularExpression weekdayLetter(QStringLiteral("#day[0-6]\\b"));
    return text.where.contains(QLatin1String("#contactName"))
           || text.where.contains(QLatin1String("#contactJob"))
           || text.where.contains(QLatin1String("#addressName"))
           || text.where.contains(weekdayLetter)
           || text.where.contains(QLatin1String("#outstandingState"))
           || text.where.contains(QLatin1String("#accountingStatus"))
           || text.where.contains(QLatin1String("ZavoLineEdit"))
           || text.where.contains(QLatin1String("DataTablePaginator"));
}

TEST_F(SmallOfficeWindowWalk, EveryPageOfTheSideBarIsWholeAndWithinReach)
{
    QStringList locations(sideBarPages.begin(), sideBarPages.end());
    std::sort(locations.begin(), locations.end());
    ASSERT_FALSE(locations.isEmpty());
    for (const QString &location : locations) {
        open(location);
        expectUsable(location);
    }
}

// Each tab of a sheet, in both themes: every button and field can be
// scrolled to whole (the top bar's back button, a contact card's bin), no
// text is cut (the upload button, the portal's chips and totals), a card's
// person reads on the card and what a card scrolls shows on its own fill.
TEST_F(SmallOfficeWindowWalk, EveryTabOfTheSheetsKeepsItsControlsWholeAndItsCardsFill)
{
    resizedTo(QSize(1024, 768));
    AppThemeProvider &theme = app()->context().theme();
    for (const char *sheet : {"/customer/detail", "/supplier/detail", "/product/detail"}) {
        open(QString::fromLatin1(sheet));
        auto *frame = window->findChild<RecordSheetFrame *>();
        ASSERT_NE(frame, nullptr) << sheet;
        ASSERT_TRUE(zavo::test::waitUntil([frame] { return !frame->isLoading(); })) << sheet;
        for (int tab = 0; tab < frame->tabCount(); ++tab) {
            frame->selectTab(tab);
            settle(300);
            for (const bool dark : {false, true}) {
                theme.toggleTheme(dark);
                QTest::qWait(150);
                const std::string where = std::string(sheet) + " tab " + std::to_string(tab)
                                          + (dark ? ", dark" : ", light");
                EXPECT_TRUE(layoutsSettled(window.get())) << where;
                for (const UnreachableControl &control : unreachableControls(window.get()))
                    ADD_FAILURE() << where << ": out of reach " << describe(control).toStdString();
                for (const CutText &cut : cutTexts(window.get()))
                    ADD_FAILURE() << where << ": cut " << describe(cut).toStdString();
                for (const ShownText &text : shownTexts(window.get()))
                    if (readOnItsFill(text))
                        EXPECT_GE(text.contrast, 4.5)
                            << where << ": " << describe(text).toStdString();
                for (const QString &band : scrolledBands(window.get()))
                    ADD_FAILURE() << where << ": " << band.toStdString();
                screenshot(QStringLiteral("small_office_fr_%1_tab%2_%3.png")
                               .arg(QString::fromLatin1(sheet + 1).replace(QLatin1Char('/'),
                                                                           QLatin1Char('_')))
                               .arg(tab)
                               .arg(dark ? "dark" : "light"),
                           0);
            }
            theme.toggleTheme(false);
        }
    }
}

// Pages no entry of the side bar lands on: a warehouse's detail, whose
// aisle, location and route cards scroll, and every tab of the settings, in
// a small office's window and on a laptop's wider one.
void SmallOfficeWindowWalk::walkTheWarehouseDetailAndEverySettingsTab(const QString &stopSuffix)
{
    WarehouseFilter filter;
    filter.page = 1;
    const auto warehouses = awaited(StockService::getWarehouses(filter));
    ASSERT_TRUE(warehouses.response && !warehouses.response->dataList.isEmpty());
    extras["/warehouse/detail"] = warehouses.response->dataList.first();
    for (const QSize size : {QSize(1024, 768), QSize(1366, 768)}) {
        const QString suffix
            = stopSuffix
              + (size.width() == 1024
                     ? QString()
                     : QStringLiteral("_%1x%2").arg(size.width()).arg(size.height()));
        resizedTo(size);
        open(QStringLiteral("/warehouse/detail"));
        expectUsable(QStringLiteral("warehouse_detail") + suffix, size);

        forEachSettingsTab([&](int tab, QWidget *) {
            expectUsable(QStringLiteral("settings_tab%1").arg(tab) + suffix, size);
        });
    }
}

// A module card's information button is its mark alone: the circled "i"
// reads on the card as the settings' own information marks do, in either
// theme.
TEST_F(SmallOfficeWindowWalk, TheModuleCardsInformationMarkReadsOnTheCard)
{
    resizedTo(QSize(1024, 768));
    open(QStringLiteral("/marketplace"));
    auto *marketplace = window->findChild<MarketplacePage *>();
    ASSERT_TRUE(zavo::test::waitUntil([&] { return marketplace && marketplace->isLoaded(); }));
    settle();
    AppThemeProvider &theme = app()->context().theme();
    for (const bool dark : {false, true}) {
        theme.toggleTheme(dark);
        QTest::qWait(150);
        int read = 0;
        for (ModuleCard *card : marketplace->cards()) {
            auto *info = qobject_cast<QToolButton *>(card->infoButton());
            if (!info || !info->isVisible())
                continue;
            ++read;
            const ShownMark mark = walk_detail::iconAsDrawn(info,
                                                            window.get(),
                                                            pathOf(info, window.get()));
            EXPECT_GE(mark.contrast, 4.5)
                << (dark ? "dark: " : "light: ") << describe(mark).toStdString();
        }
        EXPECT_GT(read, 0) << "a card with details";
    }
    theme.toggleTheme(false);
}

// The declarations, the productions and the deliveries' pages, which no
// side-bar entry lands on, on a laptop's 1366x768 screen.
TEST_F(SmallOfficeWindowWalk, TheDeclarationsProductionsAndDeliveriesAreWholeOnALaptop)
{
    const QSize size(1366, 768);
    resizedTo(size);
    for (const char *location : {"/drm/list",
                                 "/intrastat/list",
                                 "/waste/declaration/list",
                                 "/manufacturing/list",
                                 "/delivery/rounds/list",
                                 "/delivery/vehicles/list"}) {
        open(QString::fromLatin1(location));
        expectUsable(QString::fromLatin1(location) + QStringLiteral("_1366x768"), size);
    }
}

TEST_F(SmallOfficeWindowWalk, TheWarehouseDetailAndEverySettingsTabAreWholeAndFill)
{
    walkTheWarehouseDetailAndEverySettingsTab(QString());
}

// The sale and the arrival editor on each of their four tabs, every
// statistics page and every dashboard of the side bar, in a window of `size`.
void SmallOfficeWindowWalk::walkTheEditorsStatisticsAndDashboards(QSize size,
                                                                  const QString &stopSuffix)
{
    const QString suffix = stopSuffix
                           + QStringLiteral("_%1x%2").arg(size.width()).arg(size.height());
    resizedTo(size);
    for (const char *editor : {"/sale/detail", "/arrival/detail"}) {
        open(QString::fromLatin1(editor));
        auto *page = window->findChild<DocumentEditorPage *>();
        ASSERT_NE(page, nullptr) << editor;
        ASSERT_TRUE(zavo::test::waitUntil([page] { return !page->isLoading(); })) << editor;
        for (int tab = DocumentEditorPage::generalTab; tab <= DocumentEditorPage::documentsTab;
             ++tab) {
            page->navigate(tab);
            settle();
            expectUsable(QString::fromLatin1(editor) + QStringLiteral("_tab%1").arg(tab) + suffix,
                         size);
        }
    }
    const QStringList statistics = statisticsPages();
    EXPECT_GE(statistics.size(), 10) << "the reports and the dashboards' list";
    QStringList dashboards(sideBarPages.begin(), sideBarPages.end());
    std::sort(dashboards.begin(), dashboards.end());
    for (const QString &location : statistics + dashboards) {
        open(location);
        expectUsable(location + suffix, size);
    }
}

TEST_F(SmallOfficeWindowWalk, TheEditorsStatisticsAndDashboardsAreWholeOnAWiderWindow)
{
    walkTheEditorsStatisticsAndDashboards(QSize(1366, 768), QString());
}

// The same pages on a screen scaled by one and a half, as a laptop's high
// density screen is: CTest runs the suites named "Scaled" under
// QT_SCALE_FACTOR=1.5.
class SmallOfficeScaledWindowWalk : public SmallOfficeWindowWalk
{};

TEST_F(SmallOfficeScaledWindowWalk, TheWarehouseDetailAndEverySettingsTabAreWhole)
{
    ASSERT_EQ(window->devicePixelRatioF(), 1.5) << "run this test with QT_SCALE_FACTOR=1.5";
    walkTheWarehouseDetailAndEverySettingsTab(QStringLiteral("_scaled"));
}

TEST_F(SmallOfficeScaledWindowWalk, TheEditorsStatisticsAndDashboardsAreWhole)
{
    ASSERT_EQ(window->devicePixelRatioF(), 1.5) << "run this test with QT_SCALE_FACTOR=1.5";
    for (const QSize size : {QSize(1024, 768), QSize(1366, 768)})
        walkTheEditorsStatisticsAndDashboards(size, QStringLiteral("_scaled"));
}

} // namespace
} // namespace zavo::testing
