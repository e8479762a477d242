// The rules behind the sale editor's multi-line actions and header dialogs
// that need no server: the body a batch confirmation sends, which lines can
// be deconfirmed, the packaging cards and counts, the deposit line a form
// makes and the cost value format.
#include "helpers/bulk_line_run.h"
#include "helpers/sale_function_helper.h"
#include "pages/document_editor/header_extras/document_header_deposits_view.h"
#include "pages/sale/sale_detail_view/line_editing/sale_multi_line_actions.h"
#include "pages/sale/sale_detail_view/sub_page/sale_header_costs_view.h"
#include "pages/sale/sale_detail_view/sub_page/sale_header_packagings_view.h"

#include <gtest/gtest.h>

using namespace zavo;

namespace {

// An ordered line whose own values differ from its ordered ones.
SaleDetail orderedSaleLine(const char *status)
{
    SaleDetail line;
    line.id = 41;
    line.status = QString::fromLatin1(status);
    line.productId = 7;
    line.productCode = "SAUM01";
    line.entryMode = "UNIT";
    line.box = 1;
    line.weight = 5;
    line.tare = 0.5;
    line.priceEntry = 9;
    line.isFree = false;
    line.isNetWeightPrice = false;
    line.lotId = 300;
    // Each ordered value differs from the line's own one (box 3 against 1, weight 12 against 5,
    // lot 301 against 300, both flags reversed), so an expected number also tells which side it
    // was read from.
    SaleOrderDetail ordered;
    ordered.box = 3;
    ordered.weight = 12;
    ordered.tare = 2;
    ordered.priceEntry = 14.9;
    ordered.discount = 5;
    ordered.lotId = 301;
    ordered.warehouseId = 2;
    ordered.isFree = true;
    ordered.isNetWeightPrice = true;
    line.orderDetail = ordered;
    SaleDetailExtension extension;
    extension.supplierId = 8;
    extension.originId = 9;
    extension.defaultSellUnitName = "Kilo";
    line.detailExtension = extension;
    return line;
}

TEST(SaleBulkConfirmationBody, AnOrderedLineSendsItsOrderedValuesWithFlagsAndTheStoredWeight)
{
    // Status N makes the body take the ordered side, and the line comes out with status C.
    // Product, supplier and origin are not part of the ordered values here; they come from the
    // line and its extension.
    const UpdateSaleDetail body = SaleFunctionHelper::confirmationBody(orderedSaleLine("N"));
    EXPECT_EQ(body.detailId, 41);
    EXPECT_EQ(body.status, "C");
    EXPECT_EQ(body.productId, 7);
    EXPECT_EQ(body.box, 3);
    // With a tare of 2, subtracting it again would send 10 instead of 12.
    EXPECT_EQ(body.weight, 12) << "the stored weight is already net of the tare";
    EXPECT_EQ(body.tare, 2);
    // Exact comparison of doubles works here because the price is passed on without any
    // calculation.
    EXPECT_EQ(body.priceEntry, 14.9);
    EXPECT_EQ(body.discount, 5);
    EXPECT_EQ(body.lotId, 301);
    EXPECT_EQ(body.warehouseId, 2);
    EXPECT_TRUE(body.isFree);
    EXPECT_TRUE(body.isNetWeightPrice);
    EXPECT_EQ(body.supplierId, 8);
    EXPECT_EQ(body.originId, 9);
    EXPECT_EQ(body.label1, "") << "a line without designation sends empty designations";
    // Position and remainder stay absent, so the body states no value for them, not even a zero.
    EXPECT_FALSE(body.position.has_value());
    EXPECT_FALSE(body.remainder.has_value());
}

TEST(SaleBulkConfirmationBody, AnotherLineSendsItsOwnValues)
{
    // The line still has its ordered values, so it is the status C, not their absence, that makes
    // the body use the line's own ones.
    SaleDetail line = orderedSaleLine("C");
    // Now the free flag is true on both sides and says nothing about the source. The net weight
    // flag, false on the line and true in the order, does.
    line.isFree = true;
    const UpdateSaleDetail body = SaleFunctionHelper::confirmationBody(line);
    EXPECT_EQ(body.box, 1);
    EXPECT_EQ(body.weight, 5);
    EXPECT_EQ(body.tare, 0.5);
    EXPECT_EQ(body.lotId, 300);
    EXPECT_TRUE(body.isFree);
    EXPECT_FALSE(body.isNetWeightPrice);
}

TEST(SaleBulkConfirmationBody, TheProgressTextNamesTheLine)
{
    SaleDetail line = orderedSaleLine("N");
    line.label1 = "Saumon";
    // The expected quantity is built with the same helpers as the code, so this fixes the order of
    // the parts and the separators, not the number format. Kilo comes from the line's extension.
    EXPECT_EQ(SaleFunctionHelper::bulkProgressText("Confirmation ", line),
              "Confirmation SAUM01 | Saumon | Kilo | "
                  + BulkLineRun::progressNumber(SaleFunctionHelper::getSaleDetailSellQuantity(line))
                  + "...");
}

TEST(SaleMultiLineRules, OnlyConfirmedLinesNotCreatedConfirmedAndWithoutParentCanBeDeconfirmed)
{
    // Three of the refused cases each differ from the accepted C line in one condition: created as
    // C, having parent 12, or still at N. Status R is accepted like C.
    struct Case
    {
        const char *status;
        const char *origin;
        std::optional<qint64> parent;
        bool expected;
    };
    for (const Case &c : {Case{"C", "N", std::nullopt, true}, Case{"R", "N", std::nullopt, true},
                          Case{"C", "C", std::nullopt, false}, Case{"C", "N", 12, false},
                          Case{"N", "N", std::nullopt, false}, Case{"Q", "Q", std::nullopt, false}}) {
        SaleDetail line;
        line.status = c.status;
        line.statusOrigin = c.origin;
        line.parentId = c.parent;
        EXPECT_EQ(SaleMultiLineActions::canDeconfirm(line), c.expected)
            << c.status << " from " << c.origin;
    }
}

ValueItem packagingKind(qint64 id, const char *code, const char *name)
{
    ValueItem item;
    item.id = id;
    item.code = code;
    item.name = name;
    return item;
}

// The count gets a non-zero id, a header id and a code, so the zeros and the empty code expected
// from resultOf() further down cannot have come from here.
SaleHeaderPackaging packagingCount(qint64 kind, qint64 quantity, const char *code, std::optional<QString> name)
{
    SaleHeaderPackaging packaging;
    packaging.id = 90 + kind;
    packaging.headerId = 3;
    packaging.packagingId = kind;
    packaging.packagingCode = code;
    packaging.packagingName = std::move(name);
    packaging.quantity = quantity;
    return packaging;
}

TEST(SaleHeaderPackagingRules, ConfiguredKindsComeFirstThenCountedKindsNoLongerConfigured)
{
    using Line = SaleHeaderPackagingsView::Line;
    // Kind 121 is configured and counted: the configured name beats the "x" of the count, and the
    // quantity 2 is kept. Kind 122 has an empty name and no count, so it shows its code with 0.
    // Kinds 500 and 501 follow in the order of the counts, 500 under its code because it has no
    // name.
    const QList<Line> lines = SaleHeaderPackagingsView::linesFor(
        {packagingKind(121, "POLY", "Caisse polystyrène"), packagingKind(122, "CRATE", "")},
        {packagingCount(500, 4, "OLD", std::nullopt), packagingCount(121, 2, "POLY", "x"),
         packagingCount(501, 1, "GONE", QString("Palette perdue"))});
    EXPECT_EQ(lines, (QList<Line>{{121, "Caisse polystyrène", 2},
                                  {122, "CRATE", 0},
                                  {500, "OLD", 4},
                                  {501, "Palette perdue", 1}}));

    QList<Line> edited = lines;
    edited[0].quantity = 0;
    // Of the four lines, 121 was just set to 0 and 122 never had a count, so 500 and 501 remain. A
    // line carries kind, name and quantity, and only kind and quantity go into the result.
    const QList<SaleHeaderPackaging> result = SaleHeaderPackagingsView::resultOf(edited);
    ASSERT_EQ(result.size(), 2) << "kinds brought back to 0 are left out";
    EXPECT_EQ(result[0].packagingId, 500);
    EXPECT_EQ(result[0].quantity, 4);
    EXPECT_EQ(result[0].id, 0);
    EXPECT_EQ(result[0].headerId, 0);
    EXPECT_EQ(result[0].packagingCode, "");
    EXPECT_FALSE(result[0].packagingName.has_value());
    EXPECT_TRUE(SaleHeaderPackagingsView::resultOf({}).isEmpty());
}

TEST(SaleHeaderDepositRules, TheAmountIsMoneyAndTheItemGivesCodeUnitAndVat)
{
    // Unit and VAT regime are given both as ids and as full objects; the codes expected in the
    // deposit, U and NORMAL, are found only in the objects.
    DepositProduct crate;
    crate.id = 124;
    crate.code = "CRATE";
    crate.name = "Caisse consignée";
    crate.unitPrice = 1.5;
    crate.unitId = 3;
    Unit unit;
    unit.code = "U";
    unit.name = "Unité";
    crate.unit = unit;
    crate.vatApplianceId = 87;
    VatProductAppliance normalVat;
    normalVat.id = 87;
    normalVat.code = "NORMAL";
    normalVat.name = "Taux normal";
    crate.vatAppliance = normalVat;

    struct Case
    {
        double quantity, price, amount;
    };
    // By hand, 0.5 x 2.01 = 0.25 x 4.02 = 1.005, which the server stores as 1.01
    // (half away from zero); the binary product lies just below 1.005.
    for (const Case &c : {Case{2, 1.5, 3.0},
                          Case{0.333, 1.11, 0.37},
                          Case{0, 1.5, 0},
                          Case{3, -1.25, -3.75},
                          Case{0.5, 2.01, 1.01},
                          Case{0.25, 4.02, 1.01},
                          Case{-0.5, 2.01, -1.01}}) {
        // The empty first argument means a new deposit. The rounding is passed in as a function
        // from the sales options, so these amounts check that function together with the
        // multiplication: 0.333 x 1.11 = 0.36963 gives 0.37.
        const SaleDeposit made
            = DocumentHeaderDepositView::buildDeposit(std::nullopt,
                                                      3,
                                                      124,
                                                      crate,
                                                      c.quantity,
                                                      c.price,
                                                      DocumentHeaderDepositOptions::sales()
                                                          .roundAmount);
        // The comparison is exact, so the amount must be the very double that the two-decimal
        // number stands for, not just close to it.
        EXPECT_EQ(made.amountExcludingTax, c.amount) << c.quantity << " x " << c.price;
    }
    const SaleDeposit made = DocumentHeaderDepositView::buildDeposit(
        std::nullopt, 3, 124, crate, 2, 1.5, DocumentHeaderDepositOptions::sales().roundAmount);
    EXPECT_EQ(made.id, 0);
    EXPECT_EQ(made.headerId, 3);
    EXPECT_EQ(made.depositProductCode, "CRATE");
    EXPECT_EQ(made.unitCode, "U");
    EXPECT_EQ(made.vatApplianceId, 87);
    EXPECT_EQ(made.vatApplianceCode, "NORMAL");
    // The card shows the quantity with one decimal and the two money values with two.
    EXPECT_EQ(DocumentHeaderDepositsView::cardText(made), "Qté: 2.0  •  PU: 1.50  •  HT: 3.00");

    // An edited line keeps its id, item, unit and VAT regime.
    SaleDeposit stored = made;
    // The stored deposit gets an id of its own, and no item is passed below, so code, unit and VAT
    // can only come from the stored deposit. The amount is worked out again: 5 x 1.2 = 6.
    stored.id = 55;
    const SaleDeposit edited = DocumentHeaderDepositView::buildDeposit(
        stored, 3, 124, std::nullopt, 5, 1.2, DocumentHeaderDepositOptions::sales().roundAmount);
    EXPECT_EQ(edited.id, 55);
    EXPECT_EQ(edited.depositProductCode, "CRATE");
    EXPECT_EQ(edited.unitCode, "U");
    EXPECT_EQ(edited.vatApplianceCode, "NORMAL");
    EXPECT_EQ(edited.amountExcludingTax, 6.0);
}

TEST(SaleHeaderCostRules, TheCostValueFormatDropsTrailingZeros)
{
    struct Case
    {
        double value;
        const char *text;
    };
    // The value is cut to five decimals before the zeros go: 0.12345 stays whole, while 0.000004
    // becomes 0.00000 and then 0. The zeros of 100 stand before the decimal point and must stay.
    for (const Case &c : {Case{12.5, "12.5"}, Case{7, "7"}, Case{0, "0"}, Case{0.12345, "0.12345"},
                          Case{100, "100"}, Case{0.000004, "0"}})
        EXPECT_EQ(SaleHeaderCostsView::formatValue(c.value), c.text) << c.value;
    // The empty last argument adds nothing, not even a trailing separator.
    EXPECT_EQ(SaleHeaderCostsView::kindText("FEE", true, ""), "Frais · forfaitaire");
}

} // namespace
