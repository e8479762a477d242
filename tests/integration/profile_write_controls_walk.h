/*
 * A test fixture that checks which write controls the application offers to a given login. It
 * first posts three drafts to the server, then starts the shell under that login, and the drafts'
 * ids stay in the fixture for the functions that open them. A reach function navigates or builds a
 * view, polls until its data is there, and returns the page, or nullptr when it could not be had.
 * Reader functions turn that pointer into true, false or nullopt, so that a page that failed to
 * open is never mistaken for a control that is withheld. The button helpers pack such a reach and
 * read into WriteControl entries, which take the fixture only when they are called.
 */
#pragma once

// The walk of the pages as a signed-in user meets them against the local
// server: the drafts the administrator leaves for it, and the way to each page
// or dialog that offers writes, ready to be read.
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
#include "pages/inventory/inventory_list_page.h"
#include "pages/inventory/inventory_new_view.h"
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
#include "pages/sale/sale_detail_view/sale_detail_page.h"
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
// The one suite that includes this keeps its helpers to itself.
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kWriteLot = 50;
constexpr qint64 kMainWarehouse = 1;      // its route has aisles A and B
constexpr qint64 kSelectingInventory = 3; // still choosing its products
constexpr qint64 kCountedInventory = 2;   // in progress, three counts entered
// The body that makeDrafts posts spells out 92 again as manufacturingBomId, because a raw string
// literal cannot take in a constant; a change here needs the same change there.
constexpr qint64 kDemoRecipe = 92;
constexpr qint64 kDemoOrder = 3; // VE000253, an order of C0002, not invoiced

// The drafts the administrator leaves for the walk: a waste declaration, a
// production order and a customer's deposit return.
struct Drafts
{
    // The three ids share one type and makeDrafts assigns them by position, so reordering these
    // fields would swap ids without a compile error.
    qint64 wasteChrono = 0;
    qint64 productionId = 0;
    qint64 saleReturnId = 0;
};

// Declared ahead because WriteControl's function takes the fixture by reference, while the
// fixture's own helpers return WriteControl by value.
class ProfileWriteControlsWalk;

// One write control and how to read whether it is offered; nullopt when the
// page never showed.
struct WriteControl
{
    // Borrowed, not copied: the text has to outlive the entry, as a string literal does.
    const char *what;
    std::function<std::optional<bool>(ProfileWriteControlsWalk &)> offered;
};

// Applies `read` to a page that may be missing; a null page gives nullopt and `read` is not
// called. Callers name the type, as in on<DepositProductView>(...), because Page cannot be deduced
// from a lambda passed as a std::function.
template<class Page>
std::optional<bool> on(Page *page, const std::function<bool(Page *)> &read)
{
    return page ? std::optional<bool>(read(page)) : std::nullopt;
}

// A test calls signIn first, since the reach functions need the running shell and some of them
// need the drafts. After that they can be called in turn: they navigate by themselves, and the
// helpers that open a menu or the deposit form to read it close it again.
class ProfileWriteControlsWalk : public HostedAppTest
{
protected:
    void signIn(const QString &login)
    {
        // The drafts are posted before the shell starts, in the session that makeDrafts opens for
        // itself rather than under `login`.
        makeDrafts();
        // An ASSERT_ that fails inside makeDrafts returns from makeDrafts alone. Without this
        // check the shell would start with draft ids still at zero.
        ASSERT_FALSE(HasFatalFailure());
        startSignedInShell(login, login);
        ASSERT_FALSE(HasFatalFailure());
        loadFolderModules();
    }

    // Posts `body` and returns the "response" part of the answer. A status other than 200 is
    // recorded with EXPECT_, as ASSERT_ cannot be used in a function that returns a value. An
    // answer that is not a JSON object yields a null json, which makeDrafts catches with
    // is_object().
    static json madeAsAdministrator(const char *path, const QByteArray &body)
    {
        const HttpAnswer answer = finished(ApiHelpers::post(url(QString::fromLatin1(path)), body));
        EXPECT_EQ(answer.statusCode, 200) << path << ": " << answer.body.toStdString();
        const json parsed = envelope(answer);
        return parsed.is_object() ? parsed["response"] : json();
    }
    void makeDrafts()
    {
        // Qualified because the plain name would find this class's own signIn, which takes a login
        // and calls makeDrafts itself.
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
        // Must come before the fields are read: looking up a key in a null json is not valid on
        // these const values.
        ASSERT_TRUE(waste.is_object() && order.is_object() && back.is_object());
        // The waste declaration is known by its declarationChrono, the other two by their id; the
        // order follows the fields of Drafts.
        drafts = {waste["declarationChrono"].get<qint64>(),
                  order["id"].get<qint64>(),
                  back["id"].get<qint64>()};
    }

