// The pages as the demo operator meets them against the local server: his
// profile only reads products and stock, and holds no tariff, settings or
// manufacturing right, so every control that would send a write the server
// refuses him is hidden or disabled (sheets' Save and Delete, lists' add
// buttons and row actions, the "New product" tile, the product sheet's
// duplicate and recompute actions and its base-tariff pencil, the value-list
// editors, the warehouse route's steps, the deposit, waste, production and
// stock-take pages with the count entry of one in progress, the movement
// editor's lot buttons, the deposit item's form). The administrator keeps
// every one of them on the same pages.
//
// With ZAVO_SCREENSHOT_DIR set, the changed pages are saved in both themes as
// the operator sees them.
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/selectors/zavo_product_selector.h"
#include "components/text_form_selector/value_list_selector_page.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "hosted_app_fixture.h"
#include "pages/customer/customer_list_modal.h"
#include "pages/deposit/deposit_product_list_page.h"
#include "pages/deposit/deposit_return_list_page.h"
#include "pages/deposit/views/deposit_product_view.h"
#include "pages/deposit/views/deposit_return_detail_view.h"
#include "pages/inventory/inventory_detail_page.h"
#include "pages/inventory/views/inventory_movements_view.h"
#include "pages/lot/lot_balance_page.h"
#include "pages/lot/lot_detail_page.h"
#include "pages/lot/lot_info_view.h"
#include "pages/manufacturing/manufacturing_production_detail_page.h"
#include "pages/manufacturing/manufacturing_production_list_modal.h"
#include "pages/product/product_attribute_detail_page.h"
#include "pages/product/product_attribute_list_modal.h"
#include "pages/product/product_dashboard_page.h"
#include "pages/product/product_detail_page.h"
#include "pages/product/product_list_modal.h"
#include "pages/product/product_translation_page.h"
#include "pages/product/product_translation_view/product_translation_grid.h"
#include "pages/stock/stock_movement_detail_page.h"
#include "pages/stock/stock_movement_list_page.h"
#include "pages/warehouse/route_step_list.h"
#include "pages/warehouse/warehouse_detail_page.h"
#include "pages/warehouse/warehouse_list_page.h"
#include "pages/waste/waste_declaration_detail_page.h"
#include "pages/waste/waste_declaration_list_page.h"
#include "services/app_config.h"
#include "services/configuration/configuration_service.h"
#include "services/inventory/inventory_service.h"
#include "services/manufacturing/manufacturing_service.h"
#include "services/product/product_service.h"
#include "services/stock/stock_service.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <optional>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kLot = 50;
constexpr qint64 kMainWarehouse = 1;      // its route has aisles A and B
constexpr qint64 kSelectingInventory = 3; // still choosing its products
constexpr qint64 kCountingInventory = 2;  // in progress, three counts entered
constexpr qint64 kDemoRecipe = 92;

// The drafts the administrator leaves for the walk: a waste declaration, a
// production order and a customer's deposit return.
struct Drafts
{
    qint64 wasteChrono = 0;
    qint64 productionId = 0;
    qint64 saleReturnId = 0;
};

class ProfileWriteControlsWalk;

// One write control and how to read whether it is offered; nullopt when the
// page never showed.
struct WriteControl
{
    const char *what;
    std::function<std::optional<bool>(ProfileWriteControlsWalk &)> offered;
};

template<class Page>
std::optional<bool> on(Page *page, const std::function<bool(Page *)> &read)
{
    return page ? std::optional<bool>(read(page)) : std::nullopt;
}

class ProfileWriteControlsWalk : public HostedAppTest
{
protected:
    void signIn(const QString &login)
    {
        makeDrafts();
        ASSERT_FALSE(HasFatalFailure());
        startSignedInShell(login, login);
        ASSERT_FALSE(HasFatalFailure());
        loadFolderModules();
    }

