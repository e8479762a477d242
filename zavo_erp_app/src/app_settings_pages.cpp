#include "app_settings_pages.h"

#include "app_routes.h"
#include "pages/settings/general_settings_page.h"
#include "router/page_arguments.h"

namespace zavo {

void registerSettingsPages()
{
    AppRoutes::registerPage(QStringLiteral("GeneralSettingsPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new GeneralSettingsPage;
                            });
}

} // namespace zavo
