// The line sheets of the sale editor against the local server, opened from
// the open document as its line panel and synthesis tab open them: the price
// detail of a line priced by a coefficient tariff with conditional discounts
// (closed when its reads fail), the line dossier, and the additional information of a line's product with
// the portions it was weighed in; the arrival editor's additional
// information sheet shares the latter.
//
// With ZAVO_SCREENSHOT_DIR set, each sheet is saved in both themes.
#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_text_form.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/sale_function_helper.h"
#include "helpers/tariff_helper.h"
#include "hosted_app_fixture.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "pages/arrival/arrival_detail_view/sub_page/arrival_additional_info_page.h"
#include "pages/document_editor/line_info/line_info_kit.h"
#include "pages/sale/sale_detail_view/action_bar/sale_action_bar.h"
#include "pages/sale/sale_detail_view/line_editing/sale_multi_line_actions.h"
#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_detail_view/sub_page/sale_additional_info_page.h"
#include "pages/sale/sale_detail_view/sub_page/sale_line_detail_info_page.h"
#include "pages/sale/sale_detail_view/sub_page/sale_move_detail_page.h"
#include "pages/sale/sale_detail_view/sub_page/sale_price_detail_page.h"
#include "pages/sale/sale_list_modal.h"
#include "services/customer/customer_service.h"
#include "services/product/product_service.h"
#include "services/sale/sale_service.h"
#include "services/tariff/tariff_service.h"
#include "styles/readable_ink.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"
#include "typed_ahead_rest.h"
#include "widgets/theme_toggler.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kRestaurant = 3; // C0003, CHR group, tariff 88 "BASE" (COEF 1.1)
constexpr qint64 kCoefficientProduct = 3; // CABI01, coefficient 1.05 in tariff 88
constexpr qint64 kOffTariffProduct = 31;  // LEGU03, outside tariff 88: base 0.75 × 1.1, less 5 % and 2 %

// The fixture signs the operator in and stores, through the services, one order with one line of
// the coefficient product; its id and the stored line stay in the two members. A test then calls
// open() for the editor, opens a sheet over it, picks that sheet up with dialogView() and waits
// for the sheet's own loaded or resolved flag before reading it. The order has to exist before
// open(), which pushes the route with its id.
class SaleLineSheets : public HostedAppTest
{
protected:
    void SetUp() override
    {
        // The base set-up may skip the test, and a skip there returns from the base function
        // alone, so it is asked about here before a shell is started that the test would not use.
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        startSignedInShell(QStringLiteral("operator"), QStringLiteral("operator"));
        SaleHeaderCreate body = SaleHeaderCreate::create(OrderStatusEnum::ordered);
        body.customerId = kRestaurant;
        body.desiredDeliveryDate = ZavoDateTime::local(2026, 12, 18);
        const auto created = awaited(SaleService::createSale(body));
        // A fatal failure here also keeps the test body from running, so the tests can take
        // headerId and the line as stored.
        ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
        headerId = created.response->id;
        NewSaleDetail lineBody;
        lineBody.headerId = headerId;
        lineBody.productId = kCoefficientProduct;
        lineBody.status = QStringLiteral("N");
        lineBody.box = 2;
        lineBody.unit = 6.5;
        lineBody.weight = 3.5;
        // Equal to the price the tariff engine reaches for this customer and product, which the
        // first test works out step by step.
        lineBody.priceEntry = 18.27;
        const auto line = awaited(SaleService::createSaleDetail(lineBody));
        ASSERT_TRUE(line.response) << line.getErrorMessage().toStdString();
        // The local result hides the member of the same name, hence this->. The copy kept is the
        // server's answer, whose id the dossier and additional information tests pass on.
        this->line = *line.response;
    }

