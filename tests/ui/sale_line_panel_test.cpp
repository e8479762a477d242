// The sale line panel: which controls a line state enables, the margins and
// the line total it computes, and the fields it hands to the line editor.
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "helpers/sale_function_helper.h"
#include "image_difference.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel_displays.h"
#include "sale_line_fixture.h"
#include "styles/readable_ink.h"
#include "text_walk.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace zavo;
using namespace zavo::test::sale_lines;

namespace {

// The enabled controls, by name, in a fixed order.
QStringList enabledControls(const SaleLinePanelControls &c)
{
    // The names are joined in this order and compared as one text, so the expected lists below
    // must keep the same order. A new control needs an entry here and, if the base line enables
    // it, one in kAllEntries. The flags that show or hide rows are not listed; a separate test
    // checks them.
    const QList<std::pair<const char *, bool>> all{
        {"label1", c.label1},
        {"label2", c.label2},
        {"additionalInfo", c.additionalInfo},
        {"lot", c.lot},
        {"warehouse", c.warehouse},
        {"lotInfo", c.lotInfo},
        {"stockDetail", c.stockDetail},
        {"preparation", c.preparation},
        {"instructions", c.instructions},
        {"box", c.box},
        {"unit", c.unit},
        {"weight", c.weight},
        {"tare", c.tare},
        {"netWeightBilling", c.netWeightBilling},
        {"grossPrice", c.grossPrice},
        {"grossWeight", c.grossWeight},
        {"free", c.free},
        {"priceDetail", c.priceDetail},
        {"priceEntry", c.priceEntry},
        {"discount", c.discount},
        {"delete", c.deleteButton},
        {"remainder", c.remainderButton},
        {"cancel", c.cancelButton},
        {"save", c.saveButton},
    };
    QStringList names;
    for (const auto &[name, enabled] : all)
        if (enabled)
            names.append(QString::fromLatin1(name));
    return names;
}

// A saved product line open for entry in a confirmed order: splittable, not
// managed by lot, three warehouses, free lines allowed.
SaleLinePanelFacts editingLine()
{
    // Facts not named here keep their defaults. One of them matters to the cases below: splittable
    // starts as true, which is why a case has to switch it off to close the unit, the weight and
    // the tare.
    SaleLinePanelFacts f;
    f.hasLine = true;
    f.isEditing = true;
    f.isNew = false;
    f.canSetIsFreeInLine = true;
    f.confirmationMode = true;
    f.canOpenRemainder = true;
    f.warehouseCount = 3;
    return f;
}

// One line state and the controls it must enable. The name also becomes the end of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct EnablingCase
{
    const char *name;
    SaleLinePanelFacts facts;
    // "ALL" stands for kAllEntries, and an empty text means that no control is enabled.
    const char *enabled; // space-separated control names
};

// The facts are taken by value, so each case changes its own copy and the base line stays as it
// was for the next one.
SaleLinePanelFacts with(SaleLinePanelFacts f, const std::function<void(SaleLinePanelFacts &)> &change)
{
    change(f);
    return f;
}

// The lot and its information are left out, because the base line is not managed by lot and has
// none. Each piece of the literal ends with a space; without it two names would run together where
// the pieces join.
const QString kAllEntries = QStringLiteral(
    "label1 label2 additionalInfo warehouse stockDetail preparation instructions box unit weight tare "
    "netWeightBilling grossPrice grossWeight free priceDetail priceEntry discount delete remainder "
    "cancel save");

class SaleLinePanelEnabling : public ::testing::TestWithParam<EnablingCase>
{};

TEST_P(SaleLinePanelEnabling, enablesTheControlsOfTheLineState)
{
    const EnablingCase &c = GetParam();
    const QString expected = QString::fromLatin1(c.enabled) == u"ALL" ? kAllEntries
                                                                       : QString::fromLatin1(c.enabled);
    // simplified() evens out the spaces of the expected text only. The names and their order must
    // match exactly, so a control that is enabled without being listed fails as surely as one that
    // stays closed.
    EXPECT_EQ(enabledControls(saleLinePanelControls(c.facts)).join(' '), expected.simplified());
}

// Apart from the first case, which has no line at all, each case starts from editingLine() and
// changes a few facts. What its list lacks or adds against kAllEntries is the effect of those
// facts.
INSTANTIATE_TEST_SUITE_P(
    LineStates,
    SaleLinePanelEnabling,
    ::testing::Values(
        EnablingCase{"noLineBetweenTwoEntries", SaleLinePanelFacts{}, ""},
        EnablingCase{"lineShownNotEditing",
                     with(editingLine(),
                          [](SaleLinePanelFacts &f) {
                              // Out of entry only the information and the remainder stay open.
                              // hasLot alone opens lotInfo here, while the lot entry itself stays
                              // closed.
                              f.isEditing = false;
                              f.hasLot = true;
                          }),
                     "additionalInfo lotInfo stockDetail priceDetail remainder"},
        EnablingCase{"editingASavedLine", editingLine(), "ALL"},
        EnablingCase{"editingANewLineHasNoDelete",
                     with(editingLine(), [](SaleLinePanelFacts &f) { f.isNew = true; }),
                     "label1 label2 additionalInfo warehouse stockDetail preparation instructions box "
                     "unit weight tare netWeightBilling grossPrice grossWeight free priceDetail "
                     "priceEntry discount remainder cancel save"},
        EnablingCase{"batchManagedLineOpensTheLot",
                     with(editingLine(), [](SaleLinePanelFacts &f) { f.batchManagement = true; }),
                     "label1 label2 additionalInfo lot warehouse stockDetail preparation instructions "
                     "box unit weight tare netWeightBilling grossPrice grossWeight free priceDetail "
                     "priceEntry discount delete remainder cancel save"},
        EnablingCase{"commentLineOnlyItsDesignation",
                     with(editingLine(),
                          [](SaleLinePanelFacts &f) {
                              // The remainder is closed by its own fact here, so this case does
                              // not show whether a comment line would close it by itself.
                              f.isComment = true;
                              f.canOpenRemainder = false;
                          }),
                     "label1 delete cancel save"},
        EnablingCase{"remainderLineKeepsItsTexts",
                     with(editingLine(),
                          [](SaleLinePanelFacts &f) {
                              // Lot management is on and the lot still stays closed: being a
                              // remainder outweighs it.
                              f.isRemainder = true;
                              f.batchManagement = true;
                          }),
                     "label1 label2 additionalInfo stockDetail preparation instructions priceDetail "
                     "delete remainder cancel save"},
        EnablingCase{"notSplittableOnlyBoxes",
                     with(editingLine(), [](SaleLinePanelFacts &f) { f.splittable = false; }),
                     "label1 label2 additionalInfo warehouse stockDetail preparation instructions box "
                     "netWeightBilling grossPrice grossWeight free priceDetail priceEntry discount delete "
                     "remainder cancel save"},
        EnablingCase{"quoteHasNoLotNorWarehouse",
                     with(editingLine(),
                          [](SaleLinePanelFacts &f) {
                              // Lot management is on and there are three warehouses, yet both
                              // entries stay closed, because a quote outweighs both facts.
                              f.isQuote = true;
                              f.batchManagement = true;
                          }),
                     "label1 label2 additionalInfo stockDetail preparation instructions box unit weight "
                     "tare netWeightBilling grossPrice grossWeight free priceDetail priceEntry discount "
                     "delete remainder cancel save"},
        EnablingCase{"oneWarehouseIsNoChoice",
                     with(editingLine(), [](SaleLinePanelFacts &f) { f.warehouseCount = 1; }),
                     "label1 label2 additionalInfo stockDetail preparation instructions box unit weight "
                     "tare netWeightBilling grossPrice grossWeight free priceDetail priceEntry discount "
                     "delete remainder cancel save"},
        EnablingCase{"freeLineHasNoPrice",
                     with(editingLine(), [](SaleLinePanelFacts &f) { f.isFree = true; }),
                     "label1 label2 additionalInfo warehouse stockDetail preparation instructions box "
                     "unit weight tare netWeightBilling grossWeight free priceDetail delete remainder "
                     "cancel save"},
        EnablingCase{"readOnlyKeepsTheInformation",
                     with(editingLine(),
                          [](SaleLinePanelFacts &f) {
                              // isEditing stays true here, unlike in the dialog opened read-only.
                              // The texts, quantities and price therefore remain enabled; it is
                              // fieldsReadOnly, checked in the next test, that marks them as not
                              // editable. The warehouse, the instructions, the free mark and the
                              // save, cancel and delete buttons are closed.
                              f.readOnly = true;
                              f.canOpenRemainder = false;
                              f.hasLot = true;
                          }),
                     "label1 label2 additionalInfo lotInfo stockDetail preparation box unit weight tare "
                     "grossPrice grossWeight priceDetail priceEntry discount"}),
    [](const ::testing::TestParamInfo<EnablingCase> &info) { return std::string(info.param.name); });

TEST(SaleLinePanelRules, showsTheRowsOfTheLineAndReadOnlyEverywhere)
{
    // The same facts are changed step by step and earlier settings stay in force. The controls are
    // a snapshot, so they are computed again after each change.
    SaleLinePanelFacts f = editingLine();
    f.tareEnabled = true;
    SaleLinePanelControls c = saleLinePanelControls(f);
    EXPECT_TRUE(c.tareRowShown);
    EXPECT_FALSE(c.billingRowShown);
    EXPECT_TRUE(c.warehouseShown);
    EXPECT_TRUE(c.freeShown);
    EXPECT_TRUE(c.canSave);
    f.netWeightBilling = true; // the billing row takes the tare row's place
    c = saleLinePanelControls(f);
    EXPECT_FALSE(c.tareRowShown);
    EXPECT_TRUE(c.billingRowShown);
    // Three facts change together, so the expectations below hold for the combination and do not
    // tell which fact caused which result.
    f.canSetIsFreeInLine = false;
    f.isQuote = true;
    f.readOnly = true;
    c = saleLinePanelControls(f);
    EXPECT_FALSE(c.freeShown);
    EXPECT_FALSE(c.warehouseShown);
    EXPECT_TRUE(c.fieldsReadOnly);
    EXPECT_FALSE(c.canPickPreparationInstruction);
    // Default facts mean no line: the code can be entered and nothing can be saved.
    EXPECT_TRUE(saleLinePanelControls(SaleLinePanelFacts{}).codeEntryShown);
    EXPECT_FALSE(saleLinePanelControls(SaleLinePanelFacts{}).canSave);
}

TEST(SaleLinePanelRules, entersTheQuantityInTheUnitOfTheMode)
{
    SaleLinePanelFacts f = editingLine();
    // The sell unit stays "W" throughout, so each change of the quantity field below comes from
    // the order unit or from splittable.
    f.orderUnitBase = "B";
    f.sellUnitBase = "W";
    EXPECT_EQ(saleLinePanelQuantityField(f), SaleLinePanelQuantity::box);
    EXPECT_EQ(saleLinePanelSellUnitField(f), SaleLinePanelQuantity::weight);
    // "V" is entered in the weight field, the same field that "W" gives for the sell unit.
    f.orderUnitBase = "V";
    EXPECT_EQ(saleLinePanelQuantityField(f), SaleLinePanelQuantity::weight);
    f.orderUnitBase = "U";
    EXPECT_EQ(saleLinePanelQuantityField(f), SaleLinePanelQuantity::unit);
    f.orderUnitBase = "";
    EXPECT_EQ(saleLinePanelQuantityField(f), SaleLinePanelQuantity::none);
    // The order unit is still empty, which gave no field just above. A line that cannot be split
    // is entered in boxes all the same, so splittable outweighs the unit.
    f.splittable = false;
    EXPECT_EQ(saleLinePanelQuantityField(f), SaleLinePanelQuantity::box);
}

// ---- computed displays --------------------------------------------------------------------

SaleDetail pricedLine(double price, double discount, std::optional<double> purchase, double weight,
                      double waste, bool netWeightPrice)
{
    SaleDetail line;
    line.id = 7;
    line.status = "C";
    line.priceEntry = price;
    line.discount = discount;
    line.purchasePrice = purchase;
    line.weight = weight;
    line.waste = waste;
    line.isNetWeightPrice = netWeightPrice;
    // The sell unit is "W", so the amounts are worked on the weight. The extension must be set
    // here, because byTheBox() writes into it without checking that it exists.
    SaleDetailExtension extension;
    extension.defaultSellUnitBase = "W";
    line.detailExtension = extension;
    return line;
}

// Bought by the kilo and sold by the box: 2 boxes of 11 kg.
SaleDetail byTheBox(double price, double purchase)
{
    // The 11 kg are the weight of the whole line, not of one box: the expected margin is 11 x
    // (14.90 - 10) = 53.90. The box count is there to show that it does not enter the sum.
    SaleDetail line = pricedLine(price, 0, purchase, 11, 0, false);
    line.box = 2;
    line.detailExtension->defaultSellUnitBase = "B";
    line.detailExtension->defaultBuyUnitBase = "W";
    return line;
}

// The expected texts have a decimal point and two decimals. Both are empty when no margin can be
// given: no purchase price, a purchase price of zero, or nothing sold, where the percentage would
// have to be divided by zero.
struct MarginCase
{
    const char *name;
    SaleDetail line;
    const char *percent;
    const char *amount;
};

class SaleLinePanelMargin : public ::testing::TestWithParam<MarginCase>
{};

TEST_P(SaleLinePanelMargin, computesTheLineMarginByHand)
{
    const MarginCase &c = GetParam();
    // The percentage is taken on the amount sold, not on the cost: 48 of 108 sold is 44.44 %,
    // whereas 48 on the cost of 60 would be 80 %.
    const SaleLineMargin margin = saleLineMargin(&c.line);
    EXPECT_EQ(margin.percent, QString::fromLatin1(c.percent));
    EXPECT_EQ(margin.amount, QString::fromLatin1(c.amount));
}

// 10 kg at 12 € less 10 % = 108 € sold; 10 kg at 6 € = 60 € of cost: 48 €, 44.44 %.
// With 1 kg of waste billed: 11 x 10.80 = 118.80 sold, 11 x 6 = 66 of cost: 52.80, 44.44 %.
// Billed on the net weight: 108 sold, the waste still costs: 108 - 66 = 42, 38.89 %.
// At 5 € a kilo against 6 € of cost: 50 - 60 = -10, -20 %.
// Billed by the kilo however sold: 11 kg at 14.90 = 163.90, 11 kg at 10: 53.90, 32.89 %.
INSTANTIATE_TEST_SUITE_P(
    HandWorked,
    SaleLinePanelMargin,
    ::testing::Values(
        MarginCase{"plain", pricedLine(12, 10, 6, 10, 0, false), "44.44", "48.00"},
        MarginCase{"wasteBilled", pricedLine(12, 10, 6, 10, 1, false), "44.44", "52.80"},
        MarginCase{"netWeightBilling", pricedLine(12, 10, 6, 10, 1, true), "38.89", "42.00"},
        MarginCase{"loss", pricedLine(5, 0, 6, 10, 0, false), "-20.00", "-10.00"},
        MarginCase{"boughtByTheKiloSoldByTheBox", byTheBox(14.9, 10), "32.89", "53.90"},
        MarginCase{"noPurchasePrice", pricedLine(12, 0, std::nullopt, 10, 0, false), "", ""},
        MarginCase{"purchasePriceZero", pricedLine(12, 0, 0, 10, 0, false), "", ""},
        MarginCase{"nothingSold", pricedLine(0, 0, 6, 10, 0, false), "", ""}),
    [](const ::testing::TestParamInfo<MarginCase> &info) { return std::string(info.param.name); });

TEST(SaleLinePanelDisplays, showsTheLineTotalAndTheOrderMargin)
{
    const ZavoNumberTextInputFormatter price(3);
    EXPECT_EQ(saleLineTotalText("", price), "0,00 €");
    // A typed comma is read as the decimal sign, and the total is rounded to two decimals:
    // "1234,565" becomes 1234.57.
    EXPECT_EQ(saleLineTotalText("12,5", price), "12.50 €");
    EXPECT_EQ(saleLineTotalText("1234,565", price), "1234.57 €");
    EXPECT_EQ(saleMarginText(std::nullopt), "");
    EXPECT_EQ(saleMarginText(18.456), "18.46");
    // A loss is told from the margin's text, so the sign must still be in the text that is passed.
    EXPECT_TRUE(saleMarginIsLoss("-3.00"));
    EXPECT_FALSE(saleMarginIsLoss("3.00"));
    // A null line is accepted and gives the empty margin; the panel may have no line to show.
    EXPECT_TRUE(saleLineMargin(nullptr) == SaleLineMargin{});
}

// A price credited: 11 kg credited at 1.00 take back no goods, so the line's
// margin is its whole amount, whatever purchase price the line still carries.
TEST(SaleLinePanelDisplays, aPriceCreditedHasItsWholeAmountAsItsMargin)
{
    // Three purchase prices, the same result each time: 11 x 1.00 = 11.00, which is 100 % of
    // itself. For a line that is not a price credited, a purchase price of zero or none would give
    // empty texts instead.
    for (const std::optional<double> purchase :
         {std::optional<double>(9.0), std::optional<double>(0.0), std::optional<double>()}) {
        const SaleDetail credited = pricedLine(1, 0, purchase, 11, 0, false);
        const SaleLineMargin margin = saleLineMargin(&credited, true);
        EXPECT_EQ(margin.percent, QStringLiteral("100.00"));
        EXPECT_EQ(margin.amount, QStringLiteral("11.00"));
    }
    // At a price of 0 the credited amount is 0, and there is nothing to take a percentage of, so
    // the margin is empty even in this mode.
    const SaleDetail nothing = pricedLine(0, 0, 9, 11, 0, false);
    EXPECT_TRUE(saleLineMargin(&nothing, true) == SaleLineMargin{}) << "nothing credited";
}

// ---- the panel over an editor ----------------------------------------------------------------

class SaleLinePanelWidget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The panel in the application's look, as it shows in the editor.
        ZavoTheme::apply(ThemeMode::light);
        notifier = notifierFor("C");
        // The panel is its own window here and must be active before a test sets the focus, since
        // the keys are sent to whichever widget has it.
        panel = std::make_unique<SaleLinePanel>();
        panel->resize(1400, 320);
        panel->show();
        QApplication::setActiveWindow(panel.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    }

