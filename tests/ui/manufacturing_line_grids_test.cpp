// The two line grids of the production order page over an order held by a
// stand-in for the page: Enter and Escape between the fields of the lines
// the order came with (a resource line has no field to land on), the entry
// rows that exist in draft only, a typed quantity written into its line, and
// the red frames of a missing lot and of shares that do not make 100 %.
#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/manufacturing_costing.h"
#include "manufacturing_field_fit.h"
#include "pages/manufacturing/manufacturing_inputs_grid.h"
#include "pages/manufacturing/manufacturing_outputs_grid.h"
#include "signed_in_user.h"
#include "theme/zavo_theme.h"
#include "wait_for.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace zavo {
namespace {

using test::waitUntil;
using Field = ManufacturingField;

// One text serves as code, name and base unit, so a line measured in it is already in its base
// unit. The lines below use "W" for weights and "U" for pieces.
Unit unitOf(const char *base)
{
    Unit unit;
    unit.code = QString::fromLatin1(base);
    unit.name = QString::fromLatin1(base);
    unit.baseUnit = QString::fromLatin1(base);
    return unit;
}

// Builds a line of weight 4.0 at a unit cost of 2.5. Whether the product is batch-managed and
// whether a lot is given are separate choices, since the grids treat a batch line with a lot, one
// without, and an ordinary line differently.
ManufacturingProductionInput productLine(const char *code, bool batch, std::optional<qint64> lot)
{
    auto line = ManufacturingProductionInput::create();
    line.lineType = QStringLiteral("COMPONENT");
    line.productId = 1;
    line.product = Product{};
    line.product->code = QString::fromLatin1(code);
    line.product->batchManagement = batch;
    line.unit = unitOf("W");
    line.weightPlanned = 4.0;
    line.unitCost = 2.5;
    line.lotId = lot;
    // The lot's id and the lot itself are filled together, so lot 30 comes with the code "L30". A
    // test that takes the lot away has to reset both.
    if (lot) {
        line.lot = Lot{};
        line.lot->id = *lot;
        line.lot->lotCode = QStringLiteral("L%1").arg(*lot);
    }
    return line;
}

// Only the pieces are set; the cost share is left to the costing, which splits it by pieces.
ManufacturingProductionOutput outputLine(double pieces)
{
    auto line = ManufacturingProductionOutput::create();
    line.productId = 2;
    line.product = Product{};
    line.unit = unitOf("U");
    line.unitPlanned = pieces;
    return line;
}

// Holds the one order that both grids read and write through ManufacturingGridHost. A grid reports
// an edit by linesChanged, which costs the order and reloads both grids; a test that writes to the
// order itself must call linesChanged or linesEdited before the grids show it.
class StandInPage : public QWidget, public ManufacturingGridHost
{
public:
    StandInPage()
    {
        order.status = QStringLiteral("D");
        auto resource = ManufacturingProductionInput::create();
        resource.lineType = QStringLiteral("RESOURCE");
        resource.resourceId = 90;
        resource.totalAmount = 12.5;
        // As loaded: nothing of it was added on the page.
        order.inputs = {productLine("SAUM01", false, std::nullopt), resource, productLine("CABI01", true, 30)};
        order.outputs = {outputLine(2), outputLine(2)};
        // Costed before the grids are made, so lineTotals has its figures whenever they first ask.
        // With true the shares are computed: two outputs of 2 pieces get 50 % each.
        totals = ManufacturingCosting::updatePrices(order, true);
        auto *row = new QHBoxLayout(this);
        inputs = new ManufacturingInputsGrid(*this, this);
        outputs = new ManufacturingOutputsGrid(*this, this);
        row->addWidget(inputs);
        row->addWidget(outputs);
        resize(1600, 700);
        // The page is itself a place for the focus: Escape from the first output's quantity ends
        // here.
        setFocusPolicy(Qt::StrongFocus);
    }