    // Null once no modal layer is left in the window; the tests poll this to know that a sheet has
    // really gone.
    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }

    SaleDetailPage *open()
    {
        // The route is handed a header with nothing but its id filled in, so what the page shows
        // comes from its own load, which the wait below sits out.
        SaleHeader header;
        header.id = headerId;
        router()->push(QStringLiteral("/sale/detail"), header);
        SaleDetailPage *page = nullptr;
        // A fatal assertion needs a function that returns void, so this one records the failure
        // and goes on. Callers therefore test the returned pointer themselves before using it.
        EXPECT_TRUE(waitUntil(
            [&] {
                page = window->findChild<SaleDetailPage *>();
                return page && !page->isLoading();
            },
            10s))
            << "not so within 10 s";
        return page;
    }

    template<class View>
    View *dialogView()
    {
        // Looks in the topmost layer alone, so a sheet covered by another dialog is not found. It
        // returns as soon as the widget exists, which can be well before its reads are done; a
        // caller that reads figures waits for isLoaded() or isResolved() afterwards. After a
        // timeout the result is null and the failure is already recorded.
        View *view = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            view = topDialog() ? topDialog()->findChild<View *>() : nullptr;
            return view != nullptr;
        })) << "not so within 5 s";
        return view;
    }

    // Saves the sheet `open` shows once `ready` holds, in each theme.
    template<class View>
    void bothThemes(const QString &name, const std::function<void()> &open, const std::function<bool(View *)> &ready)
    {
        // Without the directory nothing is opened or toggled, so a test cannot rely on anything
        // that the `open` callback does.
        if (qEnvironmentVariable("ZAVO_SCREENSHOT_DIR").isEmpty())
            return;
        // The names merely label the pictures. The theme itself changes through the toggler at the
        // end of each round, so the window has to be in the light theme on entry, and the second
        // click brings it back there for whatever follows.
        for (const char *theme : {"light", "dark"}) {
            open();
            View *view = dialogView<View>();
            ASSERT_NE(view, nullptr);
            ASSERT_TRUE(waitUntil([&] { return ready(view); }, 10s));
            saveScreenshot(*window, QStringLiteral("%1_%2.png").arg(name, theme));
            // The old sheet must be gone before the next round: dialogView() would otherwise find
            // the closing one and the second picture would be taken of it.
            DialogHelper::close(view);
            ASSERT_TRUE(waitUntil([this] { return topDialog() == nullptr; }));
            click(topBar()->themeToggler());
        }
    }

    // Reads a label inside a named frame, since the same label names, such as "value" and
    // "caption", recur in several frames. A missing frame or label gives "<missing
    // priceFlowFinal>" or the like, so the comparison fails with the name in its message instead
    // of dereferencing null.
    static QString text(QWidget *root, const QString &frame, const char *label = "value")
    {
        QWidget *holder = root->findChild<QWidget *>(frame);
        QLabel *shown = holder ? holder->findChild<QLabel *>(QString::fromLatin1(label)) : nullptr;
        return shown ? shown->text() : QStringLiteral("<missing %1>").arg(frame);
    }

    qint64 headerId = 0;
    SaleDetail line;
};

TEST_F(SaleLineSheets, PriceDetailOfACoefficientTariffLineShowsEachStepAndTheEnginesFinalPrice)
{
    SaleDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    // The future finishes when the sheet is closed, which lets the test check the close button
    // further down. The third argument is the lot, none here.
    QFuture<void> closed = SaleFunctionHelper::displayPriceDetail(page, kCoefficientProduct, std::nullopt, page->provider());
    auto *sheet = dialogView<SalePriceDetailPage>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->isLoaded(); }, 10s));

    // What line entry computes for this customer and product, from records read apart.
    const Customer customer = awaited(CustomerService::getCustomerById(kRestaurant)).response.value_or(Customer{});
    const Tariff tariff = awaited(TariffService::getTariff(*customer.tariffId)).response.value_or(Tariff{});
    // The filter carries the customer's own group, family, sub-family and tariff segment but no
    // product, so the list can hold conditions that do not touch this product. The check of the
    // cards below relies on telling those from the applied ones.
    TariffConditionalPriceFilter filter;
    filter.page = 1;
    filter.take = -1;
    filter.customerId = customer.id;
    filter.customerGroupId = customer.groupId;
    filter.customerFamilyId = customer.familyId;
    filter.customerSubFamilyId = customer.subFamilyId;
    filter.customerTariffSegmentId = customer.tariffSegmentId;
    const QList<TariffConditionalPrice> conditions
        = awaited(TariffService::getConditionalPrices(filter)).response->dataList;
    const Product product = *awaited(ProductService::getProductById(kCoefficientProduct)).response;
    const auto tariffLine = awaited(TariffService::getTariffProductByProductId(tariff.id, kCoefficientProduct));
    ASSERT_TRUE(tariffLine.response);
    // The options point at the local customer rather than hold one, so that record has to outlive
    // the computation. The cost base comes from the open page, because the sheet computes with the
    // same provider and a different base would make the two results incomparable.
    TariffPricingOptions options;
    options.customer = &customer;
    options.marginCostBase = page->provider().marginCostBase;
    const ComputedTariff expected
        = TariffHelper::computeTariff(conditions, product, &*tariffLine.response, &tariff, options);
    ASSERT_TRUE(expected.finalPrice);
    // 19.625 × 0.95 = 18.64375, then × 0.98 = 18.270875, which is 18.27 at two decimals. The
    // comparison of doubles is exact, so the engine has to hand back the rounded price.
    EXPECT_EQ(*expected.finalPrice, 18.27) << "19.625 less 5 % (CHR) less 2 % (fresh products)";
    // The whole result is compared, not the final price alone, so the sheet cannot reach 18.27 by
    // another route unnoticed.
    EXPECT_EQ(sheet->computeTariff(), expected);
    // Fatal, because the checks below index the first and second step.
    ASSERT_EQ(expected.steps.size(), 2);

    // Each step of the flow, as shown.
    EXPECT_EQ(text(sheet, "priceFlowStart", "caption"), QStringLiteral("TARIF BASE"));
    EXPECT_EQ(text(sheet, "priceFlowTariff", "caption"), QStringLiteral("BASE · TARIF DE BASE"));
    EXPECT_EQ(text(sheet, "priceFlowTariff"), SalePriceDetailRules::money(expected.grossPrice));
    // The product's own coefficient in the tariff made the gross price, not the tariff's.
    ASSERT_TRUE(tariffLine.response->specificCoefficient);
    // The two coefficients, 1.05 for the product and 1.1 for the tariff, have to differ for the
    // next check to mean anything: with equal ones the text would read the same whichever was
    // used.
    EXPECT_NE(tariffLine.response->specificCoefficient, tariff.coefficient);
    EXPECT_EQ(text(sheet, "priceFlowTariff", "subText"),
              QStringLiteral("(× %1)").arg(SalePriceDetailRules::money(tariffLine.response->specificCoefficient)));
    // The conditions frame shows the price after the last discount, while the tariff frame above
    // shows the gross price before the first.
    EXPECT_EQ(text(sheet, "priceFlowConditions"), SalePriceDetailRules::money(expected.steps.last().priceAfter));
    // The discounts are listed in the order they were applied, 5 % before 2 %, each behind the
    // code of its condition.
    EXPECT_EQ(text(sheet, "priceFlowConditions", "subText"),
              QStringLiteral("(%1 5.00 · %2 2.00)").arg(expected.steps[0].code, expected.steps[1].code));
    EXPECT_EQ(text(sheet, "priceFlowFinal"), QStringLiteral("18.27"));
    EXPECT_EQ(text(sheet, "priceDetailTariffNote", "noteText"),
              QStringLiteral("Article présent dans la grille tarifaire avec le type spécifique : Coefficient\n"
                             "Coef : 1.05"));
    // Cards are found by condition id. One exists for each condition fetched, applied or not, and
    // the "applied" property has to be true for the two that appear in the steps and false for the
    // others.
    for (const TariffConditionalPrice &condition : conditions) {
        auto *card = sheet->findChild<QWidget *>(QStringLiteral("priceCondition_%1").arg(condition.id));
        ASSERT_NE(card, nullptr) << condition.code.toStdString();
        const bool applied = condition.id == expected.steps[0].conditionId
                             || condition.id == expected.steps[1].conditionId;
        EXPECT_EQ(card->property("applied").toBool(), applied) << condition.code.toStdString();
    }
    // Uses the page's cost base again; with another base the product would yield a different cost.
    EXPECT_EQ(text(sheet, "articleCost"),
              SalePriceDetailRules::money(SalePriceDetailRules::articleCost(&product, options.marginCostBase.value())));

    // Closed with its own button, so that the button is tested too. The future is awaited before
    // the pictures, which open the sheet anew and need the layer to themselves.
    click(sheet->findChild<QWidget *>(QStringLiteral("priceDetailClose")));
    ASSERT_TRUE(zavo::test::waitFor(closed, 5s));
    bothThemes<SalePriceDetailPage>(
        QStringLiteral("sale_price_detail_sheet"),
        [&] { SaleFunctionHelper::displayPriceDetail(page, kCoefficientProduct, std::nullopt, page->provider()); },
        [](SalePriceDetailPage *view) { return view->isLoaded(); });
}

