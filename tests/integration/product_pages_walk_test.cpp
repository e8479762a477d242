// The product pages around the sheet, as a new user meets them against the
// local server's demo folder: a product created from the dashboard, given the
// values of an attribute model of two types and an English label, then found
// under that label in the English product list; the attribute models created,
// filled with attributes and deleted after a question; the stock detail of a
// demo product checked against its lots; the meat module's view on a meat
// product once the module is installed; the material-balance and
// stock-status documents made by the server.
//
// With ZAVO_SCREENSHOT_DIR set, each page and dialog is saved in both themes.
#include "product_pages_walk.h"

#include "components/record_sheet/record_sheet_frame.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_text_form.h"
#include "models/stock/lot_filter.h"
#include "notifier/locale_provider.h"
#include "pages/product/product_attribute_detail_page.h"
#include "pages/product/product_attribute_list_modal.h"
#include "pages/product/product_attribute_view/product_attribute_attribute_view.h"
#include "pages/product/product_attribute_view/product_attribute_model_view.h"
#include "pages/product/product_dashboard_page.h"
#include "pages/product/product_dashboard_view/product_stock_status_view.h"
#include "pages/product/product_detail_page.h"
#include "pages/product/product_detail_view/module_attribute_view/meat_module_attribute_view.h"
#include "pages/product/product_detail_view/product_attribute_tab_view.h"
#include "pages/product/product_detail_view/product_personnal_attribute_view.h"
#include "pages/product/product_list_modal.h"
#include "pages/product/product_material_balance_document_view.h"
#include "pages/product/product_new_view.h"
#include "pages/product/product_stock_detail_page.h"
#include "services/module/module_service.h"
#include "services/print/print_service.h"
#include "services/product/product_service.h"
#include "services/stock/stock_service.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QComboBox>
#include <QTableWidget>
#include <QToolButton>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// TRN01 carries the walk: the sheet, the service read and the list search each need the step
// before to have worked. ASSERT guards what later lines dereference or build on, and stops the
// test there; EXPECT records a difference and lets the walk go on.
TEST_F(ProductPagesWalk, ANewProductGetsAttributeValuesAndAnEnglishLabelShownInTheList)
{
    router()->go("/product/dashboard");
    ProductDashboardPage *dashboard = page<ProductDashboardPage>();
    ASSERT_NE(dashboard, nullptr);
    // The figures arrive after the page does: dashboard() is an optional, and the lines below
    // dereference it, so they must wait for its value.
    ASSERT_TRUE(waitUntil([dashboard] { return dashboard->dashboard().has_value(); }));
    // A lower bound, so a folder with more active products passes too.
    EXPECT_GE(dashboard->dashboard()->productActifNumber, 39);
    ASSERT_TRUE(dashboard->dashboard()->lastInventoryDate.has_value());
    EXPECT_EQ(dashboard->lastInventory()->text(),
              dashboard->dashboard()->lastInventoryDate->toQDateTime().toString(
                  QStringLiteral("dd/MM/yyyy")));
    EXPECT_FALSE(dashboard->tile(QStringLiteral("Results per lot"))->isActive());
    bothThemesByToggler(QStringLiteral("product_dashboard"));

    // The creation form, in manual code mode (the demo folder has no setting).
    click(dashboard->tile(QStringLiteral("New product")));
    ProductNewView *form = dialogContent<ProductNewView>();
    ASSERT_NE(form, nullptr);
    // The code mode and the modules are read while the form loads; checked sooner, they could
    // still hold their starting values.
    ASSERT_TRUE(waitUntil([form] { return !form->isLoading(); }));
    EXPECT_EQ(form->codeInputType(), CodeInputTypeEnum::manual);
    EXPECT_TRUE(form->codeField()->text().isEmpty());
    EXPECT_EQ(form->productModules().dataList.size(), 2)
        << "FISH and ALCOHOL: the installed modules";
    // The family depends on the category: its field stays closed until one is chosen, which the
    // wait after the category's choice checks from the other side.
    EXPECT_FALSE(form->selector(QStringLiteral("familyId"))->isFieldEnabled());
    // Clicked with the code still empty: the creation must stop and put the cursor in the field to
    // fill, with the form left open for the typing below.
    click(form->addButton());
    EXPECT_TRUE(waitUntil([form] { return form->codeField()->lineEdit()->hasFocus(); }))
        << "an empty code blocks the creation";
    // Typed in lower case on purpose: the field turns "trn01" into "TRN01", and that is the code
    // the body, the sheet and the later reads expect.
    typeInto(form->codeField(), QStringLiteral("trn01"));
    EXPECT_EQ(form->codeField()->text(), QStringLiteral("TRN01"));
    typeInto(form->label1Field(), QStringLiteral("Terrine de campagne"));
    ASSERT_TRUE(chooseItem(form->selector(QStringLiteral("categoryId")),
                           form->idOf(QStringLiteral("categoryId")),
                           65)); // FRESH
    // The family field opens as a consequence of the category, possibly a moment later, so it is
    // awaited rather than checked once.
    ASSERT_TRUE(waitUntil([form] { return form->selector(QStringLiteral("familyId"))->isFieldEnabled(); }));
    // The three units get the same item; the key is added to the message because the failing line
    // is the same for each of them.
    for (const char *key : {"defaultSellUnitId", "defaultOrderUnitId", "defaultBuyUnitId"})
        ASSERT_TRUE(chooseItem(form->selector(QString::fromLatin1(key)),
                               form->idOf(QString::fromLatin1(key)),
                               1)) // KG
            << key;
    ASSERT_TRUE(chooseItem(form->selector(QStringLiteral("vatApplianceId")),
                           form->idOf(QStringLiteral("vatApplianceId")),
                           87)); // NORMAL
    bothThemesByToggler(QStringLiteral("product_new"));
    // The body is looked at before it is sent. It shows what the form does with untouched fields:
    // no family was chosen, so familyId is absent, and the product is sellable without a click.
    const ProductCreate body = form->buildBody();
    EXPECT_EQ(body.code, QStringLiteral("TRN01"));
    EXPECT_EQ(body.categoryId, 65);
    EXPECT_FALSE(body.familyId.has_value());
    EXPECT_TRUE(body.sellable);
    click(form->addButton());
    ASSERT_TRUE(answer(true)) << "the success dialog";

    // The created product opens in its sheet.
    ProductDetailPage *page = nullptr;
    // The page is looked up again at each poll, since it is null until the router shows it; the
    // null test comes first so that frame() is not called on nothing. Captured by reference,
    // `page` still holds the sheet after the wait. The notifier's object is the last condition
    // because the fields are read right after.
    ASSERT_TRUE(waitUntil([&] {
        page = this->page<ProductDetailPage>();
        return page && !page->frame()->isLoading() && page->notifier().object();
    }));
    EXPECT_EQ(page->codeField()->text(), QStringLiteral("TRN01"));

    // Two attributes of different types, from the demo model "EMBALLAGE".
    ASSERT_TRUE(sideBar()->activate(QStringLiteral("Personalized attr.")));
    ProductPersonnalAttributeView *personal = page->personalView();
    // The button itself can be null while the view is being built, hence the pointer test before
    // isVisible().
    ASSERT_TRUE(waitUntil([personal] { return personal->addButton() && personal->addButton()->isVisible(); }));
    click(personal->addButton());
    auto *picker = dialogContent<ProductAttributeListModal>();
    ASSERT_NE(picker, nullptr);
    // The model is found by its code, not by its position, so the order of the list does not
    // matter. openRow selects the row and presses Return in the table; it gives false when no row
    // of the page in view matches.
    ASSERT_TRUE(openRow<ProductAttributeModel>(picker->list(),
                                               picker->listController(),
                                               [](const ProductAttributeModel &m) {
                                                   return m.code == QLatin1String("EMBALLAGE");
                                               }));
    // Choosing a row must also close the picker, as the fields looked for next are in the sheet
    // behind it.
    ASSERT_TRUE(noDialog());
    ZavoTextForm *packing = nullptr;
    ZavoCheckbox *vacuum = nullptr;
    // Both fields appear some time after the model is chosen. Each poll searches afresh and first
    // drops the earlier `packing`, so a widget replaced between two polls is not kept as a stale
    // pointer.
    ASSERT_TRUE(waitUntil([&] {
        packing = nullptr;
        // findChildren also returns the classes derived from ZavoTextForm. Comparing the class
        // name keeps the plain text field alone, the name prefix keeps the attributes' fields, and
        // `!packing` keeps the first that fits.
        for (auto *field : personal->findChildren<ZavoTextForm *>())
            if (!packing && field->objectName().startsWith(QStringLiteral("attribute_"))
                && QLatin1String(field->metaObject()->className()) == QLatin1String("zavo::ZavoTextForm"))
                packing = field;
        vacuum = personal->findChild<ZavoCheckbox *>();
        return packing && vacuum && packing->isVisible();
    }));
    // Adding the model is already a change to the product, before a single value is typed.
    EXPECT_TRUE(page->notifier().isModified());
    typeInto(packing, QStringLiteral("Bocal verre"));
    QTest::keyClick(packing->lineEdit(), Qt::Key_Return);
    // One click is expected to leave the box ticked: the stored valueBool is compared with true
    // further down.
    click(vacuum);
    bothThemesByToggler(QStringLiteral("product_sheet_personal_attributes"));

    // The English label, typed in the header with the language "English".
    const int english = page->languageChoice()->findText(QStringLiteral("English"));
    // findText gives -1 for a missing entry, and 0 is refused as well: English must be another
    // entry than the first for its choice to be a change of language.
    ASSERT_GT(english, 0);
    page->languageChoice()->setCurrentIndex(english);
    // QComboBox emits activated() for a user's choice, not for setCurrentIndex(), so the page's
    // handler is called here with the same index. It has to come before the typing: the label then
    // goes to the English translation, and label1 keeps its French text.
    page->changeLanguage(english);
    typeInto(page->label1Field(), QStringLiteral("Country terrine"));
    QTest::keyClick(page->label1Field()->lineEdit(), Qt::Key_Return);
    click(page->frame()->saveButton());
    ASSERT_TRUE(answer(true)) << "save changes?";
    // The sheet leaves its route once the save is through. Reading the product before that could
    // still find the old one on the server.
    ASSERT_TRUE(waitUntil([this] { return router()->location() != QStringLiteral("/product/detail"); }));

    // Read through the service, not from the sheet, so the checks below bear on what the server
    // stored and not on what the widgets still show.
    const auto saved = awaited(ProductService::getProduct(QStringLiteral("TRN01")));
    ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
    ASSERT_TRUE(saved.response->productAttributeModels.has_value());
    ASSERT_EQ(saved.response->productAttributeModels->size(), 1);
    const ProductAttributeModel &stored = saved.response->productAttributeModels->first();
    EXPECT_EQ(stored.code, QStringLiteral("EMBALLAGE"));
    // One point for the text attribute holding "Bocal verre" and one for the ticked check box: 1 +
    // 1 = 2. The model's other attributes add nothing, and a box saved unticked would leave the
    // count at 1.
    int filled = 0;
    for (const ProductAttribute &a : *stored.productAttributes) {
        if (a.type == QLatin1String("text") && a.productAttributeValue->valueText == QStringLiteral("Bocal verre"))
            ++filled;
        if (a.type == QLatin1String("checkbox") && a.productAttributeValue->valueBool == true)
            ++filled;
    }
    EXPECT_EQ(filled, 2);
    // The main label is unchanged, which shows that the English text went to the translations and
    // did not overwrite it.
    EXPECT_EQ(saved.response->label1, QStringLiteral("Terrine de campagne"));
    // Holds the labels of all the product's translations despite its name, each as
    // "language:label": identifier 2 with "Country terrine" gives "2:Country terrine". Without
    // translations the list is empty, and the check fails with a readable message.
    QStringList englishLabels;
    for (const ProductTrad &trad : saved.response->productTrads.value_or(QList<ProductTrad>()))
        englishLabels << QString::number(trad.langIdentifier) + u':' + trad.label1;
    EXPECT_TRUE(englishLabels.contains(QStringLiteral("2:Country terrine")))
        << englishLabels.join(u',').toStdString();

    // The English interface lists it under its English label.
    app()->context().locale().setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // The locale is changed before the list is opened, so the page comes up under the English
    // interface.
    router()->go("/product/list");
    ProductListModal *list = this->page<ProductListModal>();
    ASSERT_NE(list, nullptr);
    // dataList() can be null until the page has built it; the first read must be over before a
    // search is typed, or its rows could be taken for the result.
    ASSERT_TRUE(waitUntil([list] { return list->dataList() && list->dataList()->isInitialized() && !list->dataList()->isLoading(); }));
    QLineEdit *search = list->dataList()->searchBox()->lineEdit();
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("TRN01"));
    QTest::keyClick(search, Qt::Key_Return);
    // "Not loading" is also true in the moment before the search starts, so the wait asks as well
    // for a single row with the code searched.
    ASSERT_TRUE(waitUntil([list] {
        const auto rows = list->dataList()->getPageItems();
        return !list->dataList()->isLoading() && rows.size() == 1 && rows[0].code == QStringLiteral("TRN01");
    }));
    // The service gave "Terrine de campagne" as label1 of this same product; the list's row
    // carries the translation in that field instead.
    EXPECT_EQ(list->dataList()->getPageItems().first().label1, QStringLiteral("Country terrine"));
}