    ManufacturingProduction &workingOrder() override { return order; }
    const ManufacturingTotals &lineTotals() const override { return totals; }
    bool allocationTyped() const override { return manual; }
    bool busyFlag() const override { return false; }
    void setBusyFlag(bool) override {}
    // The path of a real edit: it is counted, the order is costed, then the grids are reloaded so
    // that they show the new totals. Shares are computed only while manual is false; otherwise the
    // typed ones are kept.
    void linesChanged() override
    {
        ++changes;
        totals = ManufacturingCosting::updatePrices(order, !manual);
        linesEdited();
    }
    // Reloads without costing or counting, so a test can set a status or a share by hand and see
    // it shown unaltered. Both grids are reloaded because an input's figures feed the outputs'
    // costs.
    void linesEdited() override
    {
        inputs->reload();
        outputs->reload();
    }
    void focusEntryOf(bool toOutputs) override
    {
        (toOutputs ? static_cast<ManufacturingLineGrid *>(outputs) : inputs)->focusEntryCode();
    }
    void focusPage() override { setFocus(Qt::OtherFocusReason); }

    ManufacturingProduction order;
    ManufacturingTotals totals;
    // True when the shares are typed: the outputs' share field can then be entered and
    // linesChanged leaves the shares alone.
    bool manual = false;
    // Counts the costed edits, so a test can tell a field that was left unchanged from one that
    // was written.
    int changes = 0;
    // Both grids are children of the page, which deletes them; these pointers own nothing.
    ManufacturingInputsGrid *inputs = nullptr;
    ManufacturingOutputsGrid *outputs = nullptr;
};

class ManufacturingGrids : public ::testing::Test
{
protected:
    // The order matters: the user is signed in before the page is built, since the rights decide
    // what can be edited. The window must be active for the focus to be where the tests look for
    // it, and both lists initialized before a field can be asked for. A failed ASSERT here keeps
    // the test body from running.
    void SetUp() override
    {
        administrator.emplace();
        page = std::make_unique<StandInPage>();
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        QApplication::setActiveWindow(page.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
        ASSERT_TRUE(waitUntil([&] {
            return page->inputs->list()->isInitialized() && page->outputs->list()->isInitialized();
        }));
    }

    // Where the focus is: a field of one grid, "page", or "" elsewhere.
    std::string focusText() const
    {
        // The casts give the list one element type, as the grids are of two classes. The field is
        // written as its number in the enum, so a failure reads like "in 2:" followed by that
        // number.
        for (ManufacturingLineGrid *grid : {static_cast<ManufacturingLineGrid *>(page->inputs),
                                            static_cast<ManufacturingLineGrid *>(page->outputs)})
            if (const auto field = grid->focusedField())
                return (grid->isOutputs() ? "out " : "in ") + std::to_string(field->line) + ":"
                       + std::to_string(int(field->field));
        return QApplication::focusWidget() == page.get() ? "page" : "";
    }
    // Must build exactly the text focusText builds, because the tests compare the two as strings.
    static std::string at(bool outputs, int line, Field field)
    {
        return (outputs ? "out " : "in ") + std::to_string(line) + ":" + std::to_string(int(field));
    }

    // The key goes to whichever widget has the focus, an open editor or the table, as a real key
    // would. Events are processed twice so that what the first pass posts is handled too; callers
    // still wait for the focus. With no focused widget the ASSERT leaves only this helper, and the
    // test goes on.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // Declared before the page, so it is destroyed after it and the page never outlives its
    // signed-in user. It is an optional because the user is signed in only in SetUp.
    std::optional<test::SignedInUser> administrator;
    std::unique_ptr<StandInPage> page;
};

// Each case puts the focus on a field, sends one key and names the field it must reach. Enter and
// Escape walk the quantities and costs, while Tab also stops at the lots and bins.
TEST_F(ManufacturingGrids, EnterAndEscapeMoveThroughTheLoadedInputLines)
{
    struct Case
    {
        int line;
        Field field;
        Qt::Key key;
        std::string expected;
    };
    // The entry row comes after the three loaded lines, so its line number equals their count.
    const int entry = 3;
    const Case cases[] = {
        {0, Field::box, Qt::Key_Return, at(false, 0, Field::unit)},
        {0, Field::unit, Qt::Key_Return, at(false, 0, Field::weight)},
        {0, Field::weight, Qt::Key_Return, at(false, 0, Field::last)}, // no lot: its cost
        {0, Field::last, Qt::Key_Return, at(false, 2, Field::box)},    // over the resource line
        {2, Field::weight, Qt::Key_Return, at(false, entry, Field::code)}, // a lot fixes its cost
        {2, Field::lot, Qt::Key_Return, at(false, 2, Field::box)},
        {2, Field::box, Qt::Key_Escape, at(false, 0, Field::last)},
        {2, Field::unit, Qt::Key_Escape, at(false, 2, Field::box)},
        {0, Field::box, Qt::Key_Escape, at(false, entry, Field::code)},
        {entry, Field::code, Qt::Key_Escape, at(false, 2, Field::weight)},
        {entry, Field::code, Qt::Key_Return, at(true, 2, Field::code)}, // empty: the outputs' code
        {0, Field::weight, Qt::Key_Tab, at(false, 0, Field::last)},
        {0, Field::last, Qt::Key_Tab, at(false, 0, Field::bin)}, // each line's bin after its fields
        {0, Field::bin, Qt::Key_Tab, at(false, 1, Field::bin)},  // a resource line has only its bin
        {1, Field::bin, Qt::Key_Tab, at(false, 2, Field::lot)},
        {2, Field::lot, Qt::Key_Backtab, at(false, 1, Field::bin)},
        {0, Field::bin, Qt::Key_Escape, at(false, 0, Field::last)},
    };
    // Every case sets its own starting field, so none depends on where the one before it ended.
    // The starting place is checked before the key, which tells a field that can't be entered from
    // a move that goes wrong.
    for (const Case &c : cases) {
        SCOPED_TRACE(at(false, c.line, c.field) + " key " + std::to_string(c.key));
        ASSERT_TRUE(page->inputs->focusField({c.line, c.field}));
        ASSERT_EQ(focusText(), at(false, c.line, c.field));
        press(c.key);
        EXPECT_TRUE(waitUntil([&] { return focusText() == c.expected; })) << focusText();
    }
    // Shift+Tab from a batch line's box reaches its lot field, ordered 10i.
    ASSERT_TRUE(page->inputs->focusField({2, Field::box}));
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier; the Backtab case in the table
    // goes without the modifier.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(waitUntil([&] { return focusText() == at(false, 2, Field::lot); })) << focusText();
    EXPECT_EQ(ManufacturingLineGrid::focusOrder({2, Field::weight}), 23);
    EXPECT_EQ(ManufacturingLineGrid::focusOrder({entry, Field::code}), 99999);
    // focusField answers false for a field the line doesn't have, and that is how a caller learns
    // there is nothing to enter.
    EXPECT_FALSE(page->inputs->focusField({1, Field::box})) << "a resource line has no quantity";
    EXPECT_FALSE(page->inputs->focusField({2, Field::last})) << "the lot sets the cost";
}

// The bin of a line's second row, rung by the keys: Space or Enter deletes
// the line, and the keys stay on the bins (the line that takes its place),
// then go to the entry row's code once the last line went.
TEST_F(ManufacturingGrids, SpaceOrEnterOnARungBinDeletesItsLine)
{
    // Taken once and read again after both deletions, so the list has to keep the same model
    // through its reloads.
    const ZavoDataListModel *model = page->inputs->list()->model();
    ASSERT_TRUE(page->inputs->focusField({0, Field::bin}));
    // A bin opens no editor: the table keeps the keyboard focus and the model's ring row tells
    // which bin the keys act on.
    EXPECT_TRUE(page->inputs->list()->table()->hasFocus());
    EXPECT_EQ(model->ringRow(), model->displayRowOfSubRow(0, 0)) << "the ring is on the bin";
    press(Qt::Key_Space);
    // The deletion is waited for, not expected at once after the key.
    ASSERT_TRUE(waitUntil([&] { return page->order.inputs.size() == 2; }));
    EXPECT_EQ(page->order.inputs[0].resourceId, 90) << "the first line went";
    EXPECT_TRUE(waitUntil([&] { return focusText() == at(false, 0, Field::bin); })) << focusText();
    EXPECT_EQ(model->ringRow(), model->displayRowOfSubRow(0, 0));

    ASSERT_TRUE(page->inputs->focusField({1, Field::bin}));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->order.inputs.size() == 1; }));
    EXPECT_EQ(page->order.inputs[0].resourceId, 90);
    EXPECT_TRUE(waitUntil([&] { return focusText() == at(false, 1, Field::code); })) << focusText();
    EXPECT_EQ(model->ringRow(), -1) << "no ring once the keys left the bins";
    EXPECT_EQ(page->order.outputs.size(), 2) << "the outputs are not touched";

    // The status is written straight into the order, so the grids learn of it only through
    // linesEdited.
    page->order.status = QStringLiteral("P");
    page->linesEdited();
    EXPECT_FALSE(page->inputs->focusField({0, Field::bin})) << "outside a draft nothing is deleted";
}

