// The spirits and seafood module views of a product: the number rule of the
// degree and the volume (typed keys that would make "-1" or a sixth integer
// digit are refused), what each input stores and when it reports, the
// seafood dependencies (a new zone empties the sub-zone, "alive" empties and
// locks the storage temperature), the keyboard order, the dialog's "Ok" that
// waits for a valid form and hands back an edited copy, the question asked
// before an edited module dialog is left any other way, and the specific tab
// that shows each view for its installed module.
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "dialog_fixture.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "notifier/product/product_detail_change_notifier.h"
#include "pages/product/product_detail_view/module_attribute_view/alcohol_module_attribute_view.h"
#include "pages/product/product_detail_view/module_attribute_view/fish_module_attribute_view.h"
#include "pages/product/product_detail_view/module_attribute_view/meat_module_attribute_view.h"
#include "pages/product/product_detail_view/product_attribute_tab_view.h"
#include "pages/product/product_new_view/product_module_view.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "wait_for.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace zavo;

// Both objects come from their create() factories. The value object has to be there from the
// start, since valueIn() dereferences it without a check.
ProductAttribute attributeOf(qint64 id, const QString &code, const char *type)
{
    ProductAttribute a = ProductAttribute::create();
    a.id = id;
    a.code = code;
    a.type = QString::fromLatin1(type);
    a.productAttributeValue = ProductAttributeValue::create();
    return a;
}

// Builds an internal product-definition model with one attribute per code, in the order given. All
// of them get the type "value_list", even the numbers and texts, so a view tested with it has to
// pick its inputs by code and not by type. An empty list of codes gives a model with an empty
// attribute list, not a missing one.
ProductAttributeModel moduleModel(const char *code, const QStringList &codes)
{
    ProductAttributeModel m;
    m.id = 30;
    m.code = QString::fromLatin1(code);
    m.name = m.code.toLower();
    m.internal = true;
    m.isProductDefinition = true;
    QList<ProductAttribute> attributes;
    // Ids run on from 40 so that no two attributes share one: five codes get 40 to 44.
    qint64 id = 40;
    for (const QString &attribute : codes)
        attributes << attributeOf(id++, attribute, "value_list");
    m.productAttributes = attributes;
    return m;
}

// The codes come from the view itself, so the model has an attribute for each input the view
// knows. A test that needs a gap passes its own shorter list to moduleModel().
ProductAttributeModel alcoholModel()
{
    return moduleModel("ALCOHOL", AlcoholModuleSpecificAttributeView::codes());
}

ProductAttributeModel fishModel()
{
    return moduleModel("FISH", FishModuleSpecificAttributeView::codes());
}

// Returns a reference into the model, so tests use it both to read what a view stored and to write
// a value before the view is built. It needs a model that can be changed, which is why results of
// a dialog are copied into a local first. An unknown code marks the test as failed but lets it run
// on.
ProductAttributeValue &valueIn(ProductAttributeModel &model, const char *code)
{
    for (ProductAttribute &a : *model.productAttributes)
        if (a.code == QLatin1String(code))
            return *a.productAttributeValue;
    // Static, because the function returns a reference and a local would be gone by the time the
    // caller reads it.
    static ProductAttributeValue none;
    ADD_FAILURE() << "no attribute " << code;
    return none;
}

// Handling one event can post another, such as a focus change or a queued call, so the queue is
// run three times. It does not wait for timers or for anything with a delay; those checks use
// waitUntil().
void flush()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Keys typed one by one into an empty field, as a user would.
QString typedInto(ZavoNumberForm *field, const QString &keys)
{
    // The field is emptied first so that the cases do not add up. The keys then go through the
    // line edit one at a time, because a refused key is only seen that way: setting the whole text
    // would skip the key handling under test.
    field->lineEdit()->setFocus();
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), keys);
    return field->lineEdit()->text();
}

// ---- spirits ----

