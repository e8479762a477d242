#pragma once

#include "models/dashboard/dashboard_arrival.h"
#include "models/dashboard/dashboard_customer.h"
#include "models/dashboard/dashboard_home.h"
#include "models/dashboard/dashboard_operator_home.h"
#include "models/dashboard/dashboard_product.h"
#include "models/dashboard/dashboard_sale.h"
#include "models/dashboard/dashboard_supplier.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of the server resource "/Dashboard": the figures of the home,
// supplier, customer and product dashboards, computed by the server.
class DashboardService
{
public:
    DashboardService() = delete;

    static QFuture<ZavoResponseDTO<DashboardHome>> getDashboardHome();
    static QFuture<ZavoResponseDTO<DashboardOperatorHome>> getDashboardOperatorHome();
    static QFuture<ZavoResponseDTO<DashboardSupplier>> getDashboardSupplier();
    static QFuture<ZavoResponseDTO<DashboardCustomer>> getDashboardCustomer();
    static QFuture<ZavoResponseDTO<DashboardProduct>> getDashboardProduct();
    static QFuture<ZavoResponseDTO<DashboardSale>> getDashboardSale();
    static QFuture<ZavoResponseDTO<DashboardArrival>> getDashboardArrival();
};

} // namespace zavo
