// When the cells of the sale fast-entry grid are inputs, and when those
// inputs take entries.
#include "components/line_editing/zavo_row_callbacks.h"
#include "pages/sale/sale_detail_view/line_editing/sale_detail_column_editors.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "sale_line_fixture.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace zavo {
namespace {

using namespace zavo::test::sale_lines;
using Editors = SaleDetailColumnEditors;

// The line has an id, a product code and a product, which the blank row lacks. Status and free
// flag are the two values the cases vary.
SaleDetail savedFishLine(const char *status = "N", bool isFree = false)
{
    SaleDetail line;
    line.id = 55;
    line.headerId = 3;
    line.lineType = "P";
    line.status = QString::fromLatin1(status);
    line.productId = 101;
    line.productCode = "SAUMON";
    line.product = fishProduct();
    line.isFree = isFree;
    line.entryMode = "UNIT";
    return line;
}

// The first argument is null, so the answer has to come from the line alone. This is the question
// whether a cell is an input at all; whether that input takes entries is asked separately through
// enabled.
bool editableFor(const Editors::EditorPtr &editor, const SaleDetail &line)
{
    return editor->editable(nullptr, line);
}

// The code is open on the blank row and shut on the saved lines. Being free closes price and
// discount, and status R closes everything.
TEST(SaleDetailColumnEditors, WhichCellsOfALineAreInputs)
{
    struct Case
    {
        const char *name;
        SaleDetail line;
        bool code, label, lot, quantity, price, discount;
    };
    const QList<Case> cases{
        {"blank row", [] {
             // The row is filled by a lambda called on the spot, because only its status is set;
             // it has neither id nor product.
             SaleDetail line;
             line.status = "N";
             return line;
         }(), true, true, true, true, true, true},
        {"saved line", savedFishLine(), false, true, true, true, true, true},
        {"free line", savedFishLine("N", true), false, true, true, true, false, false},
        {"back-order line", savedFishLine("R"), false, false, false, false, false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(editableFor(Editors::code(), c.line), c.code) << c.name;
        EXPECT_EQ(editableFor(Editors::label1(), c.line), c.label) << c.name;
        EXPECT_EQ(editableFor(Editors::lot(), c.line), c.lot) << c.name;
        EXPECT_EQ(editableFor(Editors::box(), c.line), c.quantity) << c.name;
        EXPECT_EQ(editableFor(Editors::sellQuantity(), c.line), c.quantity) << c.name;
        EXPECT_EQ(editableFor(Editors::priceEntry(), c.line), c.price) << c.name;
        EXPECT_EQ(editableFor(Editors::discount(), c.line), c.discount) << c.name;
    }
}

TEST(SaleDetailColumnEditors, ANewRowTakesNothingButItsCodeBeforeAProduct)
{
    auto notifier = notifierFor("O");
    SaleLineFields fields;
    auto editor = SaleLineEditor::forNew(false, fields, *notifier, false);
    // The std::any holds the plain pointer, not the editor, so the editor must outlive it. The
    // pointer type matters too, as std::any gives back only the exact type stored.
    const std::any state(editor.get());
    for (const auto &[name, columnEditor] : Editors::all().asKeyValueRange()) {
        // A column without an enabled function counts as enabled; calling an empty function would
        // throw.
        const bool enabled = !columnEditor->enabled || columnEditor->enabled(state);
        EXPECT_EQ(enabled, name == "sale_det-code") << name.toStdString();
        EXPECT_NE(columnEditor->field(state), nullptr) << name.toStdString();
    }
    // Addresses are compared, not texts: the column must hand out the very field in fields, so
    // that what is typed ends up there.
    EXPECT_EQ(Editors::code()->field(state), &fields.code);
    EXPECT_EQ(Editors::sellQuantity()->field(state), &fields.targetQuantity);
    EXPECT_EQ(Editors::lot()->field(state), &fields.lotCode);

    // The same state is used again after this call. It points to the editor, so the attached
    // product is seen without building a new one.
    editor->attachProduct(lemonProduct(), std::nullopt, 1.5);
    EXPECT_TRUE(Editors::sellQuantity()->enabled(state));
    EXPECT_TRUE(Editors::priceEntry()->enabled(state));
    // Lemons are not batch-managed: no lot to enter.
    EXPECT_FALSE(Editors::lot()->enabled(state));
}

TEST(SaleDetailColumnEditors, TheLotIsEnteredForBatchManagedLinesOutsideQuotes)
{
    for (const char *status : {"O", "Q"}) {
        auto notifier = notifierFor(status);
        SaleLineFields fields;
        auto editor = SaleLineEditor::forExisting(false, fields, savedFishLine(), *notifier, false);
        // The status is wrapped before the comparison because comparing two char pointers would
        // compare addresses, not letters.
        EXPECT_EQ(Editors::lotEnabled(*editor), QLatin1String(status) != "Q") << status;
    }
}

TEST(SaleDetailColumnEditors, AnInputIsBuiltBoundToItsField)
{
    auto notifier = notifierFor("O");
    SaleLineFields fields;
    auto editor = SaleLineEditor::forExisting(false, fields, savedFishLine(), *notifier, false);
    // The text is set once before the input is built and once after, which checks both the initial
    // value and the later updates.
    fields.targetQuantity.setText("12,000");
    // Declared after the fields and the editor, the parent is destroyed before them, so an input
    // it owns never outlives the field it is bound to.
    QWidget parent;
    ZavoRowCallbacks callbacks;
    QWidget *input = Editors::sellQuantity()->build(&parent, std::any(editor.get()), std::any(callbacks));
    ASSERT_NE(input, nullptr);
    // findChild() looks only below the object it is called on, so the text box must sit inside the
    // input that build() returns.
    auto *line = input->findChild<QLineEdit *>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "12,000");
    fields.targetQuantity.setText("3,000");
    EXPECT_EQ(line->text(), "3,000");
}

} // namespace
} // namespace zavo
