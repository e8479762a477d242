// The pages as the demo operator meets them against the local server: his
// profile only reads products and stock, and holds no tariff, settings or
// manufacturing right, so every control that would send a write the server
// refuses him is hidden or disabled (sheets' Save and Delete, lists' add
// buttons and row actions, the "New product" tile, the product sheet's
// duplicate and recompute actions and its base-tariff pencil, the value-list
// editors, the warehouse route's steps, the sale editor's Delete, the deposit,
// waste, production and stock-take pages (the list's add, the new stock-take's
// create, the count entry of one in progress), the movement
// editor's lot buttons, the deposit item's form). The administrator keeps
// every one of them on the same pages.
//
// With ZAVO_SCREENSHOT_DIR set, the changed pages are saved in both themes as
// the operator sees them.
#include "components/small/language_dropdown_widget.h"
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/top_bar/user_profile_avatar.h"
#include "profile_write_controls_walk.h"

namespace zavo::testing {
namespace {

// Each reaches a route the operator's profile does not grant (stock and
// products are only read, customers never created).
QList<WriteControl> ProfileWriteControlsWalk::writeControls()
{
    using W = ProfileWriteControlsWalk;
    // Both tests below read this one table. An entry pairs a text for the failure message with a
    // function that opens its page and answers: no value when the page never showed, false when
    // the control is withheld, true when it is offered. The operator must get false and the
    // administrator true from the same entry, so a control that the record's own state hides from
    // everyone cannot be listed here: it would pass for the operator and fail for the
    // administrator.
    return {
        {"product sheet: Save (product update)",
         [](W &w) {
             return on<ProductDetailPage>(w.productSheet(), [](ProductDetailPage *p) {
                 // QWidget::isVisible() is also false while a parent is hidden, so this answer
                 // means something only once the sheet itself is on screen. That is why a page
                 // that did not show has to be told apart from a hidden button.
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
             // The two arguments are the English and the French label, as with "Duplicate" and
             // "Dupliquer" above; this action is looked for under a single text, hence the same
             // one twice.
             return w.productOffers("Recalculer le stock et les prix",
                                    "Recalculer le stock et les prix");
         }},
        {"product list: add (product create)",
         [](W &w) {
             return on<ProductListModal>(w.shownList<ProductListModal>("/product/list"),
                                         [](ProductListModal *l) {
                                             // The list may have no action button at all; a null
                                             // pointer counts as not offered, just like a hidden
                                             // button.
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
                                                 // The tile is judged by isActive() and not by its
                                                 // visibility: one that is displayed but inactive
                                                 // counts as not offered. The tile is used without a
                                                 // null check, so it has to exist under this title
                                                 // for both users.
                                                 return p->tile("New product")->isActive();
                                             });
         }},
        {"warehouse list: add (stock create)",
         [](W &w) {
             w.router()->go("/warehouse/list");
             // isLoaded is the extra condition for taking the page as shown. Without it the button
             // could be read before the page has its data, and a control that is merely late would
             // look withheld.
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
                                              // Edit and delete get one common answer, asked of
                                              // the list and not of two named buttons. The rows
                                              // must be there first, which is what isLoaded
                                              // ensures above.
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
                 // The picker may have no add button; the null test turns that into "not offered"
                 // instead of a crash.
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
                 // The drag handle of the first step starts the answer, and the loops below add
                 // the row's tool buttons to it. A missing handle gives false here, so the buttons
                 // still decide.
                 const QWidget *row = p->aisleList()->handle(0);
                 bool shown = row && row->isVisible();
                 // Edit and delete are recognised by their French tooltips, so a change of those
                 // texts must be made here too. The results are joined by "or": with the handle
                 // hidden and one "Modifier" visible the entry is true. The operator therefore
                 // passes only if the handle and all these buttons are hidden, while a single
                 // visible one satisfies the administrator's test.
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
        button("sale editor: Delete (sale delete)", &W::demoOrder, "saleDetailDelete"),
        listButton<InventoryListPage>("stock-take list: add (stock create)",
                                      "/inventory/list",
                                      "inventoryAddButton"),
        button("new stock-take: Create inventory (stock create)",
               &W::newInventoryForm,
               "inventoryNewCreate"),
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
                 // Either field on display makes the entry true: the operator must see neither the
                 // product nor the box field, while one of them is enough for the administrator.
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
                 // A reader still sees these fields filled in, so visibility would say nothing.
                 // The text fields are judged by being read-only, the unit and VAT fields by
                 // whether their value list can be opened. One open field is enough: name
                 // read-only but price editable gives true.
                 return !f->nameField()->isReadOnly() || !f->priceField()->isReadOnly()
                        || f->unitField()->canOpenValueList() || f->vatField()->canOpenValueList();
             });
         }},
        {"deposit item form: add and delete a supplier reference (product update)",
         [](W &w) {
             return w.depositEditorOffers([](DepositProductView *f) {
                 bool shown = false;
                 // findChildren returns all the buttons of a name, so the form may hold several of
                 // one kind; a single visible one makes the entry true. When none was built the
                 // list is empty and the answer stays false.
                 for (const char *name : {"depositReferenceAdd", "depositReferenceDelete"})
                     for (const QToolButton *tool : f->findChildren<QToolButton *>(name))
                         shown = shown || tool->isVisible();
                 return shown;
             });
         }},
        {"lot balance: selection mode to settle lots (stock update)",
         [](W &w) {
             w.router()->go("/lot/balance");
             // Both conditions are asked because a list that has not yet begun its first load is
             // not loading either; "not loading" alone could accept the page too early.
             return on<LotBalancePage>(w.shown<LotBalancePage>([](LotBalancePage *p) {
                 return p->list()->isInitialized() && !p->list()->isLoading();
             }),
                                       [](LotBalancePage *p) {
                                           // isVisibleTo(p) ignores whether the page and its
                                           // parents are on screen and looks only at what hides
                                           // the button inside the page, unlike the isVisible() of
                                           // the other entries.
                                           return p->selectionModeButton()->isVisibleTo(p);
                                       });
         }},
        {"lot information from an open arrival: save its attributes (stock update)",
         [](W &w) {
             // Here the existence of the button is the answer: a view that may not save is
             // expected to have none. A save button built and then hidden would count as offered
             // and fail the operator's test.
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
                                                       // Adding and deleting are one entry, true as soon as
                                                       // either is on display. Both buttons may be null,
                                                       // the delete button being asked for the first
                                                       // attribute only.
                                                       return (p->addButton()
                                                               && p->addButton()->isVisible())
                                                              || (p->deleteButton(0)
                                                                  && p->deleteButton(0)->isVisible());
                                                   });
         }},
        {"lot sheet: Save (stock update)",
         [](W &w) {
             // Going home first gives the push the same starting point whatever page the entry
             // before left open. The lot travels as the second argument of push, since the path
             // alone does not say which lot to open.
             w.router()->go("/dashboard/home");
             w.router()->push("/lot/detail", kWriteLot);
             return on<LotDetailPage>(w.shown<LotDetailPage>(&LotDetailPage::isLoaded),
                                      [](LotDetailPage *p) {
                                          return p->frame()->saveButton()->isVisible();
                                      });
         }},
    };
}

