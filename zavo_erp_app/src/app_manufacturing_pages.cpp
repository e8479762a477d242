/*
 * Adds builders for the production order list and sheet to the route table's registry, which
 * placeholder() consults by name when a route opens. Neither builder holds an application context,
 * so nothing has to be taken back later.
 */
#include "app_manufacturing_pages.h"

#include "app_routes.h"
#include "pages/manufacturing/manufacturing_production_detail_page.h"
#include "pages/manufacturing/manufacturing_production_list_modal.h"
#include "router/page_arguments.h"

namespace zavo {

void registerManufacturingPages()
{
    AppRoutes::registerPage(QStringLiteral("ManufacturingProductionListModal"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new ManufacturingProductionListModal;
                            });
    // The route gives the order as a record (decoded from its JSON when so given).
    AppRoutes::registerPage(QStringLiteral("ManufacturingProductionDetailPage"),
                            [](Router &,
                               const RouteState &,
                               const PageArguments &arguments) -> QWidget * {
                                const auto *order = std::any_cast<ManufacturingProduction>(
                                    &arguments.value);
                                // Reached when the value is empty or not exactly a
                                // ManufacturingProduction. A null makes placeholder() show a
                                // PlaceholderPage instead. An order reread by id may arrive with
                                // just its id set.
                                if (!order)
                                    return nullptr;
                                return new ManufacturingProductionDetailPage(*order);
                            });
}

} // namespace zavo
