#pragma once

#include "router/router.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace zavo {

class AppContext;
struct PageArguments;
struct User;
struct UserPreferences;

// What the route table reads of the session: the signed-in user (none when
// nobody is signed in; the sign-in guard tests it) and his preferences (the
// base filters of the main lists).
struct RouteSession
{
    std::function<const User *()> user;
    std::function<UserPreferences()> preferences;
};

// The application's one map from locations to pages.
//
// Extras: detail pages get their record or identifier as the navigation's
// extra, never in the location. A record comes as an instance of its class or
// as its JSON object (an nlohmann::json object), identifiers as bare values
// (qint64 or int ids, QString codes). A detail route whose extra it cannot use
// shows the error page.
class AppRoutes
{
public:
    static RouterConfig config(AppContext &context, RouteSession session);

    // Builds a page of the table by its name ("LoginPage", "SaleDetailPage")
    // from what the route gives it. Pages not registered show a
    // PlaceholderPage with their route and arguments.
    using PageFactory = std::function<
        QWidget *(Router &router, const RouteState &state, const PageArguments &arguments)>;
    static void registerPage(const QString &pageName, PageFactory factory);
    // The names of the pages registered now.
    static QStringList registeredPageNames();

    // Keys of the five saved list positions.
    static constexpr const char *kSaleList = "sale_list";
    static constexpr const char *kArrivalList = "arrival_list";
    static constexpr const char *kProductList = "product_list";
    static constexpr const char *kSupplierList = "supplier_list";
    static constexpr const char *kCustomerList = "customer_list";

    // Every location that shows a page, in table order.
    static QStringList pageLocations();
};

} // namespace zavo
