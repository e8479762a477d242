#include "app_inventory_pages.h"

#include "app_routes.h"
#include "pages/inventory/inventory_detail_page.h"
#include "pages/inventory/inventory_list_page.h"
#include "router/page_arguments.h"

namespace zavo {

void registerInventoryPages()
{
    AppRoutes::registerPage(QStringLiteral("InventoryListPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new InventoryListPage;
                            });
    // The route gives the inventory as a record (decoded from its JSON when so given).
    AppRoutes::registerPage(QStringLiteral("InventoryDetailPage"),
                            [](Router &, const RouteState &, const PageArguments &arguments)
                                -> QWidget * {
                                const auto *inventory = std::any_cast<Inventory>(&arguments.value);
                                if (!inventory)
                                    return nullptr;
                                return new InventoryDetailPage(*inventory);
                            });
}

} // namespace zavo