TEST(AlcoholModuleView, TheDegreeAndTheVolumeTakeNoNegativeAndAtMostFiveDigits)
{
    // The model is declared before the window and so outlives it. The view is a child of the
    // window and its getter returns a pointer to this local.
    ProductAttributeModel model = alcoholModel();
    QWidget window;
    auto *view = new AlcoholModuleSpecificAttributeView([&model] { return &model; }, [] {}, &window);
    window.show();
    flush();
    const struct
    {
        const char *keys;
        const char *shown;
    } cases[] = {
        {"-1", "1"},         // the minus sign is refused
        {"123456", "12345"}, // a sixth integer digit is refused
        {"12.345", "12,34"}, // a third decimal is cut, the point shown as a comma
        {"40", "40"},
    };
    // Both codes go through the same four cases, since one number rule holds for the two fields.
    // With "12.345" the keys 1, 2, point, 3 and 4 are taken and the 5 is dropped, which leaves
    // "12,34".
    for (const char *code : {"DEGREE", "VOLUME_PER_UNIT"})
        for (const auto &c : cases)
            EXPECT_EQ(typedInto(view->numberField(QString::fromLatin1(code)),
                                QString::fromLatin1(c.keys)),
                      QString::fromUtf8(c.shown))
                << code << " " << c.keys;
}

TEST(AlcoholModuleView, EachInputStoresItsValueAndReportsOnlyARealChange)
{
    // The getter and callback constructor is the embedded form: the view writes straight into the
    // caller's model and calls back after a change. The commit methods are called directly, so
    // this covers storing and reporting without the typing rules.
    ProductAttributeModel model = alcoholModel();
    int calls = 0;
    AlcoholModuleSpecificAttributeView view([&model] { return &model; }, [&calls] { ++calls; });
    view.commitNumber(QStringLiteral("DEGREE"), QStringLiteral("40"));
    EXPECT_EQ(valueIn(model, "DEGREE").valueDecimal, 40.0);
    EXPECT_EQ(calls, 1);
    // The comparison is made on the number and not on its text: "40,00" reads as 40, which is
    // already stored, so the count stays at 1.
    view.commitNumber(QStringLiteral("DEGREE"), QStringLiteral("40,00"));
    EXPECT_EQ(calls, 1) << "the same number again stores nothing";
    view.commitNumber(QStringLiteral("VOLUME_PER_UNIT"), QStringLiteral("70,5"));
    EXPECT_EQ(valueIn(model, "VOLUME_PER_UNIT").valueDecimal, 70.5);
    view.commitText(QStringLiteral("COLOR"), QStringLiteral("Ambré"));
    // The repeated text must not report again, which the total of calls below takes into account.
    view.commitText(QStringLiteral("COLOR"), QStringLiteral("Ambré"));
    EXPECT_EQ(valueIn(model, "COLOR").valueText, QStringLiteral("Ambré"));
    view.chooseDesignation(12);
    EXPECT_EQ(valueIn(model, "IGP_AOP").valueInt, 12);
    view.setBio(true);
    EXPECT_EQ(valueIn(model, "BIO").valueBool, true);
    EXPECT_TRUE(view.bioBox()->value().value_or(false));
    // One call each for the degree, the volume, the colour, the designation and bio makes 5; the
    // repeated degree and the repeated colour add none.
    EXPECT_EQ(calls, 5);
    // Empty text means no value. Storing 0 instead would make a cleared degree look like a real
    // one of 0.
    view.commitNumber(QStringLiteral("DEGREE"), QString());
    EXPECT_FALSE(valueIn(model, "DEGREE").valueDecimal.has_value()) << "emptied";
}

