// The attribute inputs of products and the two attribute tabs of the product
// sheet: one input per type, the value records they create and write, the
// built-in titles, the sorting of a product's models between the tabs, the
// meat module's origin rule and the attaching of a model (a model the product
// already holds, built in or not, is not attached twice). The customer and
// supplier sheets' inputs are the same ones and answer a submit alike.
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "helpers/customer_attribute_helper.h"
#include "helpers/product_attribute_helper.h"
#include "helpers/supplier_attribute_helper.h"
#include "notifier/product/product_detail_change_notifier.h"
#include "pages/product/product_detail_view/module_attribute_view/meat_module_attribute_view.h"
#include "pages/product/product_detail_view/product_attribute_tab_view.h"
#include "pages/product/product_detail_view/product_personnal_attribute_view.h"
#include "pages/product/product_new_view/product_module_view.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace zavo;

// Everything not set here keeps what ProductAttribute::create() gives it. The code and type are
// read as Latin-1, but the title is read as UTF-8 because tests pass accented titles such as
// "Année".
ProductAttribute attribute(qint64 id, const char *code, const char *type, const char *title = "")
{
    ProductAttribute a = ProductAttribute::create();
    a.id = id;
    a.code = QString::fromLatin1(code);
    a.type = QString::fromLatin1(type);
    a.title = QString::fromUtf8(title);
    return a;
}

// Each model gets id 9 whatever its code, so two models in one product differ by code and flags,
// never by id. The name is the code in lower case, which is why a model made with "ALCOHOL" is
// later expected to show as "alcohol".
ProductAttributeModel model(const char *code, bool internal, bool definition, QList<ProductAttribute> attributes)
{
    ProductAttributeModel m;
    m.id = 9;
    m.code = QString::fromLatin1(code);
    m.name = QString::fromLatin1(code).toLower();
    m.internal = internal;
    m.isProductDefinition = definition;
    m.productAttributes = std::move(attributes);
    return m;
}

// The attributes follow the order of codes(), with ids from 20 upwards, and some tests rely on
// that order when they index the list: position 0 is ORIGIN and position 1 is BORN. Each attribute
// already carries an empty value record, because tests write or read valueInt through it before a
// view has touched it.
ProductAttributeModel meatModel()
{
    QList<ProductAttribute> attributes;
    qint64 id = 20;
    for (const QString &code : MeatModuleSpecificAttributeView::codes()) {
        // The helper takes a plain character string while codes() yields QString, so the code is
        // left empty here and set on the next line.
        ProductAttribute a = attribute(id++, "", "value_list");
        a.code = code;
        a.parameters = QStringLiteral(R"({"value_list":"COUNTRY","parent_dependant":false})");
        a.productAttributeValue = ProductAttributeValue::create();
        attributes << a;
    }
    return model("MEAT", true, true, attributes);
}

// Handling one event may post others, so a single pass could leave work queued. Three passes give
// such follow-up events their turn before the test looks at the widgets.
void settleEvents()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Switches the default locale for one scope. The destructor puts the old one back even when a
// failed ASSERT leaves the test early, so later tests in the same process do not inherit the
// language.
class LocaleGuard
{
public:
    explicit LocaleGuard(QLocale::Language language) { QLocale::setDefault(QLocale(language)); }
    ~LocaleGuard() { QLocale::setDefault(m_saved); }

private:
    // A default-constructed QLocale takes the default of that moment. Members are built before the
    // constructor's body runs, so this holds the locale from before setDefault was called.
    QLocale m_saved;
};

