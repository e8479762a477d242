/*
 * Puts the builders of the accounting, cost and Intrastat pages in the route table, each under its
 * page name, and takes them out again when the context is destroyed. A builder runs when its page
 * is asked for and passes on what that page needs from the route's arguments. Only the accounting
 * dashboard depends on the context, which it reaches through a guarded pointer.
 */
#include "app_accounting_pages.h"

#include "app_routes.h"
#include "models/module/module_code.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "pages/accounting/accounting_dashboard_page.h"
#include "pages/accounting/vat_line_accounting_breakdown_list_page.h"
#include "pages/cost/cost_dashboard_page.h"
#include "pages/cost/cost_list_modal.h"
#include "pages/intrastat/intrastat_detail_page.h"
#include "pages/intrastat/intrastat_list_modal.h"
#include "router/page_arguments.h"

#include <QObject>
#include <QPointer>

#include <nlohmann/json.hpp>

namespace zavo {

void registerAccountingPages(AppContext &context)
{
    // A null builder clears the entry. The names must match those registered below, letter for
    // letter, and a page added there needs its line here too, or its builder stays in the table
    // after the context has gone.
    QObject::connect(&context, &QObject::destroyed, [] {
        AppRoutes::registerPage(QStringLiteral("AccountingDashboardPage"), nullptr);
        AppRoutes::registerPage(QStringLiteral("VatLineAccountingBreakdownListPage"), nullptr);
        AppRoutes::registerPage(QStringLiteral("CostDashboardPage"), nullptr);
        AppRoutes::registerPage(QStringLiteral("CostListModal"), nullptr);
        AppRoutes::registerPage(QStringLiteral("IntrastatListModal"), nullptr);
        AppRoutes::registerPage(QStringLiteral("IntrastatDetailPage"), nullptr);
    });
    // Turns null by itself when the context is destroyed, so the builder and the page made by it
    // can hold it without keeping a dangling pointer.
    QPointer<AppContext> guard(&context);
    AppRoutes::registerPage(QStringLiteral("AccountingDashboardPage"),
                            [guard](Router &, const RouteState &, const PageArguments &) {
                                // The page gets a question to ask, not an answer fixed now: each
                                // call reads the module's current state, and gives false once the
                                // context has gone.
                                return new AccountingDashboardPage([guard] {
                                    return guard && guard->modules().isActive(ModuleCode::quadra);
                                });
                            });
    AppRoutes::registerPage(QStringLiteral("VatLineAccountingBreakdownListPage"),
                            [](Router &, const RouteState &, const PageArguments &arguments) {
                                return new VatLineAccountingBreakdownListPage(arguments.valueText);
                            });
    AppRoutes::registerPage(QStringLiteral("CostDashboardPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new CostDashboardPage;
                            });
    AppRoutes::registerPage(QStringLiteral("CostListModal"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new CostListModal;
                            });
    AppRoutes::registerPage(QStringLiteral("IntrastatListModal"),
                            [](Router &, const RouteState &, const PageArguments &arguments) {
                                // Without list arguments the modal gets an empty function, which
                                // must be tested before it is called.
                                return new IntrastatListModal(arguments.list ? arguments.list->escapeAction
                                                                             : std::function<void()>());
                            });
    AppRoutes::registerPage(QStringLiteral("IntrastatDetailPage"),
                            [](Router &, const RouteState &, const PageArguments &arguments) {
                                const auto *period = std::any_cast<nlohmann::json>(&arguments.value);
                                // A missing key takes its default: {"year": 2024, "month": 3}
                                // opens year 2024, month 3, with an empty flow. A key present with
                                // a value of the wrong type throws instead.
                                return new IntrastatDetailPage(period->value("year", 0),
                                                               period->value("month", 1),
                                                               QString::fromStdString(period->value("flow", std::string())));
                            });
}

} // namespace zavo
