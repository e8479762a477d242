#include "app_stat_pages.h"

#include "app_route_kinds.h"
#include "app_routes.h"
#include "models/statistic/stat_dashboard.h"
#include "notifier/stat/stat_dashboard_notifier.h"
#include "pages/stat/stat_dashboard_page.h"
#include "pages/stat/stat_dashboards/widget_builder_dialog.h"
#include "pages/stat/reports/product_history_page.h"
#include "pages/stat/reports/product_palmares_page.h"
#include "pages/stat/reports/stat_sells_pages.h"
#include "pages/stat/reports/third_party_comparative_page.h"
#include "pages/stat/reports/third_party_fidelity_state_page.h"
#include "pages/stat/reports/third_party_palmares_page.h"
#include "pages/stat/stat_list_page.h"
#include "router/page_arguments.h"

#include <QPointer>

namespace zavo {

namespace {

// The template's widgets; an entry that is no widget counts as absent.
QList<StatWidget> widgetsOf(const std::optional<QList<std::any>> &values)
{
    QList<StatWidget> out;
    if (!values)
        return out;
    for (const std::any &value : *values) {
        if (const auto widget = route_kinds::recordOf<StatWidget>(value))
            out.append(*widget);
    }
    return out;
}

} // namespace

void registerStatPages()
{
    StatDashboardPage::setWidgetBuilder([](StatDashboardPage *page, std::optional<StatWidget> existing) {
        QPointer<StatDashboardNotifier> notifier(page->notifier());
        WidgetBuilderDialog::open(
            page,
            [notifier](const StatWidget &widget) {
                if (notifier)
                    notifier->addWidget(widget);
            },
            std::move(existing),
            [notifier](const StatWidget &widget) {
                if (notifier)
                    notifier->editWidget(widget);
            },
            page->notifier()->dateRange());
    });
    AppRoutes::registerPage(QStringLiteral("StatListPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new StatListPage;
                            });
    AppRoutes::registerPage(QStringLiteral("StatDashboardPage"),
                            [](Router &, const RouteState &, const PageArguments &arguments) {
                                const StatViewArguments view = arguments.statView.value_or(StatViewArguments{});
                                return new StatDashboardPage(route_kinds::recordOf<StatDashboard>(view.dashboard),
                                                             view.initialFolderId,
                                                             view.initialName,
                                                             widgetsOf(view.initialWidgets));
                            });
    AppRoutes::registerPage(QStringLiteral("ProductPalmaresPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new ProductPalmaresPage;
                            });
    AppRoutes::registerPage(QStringLiteral("ThirdPartyPalmaresPage"),
                            [](Router &, const RouteState &, const PageArguments &arguments) {
                                return new ThirdPartyPalmaresPage(
                                    arguments.kind.value_or(QString()));
                            });
    AppRoutes::registerPage(QStringLiteral("ThirdPartyComparativeNN1Page"),
                            [](Router &, const RouteState &, const PageArguments &arguments) {
                                return new ThirdPartyComparativeNN1Page(
                                    arguments.kind.value_or(QString()));
                            });
    AppRoutes::registerPage(QStringLiteral("ThirdPartyFidelityStatePage"),
                            [](Router &, const RouteState &, const PageArguments &arguments) {
                                return new ThirdPartyFidelityStatePage(
                                    arguments.kind.value_or(QString()));
                            });
    AppRoutes::registerPage(QStringLiteral("CustomerSellsByFamilyPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new CustomerSellsByFamilyPage;
                            });
    AppRoutes::registerPage(QStringLiteral("ProductSalesHistoryPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new ProductSalesHistoryPage;
                            });
    AppRoutes::registerPage(QStringLiteral("ProductArrivalsHistoryPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new ProductArrivalsHistoryPage;
                            });
    AppRoutes::registerPage(QStringLiteral("ProductSellsByCategoryPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new ProductSellsByCategoryPage;
                            });
}

} // namespace zavo
