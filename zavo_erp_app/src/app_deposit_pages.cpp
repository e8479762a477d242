#include "app_deposit_pages.h"

#include "app_routes.h"
#include "pages/deposit/deposit_product_list_page.h"
#include "pages/deposit/deposit_return_list_page.h"
#include "router/page_arguments.h"

namespace zavo {

void registerDepositPages()
{
    AppRoutes::registerPage(QStringLiteral("DepositProductListPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new DepositProductListPage;
                            });
    AppRoutes::registerPage(QStringLiteral("DepositReturnListPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new DepositReturnListPage;
                            });
}

} // namespace zavo
