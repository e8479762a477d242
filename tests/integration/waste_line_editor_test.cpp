// The waste line editor hosted alone against the demo server: the box to
// units and weight conversions by the product's or lot's packaging, the value
// of a line by its buy unit's base, the fields of an edited line, the lot
// field of a product without lots.
#include "components/selectors/zavo_lot_selector.h"
#include "components/selectors/zavo_product_selector.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "demo_folder_test.h"
#include "l10n/ui_language.h"
#include "pages/waste/waste_add_or_update_line_page.h"

#include <QTest>

namespace zavo::testing {
namespace {

using Editor = WasteAddOrUpdateLinePage;

// Hosts the editor in a test window, hands it products, lots and waste types through its take
// calls, types quantities, then reads the other fields or the line that buildLine returns. The
// small builders below make matching records: the lot belongs to product 13, and its packaging
// differs from the product's, so a result shows which of the two was used. Where a test needs a
// second editor it resets the window first, so nothing typed earlier carries over.
Product product(std::optional<double> unitPerBox, std::optional<double> weightPerBox,
                std::optional<double> weightPerUnit, bool lots = true)
{
    Product made;
    made.id = 13;
    made.code = "BOEU02";
    made.label1 = "Bavette";
    made.batchManagement = lots;
    made.boxDecimal = 2;
    made.unitDecimal = 0;
    made.weightDecimal = 3;
    made.unitPerBox = unitPerBox;
    made.weightPerBox = weightPerBox;
    made.weightPerUnit = weightPerUnit;
    made.defaultBuyUnitId = 1;
    made.defaultBuyUnit = Unit::empty("KG", "Kilo");
    made.weightedAverageStockPrice = 3.5;
    return made;
}

// Without a base the lot has no extension at all, so it brings a price but neither packaging nor
// buy unit. With one, it holds 10 units and 5 kg per box against the 12 and 6 the tests give the
// product: 2 boxes make 20 units by the lot and 24 by the product.
Lot lot(std::optional<QString> base, double price)
{
    Lot made;
    made.id = 44;
    made.lotCode = "L2601-BOEU02";
    made.productId = 13;
    made.priceExcludingVat = price;
    if (base) {
        LotExtension extension;
        extension.defaultBuyUnitId = 5;
        extension.defaultBuyUnitCode = "CT";
        extension.defaultBuyUnitName = "Carton";
        extension.defaultBuyUnitBase = *base;
        extension.unitPerBox = 10;
        extension.weightPerBox = 5;
        made.lotExtension = extension;
    }
    return made;
}

ValueItem wasteType()
{
    ValueItem item;
    item.id = 135;
    item.code = "C3";
    item.name = "Sous-produits catégorie 3";
    return item;
}

class WasteLineEditorTest : public DemoFolderTest
{
protected:
    void SetUp() override
    {
        DemoFolderTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be checked
        // here before going on.
        if (IsSkipped())
            return;
        // French makes the comma the decimal mark, which the "2,5" typed further down relies on.
        applyUiLocale(QLocale(QLocale::French, QLocale::France));
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, so this must be harmless when no locale was
        // applied.
        applyUiLocale(std::nullopt);
        DemoFolderTest::TearDown();
    }

    // Without a line the editor starts a new one; with a line it opens as an update of it. The
    // pointer is only good until window.reset(), after which a test calls this again.
    Editor *host(std::optional<WasteDeclarationDetail> line = std::nullopt)
    {
        makeWindow(QSize(800, 600));
        auto *editor = new Editor(1, std::move(line));
        hostPage(editor);
        return editor;
    }