// A theme switched while the detail is open: each step of the price flow is
// filled with the new theme's dialog colour under texts of that theme, not
// the light fill it opened with (white under the dark theme's white texts).
TEST_F(SaleLineSheets, ThePriceFlowsStepsTakeAThemeSwitchedWhileTheDetailIsOpen)
{
    SaleDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    SaleFunctionHelper::displayPriceDetail(page,
                                           kCoefficientProduct,
                                           std::nullopt,
                                           page->provider());
    auto *sheet = dialogView<SalePriceDetailPage>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->isLoaded(); }, 10s));
    AppThemeProvider &theme = app()->context().theme();
    // Dark comes first because the detail opened in the light theme: the first pass is a real
    // switch, the second switches back and leaves the light theme behind.
    for (const bool dark : {true, false}) {
        theme.toggleTheme(dark);
        // Runs the event loop for a moment, so that style changes and repaints queued by the
        // switch are done before the widgets are grabbed.
        QTest::qWait(100);
        // Read after the switch, inside the loop; a colour taken before it would be the one of the
        // previous theme.
        const QColor fill = ZavoTheme::current().dialogBackground;
        for (const char *step : {"priceFlowStart", "priceFlowTariff", "priceFlowConditions"}) {
            auto *chip = sheet->findChild<QWidget *>(QString::fromLatin1(step));
            ASSERT_NE(chip, nullptr) << step;
            const QImage shot = chip->grab().toImage();
            // The sample lies 4 pixels in from the right edge at mid height, where the fill is
            // expected rather than a text. Comparing names gives "#rrggbb" strings, which a
            // failure prints legibly.
            EXPECT_EQ(shot.pixelColor(chip->width() - 4, chip->height() / 2).name().toStdString(),
                      fill.name().toStdString())
                << step << (dark ? ", dark" : ", light");
            auto *caption = chip->findChild<QLabel *>(QStringLiteral("caption"));
            ASSERT_NE(caption, nullptr) << step;
            // The colour is taken through the label's own foreground role, since a label need not
            // draw with the default text role.
            const QColor ink = caption->palette().color(caption->foregroundRole());
            // 4.5 to 1 is the WCAG AA minimum for text of normal size. Matching the fill alone
            // would miss a caption that kept the ink of the other theme.
            EXPECT_GE(contrastRatio(ink, fill), 4.5)
                << step << (dark ? ", dark" : ", light") << ": " << ink.name().toStdString()
                << " on " << fill.name().toStdString();
        }
    }
}