    void TearDown() override
    {
        // The panel goes before the editor because its inputs hold a plain pointer to it. The
        // fields and the notifier, which both of them use, are members and live until the fixture
        // itself goes.
        panel.reset();
        editor.reset();
        QApplication::processEvents();
    }

    // Takes the editor as it stands at the time of the call: null before a line is opened, which
    // puts the panel in its state without a line. The panel gets plain pointers, so the fixture
    // has to keep what they point to.
    SaleLinePanelInputs inputs(bool editing, bool confirmation = true)
    {
        SaleLinePanelInputs in;
        in.editor = editor.get();
        in.provider = notifier.get();
        in.fields = &fields;
        in.warehouses = {warehouseOf(1, "Central"), warehouseOf(2, "Froid")};
        in.confirmationMode = confirmation;
        in.isEditing = editing;
        // Counts the saves and hands back a future that is already finished, so pressing the
        // button leaves no save under way and needs no server.
        in.onSave = [this] {
            ++saves;
            return QtFuture::makeReadyFuture();
        };
        return in;
    }

    // A saved lemon line: 3 boxes of 10 pieces at 0.25 €, a purchase price of 0.20 €.
    void openLemonLine(bool editing)
    {
        SaleDetail line = *SaleFunctionHelper::saleDetailFromProduct(*notifier, lemonProduct(),
                                                                     std::nullopt);
        line.id = 40;
        line.headerId = 3;
        line.status = "C";
        line.box = 3;
        // The fields are written directly and nothing derives one from another, so the 30 pieces
        // must be kept in step with the 3 boxes by hand.
        line.unit = 30;
        line.weight = 3;
        line.priceEntry = 0.25;
        line.purchasePrice = 0.2;
        // The editor has to exist before inputs() is called, because that is where its pointer is
        // read.
        editor = SaleLineEditor::forExisting(true, fields, line, *notifier, false);
        panel->setInputs(inputs(editing));
    }