    static void submitBoxes(Editor *editor, const QString &text)
    {
        // Tab follows the text because the conversions are read once the field has been left, as a
        // user would leave it.
        typeInto(editor->boxField(), text);
        QTest::keyClick(editor->boxField()->lineEdit(), Qt::Key_Tab);
    }
};

TEST_F(WasteLineEditorTest, BoxesAndUnitsConvertByThePackagingSource)
{
    struct Case
    {
        const char *name;
        Product product;
        std::optional<Lot> lot;
        const char *boxes;
        double units, weight;
    };
    // 2 boxes at 12 units and 6 kg give 24 and 12; by the lot's 10 and 5 they give 20 and 10. In
    // those two rows units × 0.5 would give the same kilos, so it is the last row, with no weight
    // per unit, that shows the weight coming from the boxes.
    const Case cases[] = {
        {"12 units and 6 kg per box", product(12, 6, 0.5), std::nullopt, "2", 24, 12},
        {"the lot's packaging for a lot-managed product", product(12, 6, 0.5), lot("B", 4), "2", 20, 10},
        {"no units per box: units stay", product(std::nullopt, 6, std::nullopt), std::nullopt, "2", 0, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Editor *editor = host();
        editor->takeProduct(c.product);
        if (c.lot)
            editor->takeLot(c.lot);
        submitBoxes(editor, c.boxes);
        EXPECT_DOUBLE_EQ(Editor::quantityOf(editor->unitField()->text()), c.units);
        EXPECT_DOUBLE_EQ(Editor::quantityOf(editor->weightField()->text()), c.weight);
        // Drops the window with its editor, so the next row starts from empty quantities.
        window.reset();
    }

    Editor *editor = host();
    editor->takeProduct(product(12, 6, std::nullopt));
    // The weight is typed before the units, so that leaving the units field has a value it could
    // wrongly overwrite.
    typeInto(editor->weightField(), "7");
    typeInto(editor->unitField(), "5");
    QTest::keyClick(editor->unitField()->lineEdit(), Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(Editor::quantityOf(editor->weightField()->text()), 7)
        << "no weight per unit: the weight stays";
    // The same editor takes the product again, now with 0.5 kg per unit: 4 units replace the 7
    // typed above with 2 kg. Conversion does not run backwards, so the boxes are not set to 4 /
    // 12.
    editor->takeProduct(product(12, 6, 0.5));
    typeInto(editor->unitField(), "4");
    QTest::keyClick(editor->unitField()->lineEdit(), Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(Editor::quantityOf(editor->weightField()->text()), 2.0);
    EXPECT_DOUBLE_EQ(Editor::quantityOf(editor->boxField()->text()), 0) << "units leave the boxes";
}

TEST_F(WasteLineEditorTest, ALinesValueFollowsItsPricingSource)
{
    // A picked lot of base "B" at 4, 2,5 boxes: value 10.
    Editor *editor = host();
    editor->takeProduct(product(12, 6, 0.5));
    editor->takeLot(lot("B", 4));
    editor->takeWasteType(wasteType());
    typeInto(editor->boxField(), "2,5");
    EXPECT_EQ(editor->outlinedField(), editor->boxField());
    auto line = editor->buildLine();
    // A fatal check, since the lines below dereference the optional.
    ASSERT_TRUE(line);
    EXPECT_DOUBLE_EQ(*line->wasteValue, 10);
    EXPECT_DOUBLE_EQ(line->qtyBox, 2.5);
    // The buy unit is the lot extension's, 5 and "CT", and not the product's own, 1 and "KG".
    EXPECT_EQ(line->buyUnitId, 5);
    EXPECT_EQ(line->buyUnit->code, "CT");
    EXPECT_EQ(line->lotCode, "L2601-BOEU02");
    EXPECT_EQ(line->wasteTypeCode, "C3");
    EXPECT_DOUBLE_EQ(line->qtyVolume, 0);
    window.reset();

    // A lot without extension: no buy unit, no base, the value on the units.
    editor = host();
    editor->takeProduct(product(12, 6, 0.5));
    editor->takeLot(lot(std::nullopt, 2));
    editor->takeWasteType(wasteType());
    typeInto(editor->unitField(), "3");
    line = editor->buildLine();
    ASSERT_TRUE(line);
    // The product's buy unit 1 does not step in for the lot's missing one: the id is 0 and the
    // value is 3 units × 2 = 6.
    EXPECT_EQ(line->buyUnitId, 0);
    EXPECT_FALSE(line->buyUnit.has_value());
    EXPECT_EQ(editor->outlinedField(), nullptr);
    EXPECT_DOUBLE_EQ(*line->wasteValue, 6);
    window.reset();

    // A new line without lot: no outline, yet the product's buy unit base prices it.
    editor = host();
    editor->takeProduct(product(12, 6, 0.5, false));
    editor->takeWasteType(wasteType());
    typeInto(editor->weightField(), "2");
    EXPECT_EQ(editor->outlinedField(), nullptr);
    EXPECT_FALSE(editor->lotEnabled());
    EXPECT_FALSE(editor->lotField()->isSelectorEnabled());
    line = editor->buildLine();
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->lotId.has_value());
    EXPECT_FALSE(line->lotCode.has_value());
    // With no lot to give a price, the cost is the product's weighted average stock price.
    EXPECT_DOUBLE_EQ(*line->costPrice, 3.5);
    EXPECT_DOUBLE_EQ(*line->wasteValue, 7) << "3.5 a kilo, 2 kg";

    // Without a waste type "Confirmer" builds nothing.
    editor->takeWasteType(std::nullopt);
    // The weight of 2 is still in the field, so the missing waste type alone accounts for the
    // refusal.
    EXPECT_FALSE(editor->buildLine());
}

TEST_F(WasteLineEditorTest, AnEditedLineFillsTheFieldsAndKeepsItsPricing)
{
    WasteDeclarationDetail line;
    line.declarationId = 7;
    line.productId = 13;
    line.productCode = "BOEU02";
    line.label1 = "Bavette";
    line.lotId = 44;
    line.lotCode = "L2601-BOEU02";
    line.wasteTypeId = 0;
    line.buyUnitId = 5;
    line.buyUnit = Unit::empty("CT", "Carton");
    // The base is set on the line's own unit; no takeProduct or takeLot call follows, so outline
    // and pricing have to come from the line.
    line.buyUnit->baseUnit = "B";
    line.qtyBox = 2;
    line.qtyUnit = 1.5;
    line.qtyWeight = 0.125;
    line.costPrice = 4;
    line.notes = "abîmé";
    Editor *editor = host(line);
    EXPECT_TRUE(editor->isUpdate());
    EXPECT_EQ(editor->lotField()->text(), "L2601-BOEU02");
    EXPECT_FALSE(editor->wasteTypeField()->currentItem().has_value()) << "waste type 0: none";
    EXPECT_DOUBLE_EQ(Editor::quantityOf(editor->boxField()->text()), 2);
    EXPECT_DOUBLE_EQ(Editor::quantityOf(editor->unitField()->text()), 1.5);
    EXPECT_DOUBLE_EQ(Editor::quantityOf(editor->weightField()->text()), 0.125);
    EXPECT_EQ(editor->notesField()->text(), "abîmé");
    EXPECT_EQ(editor->outlinedField(), editor->boxField());
    EXPECT_FALSE(editor->buildLine()) << "no waste type yet";
    editor->takeWasteType(wasteType());
    // 3 replaces the 2 boxes the line came with, so the value is 3 × 4 = 12, while the
    // declaration, lot and buy unit ids pass through unchanged.
    typeInto(editor->boxField(), "3");
    const auto built = editor->buildLine();
    ASSERT_TRUE(built);
    EXPECT_EQ(built->declarationId, 7);
    EXPECT_EQ(built->lotId, 44);
    EXPECT_EQ(built->buyUnitId, 5);
    EXPECT_DOUBLE_EQ(*built->wasteValue, 12) << "its own cost price, on its base";
}

// The outline of the buy unit's field never shows beside the focus border of
// another input: one border at a time reads as where the keys go.
TEST_F(WasteLineEditorTest, TheBuyUnitsOutlineGivesWayToTheFocusOfAnotherInput)
{
    WasteDeclarationDetail line;
    line.declarationId = 7;
    line.productId = 13;
    line.productCode = "BOEU02";
    line.buyUnitId = 5;
    line.buyUnit = Unit::empty("CT", "Carton");
    line.buyUnit->baseUnit = "B";
    // The window is made here rather than by host(), whose 800×600 is not the size the pixel check
    // below counts on.
    makeWindow(QSize(1920, 1080)); // the design's size: the outline two pixels wide
    auto *editor = new Editor(1, line);
    hostPage(editor);
    ASSERT_EQ(editor->outlinedField(), editor->boxField());
    // The outline is drawn around the field, so the picture has to be taken of the parent.
    QWidget *frame = editor->boxField()->parentWidget();
    // The outline's blue along the frame's left edge, outside the field.
    const auto outlineShows = [frame] {
        const QImage picture = frame->grab().toImage();
        // Counts pixels in the two leftmost columns whose blue exceeds their red by more than 60,
        // which leaves out greys and white in which the two are close.
        int hits = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < 2; ++x)
                if (qBlue(picture.pixel(x, y)) - qRed(picture.pixel(x, y)) > 60)
                    ++hits;
        // With two columns a full outline gives about two hits per row, so half the height is a
        // low bar: a frame 40 pixels high needs 21 hits out of 80.
        return hits > picture.height() / 2;
    };
    struct Case
    {
        const char *name;
        QWidget *focus;
        bool outlined;
    };
    // The last row brings the focus back to the outlined field itself, where the outline must
    // return after the three inputs that hid it.
    const Case cases[] = {
        {"the notes", editor->notesField()->lineEdit(), false},
        {"the units", editor->unitField()->lineEdit(), false},
        {"the product", editor->productField()->field()->lineEdit(), false},
        {"the boxes themselves", editor->boxField()->lineEdit(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.focus->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // Without the focus really there, the picture would say nothing about the rule, so the
        // test stops.
        ASSERT_TRUE(c.focus->hasFocus());
        EXPECT_EQ(outlineShows(), c.outlined);
    }
}

} // namespace
} // namespace zavo::testing