// A product outside the customer's tariff takes the customer's last price:
// the line typed in the editor and its price detail agree on that price and
// the detail says where it comes from; the engine's own steps still show.
TEST_F(SaleLineSheets, ALineAtTheCustomersLastPriceAndItsDetailAgreeOnIt)
{
    // A second order for the same customer, which becomes the source of the last price. The order
    // opened later is still the one from SetUp, as headerId is not touched.
    SaleHeaderCreate earlier = SaleHeaderCreate::create(OrderStatusEnum::ordered);
    earlier.customerId = kRestaurant;
    earlier.desiredDeliveryDate = ZavoDateTime::local(2030, 6, 28); // after every other sale
    const auto sold = awaited(SaleService::createSale(earlier));
    ASSERT_TRUE(sold.response) << sold.getErrorMessage().toStdString();
    NewSaleDetail soldLine;
    soldLine.headerId = sold.response->id;
    soldLine.productId = kOffTariffProduct;
    soldLine.status = QStringLiteral("N");
    soldLine.box = 1;
    soldLine.unit = 1;
    soldLine.weight = 1;
    // One cent above the engine's 0.77, so that the two prices can be told apart in the field and
    // on the sheet.
    soldLine.priceEntry = 0.78;
    ASSERT_TRUE(awaited(SaleService::createSaleDetail(soldLine)).response);
    ASSERT_TRUE(awaited(SaleService::confirmSale(sold.response->id)).response.value_or(false));
    // Asked of the service first: if this holds and the field below shows something else, the
    // editor is at fault and not the stored sale.
    ASSERT_EQ(awaited(SaleService::getLastPrice(kRestaurant, kOffTariffProduct)).response, 0.78);

    SaleDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    // A precondition: with this setting off the line would have no reason to take 0.78, and the
    // checks below would say nothing about the last price.
    ASSERT_TRUE(page->provider().useLastEnteredPrice) << "the demo folder takes last prices";
    // The lines tab shows the first line; F2 starts a new one at its code.
    zavo::test::ClerkTypist clerk(*window);
    clerk.key(Qt::Key_F6)
        .pause()
        .key(Qt::Key_F2)
        .pause()
        .type(QStringLiteral("LEGU03"))
        .key(Qt::Key_Return);
    ASSERT_TRUE(played(clerk));
    auto *price = page->productView()->findChild<ZavoTextForm *>("saleLinePanelPriceEntry");
    ASSERT_NE(price, nullptr);
    // Fatal, as the next check dereferences the current line. The clerk's journal goes into the
    // message to show which keys were played before things went wrong.
    ASSERT_TRUE(page->productView()->currentOrderDetail())
        << clerk.journal().join('\n').toStdString();
    // Makes sure that the new line is the current one; the order's first line, CABI01, is also in
    // this view and has a price of its own.
    EXPECT_EQ(page->productView()->currentOrderDetail()->productCode, QStringLiteral("LEGU03"))
        << clerk.journal().join('\n').toStdString();
    // The field settles on the price's own decimals once the product's figures are in.
    EXPECT_TRUE(waitUntil([&] { return price->text() == QStringLiteral("0,78"); }, 10s))
        << "the line takes the customer's last price, shown " << price->text().toStdString();

    auto *detail = page->productView()->findChild<QAbstractButton *>("saleLinePanelPriceDetail");
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->isEnabled());
    // Opened from the panel's button and not through the helper, so that the sheet gets its
    // product from the line just typed, as it does for a clerk.
    click(detail);
    auto *sheet = dialogView<SalePriceDetailPage>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->isLoaded(); }, 10s));
    // The sheet writes the amount with a point, the entry field with a comma; both stand for the
    // same 0.78.
    EXPECT_EQ(text(sheet, "priceFlowFinal"), QStringLiteral("0.78"));
    EXPECT_EQ(text(sheet, "priceFlowFinal", "source"), QStringLiteral("Dernier prix client"));
    // 0.75 × 1.1 = 0.825, less 5 % = 0.78375, less 2 % = 0.768075, so 0.77. The final frame shows
    // 0.78 all the same, because the last price takes precedence there and not in the computation.
    EXPECT_EQ(sheet->computeTariff().finalPrice, std::optional<double>(0.77))
        << "the engine's price, which the line does not take, still shows in its steps";
    // The button opened this sheet, so the test holds no future for it and watches the layer
    // disappear instead.
    DialogHelper::close(sheet);
    ASSERT_TRUE(waitUntil([this] { return topDialog() == nullptr; }));
    bothThemes<SalePriceDetailPage>(
        QStringLiteral("sale_price_detail_last_price"),
        [&] { click(detail); },
        [](SalePriceDetailPage *view) { return view->isLoaded(); });
}

