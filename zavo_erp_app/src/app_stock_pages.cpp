#include "app_stock_pages.h"

#include "app_routes.h"
#include "models/json/codec.h"
#include "pages/stock/stock_movement_detail_page.h"
#include "pages/stock/stock_movement_list_page.h"
#include "router/page_arguments.h"

#include <nlohmann/json.hpp>

namespace zavo {

void registerStockPages()
{
    AppRoutes::registerPage(QStringLiteral("StockMovementListPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new StockMovementListPage;
                            });
    AppRoutes::registerPage(QStringLiteral("StockMovementDetailPage"),
                            [](Router &,
                               const RouteState &,
                               const PageArguments &arguments) -> QWidget * {
                                std::optional<MovementHeader> movement;
                                if (const auto *object = std::any_cast<nlohmann::json>(
                                        &arguments.value)) {
                                    try {
                                        movement = json::decode<MovementHeader>(*object);
                                    } catch (const json::DecodeError &) {
                                        // Only the identifier is needed: the page reads the rest.
                                        MovementHeader byId;
                                        byId.id = object->value("id", qint64(0));
                                        movement = byId;
                                    }
                                }
                                return new StockMovementDetailPage(movement);
                            });
}

} // namespace zavo