    static json madeAsAdministrator(const char *path, const QByteArray &body)
    {
        const HttpAnswer answer = finished(ApiHelpers::post(url(QString::fromLatin1(path)), body));
        EXPECT_EQ(answer.statusCode, 200) << path << ": " << answer.body.toStdString();
        const json parsed = envelope(answer);
        return parsed.is_object() ? parsed["response"] : json();
    }
    void makeDrafts()
    {
        ASSERT_TRUE(LocalServerTest::signIn());
        const json waste = madeAsAdministrator(
            "/Waste/Declaration/New",
            R"({"declarationDate": "2026-12-22T10:15:00", "warehouseId": 1, "remark": null, "details": []})");
        const json order = madeAsAdministrator(
            "/Manufacturing/Production/New",
            R"({"manufacturingBomId": 92, "plannedDate": "2026-12-23T08:00:00.000", "notes": null,
                "inputs": [], "outputs": []})");
        const json back
            = madeAsAdministrator("/Deposit/Return/Sale/New",
                                  R"({"customerId": 1, "date": null, "remark": null, "lines": []})");
        ASSERT_TRUE(waste.is_object() && order.is_object() && back.is_object());
        drafts = {waste["declarationChrono"].get<qint64>(),
                  order["id"].get<qint64>(),
                  back["id"].get<qint64>()};
    }

    // The page the shell shows once it is visible and `ready` holds.
    template<class Page>
    Page *shown(const std::function<bool(Page *)> &ready = {})
    {
        Page *found = nullptr;
        waitUntil(
            [&] {
                found = shownPage<Page>();
                return found && (!ready || ready(found));
            },
            10s);
        return found;
    }

    template<class List>
    List *shownList(const char *location)
    {
        router()->go(location);
        return shown<List>([](List *list) {
            return list->dataList() && list->dataList()->isInitialized()
                   && !list->dataList()->isLoading();
        });
    }

    ProductDetailPage *productSheet()
    {
        router()->go("/dashboard/home");
        router()->push("/product/detail", QStringLiteral("SAUM01"));
        return shown<ProductDetailPage>(
            [](ProductDetailPage *p) { return !p->frame()->isLoading(); });
    }

    StockMovementDetailPage *draftMovement()
    {
        MovementFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.status = QStringLiteral("DRAFT");
        const auto drafts = awaited(StockService::getMovements(filter));
        if (!drafts.response || drafts.response->dataList.isEmpty())
            return nullptr;
        router()->go("/dashboard/home");
        router()->push("/stock/movement/detail", std::any(drafts.response->dataList.first()));
        return shown<StockMovementDetailPage>(
            [](StockMovementDetailPage *p) { return p->isLoaded(); });
    }

    WarehouseDetailPage *warehouseRoute()
    {
        const auto warehouse = awaited(StockService::getWarehouseById(kMainWarehouse));
        if (!warehouse.response)
            return nullptr;
        router()->go("/dashboard/home");
        router()->push("/warehouse/detail", std::any(*warehouse.response));
        return shown<WarehouseDetailPage>(
            [](WarehouseDetailPage *p) { return p->aisleList() != nullptr; });
    }

    DepositProductListPage *depositProducts()
    {
        router()->go("/deposit/product/list");
        return shown<DepositProductListPage>([](DepositProductListPage *p) {
            return p->list()->isInitialized() && !p->list()->isLoading();
        });
    }

    WasteDeclarationDetailPage *wasteDraft()
    {
        router()->go("/dashboard/home");
        router()->push("/waste/declaration/detail", std::any(drafts.wasteChrono));
        return shown<WasteDeclarationDetailPage>([](WasteDeclarationDetailPage *p) {
            return p->declaration().has_value() && !p->isLoading();
        });
    }

    ManufacturingProductionDetailPage *productionDraft()
    {
        const auto order = awaited(ManufacturingService::getProduction(drafts.productionId));
        if (!order.response)
            return nullptr;
        router()->go("/dashboard/home");
        router()->push("/manufacturing/detail", std::any(*order.response));
        return shown<ManufacturingProductionDetailPage>(
            &ManufacturingProductionDetailPage::isLoaded);
    }

    InventoryDetailPage *inventoryPage(qint64 id,
                                       const std::function<bool(InventoryDetailPage *)> &ready)
    {
        const auto inventory = awaited(InventoryService::getInventoryById(id));
        if (!inventory.response)
            return nullptr;
        router()->go("/dashboard/home");
        router()->push("/inventory/detail", std::any(*inventory.response));
        return shown<InventoryDetailPage>(
            [ready](InventoryDetailPage *p) { return !p->isLoading() && ready(p); });
    }
    InventoryDetailPage *selectingInventory()
    {
        return inventoryPage(kSelectingInventory,
                             [](InventoryDetailPage *p) { return p->inventory().status == "S"; });
    }
    static InventoryMovementsView *countsOf(InventoryDetailPage *page)
    {
        return page ? qobject_cast<InventoryMovementsView *>(page->body()) : nullptr;
    }
    // The count entry, once its list of counts has loaded.
    InventoryDetailPage *countingInventory()
    {
        return inventoryPage(kCountingInventory, [](InventoryDetailPage *p) {
            const InventoryMovementsView *counts = countsOf(p);
            return counts && counts->list()->isInitialized() && !counts->list()->isLoading();
        });
    }

    // The form of the first deposit item, opened from its row by a double click.
    DepositProductView *depositProductEditor()
    {
        closeDepositProductEditor();
        DepositProductListPage *page = depositProducts();
        if (!page || page->list()->items().isEmpty())
            return nullptr;
        ZavoDataListView *table = page->list()->table();
        const QRect row = table->visualRect(page->list()->model()->index(0, 0));
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, row.center());
        DepositProductView *form = nullptr;
        waitUntil(
            [&] { return (form = window->findChild<DepositProductView *>()) && form->isVisible(); },
            5s);
        return form;
    }
    void closeDepositProductEditor()
    {
        if (auto *form = window->findChild<DepositProductView *>()) {
            DialogHelper::close(form);
            waitUntil([this] { return window->findChild<DepositProductView *>() == nullptr; });
        }
    }
    // Whether that form offers what `read` looks for; closed again.
    std::optional<bool> depositEditorOffers(const std::function<bool(DepositProductView *)> &read)
    {
        const std::optional<bool> offered = on<DepositProductView>(depositProductEditor(), read);
        closeDepositProductEditor();
        return offered;
    }

    // A stand-alone view (value-list picker, return editor), shown until the next one.
    template<class View>
    View *standAlone(View *view, const std::function<bool(View *)> &ready)
    {
        delete m_standAlone.data();
        m_standAlone = view;
        // A window of its own under the application's, which provides its notifiers.
        view->setParent(window.get(), Qt::Window);
        view->resize(1000, 700);
        view->show();
        return waitUntil([&] { return ready(view); }, 10s) ? view : nullptr;
    }
    ValueListSelectorPage *valueListPicker()
    {
        ValueListSelectorParams params;
        params.listIdentifier = QStringLiteral("STOCK_AISLE");
        params.parentId = kMainWarehouse;
        params.canAdd = params.canEdit = params.canDelete = true;
        return standAlone<ValueListSelectorPage>(new ValueListSelectorPage(params),
                                                 [](ValueListSelectorPage *p) {
                                                     return p->dataList()
                                                            && p->dataList()->isInitialized()
                                                            && !p->dataList()->isLoading();
                                                 });
    }
    DepositReturnDetailView *saleReturn()
    {
        return standAlone<DepositReturnDetailView>(new DepositReturnDetailView(DepositReturnType::sale,
                                                                               drafts.saleReturnId),
                                                   &DepositReturnDetailView::isLoaded);
    }

    // The lot sheet an arrival line opens while its document may still change.
    LotInfoView *lotInformation()
    {
        LotFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.distinctWarehouse = false;
        const auto lots = awaited(StockService::getLots(filter));
        if (!lots.response)
            return nullptr;
        for (const Lot &lot : lots.response->dataList)
            if (!lot.lotAttributes.value_or(QList<LotAttribute>()).isEmpty())
                return standAlone<LotInfoView>(new LotInfoView(lot.id, true),
                                               [](LotInfoView *v) { return !v->isLoading(); });
        return nullptr;
    }

    ProductAttributeListModal *attributeModels()
    {
        router()->go("/product/attribute/list");
        return shown<ProductAttributeListModal>([](ProductAttributeListModal *l) {
            return l->list()->isInitialized() && !l->list()->isLoading();
        });
    }
    // The page of the demo's fish attribute model, which has attributes to delete.
    ProductAttributeDetailPage *fishAttributes()
    {
        ProductAttributeFilter filter;
        filter.page = 1;
        filter.take = 10;
        const auto models = awaited(ProductService::getProductAttributeModels(filter));
        if (!models.response)
            return nullptr;
        for (const ProductAttributeModel &model : models.response->dataList) {
            if (model.code != "FISH")
                continue;
            router()->go("/dashboard/home");
            router()->push("/product/attribute/detail", std::any(model));
            return shown<ProductAttributeDetailPage>(&ProductAttributeDetailPage::isLoaded);
        }
        return nullptr;
    }

    // The translation page on its tab `tab`, once that tab's grid shows rows.
    ProductTranslationPage *translations(int tab)
    {
        // The folder's translation languages, as the sign-in reads them.
        const auto languages = awaited(ConfigurationService::getLanguages());
        if (!languages.response)
            return nullptr;
        AppConfig::availableLanguages() = languages.response->dataList;
        router()->go("/product/translation");
        ProductTranslationPage *page = shown<ProductTranslationPage>();
        if (!page || !page->grid(tab))
            return nullptr;
        page->tabs()->setCurrentIndex(tab);
        return shown<ProductTranslationPage>([tab](ProductTranslationPage *p) {
            return p->grid(tab)->isVisible() && p->grid(tab)->model()->rowCount() > 0;
        });
    }
    // Whether the translation page's tab `tab` offers its save or an editable cell.
    std::optional<bool> translationsOffered(int tab)
    {
        return on<ProductTranslationPage>(translations(tab), [tab](ProductTranslationPage *p) {
            const TranslationGridModel *texts = p->grid(tab)->model();
            bool editable = false;
            for (int column = 0; column < texts->columnCount(); ++column)
                editable = editable || (texts->flags(texts->index(0, column)) & Qt::ItemIsEditable);
            return p->saveButton()->isVisible() || editable;
        });
    }

    // The titles of the product sheet's Action menu, closed again.
    QStringList productActions()
    {
        ProductDetailPage *sheet = productSheet();
        if (!sheet)
            return {};
        click(sheet->findChild<ZavoElevatedButton *>("productActionButton"));
        ZavoActionMenu *menu = nullptr;
        waitUntil([&] { return (menu = window->findChild<ZavoActionMenu *>()) != nullptr; });
        QStringList titles;
        if (!menu)
            return titles;
        for (int i = 0; i < menu->count(); ++i) {
            QString title;
            for (QLabel *label : menu->entry(i)->findChildren<QLabel *>())
                if (!label->text().isEmpty() && title.isEmpty())
                    title = label->text();
            titles << title;
        }
        QTest::keyClick(menu, Qt::Key_Escape);
        waitUntil([&] { return window->findChild<ZavoActionMenu *>() == nullptr; });
        return titles;
    }
    // Whether the product sheet's Action menu offers the entry, in either language.
    std::optional<bool> productOffers(const QString &english, const QString &french)
    {
        const QStringList titles = productActions();
        if (titles.isEmpty())
            return std::nullopt;
        return titles.contains(english) || titles.contains(french);
    }

    static bool shownButton(QWidget *page, const char *name)
    {
        auto *button = page ? page->findChild<ZavoElevatedButton *>(name) : nullptr;
        return button && button->isVisible();
    }
    template<class T>
    static bool hasActions(ZavoDataList<T> *list)
    {
        return list->model()->columnOf(ZavoDataListModel::ColumnKind::actions) != -1;
    }

    // Whether the shown page named by `reach` offers the button named `name`.
    template<class Page>
    static WriteControl button(const char *what,
                               Page *(ProfileWriteControlsWalk::*reach)(),
                               const char *name)
    {
        return {what, [reach, name](ProfileWriteControlsWalk &w) {
                    return on<Page>((w.*reach)(), [name](Page *p) { return shownButton(p, name); });
                }};
    }
    template<class Page>
    static WriteControl listButton(const char *what, const char *location, const char *name)
    {
        return {what, [location, name](ProfileWriteControlsWalk &w) {
                    w.router()->go(location);
                    return on<Page>(w.shown<Page>(),
                                    [name](Page *p) { return shownButton(p, name); });
                }};
    }

    static QList<WriteControl> writeControls();

    Drafts drafts;
    QPointer<QWidget> m_standAlone;
};