TEST_F(SaleLineSheets, APriceDetailWhoseLotIsGoneClosesAfterTheNotice)
{
    SaleDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    // The third argument is a lot id that no lot is expected to have. Nobody closes this sheet:
    // the future can finish within the wait just because the sheet closes itself.
    QFuture<void> closed = SaleFunctionHelper::displayPriceDetail(page, kCoefficientProduct, 987654, page->provider());
    ASSERT_TRUE(zavo::test::waitFor(closed, 10s));
    EXPECT_EQ(topDialog(), nullptr);
}

// A price detail whose tariff line, or last sold price, cannot be read
// closes after the notice rather than show a price the line would not take.
TEST_F(SaleLineSheets, APriceDetailWhoseReadsFailClosesAfterTheNotice)
{
    // Held to the end of the test. Toasts are counted before and after each opening, and one that
    // expired in between would hide the arrival of a new one.
    const auto keep = keepToastsUp();
    SaleDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->provider().useLastEnteredPrice);
    // Each route is paired with a product whose price depends on it: the coefficient product has a
    // line in the tariff to read, while the product outside the tariff falls back on the last sold
    // price. Swapped, the failing read might never matter to the result.
    const struct
    {
        const char *route;
        qint64 productId;
    } reads[] = {{"/Tariff/TariffProduct/GetByProductId", kCoefficientProduct},
                 {"/Sale/Detail/LastPrice", kOffTariffProduct}};
    for (const auto &read : reads) {
        for (const ReadFailure failure : readFailures()) {
            SCOPED_TRACE(std::string(read.route) + ", " + failureName(failure).toStdString());
            // Set once the editor has loaded, so that the fault meets the reads of the sheet and
            // not those of the page.
            failReads(read.route, failure);
            const qsizetype told = window->findChildren<ZavoToast *>().size();
            QFuture<void> closed = SaleFunctionHelper::displayPriceDetail(page, read.productId, std::nullopt, page->provider());
            // Not fatal on purpose: the fault still has to be removed and a sheet left open still
            // has to be closed before the next round.
            EXPECT_TRUE(zavo::test::waitFor(closed, 10s)) << "the sheet closes";
            EXPECT_GT(window->findChildren<ZavoToast *>().size(), told) << "the failure is told";
            // Removed before the next round, which sets its own; a leftover fault could make that
            // round fail for the wrong read.
            deleteFaults();
            // Reached with an unfinished future when the sheet stayed open. The failure is
            // recorded by then; closing it by hand lets the remaining combinations run and be
            // judged on their own.
            if (!closed.isFinished()) {
                DialogHelper::close(dialogView<SalePriceDetailPage>());
                ASSERT_TRUE(zavo::test::waitFor(closed, 5s));
            }
            ASSERT_TRUE(waitUntil([this] { return topDialog() == nullptr; }));
        }
    }
}

TEST_F(SaleLineSheets, TheLineDossierShowsTheStoredLineAndClosesForALineThatIsGone)
{
    SaleDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    QFuture<void> closed = SaleFunctionHelper::displayLineDetailInfo(page, line.id);
    auto *sheet = dialogView<SaleLineDetailInfoPage>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->isLoaded(); }, 10s));
    // A copy, because the sheet that owns the line is closed further down. It is available once
    // isLoaded() holds.
    const SaleDetail stored = *sheet->line();
    EXPECT_EQ(text(sheet, "figureBox", "figureValue"), QStringLiteral("2"));
    // The expected amount is computed from the line the sheet itself read, so this checks that
    // figure and its two decimals, while the box count above is checked against what SetUp stored.
    EXPECT_EQ(text(sheet, "figureAmount", "figureValue"),
              LineInfoFormat::money(SaleFunctionHelper::getSaleDetailAmountExcludingTax(stored), 2));
    EXPECT_EQ(sheet->findChild<QLabel *>(QStringLiteral("lineInfoCode"))->text(), QStringLiteral("CABI01"));
    // These four cards are expected for this line, unlike the one below, which depends on the line
    // having something to put in it.
    for (const char *card : {"lineInfoIdentification", "lineInfoStock", "lineInfoQuantities", "lineInfoPrices"})
        EXPECT_NE(sheet->findChild<QWidget *>(QString::fromLatin1(card)), nullptr) << card;
    EXPECT_EQ(sheet->findChild<QWidget *>(QStringLiteral("lineInfoMore")), nullptr)
        << "no preparation texts, no card";
    click(sheet->findChild<QWidget *>(QStringLiteral("lineInfoClose")));
    ASSERT_TRUE(zavo::test::waitFor(closed, 5s));

    bothThemes<SaleLineDetailInfoPage>(
        QStringLiteral("sale_line_info_sheet"),
        [&] { SaleFunctionHelper::displayLineDetailInfo(page, line.id); },
        [](SaleLineDetailInfoPage *view) { return view->isLoaded(); });

    // Deleted after the pictures, which still open the sheet on this line.
    ASSERT_TRUE(awaited(SaleService::deleteSaleDetail(line.id)).response.value_or(false));
    // The editor stays open and is not told of the deletion, so the sheet is asked for an id the
    // server no longer knows and has to close without help.
    QFuture<void> gone = SaleFunctionHelper::displayLineDetailInfo(page, line.id);
    ASSERT_TRUE(zavo::test::waitFor(gone, 10s));
    EXPECT_EQ(topDialog(), nullptr) << "no sheet stays open";
    EXPECT_FALSE(window->findChildren<ZavoToast *>().isEmpty()) << "the failure is told";
}