    // The page the shell shows once it is visible and `ready` holds.
    template<class Page>
    Page *shown(const std::function<bool(Page *)> &ready = {})
    {
        // Looked up afresh on each poll, so a page that appears late, or replaces another of its
        // type, is still picked up.
        Page *found = nullptr;
        const bool shown = waitUntil(
            [&] {
                found = shownPage<Page>();
                // An empty `ready` means that being visible is enough; it is tested first because
                // calling an empty std::function throws.
                return found && (!ready || ready(found));
            },
            10s);
        EXPECT_TRUE(shown) << "no " << Page::staticMetaObject.className()
                           << " shown and ready within 10 s";
        // On a timeout `found` may still point to a page that is visible but never became ready,
        // so nullptr is returned in its place. The failure above is not fatal, and the caller goes
        // on with the missing page as nullopt.
        return shown ? found : nullptr;
    }

    template<class List>
    List *shownList(const char *location)
    {
        // The wait that follows treats a null dataList() as not ready yet, so polling may begin
        // before the page has built its list.
        router()->go(location);
        return shown<List>([](List *list) {
            return list->dataList() && list->dataList()->isInitialized()
                   && !list->dataList()->isLoading();
        });
    }

    ProductDetailPage *productSheet()
    {
        // Going home before the push starts the visit from the same page, whichever one was read
        // last. The other detail pages opened this way follow the same pattern.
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
        // This local hides the fixture's member of the same name, which is not needed here. The
        // first movement returned is opened; with no answer or no draft the function returns
        // nullptr without recording a failure of its own.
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
        // The aisle list serves as the sign of readiness: the page counts as loaded once that
        // widget exists.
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
        // std::any keeps the exact type it is given, here the qint64 of wasteChrono, and
        // std::any_cast does not convert. Changing the field's type would change what the page
        // receives.
        router()->push("/waste/declaration/detail", std::any(drafts.wasteChrono));
        return shown<WasteDeclarationDetailPage>([](WasteDeclarationDetailPage *p) {
            return p->declaration().has_value() && !p->isLoading();
        });
    }

    ManufacturingProductionDetailPage *productionDraft()
    {
        // The route is given the whole production record, so the draft is first fetched by the id
        // that makeDrafts stored.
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
        // `ready` runs only after loading has ended, so it may look at the inventory or the body
        // of the page.
        return shown<InventoryDetailPage>(
            [ready](InventoryDetailPage *p) { return !p->isLoading() && ready(p); });
    }
    InventoryDetailPage *selectingInventory()
    {
        // The status is checked as well as the loading: if this inventory came back with another
        // status, the wait would run its 10 s and end in a failure, not in controls read from the
        // wrong stage.
        return inventoryPage(kSelectingInventory,
                             [](InventoryDetailPage *p) { return p->inventory().status == "S"; });
    }
    static InventoryMovementsView *countsOf(InventoryDetailPage *page)
    {
        // qobject_cast gives null while the body is another kind of view, so this can be polled
        // before the counts view is in place.
        return page ? qobject_cast<InventoryMovementsView *>(page->body()) : nullptr;
    }
    // The count entry, once its list of counts has loaded.
    InventoryDetailPage *countingInventory()
    {
        return inventoryPage(kCountedInventory, [](InventoryDetailPage *p) {
            const InventoryMovementsView *counts = countsOf(p);
            return counts && counts->list()->isInitialized() && !counts->list()->isLoading();
        });
    }

