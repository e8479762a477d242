// The product pages around the sheet, as a new user meets them against the
// local server's demo folder: a product created from the dashboard, given the
// values of an attribute model of two types and an English label, then found
// under that label in the English product list; the attribute models created,
// filled with attributes and deleted after a question; the translation grid
// saved per tab; the stock detail of a demo product checked against its lots;
// the meat module's view on a meat product once the module is installed; the
// material-balance and stock-status documents made by the server.
//
// With ZAVO_SCREENSHOT_DIR set, each page and dialog is saved in both themes.
#include "app_routes.h"
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/small/zavo_switch.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "models/app_config_file.h"
#include "models/stock/lot_filter.h"
#include "notifier/app_context.h"
#include "notifier/locale_provider.h"
#include "notifier/providers/module_provider.h"
#include "pages/product/product_attribute_detail_page.h"
#include "pages/product/product_attribute_list_modal.h"
#include "pages/product/product_attribute_view/product_attribute_attribute_view.h"
#include "pages/product/product_attribute_view/product_attribute_model_view.h"
#include "pages/product/product_dashboard_page.h"
#include "pages/product/product_dashboard_view/product_stock_status_view.h"
#include "pages/product/product_detail_page.h"
#include "pages/product/product_detail_view/module_attribute_view/meat_module_attribute_view.h"
#include "pages/product/product_detail_view/product_personnal_attribute_view.h"
#include "pages/product/product_detail_view/product_attribute_tab_view.h"
#include "pages/product/product_list_modal.h"
#include "pages/product/product_material_balance_document_view.h"
#include "pages/product/product_new_view.h"
#include "pages/product/product_stock_detail_page.h"
#include "pages/product/product_translation_page.h"
#include "pages/product/product_translation_view/product_translation_grid.h"
#include "services/app_config.h"
#include "services/configuration/configuration_service.h"
#include "services/module/module_service.h"
#include "services/print/print_service.h"
#include "services/product/product_service.h"
#include "services/product/product_translation_service.h"
#include "services/settings_service.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/charts/overview_tile_widget.h"
#include "widgets/theme_toggler.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

QWidget *plainProductHome(Router &, const RouteState &, const PageArguments &)
{
    return new QWidget;
}

class ProductPagesWalk : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        AppRoutes::registerPage("HomePage", plainProductHome);
        AppRoutes::registerPage("HomeOperatorPage", plainProductHome);
        startInDemoFolder();
        ASSERT_FALSE(HasFatalFailure());
        keepSession("admin", "admin");
        ASSERT_FALSE(HasFatalFailure());
        // The folder's translation languages, as the sign-in reads them.
        const auto languages = awaited(ConfigurationService::getLanguages());
        ASSERT_TRUE(languages.response) << languages.getErrorMessage().toStdString();
        AppConfig::availableLanguages() = languages.response->dataList;
        router()->go("/dashboard/home");
        ASSERT_TRUE(waitUntil([this] { return sideBar() && sideBar()->isVisible(); }));
    }
    void TearDown() override
    {
        HostedAppTest::TearDown();
        AppRoutes::registerPage("HomePage", nullptr);
        AppRoutes::registerPage("HomeOperatorPage", nullptr);
    }

    ShellRouteWrapper *shell() const { return window->findChild<ShellRouteWrapper *>(); }
    SideBarWidget *sideBar() const { return shell() ? shell()->sideBar() : nullptr; }
    TopBarWidget *topBar() const
    {
        return shell() ? shell()->findChild<TopBarWidget *>() : nullptr;
    }

    template<class T>
    T *shown()
    {
        T *page = nullptr;
        waitUntil([&] {
            QWidget *current = router()->currentShellPage();
            page = current ? qobject_cast<T *>(current) : nullptr;
            if (!page && current)
                page = current->findChild<T *>();
            return page && page->isVisible();
        });
        return page;
    }

    template<class T>
    T *dialogContent()
    {
        T *content = nullptr;
        waitUntil([&] {
            content = topLayer() ? topLayer()->findChild<T *>() : nullptr;
            return content != nullptr && content->isVisible();
        });
        return content;
    }

    bool answer(bool yes)
    {
        QPushButton *button = nullptr;
        const char *name = yes ? "zavoDialogFilledButton" : "zavoDialogTextButton";
        waitUntil([&] {
            button = topLayer() ? topLayer()->findChild<QPushButton *>(name) : nullptr;
            return button && button->isVisible();
        });
        if (!button)
            return false;
        click(button);
        return true;
    }

    bool noDialog()
    {
        return waitUntil([this] { return topLayer() == nullptr; });
    }

    // A value-list item chosen in a field: its id written as the picker writes it.
    static bool chooseItem(ZavoTextFormSelector *selector, QLineEdit *id, qint64 item)
    {
        id->setText(QString::number(item));
        return waitUntil([selector] { return selector->currentItem().has_value(); });
    }

    // The translation page, its products' grid read.
    void openTranslations(ProductTranslationPage *&page)
    {
        router()->go("/product/translation");
        page = shown<ProductTranslationPage>();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitUntil([page] { return page->grid(0)->model()->rowCount() > 0; }));
    }

    void bothThemes(const QString &name)
    {
        screenshot(name + QStringLiteral("_light.png"));
        click(topBar()->themeToggler());
        screenshot(name + QStringLiteral("_dark.png"));
        click(topBar()->themeToggler());
    }

    template<class T>
    static bool openRow(ZavoDataList<T> *list,
                        ZavoDataListController<T> &controller,
                        const std::function<bool(const T &)> &wanted)
    {
        if (!waitUntil([list] { return list->isInitialized() && !list->isLoading(); }))
            return false;
        const QList<T> rows = list->getPageItems();
        for (int i = 0; i < rows.size(); ++i)
            if (wanted(rows[i])) {
                controller.selectIndex(i);
                QTest::keyClick(list->table(), Qt::Key_Return);
                return true;
            }
        return false;
    }
};