    // Asking for the focus anew at each key lets the tests follow the panel as it moves from field
    // to field.
    static QWidget *focused() { return QApplication::focusWidget(); }
    void press(Qt::Key key)
    {
        // Stops this key press only: a fatal check returns from the helper, and the calling test
        // goes on with its next line.
        ASSERT_NE(focused(), nullptr);
        QTest::keyClick(focused(), key);
        QApplication::processEvents();
    }

    // Declared first and so destroyed last: the editor and the panel both work on these fields.
    SaleLineFields fields;
    std::unique_ptr<SaleDetailChangeNotifier> notifier;
    std::unique_ptr<SaleLineEditor> editor;
    std::unique_ptr<SaleLinePanel> panel;
    int saves = 0;
};

TEST_F(SaleLinePanelWidget, withoutEditorOnlyTheCodeTakesInput)
{
    // No line has been opened, so the editor passed here is null.
    panel->setInputs(inputs(false));
    EXPECT_EQ(panel->codeInput()->label(), "Code (F4)");
    EXPECT_TRUE(panel->codeInput()->isEnabled());
    for (SaleLinePanelInput input : {SaleLinePanelInput::label1, SaleLinePanelInput::lot,
                                     SaleLinePanelInput::warehouse, SaleLinePanelInput::priceEntry})
        EXPECT_FALSE(panel->inputOf(input)->isEnabled());
    EXPECT_FALSE(panel->boxInput()->isEnabled());
    EXPECT_FALSE(panel->saveButton()->isEnabled());
    EXPECT_FALSE(panel->saveButton()->showsBadge());
    // The label is accepted in English or French, so the test does not depend on the language in
    // use.
    EXPECT_TRUE(panel->saveButton()->text() == "Add" || panel->saveButton()->text() == "Ajouter");
    EXPECT_EQ(panel->lineTotalText(), "0,00 €");
    EXPECT_TRUE(panel->validate()) << "disabled inputs are never validated";
}

