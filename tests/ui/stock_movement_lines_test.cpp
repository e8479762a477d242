// The movement editor's lines card without a server: what a typed quantity
// does to a line through the lot's packaging, the lots added and removed, the
// locked card of a movement past its draft, and the lot choice's dialog,
// whose Escape validates the ticks like its button.
#include "components/selectors/list_pickers.h"
#include "components/selectors/lot_list_modal_controller.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "pages/stock/stock_movement_lines_card.h"
#include "theme/components/zavo_elevated_button.h"
#include "wait_for.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace zavo {
namespace {

using test::waitUntil;

// Checks the movement lines at two levels. Plain MovementDetail values go through the card's
// static quantity rules, while the fixture's tests drive a shown StockMovementLinesCard. The card
// edits the fixture's `lines` list in place, so the tests read results there and look at the table
// only for what it displays. The table and the dialogs catch up through the event loop, hence the
// waits before their state is read. For the lot choice, a test presets TickedLots::ticked, calls
// selectLots(), closes the dialog and then looks at `lines`.
Lot packedLot(qint64 id,
              std::optional<double> unitPerBox,
              std::optional<double> weightPerBox,
              std::optional<double> weightPerUnit)
{
    Lot lot;
    lot.id = id;
    lot.lotCode = QStringLiteral("L%1").arg(id);
    lot.productId = 100 + id;
    lot.productCode = QStringLiteral("P%1").arg(id);
    lot.label1 = QStringLiteral("Produit %1").arg(id);
    LotExtension packing;
    packing.unitPerBox = unitPerBox;
    packing.weightPerBox = weightPerBox;
    packing.weightPerUnit = weightPerUnit;
    lot.lotExtension = packing;
    // The figures are chosen for the stock cells: a negative count and a fractional weight must
    // come out as "-3" and "12,500". Warehouse 1 is the one main() returns.
    Stock stock;
    stock.warehouseId = 1;
    stock.totalBox = 40;
    stock.totalUnit = -3;
    stock.totalWeight = 12.5;
    lot.stocks = QList<Stock>{stock};
    return lot;
}

// Leaves the quantities at their defaults but attaches the lot record itself, which is where
// applyQuantity finds the packaging.
MovementDetail lineOf(const Lot &lot)
{
    MovementDetail line;
    line.lotId = lot.id;
    line.lotCode = lot.lotCode;
    line.lot = lot;
    return line;
}

// Conversion runs one way: boxes set pieces and weight, pieces set weight, and weight sets nothing
// else. A missing packaging figure leaves the dependent quantity as it was, so 4 boxes without
// packaging keep 7 pieces and 9 kg. Pieces are rounded to whole numbers: 3 boxes of 2.5 make 7.5,
// stored as 8.
TEST(StockMovementQuantities, ATypedQuantityFollowsTheLotsPackaging)
{
    struct Case
    {
        const char *name;
        std::optional<Lot> lot;
        MovementMeasure measure;
        double typed;
        double box, unit, weight; // the line afterwards, from 1 box, 7 pieces, 9 kg
    };
    const Case cases[] = {
        {"boxes: pieces and weight follow", packedLot(1, 12, 6.5, 0.5), MovementMeasure::box, 2, 2, 24, 13},
        {"3 boxes of 6 pieces", packedLot(1, 6, std::nullopt, std::nullopt), MovementMeasure::box, 3, 3, 18, 9},
        {"boxes without packaging", packedLot(1, std::nullopt, std::nullopt, std::nullopt), MovementMeasure::box, 4, 4, 7, 9},
        // A figure of 0 is a figure: the shared rule gives 0 pieces and 0 kg.
        {"a packaging of 0 a box", packedLot(1, 0, 0, std::nullopt), MovementMeasure::box, 3, 3, 0, 0},
        {"pieces: the weight follows", packedLot(1, 12, 6.5, 0.25), MovementMeasure::unit, 5, 1, 5, 1.25},
        {"pieces without a weight per piece", packedLot(1, 12, 6.5, std::nullopt), MovementMeasure::unit, 5, 1, 5, 9},
        {"weight alone", packedLot(1, 12, 6.5, 0.5), MovementMeasure::weight, 2.125, 1, 7, 2.125},
        {"no lot record", std::nullopt, MovementMeasure::box, 2, 2, 7, 9},
        {"pieces rounded whole", packedLot(1, 2.5, std::nullopt, std::nullopt), MovementMeasure::box, 3, 3, 8, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without a lot the line carries no record to convert with, so typing 2 boxes must change
        // the boxes alone and keep 7 pieces and 9 kg.
        MovementDetail line = c.lot ? lineOf(*c.lot) : MovementDetail{};
        line.box = 1;
        line.unit = 7;
        line.weight = 9;
        StockMovementLinesCard::applyQuantity(line, c.measure, c.typed);
        EXPECT_DOUBLE_EQ(line.box, c.box);
        EXPECT_DOUBLE_EQ(line.unit, c.unit);
        EXPECT_DOUBLE_EQ(line.weight, c.weight);
        EXPECT_DOUBLE_EQ(line.volume, 0);
    }
}

TEST(StockMovementQuantities, CellsShowTheirDecimalsAfterAComma)
{
    // The measure alone fixes the number of decimals: three for a weight, five for a volume, none
    // for boxes and pieces. Trailing zeros are kept, so 13 kg reads "13,000".
    EXPECT_EQ(StockMovementLinesCard::quantityText(13, MovementMeasure::weight), "13,000");
    EXPECT_EQ(StockMovementLinesCard::quantityText(2.5, MovementMeasure::weight), "2,500");
    EXPECT_EQ(StockMovementLinesCard::quantityText(0.125, MovementMeasure::volume), "0,12500");
    EXPECT_EQ(StockMovementLinesCard::quantityText(24, MovementMeasure::unit), "24");
    EXPECT_EQ(StockMovementLinesCard::quantityText(0, MovementMeasure::box), "0");
}

// A lot list standing in for the real one: two lots, both ticked, and Escape
// hands over to the dialog's closing callback as the real list does.
class TickedLots
    : public QWidget
    , public LotListView
{
public:
    TickedLots(const PickerRequest &request, PickerCallbacks callbacks)
        : m_controller(request.lotController)
        , m_callbacks(std::move(callbacks))
    {
        // The Escape test finds the list in the dialog by this name; changing one means changing
        // the other.
        setObjectName(QStringLiteral("tickedLots"));
        setFocusPolicy(Qt::StrongFocus);
        if (m_controller)
            m_controller->attach(this);
    }
    // The controller was handed a pointer to this view, so it has to let go of it before the
    // widget is gone.
    ~TickedLots() override
    {
        if (m_controller)
            m_controller->detach(this);
    }
    QList<Lot> selectedLots() const override { return ticked; }
    bool replaceProduct() const override { return false; }
    void reload() override {}

    // Static because the dialog builds the list through the installed picker, before a test could
    // reach the instance. The value outlives a test, so it is set anew before each dialog that
    // opens.
    static inline QList<Lot> ticked;
    static inline PickerRequest lastRequest;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Returning here keeps the key from QWidget::keyPressEvent, which ignores it and so passes
        // it on to the parent: one Escape would then be handled twice. Other keys do take that
        // path.
        if (event->key() == Qt::Key_Escape && m_callbacks.onCancel) {
            m_callbacks.onCancel();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    LotListModalController *m_controller;
    PickerCallbacks m_callbacks;
};

// The layout gives the card to the window, so resetting `window` deletes both. The card works on
// `lines`, which therefore has to outlive it; TearDown drops the window while the list still
// exists.
class StockMovementLinesCardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(1600, 900);
        auto *layout = new QVBoxLayout(window.get());
        card = new StockMovementLinesCard(lines);
        layout->addWidget(card);
        window->show();
        // Keyboard focus needs an active window, and the tests that type or press Escape depend on
        // it. If the window is not exposed, the fatal assertion in SetUp keeps the test body from
        // running.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The request is copied before the list is built, so a test can check what the card asked
        // for once the dialog is up.
        ListPickers::install(PickerKind::lot, [](const PickerRequest &request, PickerCallbacks callbacks) {
            TickedLots::lastRequest = request;
            return new TickedLots(request, std::move(callbacks));
        });
    }
    void TearDown() override
    {
        // The picker is registered through a static call and not on the card, so it would
        // otherwise stay in place for later tests.
        ListPickers::install(PickerKind::lot, nullptr);
        window.reset();
        QApplication::processEvents();
    }
    Warehouse main() const
    {
        Warehouse warehouse;
        warehouse.id = 1;
        warehouse.code = QStringLiteral("MAIN");
        warehouse.warehouseType = QStringLiteral("STANDARD");
        return warehouse;
    }
    ModalLayer *dialog() const { return ModalLayer::topLayer(window.get()); }
    // Tells only that no load is running. Where the number of rows matters, the tests also wait
    // for the item count.
    bool settled() const { return !card->table()->isLoading(); }

    QList<MovementDetail> lines;
    StockMovementLinesCard *card = nullptr;
    std::unique_ptr<QWidget> window;
};

TEST_F(StockMovementLinesCardTest, LotsAreAddedOnceAndTickedLinesRemovedTogether)
{
    EXPECT_FALSE(card->addLotsButton()->isEnabled()) << "no source yet";
    EXPECT_FALSE(card->removeLotsButton()->isVisible());
    card->setSource(main());
    EXPECT_TRUE(card->addLotsButton()->isEnabled());
    card->addLots({packedLot(1, 12, 6.5, 0.5), packedLot(2, 6, 3, 0.5)});
    // Lot 2 comes a second time and must be skipped by its id, while lot 3 is appended: lots 1, 2
    // and 3 make three lines, not four.
    card->addLots({packedLot(2, 6, 3, 0.5), packedLot(3, 1, 1, 1)});
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].lotId, 1);
    EXPECT_EQ(lines[1].lotId, 2);
    EXPECT_EQ(lines[2].lotId, 3);
    EXPECT_EQ(card->titleLabel()->text(), "Lots sélectionnés (3)");
    ASSERT_TRUE(waitUntil([this] { return settled() && card->table()->items().size() == 3; }));
    EXPECT_TRUE(card->removeLotsButton()->isVisible());
    EXPECT_FALSE(card->removeLotsButton()->isEnabled()) << "nothing ticked";

    // The stock of the lot beside the quantities, with its sign and decimals.
    const ZavoDataRow row = card->table()->config().rowBuilder(card->table()->items()[0], 0);
    // Cells 3, 5 and 7 hold the lot's stock of boxes, pieces and weight, as set by packedLot; the
    // line's own quantities have cells of their own, such as 8 for the weight.
    EXPECT_EQ(row.row.cells[3].text, "40");
    EXPECT_EQ(row.row.cells[5].text, "-3");
    EXPECT_EQ(row.row.cells[7].text, "12,500");
    EXPECT_EQ(row.row.cells[2].text, "Produit 1");

    // The two ticked rows are not neighbours on purpose: once row 0 is removed, the former row 2
    // sits at index 1, so a removal by stale index would take the wrong line or miss one.
    card->table()->toggleSelection(0, true);
    card->table()->toggleSelection(2, true);
    EXPECT_TRUE(card->removeLotsButton()->isEnabled());
    card->removeSelectedLots();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].lotId, 2) << "the remaining line keeps its place";
    EXPECT_EQ(card->titleLabel()->text(), "Lots sélectionnés (1)");
    // This also shows that the removal cleared the ticks: a leftover tick on row 0 would now take
    // lot 2 away.
    card->removeSelectedLots(); // nothing ticked: a warning, nothing removed
    EXPECT_EQ(lines.size(), 1);
}

