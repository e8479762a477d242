// The supply-input price engine, the follow-up draft and the focus chain:
// the cases the order takers meet, each worked out by hand.
#include "models/customer/customer.h"
#include "models/product/product.h"
#include "models/sale/sale_detail.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_input_focus_chain.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_input_price_engine.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_tracking_draft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zavo {
namespace {

// Both bases are set to the same code, so a line from here needs no conversion between buying and
// selling units. Prices, quantity, discount and product stay unset, and each test fills in only
// what its own sum needs.
SaleDetail supplyLine(const QString &sellBase = QStringLiteral("U"))
{
    SaleDetail line;
    line.status = QStringLiteral("N");
    SaleDetailExtension extension;
    extension.defaultSellUnitBase = sellBase;
    extension.defaultBuyUnitBase = sellBase;
    line.detailExtension = extension;
    return line;
}

// One row of the table, filled by position, so the order of the members must match the rows below.
// The last six strings are the exact field texts: a decimal comma, three decimals for prices, two
// for totals, no thousands separator. An empty string means that the field shows nothing, which
// differs from "0,00".
struct EngineCase
{
    const char *name;
    double buyPrice;
    double margin;
    double discount;
    double quantity;
    bool taxIncluded;
    // Absent means that no supplier VAT rate is known, and the buy price is then used as typed
    // even when it is entered tax included.
    std::optional<double> supplierRate;
    QString sellBase;
    QString saleUnit, net, total, buyExcludingTax, buyTotal, marginAmount;
};

class SupplyInputEngineTable : public ::testing::TestWithParam<EngineCase>
{};

// The sums run in one direction: buy price divided by the tax factor, then by (1 - margin / 100)
// for the sale price, then less the discount for the net price, then times the quantity for the
// total. The margin is thus a share of the sale price and not a mark-up on the buy price: 7.5 at
// 25 gives 7.5 / 0.75 = 10, not 9.375.
TEST_P(SupplyInputEngineTable, PurchaseModeDerivesTheSalePriceFromTheBuyPriceAndTheMargin)
{
    const EngineCase &c = GetParam();
    SupplyInputPriceEngine engine;
    engine.margin = c.margin;
    engine.buyPriceTaxIncluded = c.taxIncluded;
    engine.supplierVatRate = c.supplierRate;
    SaleDetail line = supplyLine(c.sellBase);
    line.purchasePrice = c.buyPrice;
    line.discount = c.discount;
    line.unit = c.quantity;
    const auto texts = engine.computedTexts(&line);
    EXPECT_EQ(texts.value("saleUnitPrice"), c.saleUnit) << c.name;
    EXPECT_EQ(texts.value("netPrice"), c.net) << c.name;
    EXPECT_EQ(texts.value("totalPrice"), c.total) << c.name;
    EXPECT_EQ(texts.value("buyPriceExcludingTax"), c.buyExcludingTax) << c.name;
    EXPECT_EQ(texts.value("buyTotal"), c.buyTotal) << c.name;
    // The margin amount is per unit and taken after the discount: with 10 percent off, the net
    // price is 9 and 9 - 7.5 leaves 1.5, while the sale unit price still reads 10.
    EXPECT_EQ(texts.value("marginAmount"), c.marginAmount) << c.name;
}

// A margin of 100 would divide by zero, so the sale price shows as zero and the margin amount
// stays empty. A rate of -100 would make the tax factor zero and is therefore ignored: 12 / 0.5 =
// 24. A base that yields no quantity zeroes both totals but leaves the unit prices alone. In the
// last row 10 x 1,000,000 reaches ten million and the total goes blank, while the buy total of
// 7,500,000 still shows.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    SupplyInputEngineTable,
    ::testing::Values(
        EngineCase{"margin 25", 7.5, 25, 0, 4, false, std::nullopt, "U", "10,000", "10,000", "40,00", "7,500", "30,00", "2,500"},
        EngineCase{"discount 10", 7.5, 25, 10, 4, false, std::nullopt, "U", "10,000", "9,000", "36,00", "7,500", "30,00", "1,500"},
        EngineCase{"margin 100", 7.5, 100, 0, 4, false, std::nullopt, "U", "0,000", "0,000", "0,00", "7,500", "30,00", ""},
        // 7.5 / -25 x 100 = -30: the price fields refuse it, the total shows it.
        EngineCase{"margin 125", 7.5, 125, 0, 4, false, std::nullopt, "U", "", "", "-120,00", "7,500", "30,00", ""},
        EngineCase{"tax included", 12, 50, 0, 1, true, 20.0, "U", "20,000", "20,000", "20,00", "10,000", "10,00", "10,000"},
        EngineCase{"rate -100 counts as none", 12, 50, 0, 1, true, -100.0, "U", "24,000", "24,000", "24,00", "12,000", "12,00", "12,000"},
        EngineCase{"volume base without volume", 7.5, 25, 0, 4, false, std::nullopt, "V", "10,000", "10,000", "0,00", "7,500", "0,00", "2,500"},
        EngineCase{"other base", 7.5, 25, 0, 4, false, std::nullopt, "X", "10,000", "10,000", "0,00", "7,500", "0,00", "2,500"},
        EngineCase{"total of ten million", 7.5, 25, 0, 1000000, false, std::nullopt, "U", "10,000", "10,000", "", "7,500", "7500000,00", "2,500"}),
    [](const auto &info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, and each
        // name must be unique within the suite. "margin 25" becomes "margin_25", so two rows that
        // differ only in punctuation would clash. The cast matters because std::isalnum is
        // undefined for a negative char.
        std::string name = info.param.name;
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// In sale mode the typed price is the source and nothing is derived from a buy price: 3.2 x 2 =
// 6.40.
TEST(SupplyInputEngine, SaleModeShowsTheTypedPriceAndSendsNoBuyPrice)
{
    SupplyInputPriceEngine engine;
    engine.purchaseMode = false;
    engine.saleVatRate = 5.5;
    SaleDetail line = supplyLine();
    line.priceEntry = 3.2;
    // A buy price is present on purpose: the three buy fields must stay empty and the saved buy
    // price absent even though the line holds one.
    line.purchasePrice = 1.0;
    line.unit = 2;
    const auto texts = engine.computedTexts(&line);
    EXPECT_EQ(texts.value("saleUnitPrice"), "3,200");
    EXPECT_EQ(texts.value("totalPrice"), "6,40");
    EXPECT_EQ(texts.value("vatRate"), "5,50");
    for (const char *key : {"buyPriceExcludingTax", "buyTotal", "marginAmount"})
        EXPECT_EQ(texts.value(key), "") << key;
    EXPECT_EQ(engine.persistedPrices(line), (SupplyInputPersistedPrices{3.2, std::nullopt}));
    EXPECT_TRUE(engine.hasSellableMargin()) << "the margin plays no part in sale mode";
}

// An unset rate must give an empty text and not "0,00", which would read as a real rate of zero. A
// null line is accepted and gives no texts at all.
TEST(SupplyInputEngine, ALineWithoutSaleVatRateShowsAnEmptyVatField)
{
    SupplyInputPriceEngine engine;
    SaleDetail line = supplyLine();
    line.purchasePrice = 1;
    EXPECT_EQ(engine.computedTexts(&line).value("vatRate"), "");
    EXPECT_TRUE(engine.computedTexts(nullptr).isEmpty());
}

// What is saved follows the same path as what is shown, but as numbers: 12 / 1.2 = 10 for the buy
// price, then 10 / 0.75 = 13.3333, kept as 13.333.
TEST(SupplyInputEngine, PersistedPricesAreExcludingTaxAndRoundedToThePriceDecimals)
{
    SupplyInputPriceEngine engine;
    engine.margin = 25;
    engine.buyPriceTaxIncluded = true;
    engine.supplierVatRate = 20;
    SaleDetail line = supplyLine();
    line.purchasePrice = 12;
    // A stale typed price. In purchase mode the saved sale price comes from the buy price and the
    // margin, so 99 must not appear in the result.
    line.priceEntry = 99;
    EXPECT_EQ(engine.persistedPrices(line), (SupplyInputPersistedPrices{13.333, 10.0}));
    engine.buyPriceTaxIncluded = false;
    // 10.73 / 0.875 = 12.26286, saved as 12.263. The reopening test below starts from this same
    // pair of prices.
    engine.margin = 12.5;
    line.purchasePrice = 10.73;
    EXPECT_EQ(engine.persistedPrices(line), (SupplyInputPersistedPrices{12.263, 10.73}));
}

// The limit is exclusive: at 99.99 the divisor is still positive (0.0001), at 100 it is zero and
// at 125 it is negative, so no usable sale price comes out.
TEST(SupplyInputEngine, AMarginOfHundredOrMoreCannotBeSaved)
{
    SupplyInputPriceEngine engine;
    for (const auto &[margin, sellable] : {std::pair{99.99, true}, std::pair{100.0, false}, std::pair{125.0, false}}) {
        engine.margin = margin;
        EXPECT_EQ(engine.hasSellableMargin(), sellable) << margin;
    }
}

// Opening a line is the reverse sum: (10 - 7.5) / 10 = 25 percent. A line without a buy price
// opens in sale mode. A sale price of zero gives a margin of 0 instead of a division by zero.
TEST(SupplyInputEngine, AStoredLineOpensWithTheMarginItsPricesMake)
{
    struct Case
    {
        std::optional<double> purchase;
        std::optional<double> entry;
        bool purchaseMode;
        double margin;
    };
    // The last case is a round trip. (12.263 - 10.73) / 12.263 is 12.501 percent because the
    // stored price was rounded, yet the margin must come back as the 12.5 that was entered.
    for (const Case &c : {Case{7.5, 10.0, true, 25}, Case{std::nullopt, 10.0, false, 12.5},
                          Case{7.5, 0.0, true, 0}, Case{10.73, 12.263, true, 12.5}}) {
        SupplyInputPriceEngine engine;
        // Set before initPrices, as the margin already in force. The case without a buy price
        // shows that it is then left untouched, since two prices are needed to work out another
        // one.
        engine.margin = 12.5;
        SaleDetail line = supplyLine();
        line.purchasePrice = c.purchase;
        line.priceEntry = c.entry;
        engine.initPrices(line);
        EXPECT_EQ(engine.purchaseMode, c.purchaseMode);
        EXPECT_DOUBLE_EQ(engine.margin, c.margin);
    }
}

// Leaving purchase mode clears both the tax-included flag and the buy price. Going back does not
// restore the flag and starts from a buy price of 0, a real value and not an absent one.
TEST(SupplyInputEngine, SwitchingModesDropsTaxIncludedEntryAndGivesABuyPriceOfZero)
{
    SupplyInputPriceEngine engine;
    engine.buyPriceTaxIncluded = true;
    SaleDetail line = supplyLine();
    line.priceEntry = 4;
    engine.changeMode(line, false);
    EXPECT_FALSE(engine.buyPriceTaxIncluded);
    EXPECT_FALSE(line.purchasePrice.has_value());
    engine.changeMode(line, true);
    ASSERT_TRUE(line.purchasePrice.has_value());
    EXPECT_EQ(*line.purchasePrice, 0);
    // The typed price of 4 no longer counts once purchase mode is back: the sale price is derived
    // again, and a buy price of 0 gives 0.
    EXPECT_EQ(engine.computedTexts(&line).value("saleUnitPrice"), "0,000");
}

// The factor is 1 + rate / 100 and serves as a divisor. At -100 it would be zero, and an infinite
// rate would bring every price down to zero, so both fall back to 1, as does an absent rate.
TEST(SupplyInputEngine, TheTaxFactorIgnoresUnusableRates)
{
    SupplyInputPriceEngine engine;
    for (const auto &[rate, factor] : {std::pair{std::optional<double>(), 1.0}, std::pair{std::optional<double>(20.0), 1.2},
                                       std::pair{std::optional<double>(-100.0), 1.0},
                                       std::pair{std::optional<double>(std::numeric_limits<double>::infinity()), 1.0}}) {
        engine.supplierVatRate = rate;
        EXPECT_DOUBLE_EQ(engine.taxFactor(), factor);
    }
}

// The margin sits three levels down: attribute model, attribute, stored value. With std::nullopt
// the whole path still exists and only the number is absent, which is a different case from a
// customer without any attribute model.
Customer customerWithMargin(std::optional<double> value)
{
    CustomerAttributeValue stored;
    stored.valueDecimal = value;
    CustomerAttribute attribute;
    attribute.code = QStringLiteral("BUY_MARGIN");
    attribute.customerAttributeValue = stored;
    CustomerAttributeModel model;
    model.code = QStringLiteral("MARGE_ACHAT");
    model.customerAttributes = QList<CustomerAttribute>{attribute};
    Customer customer;
    customer.customerAttributeModels = QList<CustomerAttributeModel>{model};
    return customer;
}

// The search falls through in order: the customer's number, then the module's, then 0. An
// attribute without a number must not stop it, or the customer would get 0 instead of the module's
// 30.
TEST(SupplyInputEngine, TheDefaultMarginIsTheCustomersElseTheModules)
{
    EXPECT_DOUBLE_EQ(SupplyInputPriceEngine::defaultMargin(customerWithMargin(12.5), 30.0), 12.5);
    EXPECT_DOUBLE_EQ(SupplyInputPriceEngine::defaultMargin(customerWithMargin(std::nullopt), 30.0), 30.0);
    EXPECT_DOUBLE_EQ(SupplyInputPriceEngine::defaultMargin(Customer(), 30.0), 30.0);
    EXPECT_DOUBLE_EQ(SupplyInputPriceEngine::defaultMargin(std::nullopt, std::nullopt), 0.0);
}

// Two prices are planted so that the result tells which one was used: 30 from the reference of
// supplier 7, and 4.2 from the product's base tariff. The box holds a weight of 5 and 12 units,
// which are the figures for the conversions.
SaleDetail lineOfProduct(const QString &buyBase, const QString &sellBase, std::optional<qint64> supplierId)
{
    SaleDetail line = supplyLine(sellBase);
    // Reaching through the optional without a check relies on supplyLine having filled it, and
    // this replaces the buy base that supplyLine made equal to the sell base.
    line.detailExtension->defaultBuyUnitBase = buyBase;
    line.detailExtension->supplierId = supplierId;
    line.detailExtension->weightPerBox = 5;
    line.detailExtension->unitPerBox = 12;
    Product product;
    ProductSupplierReference reference;
    reference.supplierId = 7;
    reference.buyTariff = 30;
    product.productSupplierReferences = QList<ProductSupplierReference>{reference};
    TariffBase base;
    base.tariff = 4.2;
    product.tariffBase = base;
    line.product = product;
    return line;
}

// The supplier's tariff is per buy unit and must become a price per sell unit. Box to weight is 30
// / 5 = 6, weight to box is 30 x 5 = 150, box to unit is 30 / 12 = 2.5. From box to "V" no
// conversion is made and 30 stands. With supplier 8, or none, no reference matches and the base
// tariff of 4.2 is taken.
TEST(SupplyInputEngine, TheReferenceBuyPriceIsTurnedIntoAPricePerSellUnit)
{
    struct Case
    {
        const char *buy;
        const char *sell;
        std::optional<qint64> supplier;
        double expected;
    };
    for (const Case &c : {Case{"W", "W", 7, 30}, Case{"B", "W", 7, 6}, Case{"W", "B", 7, 150}, Case{"B", "U", 7, 2.5},
                          Case{"B", "V", 7, 30}, Case{"W", "W", 8, 4.2}, Case{"W", "W", std::nullopt, 4.2}}) {
        const SaleDetail line = lineOfProduct(c.buy, c.sell, c.supplier);
        EXPECT_DOUBLE_EQ(SupplyInputPriceEngine::referencePurchasePrice(line), c.expected)
            << c.buy << " to " << c.sell;
    }
    // Without a product there is neither a reference nor a base tariff, and the answer is 0.
    SaleDetail bare = supplyLine();
    EXPECT_DOUBLE_EQ(SupplyInputPriceEngine::referencePurchasePrice(bare), 0);
}

// ---- follow-up draft ------------------------------------------------------------

SupplyStatus supplyStatus(qint64 id, const char *code, const QString &name)
{
    SupplyStatus status;
    status.id = id;
    status.code = QString::fromUtf8(code);
    status.name = name;
    return status;
}

// The inactive status stands second, not last, so that the test of the choices can tell moving it
// to the end from merely keeping the order. Only status 4 asks for a received quantity.
QList<SupplyStatus> supplyCatalogue()
{
    SupplyStatus pending = supplyStatus(1, "A_TRAITER", QStringLiteral("À traiter"));
    SupplyStatus received = supplyStatus(4, "RECU", QStringLiteral("Reçu"));
    received.askReceivedQuantity = true;
    SupplyStatus old = supplyStatus(9, "ANCIEN", QStringLiteral("Ancien"));
    old.actif = false;
    SupplyStatus ordered = supplyStatus(3, "COMMANDE", QStringLiteral("Commandé"));
    return {pending, old, received, ordered};
}

// The loaded state that the drafts are compared with. It has a received quantity of 12 although
// its status, 3, does not ask for one, and it has no supplier.
ProvisioningLine trackedLine()
{
    ProvisioningLine line;
    line.status.id = 3;
    line.teamId = 11;
    line.comment = QStringLiteral("Criée");
    line.buyPrice = 9.5;
    line.receivedQuantity = 12;
    return line;
}

// An update exists only if some value differs from the loaded one, so saving an untouched draft
// has nothing to send. A default-built draft behaves the same way.
TEST(SupplyTrackingDraft, NothingChangedSendsNothing)
{
    const SupplyTrackingDraft draft(trackedLine(), supplyCatalogue());
    EXPECT_FALSE(draft.toUpdate(5).has_value());
    EXPECT_FALSE(SupplyTrackingDraft().toUpdate(5).has_value());
}

// In an update an absent value means "leave it as it is". Clearing the team therefore needs its
// own flag, since an absent team id would change nothing, while a cleared comment is sent as an
// empty text.
TEST(SupplyTrackingDraft, OnlyTheChangedValuesAreSent)
{
    struct Case
    {
        const char *name;
        std::function<void(SupplyTrackingDraft &)> edit;
        std::function<void(const ProvisioningLineUpdate &)> check;
    };
    const QList<Case> cases{
        {"team cleared", [](SupplyTrackingDraft &d) { d.values.teamId.reset(); },
         [](const ProvisioningLineUpdate &u) {
             EXPECT_TRUE(u.clearTeam);
             EXPECT_FALSE(u.teamId);
         }},
        {"comment emptied", [](SupplyTrackingDraft &d) { d.values.comment.clear(); },
         [](const ProvisioningLineUpdate &u) { EXPECT_EQ(u.comment, QString()); }},
        {"team changed", [](SupplyTrackingDraft &d) { d.values.teamId = 12; },
         [](const ProvisioningLineUpdate &u) {
             EXPECT_EQ(u.teamId, 12);
             EXPECT_FALSE(u.clearTeam);
             EXPECT_FALSE(u.statusId);
             EXPECT_FALSE(u.comment);
         }},
        {"received asked", [](SupplyTrackingDraft &d) { d.applyStatus(4); },
         [](const ProvisioningLineUpdate &u) {
             EXPECT_EQ(u.statusId, 4);
             EXPECT_FALSE(u.receivedQuantity) << "the loaded quantity is kept, so unchanged";
         }},
    };
    for (const Case &c : cases) {
        // A fresh draft for each case, so that one edit cannot show up in the update of the next.
        SupplyTrackingDraft draft(trackedLine(), supplyCatalogue());
        c.edit(draft);
        const auto update = draft.toUpdate(5);
        ASSERT_TRUE(update.has_value()) << c.name;
        EXPECT_EQ(update->detailId, 5) << c.name;
        // No case touches the supplier, so neither a new id nor the clear flag may appear, even
        // though the loaded line has no supplier.
        EXPECT_FALSE(update->supplierId) << c.name;
        EXPECT_FALSE(update->clearSupplier) << c.name;
        c.check(*update);
    }
}

// Changing the status also changes the quantity: status 1 does not ask for one and drops it, and
// status 4 asks again and takes back the 12 of the loaded line. The order of the two calls is the
// point, since the draft's own quantity is already gone by the second.
TEST(SupplyTrackingDraft, AStatusThatAsksNoQuantityDropsIt)
{
    SupplyTrackingDraft draft(trackedLine(), supplyCatalogue());
    draft.applyStatus(1);
    EXPECT_FALSE(draft.values.receivedQuantity.has_value());
    const auto update = draft.toUpdate(5);
    ASSERT_TRUE(update);
    EXPECT_FALSE(update->receivedQuantity) << "an absent quantity means: leave it";
    draft.applyStatus(4);
    EXPECT_EQ(draft.values.receivedQuantity, 12.0) << "the loaded quantity comes back";
}

TEST(SupplyTrackingDraft, TheChoicesAreTheActiveStatusesAndTheCurrentInactiveOneLast)
{
    ProvisioningLine line = trackedLine();
    // The line is on the inactive status. It has to stay among the choices, or the current value
    // could not be shown.
    line.status.id = 9;
    const SupplyTrackingDraft draft(line, supplyCatalogue());
    QList<qint64> ids;
    for (const SupplyStatus &status : draft.statusChoices())
        ids.append(status.id);
    // The active ones keep the catalogue's order (1, 4, 3), not the order of their ids, and 9
    // follows.
    EXPECT_EQ(ids, (QList<qint64>{1, 4, 3, 9}));
    const SupplyTrackingDraft created = SupplyTrackingDraft::creating(1, supplyCatalogue());
    EXPECT_EQ(created.status()->code, "A_TRAITER");
    EXPECT_FALSE(created.toUpdate(3).has_value()) << "a new line sends nothing until changed";
    SupplyTrackingDraft copy = created.copy();
    copy.values.comment = QStringLiteral("x");
    // The copy keeps the starting values along with the current ones. That is why the edited
    // comment counts as a change in the copy.
    EXPECT_EQ(copy.initial(), created.initial());
    EXPECT_TRUE(copy.toUpdate(3).has_value());
}

// ---- focus chain ---------------------------------------------------------------

TEST(SupplyInputFocusChain, TheChainFollowsModeLotAndSellUnit)
{
    using supply_input_chain::chain;
    // One state is altered step by step, so each expected chain also depends on the settings made
    // before it.
    SupplyInputChainState state;
    state.hasLine = true;
    state.sellUnitBase = QStringLiteral("W");
    EXPECT_EQ(chain(state), (QStringList{"label1", "label2", "supplierCode", "originId", "preparationInstructions1",
                                         "preparationInstructions2", "weight", "unitPrice", "margin", "addButton"}));
    // With batch management, "lot" takes the place of "supplierCode". The locked lot removes
    // "unitPrice", and the base "V" has no quantity stop.
    state.batchManagement = true;
    state.lotLocked = true;
    state.sellUnitBase = QStringLiteral("V");
    EXPECT_EQ(chain(state), (QStringList{"label1", "label2", "lot", "originId", "preparationInstructions1",
                                         "preparationInstructions2", "margin", "addButton"}));
    // Batch management and the lock are still on, yet in a quote in sale mode "supplierCode" and
    // "unitPrice" are back. "margin" goes, as it has no role in sale mode.
    state.isQuote = true;
    state.purchaseMode = false;
    EXPECT_EQ(chain(state), (QStringList{"label1", "label2", "supplierCode", "originId", "preparationInstructions1",
                                         "preparationInstructions2", "unitPrice", "addButton"}));
}

TEST(SupplyInputFocusChain, EnterAndEscapeMoveAlongTheChain)
{
    using namespace supply_input_chain;
    SupplyInputChainState state;
    state.hasLine = true;
    state.sellUnitBase = QStringLiteral("V");
    EXPECT_EQ(next(state, "preparationInstructions2"), "unitPrice") << "no quantity stop for a volume";
    state.sellUnitBase = QStringLiteral("B");
    state.lotLocked = true;
    // The lock takes "unitPrice" off the chain, so the step from the quantity lands on "margin".
    EXPECT_EQ(next(state, "box"), "margin");
    EXPECT_EQ(next(state, "weight"), "margin") << "a quantity field off the chain goes on from its group";
    // "discount" is not a stop on the chain but has fixed neighbours: back to "unitPrice", even
    // with the lot locked, and on to "addButton". The null pointer shows that the flag is
    // optional.
    EXPECT_EQ(previous(state, "discount", nullptr), "unitPrice");
    EXPECT_EQ(next(state, "discount"), "addButton");
    // No next field has two causes here: the end of the chain, and a name that the chain does not
    // know.
    EXPECT_EQ(next(state, "addButton"), std::nullopt);
    EXPECT_EQ(next(state, "code"), std::nullopt);
    bool atStart = false;
    EXPECT_EQ(previous(state, "label1", &atStart), std::nullopt);
    EXPECT_TRUE(atStart);
    // The flag still holds true from the call before, so this also checks that previous writes
    // false and does not only ever set it.
    EXPECT_EQ(previous(state, "supplierCode", &atStart), "label2");
    EXPECT_FALSE(atStart);
}

} // namespace
} // namespace zavo
