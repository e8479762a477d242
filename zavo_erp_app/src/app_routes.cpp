/*
 * Builds the router's configuration: a sign-in guard over all routes, the login page, and a shell
 * that holds one section per business area. Most routes name their page by text and have it built
 * through the registry that registerPage() fills, so the table can be made before or after the
 * pages are registered. List routes also wire the list to its detail route: opening a row pushes
 * that route with the record or one of its fields, and coming back makes the list read its rows
 * again. The session's functions are called when a page is built or a redirect runs, not while the
 * table is made.
 */
#include "app_routes.h"

#include "app_handles.h"
#include "app_route_kinds.h"
#include "components/data_list/zavo_data_list_base.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/route_wrapper/uncovered_page_watcher.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "models/_general/zavo_controller_wrapper.h"
#include "models/arrival/arrival_header.h"
#include "models/customer/customer.h"
#include "models/inventory/inventory.h"
#include "models/json/json_fwd.h"
#include "models/manufacturing/manufacturing_production.h"
#include "models/product/product.h"
#include "models/product/product_attribute_model.h"
#include "models/sale/sale_header.h"
#include "models/side_bar_menus.h"
#include "models/stock/lot.h"
#include "models/stock/movement.h"
#include "models/stock/warehouse.h"
#include "models/supplier/supplier.h"
#include "models/supplier/supplier_attribute_model.h"
#include "models/tax/tax_tax.h"
#include "models/user/user.h"
#include "notifier/app_context.h"
#include "notifier/providers/zavo_data_list_state_provider.h"
#include "pages/home/home_operator_page.h"
#include "pages/home/home_page.h"
#include "pages/login/login_page.h"
#include "pages/not_found/not_found_view.h"
#include "pages/profile/profile_page_dialog.h"
#include "pages/test/file_panels_test_page.h"
#include "pages/test/mail_test_page.h"
#include "pages/test/print_test_page.h"
#include "pages/test/print_test_page_documents.h"
#include "pages/test/selector_test_page.h"
#include "pages/test/test_page.h"
#include "router/list_modal_controller.h"
#include "router/placeholder_page.h"
#include "widgets/route_breadcrumb_model.h"

#include <QDebug>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