// Modules or a numbering that cannot be read leave no form to fill: the
// creation says so with "Réessayer", which brings the form once they are read.
TEST_F(ProductPagesWalk, ACreationWhoseModulesOrNumberingCannotBeReadOffersNoForm)
{
    // The dashboard stays open under the dialogs, so one page serves each round of the two loops
    // below.
    router()->go("/product/dashboard");
    ProductDashboardPage *dashboard = page<ProductDashboardPage>();
    ASSERT_NE(dashboard, nullptr);
    // The modules' list and the numbering setting are two separate reads of the form. Each is made
    // to fail alone, in each way of failing, since one success must not hide the other's failure.
    for (const char *route : {"/Configuration/Module/Product/GetList", "/Configuration/GetByKey"}) {
        for (const ReadFailure failure : readFailures()) {
            // Adds the route and the kind of failure to the messages of this round; without it a
            // failing line would not tell which round it belongs to.
            SCOPED_TRACE(std::string(route) + ", " + failureName(failure).toStdString());
            // Set before the click, because the form starts reading as it opens.
            failReads(route, failure);
            click(dashboard->tile(QStringLiteral("New product")));
            ProductNewView *form = dialogContent<ProductNewView>();
            ASSERT_NE(form, nullptr);
            // The loading has to end on a failed read too; the longer limit leaves time for a
            // failure that is slow to show itself.
            ASSERT_TRUE(waitUntil([form] { return !form->isLoading(); }, 10s));
            auto *unread = form->findChild<QWidget *>("productNewUnread");
            EXPECT_TRUE(unread && unread->isVisible())
                << "a form offered with " << form->productModules().dataList.size() << " modules";
            EXPECT_FALSE(form->addButton()->isVisible());
            // Deleted before the retry, so that the second reading succeeds, and before the next
            // round, so that its failure is the one it names.
            deleteFaults();
            auto *retry = form->findChild<QAbstractButton *>("productNewRetry");
            if (retry && retry->isVisible()) {
                // The focus is on the retry button, so a user at the keyboard can press it at
                // once.
                EXPECT_TRUE(retry->hasFocus());
                click(retry);
                // The same form is awaited, not a new dialog: the retry reads again in place, and
                // the button to create comes back with the fields.
                ASSERT_TRUE(
                    waitUntil([form] { return !form->isLoading() && form->addButton()->isVisible(); },
                              10s));
                // The recovered form equals one opened without a failure: the same two modules and
                // the manual code mode.
                EXPECT_EQ(form->productModules().dataList.size(), 2);
                EXPECT_EQ(form->codeInputType(), CodeInputTypeEnum::manual);
            }
            // The next round clicks the dashboard's tile again, which the open dialog would cover.
            closeTopDialog();
        }
    }
}