// Building the inputs is enough to write into the model: no field is touched here, yet the
// attribute ends up with a value record. A type without an input of its own, such as "colour",
// gives a plain label instead of failing.
TEST(ProductAttributeInputs, EachTypeGetsItsInputAndEveryAttributeAValue)
{
    struct Case
    {
        const char *type;
        const char *widgetClass;
    };
    const Case cases[] = {{"text", "zavo::ZavoTextForm"},
                          {"number", "zavo::ZavoNumberForm"},
                          {"checkbox", "zavo::ZavoCheckbox"},
                          {"date", "zavo::ZavoDateFormField"},
                          {"colour", "QLabel"}};
    for (const Case &c : cases) {
        ProductAttributeModel m = model("M1", false, false, {attribute(5, "A", c.type, "Titre")});
        // The builder is given a function that returns the model, not the model itself, so m has
        // to outlive the widgets. Being declared after m, this pointer is destroyed first.
        std::unique_ptr<QWidget> inputs(ProductAttributeHelper::buildProductAttributeValues(
            nullptr, [&m] { return &m; }, [](bool) {}));
        // An input is found by its object name, "attribute_" followed by the attribute's code. The
        // other tests here look up their fields the same way.
        QWidget *input = inputs->findChild<QWidget *>(QStringLiteral("attribute_A"));
        ASSERT_NE(input, nullptr) << c.type;
        // The meta-object gives the exact class with its namespace, so an input of a base class or
        // of a derived class would not pass.
        EXPECT_STREQ(input->metaObject()->className(), c.widgetClass) << c.type;
        if (QString::fromLatin1(c.type) == QLatin1String("colour"))
            EXPECT_EQ(static_cast<QLabel *>(input)->text(), QStringLiteral("NOT IMPLEMENTED"));
        // The record is read from m after the build. It is tied to its attribute by id 5, while
        // the product id stays 0.
        const auto &value = m.productAttributes->first().productAttributeValue;
        ASSERT_TRUE(value.has_value()) << "a value record is made even when nothing is typed";
        EXPECT_TRUE(value->openText);
        EXPECT_EQ(value->productId, 0);
        EXPECT_EQ(value->productAttributeId, 5);
    }
}

// The second argument of attributeLabel says whether the model is built in. If so, the code picks
// the title and the attribute's own title is ignored; if not, the title is shown as it stands. A
// built-in code with no known title gives "N/A".
TEST(ProductAttributeInputs, BuiltInModelsNameTheirAttributesByCode)
{
    // The expected titles below are the French ones, so the default locale must be French before
    // the first label is asked for.
    LocaleGuard french(QLocale::French);
    const ProductAttribute vintage = attribute(1, "VINTAGE", "text", "Année");
    EXPECT_EQ(ProductAttributeHelper::attributeLabel(vintage, true), QStringLiteral("Millesime"));
    EXPECT_EQ(ProductAttributeHelper::attributeLabel(vintage, false), QStringLiteral("Année"));
    EXPECT_EQ(ProductAttributeHelper::attributeLabel(attribute(2, "WHATEVER", "text"), true),
              QStringLiteral("N/A"));
    // The same model is shown in two ways depending on its internal flag alone: a translated title
    // in parentheses when set, its plain name when not.
    ProductAttributeModel alcohol = model("ALCOHOL", true, true, {});
    EXPECT_EQ(ProductAttributeHelper::modelDisplayName(alcohol), QStringLiteral("(Alcool)"));
    alcohol.internal = false;
    EXPECT_EQ(ProductAttributeHelper::modelDisplayName(alcohol), QStringLiteral("alcohol"));
}