TEST_F(SaleLinePanelWidget, showsTheLineFromTheEditorAndItsFigures)
{
    SaleHeader header = *notifier->object();
    // The last two margin texts come from the order's header and not from the line: -2.5 shows as
    // "-2.50" and 120.456 as "120.46".
    header.marginGrossPercent = -2.5;
    header.marginGrossAmount = 120.456;
    notifier->updateBaseObject(header);
    openLemonLine(true);
    EXPECT_EQ(panel->codeInput()->label(), "Code");
    EXPECT_FALSE(panel->codeInput()->isEnabled());
    EXPECT_EQ(panel->codeInput()->text(), "CITRON");
    EXPECT_EQ(panel->inputOf(SaleLinePanelInput::label1)->text(), "Citron jaune");
    EXPECT_TRUE(panel->unitInput()->isEnabled());
    EXPECT_TRUE(panel->saveButton()->showsBadge());
    // 30 pieces x 0.25 = 7.50 sold; 30 x 0.20 = 6.00 of cost: 1.50, 20 %.
    EXPECT_EQ(panel->lineTotalText(), "7.50 €");
    EXPECT_EQ(panel->marginTexts(), QStringList({"20.00", "1.50", "-2.50", "120.46"}));

    // A typed price goes to the editor when its field is left; the total follows.
    panel->inputOf(SaleLinePanelInput::priceEntry)->lineEdit()->setFocus();
    QApplication::processEvents();
    panel->inputOf(SaleLinePanelInput::priceEntry)->lineEdit()->selectAll();
    QTest::keyClicks(focused(), "0,5");
    press(Qt::Key_Return);
    // Return leaves the field, which hands the price to the editor; the total is then 30 x 0.5 =
    // 15.00.
    EXPECT_EQ(editor->detail().priceEntry, 0.5);
    EXPECT_EQ(panel->lineTotalText(), "15.00 €");
    EXPECT_EQ(focused(), panel->saveButton()) << "Enter in the unit price goes to the save button";
    // The focus is already on the save button, so this second Return presses it and onSave runs
    // once.
    press(Qt::Key_Return);
    EXPECT_EQ(saves, 1);
}

