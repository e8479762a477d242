// Sale line entry through the real services against the local server: the
// document's customer context as the editor page loads it, three lines built
// by the line editor from demo products, saved, read back and compared with
// a hand computation; then a bulk confirmation of the line saved in tare mode.
#include "components/line_editing/line_loading_overlay.h"
#include "helpers/sale_function_helper.h"
#include "integration_fixture.h"
#include "sale_document_context.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/sale/sale_detail_view/line_editing/sale_lot_resolution.h"
#include "services/customer/customer_service.h"
#include "services/product/product_service.h"
#include "services/sale/sale_service.h"
#include "services/tariff/tariff_service.h"

#include <QWidget>

#include <algorithm>

namespace zavo::testing {
namespace {

constexpr qint64 kSalmon = 1; // SAUM01: by the kilo in whole boxes of 5.5 kg, 0.6 kg of tare, lots
constexpr qint64 kHake = 3;   // CABI01: by the kilo in whole boxes of 5 kg
constexpr qint64 kCheese = 18; // FROM01: by the piece, ordered in cartons of 6
constexpr qint64 kWholesaleBuyer = 16; // "C0016", tariff 89 built on each lot's cost, hake at 1.2

class SaleLineEntryTest : public SignedInServerTest
{
protected:
    template<class T>
    static T must(const ZavoResponseDTO<T> &answer)
    {
        EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        return answer.response.value_or(T{});
    }

    void openDocumentOf(qint64 customerId, const ZavoDateTime &delivery = ZavoDateTime::local(2026, 12, 16))
    {
        openSaleDocumentOf(notifier, customerId, delivery);
    }

    // The product entry of a line view: product, tariff line, off-catalogue
    // check, last price, line.
    std::unique_ptr<SaleLineEditor> enter(qint64 productId, bool tare)
    {
        const Product product = must(awaited(ProductService::getProductById(productId)));
        const auto tariffLine
            = awaited(TariffService::getTariffProductByProductId(notifier.tariff->id, productId))
                  .response;
        EXPECT_FALSE(SaleFunctionHelper::offCatalogBlocks(notifier, product, tariffLine));
        QFuture<SaleFunctionHelper::LastSoldPriceRead> last
            = SaleFunctionHelper::loadLastSoldPrice(nullptr, notifier, tariffLine, productId);
        EXPECT_TRUE(zavo::test::waitFor(last));
        EXPECT_FALSE(last.result().unread);
        auto editor = SaleLineEditor::forNew(false, fields, notifier, tare);
        EXPECT_EQ(editor->attachProduct(product, tariffLine, last.result().price), std::nullopt);
        return editor;
    }

    static void saved(SaleLineEditor &editor)
    {
        EXPECT_TRUE(editor.validate().isEmpty());
        QFuture<LineSaveResult> save = editor.save();
        ASSERT_TRUE(zavo::test::waitFor(save, std::chrono::seconds(10)));
        EXPECT_EQ(save.result().status, LineSaveStatus::created) << save.result().message.value_or("").toStdString();
    }

    SaleLineFields fields;
    SaleDetailChangeNotifier notifier;
};

// Hand computation (prices of tariff 88 for the bistro, as the tariff tests work them out):
//   hake: 2 boxes of 5 kg, then weighed 10.4 kg, at 18.27 (19.625 - 5 % - 2 %): 190.01
//   cheese: 3 cartons of 6 = 18 pieces (4.5 kg) at 3.28 (3.52 - 5 % - 2 %): 59.04
//   salmon, lot L2601-SAUM01, in tare mode: 2 boxes = 2 pieces, 11 kg net + 1.2 kg of
//   tare (12.2 kg gross in the field), at 13.22 (its own 14.20 - 5 % - 2 %): 145.42
TEST_F(SaleLineEntryTest, ThreeLinesEnteredSavedAndReadBackMatchTheHandComputation)
{
    openDocumentOf(kBistro);
    const qint64 headerId = notifier.headerId();
    ASSERT_NE(headerId, 0);

    auto hake = enter(kHake, false);
    EXPECT_EQ(hake->detail().priceEntry, 18.27);
    hake->setTargetQuantity("2"); // whole boxes
    EXPECT_EQ(hake->detail().weight, 10.0);
    hake->onWeightSubmitted("10,4");
    EXPECT_DOUBLE_EQ(hake->lineAmount(), 190.01);
    saved(*hake);

    auto cheese = enter(kCheese, false);
    EXPECT_EQ(cheese->detail().priceEntry, 3.28);
    cheese->setTargetQuantity("3");
    EXPECT_EQ(cheese->detail().unit, 18.0);
    EXPECT_EQ(cheese->detail().weight, 4.5);
    EXPECT_DOUBLE_EQ(cheese->lineAmount(), 59.04);
    saved(*cheese);

    auto salmon = enter(kSalmon, true);
    EXPECT_EQ(salmon->detail().priceEntry, 13.22);
    QWidget view;
    auto overlay = std::make_shared<SilentOverlay>();
    QFuture<bool> lot = resolveLotSelection(&view, salmon.get(), "L2601-SAUM01", false, 2, overlay);
    ASSERT_TRUE(zavo::test::waitFor(lot, std::chrono::seconds(10)));
    EXPECT_TRUE(lot.result());
    EXPECT_EQ(overlay->hidden, overlay->shown);
    EXPECT_EQ(salmon->detail().lotCode, "L2601-SAUM01");
    EXPECT_EQ(salmon->detail().priceEntry, 13.22); // a base-reference tariff ignores the lot
    salmon->setTargetQuantity("2");
    EXPECT_EQ(salmon->detail().tare, 1.2);
    EXPECT_EQ(fields.weight.text(), "12.200");
    EXPECT_EQ(fields.netWeight.text(), "11.0");
    EXPECT_DOUBLE_EQ(salmon->lineAmount(), 145.42);
    saved(*salmon);

    SaleDetailFilter filter;
    filter.page = 1;
    filter.take = -1;
    filter.headerId = headerId;
    const QList<SaleDetail> lines = must(awaited(SaleService::getSaleDetails(filter))).dataList;
    ASSERT_EQ(lines.size(), 3);
    struct Expected
    {
        qint64 productId;
        double box, unit, weight, tare, price, amount;
    };
    const Expected expected[] = {{kHake, 2, 0, 10.4, 0, 18.27, 190.01},
                                 {kCheese, 3, 18, 4.5, 0, 3.28, 59.04},
                                 {kSalmon, 2, 2, 11, 1.2, 13.22, 145.42}};
    for (const Expected &e : expected) {
        SCOPED_TRACE("product " + std::to_string(e.productId));
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const SaleDetail &l) {
            return l.productId == e.productId;
        });
        ASSERT_NE(line, lines.end());
        EXPECT_EQ(line->status, "N");
        EXPECT_EQ(SaleFunctionHelper::getSaleDetailBox(*line), e.box);
        EXPECT_EQ(SaleFunctionHelper::getSaleDetailUnit(*line).value_or(0), e.unit);
        EXPECT_NEAR(SaleFunctionHelper::getSaleDetailWeight(*line).value_or(-1), e.weight, 1e-9);
        EXPECT_NEAR(SaleFunctionHelper::getSaleDetailTare(*line).value_or(0), e.tare, 1e-9);
        EXPECT_EQ(SaleFunctionHelper::getSaleDetailPriceEntry(*line), e.price);
        EXPECT_EQ(SaleFunctionHelper::getSaleDetailAmountExcludingTax(*line), e.amount);
    }
    const SaleSynthesis synthesis = must(awaited(SaleService::getSaleSynthesis(headerId)));
    EXPECT_NEAR(synthesis.totalGrossAmount, 190.01 + 59.04 + 145.42, 0.001);