// One model, LAB, goes from creation to deletion. Two saves are refused on the way, the model's
// own and its first attribute's, to check that a dialog outlives a refusal and that a second click
// with the same entries succeeds.
TEST_F(ProductPagesWalk, AttributeModelsAreBuiltAttributeByAttributeAndDeletedAfterAQuestion)
{
    router()->go("/product/attribute/list");
    ProductAttributeListModal *models = page<ProductAttributeListModal>();
    ASSERT_NE(models, nullptr);
    ASSERT_TRUE(waitUntil([models] { return models->list()->isInitialized() && !models->list()->isLoading(); }));
    bothThemesByToggler(QStringLiteral("product_attribute_list"));

    click(models->addButton());
    auto *create = dialogContent<ProductAttributeModelView>();
    ASSERT_NE(create, nullptr);
    typeInto(create->codeField(), QStringLiteral("la b"));
    EXPECT_EQ(create->codeField()->text(), QStringLiteral("LAB")) << "upper case, no space";
    typeInto(create->nameField(), QStringLiteral("Analyses labo"));
    // A refused model is told and the dialog keeps what was typed.
    admin("/_Test/Fault", R"({"path": "/Product/Attribute/New", "status": 500, "count": 1})");
    // Counted before the click, so the wait sees the notice of this refusal and not one that was
    // already up.
    const int toastsBefore = int(toasts().size());
    // A QPointer turns null when its widget is destroyed, so the check after the refusal can tell
    // a deleted dialog from a living one without touching freed memory.
    const QPointer<ProductAttributeModelView> kept(create);
    click(create->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return int(toasts().size()) > toastsBefore; }, 10s));
    ASSERT_TRUE(kept && !ModalLayer::enclosing(kept)->isClosed()) << "the refused model keeps its dialog";
    EXPECT_EQ(create->nameField()->text(), QStringLiteral("Analyses labo"));
    // The fault was set for one request and is used up: the same click, with nothing typed again,
    // now creates the model and closes the dialog.
    click(create->confirmButton());
    ASSERT_TRUE(noDialog());
    ASSERT_TRUE(openRow<ProductAttributeModel>(models->list(),
                                               models->listController(),
                                               [](const ProductAttributeModel &m) {
                                                   return m.code == QLatin1String("LAB");
                                               }));
    ProductAttributeDetailPage *detail = page<ProductAttributeDetailPage>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitUntil([detail] { return detail->isLoaded(); }));

    // Three attributes, one by one: each is saved at once and read back.
    const std::pair<const char *, const char *> wanted[] = {{"Taux de sel", "number"},
                                                             {"Controle", "checkbox"},
                                                             {"Laboratoire", "text"}};
    for (const auto &[title, type] : wanted) {
        // The count before the addition is also the index the new attribute will get: 0, 1, then
        // 2. It selects the round with the refused save and the delete button awaited at the end.
        const qsizetype before = detail->model().productAttributes->size();
        click(detail->addButton());
        auto *attributeView = dialogContent<ProductAttributeAttributeView>();
        ASSERT_NE(attributeView, nullptr);
        typeInto(attributeView->titleField(), QString::fromUtf8(title));
        // A first click with a title but no type: the dialog must stay open instead of saving an
        // attribute without a type.
        click(attributeView->addButton());
        EXPECT_TRUE(attributeView->isVisible()) << "no type chosen yet";
        // The entry is found by the type stored with it, not by the text shown, so the choice does
        // not depend on the interface language.
        attributeView->typeChoice()->setCurrentIndex(
            attributeView->typeChoice()->findData(QString::fromLatin1(type)));
        if (QString::fromLatin1(type) == QLatin1String("text"))
            bothThemesByToggler(QStringLiteral("product_attribute_new_attribute"));
        if (before == 0) {
            // A refused save is told and the dialog stays with the attribute typed.
            admin("/_Test/Fault", R"({"path": "/Product/Attribute/Update", "status": 500, "count": 1})");
            const int toastsBefore = int(toasts().size());
            const QPointer<ProductAttributeAttributeView> kept(attributeView);
            click(attributeView->addButton());
            ASSERT_TRUE(waitUntil([&] { return int(toasts().size()) > toastsBefore; }, 10s));
            // The notice can come while the page is still at work; its model is compared below, so
            // the page must be at rest first.
            ASSERT_TRUE(waitUntil([detail] { return !detail->isBusy(); }));
            ASSERT_TRUE(kept && !ModalLayer::enclosing(kept)->isClosed())
                << "the refused attribute keeps its dialog";
            EXPECT_EQ(attributeView->titleField()->text(), QString::fromUtf8(title));
            EXPECT_EQ(attributeView->typeChoice()->currentData().toString(), QString::fromLatin1(type));
            // The refused attribute lives on in the dialog, but not in the page's model: with
            // nothing stored, the count is still 0.
            EXPECT_EQ(detail->model().productAttributes->size(), 0) << "the page shows the server's model";
        }
        // In the first round this is the second try, after the one-time fault; in the others it is
        // the first complete one.
        click(attributeView->addButton());
        ASSERT_TRUE(noDialog());
        // The page saves and reads back before the new row exists, so both signs are needed. For
        // the second attribute `before` is 1, and the wait ends when deleteButton(1) is there.
        ASSERT_TRUE(waitUntil([detail, before] {
            return !detail->isBusy() && detail->deleteButton(int(before)) != nullptr;
        })) << title;
    }
    ASSERT_TRUE(waitUntil([detail] { return detail->findChild<ZavoCheckbox *>() != nullptr; }))
        << "the new check box is previewed as one";
    bothThemesByToggler(QStringLiteral("product_attribute_detail"));

    // Deleting the second asks; declining keeps it, accepting sends the others.
    click(detail->deleteButton(1));
    // Index 1 is "Controle", the second attribute added. Declined, the question must leave the
    // three in place.
    ASSERT_TRUE(answer(false));
    EXPECT_EQ(detail->model().productAttributes->size(), 3);
    click(detail->deleteButton(1));
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(waitUntil([detail] { return !detail->isBusy() && detail->model().productAttributes->size() == 2; }));
    // Read from the server, to see that the shorter list was stored and that the first and third
    // attributes kept their order.
    const auto read = awaited(ProductService::getProductAttributeModel(detail->model().id));
    ASSERT_TRUE(read.response);
    ASSERT_EQ(read.response->productAttributes->size(), 2);
    EXPECT_EQ((*read.response->productAttributes)[0].title, QStringLiteral("Taux de sel"));
    EXPECT_EQ((*read.response->productAttributes)[1].title, QStringLiteral("Laboratoire"));

    // Back on the list, the model is deleted only once confirmed.
    QTest::keyClick(detail, Qt::Key_Escape);
    // Looked up again, since going back may show another page object than the one the detail was
    // opened from.
    models = page<ProductAttributeListModal>();
    ASSERT_NE(models, nullptr);
    ASSERT_TRUE(waitUntil([models] { return !models->list()->isLoading(); }));
    const qint64 id = read.response->id;
    // Counts the model in the rows the list holds at the time of the call, so it can be used
    // before the deletion, after the refusal and inside the wait.
    auto count = [models, id] {
        int n = 0;
        for (const auto &m : models->list()->getPageItems())
            n += m.id == id ? 1 : 0;
        return n;
    };
    ProductAttributeModel lab = *read.response;
    models->deleteModel(lab);
    ASSERT_TRUE(answer(false));
    EXPECT_EQ(count(), 1);
    models->deleteModel(lab);
    ASSERT_TRUE(answer(true));
    // The row goes once the list has been refreshed, after the server's answer, hence a wait and
    // not a single check.
    ASSERT_TRUE(waitUntil([count] { return count() == 0; }));
    EXPECT_FALSE(awaited(ProductService::getProductAttributeModel(id)).response.has_value());
}