TEST(AlcoholModuleView, TheDegreeAndTheVolumeAreRequiredTheOtherInputsNot)
{
    ProductAttributeModel model = alcoholModel();
    AlcoholModuleSpecificAttributeView view([&model] { return &model; }, [] {});
    // Counts the fields that would stop "Ok": enabled, and with a message from validate(). A
    // disabled field is passed over because the user has no way to fill it.
    auto invalid = [&view] {
        int count = 0;
        for (ZavoTextForm *field : view.checkedFields())
            count += field->isEnabled() && field->validate().has_value() ? 1 : 0;
        return count;
    };
    // Nothing is filled in yet, so the 2 are the degree and the volume. Each one filled below
    // takes the count down by one.
    EXPECT_EQ(invalid(), 2);
    view.numberField(QStringLiteral("DEGREE"))->setText(QStringLiteral("40"));
    EXPECT_EQ(invalid(), 1);
    view.numberField(QStringLiteral("VOLUME_PER_UNIT"))->setText(QStringLiteral("70"));
    EXPECT_EQ(invalid(), 0) << "colour, region, designation, bio and vintage may stay empty";
}

TEST(AlcoholModuleView, AStoredValueShowsInItsInput)
{
    ProductAttributeModel model = alcoholModel();
    // The values go in before the view is built, as the test is about what the view reads when it
    // is created.
    valueIn(model, "DEGREE").valueDecimal = 43.5;
    valueIn(model, "REGION").valueText = QStringLiteral("Cognac");
    valueIn(model, "BIO").valueBool = true;
    AlcoholModuleSpecificAttributeView view([&model] { return &model; }, [] {});
    // A stored number is shown with a comma and two decimals, so 43.5 becomes "43,50". A missing
    // number leaves the field empty rather than showing "0,00".
    EXPECT_EQ(view.numberField(QStringLiteral("DEGREE"))->text(), QStringLiteral("43,50"));
    EXPECT_EQ(view.numberField(QStringLiteral("VOLUME_PER_UNIT"))->text(), QString());
    EXPECT_EQ(view.textField(QStringLiteral("REGION"))->text(), QStringLiteral("Cognac"));
    EXPECT_TRUE(view.isBio());
    EXPECT_EQ(view.confirmButton(), nullptr) << "embedded: no Ok of its own";
}

// Opens a module view as a real modal dialog over the fixture's window. The window and the helpers
// focus(), press() and top() come from the base class.
class ModuleViewDialogs : public zavo::test::DialogWindowTest
{
protected:
    // The future finishes when the dialog closes. Its optional holds the edited model after "Ok"
    // and is empty after any other way out, so a test can tell "still open", "confirmed" and
    // "dropped" apart.
    template<class View>
    QFuture<std::optional<ProductAttributeModel>> openDialog(View *view)
    {
        CustomDialogOptions options;
        // A click beside the dialog must not close it, otherwise a stray click could finish the
        // future and hide what a test is checking.
        options.barrierDismissible = false;
        return DialogHelper::custom<ProductAttributeModel>(window.get(),
                                                           new ZavoDialogModalHeader(
                                                               QStringLiteral("Nouvel article")),
                                                           view,
                                                           options);
    }
};