// The walk signed in as the operator. The table of controls and the page helpers come from the
// common base class, so this fixture and the administrator's differ only in the login and cannot
// drift apart in what they check.
class ProfileWriteControlsAsOperator : public ProfileWriteControlsWalk
{
protected:
    void SetUp() override
    {
        // HostedAppTest is called by name, so a SetUp in ProfileWriteControlsWalk would be passed
        // over. A skip raised in there ends only that function and not this one, hence the
        // IsSkipped() test before signing in.
        HostedAppTest::SetUp();
        if (!IsSkipped())
            signIn(QStringLiteral("operator"));
    }
};

// The counterpart that gives the operator's results their value: a control that is absent because
// its page or its name changed would satisfy the operator's test, but fails here.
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
    // Entries run in table order in one window, each starting from the page the previous one left,
    // so an entry must navigate by itself. The checks are EXPECTs, so one run reports all the
    // controls at fault, each by its text, instead of stopping at the first.
    for (const WriteControl &control : writeControls()) {
        const std::optional<bool> offered = control.offered(*this);
        EXPECT_TRUE(offered.has_value()) << control.what << ": the page never showed";
        // An empty optional has already been reported above and must not be dereferenced below.
        if (!offered)
            continue;
        EXPECT_FALSE(*offered) << control.what;
    }
}

// Hiding everything would also satisfy the test above; this one requires that the product sheet
// and the draft movement still show their record and the actions that only read.
TEST_F(ProfileWriteControlsAsOperator, TheSheetsStillShowTheRecordAndWhatHeMayDo)
{
    ProductDetailPage *sheet = productSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->findChild<ZavoElevatedButton *>("productActionButton")->isVisible())
        << "the history stays in the Action menu";
    // The answer is an optional compared with true: an empty one is not equal to true, so a sheet
    // that never opened fails here as well as a missing menu entry.
    EXPECT_EQ(productOffers("Product history", "Historique article"), true);
    // productOffers opens the product sheet for itself, so the pointer obtained before it may no
    // longer be the page on display; the sheet is asked for again before its code is read.
    sheet = productSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<ZavoTextForm *>("productHeaderCode")->text(), "SAUM01");
    bothThemes(QStringLiteral("product_sheet_operator"));

    StockMovementDetailPage *movement = draftMovement();
    ASSERT_NE(movement, nullptr);
    EXPECT_TRUE(shownButton(movement, "movementHistoryButton"));
    bothThemes(QStringLiteral("stock_movement_operator"));
}