TEST_F(ProductPagesWalk, ANewProductGetsAttributeValuesAndAnEnglishLabelShownInTheList)
{
    router()->go("/product/dashboard");
    ProductDashboardPage *dashboard = shown<ProductDashboardPage>();
    ASSERT_NE(dashboard, nullptr);
    ASSERT_TRUE(waitUntil([dashboard] { return dashboard->dashboard().has_value(); }));
    EXPECT_GE(dashboard->dashboard()->productActifNumber, 39);
    ASSERT_TRUE(dashboard->dashboard()->lastInventoryDate.has_value());
    EXPECT_EQ(dashboard->lastInventory()->text(),
              dashboard->dashboard()->lastInventoryDate->toQDateTime().toString(
                  QStringLiteral("dd/MM/yyyy")));
    EXPECT_FALSE(dashboard->tile(QStringLiteral("Results per lot"))->isActive());
    bothThemes(QStringLiteral("product_dashboard"));

    // The creation form, in manual code mode (the demo folder has no setting).
    click(dashboard->tile(QStringLiteral("New product")));
    ProductNewView *form = dialogContent<ProductNewView>();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(waitUntil([form] { return !form->isLoading(); }));
    EXPECT_EQ(form->codeInputType(), CodeInputTypeEnum::manual);
    EXPECT_TRUE(form->codeField()->text().isEmpty());
    EXPECT_EQ(form->productModules().dataList.size(), 2)
        << "FISH and ALCOHOL: the installed modules";
    EXPECT_FALSE(form->selector(QStringLiteral("familyId"))->isFieldEnabled());
    click(form->addButton());
    EXPECT_TRUE(waitUntil([form] { return form->codeField()->lineEdit()->hasFocus(); }))
        << "an empty code blocks the creation";
    typeInto(form->codeField(), QStringLiteral("trn01"));
    EXPECT_EQ(form->codeField()->text(), QStringLiteral("TRN01"));
    typeInto(form->label1Field(), QStringLiteral("Terrine de campagne"));
    ASSERT_TRUE(chooseItem(form->selector(QStringLiteral("categoryId")),
                           form->idOf(QStringLiteral("categoryId")),
                           65)); // FRESH
    ASSERT_TRUE(waitUntil([form] { return form->selector(QStringLiteral("familyId"))->isFieldEnabled(); }));
    for (const char *key : {"defaultSellUnitId", "defaultOrderUnitId", "defaultBuyUnitId"})
        ASSERT_TRUE(chooseItem(form->selector(QString::fromLatin1(key)),
                               form->idOf(QString::fromLatin1(key)),
                               1)) // KG
            << key;
    ASSERT_TRUE(chooseItem(form->selector(QStringLiteral("vatApplianceId")),
                           form->idOf(QStringLiteral("vatApplianceId")),
                           87)); // NORMAL
    bothThemes(QStringLiteral("product_new"));
    const ProductCreate body = form->buildBody();
    EXPECT_EQ(body.code, QStringLiteral("TRN01"));
    EXPECT_EQ(body.categoryId, 65);
    EXPECT_FALSE(body.familyId.has_value());
    EXPECT_TRUE(body.sellable);
    click(form->addButton());
    ASSERT_TRUE(answer(true)) << "the success dialog";

    // The created product opens in its sheet.
    ProductDetailPage *page = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        page = shown<ProductDetailPage>();
        return page && !page->frame()->isLoading() && page->notifier().object();
    }));
    EXPECT_EQ(page->codeField()->text(), QStringLiteral("TRN01"));

    // Two attributes of different types, from the demo model "EMBALLAGE".
    ASSERT_TRUE(sideBar()->activate(QStringLiteral("Personalized attr.")));
    ProductPersonnalAttributeView *personal = page->personalView();
    ASSERT_TRUE(waitUntil([personal] { return personal->addButton() && personal->addButton()->isVisible(); }));
    click(personal->addButton());
    auto *picker = dialogContent<ProductAttributeListModal>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(openRow<ProductAttributeModel>(picker->list(),
                                               picker->listController(),
                                               [](const ProductAttributeModel &m) {
                                                   return m.code == QLatin1String("EMBALLAGE");
                                               }));
    ASSERT_TRUE(noDialog());
    ZavoTextForm *packing = nullptr;
    ZavoCheckbox *vacuum = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        packing = nullptr;
        for (auto *field : personal->findChildren<ZavoTextForm *>())
            if (!packing && field->objectName().startsWith(QStringLiteral("attribute_"))
                && QLatin1String(field->metaObject()->className()) == QLatin1String("zavo::ZavoTextForm"))
                packing = field;
        vacuum = personal->findChild<ZavoCheckbox *>();
        return packing && vacuum && packing->isVisible();
    }));
    EXPECT_TRUE(page->notifier().isModified());
    typeInto(packing, QStringLiteral("Bocal verre"));
    QTest::keyClick(packing->lineEdit(), Qt::Key_Return);
    click(vacuum);
    bothThemes(QStringLiteral("product_sheet_personal_attributes"));

    // The English label, typed in the header with the language "English".
    const int english = page->languageChoice()->findText(QStringLiteral("English"));
    ASSERT_GT(english, 0);
    page->languageChoice()->setCurrentIndex(english);
    page->changeLanguage(english);
    typeInto(page->label1Field(), QStringLiteral("Country terrine"));
    QTest::keyClick(page->label1Field()->lineEdit(), Qt::Key_Return);
    click(page->frame()->saveButton());
    ASSERT_TRUE(answer(true)) << "save changes?";
    ASSERT_TRUE(waitUntil([this] { return router()->location() != QStringLiteral("/product/detail"); }));

    const auto saved = awaited(ProductService::getProduct(QStringLiteral("TRN01")));
    ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
    ASSERT_TRUE(saved.response->productAttributeModels.has_value());
    ASSERT_EQ(saved.response->productAttributeModels->size(), 1);
    const ProductAttributeModel &stored = saved.response->productAttributeModels->first();
    EXPECT_EQ(stored.code, QStringLiteral("EMBALLAGE"));
    int filled = 0;
    for (const ProductAttribute &a : *stored.productAttributes) {
        if (a.type == QLatin1String("text") && a.productAttributeValue->valueText == QStringLiteral("Bocal verre"))
            ++filled;
        if (a.type == QLatin1String("checkbox") && a.productAttributeValue->valueBool == true)
            ++filled;
    }
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(saved.response->label1, QStringLiteral("Terrine de campagne"));
    QStringList englishLabels;
    for (const ProductTrad &trad : saved.response->productTrads.value_or(QList<ProductTrad>()))
        englishLabels << QString::number(trad.langIdentifier) + u':' + trad.label1;
    EXPECT_TRUE(englishLabels.contains(QStringLiteral("2:Country terrine")))
        << englishLabels.join(u',').toStdString();

    // The English interface lists it under its English label.
    app()->context().locale().setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    router()->go("/product/list");
    ProductListModal *list = shown<ProductListModal>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntil([list] { return list->dataList() && list->dataList()->isInitialized() && !list->dataList()->isLoading(); }));
    QLineEdit *search = list->dataList()->searchBox()->lineEdit();
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("TRN01"));
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([list] {
        const auto rows = list->dataList()->getPageItems();
        return !list->dataList()->isLoading() && rows.size() == 1 && rows[0].code == QStringLiteral("TRN01");
    }));
    EXPECT_EQ(list->dataList()->getPageItems().first().label1, QStringLiteral("Country terrine"));
}