// The panel is a form: its numbers show the decimal comma at the field's
// decimals, while the line's cells keep their plain text for the grid.
TEST_F(SaleLinePanelWidget, numbersShowTheDecimalCommaAndATypedCommaIsRead)
{
    openLemonLine(true);
    QApplication::processEvents();
    EXPECT_EQ(fields.box.text(), "3.0");
    EXPECT_EQ(panel->boxInput()->text(), "3") << "boxes have no decimals";
    EXPECT_EQ(panel->unitInput()->text(), "30");
    EXPECT_EQ(panel->weightInput()->text(), "3,000");
    EXPECT_EQ(panel->inputOf(SaleLinePanelInput::priceEntry)->text(), "0,250");

    ZavoNumberForm *weight = panel->weightInput();
    ASSERT_TRUE(weight->isEnabled());
    weight->lineEdit()->setFocus();
    QApplication::processEvents();
    weight->lineEdit()->selectAll();
    // The comma is read as the decimal sign: the editor gets 2.75, and the field then shows it
    // filled up to three decimals, "2,750".
    QTest::keyClicks(focused(), "2,75");
    press(Qt::Key_Return);
    EXPECT_EQ(editor->detail().weight, 2.75);
    EXPECT_EQ(weight->text(), "2,750");
    // The focus is put on the button by hand, as this test is about the numbers and not about the
    // order of entry. The save must still go through with commas in the fields.
    panel->saveButton()->setFocus();
    QApplication::processEvents();
    press(Qt::Key_Return);
    EXPECT_EQ(saves, 1);
}