// One page after another, each block opening its own and using only the pointer it has just
// received. A page that does not show ends the whole test through its ASSERT, so the blocks after
// it are then not run.
TEST_F(ProfileWriteControlsAsOperator, TheChangedPagesStillShowWhatHeMayRead)
{
    WarehouseDetailPage *route = warehouseRoute();
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->aisleList()->findChildren<RouteStepRow *>().size(), 2) << "aisles A and B";
    EXPECT_TRUE(shownButton(route, "routeExport"));
    bothThemes(QStringLiteral("warehouse_route_operator"));

    router()->go("/deposit/return/list");
    // The page is accepted only when loading is over and at least one return is listed. A list
    // that ends up empty therefore stops the test at the assertion below instead of passing as a
    // page without content.
    DepositReturnListPage *returns = shown<DepositReturnListPage>([](DepositReturnListPage *p) {
        return !p->saleList()->isLoading() && !p->saleList()->items().isEmpty();
    });
    ASSERT_NE(returns, nullptr);
    EXPECT_TRUE(shownButton(returns, "saleReturnHistory"));
    bothThemes(QStringLiteral("deposit_returns_operator"));

    WasteDeclarationDetailPage *waste = wasteDraft();
    ASSERT_NE(waste, nullptr);
    // The expected code is read from the page's own declaration and not written here, so the check
    // holds whatever code the draft was given.
    EXPECT_TRUE(waste->findChild<QLabel *>("wasteDetailTitle")
                    ->text()
                    .contains(waste->declaration()->declarationCode));
    EXPECT_FALSE(waste->isEditable()) << "a draft he may not update stays as it is";
    bothThemes(QStringLiteral("waste_declaration_operator"));

    ManufacturingProductionDetailPage *order = productionDraft();
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(shownButton(order, "productionHistoryButton"));
    // The status is disabled but not required to be hidden: the operator may read it, not change
    // it.
    EXPECT_FALSE(order->findChild<QWidget *>("productionStatus")->isEnabled());
    bothThemes(QStringLiteral("production_order_operator"));

    InventoryDetailPage *inventory = selectingInventory();
    ASSERT_NE(inventory, nullptr);
    EXPECT_FALSE(inventory->findChild<QLabel *>("inventoryStatusBadge")->text().isEmpty());
    bothThemes(QStringLiteral("inventory_selection_operator"));

    InventoryMovementsView *counts = countsOf(countingInventory());
    ASSERT_NE(counts, nullptr);
    // Each count becomes one text of product code and boxes: CABI01 with 29 boxes gives "CABI01
    // 29". A single comparison then checks products and quantities together.
    QStringList counted;
    for (const auto &entry : counts->list()->items())
        counted << entry.item.productCode + QLatin1Char(' ') + QString::number(entry.item.box);
    // Sorting takes the display order out of the check. The comparison still covers the length, so
    // an extra, missing or repeated count fails.
    counted.sort();
    EXPECT_EQ(counted, (QStringList{"CABI01 29", "EPIC01 12", "LEGU03 6"}));
    EXPECT_TRUE(counts->list()->isVisible());
    EXPECT_TRUE(shownButton(counts, "movementsControl")) << "the control dialog only reads";
    bothThemes(QStringLiteral("inventory_counts_operator"));

    DepositProductListPage *items = depositProducts();
    ASSERT_NE(items, nullptr);
    ASSERT_FALSE(items->list()->items().isEmpty());
    // The row's texts are taken before the form opens and serve as the expected values: code, name
    // and price at positions 0, 1 and 2. This relies on the editor below opening the first item of
    // the list.
    const QStringList row = DepositProductListPage::rowTexts(items->list()->items().first().item);
    DepositProductView *form = depositProductEditor();
    ASSERT_NE(form, nullptr) << "a reader opens the item from its row";
    EXPECT_EQ(form->codeField()->text(), row.at(0));
    EXPECT_EQ(form->nameField()->text(), row.at(1));
    EXPECT_EQ(form->priceField()->text(), row.at(2));
    // The supplier references may arrive after the form is shown, so they are waited for, up to
    // five seconds. Only then are the entries counted on screen: two references in the data must
    // give two entries.
    EXPECT_TRUE(waitUntil([form] { return form->supplierReferences().size() == 2; }, 5s));
    EXPECT_EQ(form->findChildren<QWidget *>("depositReferenceEntry").size(), 2);
    bothThemes(QStringLiteral("deposit_product_form_operator"));
    // The form is closed before the walk goes on to another page, so that it does not stay open
    // over the lot information.
    closeDepositProductEditor();

    LotInfoView *lot = lotInformation();
    ASSERT_NE(lot, nullptr);
    // The fields are found by the beginning of their object name, whatever attributes the lot has.
    // A field named without that prefix would escape the read-only check.
    const QList<ZavoTextForm *> attributes = lot->findChildren<ZavoTextForm *>(
        QRegularExpression(QStringLiteral("^lotAttribute_")));
    // With no field found the loop below would check nothing and pass, so an empty list must stop
    // the test first.
    ASSERT_FALSE(attributes.isEmpty());
    for (const ZavoTextForm *attribute : attributes)
        EXPECT_TRUE(attribute->isReadOnly()) << attribute->objectName().toStdString();

    ProductTranslationPage *texts = translations(0);
    ASSERT_NE(texts, nullptr) << "the products' texts are read";
    // The text is read from the grid's model, first row and second column, so the check does not
    // depend on what is scrolled into view.
    EXPECT_FALSE(texts->grid(0)
                     ->model()
                     ->data(texts->grid(0)->model()->index(0, 1), Qt::DisplayRole)
                     .toString()
                     .isEmpty());
    bothThemes(QStringLiteral("product_translations_operator"));

    ProductAttributeDetailPage *fish = fishAttributes();
    ASSERT_NE(fish, nullptr);
    // A model without an attribute list counts as an empty one: the check then fails with 0
    // against 5 instead of reading an optional that holds nothing.
    EXPECT_EQ(fish->model().productAttributes.value_or(QList<ProductAttribute>()).size(), 5);
    EXPECT_TRUE(fish->card()->isVisible());
    bothThemes(QStringLiteral("product_attribute_model_operator"));
}