TEST_F(ModuleViewDialogs, TheSpiritsDialogClosesWithTheEditedCopyOnceBothNumbersAreThere)
{
    const ProductAttributeModel model = alcoholModel();
    // Built from a model alone, the view works on its own copy and has an "Ok" button, unlike the
    // embedded form with a getter and a callback.
    auto *view = new AlcoholModuleSpecificAttributeView(model);
    auto result = openDialog(view);
    flush();
    ASSERT_NE(view->confirmButton(), nullptr);
    EXPECT_EQ(focus(), view->numberField(QStringLiteral("DEGREE"))->lineEdit())
        << "the degree takes the focus";
    // Enter walks the inputs in order, Escape walks back.
    QTest::keyClicks(focus(), QStringLiteral("40"));
    press(Qt::Key_Return);
    EXPECT_EQ(focus(), view->numberField(QStringLiteral("VOLUME_PER_UNIT"))->lineEdit());
    press(Qt::Key_Escape);
    EXPECT_EQ(focus(), view->numberField(QStringLiteral("DEGREE"))->lineEdit());

    // The degree is there but the volume is not, so the click must be refused and the future stay
    // open.
    view->confirmButton()->click();
    flush();
    EXPECT_FALSE(result.isFinished()) << "the volume is still empty";
    // The text is what the validation looks at and the commit is what fills the model. Doing both
    // keeps the test from relying on a text set by code being stored as if it had been typed.
    view->numberField(QStringLiteral("VOLUME_PER_UNIT"))->setText(QStringLiteral("70"));
    view->commitNumber(QStringLiteral("VOLUME_PER_UNIT"), QStringLiteral("70"));
    view->confirmButton()->click();
    ASSERT_TRUE(zavo::test::waitUntil([&] { return result.isFinished(); }));
    const auto edited = result.result();
    ASSERT_TRUE(edited);
    ProductAttributeModel copy = *edited;
    EXPECT_EQ(valueIn(copy, "DEGREE").valueDecimal, 40.0);
    EXPECT_EQ(valueIn(copy, "VOLUME_PER_UNIT").valueDecimal, 70.0);
    // Read after the dialog has closed with its edits: a copy that still shared its value objects
    // with the caller's list could let an edit show through here.
    EXPECT_FALSE(model.productAttributes->first().productAttributeValue->valueDecimal)
        << "the caller's model stays as it was";
}

// A model without its colour and its vintage: the keys skip the missing
// inputs both ways, and Escape on "Ok" comes back to the last input shown.
TEST_F(ModuleViewDialogs, TheSpiritsKeysSkipAMissingAttributeInBothDirections)
{
    // Five codes, without the colour and the vintage, so there is one gap in the middle of the
    // keyboard order and one at its end.
    const ProductAttributeModel model = moduleModel(
        "ALCOHOL", {"DEGREE", "VOLUME_PER_UNIT", "REGION", "IGP_AOP", "BIO"});
    auto *view = new AlcoholModuleSpecificAttributeView(model);
    auto result = openDialog(view);
    flush();
    // An input without its attribute is not created and is looked up as null. The checks below
    // mean something only if that holds, so it is asserted first.
    ASSERT_EQ(view->input(QStringLiteral("COLOR")), nullptr);
    ZavoNumberForm *volume = view->numberField(QStringLiteral("VOLUME_PER_UNIT"));
    ZavoTextForm *region = view->textField(QStringLiteral("REGION"));
    volume->lineEdit()->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(focus(), region->lineEdit()) << "forward past the colour";
    press(Qt::Key_Escape);
    EXPECT_EQ(focus(), volume->lineEdit()) << "back past the colour";
    // Bio is now the last input, so Enter has to reach "Ok" from here and Escape has to find its
    // way back without the vintage.
    view->bioBox()->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(focus(), view->confirmButton()) << "past the vintage to Ok";
    press(Qt::Key_Escape);
    EXPECT_EQ(focus(), view->bioBox()) << "Ok goes back to the last input shown";
    EXPECT_FALSE(result.isFinished());
}

// ---- seafood ----