TEST_F(ManufacturingGrids, EnterAndEscapeMoveThroughTheOutputLines)
{
    struct Case
    {
        bool manual;
        int line;
        Field field;
        Qt::Key key;
        std::string expected;
    };
    const Case cases[] = {
        {false, 0, Field::box, Qt::Key_Escape, "page"},
        {false, 0, Field::weight, Qt::Key_Return, at(true, 1, Field::box)}, // the share is computed
        {false, 1, Field::weight, Qt::Key_Return, at(true, 2, Field::code)},
        {false, 2, Field::code, Qt::Key_Escape, at(true, 1, Field::weight)},
        {true, 0, Field::weight, Qt::Key_Return, at(true, 0, Field::last)}, // typed share
        {true, 0, Field::last, Qt::Key_Return, at(true, 1, Field::box)},
        {true, 0, Field::last, Qt::Key_Escape, at(true, 0, Field::weight)},
        {true, 2, Field::code, Qt::Key_Escape, at(true, 1, Field::last)}, // the last output line
        {true, 2, Field::code, Qt::Key_Return, at(false, 3, Field::code)},
    };
    // The mode is set before the reload, since that is when the grids take it up. linesEdited is
    // enough because no figure changes.
    for (const Case &c : cases) {
        SCOPED_TRACE(at(true, c.line, c.field) + (c.manual ? " manual" : " automatic"));
        page->manual = c.manual;
        page->linesEdited();
        ASSERT_TRUE(page->outputs->focusField({c.line, c.field}));
        press(c.key);
        EXPECT_TRUE(waitUntil([&] { return focusText() == c.expected; })) << focusText();
    }
}

