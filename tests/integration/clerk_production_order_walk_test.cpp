// A production order typed by the workshop's clerk from the day's sheet: the
// orders reached from the Articles dashboard's "Transformation" tile, "Add"
// one Shift+Tab before the list, the recipe's code and Enter typed as its
// dialog opens, before its list has come; the draft opens in the inputs'
// code, where two more inputs are typed at 40 ms a key without waiting for
// the lines to answer: the code and Enter while the product is looked up,
// the boxes, the pieces and weight through Enter or typed, the cost typed
// over the tariff's, or a lot and its warehouse; then Enter on to the outputs, Tab round to
// "Validation" and Enter. The order is read back from the
// server: the recipe's lines and the typed ones, each with its figures,
// none lost, none stored twice.
#include "clerk_pages_walk.h"
#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "pages/manufacturing/manufacturing_inputs_grid.h"
#include "pages/manufacturing/manufacturing_outputs_grid.h"
#include "pages/manufacturing/manufacturing_production_detail_page.h"
#include "services/manufacturing/manufacturing_service.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using namespace std::chrono_literals;

class ClerkProductionOrderWalk : public AdminClerkWalkTest
{
protected:
    // From the orders' tile, focused first, every call the server answers
    // then 800 ms late: "Add" one Shift+Tab before the list, and the recipe's
    // code and Enter as its dialog opens; the draft then opens in the inputs'
    // code.
    void openLateDraftOfRecipe(ClerkTypist &clerk)
    {
        focusTile(QStringLiteral("/product/dashboard"), QStringLiteral("Transformation"));
        ASSERT_FALSE(HasFatalFailure());
        admin("/_Test/Fault", R"({"path": "*", "delayMs": 800})");
        clerk.key(Qt::Key_Return).pause().key(Qt::Key_Backtab, Qt::ShiftModifier).key(Qt::Key_Return).pause();
        clerk.type(QStringLiteral("SMOKED_SALMON")).key(Qt::Key_Return).pause();
    }
    // From the inputs' code, Enter on to the outputs' code, where SAUM01 is
    // typed while its product is looked up, then its 2 boxes, Enter over the
    // pieces and 4 kg typed over the weight shown, and Enter.
    static void typeSecondOutput(ClerkTypist &clerk)
    {
        clerk.key(Qt::Key_Return).pause();
        clerk.type(QStringLiteral("SAUM01")).key(Qt::Key_Return).pause();
        clerk.type(QStringLiteral("2")).key(Qt::Key_Return).pause().key(Qt::Key_Return).pause();
        clerk.key(Qt::Key_A, Qt::ControlModifier)
            .type(QStringLiteral("4"))
            .key(Qt::Key_Return)
            .pause();
    }
    // From the outputs' code, Tab round the top bar to the header's
    // "Validation", Enter, and Enter on the message that says it is saved;
    // then the order the server holds, none when it holds none.
    std::optional<ManufacturingProduction> validated(ClerkTypist &clerk)
    {
        clerk.keys(Qt::Key_Tab, 9).pause().key(Qt::Key_Return);
        clerk.pause(600ms).key(Qt::Key_Return).pause();
        return storedOrder(clerk);
    }
    // Once the clerk is done, with no dialog left: the order the page shows,
    // as the server holds it; none when the keys did not all land or the page
    // is gone.
    std::optional<ManufacturingProduction> storedOrder(ClerkTypist &clerk)
    {
        const ::testing::AssertionResult played_ = played(clerk);
        deleteFaults();
        EXPECT_TRUE(played_) << story(clerk);
        auto *page = current<ManufacturingProductionDetailPage>();
        EXPECT_NE(page, nullptr) << router()->location().toStdString() << "\n" << story(clerk);
        EXPECT_EQ(topDialog(), nullptr) << dialogText().toStdString() << "\n" << story(clerk);
        if (!played_ || !page)
            return std::nullopt;
        const auto stored = awaited(ManufacturingService::getProduction(page->production().id));
        EXPECT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
        return stored.response;
    }
};