// A model's deletion the server answers with false, without an error,
// deleted nothing: a red notice says so, and the list still holds the model.
TEST_F(ProductPagesWalk, AnAttributeModelDeletionAnsweredFalseIsToldAndTheModelStays)
{
    router()->go("/product/attribute/list");
    ProductAttributeListModal *models = page<ProductAttributeListModal>();
    ASSERT_NE(models, nullptr);
    // The list must also have a row: last() below requires a non-empty list.
    ASSERT_TRUE(waitUntil([models] {
        return models->list()->isInitialized() && !models->list()->isLoading()
               && !models->list()->getPageItems().isEmpty();
    }));
    // A copy, not a reference into the rows: the list may be read again after the deletion, and
    // the id is still needed for the last check.
    const ProductAttributeModel model = models->list()->getPageItems().last();
    const qsizetype listed = models->list()->getPageItems().size();
    // Held in a variable up to the end of the test and taken before the deletion, so the notice is
    // still up when it is looked for.
    const auto keep = keepToastsUp();
    answerUnmadeOnce("/Product/Attribute/Delete");
    models->deleteModel(model);
    ASSERT_TRUE(answer(true));
    EXPECT_TRUE(toldNotMade());
    // The size is compared with the list at rest; during a reading it could show rows about to be
    // replaced.
    ASSERT_TRUE(waitUntil([models] { return !models->list()->isLoading(); }));
    EXPECT_EQ(models->list()->getPageItems().size(), listed);
    // The screen alone could show an old row, so the server is asked whether it still has the
    // model.
    EXPECT_TRUE(awaited(ProductService::getProductAttributeModel(model.id)).response.has_value());
}

