#pragma once

// The supply follow-up of sales-order lines: tracked lines, the user-defined
// status catalogue, line history and purchasing teams. Plain records compared
// by identity; only their helpers hold logic.
#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// The category of a status; only the category drives behaviour. Order matters.
enum class SupplyStatusCategoryEnum { pending, inProgress, toReceive, done, cancelled };

// The kind of a history event.
enum class SupplyHistoryEventEnum { status, team, comment, price, supplier, quantity };

QString supplyStatusCategoryCode(SupplyStatusCategoryEnum value);
// The member whose code equals `code` exactly (case counts), or nothing.
std::optional<SupplyStatusCategoryEnum> supplyStatusCategoryFromValue(
    const std::optional<QString> &code);
QString supplyHistoryEventCode(SupplyHistoryEventEnum value);
std::optional<SupplyHistoryEventEnum> supplyHistoryEventFromValue(const std::optional<QString> &code);

// One status of the catalogue.
struct SupplyStatus
{
    qint64 id = 0;
    QString code;
    std::optional<QString> name;
    std::optional<QString> complements;
    bool actif = true;
    QString category = QStringLiteral("PENDING");
    std::optional<QString> color; // "RRGGBB" or "AARRGGBB", maybe with "#"
    qint64 position = 0;
    bool quickAction = false;         // a button on the receptions screen
    bool askReceivedQuantity = false; // choosing it asks for the received quantity

    // The name when not empty (not trimmed), else the code.
    QString label() const;
    // The category; an unrecognised code counts as pending.
    SupplyStatusCategoryEnum categoryEnum() const;
};

struct ProvisioningStatusCatalog
{
    QList<SupplyStatus> statuses;
    qint64 defaultStatusId = 0; // 0: none
    qint64 orderedStatusId = 0;
};

// One sales line whose goods must be bought.
struct ProvisioningLine
{
    qint64 detailId = 0;
    qint64 headerId = 0;
    QString header;
    qint64 customerId = 0;
    std::optional<QString> customerCompanyName;
    ZavoDateTime deliveryDate;
    std::optional<QString> deliveryRoundName;
    std::optional<QString> deliveryName;
    std::optional<QString> deliveryCity;
    qint64 position = 0;
    std::optional<qint64> productId;
    QString productCode;
    std::optional<QString> label1;
    std::optional<QString> label2;
    double box = 0;
    double unit = 0;
    double weight = 0;
    std::optional<QString> unitCode;
    std::optional<QString> unitBase;
    std::optional<QString> categoryCode;
    std::optional<QString> categoryName;
    std::optional<QString> brandCode;
    std::optional<QString> brandName;
    std::optional<double> unitPerBox;
    std::optional<double> weightPerUnit;
    std::optional<double> weightPerBox;
    std::optional<qint64> teamId;
    std::optional<QString> teamCode;
    std::optional<QString> teamName;
    SupplyStatus status;
    std::optional<QString> comment;
    std::optional<double> buyPrice;
    std::optional<qint64> supplierId;
    std::optional<QString> supplierCode;
    std::optional<QString> supplierName;
    std::optional<double> receivedQuantity;
};

// One event in the history of a tracked line.
struct ProvisioningLineHistory
{
    std::optional<ZavoDateTime> date;
    std::optional<QString> userName;
    QString eventType; // a SupplyHistoryEventEnum code; "" when absent
    std::optional<QString> oldValue;
    std::optional<QString> newValue;

    // No kind for an unrecognised code.
    std::optional<SupplyHistoryEventEnum> eventTypeEnum() const
    {
        return supplyHistoryEventFromValue(eventType);
    }
};

// A purchasing team (an item of the value list "PURCHASING_TEAM").
struct PurchasingTeam
{
    qint64 id = 0;
    QString code;
    QString name;
    QString complements;
    bool actif = true;
};

// POST "/Provisioning/Line/Search".
struct ProvisioningLineFilter : SearchPaging
{
    std::optional<ZavoDateTime> deliveryDateFrom; // no caller sets the two bounds
    std::optional<ZavoDateTime> deliveryDateTo;
    qint64 detailId = 0;
    std::optional<qint64> headerId;
    std::optional<qint64> customerId;
    std::optional<qint64> productId;
    std::optional<qint64> teamId;
    std::optional<bool> onlyUnassignedTeam;
    std::optional<QList<qint64>> statusIds;
    std::optional<QString> search;

    // The search for one sales line alone, as the supply-input mode sends it.
    static ProvisioningLineFilter forSalesLine(qint64 detailId);
};

QString toString(SupplyStatusCategoryEnum value);
QString toString(SupplyHistoryEventEnum value);
QString toString(const SupplyStatus &value);
QString toString(const ProvisioningStatusCatalog &value);
QString toString(const ProvisioningLine &value);
QString toString(const ProvisioningLineHistory &value);
// "code - name".
QString toString(const PurchasingTeam &value);
QString toString(const ProvisioningLineFilter &value);

} // namespace zavo