    // The form of the first deposit item, opened from its row by a double click.
    DepositProductView *depositProductEditor()
    {
        // A form left open by an earlier call would be found by the search below and taken for the
        // new one.
        closeDepositProductEditor();
        DepositProductListPage *page = depositProducts();
        if (!page || page->list()->items().isEmpty())
            return nullptr;
        ZavoDataListView *table = page->list()->table();
        const QRect row = table->visualRect(page->list()->model()->index(0, 0));
        // visualRect answers in viewport coordinates, and an item view receives its mouse events
        // through the viewport, so the click goes there and not to the table itself.
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, row.center());
        DepositProductView *form = nullptr;
        const bool opened = waitUntil(
            [&] { return (form = window->findChild<DepositProductView *>()) && form->isVisible(); },
            5s);
        EXPECT_TRUE(opened)
            << "the deposit product's form, not open 5 s after its row's double click";
        return opened ? form : nullptr;
    }
    void closeDepositProductEditor()
    {
        // Does nothing when no form exists, so it can be called both before opening and after a
        // failed opening.
        if (auto *form = window->findChild<DepositProductView *>()) {
            DialogHelper::close(form);
            // Waits until the object is gone from the window's children, not merely hidden, since
            // findChild also returns hidden widgets.
            EXPECT_TRUE(waitUntil([this] {
                return window->findChild<DepositProductView *>() == nullptr;
            })) << "the deposit product's form, still open 5 s after it was closed";
        }
    }
    // Whether that form offers what `read` looks for; closed again.
    std::optional<bool> depositEditorOffers(const std::function<bool(DepositProductView *)> &read)
    {
        const std::optional<bool> offered = on<DepositProductView>(depositProductEditor(), read);
        // The answer is already a plain bool by now, so it outlives the form. This also runs when
        // the form was not obtained, to clear away one that exists but never became visible.
        closeDepositProductEditor();
        return offered;
    }

    // A stand-alone view (value-list picker, return editor), shown until the next one.
    template<class View>
    View *standAlone(View *view, const std::function<bool(View *)> &ready)
    {
        // The view is also a child of the window, which deletes it when it is destroyed itself.
        // QPointer turns null in that case, and deleting null does nothing, so the view is not
        // freed twice.
        delete m_standAlone.data();
        m_standAlone = view;
        // A window of its own under the application's, which provides its notifiers.
        view->setParent(window.get(), Qt::Window);
        view->resize(1000, 700);
        // Has to follow setParent, which hides a widget even if it was visible before.
        view->show();
        // Unlike shown(), a timeout here records no failure; the caller just gets nullptr, while
        // the view stays until the next call replaces it.
        return waitUntil([&] { return ready(view); }, 10s) ? view : nullptr;
    }
    ValueListSelectorPage *valueListPicker()
    {
        ValueListSelectorParams params;
        params.listIdentifier = QStringLiteral("STOCK_AISLE");
        params.parentId = kMainWarehouse;
        // All three are asked for, so a button missing from the picker is not missing because of
        // these parameters.
        params.canAdd = params.canEdit = params.canDelete = true;
        return standAlone<ValueListSelectorPage>(new ValueListSelectorPage(params),
                                                 [](ValueListSelectorPage *p) {
                                                     return p->dataList()
                                                            && p->dataList()->isInitialized()
                                                            && !p->dataList()->isLoading();
                                                 });
    }
    SaleDetailPage *demoOrder()
    {
        SaleHeader header;
        header.id = kDemoOrder;
        // Pushed without going home first, so the order opens from whatever page is current. Only
        // the header's id is filled in; its other fields keep their defaults.
        router()->push(QStringLiteral("/sale/detail"), header);
        return shown<SaleDetailPage>([](SaleDetailPage *p) { return !p->isLoading(); });
    }
    // The form the stock-take list's "Ajouter" opens.
    InventoryNewView *newInventoryForm()
    {
        return standAlone<InventoryNewView>(new InventoryNewView,
                                            [](InventoryNewView *v) { return v->isVisible(); });
    }
    DepositReturnDetailView *saleReturn()
    {
        // Depends on makeDrafts having run: before that saleReturnId is 0.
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
        // Takes the first lot that has attributes, treating an absent list like an empty one. With
        // lots whose attributes are absent, empty and two in number, the third is opened; if none
        // has any, the function returns nullptr.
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
        // Only the models in this one answer are searched, so the FISH model has to be among them;
        // otherwise the result is nullptr.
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
        // The accessor hands out a reference to application-wide state, so this assignment lasts
        // beyond the call. It comes before the navigation so that the page opens with the list
        // filled.
        AppConfig::availableLanguages() = languages.response->dataList;
        router()->go("/product/translation");
        // Two waits are needed: the page must be visible before its tab can be chosen, and the
        // grid on that tab becomes visible only after the choice.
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
            // Only row 0 is examined, which relies on translations() having waited for at least
            // one row; on an empty grid the indexes would be invalid and the cells would look
            // read-only. One editable column is enough: flags of no, no, yes give true.
            for (int column = 0; column < texts->columnCount(); ++column)
                editable = editable || (texts->flags(texts->index(0, column)) & Qt::ItemIsEditable);
            return p->saveButton()->isVisible() || editable;
        });
    }

    // The titles of the product sheet's Action menu, closed again.
    QStringList productActions()
    {
        // Reopens the sheet on each call. An empty result means that the sheet or its menu could
        // not be read, or that the menu had no entries.
        ProductDetailPage *sheet = productSheet();
        if (!sheet)
            return {};
        click(sheet->findChild<ZavoElevatedButton *>("productActionButton"));
        ZavoActionMenu *menu = nullptr;
        QStringList titles;
        if (!waitUntil([&] { return (menu = window->findChild<ZavoActionMenu *>()) != nullptr; })) {
            ADD_FAILURE() << "the product sheet's Action menu, not open 5 s after its button";
            return titles;
        }
        for (int i = 0; i < menu->count(); ++i) {
            QString title;
            // An entry's title is its first label with text: labels "", "Copy" and "Ctrl+C" give
            // "Copy". An entry without any text still adds an empty string, so the list matches
            // the menu's count.
            for (QLabel *label : menu->entry(i)->findChildren<QLabel *>())
                if (!label->text().isEmpty() && title.isEmpty())
                    title = label->text();
            titles << title;
        }
        QTest::keyClick(menu, Qt::Key_Escape);
        // The menu has to be gone before the next call, whose search would otherwise find this
        // one.
        EXPECT_TRUE(waitUntil([&] { return window->findChild<ZavoActionMenu *>() == nullptr; }))
            << "the product sheet's Action menu, still open 5 s after Escape";
        return titles;
    }
    // Whether the product sheet's Action menu offers the entry, in either language.
    std::optional<bool> productOffers(const QString &english, const QString &french)
    {
        const QStringList titles = productActions();
        if (titles.isEmpty())
            return std::nullopt;
        // The match is on the whole title and case-sensitive, so "Edit" does not match "Edit
        // product".
        return titles.contains(english) || titles.contains(french);
    }

    static bool shownButton(QWidget *page, const char *name)
    {
        // A null page, a missing button and a hidden one all read as false. isVisible() is also
        // false when a parent is hidden, for instance for a button on a tab that is not selected.
        // Callers that must tell a missing page apart go through on().
        auto *button = page ? page->findChild<ZavoElevatedButton *>(name) : nullptr;
        return button && button->isVisible();
    }
    template<class T>
    static bool hasActions(ZavoDataList<T> *list)
    {
        // Compared with -1 because 0 is a valid column.
        return list->model()->columnOf(ZavoDataListModel::ColumnKind::actions) != -1;
    }

    // Whether the shown page named by `reach` offers the button named `name`.
    template<class Page>
    static WriteControl button(const char *what,
                               Page *(ProfileWriteControlsWalk::*reach)(),
                               const char *name)
    {
        // `reach` and `name` are captured by value, since the entry outlives this call. The
        // navigation happens when the entry is called, and Page is deduced from the return type of
        // `reach`.
        return {what, [reach, name](ProfileWriteControlsWalk &w) {
                    return on<Page>((w.*reach)(), [name](Page *p) { return shownButton(p, name); });
                }};
    }
    template<class Page>
    static WriteControl listButton(const char *what, const char *location, const char *name)
    {
        // Waits for the page to be visible but not for its rows, as the button is all that is
        // read. Page appears in no parameter, so the caller has to name it.
        return {what, [location, name](ProfileWriteControlsWalk &w) {
                    w.router()->go(location);
                    return on<Page>(w.shown<Page>(),
                                    [name](Page *p) { return shownButton(p, name); });
                }};
    }

    // Static, so the table can be had without a fixture; an entry is handed the running one when
    // it is called.
    static QList<WriteControl> writeControls();

    // Filled by makeDrafts and read by wasteDraft, productionDraft and saleReturn; the ids are 0
    // until then.
    Drafts drafts;
    // The view last opened by standAlone, which deletes it before showing another, so a pointer
    // that function returned earlier must not be used after the next call.
    QPointer<QWidget> m_standAlone;
};

} // namespace
} // namespace zavo::testing