// The callback must run once for each stored change and not at all for a submit that leaves the
// value as it was, so the counter is checked after nearly every step.
TEST(ProductAttributeInputs, TextAndNumberSubmissionsStoreOnlyRealChanges)
{
    ProductAttributeModel m = model("M1",
                                    false,
                                    false,
                                    {attribute(1, "T", "text"), attribute(2, "N", "number")});
    int calls = 0;
    std::unique_ptr<QWidget> inputs(ProductAttributeHelper::buildProductAttributeValues(
        nullptr, [&m] { return &m; }, [&calls](bool) { ++calls; }));
    auto *text = inputs->findChild<ZavoTextForm *>(QStringLiteral("attribute_T"));
    auto *number = inputs->findChild<ZavoNumberForm *>(QStringLiteral("attribute_N"));
    ASSERT_TRUE(text && number);
    EXPECT_EQ(number->text(), QStringLiteral("0")) << "no number stored shows 0";

    emit text->submitted(QStringLiteral("Carton"));
    EXPECT_EQ((*m.productAttributes)[0].productAttributeValue->valueText, QStringLiteral("Carton"));
    EXPECT_EQ(calls, 1);
    emit text->submitted(QStringLiteral("Carton"));
    EXPECT_EQ(calls, 1) << "the same text again is no change";

    // Comma and point are both taken as the decimal sign. "3,5" stores 3.5, so "3.5" afterwards is
    // the same number and the counter stays at 2.
    emit number->submitted(QStringLiteral("3,5"));
    EXPECT_EQ((*m.productAttributes)[1].productAttributeValue->valueDecimal, 3.5);
    EXPECT_EQ(calls, 2);
    emit number->submitted(QStringLiteral("3.5"));
    EXPECT_EQ(calls, 2);
    // An empty submit removes the number instead of storing zero: the optional becomes empty, this
    // counts as the third change, and the field falls back to showing "0".
    emit number->submitted(QString());
    EXPECT_FALSE((*m.productAttributes)[1].productAttributeValue->valueDecimal.has_value());
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(number->text(), QStringLiteral("0"));
}

// A number input on each sheet, fed the same submits: what is stored, whether
// the sheet hears of a change, and what the input shows after.
TEST(AttributeNumberInputs, EverySheetStoresOnlyAnotherNumber)
{
    // One submit and what must hold after it: the text typed, the number then stored, whether the
    // callback ran, and the text left in the field.
    struct Step
    {
        const char *typed;
        std::optional<double> stored;
        bool changed;
        const char *shown;
    };
    // The steps build on each other, so their order matters. "12" stores 12 and the next two
    // submits find it already there. "abc" is no number and clears it, which is a change; the
    // empty text then finds nothing left to clear. The callback therefore runs twice in the whole
    // walk.
    const Step steps[] = {{"0", std::nullopt, false, "0"}, // the untouched field of an absent number
                          {"12", 12.0, true, "12.0"},
                          {"12", 12.0, false, "12.0"},
                          {"12,0", 12.0, false, "12.0"},
                          {"abc", std::nullopt, true, "0"},
                          {"", std::nullopt, false, "0"}};
    // The three sheets have different model types, so the stored number is fetched through a
    // function passed in. The counter is taken by reference, because it goes up while the walk is
    // running and a copy would stay at 0.
    const auto walk =
        [&steps](const char *sheet, QWidget *inputs, auto storedValue, const int &calls) {
            SCOPED_TRACE(sheet);
            // Ownership is taken before the first assertion, so the widgets are deleted even if
            // the field is not found.
            std::unique_ptr<QWidget> owner(inputs);
            auto *field = inputs->findChild<ZavoNumberForm *>(QStringLiteral("attribute_N"));
            // A failing ASSERT does a bare return, so this lambda must return nothing. It ends the
            // walk of this sheet only, and the following sheets are still checked.
            ASSERT_NE(field, nullptr);
            int expected = 0;
            for (const Step &step : steps) {
                SCOPED_TRACE(step.typed);
                // The text goes into the field before the submit, as it would when typed. This
                // makes the last check meaningful: after "12,0" nothing new is stored, yet the
                // field must be rewritten as "12.0".
                field->setText(QString::fromUtf8(step.typed));
                emit field->submitted(QString::fromUtf8(step.typed));
                expected += step.changed ? 1 : 0;
                EXPECT_EQ(storedValue(), step.stored);
                EXPECT_EQ(calls, expected);
                EXPECT_EQ(field->text(), QString::fromUtf8(step.shown));
            }
        };

    int productCalls = 0;
    ProductAttributeModel product = model("M1", false, false, {attribute(2, "N", "number")});
    walk(
        "product",
        ProductAttributeHelper::buildProductAttributeValues(
            nullptr, [&product] { return &product; }, [&productCalls](bool) { ++productCalls; }),
        [&product] {
            // The value is fetched through the model on each call, since the record does not exist
            // until the inputs have been built.
            return product.productAttributes->first().productAttributeValue->valueDecimal;
        },
        productCalls);

    int customerCalls = 0;
    CustomerAttributeModel customer;
    CustomerAttribute customerNumber;
    customerNumber.id = 2;
    customerNumber.code = QStringLiteral("N");
    customerNumber.type = QStringLiteral("number");
    customer.customerAttributes = QList<CustomerAttribute>{customerNumber};
    // The customer and supplier builders also take a list of text forms. The walk does not look at
    // it, but the list must exist for the call and is declared outside so that it outlives the
    // widgets.
    QList<ZavoTextForm *> customerChecked;
    walk(
        "customer",
        CustomerAttributeHelper::buildCustomerAttributeValues(
            nullptr,
            [&customer] { return &customer; },
            [&customerCalls](bool) { ++customerCalls; },
            &customerChecked),
        [&customer] {
            return customer.customerAttributes->first().customerAttributeValue->valueDecimal;
        },
        customerCalls);

    int supplierCalls = 0;
    SupplierAttributeModel supplier;
    SupplierAttribute supplierNumber;
    supplierNumber.id = 2;
    supplierNumber.code = QStringLiteral("N");
    supplierNumber.type = QStringLiteral("number");
    supplier.supplierAttributes = QList<SupplierAttribute>{supplierNumber};
    QList<ZavoTextForm *> supplierChecked;
    walk(
        "supplier",
        SupplierAttributeHelper::buildSupplierAttributeValues(
            nullptr,
            [&supplier] { return &supplier; },
            [&supplierCalls](bool) { ++supplierCalls; },
            &supplierChecked),
        [&supplier] {
            return supplier.supplierAttributes->first().supplierAttributeValue->valueDecimal;
        },
        supplierCalls);
}

