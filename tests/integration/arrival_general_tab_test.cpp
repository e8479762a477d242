// The arrival editor's general, tax and summary parts against the local
// server, which also stands in for the geocoding service and the tile server:
// a header edit and a supplier address chosen in the picker are saved; the
// tax sheet reads the chosen supplier profile, and a failed read puts the
// former profile back and says so; the summary shows the server's totals of
// the document and its lines in pages of six.
//
// With ZAVO_SCREENSHOT_DIR set, the tabs and dialogs are saved in both themes.
#include "components/data_list/zavo_data_list.h"
#include "components/tax_panel.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "components/zavo_tile_map.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "models/arrival/arrival_header_bodies.h"
#include "pages/arrival/arrival_detail_page.h"
#include "pages/arrival/arrival_detail_view/arrival_general_view.h"
#include "pages/arrival/arrival_detail_view/arrival_synthesis_view.h"
#include "pages/arrival/arrival_detail_view/sub_page/arrival_delivery_address_page.h"
#include "pages/arrival/arrival_detail_view/sub_page/arrival_tax_info_page.h"
#include "pages/document_editor/header/delivery_map_view.h"
#include "pages/document_editor/synthesis/document_synthesis_summary.h"
#include "services/arrival/arrival_service.h"
#include "services/geo/delivery_point_locator.h"
#include "services/geo/geo_settings.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/theme_toggler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kSaintMaloSupplier = 11; // "F0011", one address in Saint-Malo
constexpr qint64 kEuProfile = 80; // "EU", "Fournisseur UE"; "DOMESTIC" is 79

// Each test gets a signed-in operator, a geocoder and tile server pointed at the local server, and
// one fresh order. The helpers drive the editor through its widgets and read results back from the
// server, so a check on stored() does not depend on what the page holds.
class ArrivalGeneralTab : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be asked for here
        // before the shell and the server are used.
        if (IsSkipped())
            return;
        startSignedInShell(QStringLiteral("operator"), QStringLiteral("operator"));
        GeoSettings geo;
        geo.geocodingEnabled = true;
        geo.geocodingServer = m_server->baseUrl() + QStringLiteral("/_Geo");
        geo.tileServer = m_server->baseUrl() + QStringLiteral("/_Geo/tiles");
        geo.userAgent = QStringLiteral("Zavo ERP");
        // Set before a page is opened, so the address lookups go to the local server. The override
        // is static and would outlive the test, hence the reset in TearDown.
        GeoSettings::setOverride(geo);
        ArrivalHeaderCreate body = ArrivalHeaderCreate::create(QStringLiteral("O"));
        body.supplierId = kSaintMaloSupplier;
        const auto created = awaited(ArrivalService::createArrival(body));
        // A fatal failure here leaves SetUp and GoogleTest then does not run the test body, so the
        // tests can rely on order holding a stored document.
        ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
        order = *created.response;
    }
    void TearDown() override
    {
        GeoSettings::setOverride(std::nullopt);
        HostedAppTest::TearDown();
    }

    // Looks the page up anew on each poll, as the route may not have built it yet. After a timeout
    // the result is null or a page still loading; the failure is recorded and callers check for
    // null.
    ArrivalDetailPage *open()
    {
        router()->push(QStringLiteral("/arrival/detail"), order);
        ArrivalDetailPage *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                page = window->findChild<ArrivalDetailPage *>();
                return page && !page->isLoading();
            },
            10s))
            << "not so within 10 s";
        return page;
    }
    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }
    bool waitDialog() { return waitUntil([this] { return topDialog() != nullptr; }); }
    bool waitNoDialog() { return waitUntil([this] { return topDialog() == nullptr; }); }
    int toastCount() const
    {
        ToastHost *host = ToastHost::existing(window.get());
        return host ? int(host->toasts().size()) : 0;
    }
    // The key goes to the widget with the focus, as a user's would, so the shortcuts need some
    // widget to be focused. A failed assertion only leaves this helper, not the calling test.
    static void press(int key)
    {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(key));
    }
    // Asks the server, not the page. A failed answer is recorded and gives a default header, so
    // the comparisons after it fail instead of reading an empty optional.
    ArrivalHeader stored() const
    {
        const auto answer = awaited(ArrivalService::getArrival(order.id));
        EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        return answer.response.value_or(ArrivalHeader());
    }
    // Saves through the question asked when leaving the tab with edits.
    void saveByLeaving(ArrivalDetailPage *page)
    {
        // press() needs a focused widget, and a closed dialog may have left none; the first field
        // then takes the focus.
        if (!QApplication::focusWidget())
            page->generalView()->firstField()->lineEdit()->setFocus();
        press(Qt::Key_F6);
        ASSERT_TRUE(waitDialog());
        press(Qt::Key_Return);
        // The new tab and the cleared modified flag are awaited one after the other, so that
        // stored() is read only once the save is through.
        ASSERT_TRUE(waitUntil([&] { return page->currentTab() == ArrivalDetailPage::linesTab; }, 10s));
        ASSERT_TRUE(waitUntil([&] { return !page->notifier().isModified(); }, 10s));
    }
    ArrivalTaxInfoPage *openTaxSheet(ArrivalGeneralView *general)
    {
        click(general->taxInfoButton());
        if (!waitDialog())
            return nullptr;
        return topDialog()->findChild<ArrivalTaxInfoPage *>();
    }

    // The theme is toggled twice, so the shell ends in the theme it had. The file names fit only
    // if it starts in the light one.
    void bothThemes(const QString &name)
    {
        TopBarWidget *bar = window->findChild<TopBarWidget *>();
        screenshot(name + QStringLiteral("_light.png"), 600);
        click(bar->themeToggler());
        screenshot(name + QStringLiteral("_dark.png"), 600);
        click(bar->themeToggler());
    }

    // Taken at creation and not refreshed by the saves. open() hands it to the route and stored()
    // uses its id.
    ArrivalHeader order;
};