// Each reaches a route the operator's profile does not grant (stock and
// products are only read, customers never created).
QList<WriteControl> ProfileWriteControlsWalk::writeControls()
{
    using W = ProfileWriteControlsWalk;
    return {
        {"product sheet: Save (product update)",
         [](W &w) {
             return on<ProductDetailPage>(w.productSheet(), [](ProductDetailPage *p) {
                 return p->frame()->saveButton()->isVisible();
             });
         }},
        {"product sheet: Delete (product delete)",
         [](W &w) {
             return on<ProductDetailPage>(w.productSheet(), [](ProductDetailPage *p) {
                 return p->frame()->deleteButton()->isVisible();
             });
         }},
        {"product sheet: Duplicate (product create)",
         [](W &w) { return w.productOffers("Duplicate", "Dupliquer"); }},
        {"product sheet: recompute stock and prices (stock execute)",
         [](W &w) {
             return w.productOffers("Recalculer le stock et les prix",
                                    "Recalculer le stock et les prix");
         }},
        {"product list: add (product create)",
         [](W &w) {
             return on<ProductListModal>(w.shownList<ProductListModal>("/product/list"),
                                         [](ProductListModal *l) {
                                             return l->actionButton()
                                                    && l->actionButton()->isVisible();
                                         });
         }},
        {"customer list: add (customer create)",
         [](W &w) {
             return on<CustomerListModal>(w.shownList<CustomerListModal>("/customer/list"),
                                          [](CustomerListModal *l) {
                                              return l->actionButton()
                                                     && l->actionButton()->isVisible();
                                          });
         }},
        {"product dashboard: New product tile (product create)",
         [](W &w) {
             w.router()->go("/product/dashboard");
             return on<ProductDashboardPage>(w.shown<ProductDashboardPage>(),
                                             [](ProductDashboardPage *p) {
                                                 return p->tile("New product")->isActive();
                                             });
         }},
        {"warehouse list: add (stock create)",
         [](W &w) {
             w.router()->go("/warehouse/list");
             return on<WarehouseListPage>(w.shown<WarehouseListPage>(&WarehouseListPage::isLoaded),
                                          [](WarehouseListPage *p) {
                                              return W::shownButton(p, "warehouseAddButton");
                                          });
         }},
        {"warehouse list: edit and delete actions (stock update, delete)",
         [](W &w) {
             w.router()->go("/warehouse/list");
             return on<WarehouseListPage>(w.shown<WarehouseListPage>(&WarehouseListPage::isLoaded),
                                          [](WarehouseListPage *p) {
                                              return W::hasActions(p->list());
                                          });
         }},
        {"movement list: add (stock create)",
         [](W &w) {
             w.router()->go("/stock/movement/list");
             return on<StockMovementListPage>(w.shown<StockMovementListPage>(),
                                              [](StockMovementListPage *p) {
                                                  return W::shownButton(p, "movementAddButton");
                                              });
         }},
        button("draft movement: Save (stock update)", &W::draftMovement, "movementSaveButton"),
        button("draft movement: Delete (stock delete)", &W::draftMovement, "movementDeleteButton"),
        button("product sheet: base-tariff pencil (tariff update)",
               &W::productSheet,
               "productTariffBaseButton"),
        button("draft movement: Ajouter des lots (stock update)",
               &W::draftMovement,
               "movementAddLots"),
        button("draft movement: Retirer sélection (stock update)",
               &W::draftMovement,
               "movementRemoveLots"),
        {"value-list picker: add (settings create)",
         [](W &w) {
             return on<ValueListSelectorPage>(w.valueListPicker(), [](ValueListSelectorPage *p) {
                 return p->addButton() && p->addButton()->isVisible();
             });
         }},
        {"value-list picker: edit and delete actions (settings update, delete)",
         [](W &w) {
             return on<ValueListSelectorPage>(w.valueListPicker(), [](ValueListSelectorPage *p) {
                 return W::hasActions(p->dataList());
             });
         }},
        button("warehouse route: add an aisle (settings create)", &W::warehouseRoute, "aisleAdd"),
        button("warehouse route: sort (stock update)", &W::warehouseRoute, "routeSort"),
        {"warehouse route: an aisle's edit, delete and drag handle (settings update, delete; stock "
         "update)",
         [](W &w) {
             return on<WarehouseDetailPage>(w.warehouseRoute(), [](WarehouseDetailPage *p) {
                 const QWidget *row = p->aisleList()->handle(0);
                 bool shown = row && row->isVisible();
                 for (const char *tip : {"Modifier", "Supprimer"})
                     for (const QToolButton *tool : p->aisleList()->findChildren<QToolButton *>())
                         shown = shown || (tool->toolTip() == tip && tool->isVisible());
                 return shown;
             });
         }},
        button("deposit products: add (product create)",
               &W::depositProducts,
               "depositProductAddButton"),
        {"deposit products: edit and delete actions (product update, delete)",
         [](W &w) {
             return on<DepositProductListPage>(w.depositProducts(), [](DepositProductListPage *p) {
                 return W::hasActions(p->list());
             });
         }},
        listButton<DepositReturnListPage>("deposit returns: add (stock create)",
                                          "/deposit/return/list",
                                          "saleReturnAdd"),
        {"deposit returns: edit and delete actions (stock update, delete)",
         [](W &w) {
             w.router()->go("/deposit/return/list");
             return on<DepositReturnListPage>(w.shown<DepositReturnListPage>(),
                                              [](DepositReturnListPage *p) {
                                                  return W::hasActions(p->saleList());
                                              });
         }},
        button("deposit return: Save (stock update)", &W::saleReturn, "returnSave"),
        listButton<WasteDeclarationListPage>("waste list: add (stock create)",
                                             "/waste/declaration/list",
                                             "wasteAddButton"),
        button("waste draft: Save (stock update)", &W::wasteDraft, "wasteSaveButton"),
        button("waste draft: Delete (stock delete)", &W::wasteDraft, "wasteDeleteButton"),
        button("waste draft: add a line (stock update)", &W::wasteDraft, "wasteAddLineButton"),
        listButton<ManufacturingProductionListModal>("production list: add (manufacturing create)",
                                                     "/manufacturing/list",
                                                     "productionAddButton"),
        button("production draft: Validation (manufacturing update)",
               &W::productionDraft,
               "productionValidateButton"),
        button("production draft: save as recipe (manufacturing create)",
               &W::productionDraft,
               "productionRecipeButton"),
        button("production draft: Delete (manufacturing delete)",
               &W::productionDraft,
               "productionDeleteButton"),
        button("production draft: add a resource (manufacturing update)",
               &W::productionDraft,
               "productionAddResourceButton"),
        button("stock-take in selection: Prepare (stock update)",
               &W::selectingInventory,
               "inventoryPrepareButton"),
        button("stock-take in selection: Delete (stock delete)",
               &W::selectingInventory,
               "inventoryDeleteButton"),
        button("stock-take in selection: add all articles (stock update)",
               &W::selectingInventory,
               "selectionAddAll"),
        {"stock-take in progress: a count's product and quantities (stock update)",
         [](W &w) {
             return on<InventoryDetailPage>(w.countingInventory(), [](InventoryDetailPage *p) {
                 const InventoryMovementsView *counts = W::countsOf(p);
                 return counts->productField()->isVisible() || counts->boxField()->isVisible();
             });
         }},
        button("stock-take in progress: validate a count (stock update)",
               &W::countingInventory,
               "movementValidate"),
        button("stock-take in progress: add zero counts (stock update)",
               &W::countingInventory,
               "movementsAddZero"),
        {"stock-take in progress: a count's delete action (stock update)",
         [](W &w) {
             return on<InventoryDetailPage>(w.countingInventory(), [](InventoryDetailPage *p) {
                 return W::hasActions(W::countsOf(p)->list());
             });
         }},
        {"deposit item form: Save (product update)",
         [](W &w) {
             return w.depositEditorOffers(
                 [](DepositProductView *f) { return f->saveButton()->isVisible(); });
         }},
        {"deposit item form: name, price, unit and VAT regime (product update)",
         [](W &w) {
             return w.depositEditorOffers([](DepositProductView *f) {
                 return !f->nameField()->isReadOnly() || !f->priceField()->isReadOnly()
                        || f->unitField()->canOpenValueList() || f->vatField()->canOpenValueList();
             });
         }},
        {"deposit item form: add and delete a supplier reference (product update)",
         [](W &w) {
             return w.depositEditorOffers([](DepositProductView *f) {
                 bool shown = false;
                 for (const char *name : {"depositReferenceAdd", "depositReferenceDelete"})
                     for (const QToolButton *tool : f->findChildren<QToolButton *>(name))
                         shown = shown || tool->isVisible();
                 return shown;
             });
         }},
        {"lot balance: selection mode to settle lots (stock update)",
         [](W &w) {
             w.router()->go("/lot/balance");
             return on<LotBalancePage>(w.shown<LotBalancePage>([](LotBalancePage *p) {
                 return p->list()->isInitialized() && !p->list()->isLoading();
             }),
                                       [](LotBalancePage *p) {
                                           return p->selectionModeButton()->isVisibleTo(p);
                                       });
         }},
        {"lot information from an open arrival: save its attributes (stock update)",
         [](W &w) {
             return on<LotInfoView>(w.lotInformation(),
                                    [](LotInfoView *v) { return v->saveButton() != nullptr; });
         }},
        {"product translations: the products' texts and their save (product update)",
         [](W &w) { return w.translationsOffered(0); }},
        {"product translations: a value list's texts and their save (settings update)",
         [](W &w) { return w.translationsOffered(1); }},
        {"product attribute models: add (product create)",
         [](W &w) {
             return on<ProductAttributeListModal>(w.attributeModels(),
                                                  [](ProductAttributeListModal *l) {
                                                      return l->addButton()
                                                             && l->addButton()->isVisible();
                                                  });
         }},
        {"product attribute models: rename and delete actions (product update, delete)",
         [](W &w) {
             return on<ProductAttributeListModal>(w.attributeModels(),
                                                  [](ProductAttributeListModal *l) {
                                                      return W::hasActions(l->list());
                                                  });
         }},
        {"product attribute model: add an attribute, delete one (product update)",
         [](W &w) {
             return on<ProductAttributeDetailPage>(w.fishAttributes(),
                                                   [](ProductAttributeDetailPage *p) {
                                                       return (p->addButton()
                                                               && p->addButton()->isVisible())
                                                              || (p->deleteButton(0)
                                                                  && p->deleteButton(0)->isVisible());
                                                   });
         }},
        {"lot sheet: Save (stock update)",
         [](W &w) {
             w.router()->go("/dashboard/home");
             w.router()->push("/lot/detail", kLot);
             return on<LotDetailPage>(w.shown<LotDetailPage>(&LotDetailPage::isLoaded),
                                      [](LotDetailPage *p) {
                                          return p->frame()->saveButton()->isVisible();
                                      });
         }},
    };
}