// The signal is emitted by hand, so the same state can arrive twice in a row. The second one finds
// true already stored and must not call back.
TEST(ProductAttributeInputs, ACheckBoxWritesItsState)
{
    ProductAttributeModel m = model("M1", false, false, {attribute(1, "C", "checkbox")});
    int calls = 0;
    std::unique_ptr<QWidget> inputs(ProductAttributeHelper::buildProductAttributeValues(
        nullptr, [&m] { return &m; }, [&calls](bool) { ++calls; }));
    auto *box = inputs->findChild<ZavoCheckbox *>(QStringLiteral("attribute_C"));
    ASSERT_NE(box, nullptr);
    emit box->toggled(true);
    EXPECT_EQ((*m.productAttributes)[0].productAttributeValue->valueBool, true);
    emit box->toggled(true);
    EXPECT_EQ(calls, 1);
}

// Two attributes are linked when their parameters hold the same parent_link, and parent_dependant
// tells which side each is on. The last argument asks for the dependant when true and for the
// parent when false. The result is a position in the list, not an id: the dependant of position 0
// is at position 1, although its id is 2.
TEST(ProductAttributeInputs, ALinkedListFindsItsOneParentAndDependant)
{
    ProductAttribute zone = attribute(1, "FISHING_ZONE", "value_list");
    zone.parameters = QStringLiteral(R"({"value_list":"PRODUCT_FISHING_ZONE","parent_link":1,"parent_dependant":false})");
    ProductAttribute sub = attribute(2, "SUBFISHING_ZONE", "value_list");
    sub.parameters = QStringLiteral(R"({"value_list":"PRODUCT_FISHING_SUB_ZONE","parent_link":1,"parent_dependant":true})");
    ProductAttribute mode = attribute(3, "FISHING_MODE", "value_list");
    mode.parameters = QStringLiteral(R"({"value_list":"PRODUCT_FISHING_MODE"})");
    const ProductAttributeModel m = model("FISH", true, true, {zone, sub, mode});
    EXPECT_EQ(ProductAttributeHelper::linkedAttribute(m, 0, true), 1);
    EXPECT_EQ(ProductAttributeHelper::linkedAttribute(m, 1, false), 0);
    // FISHING_MODE has no parent_link, so it has neither parent nor dependant.
    EXPECT_FALSE(ProductAttributeHelper::linkedAttribute(m, 2, true).has_value());
    // Adding the second attribute again gives the link two dependants, and with more than one
    // candidate the answer is empty rather than the first found.
    ProductAttributeModel twoChildren = m;
    twoChildren.productAttributes->append(sub);
    EXPECT_FALSE(ProductAttributeHelper::linkedAttribute(twoChildren, 0, true).has_value())
        << "two dependants: none is chosen";
}