// One address goes from the picker through the document, the form field and the map to the server;
// a second one, typed by hand, is followed only as far as the marker.
TEST_F(ArrivalGeneralTab, AHeaderEditAndAChosenSupplierAddressAreSavedAndMapped)
{
    ArrivalDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    ArrivalGeneralView *general = page->generalView();
    EXPECT_FALSE(general->isReadOnly());
    EXPECT_FALSE(general->creditNoteCard()->isVisible()) << "an order is no credit note";

    click(general->changeAddressButton());
    ASSERT_TRUE(waitDialog());
    auto *picker = topDialog()->findChild<ArrivalDeliveryAddressPage *>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(waitUntil([&] { return picker->list()->items().size() == 1; }));
    bothThemes(QStringLiteral("arrival_general_address_picker"));
    // A copy, so the expected values stay at hand once the picker is closed.
    const SupplierAddress address = picker->list()->items()[0].item;
    picker->list()->config().onTap(address, 0);
    ASSERT_TRUE(waitNoDialog());

    // The chosen address is written into the document and looked up.
    EXPECT_EQ(page->notifier().object()->deliveryCity, address.city);
    EXPECT_EQ(general->findChild<ZavoTextForm *>("deliveryCity")->text(), address.city);
    ASSERT_TRUE(waitUntil([&] { return general->mapView()->showsMap(); }, 10s));
    ASSERT_TRUE(general->mapView()->map()->marker().has_value());
    // The tolerance of 0.01 degree of latitude is about 1.1 km, which tells towns apart without
    // depending on the exact point.
    EXPECT_NEAR(general->mapView()->map()->marker()->latitude, 48.6493, 0.01); // Saint-Malo

    type(general, "header", "SM-01");
    type(general, "contactLastname", "Le Goff");
    type(general, "receptionInfo", "Quai 3");
    // An emptied field: the check after the save takes a null reference and an empty one as the
    // same.
    type(general, "orderReference", "");
    EXPECT_TRUE(page->notifier().isModified());
    bothThemes(QStringLiteral("arrival_general_tab"));

    saveByLeaving(page);
    const ArrivalHeader saved = stored();
    EXPECT_EQ(saved.header, "SM-01");
    EXPECT_EQ(saved.contactLastname, "Le Goff");
    EXPECT_EQ(saved.receptionInfo, "Quai 3");
    EXPECT_EQ(saved.orderReference.value_or(QString()), "");
    EXPECT_EQ(saved.deliveryName, address.name);
    EXPECT_EQ(saved.deliveryAddress1, address.address1);
    EXPECT_EQ(saved.deliveryZipCode, address.zipcode);
    EXPECT_EQ(saved.deliveryCity, address.city);
    EXPECT_EQ(saved.deliveryCountryId, address.countryId);

    // A city typed by hand moves the marker once the edits pause.
    press(Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return page->currentTab() == ArrivalDetailPage::generalTab; }));
    // Created after the save and before typing, so the count starts at zero and the lookup of the
    // picked address cannot satisfy the wait.
    QSignalSpy located(general->mapView()->locator(), &DeliveryPointLocator::located);
    type(general, "deliveryZipCode", "35000");
    type(general, "deliveryCity", "Rennes");
    ASSERT_TRUE(waitUntil([&] { return located.count() >= 1; }, 10s));
    // Saint-Malo's 48.6493 lies 0.532 degree away, far beyond the tolerance, so a marker left at
    // the former address fails here.
    EXPECT_NEAR(general->mapView()->map()->marker()->latitude, 48.1173, 0.01);
}