// The margins show in green, a loss in red, on their grey boxes: the pixels
// of the style sheet they were once given.
TEST_F(SaleLinePanelWidget, marginsShowOnTheirBoxesInTheColourOfTheirSign)
{
    SaleHeader header = *notifier->object();
    header.marginGrossPercent = -2.5;
    header.marginGrossAmount = 120.456;
    notifier->updateBaseObject(header);
    openLemonLine(false);
    QApplication::processEvents();
    for (int i = 0; i < 4; ++i) {
        auto *margin = panel->findChild<QLabel *>(QStringLiteral("saleLinePanelMargin%1").arg(i));
        ASSERT_NE(margin, nullptr);
        const bool loss = margin->text().startsWith('-');
        // The labels follow the order of marginTexts(): line percentage, line amount, order
        // percentage, order amount. The lemon line earns 20 % and 1.50, so only the order
        // percentage, at index 2, is negative.
        EXPECT_EQ(loss, i == 2) << margin->text().toStdString();
        // The box as the window shows it, then the former sheet's label in its
        // place, over the same background (not over the box: its corners would
        // blend twice).
        const QRect place(margin->mapTo(panel.get(), QPoint()), margin->size());
        const auto shown = [this, place] {
            QApplication::processEvents();
            return panel->grab(place).toImage();
        };
        const QImage kit = shown();
        // Keeping the room of the hidden label stops the layout from closing the gap. Otherwise
        // the geometry given to the reference would no longer match the place where the first
        // picture was taken.
        QSizePolicy keepsItsRoom = margin->sizePolicy();
        keepsItsRoom.setRetainSizeWhenHidden(true);
        margin->setSizePolicy(keepsItsRoom);
        margin->hide();
        // Lives for one round of the loop and removes itself from its parent when it goes, so the
        // next margin is compared without it.
        QLabel reference(margin->text(), margin->parentWidget());
        reference.setStyleSheet(
            QStringLiteral("background: #F2F2F2; border-radius: 3px; padding: 2px 6px; color: %1;")
                .arg(readableOn(QColor(loss ? 0xD32F2F : 0x2E7D32), QColor(0xF2F2F2)).name()));
        reference.setGeometry(margin->geometry());
        reference.show();
        reference.raise();
        // Compares with a tolerance rather than pixel for pixel.
        EXPECT_LE(test::largestDifference(kit, shown()), test::kImperceptible) << "margin " << i;
        margin->show();
    }
}