// Lines without fields (a resource) are passed over back to the entry row's
// code; a grid with none hands Escape to the other grid's entry row.
TEST_F(ManufacturingGrids, EscapeFromAnEntryRowWithoutLinesToEnterGoesToTheOtherGrid)
{
    // Keeps only the resource line and no output. The item counts waited for include the entry
    // rows: one line and its entry row make 2 for the inputs, and the entry row alone makes 1 for
    // the outputs.
    page->order.inputs = {page->order.inputs[1]};
    page->order.outputs.clear();
    page->linesEdited();
    ASSERT_TRUE(waitUntil([&] {
        return page->inputs->table()->items().size() == 2
               && page->outputs->table()->items().size() == 1;
    }));
    ASSERT_TRUE(page->outputs->focusField({0, Field::code}));
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return focusText() == at(false, 1, Field::code); })) << focusText();
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return focusText() == at(true, 0, Field::code); })) << focusText();
}

// Follows one typed quantity all the way: Enter writes it into the order, the host costs the order
// once, both grids are reloaded, and the focus still lands on the next field of the same line.
TEST_F(ManufacturingGrids, ATypedQuantityIsCostedAndTheFocusMovesOn)
{
    ASSERT_TRUE(page->outputs->focusField({0, Field::unit}));
    auto *field = qobject_cast<ZavoTextForm *>(page->outputs->openEditor());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "2,00") << "the line's value as the page shows it";
    // The old value is selected so that the typed 6 replaces "2,00" instead of being added to it.
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), "6");
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return focusText() == at(true, 0, Field::weight); })) << focusText();
    EXPECT_EQ(page->changes, 1);
    EXPECT_DOUBLE_EQ(*page->order.outputs[0].unitPlanned, 6);
    // The pieces are now 6 and 2, so the shares are 6/8 = 75 % and 2/8 = 25 %. The second line's
    // share moves although only the first was typed.
    EXPECT_DOUBLE_EQ(page->order.outputs[0].costAllocationPercent, 75) << "6 of 8 pieces";
    EXPECT_DOUBLE_EQ(page->order.outputs[1].costAllocationPercent, 25);
    // The entry row shows the recomputed totals.
    const ZavoDataListModel *model = page->outputs->list()->model();
    // Item 2 is the entry row, after outputs 0 and 1. Its column 2 sums the pieces, 6 + 2 = 8, and
    // its column 4 the shares, 75 + 25 = 100.
    const int entryRow = model->displayRowOfItem(2);
    ASSERT_GE(entryRow, 0);
    EXPECT_EQ(model->cell(entryRow, 2)->text, "8,00");
    EXPECT_EQ(model->cell(entryRow, 4)->text, "100,00");

    // Leaving a field unchanged costs nothing again.
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return focusText() == at(true, 0, Field::unit); }));
    EXPECT_EQ(page->changes, 1);
}