// The expected figures are added up from the lots the server returns, not written in the test, so
// the dialog is checked against a second path to the same stock.
TEST_F(ProductPagesWalk, TheStockDetailOfADemoProductMatchesItsLots)
{
    const auto product = awaited(ProductService::getProduct(QStringLiteral("SAUM01")));
    ASSERT_TRUE(product.response);
    LotFilter filter;
    filter.productId = product.response->id;
    filter.page = 0;
    filter.take = -1;
    const auto lots = awaited(StockService::getLots(filter));
    ASSERT_TRUE(lots.response);
    // The detail has a row per stock, not per lot: a lot with two stocks counts for two, and a lot
    // without stocks adds none.
    int expectedRows = 0;
    double expectedWeight = 0;
    for (const Lot &lot : lots.response->dataList)
        for (const Stock &stock : lot.stocks.value_or(QList<Stock>())) {
            ++expectedRows;
            expectedWeight += stock.totalWeight;
        }
    // Without this, a product with no stock would pass by comparing zero with zero.
    ASSERT_GT(expectedRows, 0);

    router()->go("/product/dashboard");
    ProductDashboardPage *dashboard = page<ProductDashboardPage>();
    ASSERT_NE(dashboard, nullptr);
    ProductStockDetailPage::open(dashboard,
                                 product.response->id,
                                 product.response->code,
                                 product.response->label1);
    auto *detail = dialogContent<ProductStockDetailPage>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitUntil([detail] { return detail->isLoaded(); }));
    EXPECT_TRUE(detail->detail().lotManaged);
    // The base unit is what makes the total comparable: expectedWeight adds up weights, so the
    // detail has to count in weight too.
    EXPECT_EQ(detail->detail().unitBase, QStringLiteral("W"));
    EXPECT_EQ(detail->detail().rows.size(), expectedRows);
    // Sums of doubles made in a different order can differ in their last digits, hence the
    // tolerance instead of an equality.
    EXPECT_NEAR(detail->detail().total(), expectedWeight, 1e-6);
    // The extra row is the total. With 3 stocks, rows 0 to 2 hold them and row 3 the sum, which is
    // why expectedRows itself is the index of the total's cell, in the last column.
    EXPECT_EQ(detail->table()->rowCount(), expectedRows + 1);
    EXPECT_EQ(detail->table()->item(expectedRows, detail->table()->columnCount() - 1)->text(),
              QString::number(expectedWeight, 'f', detail->detail().decimals));
    EXPECT_EQ(detail->table()->horizontalHeaderItem(1)->text(), QStringLiteral("Lot"));
    bothThemesByToggler(QStringLiteral("product_stock_detail"));
}

