#include "domains/domains.h"

namespace zavo::server {

// The suppliers dashboard's figures (supplier_dashboard.cpp).
Domain supplierDashboardDomain();

// Completes the demo data once the purchases have made their lots.
Domain stockLotDemoDomain();
// Production orders and recipes (manufacturing_orders.cpp).
Domain manufacturingDomain();
// The counters of the product dashboard.
Domain productDashboardDomain();
// The cost referential of fees and charges.
Domain costsDomain();
// The counters of the sales and purchases homes.
Domain homeDashboardsDomain();
// The fixed statistics reports (statistics.cpp).
Domain statisticsDomain();
// The demo folder's past, written before the day's scripted documents.
Domain demoHistoryDomain();
// The demo products' prices, from the purchases of the whole folder.
Domain demoPricesDomain();

std::vector<Domain> builtInDomains(bool testAdmin)
{
    std::vector<Domain> domains{systemDomain(),
                                signInDomain(),
                                usersDomain(),
                                companyDomain(),
                                configurationDomain()};
    domains.push_back(userProfilesDomain());
    domains.push_back(userTokensDomain());
    domains.push_back(customersDomain());
    domains.push_back(productsDomain());
    domains.push_back(depositProductsDomain());
    domains.push_back(inventoriesDomain());
    domains.push_back(deliveryVehiclesDomain());
    domains.push_back(deliveryRoundsDomain());
    domains.push_back(depositReturnsDomain());
    domains.push_back(suppliersDomain());
    domains.push_back(tariffsDomain());
    domains.push_back(mailDomain());
    domains.push_back(auditDomain());
    domains.push_back(representativeDelegationsDomain());
    domains.push_back(valueListsDomain());
    domains.push_back(referenceTablesDomain());
    domains.push_back(demoHistoryDomain());
    domains.push_back(salesDomain());
    domains.push_back(stockDomain());
    domains.push_back(stockWarehousesDomain());
    domains.push_back(stockMovementsDomain());
    domains.push_back(arrivalsDomain());
    domains.push_back(stockLotDemoDomain());
    // Its demo orders consume the demo lots as the sales left them.
    domains.push_back(manufacturingDomain());
    // Its demo declarations throw away some of what the sales left of the demo lots.
    domains.push_back(wasteDomain());
    domains.push_back(provisioningDomain());
    domains.push_back(dashboardDomain());
    domains.push_back(customerDashboardDomain());
    domains.push_back(supplierDashboardDomain());
    domains.push_back(companyRegistryDomain());
    domains.push_back(modulesDomain());
    domains.push_back(taxesDomain());
    domains.push_back(taxProfilesDomain());
    domains.push_back(vatRatesDomain());
    domains.push_back(filesDomain());
    domains.push_back(printDomain());
    domains.push_back(importsDomain());
    domains.push_back(accountingExportsDomain());
    domains.push_back(accountingBreakdownsDomain());
    domains.push_back(intrastatDomain());
    domains.push_back(importTasksDomain());
    domains.push_back(remoteVolumesDomain());
    domains.push_back(productDashboardDomain());
    domains.push_back(costsDomain());
    domains.push_back(homeDashboardsDomain());
    domains.push_back(statisticsDomain());
    domains.push_back(geoDomain());
    domains.push_back(aiPurchaseInvoicesDomain());
    domains.push_back(b2bAdminDomain());
    domains.push_back(statDashboardsDomain());
    domains.push_back(statQueriesDomain());
    // Its demo declaration is computed from the demo documents.
    domains.push_back(drmDomain());
    domains.push_back(deliveryRunsDomain(testAdmin));
    // Last: the prices follow every purchase the steps before made.
    domains.push_back(demoPricesDomain());
    if (testAdmin)
        domains.push_back(testAdminDomain());
    return domains;
}

} // namespace zavo::server
