// The sale line editor: loading, entry handlers and their recomputation,
// dirty tracking, free lines, gross prices, validation and the payload.
#include "components/line_editing/line_editor.h"
#include "helpers/sale_function_helper.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "sale_line_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zavo;
using namespace zavo::test::sale_lines;

namespace {

// Holds what an editor works on, its fields and its notifier, and starts with an editor for a new
// line. Tests reach into the three members directly.
struct EditorRig
{
    explicit EditorRig(const char *documentStatus = "O", bool confirmation = false, bool tare = false)
        : notifier(notifierFor(documentStatus))
        , editor(SaleLineEditor::forNew(confirmation, fields, *notifier, tare))
    {}

    // Replaces the editor with one for an existing line. The former editor is destroyed, so
    // references and signal spies have to be taken after this call.
    void open(const SaleDetail &line, bool confirmation = false, bool tare = false)
    {
        editor = SaleLineEditor::forExisting(confirmation, fields, line, *notifier, tare);
    }

    // The order of these members matters: they are built from top to bottom, so the fields and the
    // notifier exist when the editor is created from them, and they outlive it at destruction.
    SaleLineFields fields;
    std::unique_ptr<SaleDetailChangeNotifier> notifier;
    std::unique_ptr<SaleLineEditor> editor;
};

// A saved ordered fish line: 2 boxes, 10 kg net, 1 kg of tare, 12 €/kg.
SaleDetail savedFishLine(const SaleDetailChangeNotifier &notifier, const char *status = "N")
{
    // Needs a notifier with a document, because the result of the builder is dereferenced at once.
    SaleDetail line = *SaleFunctionHelper::saleDetailFromProduct(notifier, fishProduct(), std::nullopt);
    line.id = 55;
    line.headerId = 3;
    line.status = QString::fromLatin1(status);
    line.box = 2;
    line.unit = 8;
    line.weight = 10;
    line.tare = 1;
    line.priceEntry = 12;
    line.product.reset(); // a line read from the server carries no product record
    // The order layer repeats the quantities and the price of the line. An editor opened on an
    // ordered line shows the values of this layer, which is why many tests below change
    // orderDetail and not the line.
    SaleOrderDetail order = *line.orderDetail;
    order.box = 2;
    order.unit = 8;
    order.weight = 10;
    order.tare = 1;
    order.priceEntry = 12;
    // The order layer gets its own copy of the snapshot, so units and packaging are found there as
    // well.
    order.detailExtension = line.detailExtension;
    line.orderDetail = order;
    return line;
}

TEST(LineEditorBase, notifiesOnlyForRealChangesAndAlwaysOnMarkDirty)
{
    LineEditor editor;
    QSignalSpy spy(&editor, &LineEditor::changed);
    // Equal lists leave the editor clean and silent, so a handler can call this after each entry
    // without causing needless updates.
    editor.markDirtyIfChanged(QList<double>{1, 2}, QList<double>{1, 2});
    EXPECT_FALSE(editor.isDirty());
    EXPECT_EQ(spy.count(), 0);
    editor.markDirtyIfChanged(QList<double>{1, 2}, QList<double>{1, 3});
    EXPECT_TRUE(editor.isDirty());
    EXPECT_EQ(spy.count(), 1);
    // The editor is already dirty, yet the signal is sent again. Listeners must therefore not take
    // it for a switch from clean to dirty.
    editor.markDirty();
    EXPECT_EQ(spy.count(), 2);
    // Going back to clean is announced as well, hence the third signal.
    editor.markClean();
    EXPECT_FALSE(editor.isDirty());
    EXPECT_EQ(spy.count(), 3);
}

TEST(SaleLineFieldsSet, clearsEveryFieldInOrder)
{
    SaleLineFields fields;
    // Fixes the size of the set. A field that is added to the struct and to all() needs this
    // number raised, and the first and last checks below pin the order.
    ASSERT_EQ(fields.all().size(), 19);
    EXPECT_EQ(fields.all().first(), &fields.code);
    EXPECT_EQ(fields.all().last(), &fields.purchasePrice);
    for (LineField *field : fields.all())
        field->setText("x");
    fields.clearAll();
    for (LineField *field : fields.all())
        EXPECT_EQ(field->text(), "");
}

TEST(SaleLineFormattersSet, defaultToThreeDecimalsAndRefuseNegativePrices)
{
    // An empty detail gives no number of decimals, which brings out the defaults: 3 for unit
    // prices and 2 for amounts.
    const SaleLineFormatters f = SaleLineFormatters::fromDetail(SaleDetail{});
    EXPECT_EQ(f.unitPriceFormatter.decimals(), 3);
    EXPECT_EQ(f.amountFormatter.decimals(), 2);
    // The formatter is what refuses the minus sign. The price handler itself still accepts a
    // negative text, and validate() then reports it.
    EXPECT_FALSE(f.unitPriceFormatter.options().allowNegative);
    EXPECT_TRUE(f.boxFormatter.options().allowNegative);
    // A null product is allowed and gives the same 3 decimals as an empty detail.
    EXPECT_EQ(SaleLineFormatters::fromProduct(nullptr).weightFormatter.decimals(), 3);
    const Product fish = fishProduct();
    EXPECT_EQ(SaleLineFormatters::fromProduct(&fish).unitPriceFormatter.decimals(), 2);
}

// One product, the texts typed for it, and the values the editor must derive from them.
struct BoxEntryCase
{
    const char *name;
    // Kept as a function, so the product is built inside the running test and not while the table
    // of cases is set up.
    Product (*product)();
    bool tare;
    const char *boxText;
    const char *priceText;
    std::optional<double> unit;
    std::optional<double> weight;
    // Empty means the tare must stay absent. A tare of zero would fail the case.
    std::optional<double> tareValue;
    double amount;
    const char *weightField;
};

class SaleLineBoxEntry : public ::testing::TestWithParam<BoxEntryCase>
{};

// Fish: 2 boxes of 4 pieces and 5 kg (0.5 kg of tare each), billed by the
// kilo (buy unit "W"): 10 kg x 12.50 = 125.00, in tare mode too (11 kg gross,
// 1 kg of tare). Lemons: 3 boxes of 10 pieces of 0.1 kg, sold by the piece:
// 30 x 0.25 = 7.50.
TEST_P(SaleLineBoxEntry, derivesPiecesWeightAndTareFromThePackaging)
{
    const BoxEntryCase c = GetParam();
    EditorRig rig("O", false, c.tare);
    // An empty answer means the product was accepted; a refusal would leave nothing for the
    // entries below to work on.
    ASSERT_EQ(rig.editor->attachProduct(c.product(), std::nullopt), std::nullopt);
    // The box count is entered first and fills pieces, weight and tare from the packaging; the
    // price then completes the amount. Both texts go in as typed, so "12,5" with a comma has to be
    // read as 12.5.
    rig.editor->onBoxSubmitted(QString::fromLatin1(c.boxText));
    rig.editor->onPriceEntrySubmitted(QString::fromLatin1(c.priceText));
    const SaleDetail &d = rig.editor->detail();
    EXPECT_EQ(d.unit, c.unit);
    // In tare mode the detail holds the gross weight, 2 x 5 + 2 x 0.5 = 11 kg. Code that reads
    // weight from the detail has to take the tare off to get the net.
    EXPECT_EQ(d.weight, c.weight);
    EXPECT_EQ(d.tare, c.tareValue);
    EXPECT_DOUBLE_EQ(rig.editor->lineAmount(), c.amount);
    EXPECT_EQ(rig.fields.weight.text(), c.weightField);
    EXPECT_TRUE(rig.editor->isDirty());
}

INSTANTIATE_TEST_SUITE_P(
    Packagings,
    SaleLineBoxEntry,
    ::testing::Values(
        BoxEntryCase{"fish", fishProduct, false, "2", "12,5", 8.0, 10.0, std::nullopt, 125.0, "10.000"},
        BoxEntryCase{"fishTareMode", fishProduct, true, "2", "12,5", 8.0, 11.0, 1.0, 125.0, "11.000"},
        BoxEntryCase{"lemons", lemonProduct, false, "3", "0,25", 30.0, 3.0, std::nullopt, 7.5, "3.000"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SaleLineEditorEntry, sameBoxCountChangesNothingAndAnEmptyOneKeepsTheRest)
{
    EditorRig rig;
    rig.open(savedFishLine(*rig.notifier));
    EXPECT_FALSE(rig.editor->isDirty());
    // Created after open(), which replaces the editor, and after the clean check, so it counts
    // only what the entries cause.
    QSignalSpy spy(rig.editor.get(), &LineEditor::changed);
    rig.editor->onBoxSubmitted("2");
    EXPECT_FALSE(rig.editor->isDirty());
    EXPECT_EQ(spy.count(), 0);
    // An emptied count is stored as absent and nothing is derived from it. The 8 pieces and 10 kg
    // stay, whereas a count of zero might be expected to clear them.
    rig.editor->onBoxSubmitted("");
    EXPECT_EQ(rig.editor->detail().box, std::nullopt);
    EXPECT_EQ(rig.editor->detail().unit, 8.0);
    EXPECT_EQ(rig.editor->detail().weight, 10.0);
    EXPECT_TRUE(rig.editor->isDirty());
}

// The saved line holds 10 kg net and 1 kg of tare. Tare mode changes what is shown, not what is
// billed or sent.
TEST(SaleLineEditorEntry, tareModeShowsTheGrossAndBillsTheNet)
{
    EditorRig rig;
    rig.open(savedFishLine(*rig.notifier), false, true);
    EXPECT_EQ(rig.fields.weight.text(), "11.0");
    EXPECT_EQ(rig.fields.netWeight.text(), "10.0");
    EXPECT_EQ(rig.fields.tare.text(), "1.0");
    // Billing the gross weight shown would give 11 x 12 = 132.
    EXPECT_DOUBLE_EQ(rig.editor->lineAmount(), 120.0); // 10 kg x 12
    // Sent: the net weight with its tare.
    const SaleLinePayload payload = rig.editor->derivePayload();
    // The tare added for display is taken off again here. Otherwise each opening and saving would
    // make the stored weight grow by 1 kg.
    EXPECT_EQ(payload.weight, 10.0);
    EXPECT_EQ(payload.tare, 1.0);
}

// A weight and a tare add up and come apart as typed, in the fields, the
// amount and what is sent, without the binary noise of their sum.
TEST(SaleLineEditorEntry, tareModeWeightsReadAsTyped)
{
    EditorRig rig;
    SaleDetail line = savedFishLine(*rig.notifier);
    // Neither 10.2 nor 0.1 has an exact binary form, so a plain sum or difference may miss the
    // number typed by a tiny amount.
    line.orderDetail->weight = 10.2;
    line.orderDetail->tare = 0.1;
    rig.open(line, false, true);
    EXPECT_EQ(rig.fields.weight.text(), "10.3") << "the gross of 10.2 kg and 0.1 of tare";
    EXPECT_EQ(rig.fields.netWeight.text(), "10.2");
    // Compared for exact equality, so the net weight has to come back as the very same number and
    // not merely as one that prints alike.
    EXPECT_EQ(rig.editor->derivePayload().weight, 10.2);
    EXPECT_EQ(rig.fields.lineAmount.text(), "122,40"); // 10.2 kg x 12

    // The weight typed in tare mode is the gross one: 10.3 less the 0.1 of tare leaves 10.2 net.
    rig.editor->onWeightSubmitted("10,3");
    EXPECT_EQ(rig.fields.netWeight.text(), "10.2") << "10.3 gross less 0.1";
    EXPECT_EQ(rig.editor->derivePayload().weight, 10.2);
}

TEST(SaleLineEditorEntry, outsideTareModeTheStoredTareIsKeptAndTheWeightSentAsIs)
{
    EditorRig rig;
    rig.open(savedFishLine(*rig.notifier));
    // Without tare mode the field shows the net 10 kg. The tare of 1 is neither added nor lost, as
    // the payload checks show.
    EXPECT_EQ(rig.fields.weight.text(), "10.0");
    const SaleLinePayload payload = rig.editor->derivePayload();
    EXPECT_EQ(payload.weight, 10.0);
    EXPECT_EQ(payload.tare, 1.0);
}

// Says whether the price applies to the net weight alone, and the amount that follows.
struct WasteCase
{
    bool netWeightPrice;
    double amount;
};

class SaleLineWasteBilling : public ::testing::TestWithParam<WasteCase>
{};

// 10 kg net, 2 kg of waste, 5 €/kg: weight plus waste (60.00) unless the
// price is on the net weight (50.00).
TEST_P(SaleLineWasteBilling, billsTheWasteUnlessPricedOnTheNetWeight)
{
    EditorRig rig;
    SaleDetail line = savedFishLine(*rig.notifier);
    // The changes go to the order layer, because that is where the editor reads an ordered line.
    line.orderDetail->waste = 2;
    line.orderDetail->priceEntry = 5;
    line.orderDetail->isNetWeightPrice = GetParam().netWeightPrice;
    // Without a tare, the waste is the one thing that separates the net from the gross weight
    // here.
    line.orderDetail->tare.reset();
    rig.open(line);
    EXPECT_DOUBLE_EQ(rig.editor->lineAmount(), GetParam().amount);
    // The gross weight is 10 + 2 = 12 kg in both cases. The kind of price changes the billed
    // weight, not the weight displayed.
    EXPECT_EQ(rig.fields.grossWeight.text(), "12.0");
}

INSTANTIATE_TEST_SUITE_P(Prices,
                         SaleLineWasteBilling,
                         ::testing::Values(WasteCase{false, 60.0}, WasteCase{true, 50.0}));

TEST(SaleLineEditorEntry, aGrossWeightBelowTheNetIsRaisedAndTheWasteFollows)
{
    EditorRig rig;
    rig.open(savedFishLine(*rig.notifier));
    // The waste is not typed but derived from the two weights: 12.5 gross less 10 net leaves 2.5.
    rig.editor->onGrossWeightSubmitted("12,5");
    EXPECT_EQ(rig.editor->detail().waste, 2.5);
    // 8 kg is below the net weight and would give a waste of -2. The waste is held at zero and the
    // field is rewritten to 10.0, so gross is never shown below net.
    rig.editor->onGrossWeightSubmitted("8");
    EXPECT_EQ(rig.editor->detail().waste, 0.0);
    EXPECT_EQ(rig.fields.grossWeight.text(), "10.0");
}

TEST(SaleLineEditorEntry, fishNetWeightBillingTakesTheWasteFromTheGrossWeightField)
{
    EditorRig rig;
    rig.open(savedFishLine(*rig.notifier));
    // The rest of the test holds for a line billed on its net weight, so this condition is checked
    // first.
    ASSERT_TRUE(rig.editor->hasNetWeightBilling());
    // The text is put in the field without being submitted. When the net weight is then entered,
    // the editor reads this field and gets a waste of 13 - 11 = 2.
    rig.fields.grossWeight.setText("13");
    rig.editor->onWeightSubmitted("11");
    EXPECT_EQ(rig.editor->detail().waste, 2.0);
    EXPECT_EQ(rig.editor->derivePayload().waste, 2.0);
}

TEST(SaleLineEditorPrices, theGrossUnitPriceSpreadsANetWeightPriceOverTheGrossWeight)
{
    EditorRig rig;
    SaleDetail line = savedFishLine(*rig.notifier);
    line.orderDetail->waste = 2;
    line.orderDetail->isNetWeightPrice = true;
    rig.open(line);
    EXPECT_DOUBLE_EQ(rig.editor->grossUnitPrice(), 10.0); // 12 x 10 / 12
    EXPECT_EQ(rig.fields.grossUnitPrice.text(), "10,00");
    // Leaving the net weight turns the price of 12 into its gross equivalent of 10. The total does
    // not move: 10 kg x 12 and 12 kg x 10 both make 120.
    rig.editor->toggleNetWeightInvoicing();
    EXPECT_FALSE(rig.editor->detail().isNetWeightPrice);
    EXPECT_EQ(rig.editor->detail().priceEntry, 10.0);
    EXPECT_DOUBLE_EQ(rig.editor->grossUnitPrice(), 10.0);
    EXPECT_TRUE(rig.editor->isDirty());
    // Back on the net weight a gross price of 10 means 12 per net kilo.
    rig.editor->toggleNetWeightInvoicing();
    EXPECT_EQ(rig.editor->detail().priceEntry, 12.0);
}

TEST(SaleLineEditorPrices, priceAndDiscountGiveTheNetPriceAndAmount)
{
    EditorRig rig;
    rig.open(savedFishLine(*rig.notifier));
    rig.editor->onPriceEntrySubmitted("12,5");
    rig.editor->onDiscountSubmitted("10");
    // 12.5 less 10 % is 11.25, and over 10 kg that makes 112.5.
    EXPECT_DOUBLE_EQ(rig.editor->netUnitPrice(), 11.25);
    EXPECT_DOUBLE_EQ(rig.editor->lineAmount(), 112.5);
    EXPECT_EQ(rig.fields.netUnitPrice.text(), "11,25");
    EXPECT_EQ(rig.fields.lineAmount.text(), "112,50");
    rig.editor->onDiscountSubmitted("abc"); // no number: 0
    EXPECT_EQ(rig.editor->detail().discount, 0.0);
}

TEST(SaleLineEditorFree, freeAndBackRestoresPriceAndDiscount)
{
    EditorRig rig;
    ASSERT_EQ(rig.editor->attachProduct(lemonProduct(), std::nullopt), std::nullopt);
    rig.editor->onPriceEntrySubmitted("0,25");
    rig.editor->onDiscountSubmitted("5");
    // Making the line free sets its price to zero and puts price and discount aside, so the second
    // toggle can bring both back.
    rig.editor->toggleIsFree();
    EXPECT_TRUE(rig.editor->detail().isFree);
    EXPECT_EQ(rig.editor->detail().priceEntry, 0.0);
    EXPECT_EQ(rig.fields.priceEntry.text(), "0.0");
    rig.editor->toggleIsFree();
    EXPECT_FALSE(rig.editor->detail().isFree);
    EXPECT_EQ(rig.editor->detail().priceEntry, 0.25);
    EXPECT_EQ(rig.editor->detail().discount, 5.0);
    // The stash is emptied once used. An old price left there could come back on a later toggle,
    // over one entered since.
    EXPECT_EQ(rig.editor->stashedPriceEntry, std::nullopt);
}

TEST(SaleLineEditorFree, aSavedFreeLineTurnedPaidHasNoPriceWithoutAttachedProduct)
{
    EditorRig rig;
    SaleDetail line = savedFishLine(*rig.notifier);
    line.isFree = true;
    line.orderDetail->priceEntry = 0;
    // The price of this line was already zero when it was saved and its product record is absent.
    // The toggle thus has neither a stashed price nor a product to find one from, and the price
    // stays at 0.
    rig.open(line);
    rig.editor->toggleIsFree();
    EXPECT_FALSE(rig.editor->detail().isFree);
    EXPECT_EQ(rig.editor->detail().priceEntry, 0.0);
}

TEST(SaleLineEditorProduct, aProductLackingADefaultUnitIsRefusedWithoutChange)
{
    EditorRig rig;
    QSignalSpy spy(rig.editor.get(), &LineEditor::changed);
    const auto refusal = rig.editor->attachProduct(productWithoutBuyUnit(), std::nullopt);
    // The refusal is a message handed back to the caller. The editor keeps its state: still clean,
    // no signal, no product, and still waiting for one.
    EXPECT_EQ(refusal, SaleLineEditor::missingUnitsMessage());
    EXPECT_FALSE(rig.editor->isDirty());
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(rig.editor->product(), std::nullopt);
    EXPECT_TRUE(rig.editor->awaitingProduct());
    // Nothing is ever sent for a product line without product.
    const LineSaveResult result = rig.editor->save().result();
    // The failure comes back as a status with a message, so the caller has to look at the result
    // of save().
    EXPECT_EQ(result.status, LineSaveStatus::failed);
    EXPECT_EQ(result.message, SaleLineEditor::missingProductMessage());
}

TEST(SaleLineEditorProduct, attachingSetsTheHeaderAndWithoutDocumentKeepsTheLine)
{
    EditorRig rig;
    rig.editor->attachProduct(fishProduct(), std::nullopt);
    // The builder leaves the header id at 0. The editor is the one that fills it, here with 3 from
    // the document of the notifier.
    EXPECT_EQ(rig.editor->detail().headerId, 3);
    EXPECT_EQ(rig.fields.code.text(), "SAUMON");
    EXPECT_EQ(rig.fields.label1.text(), "Saumon entier");
    EXPECT_EQ(rig.fields.warehouse.text(), "Central");

    SaleLineFields fields;
    SaleDetailChangeNotifier empty;
    auto editor = SaleLineEditor::forNew(false, fields, empty, false);
    editor->attachProduct(fishProduct(), std::nullopt);
    // No line can be built without a document, so the detail stays as it was. The product itself
    // is still taken: the editor turns dirty and its formatters use the 2 decimals of the fish.
    EXPECT_EQ(editor->detail().productId, std::nullopt);
    EXPECT_TRUE(editor->isDirty());
    EXPECT_EQ(editor->formatters().unitPriceFormatter.decimals(), 2);
}

TEST(SaleLineEditorProduct, aFishCustomerBilledOnNetWeightStartsNewLinesOnIt)
{
    EditorRig rig;
    Customer customer;
    CustomerAttributeModel model;
    // The setting sits three levels down: a model with this code, an attribute in it, and a true
    // value in the attribute. Each level is copied into the next, so the inner ones have to be
    // filled first.
    model.code = "FISH_BILLING";
    CustomerAttribute attribute;
    attribute.code = "NET_WEIGHT_BILL";
    CustomerAttributeValue value;
    value.valueBool = true;
    attribute.customerAttributeValue = value;
    model.customerAttributes = QList<CustomerAttribute>{attribute};
    customer.customerAttributeModels = QList<CustomerAttributeModel>{model};
    // Set before the product is attached, because the billing choice is made at that moment.
    rig.notifier->customer = customer;
    rig.editor->attachProduct(fishProduct(), std::nullopt);
    EXPECT_TRUE(rig.editor->detail().isNetWeightPrice);
    // The customer is the same but the flag goes off again. It depends on the product as well, and
    // is worked out anew for each product attached.
    rig.editor->attachProduct(lemonProduct(), std::nullopt);
    EXPECT_FALSE(rig.editor->detail().isNetWeightPrice);
}

TEST(SaleLineEditorComment, aStarCodeMakesACommentLine)
{
    EditorRig rig;
    // The blanks around the text are dropped and the star is kept, as it is part of the code that
    // is stored and sent.
    rig.editor->startComment("  *Livrer avant 8h ");
    EXPECT_TRUE(rig.editor->isComment());
    EXPECT_EQ(rig.editor->detail().productCode, "*Livrer avant 8h");
    // A product line has the type "P"; the type of a comment is empty, and no product is expected
    // for it.
    EXPECT_EQ(rig.editor->detail().lineType, "");
    EXPECT_FALSE(rig.editor->awaitingProduct());
    EXPECT_TRUE(rig.editor->validate().isEmpty());
    EXPECT_EQ(rig.editor->derivePayload().commentCode, "*Livrer avant 8h");
}

// Two settings and the quantity field they must select as the target of the line.
struct TargetCase
{
    bool splitable;
    bool confirmation;
    SaleLineQuantity field;
};

class SaleLineTargetQuantity : public ::testing::TestWithParam<TargetCase>
{};

// The fish is ordered by the box and sold by the kilo.
TEST_P(SaleLineTargetQuantity, followsTheOrderUnitOrInConfirmationTheSellUnit)
{
    const TargetCase c = GetParam();
    EditorRig rig("O", c.confirmation);
    Product fish = fishProduct();
    // Changed before attaching, because the editor takes its units and this flag from the product
    // it is given.
    fish.splitable = c.splitable;
    rig.editor->attachProduct(fish, std::nullopt);
    EXPECT_EQ(rig.editor->quantityField(), c.field);
}

// The sell unit is used only when confirming a product that can be split. In confirmation, a
// product that cannot be split still counts boxes.
INSTANTIATE_TEST_SUITE_P(Units,
                         SaleLineTargetQuantity,
                         ::testing::Values(TargetCase{true, false, SaleLineQuantity::box},
                                           TargetCase{true, true, SaleLineQuantity::weight},
                                           TargetCase{false, true, SaleLineQuantity::box}));

TEST(SaleLineEditorEntry, aTargetQuantityGoesToItsHandler)
{
    // In confirmation mode the target quantity of the fish is its weight, so the 7.5 below must
    // reach the weight handler.
    EditorRig rig("O", true);
    rig.editor->attachProduct(fishProduct(), std::nullopt);
    rig.fields.targetQuantity.setText("7,5");
    // commitFocusedField() finds what to submit by the focus, which is set by hand as the test has
    // no window to click in.
    rig.fields.targetQuantity.setHasFocus(true);
    rig.editor->commitFocusedField();
    EXPECT_EQ(rig.editor->detail().weight, 7.5);
    EXPECT_EQ(rig.fields.targetQuantity.text(), "7.5");
    // A line without snapshot edits its target as a weight and bills nothing.
    SaleLineFields fields;
    auto bare = SaleLineEditor::forNew(false, fields, *rig.notifier, false);
    bare->setTargetQuantity("3");
    EXPECT_EQ(bare->detail().weight, 3.0);
    bare->onPriceEntrySubmitted("4");
    // The price of 4 and the weight of 3 are both stored, but without a snapshot the editor has no
    // unit to bill by, so the amount is 0 and not 12.
    EXPECT_EQ(bare->lineAmount(), 0.0);
}

TEST(SaleLineEditorRevert, revertGoesBackToTheSavedLineAndIsClean)
{
    EditorRig rig;
    rig.open(savedFishLine(*rig.notifier));
    rig.editor->onBoxSubmitted("5");
    // Filled directly, because entering a box count does not touch it. Reverting must drop such
    // leftovers too, or a later toggle of the free state could restore a discount the saved line
    // never had.
    rig.editor->stashedDiscount = 3;
    rig.editor->revert();
    EXPECT_FALSE(rig.editor->isDirty());
    EXPECT_EQ(rig.editor->detail().box, 2.0);
    // The text fields are filled again along with the detail, so no typed value stays on screen.
    EXPECT_EQ(rig.fields.box.text(), "2.0");
    EXPECT_EQ(rig.editor->stashedDiscount, std::nullopt);
}

TEST(SaleLineEditorLot, clearingTheLotFallsBackToTheProductWarehouse)
{
    EditorRig rig("C", true);
    rig.editor->attachProduct(fishProduct(), std::nullopt);
    rig.editor->applyLot(fishLot(), std::nullopt, false);
    EXPECT_EQ(rig.fields.lotCode.text(), "L-SAU-01");
    // The lot has moved the line from warehouse 1 of the product to its own.
    EXPECT_EQ(rig.fields.warehouse.text(), "Froid");
    rig.editor->clearLot();
    EXPECT_EQ(rig.editor->detail().lotId, std::nullopt);
    // Clearing the lot undoes that move: the warehouse returns to 1 instead of becoming empty.
    EXPECT_EQ(rig.editor->detail().warehouseId, 1);
    EXPECT_EQ(rig.fields.lotCode.text(), "");
}

TEST(SaleLineEditorLot, anOrderedLineOpensOnTheLotItsRowShows)
{
    EditorRig rig;
    SaleDetail line = savedFishLine(*rig.notifier);
    const Lot lot = fishLot();
    // The lot is put on the line alone. The order layer has none at this point, which makes the
    // editor fall back on the lot of the line.
    line.lot = lot;
    line.lotId = lot.id;
    line.lotCode = lot.lotCode;
    ASSERT_EQ(SaleFunctionHelper::getSaleDetailLot(line)->lotCode, "L-SAU-01")
        << "an ordered snapshot without lot lists the line's own";
    rig.open(line);
    EXPECT_EQ(rig.fields.lotCode.text(), "L-SAU-01");
    EXPECT_EQ(rig.editor->detail().lotId, lot.id);

    // A second lot with another id and code, placed in the order layer, so the two sources can be
    // told apart.
    Lot ordered = lot;
    ordered.id = lot.id + 1;
    ordered.lotCode = QStringLiteral("L-SAU-02");
    line.orderDetail->lot = ordered;
    line.orderDetail->lotId = ordered.id;
    line.orderDetail->lotCode = ordered.lotCode;
    rig.open(line);
    EXPECT_EQ(rig.fields.lotCode.text(), "L-SAU-02") << "the ordered lot comes first";
}

// One situation of a batch-managed product, and whether a missing lot must be reported in it.
struct LotRuleCase
{
    const char *name;
    const char *documentStatus;
    bool confirmation;
    const char *remainderAction; // nullptr: none pending
    bool withLot;
    bool lotError;
};

class SaleLineLotRule : public ::testing::TestWithParam<LotRuleCase>
{};

TEST_P(SaleLineLotRule, aBatchProductNeedsALotWhenDelivered)
{
    const LotRuleCase c = GetParam();
    EditorRig rig(c.documentStatus, c.confirmation);
    rig.editor->attachProduct(fishProduct(), std::nullopt);
    rig.editor->onPriceEntrySubmitted("12");
    if (c.withLot)
        rig.editor->applyLot(fishLot(), std::nullopt, false);
    if (c.remainderAction) {
        SaleRemainder remainder;
        remainder.action = QString::fromLatin1(c.remainderAction);
        rig.editor->pendingRemainder = remainder;
    }
    // The list is searched for this exact pair of code and field, so other errors on the line do
    // not disturb the result.
    const bool hasError = rig.editor->validate().contains(
        LineValidationError{QStringLiteral("lot_required"), QStringLiteral("lot")});
    EXPECT_EQ(hasError, c.lotError);
}

// A lot is required once the line is being confirmed. A quote is exempt, and so is a line whose
// back order is being created; updating an existing back order does not lift the rule.
INSTANTIATE_TEST_SUITE_P(
    Rules,
    SaleLineLotRule,
    ::testing::Values(LotRuleCase{"confirmedWithoutLot", "O", true, nullptr, false, true},
                      LotRuleCase{"confirmedWithLot", "O", true, nullptr, true, false},
                      LotRuleCase{"quote", "Q", true, nullptr, false, false},
                      LotRuleCase{"ordered", "O", false, nullptr, false, false},
                      LotRuleCase{"backOrderCreated", "O", true, "CREATE", false, false},
                      LotRuleCase{"backOrderUpdated", "O", true, "UPDATE", false, true}),
    [](const auto &info) { return std::string(info.param.name); });

// One kind of line with nothing to pay, and whether that must be reported.
struct ZeroPriceCase
{
    const char *name;
    bool allowed;
    bool free;
    bool comment;
    bool error;
};

class SaleLineZeroPrice : public ::testing::TestWithParam<ZeroPriceCase>
{};

// Price 10 with a 100 % discount: nothing to pay.
TEST_P(SaleLineZeroPrice, aPaidLineAtZeroIsRefusedWhereFreeLinesExist)
{
    const ZeroPriceCase c = GetParam();
    EditorRig rig;
    rig.notifier->canSetIsFreeInLine = c.allowed;
    if (c.comment) {
        rig.editor->startComment("*note");
    } else {
        rig.editor->attachProduct(lemonProduct(), std::nullopt);
        rig.editor->onPriceEntrySubmitted("10");
        rig.editor->onDiscountSubmitted("100");
        // Toggled last, when price and discount are in place, so the free line starts from the
        // same entries as the paid one.
        if (c.free)
            rig.editor->toggleIsFree();
    }
    const bool hasError = rig.editor->validate().contains(
        LineValidationError{QStringLiteral("zero_price_not_free"), QStringLiteral("unitPrice")});
    EXPECT_EQ(hasError, c.error);
}

// Only the first case is an error: free lines are allowed and the line is not marked as one. Where
// they are not allowed the user could not mark it, so a zero price passes.
INSTANTIATE_TEST_SUITE_P(Rules,
                         SaleLineZeroPrice,
                         ::testing::Values(ZeroPriceCase{"paid", true, false, false, true},
                                           ZeroPriceCase{"free", true, true, false, false},
                                           ZeroPriceCase{"comment", true, false, true, false},
                                           ZeroPriceCase{"notAllowed", false, false, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// A price below zero (a condition that took off more than the price) is an
// error of its own, whether free lines exist or not, never the zero price's.
TEST(SaleLineNegativePrice, aPriceBelowZeroIsNotTakenForAZeroPrice)
{
    for (const bool freeLinesExist : {true, false}) {
        SCOPED_TRACE(freeLinesExist);
        EditorRig rig;
        // Run with both values, since the rule for zero prices depends on this setting and the
        // rule for negative ones must not.
        rig.notifier->canSetIsFreeInLine = freeLinesExist;
        rig.editor->attachProduct(lemonProduct(), std::nullopt);
        rig.editor->onPriceEntrySubmitted("-13,03");
        const QList<LineValidationError> errors = rig.editor->validate();
        EXPECT_TRUE(errors.contains(
            LineValidationError{QStringLiteral("negative_price"), QStringLiteral("unitPrice")}));
        EXPECT_FALSE(errors.contains(
            LineValidationError{QStringLiteral("zero_price_not_free"), QStringLiteral("unitPrice")}));
        // The errors are worked out afresh at each call, so a corrected price clears the former
        // one with no reset.
        rig.editor->onPriceEntrySubmitted("13,03");
        EXPECT_FALSE(rig.editor->validate().contains(
            LineValidationError{QStringLiteral("negative_price"), QStringLiteral("unitPrice")}));
    }
}

// A payload whose every value differs from the bodies' defaults.
SaleLinePayload distinctPayload()
{
    // A field added to the payload needs a value of its own here. Left at its default, it would
    // look the same whether or not a body copies it.
    SaleLinePayload p;
    p.status = QStringLiteral("C");
    p.tare = 1.5;
    p.box = 2;
    p.unit = 3;
    p.weight = 4.25;
    p.volume = 5;
    p.waste = 0.75;
    p.lotId = 6;
    p.warehouseId = 7;
    p.supplierId = 8;
    p.originId = 9;
    p.priceEntry = 10.5;
    p.discount = 11;
    p.isNetWeightPrice = true;
    p.isFree = true;
    p.label1 = QStringLiteral("Bar de ligne");
    p.label2 = QStringLiteral("Calibre 2");
    p.preparationInstructions1 = QStringLiteral("Vider");
    p.commentCode = QStringLiteral("Livrer avant 8h");
    p.purchasePrice = 6.5;
    SaleRemainder remainder;
    remainder.action = QStringLiteral("CREATE");
    p.remainder = remainder;
    SaleDetailPart part;
    part.weight = 4.25;
    p.parts = QList<SaleDetailPart>{part};
    return p;
}

// Both bodies carry the shared values; the new line takes the comment text
// and never the weighed parts, the update the other way round.
TEST(SaleLinePayloadBodies, carryEveryValueToTheBodyOfTheirRequest)
{
    const SaleLinePayload p = distinctPayload();
    // The first argument is the header for a new line but the line itself for an update; the
    // second is the product in both.
    const NewSaleDetail created = p.toNew(3, 41);
    const UpdateSaleDetail updated = p.toUpdate(55, 41);

    NewSaleDetail expectedNew;
    UpdateSaleDetail expectedUpdate;
    // A generic lambda fills both bodies, which are separate types with the same field names. A
    // field that exists in only one of them has to be set outside it.
    const auto shared = [&p](auto &body) {
        body.productId = 41;
        body.lotId = 6;
        body.status = QStringLiteral("C");
        body.label1 = p.label1;
        body.label2 = p.label2;
        body.warehouseId = 7;
        body.tare = 1.5;
        body.box = 2;
        body.unit = 3;
        body.weight = 4.25;
        body.waste = 0.75;
        body.volume = 5;
        body.priceEntry = 10.5;
        body.isNetWeightPrice = true;
        body.isFree = true;
        body.purchasePrice = 6.5;
        body.discount = 11;
        // This value is not among those set in the payload, yet both requests must carry it.
        body.entryMode = QStringLiteral("UNIT");
        body.supplierId = 8;
        body.originId = 9;
        body.remainder = p.remainder;
    };
    shared(expectedNew);
    expectedNew.headerId = 3;
    expectedNew.commentCode = p.commentCode;
    expectedNew.preparationInstructions1 = QStringLiteral("Vider");
    shared(expectedUpdate);
    expectedUpdate.detailId = 55;
    expectedUpdate.preparationInstructions1 = QStringLiteral("Vider");
    expectedUpdate.parts = p.parts;
    // Whole bodies are compared, so a value that lands in the wrong body fails as surely as one
    // that is missing.
    EXPECT_EQ(created, expectedNew);
    EXPECT_EQ(updated, expectedUpdate);
    // An instruction left out is sent as nothing to a new line, as empty text to an update.
    EXPECT_FALSE(created.preparationInstructions2.has_value());
    EXPECT_TRUE(updated.preparationInstructions2.isEmpty());
}

// A document, a line and a pending remainder, with the status, the quantities and the lot the
// payload must carry for them.
struct StatusCase
{
    const char *name;
    const char *documentStatus;
    const char *lineStatus;
    bool confirmation;
    // A null pointer means no remainder is pending, and total is then not read.
    const char *remainderAction;
    bool total;
    const char *sent;
    bool quantitiesSent;
    bool lotSent;
};

class SaleLinePayloadStatus : public ::testing::TestWithParam<StatusCase>
{};

TEST_P(SaleLinePayloadStatus, sendsTheStatusQuantitiesAndLotOfItsMode)
{
    const StatusCase c = GetParam();
    EditorRig rig(c.documentStatus);
    SaleDetail line = savedFishLine(*rig.notifier, c.lineStatus);
    Lot lot = fishLot();
    // The lot goes on the line and on its order layer, so a payload without one is the result of a
    // rule and not of missing data.
    line.lot = lot;
    line.lotId = lot.id;
    line.orderDetail->lot = lot;
    line.orderDetail->lotId = lot.id;
    // A quote line needs a layer of its own for its quantities and price. No lot is put in it, and
    // none of the Q lines in the table sends one, although the line itself has a lot.
    if (line.status == u"Q") {
        SaleQuoteDetail quote;
        quote.box = 2;
        quote.weight = 10;
        quote.tare = 1;
        quote.priceEntry = 12;
        quote.detailExtension = line.detailExtension;
        line.quoteDetail = quote;
    }
    rig.open(line, c.confirmation);
    if (c.remainderAction) {
        SaleRemainder remainder;
        remainder.action = QString::fromLatin1(c.remainderAction);
        remainder.isTotal = c.total;
        rig.editor->pendingRemainder = remainder;
    }
    const SaleLinePayload p = rig.editor->derivePayload();
    EXPECT_EQ(p.status.toStdString(), c.sent);
    // Quantities held back are sent as 0 and not left out.
    EXPECT_EQ(p.weight, c.quantitiesSent ? 10.0 : 0.0);
    EXPECT_EQ(p.box, c.quantitiesSent ? 2.0 : 0.0);
    // The lot, unlike the quantities, is absent when it is not sent.
    EXPECT_EQ(p.lotId.has_value(), c.lotSent);
}

// Without a remainder, confirming gives C, except for a line already in R, which keeps it.
// Creating a total back order sends R with no quantity and no lot, while a partial one confirms
// the line as usual. Deleting a back order leaves status and quantities alone, and drops the lot
// only when it was total.
INSTANTIATE_TEST_SUITE_P(
    Modes,
    SaleLinePayloadStatus,
    ::testing::Values(
        StatusCase{"quoteKept", "Q", "Q", false, nullptr, false, "Q", true, false},
        // A quote line read before its document became an order.
        StatusCase{"quoteLineOfAnOrder", "O", "Q", false, nullptr, false, "N", true, false},
        StatusCase{"orderKept", "O", "N", false, nullptr, false, "N", true, true},
        StatusCase{"quoteConfirmed", "C", "Q", true, nullptr, false, "C", true, false},
        StatusCase{"orderConfirmed", "C", "N", true, nullptr, false, "C", true, true},
        StatusCase{"remainderStays", "C", "R", true, nullptr, false, "R", true, true},
        StatusCase{"totalBackOrder", "C", "N", true, "CREATE", true, "R", false, false},
        StatusCase{"partialBackOrder", "C", "N", true, "CREATE", false, "C", true, true},
        StatusCase{"deletedBackOrder", "O", "N", false, "DELETE", false, "N", true, true},
        StatusCase{"deletedTotalBackOrder", "O", "N", false, "DELETE", true, "N", true, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