// A field given the focus keeps the place the grid painted it in: its
// outline where the painted one was, its label floating on the top edge, the
// value below the label.
TEST_F(ManufacturingGrids, AFocusedNumberFieldKeepsItsOutlineAndItsLabel)
{
    for (const Field field : {Field::unit, Field::weight, Field::code}) {
        SCOPED_TRACE(int(field));
        const int line = field == Field::code ? page->outputs->lineCount() : 0;
        ASSERT_TRUE(page->outputs->focusField({line, field}));
        auto *input = qobject_cast<ZavoTextForm *>(page->outputs->openEditor());
        ASSERT_NE(input, nullptr);
        // The editor and its label share this parent, so their geometries below are in the same
        // coordinates and can be compared directly.
        QWidget *cell = input->parentWidget();
        ASSERT_NE(cell, nullptr);
        auto *label = cell->findChild<QLabel *>(QStringLiteral("cellInputLabel"));
        ASSERT_NE(label, nullptr) << "the label is shown over the focused field";
        EXPECT_TRUE(label->isVisible());
        EXPECT_FALSE(label->text().isEmpty());
        const QRect outline = input->geometry();
        EXPECT_NEAR(label->geometry().center().y(), outline.top(), 2) << "on the outline's top edge";
        // The label is centred on the outline's top edge, so half its height has to fit above the
        // outline or the cell would clip it. One pixel is allowed for rounding.
        EXPECT_GE(outline.top(), label->height() / 2 - 1) << "the outline starts below the cell's top";
        // The line edit lies inside the input, so its place is mapped to the cell before it is
        // compared with the label's.
        const QRect text(input->lineEdit()->mapTo(cell, QPoint(0, 0)), input->lineEdit()->size());
        EXPECT_GT(text.center().y(), label->geometry().bottom()) << "the value sits below the label";
        EXPECT_LE(outline.bottom(), cell->height()) << "the outline stays inside its cell";
        EXPECT_EQ(label->palette().color(QPalette::WindowText), ZavoTheme::current().primary)
            << "the focused field's label takes the focus colour";
    }
}