// Modules or a numbering that cannot be read leave no form to fill: the
// creation says so with "Réessayer", which brings the form once they are read.
TEST_F(ProductPagesWalk, ACreationWhoseModulesOrNumberingCannotBeReadOffersNoForm)
{
    router()->go("/product/dashboard");
    ProductDashboardPage *dashboard = shown<ProductDashboardPage>();
    ASSERT_NE(dashboard, nullptr);
    for (const char *route : {"/Configuration/Module/Product/GetList", "/Configuration/GetByKey"}) {
        for (const ReadFailure failure : readFailures()) {
            SCOPED_TRACE(std::string(route) + ", " + failureName(failure).toStdString());
            failReads(route, failure);
            click(dashboard->tile(QStringLiteral("New product")));
            ProductNewView *form = dialogContent<ProductNewView>();
            ASSERT_NE(form, nullptr);
            ASSERT_TRUE(waitUntil([form] { return !form->isLoading(); }, 10s));
            auto *unread = form->findChild<QWidget *>("productNewUnread");
            EXPECT_TRUE(unread && unread->isVisible())
                << "a form offered with " << form->productModules().dataList.size() << " modules";
            EXPECT_FALSE(form->addButton()->isVisible());
            deleteFaults();
            auto *retry = form->findChild<QAbstractButton *>("productNewRetry");
            if (retry && retry->isVisible()) {
                EXPECT_TRUE(retry->hasFocus());
                click(retry);
                ASSERT_TRUE(
                    waitUntil([form] { return !form->isLoading() && form->addButton()->isVisible(); },
                              10s));
                EXPECT_EQ(form->productModules().dataList.size(), 2);
                EXPECT_EQ(form->codeInputType(), CodeInputTypeEnum::manual);
            }
            closeTopDialog();
        }
    }
}