// A server of its own: the other walks find the demo's modules alone.
class MeatModuleProductWalk : public ProductPagesWalk
{};

TEST_F(MeatModuleProductWalk, TheMeatViewShowsOnceTheModuleIsInstalled)
{
    // The answer is an optional bool: value_or(false) makes a failed call and an answer of false
    // both stop the test.
    ASSERT_TRUE(awaited(ModuleService::installModule(QStringLiteral("MEAT"))).response.value_or(false));
    const auto all = awaited(ModuleService::getAllModules());
    ASSERT_TRUE(all.response);
    // Installing changes the server; the application's own list of modules is filled here. It has
    // to come before the sheet is opened, for the meat view to be part of it.
    app()->context().modules().applyAllModules(*all.response);

    // The code is wrapped as a QString: std::any gives its value back under the exact type it was
    // stored with, so a plain character literal would not be the same argument.
    router()->push("/product/detail", std::any(QStringLiteral("BOEU01")));
    ProductDetailPage *page = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        page = this->page<ProductDetailPage>();
        return page && !page->frame()->isLoading() && page->notifier().object();
    }));
    ASSERT_TRUE(sideBar()->activate(QStringLiteral("Specific attr.")));
    ProductSpecificAttributeView *specific = page->specificView();
    ASSERT_TRUE(waitUntil([specific] { return specific->meatView() && specific->meatView()->isVisible(); }));
    MeatModuleSpecificAttributeView *meat = specific->meatView();
    EXPECT_TRUE(meat->isOriginSet());
    // The origin closes the "BORN" field. Awaiting it lets the view settle, so the next line
    // proves that showing the values did not mark the sheet as modified.
    ASSERT_TRUE(waitUntil([meat] { return !meat->field(QStringLiteral("BORN"))->isFieldEnabled(); }));
    EXPECT_FALSE(page->notifier().isModified());
    bothThemesByToggler(QStringLiteral("product_sheet_own_attributes"));

    // The slaughterhouse changed: the sheet is modified.
    meat->choose(QStringLiteral("SLAUGHTERHOUSE"), 128);
    // It was unmodified just above, so the change can come from nothing but the choice.
    EXPECT_TRUE(page->notifier().isModified());
}