class ProfileWriteControlsAsOperator : public ProfileWriteControlsWalk
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (!IsSkipped())
            signIn(QStringLiteral("operator"));
    }
};

class ProfileWriteControlsAsAdministrator : public ProfileWriteControlsWalk
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (!IsSkipped())
            signIn(QStringLiteral("admin"));
    }
};

TEST_F(ProfileWriteControlsAsOperator, NoPageOffersAWriteHisProfileWouldBeRefused)
{
    for (const WriteControl &control : writeControls()) {
        const std::optional<bool> offered = control.offered(*this);
        EXPECT_TRUE(offered.has_value()) << control.what << ": the page never showed";
        if (!offered)
            continue;
        EXPECT_FALSE(*offered) << control.what;
    }
}

TEST_F(ProfileWriteControlsAsOperator, TheSheetsStillShowTheRecordAndWhatHeMayDo)
{
    ProductDetailPage *sheet = productSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->findChild<ZavoElevatedButton *>("productActionButton")->isVisible())
        << "the history stays in the Action menu";
    EXPECT_EQ(productOffers("Product history", "Historique article"), true);
    sheet = productSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<ZavoTextForm *>("productHeaderCode")->text(), "SAUM01");
    bothThemes(QStringLiteral("product_sheet_operator"));

    StockMovementDetailPage *movement = draftMovement();
    ASSERT_NE(movement, nullptr);
    EXPECT_TRUE(shownButton(movement, "movementHistoryButton"));
    bothThemes(QStringLiteral("stock_movement_operator"));
}