// A write the profile may not make, sent from a page that was opened before
// the rights changed: the server's refusal shows below the top bar, whose
// language choice and avatar stay clear.
TEST_F(ProfileWriteControlsAsOperator, TheServersRefusalLeavesTheTopBarsControlsClear)
{
    router()->go("/inventory/list");
    auto *list = shown<InventoryListPage>();
    ASSERT_NE(list, nullptr);
    // The deletion goes straight to the service because the page offers the operator no button for
    // it. The refusal also matters to the data: this is the stock take that other checks open
    // while it is in selection.
    const auto refused = awaited(InventoryService::deleteInventory(kSelectingInventory));
    ASSERT_TRUE(bool(refused.error)) << "the operator may not delete a stock take";
    // Handing the refused answer to readResponse is what brings up the notice; the call to the
    // service alone returns the error without showing it.
    ApiHelpers::readResponse(refused, list, false, true);
    ToastHost *host = ToastHost::existing(window.get());
    ASSERT_NE(host, nullptr);
    // Exactly one notice is expected, so the refusal is not told twice and the rectangle measured
    // below is that of a single message.
    ASSERT_EQ(host->toasts().size(), 1);
    auto *bar = window->findChild<TopBarWidget *>();
    ASSERT_NE(bar, nullptr);
    // Pending layout and show events are handled first; positions read before that could be those
    // the notice had before it was laid out.
    QApplication::processEvents();
    // The notice and the bar's controls have different parents, so their own coordinates cannot be
    // compared. All the rectangles are brought into the window's coordinates, here and in inWindow
    // below.
    const QRect notice(host->mapTo(window.get(), QPoint()), host->size());
    const auto inWindow = [this](QWidget *w) {
        return QRect(w->mapTo(window.get(), QPoint()), w->size());
    };
    EXPECT_FALSE(notice.intersects(inWindow(bar->languageDropdown())));
    EXPECT_FALSE(notice.intersects(inWindow(bar->avatar())));
    // QRect::bottom() is the last row inside the rectangle, top + height - 1. A bar 60 high at the
    // top of the window has its bottom at 59: a notice starting at 59 passes, one at 58 fails.
    EXPECT_GE(notice.top(), inWindow(bar).bottom());
    bothThemes(QStringLiteral("refusal_notice_operator"));
}

TEST_F(ProfileWriteControlsAsAdministrator, EveryWriteControlIsOffered)
{
    for (const WriteControl &control : writeControls()) {
        // The same function as in the operator's test, with the opposite expectation. An entry
        // whose page did not show is reported and skipped here too, so a page that fails to open
        // is not mistaken for a control wrongly withheld.
        const std::optional<bool> offered = control.offered(*this);
        EXPECT_TRUE(offered.has_value()) << control.what << ": the page never showed";
        if (!offered)
            continue;
        EXPECT_TRUE(*offered) << control.what;
    }
}

} // namespace
} // namespace zavo::testing