TEST(FishModuleView, ANewZoneEmptiesTheSubZoneAndTheSameZoneKeepsIt)
{
    ProductAttributeModel model = fishModel();
    int calls = 0;
    FishModuleSpecificAttributeView view([&model] { return &model; }, [&calls] { ++calls; });
    EXPECT_FALSE(view.selector(QStringLiteral("SUBFISHING_ZONE"))->isFieldEnabled())
        << "no zone, no sub-zone";
    // The zone opens the sub-zone, and this first choice is also the first report to the callback.
    view.choose(QStringLiteral("FISHING_ZONE"), 27);
    EXPECT_TRUE(view.selector(QStringLiteral("SUBFISHING_ZONE"))->isFieldEnabled());
    view.choose(QStringLiteral("SUBFISHING_ZONE"), 8);
    EXPECT_EQ(valueIn(model, "SUBFISHING_ZONE").valueInt, 8);
    // Choosing 27 again is no change. It must neither empty the sub-zone 8 nor report, so the
    // count stays at 2: one for the zone and one for the sub-zone.
    view.choose(QStringLiteral("FISHING_ZONE"), 27);
    EXPECT_EQ(valueIn(model, "SUBFISHING_ZONE").valueInt, 8) << "the same zone keeps it";
    EXPECT_EQ(calls, 2);
    // Going from 27 to 37 changes two values, the zone and the emptied sub-zone, yet reports once:
    // the count goes from 2 to 3.
    view.choose(QStringLiteral("FISHING_ZONE"), 37);
    EXPECT_FALSE(valueIn(model, "SUBFISHING_ZONE").valueInt.has_value());
    // The selector keeps the chosen id in its own controller. Emptying only the model would leave
    // the old 8 in the input.
    EXPECT_EQ(view.selector(QStringLiteral("SUBFISHING_ZONE"))->options().idController->text(),
              QString());
    EXPECT_EQ(calls, 3);
    // No zone at all locks the sub-zone again, as at the start.
    view.choose(QStringLiteral("FISHING_ZONE"), std::nullopt);
    EXPECT_FALSE(view.selector(QStringLiteral("SUBFISHING_ZONE"))->isFieldEnabled());
}

TEST(FishModuleView, AliveEmptiesAndLocksTheStorageTemperatureWhichIsOtherwiseRequired)
{
    ProductAttributeModel model = fishModel();
    int calls = 0;
    FishModuleSpecificAttributeView view([&model] { return &model; }, [&calls] { ++calls; });
    ZavoTextFormSelector *storage = view.selector(QStringLiteral("STORAGE_TEMP"));
    // The storage temperature starts out enabled and empty, so it has to report an error here;
    // otherwise the valid form further down would prove nothing about "alive".
    EXPECT_TRUE(storage->codeField()->validate().has_value()) << "required while not alive";
    view.choose(QStringLiteral("STORAGE_TEMP"), 5);
    // Sets the flag, empties the stored 5 and locks the selector, with a single report for the
    // lot: the count goes from 1 to 2.
    view.setAlive(true);
    EXPECT_EQ(valueIn(model, "IS_ALIVE").valueBool, true);
    EXPECT_FALSE(valueIn(model, "STORAGE_TEMP").valueInt.has_value());
    EXPECT_FALSE(storage->isFieldEnabled());
    EXPECT_EQ(calls, 2);
    bool anyInvalid = false;
    // Uses the same rule as "Ok": only enabled fields count. The zone and the fishing mode were
    // never chosen either, so this also shows that they do not hold the form back.
    for (ZavoTextForm *field : view.checkedFields())
        anyInvalid = anyInvalid || (field->isEnabled() && field->validate().has_value());
    EXPECT_FALSE(anyInvalid) << "alive: the form holds without a storage temperature";
    // Unlocking stores false rather than clearing the flag, and it counts as the third change.
    view.setAlive(false);
    EXPECT_EQ(valueIn(model, "IS_ALIVE").valueBool, false);
    EXPECT_TRUE(storage->isFieldEnabled());
    EXPECT_EQ(calls, 3);
}