TEST_F(StockMovementLinesCardTest, AQuantityTypedInItsCellConvertsAndMovesOn)
{
    card->setSource(main());
    card->addLots({packedLot(1, 12, 6.5, 0.5)});
    ASSERT_TRUE(waitUntil([this] { return settled() && card->table()->items().size() == 1; }));
    ZavoNumberForm *boxes = card->editQuantity(0, MovementMeasure::box);
    ASSERT_NE(boxes, nullptr);
    boxes->lineEdit()->setFocus();
    // Selecting the content makes the typed "2" replace the figure already in the field instead of
    // being added to it.
    boxes->lineEdit()->selectAll();
    QTest::keyClicks(boxes->lineEdit(), "2");
    QTest::keyClick(boxes->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return lines[0].box == 2; }));
    EXPECT_EQ(lines[0].unit, 24);
    EXPECT_EQ(lines[0].weight, 13);
    ZavoNumberForm *pieces = nullptr;
    // The field is asked for again at each try, since the one for the pieces opens only after the
    // commit. Its name ends in the row and the measure: row 0, measure 1.
    ASSERT_TRUE(waitUntil([&] {
        pieces = card->openQuantityField();
        return pieces && pieces->objectName() == "movementQuantity_0_1";
    })) << "Enter goes on to the pieces";
    EXPECT_EQ(pieces->text(), "24");
    const ZavoDataRow row = card->table()->config().rowBuilder(card->table()->items()[0], 0);
    EXPECT_EQ(row.row.cells[8].text, "13,000");

    // A cleared field that is left commits 0.
    pieces->lineEdit()->clear();
    card->finishEditing();
    EXPECT_EQ(lines[0].unit, 0);
    EXPECT_EQ(lines[0].box, 2) << "pieces never change the boxes";
}