// The view drops the values that come with the model but keeps each record tied to its attribute,
// hence the empty text beside attribute id 4.
TEST(ProductModuleViewStart, EditsACopyWithEmptyValues)
{
    ProductAttributeModel module = model("SEA", true, true, {attribute(4, "X", "text")});
    // The module arrives with a text already in it, so both a view that kept the old value and one
    // that wrote through to the caller would be noticed.
    ProductAttributeValue typed = ProductAttributeValue::create();
    typed.valueText = QStringLiteral("old");
    (*module.productAttributes)[0].productAttributeValue = typed;
    // The first opening submits "typed" into its own copy. The second must again start empty,
    // which it would not if the first had left anything in the module.
    for (int opening = 0; opening < 2; ++opening) {
        ProductModuleView view(module);
        const auto &value = view.model().productAttributes->first().productAttributeValue;
        ASSERT_TRUE(value.has_value());
        EXPECT_TRUE(value->valueText.isEmpty());
        EXPECT_EQ(value->productAttributeId, 4);
        auto *field = view.findChild<ZavoTextForm *>(QStringLiteral("attribute_X"));
        ASSERT_NE(field, nullptr);
        emit field->submitted(QStringLiteral("typed"));
    }
    EXPECT_EQ(module.productAttributes->first().productAttributeValue->valueText,
              QStringLiteral("old"))
        << "the caller's model is never written";
}

// ---- the meat module ----

TEST(MeatModuleView, AChosenOriginFillsAndLocksTheThreeCountries)
{
    // The view gets a function returning this model and edits it in place, so the results are read
    // from meat and not from the view.
    ProductAttributeModel meat = meatModel();
    int calls = 0;
    MeatModuleSpecificAttributeView view([&meat] { return &meat; }, [&calls] { ++calls; });
    // Looks a value up by code so that the checks do not depend on the list's order. An unknown
    // code gives the same empty answer as an attribute without a value.
    auto valueOf = [&meat](const char *code) {
        for (const ProductAttribute &a : *meat.productAttributes)
            if (a.code == QLatin1String(code))
                return a.productAttributeValue->valueInt;
        // The type is written out because both returns of the lambda must have exactly the same
        // one; a bare std::nullopt would not compile.
        return std::optional<qint64>();
    };
    view.choose(QStringLiteral("ORIGIN"), 1);
    settleEvents();
    // Choosing the origin changes four values, its own and the three countries, but is reported as
    // one edit.
    EXPECT_EQ(calls, 1);
    for (const char *code : {"BORN", "RAISED", "SLAUGHTERED"}) {
        EXPECT_EQ(valueOf(code), 1) << code;
        EXPECT_FALSE(view.field(QString::fromLatin1(code))->isFieldEnabled()) << code;
    }
    view.choose(QStringLiteral("ORIGIN"), 1);
    EXPECT_EQ(calls, 1) << "the origin already chosen is no change";
    // Clearing the origin empties the three countries along with it and unlocks them, so that each
    // can be chosen by itself.
    view.choose(QStringLiteral("ORIGIN"), std::nullopt);
    settleEvents();
    EXPECT_EQ(calls, 2);
    for (const char *code : {"BORN", "RAISED", "SLAUGHTERED"}) {
        EXPECT_FALSE(valueOf(code).has_value()) << code;
        EXPECT_TRUE(view.field(QString::fromLatin1(code))->isFieldEnabled()) << code;
    }
    // The slaughterhouse is not tied to the origin: it is stored alone and counts as one more
    // change.
    view.choose(QStringLiteral("SLAUGHTERHOUSE"), 127);
    EXPECT_EQ(valueOf("SLAUGHTERHOUSE"), 127);
    EXPECT_EQ(calls, 3);
}

