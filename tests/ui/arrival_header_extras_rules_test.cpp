// The purchase side of the shared header dialogs: the deposit amount as
// typed (not rounded), and the stored costs taken into the open document
// without disturbing its pending edits.
#include "notifier/arrival/arrival_detail_change_notifier.h"
#include "pages/document_editor/header_extras/document_header_deposits_view.h"
#include "pages/document_editor/header_extras/document_header_stored_costs.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace zavo {
namespace {

// The deposit is built twice: first from a fetched product with no earlier line, then from the
// resulting line with no product at all. Together the calls cover both places the product, unit
// and VAT fields can come from.
TEST(ArrivalHeaderDepositRules, TheAmountIsQuantityTimesPriceAsItStands)
{
    DepositProduct crate;
    crate.code = QStringLiteral("CRATE");
    crate.name = QStringLiteral("Caisse");
    crate.unitPrice = 1.5;
    crate.unitId = 3;
    crate.vatApplianceId = 87;
    // The rounding flag is read from the purchase options instead of being written as a literal,
    // so a change to those options reaches these expectations.
    const ArrivalDeposit made
        = DocumentHeaderDepositView::buildDeposit(std::nullopt,
                                                  4,
                                                  124,
                                                  crate,
                                                  0.333,
                                                  1.11,
                                                  DocumentHeaderDepositOptions::purchases()
                                                      .roundAmount);
    EXPECT_EQ(made.id, 0);
    EXPECT_EQ(made.headerId, 4);
    EXPECT_EQ(made.depositProductCode, "CRATE");
    // 0.333 x 1.11 is 0.36963, which would be 0.37 if rounded to the cent, so this check fails as
    // soon as rounding is switched on for purchases.
    EXPECT_DOUBLE_EQ(made.amountExcludingTax, 0.333 * 1.11);
    EXPECT_EQ(made.vatApplianceId, 87);

    // Changing a line without fetching a product keeps its product, unit and VAT.
    const ArrivalDeposit edited
        = DocumentHeaderDepositView::buildDeposit(made,
                                                  4,
                                                  std::nullopt,
                                                  std::nullopt,
                                                  3,
                                                  1.5,
                                                  DocumentHeaderDepositOptions::purchases()
                                                      .roundAmount);
    // Neither a product id nor a product was passed this time, so 124 can come only from the
    // earlier line.
    EXPECT_EQ(edited.depositProductId, 124);
    EXPECT_EQ(edited.depositProductName, made.depositProductName);
    EXPECT_EQ(edited.vatApplianceId, 87);
    // 3 x 1.5 is exact in binary, which is why a strict comparison holds here while the product
    // above needs a tolerant one.
    EXPECT_EQ(edited.amountExcludingTax, 4.5);
    EXPECT_EQ(DocumentHeaderDepositsView::cardText(edited), "Qté: 3.0  •  PU: 1.50  •  HT: 4.50");
}

// The card reads what the server stores of the amount: by hand 0.5 x 2.01 =
// 1.005, 1.01 to the cent half away from zero, where the binary product,
// kept as it stands, lies just below 1.005.
TEST(ArrivalHeaderDepositRules, TheCardReadsTheAmountToTheCentAsStored)
{
    // A product id without a fetched product is enough to build a line; quantity and price are all
    // that matter for the amount.
    const ArrivalDeposit made
        = DocumentHeaderDepositView::buildDeposit(std::nullopt,
                                                  4,
                                                  124,
                                                  std::nullopt,
                                                  0.5,
                                                  2.01,
                                                  DocumentHeaderDepositOptions::purchases()
                                                      .roundAmount);
    // The line must hold the unrounded product, bit for bit. Rounding belongs to the card's text
    // alone.
    EXPECT_EQ(made.amountExcludingTax, 0.5 * 2.01);
    EXPECT_EQ(DocumentHeaderDepositsView::cardText(made).toStdString(),
              "Qté: 0.5  •  PU: 2.01  •  HT: 1.01");
}

TEST(ArrivalHeaderStoredCosts, TheDocumentAndItsSavedCopyTakeTheStoredCostsAndListenersHear)
{
    ArrivalHeader loaded;
    loaded.id = 5;
    loaded.remark = QStringLiteral("stored");
    loaded.totalAmount = 100;
    ArrivalDetailChangeNotifier notifier;
    // This sets the baseline: the loaded header becomes the saved copy that later edits are
    // compared with.
    notifier.updateBaseObject(loaded);
    notifier.editObject()->remark = QStringLiteral("pending");
    // An edit made through editObject is followed by checkState before isModified is read, here
    // and again at the end.
    notifier.checkState();
    ASSERT_TRUE(notifier.isModified());

    // The stored header starts from the loaded one, so its remark is still "stored". Copying it
    // whole over the open document would lose the pending remark, which the checks below would
    // show.
    ArrivalHeader stored = loaded;
    ArrivalTotalCost fee;
    fee.id = 9;
    fee.costId = 12;
    fee.code = QStringLiteral("PORT");
    fee.costType = QStringLiteral("FEE");
    fee.costAmount = 30;
    stored.totalCosts = QList<ArrivalTotalCost>{fee};
    stored.totalAmountFees = 30;
    stored.totalAmount = 130;

    // The spy is attached after the pending edit, so that edit's own signals are not counted.
    QSignalSpy heard(&notifier, &FormChangeNotifierBase::changed);
    DocumentHeaderStoredCosts::apply(notifier, stored);
    EXPECT_GE(heard.count(), 1) << "the display is told";
    EXPECT_EQ(notifier.object()->totalCosts, stored.totalCosts);
    EXPECT_EQ(notifier.object()->totalAmount, 130);
    // The saved copy must take the costs too. If the edited object alone had them, the two would
    // differ and the document would stay modified after the remark is put back.
    EXPECT_EQ(notifier.memory()->totalCosts, stored.totalCosts);
    EXPECT_EQ(notifier.object()->remark, QStringLiteral("pending"));
    EXPECT_EQ(notifier.memory()->remark, QStringLiteral("stored"));
    EXPECT_TRUE(notifier.isModified()) << "the pending edit still counts";
    // Putting the remark back removes the one real edit, so whatever still counted as modified
    // would have to come from the costs.
    notifier.editObject()->remark = QStringLiteral("stored");
    notifier.checkState();
    EXPECT_FALSE(notifier.isModified()) << "the stored costs do not";
}

} // namespace
} // namespace zavo