TEST_F(ProductPagesWalk, AttributeModelsAreBuiltAttributeByAttributeAndDeletedAfterAQuestion)
{
    router()->go("/product/attribute/list");
    ProductAttributeListModal *models = shown<ProductAttributeListModal>();
    ASSERT_NE(models, nullptr);
    ASSERT_TRUE(waitUntil([models] { return models->list()->isInitialized() && !models->list()->isLoading(); }));
    bothThemes(QStringLiteral("product_attribute_list"));

    click(models->addButton());
    auto *create = dialogContent<ProductAttributeModelView>();
    ASSERT_NE(create, nullptr);
    typeInto(create->codeField(), QStringLiteral("la b"));
    EXPECT_EQ(create->codeField()->text(), QStringLiteral("LAB")) << "upper case, no space";
    typeInto(create->nameField(), QStringLiteral("Analyses labo"));
    // A refused model is told and the dialog keeps what was typed.
    admin("/_Test/Fault", R"({"path": "/Product/Attribute/New", "status": 500, "count": 1})");
    const int toastsBefore = int(toasts().size());
    const QPointer<ProductAttributeModelView> kept(create);
    click(create->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return int(toasts().size()) > toastsBefore; }, 10s));
    ASSERT_TRUE(kept && !ModalLayer::enclosing(kept)->isClosed()) << "the refused model keeps its dialog";
    EXPECT_EQ(create->nameField()->text(), QStringLiteral("Analyses labo"));
    click(create->confirmButton());
    ASSERT_TRUE(noDialog());
    ASSERT_TRUE(openRow<ProductAttributeModel>(models->list(),
                                               models->listController(),
                                               [](const ProductAttributeModel &m) {
                                                   return m.code == QLatin1String("LAB");
                                               }));
    ProductAttributeDetailPage *detail = shown<ProductAttributeDetailPage>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitUntil([detail] { return detail->isLoaded(); }));

    // Three attributes, one by one: each is saved at once and read back.
    const std::pair<const char *, const char *> wanted[] = {{"Taux de sel", "number"},
                                                             {"Controle", "checkbox"},
                                                             {"Laboratoire", "text"}};
    for (const auto &[title, type] : wanted) {
        const qsizetype before = detail->model().productAttributes->size();
        click(detail->addButton());
        auto *attributeView = dialogContent<ProductAttributeAttributeView>();
        ASSERT_NE(attributeView, nullptr);
        typeInto(attributeView->titleField(), QString::fromUtf8(title));
        click(attributeView->addButton());
        EXPECT_TRUE(attributeView->isVisible()) << "no type chosen yet";
        attributeView->typeChoice()->setCurrentIndex(
            attributeView->typeChoice()->findData(QString::fromLatin1(type)));
        if (QString::fromLatin1(type) == QLatin1String("text"))
            bothThemes(QStringLiteral("product_attribute_new_attribute"));
        if (before == 0) {
            // A refused save is told and the dialog stays with the attribute typed.
            admin("/_Test/Fault", R"({"path": "/Product/Attribute/Update", "status": 500, "count": 1})");
            const int toastsBefore = int(toasts().size());
            const QPointer<ProductAttributeAttributeView> kept(attributeView);
            click(attributeView->addButton());
            ASSERT_TRUE(waitUntil([&] { return int(toasts().size()) > toastsBefore; }, 10s));
            ASSERT_TRUE(waitUntil([detail] { return !detail->isBusy(); }));
            ASSERT_TRUE(kept && !ModalLayer::enclosing(kept)->isClosed())
                << "the refused attribute keeps its dialog";
            EXPECT_EQ(attributeView->titleField()->text(), QString::fromUtf8(title));
            EXPECT_EQ(attributeView->typeChoice()->currentData().toString(), QString::fromLatin1(type));
            EXPECT_EQ(detail->model().productAttributes->size(), 0) << "the page shows the server's model";
        }
        click(attributeView->addButton());
        ASSERT_TRUE(noDialog());
        ASSERT_TRUE(waitUntil([detail, before] {
            return !detail->isBusy() && detail->deleteButton(int(before)) != nullptr;
        })) << title;
    }
    ASSERT_TRUE(waitUntil([detail] { return detail->findChild<ZavoCheckbox *>() != nullptr; }))
        << "the new check box is previewed as one";
    bothThemes(QStringLiteral("product_attribute_detail"));

    // Deleting the second asks; declining keeps it, accepting sends the others.
    click(detail->deleteButton(1));
    ASSERT_TRUE(answer(false));
    EXPECT_EQ(detail->model().productAttributes->size(), 3);
    click(detail->deleteButton(1));
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(waitUntil([detail] { return !detail->isBusy() && detail->model().productAttributes->size() == 2; }));
    const auto read = awaited(ProductService::getProductAttributeModel(detail->model().id));
    ASSERT_TRUE(read.response);
    ASSERT_EQ(read.response->productAttributes->size(), 2);
    EXPECT_EQ((*read.response->productAttributes)[0].title, QStringLiteral("Taux de sel"));
    EXPECT_EQ((*read.response->productAttributes)[1].title, QStringLiteral("Laboratoire"));

    // Back on the list, the model is deleted only once confirmed.
    QTest::keyClick(detail, Qt::Key_Escape);
    models = shown<ProductAttributeListModal>();
    ASSERT_NE(models, nullptr);
    ASSERT_TRUE(waitUntil([models] { return !models->list()->isLoading(); }));
    const qint64 id = read.response->id;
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
    ASSERT_TRUE(waitUntil([count] { return count() == 0; }));
    EXPECT_FALSE(awaited(ProductService::getProductAttributeModel(id)).response.has_value());
}