// A line whose read fails is not a line without portions: the sheet says
// they could not be read.
TEST_F(SaleLineSheets, AdditionalInformationSaysTheLinesPortionsCouldNotBeRead)
{
    // Read before the fault is set, since the sheet is opened by product code.
    const Product product = *awaited(ProductService::getProductById(kCoefficientProduct)).response;
    SaleDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        // The fault follows the opening of the editor and hits the line's read, leaving the
        // product's texts readable; this is why the sheet is expected to stay open here, unlike
        // the price detail.
        failReads("/Sale/Detail/GetById", failure);
        QFuture<void> closed = SaleFunctionHelper::displayAdditionalInfo(page,
                                                                         product.code,
                                                                         line.id);
        auto *sheet = dialogView<SaleAdditionalInfoPage>();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(waitUntil([&] { return sheet->isResolved(); }, 10s));
        // A wait of its own after isResolved(), as the label may be shown later. It is looked up
        // again on each poll, and visibility is tested because a hidden label would tell the clerk
        // nothing.
        EXPECT_TRUE(waitUntil(
            [&] {
                auto *unread = sheet->findChild<QLabel *>(
                    QStringLiteral("additionalInfoPortionsUnread"));
                return unread && unread->isVisible();
            },
            10s))
            << "the sheet shows no word of the portions";
        // Lifted only after the message was waited for, so that no read made meanwhile can succeed
        // and bring the portions in.
        deleteFaults();
        // The future may finish before the widget is destroyed. The pointer turns null on
        // destruction, and waiting for that keeps the next round from picking up this sheet with
        // its message already showing.
        QPointer<SaleAdditionalInfoPage> gone(sheet);
        DialogHelper::close(sheet);
        ASSERT_TRUE(zavo::test::waitFor(closed, 5s));
        ASSERT_TRUE(waitUntil([&] { return gone.isNull(); }, 10s));
    }
}

