#include "services/dashboard/dashboard_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kService = "DashboardService";
}

QFuture<ZavoResponseDTO<DashboardHome>> DashboardService::getDashboardHome()
{
    return serviceCall<DashboardHome>(kService,
                                      "getDashboardHome",
                                      ServiceRequest::get("/Dashboard/Home"));
}

QFuture<ZavoResponseDTO<DashboardOperatorHome>> DashboardService::getDashboardOperatorHome()
{
    return serviceCall<DashboardOperatorHome>(kService,
                                              "getDashboardOperatorHome",
                                              ServiceRequest::get("/Dashboard/Home/Operator"));
}

QFuture<ZavoResponseDTO<DashboardSupplier>> DashboardService::getDashboardSupplier()
{
    return serviceCall<DashboardSupplier>(kService,
                                          "getDashboardSupplier",
                                          ServiceRequest::get("/Dashboard/Supplier"));
}

QFuture<ZavoResponseDTO<DashboardCustomer>> DashboardService::getDashboardCustomer()
{
    return serviceCall<DashboardCustomer>(kService,
                                          "getDashboardCustomer",
                                          ServiceRequest::get("/Dashboard/Customer"));
}

QFuture<ZavoResponseDTO<DashboardProduct>> DashboardService::getDashboardProduct()
{
    return serviceCall<DashboardProduct>(kService,
                                         "getDashboardProduct",
                                         ServiceRequest::get("/Dashboard/Product"));
}

QFuture<ZavoResponseDTO<DashboardSale>> DashboardService::getDashboardSale()
{
    return serviceCall<DashboardSale>(kService,
                                      "getDashboardSale",
                                      ServiceRequest::get("/Dashboard/Sale"));
}

QFuture<ZavoResponseDTO<DashboardArrival>> DashboardService::getDashboardArrival()
{
    return serviceCall<DashboardArrival>(kService,
                                         "getDashboardArrival",
                                         ServiceRequest::get("/Dashboard/Arrival"));
}

} // namespace zavo