// A model's deletion the server answers with false, without an error,
// deleted nothing: a red notice says so, and the list still holds the model.
TEST_F(ProductPagesWalk, AnAttributeModelDeletionAnsweredFalseIsToldAndTheModelStays)
{
    router()->go("/product/attribute/list");
    ProductAttributeListModal *models = shown<ProductAttributeListModal>();
    ASSERT_NE(models, nullptr);
    ASSERT_TRUE(waitUntil([models] {
        return models->list()->isInitialized() && !models->list()->isLoading()
               && !models->list()->getPageItems().isEmpty();
    }));
    const ProductAttributeModel model = models->list()->getPageItems().last();
    const qsizetype listed = models->list()->getPageItems().size();
    const auto keep = keepToastsUp();
    answerUnmadeOnce("/Product/Attribute/Delete");
    models->deleteModel(model);
    ASSERT_TRUE(answer(true));
    EXPECT_TRUE(toldNotMade());
    ASSERT_TRUE(waitUntil([models] { return !models->list()->isLoading(); }));
    EXPECT_EQ(models->list()->getPageItems().size(), listed);
    EXPECT_TRUE(awaited(ProductService::getProductAttributeModel(model.id)).response.has_value());
}

TEST_F(ProductPagesWalk, TheTranslationGridSavesOneTabAndKeepsTheOthers)
{
    ProductTranslationPage *page = nullptr;
    ASSERT_NO_FATAL_FAILURE(openTranslations(page));
    TranslationGridView *products = page->grid(0);
    EXPECT_FALSE(page->saveButton()->isEnabled());

    // English (the second declared language) for this walk.
    const int englishIndex = page->languageChoice()->findText(QStringLiteral("English"));
    ASSERT_GE(englishIndex, 0);
    page->languageChoice()->setCurrentIndex(englishIndex);
    page->onLanguageChanged(page->languageChoice()->itemData(englishIndex).toLongLong());
    ASSERT_TRUE(waitUntil([products] { return products->model()->rowCount() > 0; }));

    // A label typed into the first product's "Label 2" cell.
    const ProductTranslationRow first = products->model()->productRows().first();
    const QModelIndex cell = products->model()->index(0, 3);
    products->table()->setFocus();
    products->table()->edit(cell);
    QLineEdit *editor = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        editor = products->table()->findChild<QLineEdit *>();
        return editor && editor->isVisible();
    }));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Whole fish"));
    ASSERT_TRUE(waitUntil([page] { return page->saveButton()->isEnabled(); }));

    // A category name typed on its tab stays pending through the product save.
    page->tabs()->setCurrentIndex(1);
    TranslationGridView *categories = page->grid(1);
    ASSERT_TRUE(waitUntil([categories] { return categories->model()->rowCount() > 0; }));
    categories->model()->setData(categories->model()->index(0, 3), QStringLiteral("Fresh produce"), Qt::EditRole);
    EXPECT_TRUE(page->saveButton()->isEnabled());
    bothThemes(QStringLiteral("product_translation"));
    page->tabs()->setCurrentIndex(0);
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([page] { return !page->isSaving() && !page->notifier().hasProductChanges(); }));
    EXPECT_TRUE(page->notifier().hasValueListChanges(QStringLiteral("PRODUCT_CATEGORY")));

    ProductTranslationFilter filter;
    filter.langIdentifier = page->notifier().language()->identifier;
    filter.search = first.code;
    const auto rows = awaited(ProductTranslationService::search(filter));
    ASSERT_TRUE(rows.response);
    bool found = false;
    for (const auto &row : rows.response->dataList)
        if (row.productId == first.productId) {
            found = true;
            EXPECT_EQ(row.tradLabel2, QStringLiteral("Whole fish"));
            EXPECT_EQ(row.tradLabel1.value_or(QString()), first.tradLabel1.value_or(QString()))
                << "the other texts are kept";
        }
    EXPECT_TRUE(found);
}

// A save answered without the number of texts it stored is told as a change
// the server did not make, never as saved, and the typed text stays to save.
TEST_F(ProductPagesWalk, ATranslationSaveAnsweredWithoutItsCountIsToldAndTheTextStaysPending)
{
    ProductTranslationPage *page = nullptr;
    ASSERT_NO_FATAL_FAILURE(openTranslations(page));
    TranslationGridView *products = page->grid(0);
    products->model()->setData(products->model()->index(0, 3), QStringLiteral("Whole fish"), Qt::EditRole);
    ASSERT_TRUE(waitUntil([page] { return page->saveButton()->isEnabled(); }));
    answerUnmadeOnce("/ProductTranslation/Save", "null");
    click(page->saveButton());
    EXPECT_TRUE(toldNotMade());
    ASSERT_TRUE(waitUntil([page] { return !page->isSaving(); }));
    EXPECT_TRUE(toasts(ToastKind::success).isEmpty());
    EXPECT_TRUE(page->notifier().hasProductChanges());
}