// The copy from the origin also runs when the view opens, and overwrites a country that differs.
// BORN starts at 4 and becomes 1, and the attribute at position 3 goes from empty to 1.
TEST(MeatModuleView, OpeningWithAnOriginCopiesItSilently)
{
    ProductAttributeModel meat = meatModel();
    (*meat.productAttributes)[0].productAttributeValue->valueInt = 1; // ORIGIN France
    (*meat.productAttributes)[1].productAttributeValue->valueInt = 4; // BORN elsewhere
    int calls = 0;
    MeatModuleSpecificAttributeView view([&meat] { return &meat; }, [&calls] { ++calls; });
    settleEvents();
    EXPECT_EQ((*meat.productAttributes)[1].productAttributeValue->valueInt, 1);
    EXPECT_EQ((*meat.productAttributes)[3].productAttributeValue->valueInt, 1);
    // Filling the countries while opening is not an edit by the user, so the callback stays silent
    // even though the model was changed.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(view.field(QStringLiteral("BORN"))->isFieldEnabled());
}

// Built from a model instead of a function, the view works on its own copy and has a button to
// confirm. The choice appears in view.model(), while the caller's origin stays empty.
TEST(MeatModuleView, TheDialogEditsACopy)
{
    const ProductAttributeModel meat = meatModel();
    MeatModuleSpecificAttributeView view(meat);
    view.choose(QStringLiteral("ORIGIN"), 2);
    EXPECT_EQ(view.model()->productAttributes->first().productAttributeValue->valueInt, 2);
    EXPECT_FALSE(meat.productAttributes->first().productAttributeValue->valueInt.has_value());
    EXPECT_NE(view.confirmButton(), nullptr);
}

// ---- the two tabs ----

class ProductAttributeTabs : public ::testing::Test
{
protected:
    // Gives the notifier a new product as its base object, so the sheet counts as unmodified
    // afterwards. Tests call it before they build a tab, and the queued events are run before it
    // returns.
    void load(QList<ProductAttributeModel> models)
    {
        Product product;
        product.id = 12;
        product.code = QStringLiteral("BOEU01");
        product.productAttributeModels = std::move(models);
        notifier.updateBaseObject(product);
        settleEvents();
    }

    // The tabs are given this notifier and are locals of the test bodies, so as a member of the
    // fixture it outlives them.
    ProductDetailChangeNotifier notifier;
};

TEST_F(ProductAttributeTabs, AProductWithoutModelsShowsTheEmptyTexts)
{
    load({});
    ProductSpecificAttributeView specific(notifier, {});
    ProductPersonnalAttributeView personal(notifier);
    settleEvents();
    EXPECT_NE(specific.findChild<QLabel *>(QStringLiteral("specificAttributesEmpty")), nullptr);
    EXPECT_NE(personal.addButton(), nullptr);
    // With no attribute there is nothing to be missing, so the form is valid.
    EXPECT_TRUE(specific.validateForm());
}

// The internal flag decides the tab: USER goes to the personal one, MEAT and QUALITY to the
// specific one. MEAT is also a product definition and gets its dedicated view. USER and QUALITY
// are each looked for on both tabs, so a model shown twice would fail too.
TEST_F(ProductAttributeTabs, ModelsAreSortedBetweenTheTabs)
{
    load({model("USER", false, false, {attribute(1, "A", "text")}),
          meatModel(),
          model("QUALITY", true, false, {attribute(2, "B", "checkbox")})});
    ProductSpecificAttributeView specific(notifier, [](const QString &) { return true; });
    ProductPersonnalAttributeView personal(notifier);
    settleEvents();
    EXPECT_NE(specific.meatView(), nullptr);
    EXPECT_NE(specific.findChild<QWidget *>(QStringLiteral("specificModel_QUALITY")), nullptr);
    EXPECT_EQ(specific.findChild<QWidget *>(QStringLiteral("specificModel_USER")), nullptr);
    EXPECT_NE(personal.findChild<QWidget *>(QStringLiteral("personalModel_USER")), nullptr);
    EXPECT_EQ(personal.findChild<QWidget *>(QStringLiteral("personalModel_QUALITY")), nullptr);
}

