/*
 * Builds the scopes that tell a history view what to ask for, and the table names used to
 * recognise its entries. A scope starts from the struct's defaults, so a function sets only what
 * differs: the region always, the tables when only part of the region is wanted, and in some cases
 * a display order or a dedicated search. Both namespaces take their names from the shared audit
 * vocabulary through auditName, so names filtered on and names looked up are spelled alike. Each
 * call returns a fresh value, and no request is sent until a caller runs the scope's search.
 */
#include "services/audit/audit_scopes.h"

#include <zavo_shared/audit_vocabulary.h>

#include <string_view>
#include <utility>

namespace zavo {

namespace {

namespace auditRegion = zavo::shared::audit::region;
namespace auditTable = zavo::shared::audit::table;

// Copies the characters, so the QString does not depend on the view's lifetime.
QString auditName(std::string_view name)
{
    // The size is passed because a string_view need not end in a null character. Each byte becomes
    // one character, which suits plain ASCII names.
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// Sets the region and the tables only: the general search and an empty tableOrder stay as the
// struct defines them.
AuditScope ofTables(std::string_view area, std::initializer_list<std::string_view> tableNames)
{
    AuditScope scope;
    scope.region = auditName(area);
    QList<QString> tables;
    for (const std::string_view name : tableNames)
        tables.append(auditName(name));
    // Assigning makes the optional hold a value, even for an empty list. That differs from leaving
    // it unset, which stands for the whole region.
    scope.tables = tables;
    return scope;
}

AuditScope ofTable(std::string_view area, std::string_view tableName)
{
    return ofTables(area, {tableName});
}

} // namespace

namespace AuditScopes {

// A document's history: every table of its region; within one change, the
// header first, then the lines, what hangs on a line, and the totals.
AuditScope sale()
{
    AuditScope scope;
    scope.region = auditName(auditRegion::sale);
    // Ranks go up in groups of ten, which leaves room to add a table without renumbering. An event
    // touching saleVatBreakdown, saleDetailTax and saleHeader is shown as header (0), tax (30),
    // VAT breakdown (40).
    const std::pair<std::string_view, int> order[]{{auditTable::saleHeader, 0},
                                                   {auditTable::saleDetail, 10},
                                                   {auditTable::saleOrderDetail, 20},
                                                   {auditTable::saleQuoteDetail, 21},
                                                   {auditTable::saleRemainderDetail, 22},
                                                   {auditTable::saleDetailDeposit, 23},
                                                   {auditTable::saleDetailTax, 30},
                                                   {auditTable::saleDetailUnitFee, 31},
                                                   {auditTable::saleDetailExtension, 32},
                                                   {auditTable::saleDetailPart, 33},
                                                   {auditTable::saleDetailParcel, 34},
                                                   {auditTable::saleVatBreakdown, 40},
                                                   {auditTable::saleUnitCost, 41},
                                                   {auditTable::saleTotalCost, 42}};
    // QMap sorts by key, here the table name, so the array's own order is lost and only the rank
    // carries it. A name listed twice would keep its last rank.
    for (const auto &[name, rank] : order)
        scope.tableOrder.insert(auditName(name), rank);
    // Replaces the default searchAudits with the search dedicated to sales; the region set above
    // must belong to the same kind.
    scope.search = &AuditService::searchSaleAudits;
    return scope;
}

AuditScope arrival()
{
    AuditScope scope;
    scope.region = auditName(auditRegion::arrival);
    // Only two tables are ranked although the scope covers the whole region. A plain QMap::value()
    // gives 0 for a table missing here, which would tie with the header, so a lookup needs its own
    // default.
    scope.tableOrder = {{auditName(auditTable::arrivalHeader), 0}, {auditName(auditTable::arrivalDetail), 10}};
    scope.search = &AuditService::searchArrivalAudits;
    return scope;
}

AuditScope movement()
{
    AuditScope scope;
    scope.region = auditName(auditRegion::movement);
    scope.tableOrder = {{auditName(auditTable::movementHeader), 0}, {auditName(auditTable::movementDetail), 10}};
    scope.search = &AuditService::searchMovementAudits;
    return scope;
}

// Lots are filed under the stock region; there is no region of their own here.
AuditScope lot()
{
    return ofTable(auditRegion::stock, auditTable::lot);
}

AuditScope product()
{
    return ofTable(auditRegion::product, auditTable::product);
}

AuditScope customer()
{
    return ofTable(auditRegion::customer, auditTable::customer);
}

AuditScope supplier()
{
    return ofTable(auditRegion::supplier, auditTable::supplier);
}

// Tariffs, conditional prices and base tariffs share one region, so the table name is what keeps
// their three histories apart.
AuditScope tariff()
{
    return ofTable(auditRegion::tariff, auditTable::tariff);
}

AuditScope conditionalPrice()
{
    return ofTable(auditRegion::tariff, auditTable::conditionalPrice);
}

AuditScope baseTariff()
{
    return ofTable(auditRegion::tariff, auditTable::baseTariff);
}

AuditScope profile()
{
    return ofTable(auditRegion::user, auditTable::profile);
}

// With no tables set this takes in the whole user region, including the table that profile()
// narrows to.
AuditScope users()
{
    AuditScope scope;
    scope.region = auditName(auditRegion::user);
    return scope;
}

AuditScope delegations()
{
    AuditScope scope;
    scope.region = auditName(auditRegion::delegation);
    return scope;
}

AuditScope modules()
{
    AuditScope scope;
    scope.region = auditName(auditRegion::module);
    return scope;
}

// Covers the whole configuration region, so changes to the tables of importTasks() and
// remoteVolumes() belong to this history too.
AuditScope configuration()
{
    AuditScope scope;
    scope.region = auditName(auditRegion::configuration);
    return scope;
}

// Shares its region with vat() and taxProfiles(). Leaving the tables unset here would mix all of
// their changes into one history.
AuditScope taxes()
{
    return ofTables(auditRegion::tax,
                    {auditTable::taxThirdPartyAppliance, auditTable::taxProductAppliance, auditTable::taxEntry});
}

AuditScope taxProfiles(const QString &kind)
{
    // The comparison is exact and case-sensitive: "customer" in lower case does not match and ends
    // in the product case below.
    if (kind == QLatin1String("CUSTOMER"))
        return ofTables(auditRegion::tax,
                        {auditTable::taxCustomerProfile, auditTable::taxThirdPartyAppliance});
    if (kind == QLatin1String("SUPPLIER"))
        return ofTables(auditRegion::tax,
                        {auditTable::taxSupplierProfile, auditTable::taxThirdPartyAppliance});
    // Any other kind lands here, an empty or misspelt one included; no error is raised.
    return ofTables(auditRegion::tax, {auditTable::taxProductProfile, auditTable::taxProductAppliance});
}

AuditScope vat()
{
    return ofTables(auditRegion::tax,
                    {auditTable::vatProductAppliance, auditTable::vatThirdPartyAppliance, auditTable::vatRate});
}

AuditScope depositProducts()
{
    return ofTable(auditRegion::deposit, auditTable::depositProduct);
}

AuditScope depositReturns(bool customerReturns)
{
    // True selects the returns filed on the sale side, false those on the arrival side.
    return ofTable(auditRegion::deposit,
                   customerReturns ? auditTable::depositSaleReturn : auditTable::depositArrivalReturn);
}

AuditScope manufacturing()
{
    AuditScope scope;
    scope.region = auditName(auditRegion::manufacturing);
    // Ranks the order before what goes in (10) and what comes out (20). The search stays the
    // general one, so the region alone identifies the area.
    scope.tableOrder = {{auditName(auditTable::manufacturingProduction), 0},
                        {auditName(auditTable::manufacturingInput), 10},
                        {auditName(auditTable::manufacturingOutput), 20}};
    return scope;
}

AuditScope inventory()
{
    AuditScope scope;
    scope.region = auditName(auditRegion::inventory);
    scope.tableOrder = {{auditName(auditTable::inventoryHeader), 0},
                        {auditName(auditTable::inventoryDetail), 10}};
    scope.search = &AuditService::searchInventoryAudits;
    return scope;
}

AuditScope cost(const QString &costType, const QString &costScope, const QString &costMethod)
{
    AuditScope scope;
    scope.region = auditName(auditRegion::cost);
    // The list holds one name whatever the combination, so an unknown one does not widen the scope
    // to the whole region. The AuditTables:: prefix is required: a bare cost() would name this
    // function itself.
    scope.tables = QList<QString>{AuditTables::cost(costType, costScope, costMethod)};
    return scope;
}

AuditScope drm()
{
    AuditScope scope;
    scope.region = auditName(auditRegion::drm);
    return scope;
}

AuditScope waste()
{
    AuditScope scope = ofTables(auditRegion::waste,
                                {auditTable::wasteDeclaration, auditTable::wasteDeclarationDetail});
    // Ranks the same two tables as the filter above. A table added to one list has to be added to
    // the other: ranked but not filtered on, it would not be asked for.
    scope.tableOrder = {{auditName(auditTable::wasteDeclaration), 0},
                        {auditName(auditTable::wasteDeclarationDetail), 10}};
    return scope;
}

AuditScope importTasks()
{
    return ofTable(auditRegion::configuration, auditTable::importTask);
}

AuditScope remoteVolumes()
{
    return ofTable(auditRegion::configuration, auditTable::remoteVolume);
}

AuditScope company()
{
    AuditScope scope;
    scope.region = auditName(auditRegion::general);
    // The general region also holds mail accounts and document templates, so the table must be
    // named to keep them out.
    scope.tables = QList<QString>{auditName(auditTable::companyInfo)};
    return scope;
}

AuditScope mailAccounts()
{
    return ofTable(auditRegion::general, auditTable::mail);
}

AuditScope documentTemplates()
{
    return ofTable(auditRegion::general, auditTable::document);
}

AuditScope portalAccess()
{
    return ofTable(auditRegion::portal, auditTable::portalAccess);
}

} // namespace AuditScopes

namespace AuditTables {
// These share names with the functions of AuditScopes, such as lot() and product(). They differ
// only in return type, which C++ cannot overload on, so the two namespaces must stay separate.
QString saleHeader() { return auditName(auditTable::saleHeader); }
QString saleDetail() { return auditName(auditTable::saleDetail); }
QString arrivalHeader() { return auditName(auditTable::arrivalHeader); }
QString arrivalDetail() { return auditName(auditTable::arrivalDetail); }
QString movementHeader() { return auditName(auditTable::movementHeader); }
QString movementDetail() { return auditName(auditTable::movementDetail); }
QString lot() { return auditName(auditTable::lot); }
QString product() { return auditName(auditTable::product); }
QString customer() { return auditName(auditTable::customer); }
QString supplier() { return auditName(auditTable::supplier); }
QString tariff() { return auditName(auditTable::tariff); }
QString conditionalPrice() { return auditName(auditTable::conditionalPrice); }
QString baseTariff() { return auditName(auditTable::baseTariff); }
QString profile() { return auditName(auditTable::profile); }
QString cost(const QString &costType, const QString &costScope, const QString &costMethod)
{
    // The temporary strings live until the end of the return expression, and auditName copies the
    // name before then, so no view is left dangling.
    return auditName(auditTable::costTable(costType.toStdString(),
                                           costScope.toStdString(),
                                           costMethod.toStdString()));
}
} // namespace AuditTables

} // namespace zavo
