#include "app_routes.h"

#include "app_handles.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "l10n/tx.h"
#include "models/_general/zavo_controller_wrapper.h"
#include "models/arrival/arrival_header.h"
#include "models/customer/customer.h"
#include "models/json/json_fwd.h"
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

// ---- extras ----------------------------------------------------------------

std::optional<qint64> integerOf(const std::any &value)
{
    if (const auto *v = std::any_cast<qint64>(&value))
        return *v;
    if (const auto *v = std::any_cast<int>(&value))
        return *v;
    if (const auto *v = std::any_cast<long>(&value))
        return qint64(*v);
    if (const auto *v = std::any_cast<nlohmann::json>(&value); v && v->is_number_integer())
        return v->get<qint64>();
    return std::nullopt;
}

std::optional<QString> textOf(const std::any &value)
{
    if (const auto *v = std::any_cast<QString>(&value))
        return *v;
    if (const auto *v = std::any_cast<nlohmann::json>(&value); v && v->is_string())
        return QString::fromStdString(v->get<std::string>());
    return std::nullopt;
}

const nlohmann::json *jsonObjectOf(const std::any &value)
{
    const auto *v = std::any_cast<nlohmann::json>(&value);
    return v && v->is_object() ? v : nullptr;
}

// The record itself, or its JSON object decoded; nothing when neither.
template<class T>
std::optional<T> recordOf(const std::any &value)
{
    if (const auto *record = std::any_cast<T>(&value))
        return *record;
    if (const nlohmann::json *object = jsonObjectOf(value)) {
        try {
            return json::decode<T>(*object);
        } catch (const std::exception &error) {
            qWarning().noquote() << "Route extra does not decode:" << error.what();
        }
    }
    return std::nullopt;
}

std::optional<QList<SearchFilter>> filtersOf(const std::any &value)
{
    if (const auto *filters = std::any_cast<QList<SearchFilter>>(&value))
        return *filters;
    QList<SearchFilter> filters;
    auto take = [&filters](const std::any &item) {
        if (auto filter = recordOf<SearchFilter>(item)) {
            filters.append(*filter);
            return true;
        }
        return false;
    };
    if (const auto *items = std::any_cast<QList<std::any>>(&value)) {
        for (const std::any &item : *items)
            if (!take(item))
                return std::nullopt;
        return filters;
    }
    if (const auto *array = std::any_cast<nlohmann::json>(&value); array && array->is_array()) {
        for (const nlohmann::json &item : *array)
            if (!take(std::any(item)))
                return std::nullopt;
        return filters;
    }
    return std::nullopt;
}

// A detail page that cannot be built from what the navigation gave it.
QWidget *unusableExtra(const RouteState &state)
{
    qWarning().noquote() << "Route" << state.location
                         << "cannot open its page from the extra it was given";
    return new NotFoundView;
}

QHash<QString, AppRoutes::PageFactory> &registeredPages()
{
    static QHash<QString, AppRoutes::PageFactory> pages;
    return pages;
}

// What a page still to come is called in the interface language: its
// breadcrumb title and, when it says more, the breadcrumb's page name.
QString placeholderTitle(const QString &path)
{
    const RouteBreadcrumbModel crumb = breadcrumbFor(path);
    if (crumb == RouteBreadcrumbModel::fallback()) {
        // A section the breadcrumb does not name: its side-bar entry does.
        for (const GroupedMenuModel &group : getGroupedMenus(nullptr))
            for (const SidebarItemModel &item : group.items)
                if (item.path == path)
                    return item.label;
        return QString();
    }
    if (crumb.childName.isEmpty() || crumb.childName == crumb.title)
        return crumb.title;
    return crumb.title + QStringLiteral(" – ") + crumb.childName;
}

struct SectionLink
{
    const char *dashboard;
    const char *pageName;
    const char *location;
    const char *english;
    const char *french;
};