TEST_F(StockMovementLinesCardTest, ALockedCardChangesNothing)
{
    card->setSource(main());
    card->addLots({packedLot(1, 12, 6.5, 0.5)});
    ASSERT_TRUE(waitUntil([this] { return settled(); }));
    // Ticked before the lock, so that the remove button's disabled state below comes from the lock
    // and not from an empty selection.
    card->table()->toggleSelection(0, true);
    card->setEditable(false);
    ASSERT_TRUE(waitUntil([this] { return settled(); }));
    EXPECT_FALSE(card->table()->options().showCheckbox);
    EXPECT_FALSE(card->addLotsButton()->isEnabled());
    EXPECT_FALSE(card->removeLotsButton()->isEnabled());
    EXPECT_EQ(card->editQuantity(0, MovementMeasure::box), nullptr);
    card->setEditable(true);
    EXPECT_TRUE(card->table()->options().showCheckbox);
    EXPECT_NE(card->editQuantity(0, MovementMeasure::weight), nullptr);
}

TEST_F(StockMovementLinesCardTest, EscapeInTheLotChoiceAddsTheTickedLotsAsTheButtonDoes)
{
    card->setSource(main());
    card->addLots({packedLot(1, 12, 6.5, 0.5)});
    // Written straight into the shared list as a marker: if choosing lot 1 again replaced its
    // line, the 4 would be lost.
    lines[0].box = 4;

    // The button with nothing ticked closes the dialog and adds nothing.
    TickedLots::ticked = {};
    card->selectLots();
    ASSERT_TRUE(waitUntil([this] { return dialog() != nullptr; }));
    EXPECT_EQ(TickedLots::lastRequest.warehouseId, 1);
    EXPECT_TRUE(TickedLots::lastRequest.multipleSelection);
    EXPECT_TRUE(TickedLots::lastRequest.distinctWarehouse);
    auto *confirm = dialog()->findChild<ZavoElevatedButton *>("movementLotConfirm");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), "Valider la sélection");
    confirm->click();
    ASSERT_TRUE(waitUntil([this] { return dialog() == nullptr; }));
    EXPECT_EQ(lines.size(), 1);

    // Escape in the list with two lots ticked, one already moved: the other is added.
    TickedLots::ticked = {packedLot(1, 12, 6.5, 0.5), packedLot(5, 6, 3, 0.5)};
    card->selectLots();
    ASSERT_TRUE(waitUntil([this] { return dialog() != nullptr; }));
    // By its name: a class without its own meta-object is not told from
    // any other widget by findChild.
    auto *list = dynamic_cast<TickedLots *>(dialog()->findChild<QWidget *>("tickedLots"));
    ASSERT_NE(list, nullptr);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return dialog() == nullptr; }));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].box, 4) << "the line already there keeps its quantities";
    EXPECT_EQ(lines[1].lotId, 5);
    EXPECT_EQ(lines[1].box, 0);
    ASSERT_TRUE(waitUntil([this] { return settled() && card->table()->items().size() == 2; }));

    // Escape elsewhere in the dialog (its button) validates too.
    TickedLots::ticked = {packedLot(6, 6, 3, 0.5)};
    card->selectLots();
    ASSERT_TRUE(waitUntil([this] { return dialog() != nullptr; }));
    // Looked up again because the earlier pointer belonged to the first dialog, which has closed
    // since.
    confirm = dialog()->findChild<ZavoElevatedButton *>("movementLotConfirm");
    confirm->setFocus();
    QTest::keyClick(confirm, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return dialog() == nullptr; }));
    EXPECT_EQ(lines.size(), 3);

    // The source is required.
    card->setSource(std::nullopt);
    // Called directly, past the disabled button, so the method itself has to refuse. Pending
    // events are then run to give a dialog opened late the chance to show up before its absence is
    // checked.
    card->selectLots();
    QApplication::processEvents();
    EXPECT_EQ(dialog(), nullptr);
}

} // namespace
} // namespace zavo
