// The quantity a sale line is priced on, as the line editor derives it from
// what is typed, and the refusal of a line of nothing.
#include "helpers/sale_function_helper.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "sale_line_fixture.h"

#include <gtest/gtest.h>

using namespace zavo;
using namespace zavo::test::sale_lines;

namespace {

// A new line of an order, ordered or delivered.
struct QuantityRig
{
    explicit QuantityRig(bool confirmation = false)
        : notifier(notifierFor("O"))
        , editor(SaleLineEditor::forNew(confirmation, fields, *notifier, false))
    {}

    SaleLineFields fields;
    std::unique_ptr<SaleDetailChangeNotifier> notifier;
    std::unique_ptr<SaleLineEditor> editor;
};

struct QuantityCase
{
    const char *name;
    Product (*product)();
    // Entries in order: 'b' boxes, 'u' pieces, 'w' weight, then the text.
    std::vector<std::pair<char, const char *>> entries;
    double unit;
    double volume;
    double amount;     // at 2.00 the piece or bottle
    const char *error; // the refusal of a save, or none
};

class SaleLineQuantityRule : public ::testing::TestWithParam<QuantityCase>
{};

// What a line is priced on follows from what the clerk types, or the line
// is refused: never a line of nothing, never one priced at zero.
TEST_P(SaleLineQuantityRule, thePricedQuantityFollowsWhatIsTypedOrTheLineIsRefused)
{
    const QuantityCase c = GetParam();
    QuantityRig rig;
    rig.editor->attachProduct(c.product(), std::nullopt);
    rig.editor->onPriceEntrySubmitted("2");
    for (const auto &[kind, text] : c.entries) {
        if (kind == 'b')
            rig.editor->onBoxSubmitted(text);
        else if (kind == 'u')
            rig.editor->onUnitSubmitted(text);
        else
            rig.editor->onWeightSubmitted(text);
    }
    const SaleDetail &line = rig.editor->detail();
    EXPECT_DOUBLE_EQ(line.unit.value_or(0), c.unit);
    EXPECT_DOUBLE_EQ(line.volume.value_or(0), c.volume);
    EXPECT_DOUBLE_EQ(rig.editor->lineAmount(), c.amount);
    const QList<LineValidationError> errors = rig.editor->validate();
    const QString first = errors.isEmpty() ? QString() : errors.first().code;
    EXPECT_EQ(first, QString::fromLatin1(c.error ? c.error : ""));
    if (c.error) {
        EXPECT_EQ(rig.editor->fieldInError(errors.first()), &rig.fields.box)
            << "the focus goes to the quantity typed first, the boxes";
        EXPECT_TRUE(rig.editor->quantityRefusal(errors.first()).contains(c.product().code));
    }
}

Product lemonWithoutPieceWeight()
{
    Product p = lemonProduct();
    p.weightPerUnit.reset();
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Rules,
    SaleLineQuantityRule,
    ::testing::Values(
        QuantityCase{
            "kilosOfAPieceProductGivePieces", lemonProduct, {{'w', "1,5"}}, 15, 0, 30, nullptr},
        QuantityCase{"typedPiecesStayWhenWeighed",
                     lemonProduct,
                     {{'u', "12"}, {'w', "1,3"}},
                     12,
                     0,
                     24,
                     nullptr},
        QuantityCase{"bottlesFromCartons", bottleProduct, {{'b', "2"}}, 12, 12, 24, nullptr},
        QuantityCase{"bottlesTyped", bottleProduct, {{'u', "5"}}, 5, 5, 10, nullptr},
        QuantityCase{"nothingTyped", lemonProduct, {}, 0, 0, 0, "quantity_required"},
        QuantityCase{
            "zeroesTyped", lemonProduct, {{'b', "0"}, {'w', "0"}}, 0, 0, 0, "quantity_required"},
        QuantityCase{"weighedWithoutAPieceWeight",
                     lemonWithoutPieceWeight,
                     {{'w', "2"}},
                     0,
                     0,
                     0,
                     "priced_quantity_required"}),
    [](const auto &info) { return std::string(info.param.name); });

// A comment carries no goods, nor does a line all of whose goods wait in back-order.
TEST(SaleLineQuantityRule, aCommentOrATotalBackOrderKeepsItsZeroQuantities)
{
    QuantityRig comment;
    comment.editor->startComment("*livrer avant 8 h");
    EXPECT_TRUE(comment.editor->validate().isEmpty());

    QuantityRig remainder(true);
    remainder.editor->attachProduct(lemonProduct(), std::nullopt);
    remainder.editor->onPriceEntrySubmitted("2");
    SaleRemainder total;
    total.action = QStringLiteral("CREATE");
    total.isTotal = true;
    remainder.editor->pendingRemainder = total;
    for (const LineValidationError &error : remainder.editor->validate())
        EXPECT_NE(error.field, QStringLiteral("quantity")) << error.code.toStdString();
}

} // namespace