// A deletion the server answers with false, without an error, kept the
// product: a red notice says so and the sheet stays open.
TEST_F(ProductPagesWalk, ADeletionAnsweredFalseIsToldAndTheSheetStays)
{
    router()->push("/product/detail", std::any(QStringLiteral("BOEU01")));
    ProductDetailPage *page = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        page = this->page<ProductDetailPage>();
        return page && !page->frame()->isLoading() && page->notifier().object();
    }));
    // Status 200, unlike the refusals with 500 above: the request itself succeeds and the "no" is
    // in the body alone. A sheet that looked at errors only would take the product for deleted.
    admin("/_Test/Fault",
          R"({"path": "/Product/Delete", "status": 200, "count": 1, "body": "{\"response\":false}"})");
    const auto keep = keepToastsUp();
    // The notices already up are remembered, so that those of this deletion can be counted apart.
    const QList<ZavoToast *> before = toasts();
    page->deleteProduct();
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return toasts().size() > before.size(); }, 10s));
    // The events run a little longer after the first notice, so a second one for the same answer
    // would have time to show and break the count of 1.
    zavo::test::processEventsFor(300ms);
    EXPECT_EQ(messagesSince(before, 0), 1);
    EXPECT_EQ(toasts().last()->title(),
              tx("The server did not make the change.", "Le serveur n'a pas effectué le changement."));
    // The same object is expected, not just a page of the same kind: the sheet was neither closed
    // nor opened again.
    EXPECT_EQ(this->page<ProductDetailPage>(), page) << "the sheet stays";
}