// The dedicated view needs two things: the function passed in must answer true for the module, and
// the product must hold one definition only. If the first is missing, the generic card stands in
// for it; if the second is missing, no definition is shown at all.
TEST_F(ProductAttributeTabs, TheMeatViewNeedsItsModuleAndASingleDefinition)
{
    load({meatModel()});
    ProductSpecificAttributeView notInstalled(notifier, [](const QString &) { return false; });
    settleEvents();
    EXPECT_EQ(notInstalled.meatView(), nullptr) << "without the module: the generic inputs";
    EXPECT_NE(notInstalled.findChild<QWidget *>(QStringLiteral("moduleCard")), nullptr);

    // FISH is built as a definition like MEAT, which makes two. The function answers true here, so
    // the count alone explains the empty text.
    ProductAttributeModel fish = model("FISH", true, true, {attribute(3, "IS_ALIVE", "checkbox")});
    load({meatModel(), fish});
    ProductSpecificAttributeView two(notifier, [](const QString &) { return true; });
    settleEvents();
    EXPECT_EQ(two.findChild<QWidget *>(QStringLiteral("moduleCard")), nullptr);
    EXPECT_NE(two.findChild<QLabel *>(QStringLiteral("specificAttributesEmpty")), nullptr)
        << "two definitions: neither shows";
}

TEST_F(ProductAttributeTabs, AnEditMarksTheSheetModified)
{
    load({model("USER", false, false, {attribute(1, "A", "text")})});
    ProductPersonnalAttributeView personal(notifier);
    settleEvents();
    // Loading a product and building the tab must not count as an edit, otherwise the check after
    // the submit would prove nothing.
    EXPECT_FALSE(notifier.isModified());
    auto *field = personal.findChild<ZavoTextForm *>(QStringLiteral("attribute_A"));
    ASSERT_NE(field, nullptr);
    emit field->submitted(QStringLiteral("Sous vide"));
    EXPECT_TRUE(notifier.isModified());
    // The text is read from the notifier's own product, which shows that the tab edits that object
    // and not a copy.
    EXPECT_EQ(notifier.object()->productAttributeModels->first().productAttributes->first()
                  .productAttributeValue->valueText,
              QStringLiteral("Sous vide"));
}

// firstInvalidField is asked after validateForm has failed and must then name a field.
TEST_F(ProductAttributeTabs, ARequiredEmptyAttributeBlocksTheSave)
{
    ProductAttribute required = attribute(1, "R", "text", "Emballage");
    required.required = true;
    load({model("USER", false, false, {required})});
    ProductPersonnalAttributeView personal(notifier);
    settleEvents();
    EXPECT_FALSE(personal.validateForm());
    ASSERT_NE(personal.firstInvalidField(), nullptr);
    auto *field = personal.findChild<ZavoTextForm *>(QStringLiteral("attribute_R"));
    // Only the text is set and no submit is emitted, yet the form becomes valid.
    field->setText(QStringLiteral("Carton"));
    EXPECT_TRUE(personal.validateForm());
}

// The models offered are new objects with codes the product already has. QUALITY is not shown on
// this tab, so the search has to cover the product's whole list. A refusal returns false, adds
// nothing and leaves the sheet unmodified.
TEST_F(ProductAttributeTabs, AModelAlreadyHeldIsNotAttachedAgainBuiltInOrNot)
{
    load({model("USER", false, false, {}), model("QUALITY", true, false, {})});
    ProductPersonnalAttributeView personal(notifier);
    settleEvents();
    EXPECT_FALSE(personal.chooseModel(model("USER", false, false, {})));
    EXPECT_FALSE(personal.chooseModel(model("QUALITY", true, false, {})))
        << "a built-in model shown on the other tab counts too";
    EXPECT_EQ(notifier.object()->productAttributeModels->size(), 2);
    EXPECT_FALSE(notifier.isModified());
}

} // namespace
