/*
 * Fetches each dashboard as one finished model through a GET without parameters. The methods
 * differ in three things that must be kept in step when one is copied or changed: the template
 * argument that types the payload, the method name and the path. Nothing is computed or stored
 * here, so the dashboards can be loaded in any order and independently of each other.
 */
#include "services/dashboard/dashboard_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
// Shared first argument of the serviceCall uses below.
constexpr const char *kDashboardService = "DashboardService";
}

QFuture<ZavoResponseDTO<DashboardHome>> DashboardService::getDashboardHome()
{
    return serviceCall<DashboardHome>(kDashboardService,
                                      "getDashboardHome",
                                      ServiceRequest::get("/Dashboard/Home"));
}

QFuture<ZavoResponseDTO<DashboardOperatorHome>> DashboardService::getDashboardOperatorHome()
{
    // The path lies under "/Dashboard/Home", but the payload is its own type, so this answer
    // cannot stand in for the one of getDashboardHome.
    return serviceCall<DashboardOperatorHome>(kDashboardService,
                                              "getDashboardOperatorHome",
                                              ServiceRequest::get("/Dashboard/Home/Operator"));
}

QFuture<ZavoResponseDTO<DashboardSupplier>> DashboardService::getDashboardSupplier()
{
    return serviceCall<DashboardSupplier>(kDashboardService,
                                          "getDashboardSupplier",
                                          ServiceRequest::get("/Dashboard/Supplier"));
}

QFuture<ZavoResponseDTO<DashboardCustomer>> DashboardService::getDashboardCustomer()
{
    return serviceCall<DashboardCustomer>(kDashboardService,
                                          "getDashboardCustomer",
                                          ServiceRequest::get("/Dashboard/Customer"));
}

QFuture<ZavoResponseDTO<DashboardProduct>> DashboardService::getDashboardProduct()
{
    return serviceCall<DashboardProduct>(kDashboardService,
                                         "getDashboardProduct",
                                         ServiceRequest::get("/Dashboard/Product"));
}

QFuture<ZavoResponseDTO<DashboardSale>> DashboardService::getDashboardSale()
{
    // No period or other filter is sent, so a caller cannot narrow the figures from here; the same
    // holds for the other dashboards.
    return serviceCall<DashboardSale>(kDashboardService,
                                      "getDashboardSale",
                                      ServiceRequest::get("/Dashboard/Sale"));
}

QFuture<ZavoResponseDTO<DashboardArrival>> DashboardService::getDashboardArrival()
{
    return serviceCall<DashboardArrival>(kDashboardService,
                                         "getDashboardArrival",
                                         ServiceRequest::get("/Dashboard/Arrival"));
}

} // namespace zavo