// Every shown row of a grid: its cells' texts and its frame.
QStringList shownRows(const ManufacturingLineGrid *grid)
{
    const ZavoDataListModel *model = grid->list()->model();
    QStringList rows;
    // A column without a cell adds nothing to the row's text. The frame's colour name comes last
    // and is empty for a row without a frame, so a frame that appears or goes also makes two
    // snapshots differ.
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            if (const ZavoDataCell *cell = model->cell(r, c))
                cells << cell->text;
        const auto decoration = model->rowDecoration(r);
        cells << (decoration && decoration->borderColor ? decoration->borderColor->name() : QString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// A change may repaint a few rows or load the list again, and either way the grid must show what a
// full load shows. The cases build on each other: each works on the order the earlier ones left,
// so their sequence is part of the expected counts.
TEST_F(ManufacturingGrids, AChangeBuildsAgainTheRowsOfTheLinesItChangesAsAWholeLoadWould)
{
    struct Case
    {
        const char *change;
        std::function<void(StandInPage &)> apply;
        bool inputsLoaded, outputsLoaded; // the whole list loaded again
        // Compared only for a list that wasn't loaded again.
        int inputRowsRepainted, outputRowsRepainted;
    };
    const Case cases[] = {
        // Both outputs' two rows (shares and costs) and the outputs' totals.
        {"an output's pieces", [](StandInPage &p) { p.order.outputs[0].unitPlanned = 6.0; },
         false, false, 0, 5},
        // Its line's two rows and the inputs' totals; every output's cost.
        {"an input's weight", [](StandInPage &p) { p.order.inputs[0].weightPlanned = 5.0; },
         false, false, 3, 5},
        {"nothing", [](StandInPage &) {}, false, false, 0, 0},
        {"a share typed short of 100 %", [](StandInPage &p) {
             // The first case left 6 and 2 pieces, so the shares stand at 75 and 25; typing 20
             // makes 95 %. Without manual, linesChanged would compute the 20 back to 25. The flag
             // stays set for the cases after this one.
             p.manual = true;
             p.order.outputs[1].costAllocationPercent = 20;
         }, false, true, 0, 0},
        {"an input added", [](StandInPage &p) { p.order.inputs.append(productLine("SEL01", false, std::nullopt)); },
         true, false, 0, 5},
        {"the status", [](StandInPage &p) { p.order.status = QStringLiteral("P"); }, true, true, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        // The spies are made anew for each case and before its change, so they don't count the
        // loads made at the end of the case before.
        QSignalSpy inputLoads(page->inputs->list()->model(), &QAbstractItemModel::modelReset);
        QSignalSpy outputLoads(page->outputs->list()->model(), &QAbstractItemModel::modelReset);
        QSignalSpy inputRepaints(page->inputs->list()->model(), &QAbstractItemModel::dataChanged);
        QSignalSpy outputRepaints(page->outputs->list()->model(), &QAbstractItemModel::dataChanged);
        c.apply(*page);
        page->linesChanged();
        EXPECT_EQ(!inputLoads.isEmpty(), c.inputsLoaded);
        EXPECT_EQ(!outputLoads.isEmpty(), c.outputsLoaded);
        const auto repaintedRows = [](const QSignalSpy &spy) {
            int rows = 0;
            // A dataChanged signal names its first and last row, both included, hence the 1: rows
            // 2 to 3 count as 2. A row repainted twice counts twice, so needless repaints fail the
            // test as well.
            for (const auto &signal : spy)
                rows += signal[1].toModelIndex().row() - signal[0].toModelIndex().row() + 1;
            return rows;
        };
        if (!c.inputsLoaded)
            EXPECT_EQ(repaintedRows(inputRepaints), c.inputRowsRepainted);
        if (!c.outputsLoaded)
            EXPECT_EQ(repaintedRows(outputRepaints), c.outputRowsRepainted);
        // The rows are noted before the full loads, which would otherwise replace the partly
        // repainted rows that are being checked.
        const QStringList inputs = shownRows(page->inputs), outputs = shownRows(page->outputs);
        page->inputs->list()->loadItems();
        page->outputs->list()->loadItems();
        EXPECT_EQ(inputs, shownRows(page->inputs));
        EXPECT_EQ(outputs, shownRows(page->outputs));
    }
}

// Away from a draft the grids only show the order: no entry row, no field to enter, and red frames
// on what is missing.
TEST_F(ManufacturingGrids, OutsideADraftTheLinesAreFramedAndTakeNothing)
{
    const QColor red = QColor::fromRgba(0xFFEF4444);
    page->order.status = QStringLiteral("P");
    // The other share is 50, so the sum is 99.99. The reload must be linesEdited: linesChanged
    // would compute the shares again and undo this value.
    page->order.outputs[1].costAllocationPercent = 49.99;
    page->linesEdited();
    EXPECT_EQ(page->inputs->table()->items().size(), 3) << "no entry row";
    EXPECT_EQ(page->outputs->table()->items().size(), 2);
    EXPECT_FALSE(page->inputs->focusField({0, Field::box}));
    EXPECT_FALSE(page->inputs->focusEntryCode());

    const ZavoDataListModel *inputs = page->inputs->list()->model();
    // Gives an invalid colour for a row without a frame, so "not red" holds both for no frame and
    // for a frame of another colour.
    const auto frameOf = [](const ZavoDataListModel *model, int row) {
        const auto decoration = model->rowDecoration(row);
        return decoration && decoration->borderColor ? *decoration->borderColor : QColor();
    };
    // The product stays batch-managed while its lot is taken away, which is the state the red
    // frame marks.
    page->order.inputs[2].lotId.reset();
    page->order.inputs[2].lot.reset();
    page->linesEdited();
    EXPECT_NE(frameOf(inputs, inputs->displayRowOfItem(0)), red) << "not batch-managed";
    EXPECT_EQ(frameOf(inputs, inputs->displayRowOfItem(2)), red) << "batch-managed without lot";
    EXPECT_EQ(frameOf(inputs, inputs->displayRowOfSubRow(2, 0)), red) << "both rows of the block";
    const ZavoDataListModel *outputs = page->outputs->list()->model();
    EXPECT_EQ(frameOf(outputs, outputs->displayRowOfItem(0)), red) << "the shares make 99.99 %";

    // The same line, still without a lot, loses its red frame once the status is a draft again;
    // the fourth item is the entry row after the three lines.
    page->order.status = QStringLiteral("D");
    page->linesEdited();
    EXPECT_NE(frameOf(inputs, inputs->displayRowOfItem(2)), red) << "a draft needs no lot yet";
    EXPECT_EQ(page->inputs->table()->items().size(), 4) << "the entry row is back";
}

// Being a draft isn't enough: the grids also ask for the right to update, and without it they act
// as they do outside a draft.
TEST_F(ManufacturingGrids, ADraftIsNotEditedByAProfileThatMayNotUpdateIt)
{
    // The profile may create and read but not update. It is signed in after the page was built by
    // the administrator, so the grids have to be reloaded to take up the new rights. As a local it
    // ends before the fixture's own user.
    const test::SignedInUser reader("OPERATOR", {Right{.key = "manufacturing", .canCreate = true, .canRead = true}});
    page->linesEdited();
    EXPECT_EQ(page->inputs->table()->items().size(), 3) << "no entry row";
    EXPECT_EQ(page->outputs->table()->items().size(), 2);
    EXPECT_FALSE(page->inputs->focusField({0, Field::box}));
    EXPECT_FALSE(page->outputs->focusField({0, Field::unit}));
    EXPECT_FALSE(page->inputs->focusEntryCode());
}

// Narrowed as the page is on a small office's screen, each field still
// shows its figure or code whole inside its outline.
TEST_F(ManufacturingGrids, EveryFiguresFieldShowsWholeOnANarrowPage)
{
    for (const int pageWidth : {1100, 1600}) {
        page->resize(pageWidth, 768);
        QApplication::processEvents();
        // The widths settle over several events, so the fields are measured only after a short
        // wait.
        QTest::qWait(50);
        for (ManufacturingLineGrid *grid : {static_cast<ManufacturingLineGrid *>(page->inputs),
                                            static_cast<ManufacturingLineGrid *>(page->outputs)}) {
            const testing::FieldFit fit = testing::manufacturingFieldFit(grid);
            // A floor on the number of fields measured: without it, a grid showing no fields would
            // have nothing cut and would pass.
            EXPECT_GE(fit.fields, 8) << "the grid shows its lines' figures";
            // Each cut field is a failure of its own, so one run names them all at both widths.
            for (const QString &cut : fit.cut)
                ADD_FAILURE() << "at " << pageWidth << ": " << cut.toStdString();
        }
    }
}

} // namespace
} // namespace zavo