// A save the server answers with fewer translations than were sent is half
// done: the count cannot say which ones are missing, so the user is told how
// many and every text sent stays to save; the next save stores them all, each
// product or item keeping one translation of the language.
TEST_F(ProductPagesWalk, ATranslationSaveAnsweredWithFewerThanSentKeepsEveryTextToSave)
{
    struct Case
    {
        const char *name;
        int tab;
        const char *route;
    };
    const Case cases[] = {{"products", 0, "/ProductTranslation/Save"},
                          {"categories", 1, "/ValueList/Translation/Save"}};
    ProductTranslationPage *page = nullptr;
    ASSERT_NO_FATAL_FAILURE(openTranslations(page));
    const QStringList typed{QStringLiteral("Sent twice"), QStringLiteral("Also sent twice")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        page->tabs()->setCurrentIndex(c.tab);
        TranslationGridView *grid = page->grid(c.tab);
        ASSERT_TRUE(waitUntil([grid] { return grid->model()->rowCount() >= 2; }));
        for (int row = 0; row < typed.size(); ++row)
            grid->model()->setData(grid->model()->index(row, 3), typed[row], Qt::EditRole);
        const auto pending = [page, c] {
            return c.tab == 0
                       ? page->notifier().buildProductSave().entries.size()
                       : page->notifier()
                             .buildValueListSave(ProductTranslationPage::listCodes()[c.tab - 1])
                             .entries.size();
        };
        ASSERT_EQ(pending(), 2);
        const auto subtitles = [this](ToastKind kind) {
            QStringList told;
            for (ZavoToast *toast : toasts(kind))
                told << toast->subtitle().value_or(QString());
            return told;
        };
        const QStringList successesBefore = subtitles(ToastKind::success);

        answerUnmadeOnce(c.route, "1");
        click(page->saveButton());
        ASSERT_TRUE(waitUntil([subtitles] {
            return subtitles(ToastKind::error)
                .contains(QStringLiteral(
                    "1 of the 2 translations were not saved: they are still to be saved."));
        }));
        ASSERT_TRUE(waitUntil([page] { return !page->isSaving(); }));
        EXPECT_EQ(subtitles(ToastKind::success), successesBefore) << "never told as saved";
        EXPECT_EQ(pending(), 2) << "every text sent stays to save";
        EXPECT_TRUE(page->saveButton()->isEnabled());

        click(page->saveButton());
        ASSERT_TRUE(waitUntil([pending] { return pending() == 0; }));
        EXPECT_TRUE(
            subtitles(ToastKind::success).contains(QStringLiteral("2 translation(s) saved.")));
        ASSERT_TRUE(waitUntil([grid, c, typed] {
            if (grid->model()->rowCount() < 2)
                return false;
            for (int row = 0; row < typed.size(); ++row) {
                const auto stored = c.tab == 0 ? grid->model()->productRows()[row].tradLabel2
                                               : grid->model()->valueRows()[row].tradName;
                if (stored.value_or(QString()) != typed[row])
                    return false;
            }
            return true;
        })) << "read back from the server";
        if (c.tab != 0)
            continue;
        const qint64 language = page->notifier().language()->identifier;
        for (int row = 0; row < typed.size(); ++row) {
            const auto product = awaited(
                ProductService::getProductById(grid->model()->productRows()[row].productId));
            ASSERT_TRUE(product.response && product.response->productTrads);
            EXPECT_EQ(std::count_if(product.response->productTrads->cbegin(),
                                    product.response->productTrads->cend(),
                                    [language](const ProductTrad &trad) {
                                        return trad.langIdentifier == language;
                                    }),
                      1);
        }
    }

    // A translation cleared is removed, which the server does not count as
    // stored: that save is whole, not half done.
    TranslationGridView *categories = page->grid(1);
    const QList<ZavoToast *> errorsBefore = toasts(ToastKind::error);
    categories->model()->setData(categories->model()->index(0, 3), QString(), Qt::EditRole);
    ASSERT_TRUE(waitUntil([page] { return page->saveButton()->isEnabled(); }));
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([page] {
        return !page->isSaving()
               && !page->notifier().hasValueListChanges(QStringLiteral("PRODUCT_CATEGORY"));
    }));
    for (ZavoToast *toast : toasts(ToastKind::error))
        EXPECT_TRUE(errorsBefore.contains(toast))
            << toast->subtitle().value_or(QString()).toStdString();
    ASSERT_TRUE(waitUntil(
        [categories] { return !categories->model()->valueRows().value(0).tradName.has_value(); }));
}

