#pragma once

#include "services/audit/audit_service.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <string_view>

namespace zavo {

// What one history dialog asks the server for, in the names the server files
// its change events under: the region, the tables (none: every table of the
// region), the order the tables of one event are shown in, and the search.
struct AuditScope
{
    QString region;
    std::optional<QList<QString>> tables;
    QMap<QString, int> tableOrder;
    AuditService::Search search = &AuditService::searchAudits;
};

// The history dialogs' scopes, one per kind of record.
namespace AuditScopes {
AuditScope sale();
AuditScope arrival();
AuditScope movement();
AuditScope lot();
AuditScope product();
AuditScope customer();
AuditScope supplier();
AuditScope tariff();
AuditScope conditionalPrice();
AuditScope baseTariff();
AuditScope profile();
// Every user, profile and right of the folder.
AuditScope users();
AuditScope delegations();
AuditScope modules();
// Every setting of the folder, its languages and its CRM options.
AuditScope configuration();
AuditScope taxes();          // every tax's regimes and rates
AuditScope vat();            // the VAT regimes and rates
// The profiles of one kind ("CUSTOMER", "SUPPLIER", else product) and the
// regimes their entries take.
AuditScope taxProfiles(const QString &kind);
AuditScope depositProducts();
AuditScope depositReturns(bool customerReturns);
// A production order: its region, the order table first.
AuditScope manufacturing();
// One stock-take, read through the inventory history search: changes of the
// inventory itself before those of its lines.
AuditScope inventory();
// One cost of the referential: its one table, chosen by type, scope and
// method (no table for another combination).
AuditScope cost(const QString &costType, const QString &costScope, const QString &costMethod);
// The excise declarations: every table of their region.
AuditScope drm();
// A waste declaration and its lines, the declaration table first.
AuditScope waste();
// The EDI import tasks and the remote volumes, each one table of the
// configuration.
AuditScope importTasks();
AuditScope remoteVolumes();
// The folder's company record.
AuditScope company();
// A sending mail account; a document type's mail template.
AuditScope mailAccounts();
AuditScope documentTemplates();
// A customer's access to the order portal.
AuditScope portalAccess();
} // namespace AuditScopes

// A table's name as the server files it, for the change cards' own lookups.
namespace AuditTables {
QString saleHeader();
QString saleDetail();
QString arrivalHeader();
QString arrivalDetail();
QString movementHeader();
QString movementDetail();
QString lot();
QString product();
QString customer();
QString supplier();
QString tariff();
QString conditionalPrice();
QString baseTariff();
QString profile();
// "cos_sales_fee_unit" and its siblings; "" for an unknown combination.
QString cost(const QString &costType, const QString &costScope, const QString &costMethod);
} // namespace AuditTables

} // namespace zavo
