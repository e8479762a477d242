// The costing of a production order: line amounts in their unit base, the
// largest-remainder split of the outputs' shares, unit costs, totals, and
// the rules that enable "Validation" and "Enregistrer recette".
#include "helpers/manufacturing_costing.h"
#include "models/json/json_fwd.h"

#include <gtest/gtest.h>

namespace {

using zavo::ManufacturingCosting;
using zavo::ManufacturingProduction;
using zavo::ManufacturingProductionInput;
using zavo::ManufacturingProductionOutput;
using zavo::UnitEnum;

// The code and the base are the same text; the tests choose a unit by its base alone.
zavo::Unit unitOf(const char *base)
{
    zavo::Unit unit;
    unit.code = QString::fromLatin1(base);
    unit.baseUnit = QString::fromLatin1(base);
    return unit;
}

// Puts the planned figure in the one field that matches the base and 0 in the other two. With "V"
// or no unit all three stay 0. The fallback to an empty text keeps a null base out of the
// comparisons.
ManufacturingProductionOutput output(const char *base, double planned, double share = 0)
{
    auto line = ManufacturingProductionOutput::create();
    line.productId = 2;
    if (base)
        line.unit = unitOf(base);
    line.boxPlanned = QLatin1String(base ? base : "") == u"B" ? planned : 0.0;
    line.unitPlanned = QLatin1String(base ? base : "") == u"U" ? planned : 0.0;
    line.weightPlanned = QLatin1String(base ? base : "") == u"W" ? planned : 0.0;
    line.costAllocationPercent = share;
    return line;
}

// The weight is written to both the box and the weight field whatever the base, so a volume line
// or one without unit still carries quantities. That lets a test see that such a line costs
// nothing because of its unit, not for want of a quantity.
ManufacturingProductionInput product(const char *base, double weight, double cost, bool batch = false)
{
    auto line = ManufacturingProductionInput::create();
    line.lineType = QStringLiteral("COMPONENT");
    line.productId = 1;
    line.product = zavo::Product{};
    line.product->batchManagement = batch;
    if (base)
        line.unit = unitOf(base);
    line.weightPlanned = weight;
    line.boxPlanned = weight;
    line.unitCost = cost;
    return line;
}

// A resource brings its amount directly, with no quantity, unit or unit cost to compute it from.
ManufacturingProductionInput resource(double amount)
{
    auto line = ManufacturingProductionInput::create();
    line.lineType = QStringLiteral("RESOURCE");
    line.resourceId = 90;
    line.totalAmount = amount;
    return line;
}

TEST(ManufacturingCosting, TheAutomaticSplitGivesTheLargestRemaindersTheirPoint)
{
    // Shares are cut to hundredths, then the missing hundredths go to the largest remainders. For
    // 2, 6 and 3 of 11 pieces the exact shares are 18.1818, 54.5454 and 27.2727. Cut, they add up
    // to 99.99, and the missing 0.01 goes to the second, which lost the most. Equal remainders
    // favour the earlier line. A planned total of zero gives no split at all.
    struct Case
    {
        const char *what;
        const char *base;
        std::vector<double> planned;
        std::optional<QList<double>> shares;
    };
    const Case cases[] = {
        {"1 and 2 pieces", "U", {1, 2}, QList<double>{33.33, 66.67}},
        {"three equal pieces: the first gets the point", "U", {1, 1, 1}, QList<double>{33.34, 33.33, 33.33}},
        {"equal weights", "W", {2.5, 2.5}, QList<double>{50, 50}},
        {"2, 6 and 3 pieces", "U", {2, 6, 3}, QList<double>{18.18, 54.55, 27.27}},
        {"nothing planned", "U", {0, 0}, std::nullopt},
    };
    for (const auto &c : cases) {
        ManufacturingProduction order;
        for (double planned : c.planned)
            order.outputs.append(output(c.base, planned));
        // The optional unit is dereferenced unchecked, so a new row needs a base that
        // unitEnumFromValue knows.
        EXPECT_EQ(ManufacturingCosting::autoAllocationFor(order, *zavo::unitEnumFromValue(c.base)),
                  c.shares)
            << c.what;
    }
    EXPECT_FALSE(ManufacturingCosting::autoAllocationFor(ManufacturingProduction{}, UnitEnum::unit));
}

TEST(ManufacturingCosting, TheOutputsShareOneBaseOrNone)
{
    // One line without a unit is enough to lose the common base. Volume gives none even when it is
    // the only base, and so does an order with no outputs.
    struct Case
    {
        const char *what;
        std::vector<const char *> bases;
        std::optional<UnitEnum> common;
    };
    const Case cases[] = {
        {"pieces", {"U", "U"}, UnitEnum::unit},
        {"boxes and weight", {"B", "W"}, std::nullopt},
        {"one without unit", {"W", nullptr}, std::nullopt},
        {"volume only", {"V"}, std::nullopt},
        {"no output", {}, std::nullopt},
    };
    for (const auto &c : cases) {
        ManufacturingProduction order;
        for (const char *base : c.bases)
            order.outputs.append(output(base, 1));
        EXPECT_EQ(ManufacturingCosting::commonOutputUnit(order), c.common) << c.what;
    }
}

TEST(ManufacturingCosting, TheInputsCostIsSharedOverTheOutputs)
{
    ManufacturingProduction order;
    order.inputs = {product("W", 4, 2.5), resource(5), product("V", 3, 9), product(nullptr, 3, 9)};
    order.outputs = {output("W", 3, 100)};
    // Writes the amounts into the order's own lines and returns the totals. Inputs: 4 × 2.5 = 10,
    // plus 5 for the resource, makes 15. The single output takes 100 % of that over a weight of 3,
    // so 5 per unit and 15 in total.
    const auto totals = ManufacturingCosting::updatePrices(order, true);
    EXPECT_DOUBLE_EQ(*order.inputs[0].totalAmount, 10);
    EXPECT_DOUBLE_EQ(*order.inputs[2].totalAmount, 0) << "a volume line costs nothing";
    EXPECT_DOUBLE_EQ(*order.inputs[3].totalAmount, 0) << "nor a line without unit";
    EXPECT_DOUBLE_EQ(totals.inputAmount, 15);
    // 4 + 3 + 3: the volume line and the one without unit add to the weight although they cost
    // nothing.
    EXPECT_DOUBLE_EQ(totals.inputWeight, 10) << "the resource's quantities are not summed";
    EXPECT_DOUBLE_EQ(*order.outputs[0].unitCost, 5);
    EXPECT_DOUBLE_EQ(*order.outputs[0].totalAmount, 15);
    EXPECT_EQ(ManufacturingCosting::totalText(totals.inputAmount), "15.000");
    EXPECT_EQ(ManufacturingCosting::totalText(12.5), "12.500");

    // A zero quantity never divides; its share still counts.
    order.outputs = {output("U", 2, 50), output("U", 0, 50)};
    // With false the typed shares are kept. The first output gets half of 15 over 2 pieces, 3.75
    // each. The second has no pieces to divide by, so its cost is 0, but its 50 still counts
    // towards the 100.
    const auto manual = ManufacturingCosting::updatePrices(order, false);
    EXPECT_DOUBLE_EQ(*order.outputs[0].unitCost, 15.0 / 2 * 0.5);
    EXPECT_DOUBLE_EQ(*order.outputs[1].unitCost, 0);
    EXPECT_DOUBLE_EQ(*order.outputs[1].totalAmount, 0);
    EXPECT_DOUBLE_EQ(manual.outputAllocation, 100);
    // In automatic distribution the planned pieces decide the shares.
    ManufacturingCosting::updatePrices(order, true);
    // The typed 50 and 50 are overwritten: 2 of the 2 planned pieces belong to the first output.
    EXPECT_DOUBLE_EQ(order.outputs[0].costAllocationPercent, 100);
    EXPECT_DOUBLE_EQ(order.outputs[1].costAllocationPercent, 0);
}

TEST(ManufacturingCosting, TheSavesAreEnabledByStatusLinesAndAllocation)
{
    ManufacturingProduction loaded;
    loaded.status = QStringLiteral("D");
    loaded.inputs = {product("W", 4, 2.5, true)};
    // The input's product is managed by batch, so without a lot this line is incomplete as soon as
    // the status asks for one.
    loaded.inputs[0].lotId.reset();
    loaded.outputs = {output("W", 3, 100)};
    // Saving the production needs a difference from the loaded order; saving the recipe does not,
    // which is why the unchanged row allows only the second. Both need at least one output and
    // shares that add up to 100.
    struct Case
    {
        const char *what;
        std::function<void(ManufacturingProduction &)> edit;
        bool production;
        bool bom;
    };
    const Case cases[] = {
        {"unchanged", [](ManufacturingProduction &) {}, false, true},
        {"a changed quantity", [](auto &o) { o.inputs[0].weightPlanned = 5.0; }, true, true},
        {"99.99 %",
         [](auto &o) {
             // 60 + 39.99 is one hundredth short, and that is already too much for either save.
             o.outputs = {output("W", 3, 60), output("W", 1, 39.99)};
         },
         false,
         false},
        {"a float sum just short of 100",
         [](auto &o) {
             // These add up to 100 on paper, but doubles cannot hold them exactly. The check must
             // therefore allow a tiny gap, yet one smaller than the 0.01 refused above.
             o.outputs = {output("U", 2, 18.18), output("U", 6, 54.55), output("U", 3, 27.27)};
         },
         true,
         true},
        {"no output", [](auto &o) { o.outputs.clear(); }, false, false},
        {"in progress without the lot", [](auto &o) { o.status = QStringLiteral("P"); }, false, true},
        {"in progress with the lot",
         [](auto &o) {
             // Same status as the row before; the lot alone makes the production savable.
             o.status = QStringLiteral("P");
             o.inputs[0].lotId = 70;
         },
         true,
         true},
        {"finished with no planned weight out",
         [](auto &o) {
             // The lot is set here so that the emptied planned weight is the only thing missing.
             // It stops the production but not the recipe.
             o.status = QStringLiteral("T");
             o.inputs[0].lotId = 70;
             o.outputs[0].weightPlanned.reset();
         },
         false,
         true},
        {"cancelled with incomplete lines", [](auto &o) { o.status = QStringLiteral("C"); }, true, true},
    };
    for (const auto &c : cases) {
        // A fresh clone for each row keeps one row's edit out of the next and leaves the loaded
        // order as the base of comparison.
        ManufacturingProduction order = loaded.clone();
        c.edit(order);
        EXPECT_EQ(ManufacturingCosting::canSaveProduction(order, loaded), c.production) << c.what;
        EXPECT_EQ(ManufacturingCosting::canSaveBom(order), c.bom) << c.what;
    }
    ManufacturingProduction started = loaded;
    // The same line needs no lot in status "D" but does in "P". A resource line has no product to
    // track, so it misses none even in "T".
    EXPECT_FALSE(ManufacturingCosting::missesLot(started.inputs[0], QStringLiteral("D")));
    EXPECT_TRUE(ManufacturingCosting::missesLot(started.inputs[0], QStringLiteral("P")));
    EXPECT_FALSE(ManufacturingCosting::missesLot(resource(3), QStringLiteral("T")));
}

// A quantity typed on a line goes to its base's planned field; a "V" unit
// or a line without unit takes none.
TEST(ManufacturingCosting, ATypedQuantityGoesToTheBaseOfItsLine)
{
    auto pieces = output("U", 2);
    // Returns whether the line's base has a field to write to; on success, plannedInBase reads the
    // same field back.
    ASSERT_TRUE(ManufacturingCosting::setPlannedInBase(pieces, 5));
    EXPECT_DOUBLE_EQ(*pieces.unitPlanned, 5);
    EXPECT_DOUBLE_EQ(ManufacturingCosting::plannedInBase(pieces), 5);
    EXPECT_DOUBLE_EQ(*pieces.weightPlanned, 0) << "the other quantities stay";

    auto salmon = product("W", 10, 12);
    ASSERT_TRUE(ManufacturingCosting::setPlannedInBase(salmon, 7.5));
    EXPECT_DOUBLE_EQ(*salmon.weightPlanned, 7.5);

    // This line has a unit and the next has none; both are refused through the return value.
    auto volume = output("V", 3);
    EXPECT_FALSE(ManufacturingCosting::setPlannedInBase(volume, 4));
    auto noUnit = output(nullptr, 3);
    EXPECT_FALSE(ManufacturingCosting::setPlannedInBase(noUnit, 4));

    // The loaded copy's form, encoded once, compares as the copy does.
    ManufacturingProduction order;
    order.status = QStringLiteral("D");
    order.inputs = {product("W", 10, 12)};
    order.outputs = {output("U", 2, 100)};
    // Cloned before the edit below, so it keeps 2 pieces while the order goes to 3, and that
    // difference is what enables the save.
    const ManufacturingProduction loaded = order.clone();
    const auto form = ManufacturingCosting::loadedForm(loaded);
    EXPECT_FALSE(ManufacturingCosting::canSaveProduction(order, *form));
    ASSERT_TRUE(ManufacturingCosting::setPlannedInBase(order.outputs[0], 3));
    EXPECT_TRUE(ManufacturingCosting::canSaveProduction(order, *form));
    // Comparing with the encoded form and with the loaded order itself must give the same answer,
    // so callers may use either.
    EXPECT_EQ(ManufacturingCosting::canSaveProduction(order, *form),
              ManufacturingCosting::canSaveProduction(order, loaded));
}

} // namespace
