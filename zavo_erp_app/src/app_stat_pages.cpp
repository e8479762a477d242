#include "app_stat_pages.h"

#include "app_routes.h"
#include "pages/stat/stat_list_page.h"
#include "router/page_arguments.h"

namespace zavo {

void registerStatPages()
{
    AppRoutes::registerPage(QStringLiteral("StatListPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new StatListPage;
                            });
}

} // namespace zavo
