#include "app_drm_pages.h"

#include "app_routes.h"
#include "pages/drm/drm_detail_page.h"
#include "pages/drm/drm_list_modal.h"
#include "router/page_arguments.h"

#include <nlohmann/json.hpp>

namespace zavo {

void registerDrmPages()
{
    AppRoutes::registerPage(QStringLiteral("DRMListModal"),
                            [](Router &, const RouteState &, const PageArguments &arguments) {
                                std::function<void()> escape;
                                if (arguments.list)
                                    escape = arguments.list->escapeAction;
                                return new DRMListModal(std::move(escape));
                            });
    // The route checked that the extra holds an integer year and month.
    AppRoutes::registerPage(QStringLiteral("DRMDetailPage"),
                            [](Router &, const RouteState &, const PageArguments &arguments)
                                -> QWidget * {
                                const auto *period = std::any_cast<nlohmann::json>(&arguments.value);
                                if (!period)
                                    return nullptr;
                                return new DRMDetailPage(period->at("year").get<int>(),
                                                         period->at("month").get<int>());
                            });
}

} // namespace zavo