const QList<SectionLink> &sectionLinks()
{
    static const QList<SectionLink> links = {
        {"CustomerDashboardPage",
         "CustomerListModal",
         "/customer/list",
         "Customer list",
         "Liste des clients"},
        {"SupplierDashboardPage",
         "SupplierListModal",
         "/supplier/list",
         "Supplier list",
         "Liste des fournisseurs"},
        {"ProductDashboardPage",
         "ProductListModal",
         "/product/list",
         "Product list",
         "Liste des articles"},
        {"ProductDashboardPage", "LotListModal", "/lot/list", "Lot list", "Liste des lots"},
        {"ArrivalDashboardPage",
         "ArrivalListModal",
         "/arrival/list",
         "Purchase documents",
         "Documents d'achat"},
        {"SaleDashboardPage", "SaleListModal", "/sale/list", "Sales documents", "Documents de vente"},
        {"SaleDashboardPage", "SalePanelPage", "/sale/panel", "Dashboard", "Tableau de bord"},
        {"TaxDashboardPage", "VatPage", "/tax/tva", "VAT management", "Gestion TVA"},
        {"TaxDashboardPage", "TaxTaxPage", "/tax/tax", "Taxes management", "Gestion taxes"},
    };
    return links;
}

// The page of that name: its registered builder, else a placeholder.
QWidget *placeholder(Router &router,
                     const char *pageName,
                     const RouteState &state,
                     PageArguments arguments = {})
{
    const QString name = QString::fromLatin1(pageName);
    const auto found = registeredPages().constFind(name);
    if (found != registeredPages().cend())
        if (QWidget *page = (*found)(router, state, arguments))
            return page;
    auto *page = new PlaceholderPage(name, state.location, std::move(arguments));
    page->setTitleSource(
        [path = state.location.section(QLatin1Char('?'), 0, 0)] { return placeholderTitle(path); });
    // A dashboard still to come leads to the lists of its section that are there.
    for (const SectionLink &link : sectionLinks())
        if (name == QLatin1String(link.dashboard) && registeredPages().contains(link.pageName))
            page->addLink([link] { return tx(link.english, link.french); },
                          [page, location = QString::fromLatin1(link.location)] {
                              if (Router *router = Router::of(page))
                                  router->push(location);
                          });
    return page;
}

// The page of that name: its registered builder when there is one (tests put
// theirs there), else the page itself.
QWidget *builtPage(Router &router,
                   const char *pageName,
                   const RouteState &state,
                   const std::function<QWidget *()> &build)
{
    const auto found = registeredPages().constFind(QString::fromLatin1(pageName));
    if (found != registeredPages().cend())
        if (QWidget *page = (*found)(router, state, {}))
            return page;
    return build();
}

// ---- route kinds -----------------------------------------------------------

RouteDefinition page(const char *path, const char *pageName)
{
    return RouteDefinition::page(QString::fromLatin1(path),
                                 [pageName](Router &router, const RouteState &state) {
                                     return placeholder(router, pageName, state);
                                 });
}

RouteDefinition kindPage(const char *path, const char *pageName, const char *kind)
{
    return RouteDefinition::page(QString::fromLatin1(path),
                                 [pageName, kind](Router &router, const RouteState &state) {
                                     PageArguments arguments;
                                     arguments.kind = QString::fromLatin1(kind);
                                     return placeholder(router,
                                                        pageName,
                                                        state,
                                                        std::move(arguments));
                                 });
}

// What a detail page does when it is opened without an extra: show the error
// page, or open as a new record.
enum class WithoutExtra { unusable, opensNew };

// A detail page taking an integer id.
RouteDefinition integerPage(const char *path,
                            const char *pageName,
                            WithoutExtra withoutExtra = WithoutExtra::unusable)
{
    return RouteDefinition::page(
        QString::fromLatin1(path), [=](Router &router, const RouteState &state) -> QWidget * {
            PageArguments arguments;
            if (!state.extra.has_value() && withoutExtra == WithoutExtra::opensNew) {
                arguments.isNew = true;
                return placeholder(router, pageName, state, std::move(arguments));
            }
            const auto id = integerOf(state.extra);
            if (!id)
                return unusableExtra(state);
            arguments.value = *id;
            arguments.valueText = QString::number(*id);
            return placeholder(router, pageName, state, std::move(arguments));
        });
}

RouteDefinition codePage(const char *path,
                         const char *pageName,
                         WithoutExtra withoutExtra = WithoutExtra::unusable)
{
    return RouteDefinition::page(
        QString::fromLatin1(path), [=](Router &router, const RouteState &state) -> QWidget * {
            if (!state.extra.has_value() && withoutExtra == WithoutExtra::opensNew) {
                PageArguments arguments;
                arguments.isNew = true;
                return placeholder(router, pageName, state, std::move(arguments));
            }
            const auto code = textOf(state.extra);
            if (!code)
                return unusableExtra(state);
            PageArguments arguments;
            arguments.value = *code;
            arguments.valueText = *code;
            return placeholder(router, pageName, state, std::move(arguments));
        });
}