TEST_F(SaleLineSheets, AdditionalInformationShowsWhatWasSavedOnTheProductAndTheLinesPortions)
{
    // Saved through the services: the product's texts and three portions on the line.
    Product product = *awaited(ProductService::getProductById(kCoefficientProduct)).response;
    product.description = QStringLiteral("Cabillaud de ligne, pêché en Atlantique nord-est.");
    product.internalNotes = QStringLiteral("Vérifier la fraîcheur à réception.");
    std::optional<ProductUpdate> update = ProductUpdate::fromProduct(product, false);
    ASSERT_TRUE(update);
    // The operator's profile reads products; an administrator writes their texts.
    keepSession(QStringLiteral("admin"), QStringLiteral("admin"));
    const auto saved = awaited(ProductService::updateProduct(*update));
    ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
    // The session applies to the calls that follow, so it goes back to the operator before the
    // line is written and the editor is opened.
    keepSession(QStringLiteral("operator"), QStringLiteral("operator"));
    // Built from the line stored in SetUp, so that the update carries its existing values and its
    // entry mode along with the new portions.
    UpdateSaleDetail lineUpdate = UpdateSaleDetail::fromDetail(line, QStringLiteral("N"), line.entryMode);
    QList<SaleDetailPart> parts;
    // The pieces add up to 2 + 3 + 1.5 = 6.5, the unit count the line already has. Numbers come
    // from the list size before the append, so they run 1, 2, 3.
    for (double pieces : {2.0, 3.0, 1.5}) {
        SaleDetailPart part;
        part.partNumber = parts.size() + 1;
        part.unit = pieces;
        part.weight = pieces * 0.6;
        parts.append(part);
    }
    lineUpdate.parts = parts;
    const auto weighed = awaited(SaleService::updateSaleDetail(lineUpdate));
    ASSERT_TRUE(weighed.response) << weighed.getErrorMessage().toStdString();

    // Opened after both updates, so that the editor and the sheet read the product and line as
    // saved.
    SaleDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    QFuture<void> closed = SaleFunctionHelper::displayAdditionalInfo(page, product.code, line.id);
    auto *sheet = dialogView<SaleAdditionalInfoPage>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->isResolved(); }, 10s));
    EXPECT_EQ(sheet->findChild<QPlainTextEdit *>(QStringLiteral("additionalInfoDescription"))->toPlainText(),
              product.description);
    EXPECT_EQ(sheet->findChild<QPlainTextEdit *>(QStringLiteral("additionalInfoNotes"))->toPlainText(),
              product.internalNotes);
    // Fatal, since the next line reads the third portion.
    ASSERT_EQ(sheet->portions().size(), 3);
    EXPECT_EQ(sheet->portions()[2].partNumber, 3);
    // The colon and space before the figure keep a total such as 16.50 from passing.
    EXPECT_TRUE(sheet->findChild<QLabel *>(QStringLiteral("additionalInfoPortionsTotals"))
                    ->text()
                    .contains(QStringLiteral(": 6.50")));
    EXPECT_EQ(sheet->findChild<QLabel *>(QStringLiteral("additionalInfoPortionsTitle"))->text(),
              QStringLiteral("PORTIONS (3)"));
    ASSERT_TRUE(sheet->vatText());
    // A regime that could not be looked up would leave its bare id as text, so the text has to
    // differ from that number.
    EXPECT_NE(*sheet->vatText(), QString::number(*product.vatApplianceId)) << "the VAT regime is named";
    DialogHelper::close(sheet);
    ASSERT_TRUE(zavo::test::waitFor(closed, 5s));

    bothThemes<SaleAdditionalInfoPage>(
        QStringLiteral("sale_additional_info_sheet"),
        [&] { SaleFunctionHelper::displayAdditionalInfo(page, product.code, line.id); },
        [](SaleAdditionalInfoPage *view) { return view->isResolved(); });

    // The arrival editor's sheet is the same one, without portions or brand.
    QFuture<void> arrival = ArrivalFunctionHelper::displayAdditionalInfo(page, product.code);
    // Shown over the sale editor, which serves as its parent here. The call passes a product code
    // and no line, so there is nothing to take portions from.
    auto *arrivalSheet = dialogView<ArrivalAdditionalInfoPage>();
    ASSERT_NE(arrivalSheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return arrivalSheet->isResolved(); }, 10s));
    EXPECT_EQ(arrivalSheet->findChild<QPlainTextEdit *>(QStringLiteral("additionalInfoDescription"))->toPlainText(),
              product.description);
    EXPECT_EQ(arrivalSheet->findChild<QWidget *>(QStringLiteral("additionalInfoPortions")), nullptr);
    EXPECT_EQ(arrivalSheet->findChild<QWidget *>(QStringLiteral("additionalInfoBrand")), nullptr);
    DialogHelper::close(arrivalSheet);
    ASSERT_TRUE(zavo::test::waitFor(arrival, 5s));
    bothThemes<ArrivalAdditionalInfoPage>(
        QStringLiteral("arrival_additional_info_sheet"),
        [&] { ArrivalFunctionHelper::displayAdditionalInfo(page, product.code); },
        [](ArrivalAdditionalInfoPage *view) { return view->isResolved(); });

    // A code no product has: the arrival sheet closes at once, without a word.
    const int toasts = int(window->findChildren<ZavoToast *>().size());
    QFuture<void> unknown = ArrivalFunctionHelper::displayAdditionalInfo(page, QStringLiteral("NOPE-000"));
    ASSERT_TRUE(zavo::test::waitFor(unknown, 10s));
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(int(window->findChildren<ZavoToast *>().size()), toasts);
}


TEST_F(SaleLineSheets, TheMovePickerListsOnlyDocumentsThatTakeLinesAndAnswersThePickedOne)
{
    SaleDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    // The future stays unfinished while the dialog and its picker are in use, and then holds the
    // id of the chosen order.
    QFuture<std::optional<qint64>> target = SaleMultiLineActions::chooseMoveTarget(page);
    auto *chooser = dialogView<SaleMoveDetailPage>();
    ASSERT_NE(chooser, nullptr);
    // The picker, once its list shows the documents its status chips let through.
    const auto filteredPicker = [this]() -> SaleListModal * {
        SaleListModal *picker = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                // Found by object name and cast without a check at run time, so the name
                // "saleList" has to stay with a SaleListModal.
                picker = topDialog() ? static_cast<SaleListModal *>(
                             topDialog()->findChild<QWidget *>(QStringLiteral("saleList")))
                                     : nullptr;
                // Rows alone are not enough: the list may briefly hold documents fetched before
                // the chips took effect. The wait ends when three filters are active, the list is
                // not empty and each row has a status that accepts lines.
                if (!picker || !picker->dataList() || picker->dataList()->activeFilters().size() != 3
                    || picker->dataList()->items().isEmpty())
                    return false;
                for (const auto &row : picker->dataList()->items())
                    if (!SaleMoveDetailPage::acceptsLines(row.item.status))
                        return false;
                return true;
            },
            10s))
            << "not so within 10 s";
        // The wait above reports a timeout without stopping, so an empty or missing list becomes
        // null here and the caller's fatal check ends the test.
        return picker && picker->dataList() && !picker->dataList()->items().isEmpty() ? picker : nullptr;
    };
    click(chooser->existingOrderButton());
    SaleListModal *picker = filteredPicker();
    ASSERT_NE(picker, nullptr);
    // Collected into a set so that a status is checked, and reported, once however many rows have
    // it.
    QSet<QString> statuses;
    for (const auto &row : picker->dataList()->items())
        statuses.insert(row.item.status);
    for (const QString &status : statuses)
        EXPECT_TRUE(SaleMoveDetailPage::acceptsLines(status)) << status.toStdString();
    for (const SearchFilter &chip : picker->dataList()->activeFilters())
        EXPECT_EQ(chip.fieldName, QStringLiteral("status"));

    // Closing the picker leaves the move dialog open; then a pick closes both.
    DialogHelper::close(picker);
    // Both halves matter: the move dialog has to be in the top layer again, and the list must no
    // longer be there.
    ASSERT_TRUE(waitUntil([&] {
        return topDialog() && topDialog()->findChild<SaleMoveDetailPage *>()
               && !topDialog()->findChild<QWidget *>(QStringLiteral("saleList"));
    }));
    // Giving up on the picker is not an answer; a future finished here would have ended the move
    // without a target.
    EXPECT_FALSE(target.isFinished());
    click(chooser->existingOrderButton());
    picker = filteredPicker();
    ASSERT_NE(picker, nullptr);
    // Copied before the pick, because the list goes away with the picker.
    const SaleHeader first = picker->dataList()->items().first().item;
    picker->dataList()->table()->setFocus();
    // One Down from the table is expected to land on the first row and Return to pick it. The
    // focused widget is asked for again for each key, since the first may move the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(zavo::test::waitFor(target, 5s));
    EXPECT_EQ(target.result(), std::optional<qint64>(first.id));
    EXPECT_TRUE(waitUntil([this] { return topDialog() == nullptr; })) << "picker and move dialog both closed";
}