TEST_F(ProductPagesWalk, TheMaterialBalanceAndTheStockStatusAreRealDocuments)
{
    router()->go("/product/dashboard");
    ProductDashboardPage *dashboard = page<ProductDashboardPage>();
    ASSERT_NE(dashboard, nullptr);
    click(dashboard->tile(QStringLiteral("Material balance")));
    auto *balance = dialogContent<ProductMaterialBalanceDocumentView>();
    ASSERT_NE(balance, nullptr);
    bothThemesByToggler(QStringLiteral("product_material_balance"));
    // Taken from the form as it opened, so the defaults must already make a valid request; the
    // optional is checked before it is dereferenced.
    auto parameters = balance->buildParameters();
    ASSERT_TRUE(parameters.has_value());
    // A fixed start replaces the form's own, so the period begins on 1 January 2026 at midnight
    // whatever the day of the run.
    parameters->dateFrom = ZavoDateTime::fromQDateTime(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    const auto pdf = awaited(PrintService::getMaterialBalance(*parameters));
    ASSERT_TRUE(pdf.response) << pdf.getErrorMessage().toStdString();
    // A PDF file starts with "%PDF": the check tells a real document from an error text sent in
    // its place.
    EXPECT_TRUE(pdf.response->content.startsWith("%PDF"));
    parameters->detailed = true;
    const auto sheet = awaited(PrintService::getMaterialBalanceXlsx(*parameters));
    ASSERT_TRUE(sheet.response) << sheet.getErrorMessage().toStdString();
    // An XLSX workbook is a ZIP archive, whose first bytes are "PK".
    EXPECT_TRUE(sheet.response->content.startsWith("PK"));
    // The first dialog has to be gone before the dashboard's next tile is clicked.
    QTest::keyClick(balance, Qt::Key_Escape);
    ASSERT_TRUE(noDialog());

    click(dashboard->tile(QStringLiteral("Stocks status")));
    auto *status = dialogContent<ProductStockStatusView>();
    ASSERT_NE(status, nullptr);
    bothThemesByToggler(QStringLiteral("product_stock_status"));
    QTest::keyClick(status, Qt::Key_Escape);
    ASSERT_TRUE(noDialog()) << "closing the dialog sends nothing";
    // The document is asked for directly from the service, since the dialog was closed without
    // sending.
    const auto file = awaited(PrintService::getStockStatus(std::nullopt));
    ASSERT_TRUE(file.response) << file.getErrorMessage().toStdString();
    EXPECT_TRUE(file.response->content.startsWith("%PDF"));
}

} // namespace
} // namespace zavo::testing
