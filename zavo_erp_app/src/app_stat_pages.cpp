#include "app_stat_pages.h"

#include "app_route_kinds.h"
#include "app_routes.h"
#include "models/statistic/stat_dashboard.h"
#include "notifier/stat/stat_dashboard_notifier.h"
#include "pages/stat/stat_dashboard_page.h"
#include "pages/stat/stat_dashboards/widget_builder_dialog.h"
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
}

} // namespace zavo