TEST_F(ArrivalGeneralTab, TheTaxSheetReadsTheChosenProfileAndAFailedReadPutsTheFormerOneBack)
{
    ArrivalDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    ArrivalGeneralView *general = page->generalView();
    ArrivalTaxInfoPage *sheet = openTaxSheet(general);
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->vatController()->text().isEmpty());

    QList<bool> reads;
    // The sheet is also the context object, so the connection ends with it. Each finished read
    // adds its outcome to the list, which tells a missing answer from a failed one.
    QObject::connect(sheet, &DocumentTaxInfoPage::profileRead, sheet, [&reads](bool ok) { reads << ok; });
    pick(sheet->taxProfileSelector(), QStringLiteral("EU"));
    ASSERT_TRUE(waitUntil([&] { return !reads.isEmpty(); }, 10s));
    EXPECT_FALSE(reads.contains(false));
    // The choice lives in two places, the id on the document and the profile itself on the
    // notifier. Both have to agree, after the success here and after the failure below.
    EXPECT_EQ(page->notifier().object()->supplierTaxProfileId, kEuProfile);
    ASSERT_TRUE(page->notifier().supplierTaxProfile.has_value());
    EXPECT_EQ(page->notifier().supplierTaxProfile->id, kEuProfile);
    bothThemes(QStringLiteral("arrival_general_tax_info"));

    // The read of the next choice fails: the former profile comes back, said so.
    admin("/_Test/Fault", R"({"path": "/Tax/Profile/Supplier/GetById*", "status": 500})");
    // A toast that vanished in between would lower the count compared with toastsBefore, so toasts
    // are held up from here on.
    const auto keptToasts = keepToastsUp();
    const int toastsBefore = toastCount();
    // Drops the success of the first choice, which would otherwise fail the check that no read
    // succeeded.
    reads.clear();
    // EU has been read by now, so it is the profile to fall back to when the read of DOMESTIC
    // answers 500.
    pick(sheet->taxProfileSelector(), QStringLiteral("DOMESTIC"));
    // Every read started by the choice has answered once the former id is back.
    ASSERT_TRUE(waitUntil(
        [&] { return reads.contains(false) && sheet->taxProfileController()->text() == QString::number(kEuProfile); },
        10s));
    // Gives late answers time to arrive, so one that overwrote the restored profile would show in
    // the checks below.
    zavo::test::processEventsFor(300ms);
    EXPECT_FALSE(reads.contains(true));
    EXPECT_EQ(page->notifier().object()->supplierTaxProfileId, kEuProfile);
    EXPECT_EQ(page->notifier().supplierTaxProfile->id, kEuProfile);
    EXPECT_EQ(sheet->taxProfileController()->text(), QString::number(kEuProfile));
    EXPECT_TRUE(waitUntil([&] { return toastCount() > toastsBefore; })) << "the failure is shown";
    // Lifted before OK and the save, so that later reads of the profile are answered normally.
    deleteFaults();

    click(sheet->okButton());
    ASSERT_TRUE(waitNoDialog());
    // The tax panel follows the sheet, and the save sends the profile kept.
    ASSERT_TRUE(waitUntil([&] { return general->taxPanel()->property("profile").toString() == "Fournisseur UE"; }));
    saveByLeaving(page);
    EXPECT_EQ(stored().supplierTaxProfileId, kEuProfile);
}

