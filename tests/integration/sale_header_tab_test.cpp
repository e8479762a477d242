// The sale editor's header tab against the local server, which also stands
// in for the geocoding service and the tile server: a demo order opens with
// its delivery address on the map, a changed city moves the marker after one
// lookup, and the address picker and the tax sheet open from the tab.
//
// With ZAVO_SCREENSHOT_DIR set, the tab and both dialogs are saved in both themes.
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "components/zavo_tile_map.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "pages/sale/sale_detail_view/general/sale_general_view.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_detail_view/sub_page/sale_delivery_address_page.h"
#include "pages/sale/sale_detail_view/sub_page/sale_tax_info_page.h"
#include "services/geo/delivery_point_locator.h"
#include "services/geo/geo_settings.h"
#include "services/geo/map_tile_loader.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "typed_ahead_rest.h"
#include "widgets/theme_toggler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kHeaderTabOrder = 3; // VE000253 of C0002, delivered at 2 place du Vieux-Marché, Rouen

class SaleHeaderTabWalk : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        startSignedInShell(QStringLiteral("operator"), QStringLiteral("operator"));
        GeoSettings geo;
        geo.geocodingEnabled = true;
        geo.geocodingServer = m_server->baseUrl() + QStringLiteral("/_Geo");
        geo.tileServer = m_server->baseUrl() + QStringLiteral("/_Geo/tiles");
        geo.userAgent = QStringLiteral("Zavo ERP");
        GeoSettings::setOverride(geo);
    }
    void TearDown() override
    {
        GeoSettings::setOverride(std::nullopt);
        HostedAppTest::TearDown();
    }

    SaleDetailPage *open(qint64 id)
    {
        SaleHeader header;
        header.id = id;
        router()->push(QStringLiteral("/sale/detail"), header);
        SaleDetailPage *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                page = window->findChild<SaleDetailPage *>();
                return page && !page->isLoading();
            },
            10s))
            << "not so within 10 s";
        return page;
    }
    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }

    void bothThemes(const QString &name)
    {
        screenshot(name + QStringLiteral("_light.png"), 600);
        click(topBar()->themeToggler());
        screenshot(name + QStringLiteral("_dark.png"), 600);
        click(topBar()->themeToggler());
    }
};

TEST_F(SaleHeaderTabWalk, TheDemoOrderShowsItsDeliveryAddressOnTheMapAndFollowsACityChange)
{
    SaleDetailPage *page = open(kHeaderTabOrder);
    ASSERT_NE(page, nullptr);
    SaleGeneralView *general = page->generalView();
    ASSERT_TRUE(waitUntil([&] { return general->showsMap(); }, 10s));
    const std::optional<GeoPoint> rouen = general->map()->marker();
    ASSERT_TRUE(rouen.has_value());
    EXPECT_NEAR(rouen->latitude, 49.4427, 1e-4);
    EXPECT_NEAR(rouen->longitude, 1.0883, 1e-4);
    // The tiles come from the stand-in tile server.
    ASSERT_TRUE(waitUntil([&] { return general->map()->loader()->requestsSent() > 0; }));
    bothThemes(QStringLiteral("sale_header_tab"));

    QSignalSpy located(general->locator(), &DeliveryPointLocator::located);
    auto *city = general->findChild<ZavoTextForm *>(QStringLiteral("deliveryCity"));
    ASSERT_NE(city, nullptr);
    city->lineEdit()->setFocus();
    city->lineEdit()->selectAll();
    QTest::keyClicks(city->lineEdit(), QStringLiteral("Le Havre"));
    QTest::keyClick(city->lineEdit(), Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return located.count() == 1; }));
    zavo::test::processEventsFor(600ms);
    EXPECT_EQ(located.count(), 1);
    ASSERT_TRUE(general->map()->marker().has_value());
    EXPECT_NEAR(general->map()->marker()->latitude, 49.4944, 0.01);
    EXPECT_TRUE(page->provider().isModified());
}

