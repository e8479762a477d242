// A sale takes its goods out of the lot it names, as the office sees it in
// the real window: cooked prawns received this morning, two boxes of them
// sold from that lot and delivered, then the lot's sheet and its
// traceability read back.
#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/line_editing/line_loading_overlay.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_text_form.h"
#include "lot_list_walk.h"
#include "models/arrival/arrival_detail_bodies.h"
#include "models/arrival/arrival_header_bodies.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/lot/lot_detail_page.h"
#include "pages/lot/lot_history_line.h"
#include "pages/lot/lot_list_modal.h"
#include "pages/lot/lot_traceability_page.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/sale/sale_detail_view/line_editing/sale_lot_resolution.h"
#include "sale_document_context.h"
#include "services/arrival/arrival_service.h"
#include "services/product/product_service.h"
#include "services/sale/sale_service.h"
#include "services/tariff/tariff_service.h"
#include "widgets/theme_toggler.h"

#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

constexpr qint64 kPrawns = 11;  // CREV01: bought by the carton of 10 pieces (10 kg), lots
constexpr qint64 kSupplier = 1; // F0001, the fish auction
constexpr qint64 kColdRoom = 2;

// The two helpers run in order: the lot code that receivedLot returns is the one deliveredSaleOf
// sells from. Both check with EXPECT because ASSERT needs a function returning void, so the test
// body has to check what they return.
class SaleStockWalk : public LotWalkTest
{
protected:
    // Ten cartons received into a new lot; the lot's code.
    QString receivedLot()
    {
        ArrivalHeaderCreate create = ArrivalHeaderCreate::create(QStringLiteral("C"));
        create.supplierId = kSupplier;
        const auto header = awaited(ArrivalService::createArrival(create));
        EXPECT_TRUE(header.response) << header.getErrorMessage().toStdString();
        // Without a header there is no id to hang the line on. The empty code returned here ends
        // the test at its first ASSERT.
        if (!header.response)
            return {};
        NewArrivalDetail line;
        line.headerId = header.response->id;
        line.productId = kPrawns;
        line.status = QStringLiteral("C");
        // The three quantities agree with the product's packing: 10 cartons of 10 pieces and 10 kg
        // make 100 pieces and 100 kg.
        line.box = 10;
        line.unit = 100;
        line.weight = 100;
        line.priceEntry = 9.80;
        line.warehouseId = kColdRoom;
        const auto received = awaited(ArrivalService::createArrivalDetail(line));
        EXPECT_TRUE(received.response) << received.getErrorMessage().toStdString();
        // A refused line and a line received without a lot code both come back as an empty string.
        return received.response ? received.response->lotCode.value_or(QString()) : QString();
    }

    // Two cartons of the lot on a new order of the bistro, entered with the
    // line editor as the sale page does, then the order delivered.
    qint64 deliveredSaleOf(const QString &lotCode)
    {
        SaleDetailChangeNotifier notifier;
        SaleLineFields fields;
        // The document has to be open before the tariff line is asked for, since notifier.tariff
        // is dereferenced there.
        openSaleDocumentOf(notifier, kBistro, ZavoDateTime::local(2026, 12, 23));
        const Product product = answerOf(awaited(ProductService::getProductById(kPrawns)));
        const auto tariffLine
            = awaited(TariffService::getTariffProductByProductId(notifier.tariff->id, kPrawns))
                  .response;
        auto editor = SaleLineEditor::forNew(false, fields, notifier, false);
        EXPECT_EQ(editor->attachProduct(product, tariffLine, std::nullopt), std::nullopt);
        QWidget view;
        // The lot is resolved asynchronously. The future is waited for before the line is read or
        // a quantity is set, so the quantity goes onto a line that already names its lot.
        QFuture<bool> lot = resolveLotSelection(&view,
                                                editor.get(),
                                                lotCode,
                                                false,
                                                2,
                                                std::make_shared<SilentOverlay>());
        EXPECT_TRUE(zavo::test::waitFor(lot, std::chrono::seconds(10)));
        EXPECT_EQ(editor->detail().lotCode, lotCode);
        // The target quantity of this product counts cartons: "2" gives box 2.0, not two pieces or
        // two kilos.
        editor->setTargetQuantity("2");
        EXPECT_EQ(editor->detail().box, 2.0);
        QFuture<LineSaveResult> save = editor->save();
        EXPECT_TRUE(zavo::test::waitFor(save, std::chrono::seconds(10)));
        EXPECT_EQ(save.result().status, LineSaveStatus::created);
        // The line has to be stored first, because the confirmation is given the header's id alone
        // and not the editor's line.
        EXPECT_TRUE(answerOf(awaited(SaleService::confirmSale(notifier.headerId()))));
        return notifier.headerId();
    }
};

TEST_F(SaleStockWalk, TwoCartonsSoldFromTheMorningsLotLeaveItsSheetAndShowInItsTraceability)
{
    const QString lotCode = receivedLot();
    ASSERT_FALSE(lotCode.isEmpty());
    LotDetailPage *before = openLotFromTheList(lotCode);
    ASSERT_NE(before, nullptr);
    // The sheet counts in cartons too: it shows the 10 boxes received, not the 100 pieces or 100
    // kg of the same line.
    EXPECT_EQ(before->field("quantity")->text(), "10.00");
    EXPECT_EQ(before->field("deliveredQuantity")->text(), "0.00");

    const qint64 saleId = deliveredSaleOf(lotCode);
    ASSERT_NE(saleId, 0);
    const SaleHeader sale = answerOf(awaited(SaleService::getSale(saleId)));

    // The sheet is opened again through the list, so the figures checked come from a page opened
    // after the delivery: 10 received less 2 sold leaves 8.
    LotDetailPage *after = openLotFromTheList(lotCode);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->field("quantity")->text(), "8.00") << "two cartons left the lot";
    EXPECT_EQ(after->field("deliveredQuantity")->text(), "2.00");
    // The size is asserted before first() is read, as an empty list has no first element. A single
    // stock entry in the cold room shows that the sale drew on the warehouse the goods were
    // received into.
    ASSERT_TRUE(after->lot()->stocks && after->lot()->stocks->size() == 1);
    EXPECT_EQ(after->lot()->stocks->first().warehouseId, kColdRoom);

    router()->go("/lot/traceability");
    LotTraceabilityPage *trace = nullptr;
    // The pointer is set inside the predicate, so once the wait succeeds it holds the page whose
    // list has rows. The lot is typed after that.
    ASSERT_TRUE(waitUntil([&] {
        trace = current<LotTraceabilityPage>();
        return trace && !trace->list()->getPageItems().isEmpty();
    }));
    typeAndEnter(trace->field("lot")->lineEdit(), lotCode);
    ASSERT_TRUE(
        waitUntil([&] { return trace->selectedLot().has_value(); }, std::chrono::seconds(5)));
    ASSERT_EQ(trace->exitLines().size(), 1);
    const LotHistoryEntry &exit = trace->exitLines().first()->entry();
    EXPECT_EQ(exit.headerId, saleId);
    // The header text is compared with the sale read back from the service, so the exit line has
    // to name the same document by its id and by its header.
    EXPECT_EQ(exit.header, sale.header);
    EXPECT_TRUE(exit.impactsStock) << "the delivery note moved the stock";
    EXPECT_EQ(exit.box, 2.0);
}

} // namespace
} // namespace zavo::testing