TEST_F(ModuleViewDialogs, TheSeafoodKeysFollowTheZoneAndAliveAndOkReturnsTheCopy)
{
    const ProductAttributeModel model = fishModel();
    auto *view = new FishModuleSpecificAttributeView(model);
    auto result = openDialog(view);
    flush();
    // A selector is made of several parts. The line edit of its code field is the one that takes
    // the focus, so the checks compare against that.
    auto codeOf = [view](const char *code) {
        return view->selector(QString::fromLatin1(code))->codeField()->lineEdit();
    };
    EXPECT_EQ(focus(), codeOf("FISHING_ZONE"));
    press(Qt::Key_Return);
    flush();
    EXPECT_EQ(focus(), codeOf("FISHING_MODE")) << "no zone: the sub-zone is skipped";
    press(Qt::Key_Return);
    flush();
    EXPECT_EQ(focus(), codeOf("STORAGE_TEMP"));
    // The flag is set by code and the focus moved by hand, to start from the box with the storage
    // already locked. Escape then has to skip it and land on the fishing mode.
    view->setAlive(true);
    view->aliveBox()->setFocus();
    press(Qt::Key_Escape);
    EXPECT_EQ(focus(), codeOf("FISHING_MODE")) << "alive: back past the locked storage";

    // Enter on "Ok" confirms the dialog. The storage temperature is empty, but "alive" has locked
    // it, so the form is valid.
    view->confirmButton()->setFocus();
    press(Qt::Key_Return);
    ASSERT_TRUE(zavo::test::waitUntil([&] { return result.isFinished(); }));
    ASSERT_TRUE(result.result());
    ProductAttributeModel copy = *result.result();
    EXPECT_EQ(valueIn(copy, "IS_ALIVE").valueBool, true);
    // The flag may be unset in the caller's model; value_or(false) treats that as not alive.
    EXPECT_FALSE(model.productAttributes->last().productAttributeValue->valueBool.value_or(false));
}

// ---- leaving a dialog ----