// On the dark theme the figures shown and the fields tinted for the sell unit
// or the focus lie on dark boxes, the margins' green and red in shades that
// read on them: no white box on the dark panel.
TEST_F(SaleLinePanelWidget, onTheDarkThemeItsTintedBoxesStayDarkAndTheMarginsRead)
{
    // SetUp has already built the panel in the light theme, so the test also needs an existing
    // panel to take on a change of theme.
    ZavoTheme::apply(ThemeMode::dark);
    SaleHeader header = *notifier->object();
    header.marginGrossPercent = -2.5;
    header.marginGrossAmount = 120.456;
    notifier->updateBaseObject(header);
    openLemonLine(true);
    // Puts the focus in the price, so that its box is photographed with the tint of the field
    // being typed in.
    panel->inputOf(SaleLinePanelInput::priceEntry)->lineEdit()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage shot = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The fill is taken from the picture of the whole panel and not from the palette, so it is the
    // colour that is really shown.
    const auto fillOf = [&](QWidget *box) {
        return zavo::testing::dominantColour(shot,
                                             QRect(box->mapTo(panel.get(), QPoint()), box->size()));
    };
    QList<std::pair<QString, QWidget *>> boxes{
        {"purchase price",
         panel->findChild<QWidget *>(QStringLiteral("saleLinePanelPurchasePrice"))},
        {"price being typed", panel->inputOf(SaleLinePanelInput::priceEntry)->lineEdit()},
    };
    // The quantity boxes go by their object names, which serve only to tell in a failure message
    // which box was too light.
    for (ZavoNumberForm *quantity : {panel->boxInput(), panel->unitInput(), panel->weightInput()})
        boxes.append({quantity->objectName(), quantity->lineEdit()});
    for (int i = 0; i < 4; ++i)
        boxes.append({QStringLiteral("margin %1").arg(i),
                      panel->findChild<QLabel *>(QStringLiteral("saleLinePanelMargin%1").arg(i))});
    for (const auto &[name, box] : boxes) {
        // The purchase price and the margins are looked up by object name, so a renamed label is
        // reported here before its null pointer is used.
        ASSERT_NE(box, nullptr) << name.toStdString();
        const QColor fill = fillOf(box);
        // White on the fill measures how dark the box is: a white box would give a ratio of 1, far
        // below the 7 asked for.
        EXPECT_GE(contrastRatio(QColor(Qt::white), fill), 7.0)
            << name.toStdString() << " on " << fill.name().toStdString();
        if (name.startsWith(QLatin1String("margin"))) {
            const QRect area(box->mapTo(panel.get(), QPoint()), box->size());
            // For the margins the text itself is measured too: its strongest colour in the picture
            // must reach 4.5 against the fill of its box.
            EXPECT_GE(contrastRatio(zavo::testing::strongestInk(shot, area, fill), fill), 4.5)
                << name.toStdString();
        }
    }
    // The theme belongs to the whole application, so it is put back for the tests that run after
    // this one.
    ZavoTheme::apply(ThemeMode::light);
}