// Lines moved to a new order that does not take them stay on this order, and
// the clerk is told the number of the order made for them, so that the next
// try moves them there rather than to yet another new order.
TEST_F(SaleLineSheets, LinesANewOrderDoesNotTakeAreToldWithTheOrderMadeForThem)
{
    // The toast is looked for after the dialog of refused lines has been closed, so it must not
    // expire in the meantime.
    const auto keep = keepToastsUp();
    SaleDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    auto *view = page->findChild<SaleProductView *>();
    ASSERT_NE(view, nullptr);
    view->toggleSelectionMode();
    // Row 0 is selected next, which needs the lines to be loaded.
    ASSERT_TRUE(waitUntil([view] { return !view->list()->isLoading(); }, 10s));
    view->list()->toggleSelection(0, true);
    ZavoElevatedButton *move = view->actionBar()->button(SaleActionBar::Button::moveSelected);
    ASSERT_TRUE(move && move->isEnabled());
    // One failure, for the move route alone: the creation of the new order goes through, and the
    // move that follows it is refused. Set before the button is pressed, so that the first move
    // request meets it.
    admin("/_Test/Fault", R"({"path": "/Sale/Detail/Move", "status": 500, "count": 1})");
    click(move);
    auto *chooser = dialogView<SaleMoveDetailPage>();
    ASSERT_NE(chooser, nullptr);
    click(chooser->newOrderButton());
    QAbstractButton *close = nullptr;
    // Dialogs replace one another here, so the top layer may be null between two polls. The button
    // is recognised by its text in the language in use.
    ASSERT_TRUE(waitUntil(
        [&] {
            for (auto *button : topDialog() ? topDialog()->findChildren<QAbstractButton *>()
                                            : QList<QAbstractButton *>())
                if (button->text() == tx("Close", "Fermer"))
                    close = button;
            return close != nullptr;
        },
        10s))
        << "the refused line is listed";
    click(close);
    // The group captures the order number. The anchors require the whole title to match, in
    // whichever language tx() picks.
    const QRegularExpression told(
        tx("^The order (\\S+) was made for the move: the lines not moved can be "
           "moved to it\\.$",
           "^La commande (\\S+) a été créée pour le déplacement : les lignes non "
           "déplacées peuvent y être déplacées\\.$"));
    QString made;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (ZavoToast *toast : window->findChildren<ZavoToast *>())
                if (const auto match = told.match(toast->title()); match.hasMatch())
                    made = match.captured(1);
            return !made.isEmpty();
        },
        10s));
    // Read back from the server and not from the editor's list, which could still show a line that
    // had in fact moved.
    SaleDetailFilter lineFilter;
    lineFilter.page = 1;
    lineFilter.take = -1;
    lineFilter.headerId = headerId;
    const auto lines = awaited(SaleService::getSaleDetails(lineFilter));
    ASSERT_TRUE(lines.response);
    EXPECT_EQ(lines.response->dataList.size(), 1) << "the line stays on this order";
    SaleFilter filter;
    filter.search = made;
    const auto sales = awaited(SaleService::getSales(filter));
    ASSERT_TRUE(sales.response);
    bool found = false;
    // The search may return other documents that contain the text. The order made has that exact
    // number, belongs to the same customer and is not the one the line came from.
    for (const SaleHeader &sale : sales.response->dataList)
        found = found
                || (sale.header == made && sale.customerId == kRestaurant && sale.id != headerId);
    EXPECT_TRUE(found) << made.toStdString() << " is the order made";
}

} // namespace
} // namespace zavo::testing