// A detail page taking a record (or its JSON object) decoded here.
template<class T>
RouteDefinition recordPage(const char *path, const char *pageName)
{
    return RouteDefinition::page(QString::fromLatin1(path),
                                 [=](Router &router, const RouteState &state) -> QWidget * {
                                     const auto record = recordOf<T>(state.extra);
                                     if (!record)
                                         return unusableExtra(state);
                                     PageArguments arguments;
                                     arguments.value = *record;
                                     arguments.valueText = toString(*record);
                                     return placeholder(router,
                                                        pageName,
                                                        state,
                                                        std::move(arguments));
                                 });
}

// An editor that reads its record again by id: the extra is the record, its
// JSON object, or any JSON object with the record's "id"; without an extra,
// `opensNew` editors start a new record.
template<class T>
RouteDefinition rereadRecordPage(const char *path,
                                 const char *pageName,
                                 WithoutExtra withoutExtra = WithoutExtra::unusable)
{
    return RouteDefinition::page(
        QString::fromLatin1(path), [=](Router &router, const RouteState &state) -> QWidget * {
            PageArguments arguments;
            if (!state.extra.has_value() && withoutExtra == WithoutExtra::opensNew) {
                arguments.isNew = true;
                return placeholder(router, pageName, state, std::move(arguments));
            }
            std::optional<T> record = recordOf<T>(state.extra);
            if (!record) {
                const nlohmann::json *object = jsonObjectOf(state.extra);
                const auto id = object ? object->find("id") : nlohmann::json::const_iterator();
                if (!object || id == object->end() || !id->is_number_integer())
                    return unusableExtra(state);
                record = T();
                record->id = id->get<qint64>();
            }
            arguments.value = *record;
            arguments.valueText = toString(*record);
            return placeholder(router, pageName, state, std::move(arguments));
        });
}

// A detail page whose record class comes with its page: until then the page
// takes the record's JSON object as it is.
RouteDefinition jsonRecordPage(const char *path,
                               const char *pageName,
                               WithoutExtra withoutExtra = WithoutExtra::unusable)
{
    return RouteDefinition::page(
        QString::fromLatin1(path), [=](Router &router, const RouteState &state) -> QWidget * {
            PageArguments arguments;
            if (!state.extra.has_value() && withoutExtra == WithoutExtra::opensNew) {
                arguments.isNew = true;
                return placeholder(router, pageName, state, std::move(arguments));
            }
            const nlohmann::json *object = jsonObjectOf(state.extra);
            if (!object)
                return unusableExtra(state);
            arguments.value = *object;
            arguments.valueText = QString::fromStdString(object->dump());
            return placeholder(router, pageName, state, std::move(arguments));
        });
}

enum class KeyType { integer, text };

struct RequiredKey
{
    const char *name;
    KeyType type;
};

// A map of required keys, each an integer or a text.
RouteDefinition mapPage(const char *path, const char *pageName, QList<RequiredKey> keys)
{
    return RouteDefinition::page(QString::fromLatin1(path),
                                 [=](Router &router, const RouteState &state) -> QWidget * {
                                     const nlohmann::json *object = jsonObjectOf(state.extra);
                                     if (!object)
                                         return unusableExtra(state);
                                     for (const RequiredKey &key : keys) {
                                         const auto found = object->find(key.name);
                                         const bool typed = found != object->end()
                                                            && (key.type == KeyType::integer
                                                                    ? found->is_number_integer()
                                                                    : found->is_string());
                                         if (!typed)
                                             return unusableExtra(state);
                                     }
                                     PageArguments arguments;
                                     arguments.value = *object;
                                     arguments.valueText = QString::fromStdString(object->dump());
                                     return placeholder(router,
                                                        pageName,
                                                        state,
                                                        std::move(arguments));
                                 });
}