// A view that closes its line drops the editor, then clears the fields before
// it hands the panel the next inputs: the fields' echoes find no line to read.
TEST_F(SaleLinePanelWidget, aDroppedEditorLeavesThePanelWithoutLine)
{
    openLemonLine(true);
    // Only the first two texts belong to the line; the other two are the order's and do not depend
    // on the editor.
    ASSERT_EQ(panel->marginTexts().mid(0, 2), QStringList({"20.00", "1.50"}));
    // The panel still has the inputs of the old line at this point. It has to notice by itself
    // that the editor is gone, because clearing the fields makes them report their changes to it.
    editor.reset();
    fields.clearAll();
    EXPECT_EQ(panel->marginTexts().mid(0, 2), QStringList({QString(), QString()}));
    EXPECT_EQ(panel->lineTotalText(), "0,00 €");
    // A field that changes after the line is closed must not bring back a margin worked out from
    // the dropped line.
    fields.lineAmount.setText("4.5");
    EXPECT_EQ(panel->marginTexts().mid(0, 2), QStringList({QString(), QString()}))
        << "no line: no line margin";
}

TEST_F(SaleLinePanelWidget, enterWalksTheEntryOrderAndEscapeWalksBack)
{
    openLemonLine(true);
    panel->inputOf(SaleLinePanelInput::label1)->lineEdit()->setFocus();
    QApplication::processEvents();
    // The walk goes designation, second designation, pieces, unit price. It passes over the lot,
    // which is closed for lemons, and over the boxes and the weight, since the entry goes to the
    // unit the line is sold in.
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), panel->label2Input()->lineEdit());
    press(Qt::Key_Return); // no lot for lemons: the quantity entry
    EXPECT_EQ(focused(), panel->unitInput()->lineEdit()) << "lemons are sold by the piece";
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), panel->inputOf(SaleLinePanelInput::priceEntry)->lineEdit());
    // Escape retraces the same fields in reverse, passing over the same ones.
    press(Qt::Key_Escape);
    EXPECT_EQ(focused(), panel->unitInput()->lineEdit());
    press(Qt::Key_Escape);
    EXPECT_EQ(focused(), panel->label2Input()->lineEdit());
    press(Qt::Key_Escape);
    EXPECT_EQ(focused(), panel->inputOf(SaleLinePanelInput::label1)->lineEdit());
}

TEST_F(SaleLinePanelWidget, aTypedDesignationReachesTheEditor)
{
    openLemonLine(true);
    ZavoTextForm *label1 = panel->inputOf(SaleLinePanelInput::label1);
    label1->lineEdit()->setFocus();
    QApplication::processEvents();
    label1->lineEdit()->selectAll();
    QTest::keyClicks(focused(), "Citrons bio");
    // The text arrives in two steps: the shared field follows each key, while the editor's line is
    // checked only after Return has left the input.
    EXPECT_EQ(fields.label1.text(), "Citrons bio") << "the field follows what is typed";
    press(Qt::Key_Return);
    EXPECT_EQ(editor->detail().label1, "Citrons bio");
    EXPECT_TRUE(editor->isDirty());
}

TEST_F(SaleLinePanelWidget, anEmptyDesignationFailsValidation)
{
    openLemonLine(true);
    // The shared field is emptied rather than the input, so the test also relies on the panel
    // showing what the field holds.
    fields.label1.setText("");
    EXPECT_FALSE(panel->validate());
    // Read after validate(), which judges the inputs. The designation is the only one listed, so
    // the rest of the lemon line passes. It fails because it is enabled; in the state without a
    // line the same empty input is not checked.
    EXPECT_EQ(panel->invalidInputs(), QList<SaleLinePanelInput>{SaleLinePanelInput::label1});
}

} // namespace