// The expected figures come from the server's own synthesis, so the page is checked for showing
// and formatting them, not for the arithmetic.
TEST_F(ArrivalGeneralTab, TheSummaryShowsTheServerTotalsOfTheDocumentAndItsLinesBySix)
{
    // Seven lines are one more than a page holds. They alternate products 25 and 33 and run from
    // weight 10 at 1.5 to weight 16 at 7.5, so no two share a weight or a price.
    for (int i = 0; i < 7; ++i) {
        NewArrivalDetail line;
        line.headerId = order.id;
        line.productId = i % 2 ? 33 : 25;
        line.status = QStringLiteral("N");
        line.supplierLot = QStringLiteral("");
        line.supplierProductReference = QStringLiteral("");
        line.box = 2;
        line.weight = 10 + i;
        line.priceEntry = 1.5 + i;
        line.warehouseId = 1;
        const auto created = awaited(ArrivalService::createArrivalDetail(line));
        ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
    }
    ArrivalDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    press(Qt::Key_F7);
    ArrivalSynthesisView *summary = page->synthesisView();
    ASSERT_TRUE(waitUntil([&] { return summary->synthesis().has_value(); }, 10s));
    const ArrivalSynthesis expected = awaited(ArrivalService::getArrivalSynthesis(order.id)).response.value();
    EXPECT_EQ(summary->figureText("Lines"), "7");
    EXPECT_EQ(summary->figureText("Lines"), QString::number(expected.lineNumber));
    EXPECT_EQ(summary->figureText("Total excluding VAT"), QString::number(expected.totalAmountExcludingTax, 'f', 2) + " €");
    EXPECT_EQ(summary->figureText("Total VAT"), QString::number(expected.totalVatAmount, 'f', 2) + " €");
    EXPECT_EQ(summary->figureText("Total including tax"), QString::number(expected.totalAmount, 'f', 2) + " €");
    EXPECT_EQ(summary->figureText("Discount"), QString::number(expected.totalDiscountAmount, 'f', 2) + " €");
    // With a total of zero the comparisons above would say little, so that case is ruled out.
    EXPECT_GT(expected.totalAmount, 0);
    const auto vat = summary->vatRows();
    ASSERT_EQ(vat.size(), expected.vatDetails.size());
    for (int i = 1; i < vat.size(); ++i)
        EXPECT_LE(vat[i - 1][0], vat[i][0]); // by appliance label

    // Six lines a page, by line id.
    ASSERT_TRUE(waitUntil([&] { return summary->lineList()->items().size() == 6; }, 10s));
    for (int i = 1; i < 6; ++i)
        EXPECT_LT(summary->lineList()->items()[i - 1].item.id, summary->lineList()->items()[i].item.id);
    bothThemes(QStringLiteral("arrival_summary_tab"));

    // A new order has neither taxes nor costs: both details only inform.
    const auto keptToasts = keepToastsUp();
    const int toastsBefore = toastCount();
    // Each of the two clicks has to add a toast, hence the + 2, and neither may open a dialog.
    click(summary->summary()->taxesInfoButton());
    click(summary->summary()->feesInfoButton());
    ASSERT_TRUE(waitUntil([&] { return toastCount() >= toastsBefore + 2; }));
    EXPECT_EQ(topDialog(), nullptr);

    // The details read the header the editor holds, unsaved edits included.
    ArrivalHeader *held = page->notifier().editObject();
    // The taxes and costs written into this object below are not saved, so the dialogs can only
    // have them from the editor.
    ASSERT_NE(held, nullptr);
    ArrivalTax excise;
    excise.code = QStringLiteral("ACC");
    excise.name = QStringLiteral("Accises");
    excise.unit = QStringLiteral("%");
    // The figures agree with each other: 5.5 % of 120 is 6.6.
    excise.taxEntryValue = 5.5;
    excise.taxEntryBase = 120;
    excise.taxEntryAmount = 6.6;
    excise.taxEntryProductApplianceCode = QStringLiteral("STD");
    held->includedTaxes = QList<ArrivalTax>{excise};
    // The cost type decides which total a cost enters: the FEE of 25 goes into the fees and the
    // CHARGE of 10 into the charges, which the dialog sums apart.
    DocumentTotalCost transport;
    transport.code = QStringLiteral("TRANS");
    transport.costType = QStringLiteral("FEE");
    transport.costAmount = 25;
    DocumentTotalCost handling;
    handling.code = QStringLiteral("MANU");
    handling.costType = QStringLiteral("CHARGE");
    handling.costAmount = 10;
    held->totalCosts = QList<DocumentTotalCost>{transport, handling};
    click(summary->summary()->taxesInfoButton());
    ASSERT_TRUE(waitDialog());
    EXPECT_NE(topDialog()->findChild<QWidget *>("arrivalSynthesisTaxesDialog"), nullptr);
    bothThemes(QStringLiteral("arrival_summary_taxes"));
    click(topDialog()->findChild<QAbstractButton *>("saleSynthesisDetailClose"));
    ASSERT_TRUE(waitNoDialog());
    click(summary->summary()->feesInfoButton());
    ASSERT_TRUE(waitDialog());
    auto *charges = topDialog()->findChild<QLabel *>("arrivalSynthesisChargesTotal");
    ASSERT_NE(charges, nullptr);
    EXPECT_EQ(charges->text(), "Total charges (hors total) 10.00 €");
    EXPECT_EQ(topDialog()->findChild<QLabel *>("arrivalSynthesisFeesTotal")->text(), "Total frais 25.00 €");
    bothThemes(QStringLiteral("arrival_summary_costs"));
    click(topDialog()->findChild<QAbstractButton *>("saleSynthesisDetailClose"));
    ASSERT_TRUE(waitNoDialog());
}

} // namespace
} // namespace zavo::testing