namespace zavo {

namespace {

using route_kinds::administratorsOnly;
using route_kinds::builtPage;
using route_kinds::codePage;
using route_kinds::filtersOf;
using route_kinds::integerOf;
using route_kinds::integerPage;
using route_kinds::jsonObjectOf;
using route_kinds::jsonRecordPage;
using route_kinds::kindPage;
using route_kinds::KeyType;
using route_kinds::listPage;
using route_kinds::mapPage;
using route_kinds::page;
using route_kinds::placeholder;
using route_kinds::recordOf;
using route_kinds::recordPage;
using route_kinds::registeredPages;
using route_kinds::rereadRecordPage;
using route_kinds::section;
using route_kinds::textOf;
using route_kinds::unusableExtra;
using route_kinds::WithoutExtra;

// ---- lists with actions ----------------------------------------------------

// The extra a row opens its detail page with: the chosen record as it is, or
// one of its fields.
using DetailExtra = std::function<std::any(const std::any &record)>;

// The default for lists whose detail route takes a record. The std::any keeps its type, so
// recordOf() finds the record by an exact cast.
std::any asIs(const std::any &record)
{
    return record;
}

// For detail routes made with integerPage(). A record of another type is passed on unchanged, and
// integerOf() then rejects it, so a mismatch ends on the error page and not in a wrong id.
template<class T>
DetailExtra idOf()
{
    return [](const std::any &record) -> std::any {
        if (const auto *value = std::any_cast<T>(&record))
            return value->id;
        return record;
    };
}

// For detail routes made with codePage(), whose textOf() needs the code as a QString. As in
// idOf(), a record of another type goes through unchanged and is rejected there.
template<class T>
DetailExtra codeOf()
{
    return [](const std::any &record) -> std::any {
        if (const auto *value = std::any_cast<T>(&record))
            return value->code;
        return record;
    };
}

// Does nothing when the widget is not under a router, for example when it is shown by itself.
void goBack(QWidget *context)
{
    if (Router *router = Router::of(context))
        router->pop();
}

// A list whose position (page, search, filters) is kept under its key while
// one of its rows is open.
struct SavedList
{
    // Relative to the section, whereas `detail` below is the full location that is pushed.
    const char *path = nullptr;
    // Names the saved position in the data list states. Two lists with the same key would restore
    // each other's page, search and filters.
    const char *key = nullptr;
    // The name looked up in the registry, not a location.
    const char *pageName = nullptr;
    // Needed here: the open action pushes it without a null test, unlike in ActionList, where it
    // may be left out.
    const char *detail = nullptr;
    // Must suit the detail route: codeOf<Customer>() goes with codePage(), the default asIs with a
    // route that takes records.
    DetailExtra detailExtra = asIs;
    // Filters given as the navigation's extra replace the saved position.
    bool filtersFromExtra = false;
    // The filters a list without a saved position starts with.
    std::function<QList<SearchFilter>(const UserPreferences &)> baseFilters = {};
    // One flag for two options, which the lists that use it want together.
    bool showAddButtonAndFocusSearch = false;
    bool singleSelection = false;
    // The right whose flags the add button needs (none: shown to everyone).
    const char *right = nullptr;
};

// Makes a list route that remembers its position. The starting arguments are chosen once per built
// page, in this order: filters from the extra, the saved position, the user's base filters.
// Everything is captured by value because the lambda runs long after this function has returned.
RouteDefinition savedPositionList(AppContext *context, RouteSession session, SavedList list)
{
    return RouteDefinition::page(
        QString::fromLatin1(list.path),
        [context, session, list](Router &router, const RouteState &state) -> QWidget * {
            // First use of `context`. It may be null while the table is merely walked, as in
            // pageLocations(), but not when a page is built.
            ZavoDataListStateProvider &positions = context->dataListStates();
            const QString key = QString::fromLatin1(list.key);
            ListPageArguments start;
            std::optional<QList<SearchFilter>> given;
            // An extra given to a list without `filtersFromExtra` is ignored, not refused.
            if (list.filtersFromExtra && state.extra.has_value()) {
                given = filtersOf(state.extra);
                // A bad extra shows the error page. Falling back on the saved position would show
                // rows other than those asked for.
                if (!given)
                    return unusableExtra(state);
            }
            if (given) {
                // Tests whether filters were given, not whether there are some: an empty list
                // opens the list unfiltered and still sets the saved position aside. Page and
                // search text keep their defaults.
                start.filters = *given;
            } else if (const auto saved = positions.getState(key)) {
                // Restores what the open action stored. A list left on page 3 with the search
                // "abc" opens again on page 3 with "abc", and the base filters are not added to
                // it.
                start.page = saved->page;
                start.searchText = saved->query;
                start.filters = saved->filters;
            } else if (list.baseFilters && session.preferences) {
                // Reached on a first visit, or after the escape action has cleared the position.
                // Lists without base filters, such as arrivals and sales, start with none.
                start.filters = list.baseFilters(session.preferences());
            }
            start.showAddButton = list.showAddButtonAndFocusSearch;
            start.focusSearch = list.showAddButtonAndFocusSearch;
            start.singleSelection = list.singleSelection;
            // Comes after the add button is set above. In the other order that assignment would
            // overwrite what the user's rights decided. An unset session user is passed on as
            // null.
            if (list.right)
                UserRights::limitList(start, session.user ? session.user() : nullptr, list.right);

            // The wrapper makes the controller with the first function and the page with the
            // second. The controller thus belongs to the wrapper, and the page's actions may refer
            // to it while the wrapper exists.
            auto *wrapper = new ZavoControllerWrapper<ListModalController>(
                [] { return std::make_unique<ListModalController>(); },
                [&router, &positions, key, list, start, state](QWidget *page,
                                                               ListModalController &controller) {
                    // A copy, since the captured `start` is const inside this lambda and the
                    // controller and actions belong to one page.
                    ListPageArguments arguments = start;
                    arguments.controller = &controller;
                    // Refers to the positions and the controller without owning them, so the
                    // action must not be kept longer than the page.
                    arguments.openAction = [&positions, &controller, key, list, page](
                                               const std::any &record) {
                        // Saved before the push, while the controller still describes the list as
                        // the user left it. The position is kept even if no router is found below.
                        positions.saveState(key,
                                            ListState{controller.getCurrentPage(),
                                                      controller.getSearchQuery(),
                                                      controller.getFilters()});
                        // Looked up from the page at the moment of the click, which also covers a
                        // page that is no longer under a router.
                        Router *router = Router::of(page);
                        if (!router)
                            return;
                        // For a customer whose code is "C1", this pushes /customer/detail with the
                        // text "C1", which codePage() there accepts.
                        router->push(QString::fromLatin1(list.detail), list.detailExtra(record));
                    };
                    // Leaving by escape forgets the position, so the next visit starts from the
                    // base filters. Leaving in other ways keeps what was last saved.
                    arguments.escapeAction = [&positions, key, page] {
                        positions.clearState(key);
                        goBack(page);
                    };
                    PageArguments pageArguments;
                    // `arguments` is finished by now and is not used after this move.
                    pageArguments.list = std::move(arguments);
                    // With no usable builder this gives a PlaceholderPage that carries the same
                    // list arguments, so the actions are still available to it.
                    return placeholder(router, list.pageName, state, std::move(pageArguments));
                });
            // Runs the two functions given above. It comes before the watcher is set, whose
            // callback asks for the controller.
            wrapper->build();
            // Back from a row it opened, or from any page shown over it, the
            // list reads again what that page may have changed.
            new UncoveredPageWatcher(wrapper, [wrapper] {
                // The pointer is tested because the wrapper may have no controller to give at that
                // moment.
                if (ListModalController *controller = wrapper->controller())
                    controller->reload();
            });
            return wrapper;
        });
}

// Ties a controller, held by unique_ptr, to a widget's lifetime: as a QObject child it is deleted
// along with its parent, and the controller with it.
struct ControllerHolder : QObject
{
    using QObject::QObject;
    // Empty until actionList() moves the controller in.
    std::unique_ptr<ListModalController> controller;
};

// A list that keeps no position between visits. Its defaults describe a list without rows to open,
// from which escape goes back.
struct ActionList
{
    // Relative to the section, as in SavedList.
    const char *path = nullptr;
    const char *pageName = nullptr;
    // Setting it also gives the page a controller, whatever `ownController` says.
    const char *detail = nullptr; // none: no open action
    // Has no effect without `detail`, since no open action is made then.
    DetailExtra detailExtra = asIs;
    // Switched off for the tariff list, which therefore gets no escape action.
    bool escapeGoesBack = true;
    // The page gets a controller of its own (else it makes none).
    bool ownController = false;
    // Copied for each page that is built, so actions and rights set on one page do not leak into
    // the next.
    ListPageArguments options = {};
    // The right whose flags the add button and delete action need, of the
    // user signed in.
    const char *right = nullptr;
    // A function rather than a pointer, so the user is the one signed in when the page is built.
    // Left unset, the rights are worked out for a null user.
    std::function<const User *()> user = {};
};

// Makes a list route around a plain container widget. The container exists before the content, so
// the actions can capture it and find the router through it. The controller is handed to the
// content as a bare pointer first and given its owner afterwards.
RouteDefinition actionList(ActionList list)
{
    return RouteDefinition::page(QString::fromLatin1(list.path),
                                 [list](Router &router, const RouteState &state) {
                                     // Made without a parent and returned to the router. The
                                     // content, and the controller when there is one, are placed
                                     // under it below.
                                     auto *page = new QWidget;
                                     PageArguments pageArguments;
                                     pageArguments.list = list.options;
                                     // Refers into `pageArguments`, so it must not be used once
                                     // that has been moved into placeholder().
                                     ListPageArguments &arguments = *pageArguments.list;
                                     // Works on this page's copy of the options, after they are
                                     // filled in, so the rights have the last word on them.
                                     if (list.right)
                                         UserRights::limitList(arguments,
                                                               list.user ? list.user() : nullptr,
                                                               list.right);
                                     // Without a detail route the action stays unset, and a page
                                     // has to test it before calling it, as the product attribute
                                     // list does.
                                     if (list.detail)
                                         arguments.openAction = [page,
                                                                 list](const std::any &record) {
                                             // The router is found from the container when the row
                                             // is opened, and the click does nothing if there is
                                             // none.
                                             if (Router *router = Router::of(page))
                                                 router->push(QString::fromLatin1(list.detail),
                                                              list.detailExtra(record));
                                         };
                                     // When this is off the action stays unset, and what escape
                                     // does is left to the page.
                                     if (list.escapeGoesBack)
                                         arguments.escapeAction = [page] { goBack(page); };
                                     // A list that opens rows is given a controller too,
                                     // so that it reads again when it shows after a row's page.
                                     std::unique_ptr<ListModalController> controller;
                                     // The DRM and Intrastat lists open no row through the table
                                     // but ask for a controller by `ownController`.
                                     if (list.ownController || list.detail)
                                         controller = std::make_unique<ListModalController>();
                                     // Null when no controller was made. Ownership stays with the
                                     // unique_ptr until the holder takes it.
                                     arguments.controller = controller.get();
                                     // The content must exist before the holder does, which is why
                                     // the controller waits in a local variable during this call.
                                     QWidget *content = placeholder(router,
                                                                    list.pageName,
                                                                    state,
                                                                    std::move(pageArguments));
                                     // Makes the content a child of the container before the
                                     // holder is added. The order matters because Qt deletes
                                     // children in the order they were added: the list goes first,
                                     // while its controller still exists.
                                     content->setParent(page);
                                     // Shown again after a page over it, the list reads its
                                     // rows again: through its controller, or, for a page
                                     // that keeps its lists to itself, directly.
                                     new UncoveredPageWatcher(page,
                                                              [page, reading = controller.get()] {
                                                                  // A page may ignore the controller it was given. The
                                                                  // builder of ProductAttributeListModal passes on the
                                                                  // two actions and not the controller, so nothing is
                                                                  // attached to it and the lists are reloaded through
                                                                  // the widget.
                                                                  if (reading && reading->isAttached())
                                                                      reading->reload();
                                                                  else
                                                                      ZavoDataListBase::reloadShownIn(
                                                                          page);
                                                              });
                                     // Skipped for a list with neither a detail route nor
                                     // `ownController`, such as the conditional tariff list.
                                     if (controller) {
                                         // Owned by the page; made after its content so it goes after it.
                                         auto *holder = new ControllerHolder(page);
                                         // Moving the unique_ptr does not move the controller, so
                                         // the pointers already given to the content and the
                                         // watcher stay valid.
                                         holder->controller = std::move(controller);
                                     }
                                     auto *layout = new QVBoxLayout(page);
                                     // The container should not be noticed: without this the
                                     // style's default margins would show around the list.
                                     layout->setContentsMargins(0, 0, 0, 0);
                                     layout->addWidget(content);
                                     // Focus given to the container goes on to the content, so the
                                     // keyboard reaches the list when the router focuses the page.
                                     page->setFocusProxy(content);
                                     return page;
                                 });
}

// ---- statistics dashboard --------------------------------------------------

std::optional<qint64> decimalOf(const QString &text)
{
    // toLongLong() returns 0 on failure, so `ok` is what tells a real "0" from an unreadable text.
    bool ok = false;
    // Base 10 is fixed, so "0x1F" is refused. "12" gives 12, while "12.5" and an empty text give
    // nothing.
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Accepts several shapes of extra and refuses none: a JSON object with optional keys, a bare
// integer as the folder id, or anything else, passed on as the dashboard. The `folderId` query
// parameter is the last resort. With /stat/view?folderId=12 and an extra that gives folder 7, the
// folder is 7; without such an extra it is 12.
StatViewArguments statViewArguments(const RouteState &state)
{
    StatViewArguments arguments;
    // Keys that are missing or of the wrong type are skipped one by one, unlike in mapPage(),
    // where one bad key rejects the map.
    if (const nlohmann::json *map = jsonObjectOf(state.extra)) {
        if (const auto id = map->find("initialFolderId"); id != map->end()) {
            // The id may come as a number or as decimal text: 12 and "12" both give 12. A text
            // such as "abc" leaves it unset, and the query parameter is then tried.
            if (id->is_number_integer())
                arguments.initialFolderId = id->get<qint64>();
            else if (id->is_string())
                arguments.initialFolderId = decimalOf(
                    QString::fromStdString(id->get<std::string>()));
        }
        if (const auto name = map->find("initialName"); name != map->end() && name->is_string())
            arguments.initialName = QString::fromStdString(name->get<std::string>());
        if (const auto widgets = map->find("initialWidgets");
            widgets != map->end() && widgets->is_array()) {
            // Each widget is kept as undecoded JSON inside a std::any, so nothing about its
            // content is checked here.
            QList<std::any> items;
            for (const nlohmann::json &widget : *widgets)
                items.append(widget);
            // Set once the whole array is copied, and not touched when the key is missing or is
            // not an array.
            arguments.initialWidgets = items;
        }
    } else if (const auto id = integerOf(state.extra)) {
        // Tested after the JSON object and before the catch-all, so a plain number is taken as a
        // folder and not as a dashboard.
        arguments.initialFolderId = id;
    } else {
        // Also reached without any extra, in which case an empty value is stored.
        arguments.dashboard = state.extra;
    }
    // A dashboard record as extra joins here with the statistics pages.
    if (!arguments.initialFolderId)
        if (const auto folder = state.queryParameter(QStringLiteral("folderId")))
            arguments.initialFolderId = decimalOf(*folder);
    return arguments;
}

// ---- the table -------------------------------------------------------------

// `context` is only read when a page is built.
QList<RouteDefinition> shellRoutes(AppContext *context, const RouteSession &session)
{
    // Holds `session` by reference, which is fine because it is called only within this function.
    // savedPositionList() makes the copy that its route keeps.
    auto saved = [context, &session](SavedList list) {
        return savedPositionList(context, session, list);
    };
    // What the warehouse list offers before UserRights::limitList() applies the stock right. It is
    // the one action list in the table with a right, so it is also given the session's user.
    ListPageArguments warehouseOptions;
    warehouseOptions.showAddButton = true;
    warehouseOptions.showDeleteAction = true;
    // Display options of the lot list. No right is attached to that route, so they reach the page
    // as set here.
    ListPageArguments lotOptions;
    lotOptions.showSelectionBoxes = true;
    lotOptions.rowPerWarehouse = true;
    lotOptions.hideSubstitutionSwitches = true;

    // Child paths are relative, but a section repeats its full path, and the default page and
    // `detail` values are full locations too. Renaming a segment means changing them all: if the
    // full path no longer matches, the section stops landing on its default page, and a stale
    // `detail` sends a row to a location that has no route.
    QList<RouteDefinition> routes{
        section("dashboard",
                "/dashboard",
                "/dashboard/home",
                {RouteDefinition::page(QStringLiteral("home"),
                                       [session](Router &router, const RouteState &state) {
                                           // Read when the page is built, so the choice of home
                                           // page follows the user signed in at that moment.
                                           const User *user = session.user ? session.user()
                                                                           : nullptr;
                                           // The profile may be null. Such a user, like a missing
                                           // one, gets the operator page.
                                           const bool manager = user && user->profile
                                                                && user->profile->administrativMode;
                                           // /dashboard/home is one location with two pages behind
                                           // it, which lets redirects name it without knowing the
                                           // user.
                                           if (manager)
                                               return builtPage(router, "HomePage", state, [] {
                                                   return new HomePage;
                                               });
                                           // The services are put together inside the function, so
                                           // they are not made when a registered builder supplies
                                           // the page.
                                           return builtPage(router,
                                                            "HomeOperatorPage",
                                                            state,
                                                            [session] {
                                                                // Only `preferences` is set here; the other members
                                                                // keep their defaults.
                                                                HomeOperatorPage::Services services;
                                                                services.preferences
                                                                    = session.preferences;
                                                                return new HomeOperatorPage(
                                                                    std::move(services));
                                                            });
                                       })}),
        section("customer",
                "/customer",
                "/customer/dashboard",
                {page("dashboard", "CustomerDashboardPage"),
                 saved(
                     {.path = "list",
                      .key = AppRoutes::kCustomerList,
                      .pageName = "CustomerListModal",
                      .detail = "/customer/detail",
                      .detailExtra = codeOf<Customer>(),
                      .baseFilters = [](const UserPreferences &p) { return p.baseCustomerFilters; },
                      .showAddButtonAndFocusSearch = true,
                      .right = UserRights::kCustomer}),
                 codePage("detail", "CustomerDetailPage"),
                 page("stat/sells_by_family", "CustomerSellsByFamilyPage"),
                 kindPage("stat/palmares", "ThirdPartyPalmaresPage", "C"),
                 kindPage("stat/fidelity_state", "ThirdPartyFidelityStatePage", "C"),
                 kindPage("stat/comparative_n_n1", "ThirdPartyComparativeNN1Page", "C")}),
        section("supplier",
                "/supplier",
                "/supplier/dashboard",
                {page("dashboard", "SupplierDashboardPage"),
                 saved(
                     {.path = "list",
                      .key = AppRoutes::kSupplierList,
                      .pageName = "SupplierListModal",
                      .detail = "/supplier/detail",
                      .detailExtra = codeOf<Supplier>(),
                      .baseFilters = [](const UserPreferences &p) { return p.baseSupplierFilters; },
                      .showAddButtonAndFocusSearch = true,
                      .right = UserRights::kSupplier}),
                 codePage("detail", "SupplierDetailPage"),
                 section("attribute",
                         "/supplier/attribute",
                         "/supplier/attribute/list",
                         {actionList({.path = "list",
                                      .pageName = "SupplierAttributeListModal",
                                      .detail = "/supplier/attribute/detail"}),
                          recordPage<SupplierAttributeModel>("detail",
                                                             "SupplierAttributeDetailPage")}),
                 kindPage("stat/palmares", "ThirdPartyPalmaresPage", "S"),
                 kindPage("stat/fidelity_state", "ThirdPartyFidelityStatePage", "S"),
                 kindPage("stat/comparative_n_n1", "ThirdPartyComparativeNN1Page", "S")}),
        section("product",
                "/product",
                "/product/dashboard",
                {page("dashboard", "ProductDashboardPage"),
                 saved({.path = "list",
                        .key = AppRoutes::kProductList,
                        .pageName = "ProductListModal",
                        .detail = "/product/detail",
                        .detailExtra = codeOf<Product>(),
                        .baseFilters = [](const UserPreferences &p) { return p.baseProductFilters; },
                        .showAddButtonAndFocusSearch = true,
                        .singleSelection = true,
                        .right = UserRights::kProduct}),
                 codePage("detail", "ProductDetailPage"),
                 section("attribute",
                         "/product/attribute",
                         "/product/attribute/list",
                         {actionList({.path = "list",
                                      .pageName = "ProductAttributeListModal",
                                      .detail = "/product/attribute/detail"}),
                          recordPage<ProductAttributeModel>("detail", "ProductAttributeDetailPage")}),
                 page("translation", "ProductTranslationPage")}),
        section("warehouse",
                "/warehouse",
                "/warehouse/list",
                {actionList({.path = "list",
                             .pageName = "WarehouseListPage",
                             .detail = "/warehouse/detail",
                             .options = warehouseOptions,
                             .right = UserRights::kStock,
                             .user = session.user}),
                 recordPage<Warehouse>("detail", "WarehouseDetailPage")}),
        section("lot",
                "/lot",
                "/lot/list",
                {actionList({.path = "list",
                             .pageName = "LotListModal",
                             .detail = "/lot/detail",
                             .detailExtra = idOf<Lot>(),
                             .options = lotOptions}),
                 integerPage("detail", "LotDetailPage"),
                 page("balance", "LotBalancePage"),
                 page("traceability", "LotTraceabilityPage")}),
        section("tax",
                "/tax",
                "/tax/dashboard",
                {page("dashboard", "TaxDashboardPage"),
                 page("tax", "TaxTaxPage"),
                 recordPage<TaxTax>("detail", "TaxTaxDetailPage"),
                 page("tva", "VatPage"),
                 kindPage("product-profile", "TaxTaxProfilePage", "PRODUCT"),
                 kindPage("customer-profile", "TaxTaxProfilePage", "CUSTOMER"),
                 kindPage("supplier-profile", "TaxTaxProfilePage", "SUPPLIER")}),
        section("arrival",
                "/arrival",
                "/arrival/dashboard",
                {page("dashboard", "ArrivalDashboardPage"),
                 saved({.path = "list",
                        .key = AppRoutes::kArrivalList,
                        .pageName = "ArrivalListModal",
                        .detail = "/arrival/detail",
                        .filtersFromExtra = true}),
                 rereadRecordPage<ArrivalHeader>("detail", "ArrivalDetailPage"),
                 page("invoice-control", "ArrivalInvoiceControlPage"),
                 page("invoice-import", "ArrivalInvoiceImportPage"),
                 page("stat/product/arrival_history", "ProductArrivalsHistoryPage")}),
        section("sale",
                "/sale",
                "/sale/dashboard",
                {page("dashboard", "SaleDashboardPage"),
                 page("panel", "SalePanelPage"),
                 page("remainder-generation", "SaleRemainderGenerationPage"),
                 saved({.path = "list",
                        .key = AppRoutes::kSaleList,
                        .pageName = "SaleListModal",
                        .detail = "/sale/detail",
                        .filtersFromExtra = true}),
                 recordPage<SaleHeader>("detail", "SaleDetailPage"),
                 page("stat/product/sale_history", "ProductSalesHistoryPage"),
                 page("stat/product/palmares", "ProductPalmaresPage"),
                 page("stat/product/sells_by_categories", "ProductSellsByCategoryPage")}),
        section("cost",
                "/cost",
                "/cost/dashboard",
                {page("dashboard", "CostDashboardPage"), listPage("list", "CostListModal")}),
        section("delivery",
                "/delivery",
                "/delivery/dashboard",
                {page("dashboard", "DeliveryDashboardPage"),
                 section("rounds",
                         "/delivery/rounds",
                         "/delivery/rounds/list",
                         {listPage("list", "DeliveryRoundListPage"),
                          integerPage("detail", "DeliveryRoundDetailPage", WithoutExtra::opensNew)}),
                 page("today", "DeliveryTodayPage"),
                 section("vehicles",
                         "/delivery/vehicles",
                         "/delivery/vehicles/list",
                         {listPage("list", "VehicleListPage"),
                          integerPage("detail", "VehicleDetailPage", WithoutExtra::opensNew)})}),
        section("tariff",
                "/tariff",
                "/tariff/dashboard",
                {page("dashboard", "TariffDashboardPage"),
                 integerPage("detail", "TariffDetailPage"),
                 actionList({.path = "list",
                             .pageName = "TariffListModal",
                             .detail = "/tariff/detail",
                             .escapeGoesBack = false}),
                 section("base",
                         "/tariff/base",
                         "/tariff/base/list",
                         {listPage("list", "TariffBaseListModal")}),
                 section("conditional",
                         "/tariff/conditional",
                         "/tariff/conditional/list",
                         {actionList({.path = "list", .pageName = "TariffConditionalListModal"})})}),
        section("manufacturing",
                "/manufacturing",
                "/manufacturing/list",
                {listPage("list", "ManufacturingProductionListModal"),
                 rereadRecordPage<ManufacturingProduction>("detail",
                                                           "ManufacturingProductionDetailPage")}),
        section("waste",
                "/waste",
                "/waste/declaration/list",
                {listPage("declaration/list", "WasteDeclarationListPage"),
                 integerPage("declaration/detail", "WasteDeclarationDetailPage")}),
        section("accounting",
                "/accounting",
                "/accounting/dashboard",
                {page("dashboard", "AccountingDashboardPage"),
                 section("breakdown",
                         "/accounting/breakdown",
                         "/accounting/breakdown/list",
                         {RouteDefinition::page(
                             QStringLiteral("list"),
                             [](Router &router, const RouteState &state) -> QWidget * {
                                 // "sales" is the sale side; any other text the purchase side.
                                 const auto side = textOf(state.extra);
                                 // A missing extra fails as well, since an empty std::any holds no
                                 // text. Which texts are meaningful is not checked here.
                                 if (!side)
                                     return unusableExtra(state);
                                 PageArguments arguments;
                                 arguments.value = *side;
                                 arguments.valueText = *side;
                                 return placeholder(router,
                                                    "VatLineAccountingBreakdownListPage",
                                                    state,
                                                    std::move(arguments));
                             })})}),
        section("import", "/import", "/import/dashboard", {page("dashboard", "ImportDashboardPage")}),
        section("stock",
                "/stock",
                nullptr,
                {listPage("movement/list", "StockMovementListPage"),
                 rereadRecordPage<MovementHeader>("movement/detail",
                                                  "StockMovementDetailPage",
                                                  WithoutExtra::opensNew)}),
        section("inventory",
                "/inventory",
                "/inventory/list",
                {listPage("list", "InventoryListPage"),
                 rereadRecordPage<Inventory>("detail", "InventoryDetailPage")}),
        administratorsOnly(section("marketplace",
                                   "/marketplace",
                                   "/marketplace/dashboard",
                                   {page("dashboard", "MarketplacePage")}),
                           session),
        section("stat",
                "/stat",
                "/stat/dashboard",
                {page("dashboard", "StatListPage"),
                 RouteDefinition::page(QStringLiteral("view"),
                                       [](Router &router, const RouteState &state) {
                                           // No shape is refused at this point:
                                           // statViewArguments() gives a result for each one, so
                                           // this route never shows the error page by itself.
                                           PageArguments arguments;
                                           arguments.statView = statViewArguments(state);
                                           return placeholder(router,
                                                              "StatDashboardPage",
                                                              state,
                                                              std::move(arguments));
                                       })}),
        administratorsOnly(section("settings",
                                   "/settings",
                                   "/settings/dashboard",
                                   {page("dashboard", "GeneralSettingsPage")}),
                           session),
        section("test",
                "/test",
                "/test/dashboard",
                {RouteDefinition::page(QStringLiteral("files"),
                                       [](Router &router, const RouteState &state) {
                                           // The test pages are made right here and need no
                                           // registration. A builder registered under the same
                                           // name takes precedence, as builtPage() asks the
                                           // registry first.
                                           return builtPage(router, "FilePanelsTestPage", state, [] {
                                               return new FilePanelsTestPage;
                                           });
                                       }),
                 RouteDefinition::page(QStringLiteral("dashboard"),
                                       [](Router &router, const RouteState &state) {
                                           return builtPage(router, "TestPage", state, [] {
                                               return new TestPage;
                                           });
                                       }),
                 RouteDefinition::page(QStringLiteral("selectors"),
                                       [](Router &router, const RouteState &state) {
                                           return builtPage(router, "SelectorTestPage", state, [] {
                                               return new SelectorTestPage;
                                           });
                                       }),
                 RouteDefinition::page(QStringLiteral("mail"),
                                       [](Router &router, const RouteState &state) {
                                           return builtPage(router, "MailTestPage", state, [] {
                                               return new MailTestPage;
                                           });
                                       }),
                 RouteDefinition::page(QStringLiteral("print"),
                                       [](Router &router, const RouteState &state) {
                                           // The registry name is the page's own, not its path: a
                                           // builder registered as "print" would not be found.
                                           return builtPage(router,
                                                            "DocumentPrintTestPage",
                                                            state,
                                                            [] {
                                                                return new DocumentPrintTestPage;
                                                            });
                                       })}),
        section("deposit",
                "/deposit",
                "/deposit/product/list",
                {section("product",
                         "/deposit/product",
                         "/deposit/product/list",
                         {listPage("list", "DepositProductListPage")}),
                 section("return",
                         "/deposit/return",
                         "/deposit/return/list",
                         {listPage("list", "DepositReturnListPage")})}),
        section("drm",
                "/drm",
                "/drm/list",
                {actionList({.path = "list", .pageName = "DRMListModal", .ownController = true}),
                 mapPage("detail",
                         "DRMDetailPage",
                         {{"year", KeyType::integer}, {"month", KeyType::integer}})}),
        section("intrastat",
                "/intrastat",
                "/intrastat/list",
                {actionList(
                     {.path = "list", .pageName = "IntrastatListModal", .ownController = true}),
                 mapPage("detail",
                         "IntrastatDetailPage",
                         {{"year", KeyType::integer},
                          {"month", KeyType::integer},
                          {"flow", KeyType::text}})}),
    };
    // The raw-printer test page is a developer tool: release builds have no route to it.
    if (kPrintTestPageRouted)
        routes.append(
            section("print",
                    "/print",
                    "/print/dashboard",
                    {RouteDefinition::page(QStringLiteral("dashboard"),
                                           [](Router &router, const RouteState &state) {
                                               // Lives at /print/dashboard, apart from the document
                                               // print page at /test/print, and exists only where
                                               // this section was appended.
                                               return builtPage(router, "PrintTestPage", state, [] {
                                                   return new PrintTestPage;
                                               });
                                           })}));
    // Whether the last section is present is settled when the table is made, so config() and
    // pageLocations() see the same routes in one build.
    return routes;
}

// Walks the table depth first and adds the full location of each route that has a builder, parents
// before their children. Starting from "/", the section "customer" gives "/customer" and its child
// "list" gives "/customer/list".
void collectPages(const QList<RouteDefinition> &routes, const QString &parent, QStringList &out)
{
    for (const RouteDefinition &route : routes) {
        QString path = parent;
        // A shell route has no path of its own, so its children are joined to the parent's path. A
        // path that starts with "/" replaces the parent's, and the slash test on the parent keeps
        // "/" and "customer" from becoming "//customer".
        if (!route.isShell())
            path = route.path.startsWith(QLatin1Char('/')) ? route.path
                   : parent.endsWith(QLatin1Char('/'))     ? parent + route.path
                                                           : parent + QLatin1Char('/') + route.path;
        // A route without a builder adds no location, but its children are still visited below.
        if (route.builder)
            out << path;
        collectPages(route.routes, path, out);
    }
}

} // namespace

// The returned routes keep `context` by reference and copies of `session`, so the context must
// outlive the router that uses them.
RouterConfig AppRoutes::config(AppContext &context, RouteSession session)
{
    RouterConfig config;
    // A pointer to the shared key, not a copy, so the router and the code that asks for the key
    // work with the same one.
    config.navigatorKey = &navigatorKey();
    // The sign-in guard: nobody reaches a page without being signed in.
    config.redirect = [session](const RouteState &) -> std::optional<QString> {
        // Asked anew at each redirect, so a sign-out counts from the next navigation. An unset
        // function counts as signed out. The location first asked for is not carried along to
        // /login.
        if (!session.user || !session.user())
            return QStringLiteral("/login");
        return std::nullopt;
    };
    // Shows the same view as unusableExtra(), here for navigation errors the router itself
    // reports.
    config.errorBuilder = [](Router &, const RouteState &) { return new NotFoundView; };
    config.routes = {
        RouteDefinition::redirecting(QStringLiteral("/"),
                                     [](const RouteState &) {
                                         // Unconditional: the root has no page of its own, whoever
                                         // is signed in.
                                         return std::optional<QString>(QStringLiteral("/login"));
                                     }),
        RouteDefinition::page(QStringLiteral("/login"),
                              [&context](Router &router, const RouteState &state) -> QWidget * {
                                  // Same order as builtPage(): a registered builder first, the
                                  // real page when there is none or when it returns null. /login
                                  // stands outside the shell, so it has neither its top bar nor
                                  // its menus.
                                  const auto found = registeredPages().constFind(
                                      QStringLiteral("LoginPage"));
                                  if (found != registeredPages().cend())
                                      if (QWidget *page = (*found)(router, state, PageArguments{}))
                                          return page;
                                  // Takes its parent from the router at construction, unlike the
                                  // pages built by the functions above.
                                  return new LoginPage(context, router.pageParent());
                              }),
        RouteDefinition::shellRoute(
            [&context](Router &router, QWidget *navigator) {
                // One wrapper surrounds the navigator that shows the section pages, so those pages
                // change inside it.
                auto *shell = new ShellRouteWrapper(context, router, navigator);
                // The shell is also the receiver of the connection. Qt drops the connection when
                // the shell is destroyed, so the lambda cannot run with a dead `shell`.
                QObject::connect(shell,
                                 &ShellRouteWrapper::profileRequested,
                                 shell,
                                 [&context, shell] { openProfileDialog(context, shell->topBar()); });
                return shell;
            },
            shellRoutes(&context, session)),
    };
    return config;
}

void AppRoutes::registerPage(const QString &pageName, PageFactory factory)
{
    // Registering a name again replaces its builder, and a null factory removes it, which is how
    // the page modules withdraw theirs. Pages already built are not affected, as the registry is
    // read when a route opens.
    if (factory)
        registeredPages().insert(pageName, std::move(factory));
    else
        registeredPages().remove(pageName);
}

QStringList AppRoutes::registeredPageNames()
{
    // The names come from a QHash, so their order is not fixed. Sort them before comparing or
    // showing them.
    return registeredPages().keys();
}

QStringList AppRoutes::pageLocations()
{
    // Only the table's shape is read: no page is built.
    QStringList out;
    // The login page is added by hand because it is not among the shell's routes. Its path starts
    // with "/", so the parent passed here does not change it.
    collectPages({page("/login", "LoginPage")}, QStringLiteral("/"), out);
    // A null context and an empty session are enough, because shellRoutes() merely stores them in
    // its lambdas. This holds as long as nothing there uses the context while the table is being
    // made.
    collectPages(shellRoutes(nullptr, RouteSession{}), QStringLiteral("/"), out);
    return out;
}

} // namespace zavo