// A search typed or a next page whose read fails is not a page without
// rows, on the products' grid as on a value list's: the grid says the
// translations could not be read, a pending text stays to save, and
// "Rafraîchir" reads the page again.
TEST_F(ProductPagesWalk, TranslationsThatCannotBeReadAreToldAndReadAgain)
{
    ProductTranslationPage *page = nullptr;
    ASSERT_NO_FATAL_FAILURE(openTranslations(page));
    page->grid(0)->model()->setData(page->grid(0)->model()->index(0, 3),
                                    QStringLiteral("Whole fish"),
                                    Qt::EditRole);
    struct Step
    {
        const char *name;
        int tab;
        const char *route;
        std::function<void(TranslationGridView *)> act;
    };
    const auto search = [](const char *text) {
        return [text](TranslationGridView *grid) {
            grid->searchField()->setText(QString::fromLatin1(text));
            QTest::keyClick(grid->searchField(), Qt::Key_Return);
        };
    };
    const QList<Step> steps{
        {"product search", 0, "/ProductTranslation/Search", search("SAUM")},
        {"next product page",
         0,
         "/ProductTranslation/Search",
         [](TranslationGridView *grid) { click(grid->nextButton()); }},
        {"category search", 1, "/ValueList/Translation/GetList", search("F")},
    };
    for (const Step &step : steps) {
        page->tabs()->setCurrentIndex(step.tab);
        TranslationGridView *grid = page->grid(step.tab);
        ASSERT_TRUE(waitUntil([grid] { return grid->model()->rowCount() > 0; }, 10s));
        const qint64 all = grid->total();
        for (const ReadFailure failure : readFailures()) {
            SCOPED_TRACE(std::string(step.name) + ", " + failureName(failure).toStdString());
            failReads(step.route, failure);
            step.act(grid);
            const auto unread = [grid] { return grid->findChild<QWidget *>("translationUnread"); };
            ASSERT_TRUE(waitUntil([&] { return unread() && unread()->isVisible(); }, 10s))
                << "shown instead: " << grid->model()->rowCount() << " rows";
            EXPECT_EQ(grid->model()->rowCount(), 0);
            EXPECT_TRUE(page->notifier().hasProductChanges()) << "the typed text stays to save";
            deleteFaults();
            click(unread()->findChild<QPushButton *>("translationRefresh"));
            ASSERT_TRUE(
                waitUntil([&] { return grid->model()->rowCount() > 0 && !unread()->isVisible(); },
                          10s));
            grid->searchField()->clear();
            grid->setPage(1);
            ASSERT_TRUE(
                waitUntil([&] { return grid->total() == all && grid->model()->rowCount() > 0; },
                          10s));
        }
    }
}

// A category or family list that cannot be read is not one without items:
// the filter says so in its place, and choosing that place reads it again.
TEST_F(ProductPagesWalk, TranslationFiltersThatCannotBeReadSaySoAndAreReadAgain)
{
    const QString unread = tx("The list could not be read: choose to read it again",
                              "La liste n'a pas pu être lue : choisir pour la relire");
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/ValueList/GetListByCode", failure);
        ProductTranslationPage *page = nullptr;
        ASSERT_NO_FATAL_FAILURE(openTranslations(page));
        for (QComboBox *choice : {page->grid(0)->categoryChoice(), page->grid(0)->familyChoice()}) {
            SCOPED_TRACE(choice->objectName().toStdString());
            EXPECT_TRUE(waitUntil([&] { return choice->count() > 1; }, 10s))
                << "only \"All\" offered";
            EXPECT_EQ(choice->itemText(choice->count() - 1), unread);
        }
        deleteFaults();
        for (QComboBox *choice : {page->grid(0)->categoryChoice(), page->grid(0)->familyChoice()}) {
            if (choice->itemText(choice->count() - 1) != unread)
                continue;
            choice->setFocus();
            QTest::keyClick(choice, Qt::Key_End);
            ASSERT_TRUE(waitUntil([&] { return choice->count() > 2; }, 10s));
            EXPECT_NE(choice->itemText(choice->count() - 1), unread);
            EXPECT_EQ(choice->currentIndex(), 0) << "\"All\" stays chosen";
        }
        router()->go("/dashboard/home");
    }
}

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
    int expectedRows = 0;
    double expectedWeight = 0;
    for (const Lot &lot : lots.response->dataList)
        for (const Stock &stock : lot.stocks.value_or(QList<Stock>())) {
            ++expectedRows;
            expectedWeight += stock.totalWeight;
        }
    ASSERT_GT(expectedRows, 0);

    router()->go("/product/dashboard");
    ProductDashboardPage *dashboard = shown<ProductDashboardPage>();
    ASSERT_NE(dashboard, nullptr);
    ProductStockDetailPage::open(dashboard,
                                 product.response->id,
                                 product.response->code,
                                 product.response->label1);
    auto *detail = dialogContent<ProductStockDetailPage>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitUntil([detail] { return detail->isLoaded(); }));
    EXPECT_TRUE(detail->detail().lotManaged);
    EXPECT_EQ(detail->detail().unitBase, QStringLiteral("W"));
    EXPECT_EQ(detail->detail().rows.size(), expectedRows);
    EXPECT_NEAR(detail->detail().total(), expectedWeight, 1e-6);
    EXPECT_EQ(detail->table()->rowCount(), expectedRows + 1);
    EXPECT_EQ(detail->table()->item(expectedRows, detail->table()->columnCount() - 1)->text(),
              QString::number(expectedWeight, 'f', detail->detail().decimals));
    EXPECT_EQ(detail->table()->horizontalHeaderItem(1)->text(), QStringLiteral("Lot"));
    bothThemes(QStringLiteral("product_stock_detail"));
}