TEST_F(ClerkProductionOrderWalk, TheInputsOfADraftTypedAtAClerksSpeedAreStoredAsTyped)
{
    struct Input
    {
        const char *code;
        const char *boxes;
        const char *pieces;
        const char *weight;
        const char *cost;
        double storedBoxes, storedWeight, storedCost; // negative: not typed, not checked
    };
    const QList<Input> typed{{"EPIC01", "2", "", "", "", 2, -1, -1}, {"LEGU03", "3", "", "10", "1,25", 3, 10, 1.25}};

    ClerkTypist clerk(*window);
    openLateDraftOfRecipe(clerk);
    ASSERT_FALSE(HasFatalFailure());
    for (const Input &line : typed) {
        clerk.type(QLatin1String(line.code)).key(Qt::Key_Return).pause();
        clerk.type(QLatin1String(line.boxes)).key(Qt::Key_Return).pause();
        clerk.type(QLatin1String(line.pieces)).key(Qt::Key_Return).pause();
        clerk.key(Qt::Key_A, Qt::ControlModifier).type(QLatin1String(line.weight)).key(Qt::Key_Return).pause();
        if (*line.cost)
            clerk.key(Qt::Key_A, Qt::ControlModifier).type(QLatin1String(line.cost));
        clerk.key(Qt::Key_Return).pause();
    }
    // Enter on the empty code goes on to the outputs.
    clerk.key(Qt::Key_Return).pause();
    const std::optional<ManufacturingProduction> stored = validated(clerk);
    ASSERT_TRUE(stored);
    const QList<ManufacturingProductionInput> &inputs = stored->inputs;
    ASSERT_EQ(inputs.size(), 2 + typed.size()) << "the recipe's two and the typed ones\n" << story(clerk);
    EXPECT_EQ(stored->outputs.size(), 1) << "the recipe's";
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const Input &line = typed[i];
        const ManufacturingProductionInput &input = inputs[2 + i];
        SCOPED_TRACE(line.code);
        EXPECT_EQ(input.product ? input.product->code : QString(), QLatin1String(line.code));
        EXPECT_DOUBLE_EQ(input.boxPlanned.value_or(0), line.storedBoxes);
        if (line.storedWeight >= 0)
            EXPECT_DOUBLE_EQ(input.weightPlanned.value_or(0), line.storedWeight);
        if (line.storedCost >= 0)
            EXPECT_DOUBLE_EQ(input.unitCost.value_or(0), line.storedCost);
    }
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