TEST_F(SaleHeaderTabWalk, TheAddressPickerAndTheTaxSheetOpenFromTheTab)
{
    SaleDetailPage *page = open(kHeaderTabOrder);
    ASSERT_NE(page, nullptr);
    SaleGeneralView *general = page->generalView();
    click(general->changeAddressButton());
    ASSERT_TRUE(waitUntil([&] { return topDialog() != nullptr; }));
    auto *picker = topDialog()->findChild<SaleDeliveryAddressPage *>();
    ASSERT_NE(picker, nullptr);
    bothThemes(QStringLiteral("sale_delivery_address_picker"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return topDialog() == nullptr; }));

    click(general->taxInfoButton());
    ASSERT_TRUE(waitUntil([&] { return topDialog() != nullptr; }));
    auto *sheet = topDialog()->findChild<SaleTaxInfoPage *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->vatController()->text().isEmpty());
    // "Client France" of the list is the stored profile of that id, its regime with it.
    QList<bool> reads;
    QObject::connect(sheet, &DocumentTaxInfoPage::profileRead, sheet, [&reads](bool ok) { reads << ok; });
    pick(sheet->taxProfileSelector(), QStringLiteral("DOMESTIC"));
    ASSERT_TRUE(waitUntil([&] { return !reads.isEmpty(); }, 10s));
    EXPECT_FALSE(reads.contains(false));
    ASSERT_TRUE(page->provider().taxProfile.has_value());
    EXPECT_EQ(page->provider().taxProfile->name, "Client France");
    ASSERT_EQ(page->provider().taxProfile->appliances.size(), 1);
    EXPECT_EQ(page->provider().taxProfile->appliances[0].tax->code, "CSS");
    bothThemes(QStringLiteral("sale_tax_info"));
    click(sheet->okButton());
    ASSERT_TRUE(waitUntil([&] { return topDialog() == nullptr; }));
}

// The order's taxes changed by keys at a clerk's speed against a slow
// server: Enter on the tax card, the export profile and the export VAT
// regime by their codes, Enter on "Ok", then F7 for the summary and Enter on
// the "Sauvegarder les modifications ?" it asks. The order is read back with
// them.
TEST_F(SaleHeaderTabWalk, TheTaxSheetTypedAtAClerksSpeedIsStoredWithTheOrder)
{
    SaleDetailPage *page = open(kHeaderTabOrder);
    ASSERT_NE(page, nullptr);
    QAbstractButton *taxes = page->generalView()->taxInfoButton();
    ASSERT_TRUE(waitUntil([&] {
        taxes->setFocus(Qt::TabFocusReason);
        zavo::test::processEventsFor(200ms);
        return taxes->hasFocus() && atRest();
    }));
    admin("/_Test/Fault", R"({"path": "/Tax/*", "delayMs": 900})");
    admin("/_Test/Fault", R"({"path": "/ValueList/*", "delayMs": 700})");
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 600})");
    zavo::test::ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).pause();
    clerk.key(Qt::Key_A, Qt::ControlModifier).type(QStringLiteral("export")).key(Qt::Key_Tab).pause();
    clerk.key(Qt::Key_A, Qt::ControlModifier).type(QStringLiteral("export")).key(Qt::Key_Tab).pause();
    clerk.key(Qt::Key_Return).pause().key(Qt::Key_F7).pause().key(Qt::Key_Return).pause();
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(topDialog(), nullptr) << clerk.journal().join('\n').toStdString();
    EXPECT_FALSE(page->provider().isModified()) << clerk.journal().join('\n').toStdString();
    const auto stored = awaited(SaleService::getSale(kHeaderTabOrder));
    ASSERT_TRUE(stored.response);
    EXPECT_EQ(stored.response->customerTaxProfileId, 79)
        << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(stored.response->customerVatApplianceId, 85);
}

} // namespace
} // namespace zavo::testing