// A section (or a group inside one): names no page itself and lands on its
// default page; pages inside it are reached unchanged.
RouteDefinition section(const char *path,
                        const char *fullPath,
                        const char *defaultPage,
                        QList<RouteDefinition> routes)
{
    const QString own = QString::fromLatin1(fullPath);
    const std::optional<QString> target = defaultPage ? std::optional<QString>(
                                              QString::fromLatin1(defaultPage))
                                                      : std::nullopt;
    return RouteDefinition::redirecting(
        QString::fromLatin1(path),
        [own, target](const RouteState &state) -> std::optional<QString> {
            if (state.fullPath == own)
                return target;
            return std::nullopt;
        },
        std::move(routes));
}

// A section only administrators reach: everybody else is sent home, whatever
// way the location was reached (a menu hides it, a typed or pushed location
// does not).
RouteDefinition administratorsOnly(RouteDefinition route, const RouteSession &session)
{
    Redirect own = std::move(route.redirect);
    route.redirect = [own, session](const RouteState &state) -> std::optional<QString> {
        const User *user = session.user ? session.user() : nullptr;
        if (!user || !user->isAdmin())
            return QStringLiteral("/dashboard/home");
        return own ? own(state) : std::nullopt;
    };
    return route;
}

// ---- lists with actions ----------------------------------------------------

// The extra a row opens its detail page with: the chosen record as it is, or
// one of its fields.
using DetailExtra = std::function<std::any(const std::any &record)>;

std::any asIs(const std::any &record)
{
    return record;
}

template<class T>
DetailExtra idOf()
{
    return [](const std::any &record) -> std::any {
        if (const auto *value = std::any_cast<T>(&record))
            return value->id;
        return record;
    };
}

template<class T>
DetailExtra codeOf()
{
    return [](const std::any &record) -> std::any {
        if (const auto *value = std::any_cast<T>(&record))
            return value->code;
        return record;
    };
}

void goBack(QWidget *context)
{
    if (Router *router = Router::of(context))
        router->pop();
}

// A list whose position (page, search, filters) is kept under its key while
// one of its rows is open.
struct SavedList
{
    const char *path = nullptr;
    const char *key = nullptr;
    const char *pageName = nullptr;
    const char *detail = nullptr;
    DetailExtra detailExtra = asIs;
    // Filters given as the navigation's extra replace the saved position.
    bool filtersFromExtra = false;
    // The filters a list without a saved position starts with.
    std::function<QList<SearchFilter>(const UserPreferences &)> baseFilters = {};
    bool showAddButtonAndFocusSearch = false;
    bool singleSelection = false;
};

RouteDefinition savedPositionList(AppContext *context, RouteSession session, SavedList list)
{
    return RouteDefinition::page(
        QString::fromLatin1(list.path),
        [context, session, list](Router &router, const RouteState &state) -> QWidget * {
            ZavoDataListStateProvider &positions = context->dataListStates();
            const QString key = QString::fromLatin1(list.key);
            ListPageArguments start;
            std::optional<QList<SearchFilter>> given;
            if (list.filtersFromExtra && state.extra.has_value()) {
                given = filtersOf(state.extra);
                if (!given)
                    return unusableExtra(state);
            }
            if (given) {
                start.filters = *given;
            } else if (const auto saved = positions.getState(key)) {
                start.page = saved->page;
                start.searchText = saved->query;
                start.filters = saved->filters;
            } else if (list.baseFilters && session.preferences) {
                start.filters = list.baseFilters(session.preferences());
            }
            start.showAddButton = list.showAddButtonAndFocusSearch;
            start.focusSearch = list.showAddButtonAndFocusSearch;
            start.singleSelection = list.singleSelection;

            auto *wrapper = new ZavoControllerWrapper<ListModalController>(
                [] { return std::make_unique<ListModalController>(); },
                [&router, &positions, key, list, start, state](QWidget *page,
                                                               ListModalController &controller) {
                    ListPageArguments arguments = start;
                    arguments.controller = &controller;
                    arguments.openAction = [&positions, &controller, key, list, page](
                                               const std::any &record) {
                        positions.saveState(key,
                                            ListState{controller.getCurrentPage(),
                                                      controller.getSearchQuery(),
                                                      controller.getFilters()});
                        Router *router = Router::of(page);
                        if (!router)
                            return;
                        router->push(QString::fromLatin1(list.detail), list.detailExtra(record))
                            .then(page, [&controller](const std::any &) { controller.reload(); });
                    };
                    arguments.escapeAction = [&positions, key, page] {
                        positions.clearState(key);
                        goBack(page);
                    };
                    PageArguments pageArguments;
                    pageArguments.list = std::move(arguments);
                    return placeholder(router, list.pageName, state, std::move(pageArguments));
                });
            wrapper->build();
            return wrapper;
        });
}