    // A bulk confirmation sends the stored weight with its tare: it stays net.
    const auto salmonLine = std::find_if(lines.begin(), lines.end(), [](const SaleDetail &l) {
        return l.productId == kSalmon;
    });
    const SaleDetail confirmed = must(awaited(
        SaleService::updateSaleDetail(UpdateSaleDetail::fromDetail(*salmonLine, "C", "UNIT"))));
    EXPECT_EQ(confirmed.status, "C");
    EXPECT_NEAR(confirmed.weight.value_or(0), 11.0, 1e-9);
    EXPECT_NEAR(confirmed.tare.value_or(0), 1.2, 1e-9);
    EXPECT_EQ(SaleFunctionHelper::getSaleDetailAmountExcludingTax(confirmed), 145.42);

    // The line reopened in tare mode shows the same gross and net weights.
    auto reopened = SaleLineEditor::forExisting(true, fields, confirmed, notifier, true);
    EXPECT_EQ(fields.weight.text(), "12.2");
    EXPECT_EQ(reopened->derivePayload().weight, 11.0);
    EXPECT_DOUBLE_EQ(reopened->lineAmount(), 145.42);
}

TEST_F(SaleLineEntryTest, TheLastPriceIsTheConfirmedOneOfTheCustomerAndProduct)
{
    openDocumentOf(kBistro, ZavoDateTime::local(2030, 6, 30)); // after every other sale
    auto hake = enter(kHake, false);
    hake->setTargetQuantity("1");
    hake->onPriceEntrySubmitted("17,5");
    saved(*hake);
    ASSERT_TRUE(must(awaited(SaleService::confirmSale(notifier.headerId()))));
    const auto last = awaited(SaleService::getLastPrice(kBistro, kHake));
    EXPECT_EQ(last.response, 17.5);
}

// The wholesale tariff prices a lot through the product's own coefficient: a
// lot whose tariff line cannot be read is not taken, where it was priced at
// the tariff's coefficient as if the hake were outside the tariff.
TEST_F(SaleLineEntryTest, ALotWhoseTariffLineCannotBeReadIsNotTaken)
{
    openDocumentOf(kWholesaleBuyer);
    auto hake = enter(kHake, false);
    const std::optional<double> price = hake->detail().priceEntry;
    QWidget view;
    const auto resolve = [&] {
        auto overlay = std::make_shared<SilentOverlay>();
        QFuture<bool> lot
            = resolveLotSelection(&view, hake.get(), "L2601-CABI01", false, 2, overlay);
        EXPECT_TRUE(zavo::test::waitFor(lot, std::chrono::seconds(10)));
        EXPECT_EQ(overlay->hidden, overlay->shown);
        return lot.isFinished() && lot.result();
    };
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Tariff/TariffProduct/GetByProductId", failure);
        EXPECT_FALSE(resolve());
        EXPECT_FALSE(hake->detail().lotId.has_value())
            << hake->detail().lotCode.value_or("").toStdString();
        EXPECT_EQ(hake->detail().priceEntry, price);
        deleteFaults();
    }
    ASSERT_TRUE(resolve());
    EXPECT_EQ(hake->detail().lotCode, "L2601-CABI01");
}

} // namespace
} // namespace zavo::testing