TEST_F(ProfileWriteControlsAsOperator, TheChangedPagesStillShowWhatHeMayRead)
{
    WarehouseDetailPage *route = warehouseRoute();
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->aisleList()->findChildren<RouteStepRow *>().size(), 2) << "aisles A and B";
    EXPECT_TRUE(shownButton(route, "routeExport"));
    bothThemes(QStringLiteral("warehouse_route_operator"));

    router()->go("/deposit/return/list");
    DepositReturnListPage *returns = shown<DepositReturnListPage>([](DepositReturnListPage *p) {
        return !p->saleList()->isLoading() && !p->saleList()->items().isEmpty();
    });
    ASSERT_NE(returns, nullptr);
    EXPECT_TRUE(shownButton(returns, "saleReturnHistory"));
    bothThemes(QStringLiteral("deposit_returns_operator"));

    WasteDeclarationDetailPage *waste = wasteDraft();
    ASSERT_NE(waste, nullptr);
    EXPECT_TRUE(waste->findChild<QLabel *>("wasteDetailTitle")
                    ->text()
                    .contains(waste->declaration()->declarationCode));
    EXPECT_FALSE(waste->isEditable()) << "a draft he may not update stays as it is";
    bothThemes(QStringLiteral("waste_declaration_operator"));

    ManufacturingProductionDetailPage *order = productionDraft();
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(shownButton(order, "productionHistoryButton"));
    EXPECT_FALSE(order->findChild<QWidget *>("productionStatus")->isEnabled());
    bothThemes(QStringLiteral("production_order_operator"));

    InventoryDetailPage *inventory = selectingInventory();
    ASSERT_NE(inventory, nullptr);
    EXPECT_FALSE(inventory->findChild<QLabel *>("inventoryStatusBadge")->text().isEmpty());
    bothThemes(QStringLiteral("inventory_selection_operator"));

    InventoryMovementsView *counts = countsOf(countingInventory());
    ASSERT_NE(counts, nullptr);
    QStringList counted;
    for (const auto &entry : counts->list()->items())
        counted << entry.item.productCode + QLatin1Char(' ') + QString::number(entry.item.box);
    counted.sort();
    EXPECT_EQ(counted, (QStringList{"CABI01 29", "EPIC01 12", "LEGU03 6"}));
    EXPECT_TRUE(counts->list()->isVisible());
    EXPECT_TRUE(shownButton(counts, "movementsControl")) << "the control dialog only reads";
    bothThemes(QStringLiteral("inventory_counts_operator"));

    DepositProductListPage *items = depositProducts();
    ASSERT_NE(items, nullptr);
    ASSERT_FALSE(items->list()->items().isEmpty());
    const QStringList row = DepositProductListPage::rowTexts(items->list()->items().first().item);
    DepositProductView *form = depositProductEditor();
    ASSERT_NE(form, nullptr) << "a reader opens the item from its row";
    EXPECT_EQ(form->codeField()->text(), row.at(0));
    EXPECT_EQ(form->nameField()->text(), row.at(1));
    EXPECT_EQ(form->priceField()->text(), row.at(2));
    EXPECT_TRUE(waitUntil([form] { return form->supplierReferences().size() == 2; }, 5s));
    EXPECT_EQ(form->findChildren<QWidget *>("depositReferenceEntry").size(), 2);
    bothThemes(QStringLiteral("deposit_product_form_operator"));
    closeDepositProductEditor();

    LotInfoView *lot = lotInformation();
    ASSERT_NE(lot, nullptr);
    const QList<ZavoTextForm *> attributes = lot->findChildren<ZavoTextForm *>(
        QRegularExpression(QStringLiteral("^lotAttribute_")));
    ASSERT_FALSE(attributes.isEmpty());
    for (const ZavoTextForm *attribute : attributes)
        EXPECT_TRUE(attribute->isReadOnly()) << attribute->objectName().toStdString();

    ProductTranslationPage *texts = translations(0);
    ASSERT_NE(texts, nullptr) << "the products' texts are read";
    EXPECT_FALSE(texts->grid(0)
                     ->model()
                     ->data(texts->grid(0)->model()->index(0, 1), Qt::DisplayRole)
                     .toString()
                     .isEmpty());
    bothThemes(QStringLiteral("product_translations_operator"));

    ProductAttributeDetailPage *fish = fishAttributes();
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->model().productAttributes.value_or(QList<ProductAttribute>()).size(), 5);
    EXPECT_TRUE(fish->card()->isVisible());
    bothThemes(QStringLiteral("product_attribute_model_operator"));
}

TEST_F(ProfileWriteControlsAsAdministrator, EveryWriteControlIsOffered)
{
    for (const WriteControl &control : writeControls()) {
        const std::optional<bool> offered = control.offered(*this);
        EXPECT_TRUE(offered.has_value()) << control.what << ": the page never showed";
        if (!offered)
            continue;
        EXPECT_TRUE(*offered) << control.what;
    }
}

} // namespace
} // namespace zavo::testing