struct ControllerHolder : QObject
{
    using QObject::QObject;
    std::unique_ptr<ListModalController> controller;
};

struct ActionList
{
    const char *path = nullptr;
    const char *pageName = nullptr;
    const char *detail = nullptr; // none: no open action
    DetailExtra detailExtra = asIs;
    bool escapeGoesBack = true;
    // The page gets a controller of its own (else it makes none).
    bool ownController = false;
    ListPageArguments options = {};
};

RouteDefinition actionList(ActionList list)
{
    return RouteDefinition::page(QString::fromLatin1(list.path),
                                 [list](Router &router, const RouteState &state) {
                                     auto *page = new QWidget;
                                     PageArguments pageArguments;
                                     pageArguments.list = list.options;
                                     ListPageArguments &arguments = *pageArguments.list;
                                     if (list.detail)
                                         arguments.openAction = [page,
                                                                 list](const std::any &record) {
                                             if (Router *router = Router::of(page))
                                                 router->push(QString::fromLatin1(list.detail),
                                                              list.detailExtra(record));
                                         };
                                     if (list.escapeGoesBack)
                                         arguments.escapeAction = [page] { goBack(page); };
                                     std::unique_ptr<ListModalController> controller;
                                     if (list.ownController)
                                         controller = std::make_unique<ListModalController>();
                                     arguments.controller = controller.get();
                                     QWidget *content = placeholder(router,
                                                                    list.pageName,
                                                                    state,
                                                                    std::move(pageArguments));
                                     content->setParent(page);
                                     if (controller) {
                                         // Owned by the page; made after its content so it goes after it.
                                         auto *holder = new ControllerHolder(page);
                                         holder->controller = std::move(controller);
                                     }
                                     auto *layout = new QVBoxLayout(page);
                                     layout->setContentsMargins(0, 0, 0, 0);
                                     layout->addWidget(content);
                                     page->setFocusProxy(content);
                                     return page;
                                 });
}

// ---- statistics dashboard --------------------------------------------------

