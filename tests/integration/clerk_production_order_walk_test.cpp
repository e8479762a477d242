// A production order typed by the workshop's clerk from the day's sheet: the
// orders reached from the Articles dashboard's "Transformation" tile, "Add"
// one Shift+Tab before the list, the recipe's code and Enter typed as its
// dialog opens, before its list has come; the draft opens in the inputs'
// code, where two more inputs are typed at 40 ms a key without waiting for
// the lines to answer: the code and Enter while the product is looked up,
// the boxes, the pieces and weight through Enter or typed, the cost typed
// over the tariff's; then Enter on to the outputs, Tab round to
// "Validation" and Enter. The order is read back from the
// server: the recipe's lines and the typed ones, each with its figures,
// none lost, none stored twice.
#include "clerk_pages_walk.h"
#include "pages/manufacturing/manufacturing_production_detail_page.h"
#include "services/manufacturing/manufacturing_service.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using namespace std::chrono_literals;

class ClerkProductionOrderWalk : public AdminClerkWalkTest
{};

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

    focusTile(QStringLiteral("/product/dashboard"), QStringLiteral("Transformation"));
    ASSERT_FALSE(HasFatalFailure());
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 120})");
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).pause().key(Qt::Key_Backtab, Qt::ShiftModifier).key(Qt::Key_Return).pause();
    clerk.type(QStringLiteral("SMOKED_SALMON")).key(Qt::Key_Return).pause();
    for (const Input &line : typed) {
        clerk.type(QLatin1String(line.code)).key(Qt::Key_Return).pause();
        clerk.type(QLatin1String(line.boxes)).key(Qt::Key_Return).pause();
        clerk.type(QLatin1String(line.pieces)).key(Qt::Key_Return).pause();
        clerk.key(Qt::Key_A, Qt::ControlModifier).type(QLatin1String(line.weight)).key(Qt::Key_Return).pause();
        if (*line.cost)
            clerk.key(Qt::Key_A, Qt::ControlModifier).type(QLatin1String(line.cost));
        clerk.key(Qt::Key_Return).pause();
    }
    // Enter on the empty code goes on to the outputs; from their code, Tab
    // goes round the top bar to the header's "Validation". Enter, and Enter
    // on the message that says it is saved.
    clerk.key(Qt::Key_Return).pause().keys(Qt::Key_Tab, 9).pause().key(Qt::Key_Return);
    clerk.pause(600ms).key(Qt::Key_Return).pause();
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);
    auto *page = current<ManufacturingProductionDetailPage>();
    ASSERT_NE(page, nullptr) << router()->location().toStdString() << "\n" << story(clerk);
    EXPECT_EQ(topDialog(), nullptr) << dialogText().toStdString();

    const auto stored = awaited(ManufacturingService::getProduction(page->production().id));
    ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
    const QList<ManufacturingProductionInput> &inputs = stored.response->inputs;
    ASSERT_EQ(inputs.size(), 2 + typed.size()) << "the recipe's two and the typed ones\n" << story(clerk);
    EXPECT_EQ(stored.response->outputs.size(), 1) << "the recipe's";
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

} // namespace
} // namespace zavo::testing
