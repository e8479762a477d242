// The rules behind the line sheets: the price detail's amount format and
// price flow, the line dossier's text formats, and what the additional
// information sheet shows of a product and its portions.
#include "helpers/tariff_helper.h"
#include "models/customer/customer.h"
#include "models/product/product.h"
#include "models/stock/lot.h"
#include "models/tariff/tariff.h"
#include "models/tariff/tariff_conditional_price.h"
#include "models/tariff/tariff_product.h"
#include "models/trade_document/document_deposits.h"
#include "models/trade_document/document_line_tax.h"
#include "models/value_list/value_item.h"
#include "pages/document_editor/additional_info/product_additional_info_sheet.h"
#include "pages/document_editor/line_info/line_info_kit.h"
#include "pages/sale/sale_detail_view/sub_page/sale_line_detail_info_page.h"
#include "pages/sale/sale_detail_view/sub_page/sale_price_detail_rules.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace zavo::test {
namespace {

namespace rules = SalePriceDetailRules;

// Sets the default locale of the whole process, so it has to be put back after each test or the
// tests that run later would format under it.
class FrenchLocale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A default-constructed QLocale is a copy of the current default, so it must be taken
        // before setDefault replaces that.
        m_saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }
    void TearDown() override { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

// Decimals are padded with zeros up to the minimum and rounded at the maximum: 7 gives "7.00",
// 0.125 keeps its three, 3.1415926 stops at "3.14159". Equal limits fix the count, so 4.5 with 3
// and 3 gives "4.500". A missing value reads "N/A", not zero.
TEST(PriceDetailMoney, KeepsItsOwnDecimalsBetweenTwoAndFive)
{
    struct Case
    {
        std::optional<double> value;
        int maxDecimals, minDecimals;
        const char *shown;
    };
    const Case cases[] = {
        {12.5, 5, 2, "12.50"},
        {0.1, 5, 2, "0.10"},
        {7, 5, 2, "7.00"},
        {0.125, 5, 2, "0.125"},
        {3.1415926, 5, 2, "3.14159"},
        {std::nullopt, 5, 2, "N/A"},
        {4.5, 3, 3, "4.500"},
        {4.5, 2, 2, "4.50"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rules::money(c.value, c.maxDecimals, c.minDecimals), QString::fromLatin1(c.shown))
            << c.shown;
}

// Each price has a figure of its own (10, 11, 12, 13, 8 and 8.4), so that a result tells which of
// them it was taken from.
struct PricingRecords
{
    Product product;
    Tariff tariff;
    Customer customer;
    Lot lot;

    PricingRecords()
    {
        product.id = 3;
        product.code = QStringLiteral("P3");
        product.weightedAverageStockPrice = 12;
        product.weightedAveragePurchasePrice = 11;
        product.weightedAverageCostPrice = 13;
        TariffBase base;
        base.tariff = 10;
        product.tariffBase = base;
        tariff.id = 1;
        tariff.code = QStringLiteral("BASE");
        tariff.name = QStringLiteral("Tarif de base");
        tariff.type = QStringLiteral("COEF");
        tariff.reference = QStringLiteral("BASE");
        tariff.coefficient = 1.1;
        customer.id = 5;
        lot.id = 9;
        lot.priceExcludingVatAndTax = 8;
        lot.priceExcludingVatIncludingTax = 8.4;
    }

    // The inputs point into these records and copy nothing. The records must therefore outlive
    // them, and a later change to a record is seen without building the inputs again, which the
    // starting chip test relies on. The lot is left out; a test that wants one sets it.
    SalePriceDetailInputs inputs() const
    {
        SalePriceDetailInputs in;
        in.product = &product;
        in.tariff = &tariff;
        in.customer = &customer;
        return in;
    }
};

// Makes a percentage discount open to all customers and all products, so whether it applies
// depends only on its type and on the other conditions. The code doubles as the name.
TariffConditionalPrice condition(qint64 id, const char *code, const char *type, double discountPercent)
{
    TariffConditionalPrice out;
    out.id = id;
    out.code = QString::fromLatin1(code);
    out.name = QString::fromLatin1(code);
    out.type = QString::fromLatin1(type);
    out.customerApplicationType = QStringLiteral("ALL");
    out.productApplicationType = QStringLiteral("ALL");
    out.priceType = QStringLiteral("DISCOUNT_PERCENT");
    out.discountPercent = discountPercent;
    return out;
}

TEST(PriceDetailFlow, ACoefficientTariffWithADiscountShowsEachStepAndTheEngineResult)
{
    PricingRecords records;
    SalePriceDetailInputs in = records.inputs();
    // The base of 10 times the coefficient 1.1 makes a gross price of 11, from which the two
    // discounts are then taken in this order.
    in.conditions = {condition(1, "CHR-5", "ADDITIONAL", 5), condition(2, "FRESH-2", "ADDITIONAL", 2)};
    const ComputedTariff computed = rules::compute(in);
    TariffPricingOptions options;
    options.customer = &records.customer;
    options.marginCostBase = SaleMarginCostBase::pmps;
    // The sheet's computation is held equal to a direct call of the pricing engine on the same
    // records, so the sheet can't drift into prices of its own.
    EXPECT_EQ(computed, TariffHelper::computeTariff(in.conditions, records.product, nullptr, &records.tariff, options));
    // Asserted because steps.last() is read further down, which needs at least one step.
    ASSERT_EQ(computed.steps.size(), 2);

    const SalePriceFlow flow = rules::flow(in, computed);
    EXPECT_EQ(flow.startLabel, QStringLiteral("Tarif Base"));
    EXPECT_EQ(flow.startValue, 10);
    EXPECT_EQ(flow.tariffLabel, QStringLiteral("BASE · Tarif de base"));
    EXPECT_EQ(flow.grossPrice, *computed.grossPrice);
    EXPECT_EQ(flow.coefficientText, QStringLiteral("(× 1.10)"));
    EXPECT_TRUE(flow.conditionsApplied);
    EXPECT_EQ(flow.priceAfterConditions, computed.steps.last().priceAfter);
    // Each step is written as its code and its discount with two decimals, in the order of the
    // conditions.
    EXPECT_EQ(flow.stepsText, QStringLiteral("(CHR-5 5.00 · FRESH-2 2.00)"));
    // The product sets no number of price decimals here, and the final price is then shown with
    // two.
    EXPECT_EQ(flow.finalText, rules::money(computed.finalPrice, 2, 2));
    EXPECT_TRUE(rules::isApplied(in.conditions[0], computed));
}

// The text beside the gross price names what made it: a product's own line
// in the tariff comes before the tariff's coefficient.
TEST(PriceDetailFlow, TheGrossPriceSaysWhereItCameFrom)
{
    struct Case
    {
        const char *tariffType;
        std::optional<QString> lineType; // none: the product has no line in the tariff
        std::optional<double> fixed, coefficient, added;
        double gross;
        const char *shown;
    };
    // All the cases start from a base of 32. The coefficient makes 32 × 1.1 = 35.2, an added
    // amount 32 + 1.5 = 33.5, the line's own coefficient 32 × 1.25 = 40, and a fixed price
    // replaces the base by 30. A FIX tariff without a line leaves 32 and has no text to show.
    const Case cases[] = {
        {"COEF", std::nullopt, {}, {}, {}, 35.2, "(× 1.10)"},
        {"COEF", QString(), {}, {}, {}, 35.2, "(× 1.10)"},
        {"COEF", QStringLiteral("AMOUNT"), {}, {}, 1.5, 33.5, "(+ 1.50)"},
        {"COEF", QStringLiteral("COEF"), {}, 1.25, {}, 40, "(× 1.25)"},
        {"COEF", QStringLiteral("FIX"), 30, {}, {}, 30, "(Prix Fixe)"},
        {"FIX", std::nullopt, {}, {}, {}, 32, ""},
        {"FIX", QStringLiteral("AMOUNT"), {}, {}, 1.5, 33.5, "(+ 1.50)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        PricingRecords records;
        records.product.tariffBase->tariff = 32;
        records.tariff.type = QString::fromLatin1(c.tariffType);
        TariffProduct line;
        line.productId = records.product.id;
        // Keeps three situations apart: no line at all, a line without a type of its own, which
        // falls back on the tariff's coefficient, and a line with a type. The empty string stands
        // for the second and is never stored as a type.
        if (c.lineType && !c.lineType->isEmpty())
            line.specificType = *c.lineType;
        line.fixedTariff = c.fixed;
        line.specificCoefficient = c.coefficient;
        line.addedAmount = c.added;
        SalePriceDetailInputs in = records.inputs();
        if (c.lineType)
            in.tariffProduct = &line;
        const SalePriceFlow flow = rules::flow(in, rules::compute(in));
        // A tolerance is needed because 1.1 has no exact binary form, so 32 × 1.1 need not equal
        // the literal 35.2.
        EXPECT_NEAR(flow.grossPrice, c.gross, 1e-9);
        // The multiplication sign takes two bytes in UTF-8; read as Latin-1 it would turn into two
        // characters and never match.
        EXPECT_EQ(flow.coefficientText, QString::fromUtf8(c.shown));
    }
}

TEST(PriceDetailFlow, TheStartingChipFollowsTheTariffReferenceAndTheLot)
{
    PricingRecords records;
    records.tariff.reference = QStringLiteral("DYNAMIC");
    SalePriceDetailInputs in = records.inputs();
    // With a DYNAMIC reference and no lot, the start is the cost named by the margin basis, here
    // 11, the average purchase price.
    in.marginCostBase = SaleMarginCostBase::pmpa;
    SalePriceFlow flow = rules::flow(in, rules::compute(in));
    EXPECT_EQ(flow.startLabel, rules::marginCostBaseLabel(SaleMarginCostBase::pmpa));
    EXPECT_EQ(flow.startValue, 11);

    // Once a lot is given, its price replaces the margin basis: 8 without the tax, or 8.4 with it
    // when customerIncluded is set.
    in.lot = &records.lot;
    EXPECT_TRUE(rules::lotMode(in));
    flow = rules::flow(in, rules::compute(in));
    EXPECT_EQ(flow.startLabel, QStringLiteral("Prix Achat Lot"));
    EXPECT_EQ(flow.startValue, 8);
    in.customerIncluded = true;
    EXPECT_EQ(rules::flow(in, rules::compute(in)).startValue, 8.4);

    // A lot bought by the carton of 12 at 24.00 and sold by the piece starts
    // from a piece's 2.00, which the coefficient of 1.1 makes 2.20.
    LotExtension byTheCarton;
    byTheCarton.defaultBuyUnitBase = QStringLiteral("B");
    byTheCarton.defaultSellUnitBase = QStringLiteral("U");
    byTheCarton.unitPerBox = 12;
    // The lot itself is changed, and the inputs see it through their pointer. The start becomes 24
    // / 12 = 2 because the lot is bought by "B" and sold by "U".
    records.lot.lotExtension = byTheCarton;
    records.lot.priceExcludingVatAndTax = 24;
    in.customerIncluded = false;
    flow = rules::flow(in, rules::compute(in));
    EXPECT_DOUBLE_EQ(flow.startValue, 2);
    EXPECT_DOUBLE_EQ(flow.grossPrice, 2.2);

    // A "BASE" reference starts from the base tariff, lot or not.
    records.tariff.reference = QStringLiteral("BASE");
    // The lot is still set in the inputs; the reference alone switches the lot mode off.
    EXPECT_FALSE(rules::lotMode(in));
    EXPECT_EQ(rules::flow(in, rules::compute(in)).startLabel, QStringLiteral("Tarif Base"));
}

TEST(PriceDetailFlow, CoefficientOneNoConditionsAndPriceDecimals)
{
    PricingRecords records;
    records.tariff.coefficient = 1;
    records.product.priceDecimal = 3;
    SalePriceDetailInputs in = records.inputs();
    const ComputedTariff computed = rules::compute(in);
    const SalePriceFlow flow = rules::flow(in, computed);
    // Multiplying by 1 changes nothing, so no coefficient is written beside the gross price.
    EXPECT_TRUE(flow.coefficientText.isEmpty());
    EXPECT_FALSE(flow.conditionsApplied);
    EXPECT_TRUE(flow.stepsText.isEmpty());
    EXPECT_EQ(flow.finalText, rules::money(computed.finalPrice, 3, 3));
    // Counts the characters after the point, so the three decimals are checked on the text itself
    // and not only against money().
    EXPECT_EQ(flow.finalText.section(QLatin1Char('.'), 1).size(), 3);

    // Without a tariff there is no final price, which must read "N/A" rather than as an amount of
    // zero.
    SalePriceDetailInputs none = in;
    none.tariff = nullptr;
    EXPECT_EQ(rules::flow(none, rules::compute(none)).finalText, QStringLiteral("N/A"));
}

TEST(PriceDetailFlow, OnlyTheBaseConditionTheEngineChoseIsApplied)
{
    PricingRecords records;
    SalePriceDetailInputs in = records.inputs();
    // Unlike ADDITIONAL conditions, which add up as steps, BASE conditions compete and a single
    // one is kept.
    in.conditions = {condition(1, "SMALL", "BASE", 1), condition(2, "BIG", "BASE", 10)};
    const ComputedTariff computed = rules::compute(in);
    ASSERT_TRUE(computed.baseStep);
    // The sum proves that exactly one was applied without saying which, so the test doesn't fix
    // how the engine chooses.
    const int applied = int(rules::isApplied(in.conditions[0], computed))
                        + int(rules::isApplied(in.conditions[1], computed));
    EXPECT_EQ(applied, 1);
    // No separator in the text means that at most one step is written: the condition passed over
    // must not be listed.
    EXPECT_EQ(rules::flow(in, computed).stepsText.count(QStringLiteral(" · ")), 0);
}

TEST_F(FrenchLocale, PriceDetailArticleCostFollowsTheMarginBasis)
{
    PricingRecords records;
    EXPECT_EQ(rules::articleCost(&records.product, SaleMarginCostBase::pmpa), 11);
    EXPECT_EQ(rules::articleCost(&records.product, SaleMarginCostBase::pmps), 12);
    EXPECT_EQ(rules::articleCost(&records.product, SaleMarginCostBase::prixRevient), 13);
    EXPECT_EQ(rules::articleCost(&records.product, SaleMarginCostBase::tarifBase), 10);
    // Without a base tariff, or without a product at all, the cost is 0. It is a plain number, so
    // it can't be told from a real cost of zero.
    records.product.tariffBase.reset();
    EXPECT_EQ(rules::articleCost(&records.product, SaleMarginCostBase::tarifBase), 0);
    EXPECT_EQ(rules::articleCost(nullptr, SaleMarginCostBase::pmps), 0);
    EXPECT_EQ(rules::marginCostBaseLabel(SaleMarginCostBase::pmps), QStringLiteral("PMPS (Prix moyen pondéré de stock)"));
}

TEST(PriceDetailNote, NamesTheProductsEntryInTheTariff)
{
    EXPECT_EQ(rules::tariffProductNote(nullptr), QStringList{QStringLiteral("Article pas présent dans la grille tarifaire")});
    TariffProduct line;
    EXPECT_EQ(rules::tariffProductNote(&line),
              QStringList{QStringLiteral("Article présent dans la grille tarifaire sans type spécifique")});
    line.specificType = QStringLiteral("FIX");
    // value(1) gives an empty string if the note has a single entry, where indexing would run past
    // the end. A fixed-price line whose price is not filled in is still described, with "N/A" for
    // the amount.
    EXPECT_EQ(rules::tariffProductNote(&line).value(1), QStringLiteral("Prix Fixe : N/A"));
    line.specificType = QStringLiteral("COEF");
    line.specificCoefficient = 1.05;
    EXPECT_EQ(rules::tariffProductNote(&line),
              (QStringList{QStringLiteral("Article présent dans la grille tarifaire avec le type spécifique : Coefficient"),
                           QStringLiteral("Coef : 1.05")}));
}

// number() drops needless zeros, so 12.0 reads "12", while real() keeps at least one decimal and
// writes 2 as "2.0". Missing values become empty strings, which keeps an unknown yes or no apart
// from "Non".
TEST(LineInfoFormat, WritesNumbersMoneyAndUnits)
{
    namespace fmt = LineInfoFormat;
    EXPECT_EQ(fmt::number(12.0), QStringLiteral("12"));
    EXPECT_EQ(fmt::number(12.25), QStringLiteral("12.25"));
    EXPECT_EQ(fmt::number(std::nullopt), QString());
    EXPECT_EQ(fmt::money(1.5, 3), QStringLiteral("1.500 €"));
    EXPECT_EQ(fmt::weight(10), QStringLiteral("10 kg"));
    EXPECT_EQ(fmt::weight(10.25), QStringLiteral("10.25 kg"));
    EXPECT_EQ(fmt::volume(2), QStringLiteral("2 L"));
    EXPECT_EQ(fmt::percentage(5.5), QStringLiteral("5.5 %"));
    EXPECT_EQ(fmt::real(2), QStringLiteral("2.0"));
    EXPECT_EQ(fmt::real(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(fmt::yesNo(std::nullopt), QString());
    EXPECT_EQ(fmt::yesNo(false), QStringLiteral("Non"));
}

TEST(LineInfoKit, TaxesAndDepositsReadAsStored)
{
    DocumentLineTax tax;
    tax.code = QStringLiteral("TGAP");
    tax.unit = QStringLiteral("KG");
    tax.taxEntryValue = 0.5;
    tax.taxType = QStringLiteral("WEIGHT");
    // Read before the name is set, to show that the label is the code alone, without a dangling
    // dash.
    EXPECT_EQ(LineInfoKit::taxLabel(tax), QStringLiteral("TGAP"));
    tax.name = QStringLiteral("Taxe");
    EXPECT_EQ(LineInfoKit::taxLabel(tax), QStringLiteral("TGAP – Taxe"));
    // The two spaces before the bracket are part of the expected text.
    EXPECT_EQ(LineInfoKit::taxValue(tax), QStringLiteral("0.5 KG  (WEIGHT)"));

    DocumentLineDeposit deposit;
    deposit.depositProductCode = QStringLiteral("CAISSE");
    deposit.depositProductName = QStringLiteral("Caisse");
    deposit.unitQuantity = 6;
    deposit.quantity = 2;
    deposit.unitCode = QStringLiteral("U");
    deposit.unitPrice = 1.5;
    deposit.amountExcludingTax = 3;
    deposit.vatApplianceCode = QStringLiteral("N");
    // Quantities are written with at least one decimal and prices with two, hence "6.0" beside
    // "1.50 €". The order of the entries counts, since whole lists are compared.
    EXPECT_EQ(LineInfoKit::depositLines(deposit),
              (QStringList{QStringLiteral("CAISSE – Caisse"),
                           QStringLiteral("Quantité unitaire : 6.0 par U"),
                           QStringLiteral("Quantité : 2.0 U"),
                           QStringLiteral("Prix unitaire : 1.50 €"),
                           QStringLiteral("Montant HT : 3.00 €"),
                           QStringLiteral("TVA : N")}));
    // A card whose fields are all empty is not built; null is returned, and callers have to expect
    // it. The same holds for empty lists of taxes and deposits.
    EXPECT_EQ(LineInfoKit::fieldCard(QStringLiteral("empty"), KitIcon::list, QStringLiteral("Vide"),
                                     {{QStringLiteral("A"), QString()}}, 1),
              nullptr);
    EXPECT_EQ(LineInfoKit::taxesCard({}), nullptr);
    EXPECT_EQ(LineInfoKit::depositsCard({}), nullptr);
}

TEST(SaleLineInfoFigures, ReadTheActiveLayer)
{
    SaleDetail line;
    line.status = QStringLiteral("N");
    // The line and its order get different figures on purpose, 9 against 2 and 99 against 18.754,
    // so that a value read from the wrong layer shows at once.
    line.box = 9;
    line.unit = 9;
    line.priceDecimal = 3;
    line.priceExcludingTax = 9;
    line.amountExcludingTax = 99;
    SaleOrderDetail ordered;
    ordered.box = 2;
    ordered.unit = 12.5;
    ordered.priceDecimal = 3;
    ordered.priceExcludingTax = 1.5;
    ordered.amountExcludingTax = 18.754;
    line.orderDetail = ordered;
    // Status "N" reads the order's layer. The price follows the three price decimals, "1.500 €",
    // but the amount is rounded to two, 18.754 giving "18.75 €".
    EXPECT_EQ(SaleLineDetailInfoPage::figures(line),
              (SaleLineDetailInfoPage::Figures{QStringLiteral("2"),
                                               QStringLiteral("12.5"),
                                               QStringLiteral("1.500 €"),
                                               QStringLiteral("18.75 €")}));
    // Nothing but the status changes, and the boxes go from the order's 2 to the line's own 9.
    line.status = QStringLiteral("C");
    EXPECT_EQ(SaleLineDetailInfoPage::figures(line).box, QStringLiteral("9"));
}

TEST(ProductAdditionalInfo, RowsTagsLabelsAndPortionTotals)
{
    using Sheet = ProductAdditionalInfoSheet;
    // A missing code shows as a dash so that the row isn't blank, while a missing name stays
    // empty.
    EXPECT_EQ(Sheet::rowTexts(std::nullopt, std::nullopt), (Sheet::RowTexts{QStringLiteral("-"), QString()}));
    EXPECT_EQ(Sheet::rowTexts(QStringLiteral("POI"), QStringLiteral("Poisson")),
              (Sheet::RowTexts{QStringLiteral("POI"), QStringLiteral("Poisson")}));

    ProductTag tag;
    tag.code = QStringLiteral("BIO");
    // Present but empty, which must count as missing: both the text and the tooltip fall back on
    // the code.
    tag.name = QString();
    tag.complements = QString();
    EXPECT_EQ(Sheet::tagText(tag), QStringLiteral("BIO"));
    EXPECT_EQ(Sheet::tagTooltip(tag), QStringLiteral("BIO"));
    tag.name = QStringLiteral("Biologique");
    tag.complements = QStringLiteral("Label AB");
    EXPECT_EQ(Sheet::tagText(tag), QStringLiteral("Biologique"));
    EXPECT_EQ(Sheet::tagTooltip(tag), QStringLiteral("Label AB"));

    ValueItem named;
    named.id = 4;
    named.code = QStringLiteral("N");
    named.name = QStringLiteral("Normal 20 %");
    ValueItem coded;
    coded.id = 5;
    coded.code = QStringLiteral("R");
    const QList<ValueItem> items{named, coded};
    // A label is the item's name, or its code when it has no name, or the bare id when the list
    // lacks the item or there is no list.
    EXPECT_EQ(Sheet::itemLabel(items, 4), QStringLiteral("Normal 20 %"));
    EXPECT_EQ(Sheet::itemLabel(items, 5), QStringLiteral("R"));
    EXPECT_EQ(Sheet::itemLabel(items, 77), QStringLiteral("77"));
    EXPECT_EQ(Sheet::itemLabel(std::nullopt, 4), QStringLiteral("4"));

    // The pieces are the second figure of each portion: 2 + 3 + 1.5 gives "6.50" with two
    // decimals, whereas a whole total such as 2 + 3 is written "5".
    EXPECT_EQ(Sheet::totalPiecesText({{1, 2, 1.2}, {2, 3, 1.5}, {3, 1.5, 0.8}}), QStringLiteral("6.50"));
    EXPECT_EQ(Sheet::totalPiecesText({{1, 2, 1.2}, {2, 3, 1.5}}), QStringLiteral("5"));
    // In binary, 0.2 + 0.7 + 0.1 ends a hair below 1. The total must still count as whole, so an
    // exact comparison with the rounded number would give "1.00" here.
    EXPECT_EQ(Sheet::totalPiecesText({{1, 0.2, 0.1}, {2, 0.7, 0.3}, {3, 0.1, 0.1}}), QStringLiteral("1"));
    // The third figure is the weight of the whole portion and isn't multiplied by its pieces: 1.2
    // + 1.5 = 2.70 kg, not 2 × 1.2 + 3 × 1.5 = 6.90 kg.
    EXPECT_EQ(Sheet::totalWeightText({{1, 2, 1.2}, {2, 3, 1.5}}), QStringLiteral("2.70 kg"));
}

} // namespace
} // namespace zavo::test