// What is typed in a module dialog is kept by "Ok" only: its close button
// (and Escape where no field takes it) asks before dropping it; "no" keeps
// the dialog with the edit, "yes" closes it without a model.
TEST_F(ModuleViewDialogs, LeavingAnEditedModuleDialogAsksFirst)
{
    // A module without a view of its own, with a single text attribute, so that ProductModuleView
    // has one plain line to type into.
    ProductAttributeModel generic = moduleModel("WINE", {});
    generic.productAttributes = QList<ProductAttribute>{attributeOf(50, "CUVEE", "text")};
    // One row per kind of module dialog. The functions take a plain QWidget so that four unrelated
    // view classes fit in one table; the casts inside a row are right because the same row's
    // `open` made the view. `edit` changes something, `kept` tells whether that change is still
    // there, and `byEscape` picks Escape over the close button.
    struct Case
    {
        const char *what;
        std::function<QWidget *()> open;
        std::function<void(QWidget *)> edit;
        std::function<bool(QWidget *)> kept;
        bool byEscape;
    };
    const auto firstLine = [](QWidget *view) { return view->findChild<ZavoTextForm *>()->lineEdit(); };
    const QList<Case> cases = {
        {"spirits",
         [] { return new AlcoholModuleSpecificAttributeView(alcoholModel()); },
         [](QWidget *) { QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("40")); },
         [](QWidget *view) {
             // Only the start is compared, since the field may write 40 as "40,00" once it is
             // formatted.
             return static_cast<AlcoholModuleSpecificAttributeView *>(view)
                        ->numberField(QStringLiteral("DEGREE"))->text().startsWith(QStringLiteral("40"));
         },
         false},
        {"seafood",
         [] { return new FishModuleSpecificAttributeView(fishModel()); },
         [](QWidget *view) {
             ZavoCheckbox *alive = static_cast<FishModuleSpecificAttributeView *>(view)->aliveBox();
             // A real click instead of setAlive(), so that the edit takes the path a user's would.
             QTest::mouseClick(alive, Qt::LeftButton, {}, alive->rect().center());
         },
         [](QWidget *view) {
             return static_cast<FishModuleSpecificAttributeView *>(view)->isAlive();
         },
         false},
        {"meat",
         [] {
             return new MeatModuleSpecificAttributeView(
                 moduleModel("MEAT", MeatModuleSpecificAttributeView::codes()));
         },
         [](QWidget *view) {
             // An origin picked from its list, as the picker writes it.
             ZavoTextFormSelector *origin
                 = static_cast<MeatModuleSpecificAttributeView *>(view)->field(QStringLiteral("ORIGIN"));
             QTest::mouseClick(origin->codeField()->lineEdit(), Qt::LeftButton);
             origin->options().idController->setText(QStringLiteral("12"));
         },
         [](QWidget *view) {
             return static_cast<MeatModuleSpecificAttributeView *>(view)
                        ->field(QStringLiteral("ORIGIN"))->options().idController->text() == QStringLiteral("12");
         },
         false},
        {"another module",
         [generic] { return new ProductModuleView(generic); },
         [firstLine](QWidget *view) {
             firstLine(view)->setFocus();
             QTest::keyClicks(firstLine(view), QStringLiteral("Prestige"));
         },
         [firstLine](QWidget *view) { return firstLine(view)->text() == QStringLiteral("Prestige"); },
         true},
    };
    // An ASSERT inside a lambda leaves only the lambda, not the test. The loop below therefore
    // checks HasFatalFailure() after each call.
    const auto leave = [this](const Case &c) {
        if (c.byEscape) {
            press(Qt::Key_Escape);
            return;
        }
        auto *header = top()->findChild<ZavoDialogModalHeader *>();
        ASSERT_NE(header, nullptr);
        // The close button is an area of the header, not a widget of its own, so the click goes to
        // the header at the middle of that area.
        QTest::mouseClick(header, Qt::LeftButton, {}, header->closeButtonRect().center().toPoint());
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *view = c.open();
        // openDialog() is not used here because this test needs escapeDismissible switched on: the
        // last case leaves by Escape.
        CustomDialogOptions options;
        options.barrierDismissible = false;
        options.escapeDismissible = true;
        auto result = DialogHelper::custom<ProductAttributeModel>(
            window.get(), new ZavoDialogModalHeader(QStringLiteral("Nouvel article")), view, options);
        flush();
        // The dialog's layer is destroyed once it has closed. A QPointer turns null at that point,
        // which the last wait of the loop relies on; a raw pointer would dangle.
        QPointer<ModalLayer> dialog = top();
        c.edit(view);
        flush();
        ASSERT_TRUE(c.kept(view)) << "the edit took";
        // The first round answers "no" and must find the dialog and the edit intact. The second
        // leaves the same way again and answers "yes".
        for (const bool drop : {false, true}) {
            leave(c);
            ASSERT_FALSE(HasFatalFailure());
            // The top layer changes whether a question opens or the dialog simply closes. The null
            // check that follows tells the two apart.
            EXPECT_TRUE(zavo::test::waitUntil([&] { return top() != dialog.data(); }))
                << "not so within 5 s";
            ModalLayer *question = top();
            ASSERT_NE(question, nullptr) << "closed without a question";
            QStringList texts;
            for (QLabel *label : question->findChildren<QLabel *>())
                texts << label->text();
            // Compared through tx(), so the check holds in whichever language the interface is
            // running.
            ASSERT_TRUE(texts.contains(tx("Quit without saving ?", "Quitter sans sauvegarder ?")))
                << texts.join(" | ").toStdString();
            QTest::mouseClick(question->findChild<QAbstractButton *>(drop ? "zavoDialogFilledButton"
                                                                          : "zavoDialogTextButton"),
                              Qt::LeftButton);
            // After "yes" the dialog goes away, so the checks that it stayed open no longer apply.
            if (drop)
                break;
            ASSERT_TRUE(zavo::test::waitUntil([&] { return top() == dialog.data(); }));
            EXPECT_FALSE(result.isFinished());
            EXPECT_TRUE(c.kept(view)) << "the edit is still there";
        }
        ASSERT_TRUE(zavo::test::waitUntil([&] { return result.isFinished(); }));
        EXPECT_FALSE(result.result().has_value());
        // Waits until no layer is left. Otherwise top() could return this closing dialog to the
        // next case, which would take it for its own.
        ASSERT_TRUE(zavo::test::waitUntil([&] { return dialog.isNull() && top() == nullptr; }));
    }
}

