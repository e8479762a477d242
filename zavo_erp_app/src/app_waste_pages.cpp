#include "app_waste_pages.h"

#include "app_routes.h"
#include "pages/waste/waste_declaration_detail_page.h"
#include "pages/waste/waste_declaration_list_page.h"
#include "router/page_arguments.h"

namespace zavo {

void registerWastePages()
{
    AppRoutes::registerPage(QStringLiteral("WasteDeclarationListPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new WasteDeclarationListPage;
                            });
    // The route gives the declaration's chrono.
    AppRoutes::registerPage(QStringLiteral("WasteDeclarationDetailPage"),
                            [](Router &,
                               const RouteState &,
                               const PageArguments &arguments) -> QWidget * {
                                const auto *chrono = std::any_cast<qint64>(&arguments.value);
                                if (!chrono)
                                    return nullptr;
                                return new WasteDeclarationDetailPage(*chrono);
                            });
}

} // namespace zavo