// A server of its own: the other walks find the demo's modules alone.
class MeatModuleProductWalk : public ProductPagesWalk
{};

TEST_F(MeatModuleProductWalk, TheMeatViewShowsOnceTheModuleIsInstalled)
{
    ASSERT_TRUE(awaited(ModuleService::installModule(QStringLiteral("MEAT"))).response.value_or(false));
    const auto all = awaited(ModuleService::getAllModules());
    ASSERT_TRUE(all.response);
    app()->context().modules().applyAllModules(*all.response);

    router()->push("/product/detail", std::any(QStringLiteral("BOEU01")));
    ProductDetailPage *page = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        page = shown<ProductDetailPage>();
        return page && !page->frame()->isLoading() && page->notifier().object();
    }));
    ASSERT_TRUE(sideBar()->activate(QStringLiteral("Specific attr.")));
    ProductSpecificAttributeView *specific = page->specificView();
    ASSERT_TRUE(waitUntil([specific] { return specific->meatView() && specific->meatView()->isVisible(); }));
    MeatModuleSpecificAttributeView *meat = specific->meatView();
    EXPECT_TRUE(meat->isOriginSet());
    ASSERT_TRUE(waitUntil([meat] { return !meat->field(QStringLiteral("BORN"))->isFieldEnabled(); }));
    EXPECT_FALSE(page->notifier().isModified());
    bothThemes(QStringLiteral("product_sheet_own_attributes"));

    // The slaughterhouse changed: the sheet is modified.
    meat->choose(QStringLiteral("SLAUGHTERHOUSE"), 128);
    EXPECT_TRUE(page->notifier().isModified());
}

// A deletion the server answers with false, without an error, kept the
// product: a red notice says so and the sheet stays open.
TEST_F(ProductPagesWalk, ADeletionAnsweredFalseIsToldAndTheSheetStays)
{
    router()->push("/product/detail", std::any(QStringLiteral("BOEU01")));
    ProductDetailPage *page = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        page = shown<ProductDetailPage>();
        return page && !page->frame()->isLoading() && page->notifier().object();
    }));
    admin("/_Test/Fault",
          R"({"path": "/Product/Delete", "status": 200, "count": 1, "body": "{\"response\":false}"})");
    const auto keep = keepToastsUp();
    const QList<ZavoToast *> before = toasts();
    page->deleteProduct();
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return toasts().size() > before.size(); }, 10s));
    zavo::test::processEventsFor(300ms);
    EXPECT_EQ(messagesSince(before, 0), 1);
    EXPECT_EQ(toasts().last()->title(),
              tx("The server did not make the change.", "Le serveur n'a pas effectué le changement."));
    EXPECT_EQ(shown<ProductDetailPage>(), page) << "the sheet stays";
}

TEST_F(ProductPagesWalk, TheMaterialBalanceAndTheStockStatusAreRealDocuments)
{
    router()->go("/product/dashboard");
    ProductDashboardPage *dashboard = shown<ProductDashboardPage>();
    ASSERT_NE(dashboard, nullptr);
    click(dashboard->tile(QStringLiteral("Material balance")));
    auto *balance = dialogContent<ProductMaterialBalanceDocumentView>();
    ASSERT_NE(balance, nullptr);
    bothThemes(QStringLiteral("product_material_balance"));
    auto parameters = balance->buildParameters();
    ASSERT_TRUE(parameters.has_value());
    parameters->dateFrom = ZavoDateTime::fromQDateTime(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    const auto pdf = awaited(PrintService::getMaterialBalance(*parameters));
    ASSERT_TRUE(pdf.response) << pdf.getErrorMessage().toStdString();
    EXPECT_TRUE(pdf.response->content.startsWith("%PDF"));
    parameters->detailed = true;
    const auto sheet = awaited(PrintService::getMaterialBalanceXlsx(*parameters));
    ASSERT_TRUE(sheet.response) << sheet.getErrorMessage().toStdString();
    EXPECT_TRUE(sheet.response->content.startsWith("PK"));
    QTest::keyClick(balance, Qt::Key_Escape);
    ASSERT_TRUE(noDialog());

    click(dashboard->tile(QStringLiteral("Stocks status")));
    auto *status = dialogContent<ProductStockStatusView>();
    ASSERT_NE(status, nullptr);
    bothThemes(QStringLiteral("product_stock_status"));
    QTest::keyClick(status, Qt::Key_Escape);
    ASSERT_TRUE(noDialog()) << "closing the dialog sends nothing";
    const auto file = awaited(PrintService::getStockStatus(std::nullopt));
    ASSERT_TRUE(file.response) << file.getErrorMessage().toStdString();
    EXPECT_TRUE(file.response->content.startsWith("%PDF"));
}

} // namespace
} // namespace zavo::testing
