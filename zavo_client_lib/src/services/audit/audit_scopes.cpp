#include "services/audit/audit_scopes.h"

#include <zavo_shared/audit_vocabulary.h>

#include <string_view>
#include <utility>

namespace zavo {

namespace {

namespace region = zavo::shared::audit::region;
namespace table = zavo::shared::audit::table;

QString text(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

AuditScope ofTable(std::string_view area, std::string_view tableName)
{
    AuditScope scope;
    scope.region = text(area);
    scope.tables = QList<QString>{text(tableName)};
    return scope;
}

} // namespace

namespace AuditScopes {

// A document's history: every table of its region; within one change, the
// header first, then the lines, what hangs on a line, and the totals.
AuditScope sale()
{
    AuditScope scope;
    scope.region = text(region::sale);
    const std::pair<std::string_view, int> order[]{{table::saleHeader, 0},
                                                   {table::saleDetail, 10},
                                                   {table::saleOrderDetail, 20},
                                                   {table::saleQuoteDetail, 21},
                                                   {table::saleRemainderDetail, 22},
                                                   {table::saleDetailDeposit, 23},
                                                   {table::saleDetailTax, 30},
                                                   {table::saleDetailUnitFee, 31},
                                                   {table::saleDetailExtension, 32},
                                                   {table::saleDetailPart, 33},
                                                   {table::saleDetailParcel, 34},
                                                   {table::saleVatBreakdown, 40},
                                                   {table::saleUnitCost, 41},
                                                   {table::saleTotalCost, 42}};
    for (const auto &[name, rank] : order)
        scope.tableOrder.insert(text(name), rank);
    scope.search = &AuditService::searchSaleAudits;
    return scope;
}

AuditScope arrival()
{
    AuditScope scope;
    scope.region = text(region::arrival);
    scope.tableOrder = {{text(table::arrivalHeader), 0}, {text(table::arrivalDetail), 10}};
    scope.search = &AuditService::searchArrivalAudits;
    return scope;
}

AuditScope movement()
{
    AuditScope scope;
    scope.region = text(region::movement);
    scope.tableOrder = {{text(table::movementHeader), 0}, {text(table::movementDetail), 10}};
    scope.search = &AuditService::searchMovementAudits;
    return scope;
}

AuditScope lot()
{
    return ofTable(region::stock, table::lot);
}

AuditScope product()
{
    return ofTable(region::product, table::product);
}

AuditScope customer()
{
    return ofTable(region::customer, table::customer);
}

AuditScope supplier()
{
    return ofTable(region::supplier, table::supplier);
}

AuditScope tariff()
{
    return ofTable(region::tariff, table::tariff);
}

AuditScope conditionalPrice()
{
    return ofTable(region::tariff, table::conditionalPrice);
}

AuditScope baseTariff()
{
    return ofTable(region::tariff, table::baseTariff);
}

AuditScope profile()
{
    return ofTable(region::user, table::profile);
}

AuditScope modules()
{
    AuditScope scope;
    scope.region = text(region::module);
    return scope;
}

} // namespace AuditScopes

namespace AuditTables {
QString saleHeader() { return text(table::saleHeader); }
QString saleDetail() { return text(table::saleDetail); }
QString arrivalHeader() { return text(table::arrivalHeader); }
QString arrivalDetail() { return text(table::arrivalDetail); }
QString movementHeader() { return text(table::movementHeader); }
QString movementDetail() { return text(table::movementDetail); }
QString lot() { return text(table::lot); }
QString product() { return text(table::product); }
QString customer() { return text(table::customer); }
QString supplier() { return text(table::supplier); }
QString tariff() { return text(table::tariff); }
QString conditionalPrice() { return text(table::conditionalPrice); }
QString baseTariff() { return text(table::baseTariff); }
QString profile() { return text(table::profile); }
} // namespace AuditTables

} // namespace zavo