// In the module views Escape belongs to the fields: in the first one it does
// nothing, even after an edit, and the dialog stays without a question.
TEST_F(ModuleViewDialogs, EscapeInTheFirstFieldNeitherMovesNorLeaves)
{
    auto *view = new AlcoholModuleSpecificAttributeView(alcoholModel());
    auto result = openDialog(view);
    flush();
    // Kept to compare addresses: a question would be another layer on top, and a closed dialog
    // would leave none.
    ModalLayer *dialog = top();
    QWidget *degree = view->numberField(QStringLiteral("DEGREE"))->lineEdit();
    ASSERT_EQ(focus(), degree);
    QTest::keyClicks(degree, QStringLiteral("40"));
    press(Qt::Key_Escape);
    flush();
    EXPECT_EQ(top(), dialog) << "no question, no close";
    EXPECT_EQ(focus(), degree);
    EXPECT_FALSE(result.isFinished());
}

// Escape on the meat dialog's "Ok" goes back to the storage temperature, as
// it goes back to the last field in the other module dialogs.
TEST_F(ModuleViewDialogs, EscapeOnTheMeatOkGoesBackToTheStorageTemperature)
{
    auto *view = new MeatModuleSpecificAttributeView(
        moduleModel("MEAT", MeatModuleSpecificAttributeView::codes()));
    auto result = openDialog(view);
    flush();
    ModalLayer *dialog = top();
    ASSERT_NE(view->confirmButton(), nullptr);
    // The focus is put on "Ok" directly, without filling anything in: going back by Escape must
    // not depend on a valid form.
    view->confirmButton()->setFocus();
    press(Qt::Key_Escape);
    flush();
    EXPECT_EQ(top(), dialog) << "the dialog stays";
    EXPECT_EQ(focus(), view->field(QStringLiteral("STORAGE_TEMP"))->codeField()->lineEdit());
    EXPECT_FALSE(result.isFinished());
}

// ---- the specific tab ----

TEST(ProductSpecificTab, EachInstalledModuleShowsItsOwnViewEmbedded)
{
    // Two install states and two modules make four combinations. The notifier and the tab are made
    // anew in each, so an edit in one does not mark the next as modified.
    for (const bool installed : {true, false}) {
        for (const char *code : {"FISH", "ALCOHOL"}) {
            SCOPED_TRACE(code);
            ProductDetailChangeNotifier notifier;
            Product product;
            product.id = 5;
            product.code = QStringLiteral("RHUM01");
            product.productAttributeModels = QList<ProductAttributeModel>{
                QLatin1String(code) == QLatin1String("FISH") ? fishModel() : alcoholModel()};
            // The product has to be in the notifier before the tab is built, since the tab takes
            // its module models from there.
            notifier.updateBaseObject(product);
            ProductSpecificAttributeView tab(notifier,
                                             [installed](const QString &) { return installed; });
            flush();
            const bool fish = QLatin1String(code) == QLatin1String("FISH");
            // The view must be there only for an installed module that the product carries; with
            // nothing installed, both are null.
            EXPECT_EQ(tab.fishView() != nullptr, installed && fish);
            EXPECT_EQ(tab.alcoholView() != nullptr, installed && !fish);
            if (installed && !fish) {
                // An empty degree stops the sheet's save; a stored edit marks it modified.
                EXPECT_FALSE(tab.validateForm());
                // The tab's view is the embedded form, so the commit is stored through the
                // notifier and no "Ok" is needed for the product to count as modified.
                tab.alcoholView()->commitNumber(QStringLiteral("DEGREE"), QStringLiteral("40"));
                EXPECT_TRUE(notifier.isModified());
            }
        }
    }
}

} // namespace