std::optional<qint64> decimalOf(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

StatViewArguments statViewArguments(const RouteState &state)
{
    StatViewArguments arguments;
    if (const nlohmann::json *map = jsonObjectOf(state.extra)) {
        if (const auto id = map->find("initialFolderId"); id != map->end()) {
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
            QList<std::any> items;
            for (const nlohmann::json &widget : *widgets)
                items.append(widget);
            arguments.initialWidgets = items;
        }
    } else if (const auto id = integerOf(state.extra)) {
        arguments.initialFolderId = id;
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
    auto saved = [context, &session](SavedList list) {
        return savedPositionList(context, session, list);
    };
    ListPageArguments warehouseOptions;
    warehouseOptions.showAddButton = true;
    warehouseOptions.showDeleteAction = true;
    ListPageArguments lotOptions;
    lotOptions.showSelectionBoxes = true;
    lotOptions.rowPerWarehouse = true;
    lotOptions.hideSubstitutionSwitches = true;

    QList<RouteDefinition> routes{
        section("dashboard",
                "/dashboard",
                "/dashboard/home",
                {RouteDefinition::page(QStringLiteral("home"),
                                       [session](Router &router, const RouteState &state) {
                                           const User *user = session.user ? session.user()
                                                                           : nullptr;
                                           const bool manager = user && user->profile
                                                                && user->profile->administrativMode;
                                           if (manager)
                                               return builtPage(router, "HomePage", state, [] {
                                                   return new HomePage;
                                               });
                                           return builtPage(router,
                                                            "HomeOperatorPage",
                                                            state,
                                                            [session] {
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
                      .showAddButtonAndFocusSearch = true}),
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
                      .showAddButtonAndFocusSearch = true}),
                 codePage("detail", "SupplierDetailPage", WithoutExtra::opensNew),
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
                        .singleSelection = true}),
                 codePage("detail", "ProductDetailPage", WithoutExtra::opensNew),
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
                             .options = warehouseOptions}),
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
                {page("dashboard", "CostDashboardPage"), page("list", "CostListModal")}),
        section("delivery",
                "/delivery",
                "/delivery/dashboard",
                {page("dashboard", "DeliveryDashboardPage"),
                 section("rounds",
                         "/delivery/rounds",
                         "/delivery/rounds/list",
                         {page("list", "DeliveryRoundListPage"),
                          integerPage("detail", "DeliveryRoundDetailPage", WithoutExtra::opensNew)}),
                 page("today", "DeliveryTodayPage"),
                 section("vehicles",
                         "/delivery/vehicles",
                         "/delivery/vehicles/list",
                         {page("list", "VehicleListPage"),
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
                         {page("list", "TariffBaseListModal")}),
                 section("conditional",
                         "/tariff/conditional",
                         "/tariff/conditional/list",
                         {actionList({.path = "list", .pageName = "TariffConditionalListModal"})})}),
        section("manufacturing",
                "/manufacturing",
                "/manufacturing/list",
                {page("list", "ManufacturingProductionListModal"),
                 jsonRecordPage("detail", "ManufacturingProductionDetailPage")}),
        section("waste",
                "/waste",
                "/waste/declaration/list",
                {page("declaration/list", "WasteDeclarationListPage"),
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
                                 const auto side = textOf(state.extra);
                                 if (!side
                                     || (*side != QLatin1String("sales")
                                         && *side != QLatin1String("arrivals")))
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
                {page("movement/list", "StockMovementListPage"),
                 rereadRecordPage<MovementHeader>("movement/detail",
                                                  "StockMovementDetailPage",
                                                  WithoutExtra::opensNew)}),
        section("inventory",
                "/inventory",
                "/inventory/list",
                {page("list", "InventoryListPage"),
                 jsonRecordPage("detail", "InventoryDetailPage")}),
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
                         {page("list", "DepositProductListPage")}),
                 section("return",
                         "/deposit/return",
                         "/deposit/return/list",
                         {page("list", "DepositReturnListPage")})}),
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
                                               return builtPage(router, "PrintTestPage", state, [] {
                                                   return new PrintTestPage;
                                               });
                                           })}));
    return routes;
}

void collectPages(const QList<RouteDefinition> &routes, const QString &parent, QStringList &out)
{
    for (const RouteDefinition &route : routes) {
        QString path = parent;
        if (!route.isShell())
            path = route.path.startsWith(QLatin1Char('/')) ? route.path
                   : parent.endsWith(QLatin1Char('/'))     ? parent + route.path
                                                           : parent + QLatin1Char('/') + route.path;
        if (route.builder)
            out << path;
        collectPages(route.routes, path, out);
    }
}

} // namespace

RouterConfig AppRoutes::config(AppContext &context, RouteSession session)
{
    RouterConfig config;
    config.navigatorKey = &navigatorKey();
    // The sign-in guard: nobody reaches a page without being signed in.
    config.redirect = [session](const RouteState &) -> std::optional<QString> {
        if (!session.user || !session.user())
            return QStringLiteral("/login");
        return std::nullopt;
    };
    config.errorBuilder = [](Router &, const RouteState &) { return new NotFoundView; };
    config.routes = {
        RouteDefinition::redirecting(QStringLiteral("/"),
                                     [](const RouteState &) {
                                         return std::optional<QString>(QStringLiteral("/login"));
                                     }),
        RouteDefinition::page(QStringLiteral("/login"),
                              [&context](Router &router, const RouteState &state) -> QWidget * {
                                  const auto found = registeredPages().constFind(
                                      QStringLiteral("LoginPage"));
                                  if (found != registeredPages().cend())
                                      if (QWidget *page = (*found)(router, state, PageArguments{}))
                                          return page;
                                  return new LoginPage(context);
                              }),
        RouteDefinition::shellRoute(
            [&context](Router &router, QWidget *navigator) {
                auto *shell = new ShellRouteWrapper(context, router, navigator);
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
    if (factory)
        registeredPages().insert(pageName, std::move(factory));
    else
        registeredPages().remove(pageName);
}

QStringList AppRoutes::pageLocations()
{
    // Only the table's shape is read: no page is built.
    QStringList out;
    collectPages({page("/login", "LoginPage")}, QStringLiteral("/"), out);
    collectPages(shellRoutes(nullptr, RouteSession{}), QStringLiteral("/"), out);
    return out;
}

} // namespace zavo
