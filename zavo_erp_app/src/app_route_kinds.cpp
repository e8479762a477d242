/*
 * Turns a navigation into a page: each route kind checks the extra, puts it in a PageArguments and
 * asks placeholder() for the page by name. The registry behind registeredPages() is shared by
 * registration and lookup, and it is read when a page is built, so a builder may be added or
 * removed after the table is made. An extra of the wrong shape leads to unusableExtra(), while a
 * name without a usable builder leads to a PlaceholderPage. Sections and the administrator guard
 * build no page and work through redirects.
 */
#include "app_route_kinds.h"

#include "components/data_list/zavo_data_list_base.h"
#include "components/route_wrapper/uncovered_page_watcher.h"
#include "l10n/tx.h"
#include "models/side_bar_menus.h"
#include "models/user/user.h"
#include "pages/not_found/not_found_view.h"
#include "router/placeholder_page.h"
#include "widgets/route_breadcrumb_model.h"

namespace zavo::route_kinds {

namespace {

// What a page still to come is called in the interface language: its
// breadcrumb title and, when it says more, the breadcrumb's page name.
QString placeholderTitle(const QString &path)
{
    // The path must come without its query, since the side-bar search below compares it whole.
    const RouteBreadcrumbModel crumb = breadcrumbFor(path);
    if (crumb == RouteBreadcrumbModel::fallback()) {
        // A section the breadcrumb does not name: its side-bar entry does.
        for (const GroupedMenuModel &group : getGroupedMenus(nullptr))
            for (const SidebarItemModel &item : group.items)
                if (item.path == path)
                    return item.label;
        // Neither the breadcrumb nor the side bar knows the path, so the title is empty.
        return QString();
    }
    // Avoids a doubled title: title "Lots" with child "Lots" gives "Lots", while child "Balance"
    // gives "Lots – Balance".
    if (crumb.childName.isEmpty() || crumb.childName == crumb.title)
        return crumb.title;
    return crumb.title + QStringLiteral(" – ") + crumb.childName;
}

// A link offered on a dashboard's placeholder. Both languages are kept, since tx() is called when
// the label is needed. The pointers are to string literals, so a copy of the struct stays valid.
struct SectionLink
{
    const char *dashboard;
    const char *pageName;
    const char *location;
    const char *english;
    const char *french;
};

// A dashboard may have several rows, as ProductDashboardPage does, and its links are added in row
// order. `pageName` must match the registered name, or the link is not shown.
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

} // namespace

// std::any_cast matches the exact type, so each integer type is tried by itself. JSON 5 gives 5,
// but JSON 5.0, JSON "5" and a QString "5" give nothing.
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

// Numbers are not turned into text, and a std::string or a char pointer gives nothing either.
std::optional<QString> textOf(const std::any &value)
{
    if (const auto *v = std::any_cast<QString>(&value))
        return *v;
    if (const auto *v = std::any_cast<nlohmann::json>(&value); v && v->is_string())
        return QString::fromStdString(v->get<std::string>());
    return std::nullopt;
}

// The pointer leads into `value` itself, so it is valid only as long as that std::any lives
// unchanged.
const nlohmann::json *jsonObjectOf(const std::any &value)
{
    const auto *v = std::any_cast<nlohmann::json>(&value);
    return v && v->is_object() ? v : nullptr;
}

// All or nothing: one item that does not decode rejects the whole list. An empty list is still a
// result, distinct from nothing, and savedPositionList() relies on that to tell "no filters" from
// "no usable extra".
std::optional<QList<SearchFilter>> filtersOf(const std::any &value)
{
    if (const auto *filters = std::any_cast<QList<SearchFilter>>(&value))
        return *filters;
    QList<SearchFilter> filters;
    // Appends one decoded filter and reports whether it could, so both loops can stop at the first
    // bad item.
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
        // Each JSON item is wrapped in a std::any because recordOf() reads its input from one.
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
    // Leaves a trace of the location in the log, while the user gets the error page instead of a
    // null widget.
    qWarning().noquote() << "Route" << state.location
                         << "cannot open its page from the extra it was given";
    return new NotFoundView;
}

// Created on first use, so a registration may come at any time, before the route table exists too.
QHash<QString, AppRoutes::PageFactory> &registeredPages()
{
    static QHash<QString, AppRoutes::PageFactory> pages;
    return pages;
}

// The page of that name: its registered builder, else a placeholder.
QWidget *placeholder(Router &router,
                     const char *pageName,
                     const RouteState &state,
                     PageArguments arguments)
{
    // The registry is keyed by QString, and the name serves below as the placeholder's name as
    // well.
    const QString name = QString::fromLatin1(pageName);
    const auto found = registeredPages().constFind(name);
    // A builder may decline by returning null, for example when its value has another type. The
    // code then goes on as if none were registered.
    if (found != registeredPages().cend())
        if (QWidget *page = (*found)(router, state, arguments))
            return page;
    // The arguments are moved only now, after a builder that declined has had its look at them.
    auto *page = new PlaceholderPage(name, state.location, std::move(arguments));
    // A function is given rather than a text, so the title can be worked out again. The query is
    // cut first: "/sale/list?x=1" becomes "/sale/list".
    page->setTitleSource(
        [path = state.location.section(QLatin1Char('?'), 0, 0)] { return placeholderTitle(path); });
    // A dashboard still to come leads to the lists of its section that are there.
    for (const SectionLink &link : sectionLinks())
        if (name == QLatin1String(link.dashboard) && registeredPages().contains(link.pageName))
            page->addLink([link] { return tx(link.english, link.french); },
                          [page, location = QString::fromLatin1(link.location)] {
                              // The router is found from the page when the link is followed, and
                              // nothing happens if the page is under none.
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
    // The builder gets empty arguments here, so this suits pages that need nothing from the
    // navigation.
    const auto found = registeredPages().constFind(QString::fromLatin1(pageName));
    if (found != registeredPages().cend())
        if (QWidget *page = (*found)(router, state, {}))
            return page;
    // Runs when no builder is registered or when the one registered returned null.
    return build();
}

RouteDefinition page(const char *path, const char *pageName)
{
    // The lambda keeps the bare `pageName` pointer, so the name must outlive the route. A string
    // literal does.
    return RouteDefinition::page(QString::fromLatin1(path),
                                 [pageName](Router &router, const RouteState &state) {
                                     return placeholder(router, pageName, state);
                                 });
}

RouteDefinition listPage(const char *path, const char *pageName)
{
    return RouteDefinition::page(QString::fromLatin1(path),
                                 [pageName](Router &router, const RouteState &state) {
                                     // The placeholder is watched as well, so the route behaves
                                     // the same whether or not a builder exists.
                                     QWidget *shown = placeholder(router, pageName, state);
                                     new UncoveredPageWatcher(shown, [shown] {
                                         // This kind hands its page no controller, so the lists
                                         // are reached through the shown widget.
                                         ZavoDataListBase::reloadShownIn(shown);
                                     });
                                     return shown;
                                 });
}

RouteDefinition kindPage(const char *path, const char *pageName, const char *kind)
{
    // Lets several routes share one page name: "ThirdPartyPalmaresPage" is opened with kind "C"
    // under /customer and "S" under /supplier.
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

// A detail page taking an integer id.
RouteDefinition integerPage(const char *path,
                            const char *pageName,
                            WithoutExtra withoutExtra)
{
    return RouteDefinition::page(
        QString::fromLatin1(path), [=](Router &router, const RouteState &state) -> QWidget * {
            PageArguments arguments;
            // Both conditions are needed. Without an extra and with `unusable`, the code goes on
            // to integerOf(), which finds nothing and leads to the error page. An extra of the
            // wrong type never opens a new record.
            if (!state.extra.has_value() && withoutExtra == WithoutExtra::opensNew) {
                arguments.isNew = true;
                return placeholder(router, pageName, state, std::move(arguments));
            }
            const auto id = integerOf(state.extra);
            if (!id)
                return unusableExtra(state);
            // Stored as qint64 even when the extra was an int or JSON, so a page builder has a
            // single type to cast to.
            arguments.value = *id;
            arguments.valueText = QString::number(*id);
            return placeholder(router, pageName, state, std::move(arguments));
        });
}

RouteDefinition codePage(const char *path,
                         const char *pageName,
                         WithoutExtra withoutExtra)
{
    return RouteDefinition::page(
        QString::fromLatin1(path), [=](Router &router, const RouteState &state) -> QWidget * {
            // Same rule as integerPage(): a new record needs both a missing extra and `opensNew`.
            if (!state.extra.has_value() && withoutExtra == WithoutExtra::opensNew) {
                PageArguments arguments;
                arguments.isNew = true;
                return placeholder(router, pageName, state, std::move(arguments));
            }
            // An empty text passes this check, since only the type is tested.
            const auto code = textOf(state.extra);
            if (!code)
                return unusableExtra(state);
            PageArguments arguments;
            arguments.value = *code;
            arguments.valueText = *code;
            return placeholder(router, pageName, state, std::move(arguments));
        });
}

// A detail page whose record class comes with its page: until then the page
// takes the record's JSON object as it is.
RouteDefinition jsonRecordPage(const char *path,
                               const char *pageName,
                               WithoutExtra withoutExtra)
{
    return RouteDefinition::page(
        QString::fromLatin1(path), [=](Router &router, const RouteState &state) -> QWidget * {
            PageArguments arguments;
            // A JSON null is an extra that has a value, so it does not open a new record but ends
            // in unusableExtra().
            if (!state.extra.has_value() && withoutExtra == WithoutExtra::opensNew) {
                arguments.isNew = true;
                return placeholder(router, pageName, state, std::move(arguments));
            }
            const nlohmann::json *object = jsonObjectOf(state.extra);
            if (!object)
                return unusableExtra(state);
            // Copies the object, as `object` points into the navigation's state.
            arguments.value = *object;
            arguments.valueText = QString::fromStdString(object->dump());
            return placeholder(router, pageName, state, std::move(arguments));
        });
}

// A map of required keys, each an integer or a text.
RouteDefinition mapPage(const char *path, const char *pageName, QList<RequiredKey> keys)
{
    return RouteDefinition::page(QString::fromLatin1(path),
                                 [=](Router &router, const RouteState &state) -> QWidget * {
                                     const nlohmann::json *object = jsonObjectOf(state.extra);
                                     if (!object)
                                         return unusableExtra(state);
                                     // One missing or mistyped key rejects the whole map. Keys
                                     // beyond the required ones are let through and reach the
                                     // page.
                                     for (const RequiredKey &key : keys) {
                                         const auto found = object->find(key.name);
                                         // The end test comes first because the type tests
                                         // dereference `found`. With integer keys year and month,
                                         // {"year": 2024, "month": "5"} fails on the month.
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
    // Compared with the state's full path, so it must be the section's complete path, as
    // "/supplier/attribute" is for "attribute" inside "supplier".
    const QString own = QString::fromLatin1(fullPath);
    // A null default leaves the target unset, and the section then does not redirect at all.
    // /stock is declared that way.
    const std::optional<QString> target = defaultPage ? std::optional<QString>(
                                              QString::fromLatin1(defaultPage))
                                                      : std::nullopt;
    return RouteDefinition::redirecting(
        QString::fromLatin1(path),
        [own, target](const RouteState &state) -> std::optional<QString> {
            // The redirect is also asked about pages inside the section. For /sale/list the paths
            // differ and the navigation goes on, while /sale itself goes to /sale/dashboard.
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
    // The section's own redirect is taken out before the field is overwritten, so that the guard
    // can still call it.
    Redirect own = std::move(route.redirect);
    route.redirect = [own, session](const RouteState &state) -> std::optional<QString> {
        // The user is read at each navigation, so a change of user counts from the next one. An
        // unset function counts as nobody signed in, since calling it would throw.
        const User *user = session.user ? session.user() : nullptr;
        if (!user || !user->isAdmin())
            return QStringLiteral("/dashboard/home");
        // Runs only for an administrator, who is then taken from /settings to /settings/dashboard
        // like in any other section.
        return own ? own(state) : std::nullopt;
    };
    return route;
}

} // namespace zavo::route_kinds