// Inputs of batch-managed products typed the same way, each with its lot:
// the code and Enter while the product is looked up, which leads to the new
// line's boxes; Shift+Tab back to its lot, the lot's code and Enter while the
// lot is looked up, and Enter on the warehouse the lot's choice of its
// warehouses offers first, which leads to the boxes; the boxes, Enter over the
// pieces, the weight typed over, and Enter on to the next code (a lot sets
// the cost). Each input is read back with its lot, the lot's warehouse and
// its figures.
TEST_F(ClerkProductionOrderWalk, InputsTypedWithTheirLotsAreStoredEachWithItsLotAndWarehouse)
{
    struct Input
    {
        const char *code;
        const char *lot;
        const char *boxes;
        const char *weight;
        qint64 storedWarehouse;
        double storedBoxes, storedWeight;
    };
    const QList<Input> typed{{"CABI01", "L2601-CABI01", "2", "3,5", 2, 2, 3.5},
                             {"MERL01", "L2601-MERL01", "1", "4", 2, 1, 4}};
    admin("/_Test/Fault", R"({"path": "/Stock/*", "delayMs": 500})");
    ClerkTypist clerk(*window);
    openLateDraftOfRecipe(clerk);
    ASSERT_FALSE(HasFatalFailure());
    for (const Input &line : typed) {
        clerk.type(QLatin1String(line.code)).key(Qt::Key_Return).pause();
        clerk.key(Qt::Key_Backtab, Qt::ShiftModifier)
            .type(QLatin1String(line.lot))
            .key(Qt::Key_Return)
            .pause();
        clerk.key(Qt::Key_Return).pause();
        clerk.type(QLatin1String(line.boxes)).key(Qt::Key_Return).pause().key(Qt::Key_Return).pause();
        clerk.key(Qt::Key_A, Qt::ControlModifier)
            .type(QLatin1String(line.weight))
            .key(Qt::Key_Return)
            .pause();
    }
    clerk.key(Qt::Key_Return).pause();
    const std::optional<ManufacturingProduction> stored = validated(clerk);
    ASSERT_TRUE(stored);
    const QList<ManufacturingProductionInput> &inputs = stored->inputs;
    ASSERT_EQ(inputs.size(), 2 + typed.size()) << "the recipe's two and the typed ones\n"
                                               << story(clerk);
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const Input &line = typed[i];
        const ManufacturingProductionInput &input = inputs[2 + i];
        SCOPED_TRACE(line.code);
        EXPECT_EQ(input.product ? input.product->code : QString(), QLatin1String(line.code));
        EXPECT_EQ(input.lot ? input.lot->lotCode : QString(), QLatin1String(line.lot));
        EXPECT_EQ(input.warehouseId, line.storedWarehouse);
        EXPECT_DOUBLE_EQ(input.boxPlanned.value_or(0), line.storedBoxes);
        EXPECT_DOUBLE_EQ(input.weightPlanned.value_or(0), line.storedWeight);
    }
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

// The outputs of a draft typed the same way: Enter on the inputs' empty
// code goes on to the outputs' code, where a second output is typed while
// its product is looked up, then its boxes, Enter over the pieces and its
// weight typed over the shown one, Enter on to the outputs' code again and
// Tab round to "Validation". The recipe's output and the typed one are read
// back, their shares of the cost whole.
TEST_F(ClerkProductionOrderWalk, TheOutputsOfADraftTypedAtAClerksSpeedAreStoredAsTyped)
{
    admin("/_Test/Fault", R"({"path": "/Product/GetByCode", "delayMs": 600})");
    ClerkTypist clerk(*window);
    openLateDraftOfRecipe(clerk);
    ASSERT_FALSE(HasFatalFailure());
    typeSecondOutput(clerk);
    const std::optional<ManufacturingProduction> stored = validated(clerk);
    ASSERT_TRUE(stored);
    const QList<ManufacturingProductionOutput> &outputs = stored->outputs;
    ASSERT_EQ(outputs.size(), 2) << "the recipe's and the typed one\n" << story(clerk);
    EXPECT_EQ(stored->inputs.size(), 2) << "the recipe's";
    const ManufacturingProductionOutput &typed = outputs[1];
    EXPECT_EQ(typed.product ? typed.product->code : QString(), QStringLiteral("SAUM01"));
    EXPECT_DOUBLE_EQ(typed.boxPlanned.value_or(0), 2);
    EXPECT_DOUBLE_EQ(typed.weightPlanned.value_or(0), 4);
    EXPECT_DOUBLE_EQ(outputs[0].weightPlanned.value_or(0), 6);
    EXPECT_NEAR(outputs[0].costAllocationPercent + typed.costAllocationPercent, 100, 0.001);
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

// A resource added to a draft at a clerk's speed, the server 800 ms late on
// every call: "Ajouter ressource" clicked once the draft is shown, the
// resource's code and Enter typed as its dialog opens, before its list has
// come, then the amount and Enter; "Validation" clicked and Enter on the
// message that says it is saved. The resource is read back with its amount.
TEST_F(ClerkProductionOrderWalk, AResourceTypedAtAClerksSpeedIsStoredWithItsAmount)
{
    ClerkTypist clerk(*window);
    openLateDraftOfRecipe(clerk);
    ASSERT_FALSE(HasFatalFailure());
    const auto clickOnPage = [this](const char *name) {
        auto *page = current<ManufacturingProductionDetailPage>();
        ASSERT_NE(page, nullptr) << router()->location().toStdString();
        click(page->findChild<QAbstractButton *>(QLatin1String(name)));
    };
    clerk.pause(4s).act(QStringLiteral("Ajouter ressource"),
                        [&] { clickOnPage("productionAddResourceButton"); });
    clerk.type(QStringLiteral("SMOKER")).key(Qt::Key_Return).pause();
    clerk.type(QStringLiteral("35")).key(Qt::Key_Return).pause(2s);
    clerk.act(QStringLiteral("Validation"), [&] { clickOnPage("productionValidateButton"); });

    clerk.pause(2s).key(Qt::Key_Return).pause();
    const std::optional<ManufacturingProduction> stored = storedOrder(clerk);
    ASSERT_TRUE(stored);
    const QList<ManufacturingProductionInput> &inputs = stored->inputs;
    ASSERT_EQ(inputs.size(), 3) << "the recipe's two and the resource\n" << story(clerk);
    EXPECT_EQ(inputs[2].lineType, ManufacturingLineType::resource);
    EXPECT_EQ(inputs[2].resourceId, 91) << "SMOKER";
    EXPECT_DOUBLE_EQ(inputs[2].totalAmount.value_or(0), 35);
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

// The recipe's own quantities typed over by a clerk who clicks each weight,
// types it and clicks "Validation" right after the last one, the server
// 800 ms late: a second output typed first by the keys, then the weight of
// the recipe's component and that of its own output. The order is stored
// with the weights typed and the outputs' shares of the cost those weights
// make, not the shares of the weights before.
TEST_F(ClerkProductionOrderWalk, RecipeWeightsTypedOverThenValidatedAtOnceAreStoredWithTheirShares)
{
    ClerkTypist clerk(*window);
    openLateDraftOfRecipe(clerk);
    ASSERT_FALSE(HasFatalFailure());
    typeSecondOutput(clerk);
    clerk.pause(4s);
    const auto shownPage = [this] {
        auto *page = current<ManufacturingProductionDetailPage>();
        EXPECT_TRUE(page && page->isLoaded()) << router()->location().toStdString();
        return page && page->isLoaded() ? page : nullptr;
    };
    const auto clickWeight = [shownPage](bool outputs, int line) {
        ManufacturingProductionDetailPage *page = shownPage();
        if (!page)
            return;
        ManufacturingLineGrid *grid = outputs
                                          ? static_cast<ManufacturingLineGrid *>(page->outputsGrid())
                                          : page->inputsGrid();
        const ZavoDataListModel *model = grid->list()->model();
        ZavoDataListView *table = grid->list()->table();
        const QRect cell = table->visualRect(model->index(model->displayRowOfSubRow(line, 0), 3));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    };
    clerk.act(QStringLiteral("the component's weight"), [clickWeight] { clickWeight(false, 0); });
    clerk.key(Qt::Key_A, Qt::ControlModifier).type(QStringLiteral("12")).pause();
    clerk.act(QStringLiteral("the recipe output's weight"), [clickWeight] { clickWeight(true, 0); });
    clerk.key(Qt::Key_A, Qt::ControlModifier).type(QStringLiteral("2"));
    clerk.act(QStringLiteral("Validation"), [shownPage] {
        if (ManufacturingProductionDetailPage *page = shownPage())
            click(page->validateButton());
    });
    clerk.pause(3s).key(Qt::Key_Return).pause();
    const std::optional<ManufacturingProduction> stored = storedOrder(clerk);
    ASSERT_TRUE(stored);
    const ManufacturingProduction &order = *stored;
    ASSERT_EQ(order.inputs.size(), 2) << "the recipe's\n" << story(clerk);
    ASSERT_EQ(order.outputs.size(), 2) << "the recipe's and the typed one\n" << story(clerk);
    EXPECT_DOUBLE_EQ(order.inputs[0].weightPlanned.value_or(0), 12);
    EXPECT_DOUBLE_EQ(order.outputs[0].weightPlanned.value_or(0), 2);
    EXPECT_DOUBLE_EQ(order.outputs[1].weightPlanned.value_or(0), 4);
    // Shared by weight: 2 kg and 4 kg of the 6 made.
    EXPECT_NEAR(order.outputs[0].costAllocationPercent, 33.33, 0.006);
    EXPECT_NEAR(order.outputs[1].costAllocationPercent, 66.67, 0.006);
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

} // namespace
} // namespace zavo::testing
