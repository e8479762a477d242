#include "app_vat_pages.h"

#include "app_routes.h"
#include "pages/tax/vat_page.h"
#include "router/page_arguments.h"

namespace zavo {

void registerVatPages()
{
    AppRoutes::registerPage(QStringLiteral("VatPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new VatPage;
                            });
}

} // namespace zavo
