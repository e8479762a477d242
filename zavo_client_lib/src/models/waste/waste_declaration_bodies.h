#pragma once

// The bodies of the waste declaration requests: the search filters, the
// creation and the update. Every key is always sent, absent values as null.
#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// POST "/Waste/Declaration/Search"; the paging keys come last.
struct WasteDeclarationFilters
{
    std::optional<QString> search;
    std::optional<QString> status;
    std::optional<qint64> warehouseId;  // "warehouse_id"
    std::optional<qint64> productId;    // "product_id"
    std::optional<qint64> wasteTypeId;  // "waste_type_id", an item of "WASTE_TYPE"
    std::optional<ZavoDateTime> dateFrom; // "date_from"
    std::optional<ZavoDateTime> dateTo;   // "date_to"
    int page = 0;                       // "_Page"
    int take = -1;                      // "_Take"
    std::optional<SortBy> sortBy;       // "_SortBy": at most one entry from the list

    bool operator==(const WasteDeclarationFilters &) const = default;
};

struct WasteDeclarationDetailCreate
{
    qint64 productId = 0;
    std::optional<qint64> lotId;
    qint64 wasteTypeId = 0;
    double qtyBox = 0;
    double qtyUnit = 0;
    double qtyWeight = 0;
    double qtyVolume = 0;
    std::optional<QString> referenceDoc;
    std::optional<QString> notes;

    bool operator==(const WasteDeclarationDetailCreate &) const = default;
};

struct WasteDeclarationCreate
{
    ZavoDateTime declarationDate;
    qint64 warehouseId = 0;
    std::optional<QString> remark;
    QList<WasteDeclarationDetailCreate> details;

    bool operator==(const WasteDeclarationCreate &) const = default;
};

// "detailId" is always 0: the update carries the complete list of lines.
struct WasteDeclarationDetailUpdate
{
    qint64 detailId = 0;
    qint64 productId = 0;
    std::optional<qint64> lotId;
    qint64 wasteTypeId = 0;
    double qtyBox = 0;
    double qtyUnit = 0;
    double qtyWeight = 0;
    double qtyVolume = 0;
    std::optional<QString> referenceDoc;
    std::optional<QString> notes;

    bool operator==(const WasteDeclarationDetailUpdate &) const = default;
};

struct WasteDeclarationUpdate
{
    qint64 declarationId = 0;
    QString status;
    ZavoDateTime declarationDate;
    std::optional<QString> remark;
    QList<WasteDeclarationDetailUpdate> details;

    bool operator==(const WasteDeclarationUpdate &) const = default;
};

QString toString(const WasteDeclarationFilters &value);
QString toString(const WasteDeclarationDetailCreate &value);
QString toString(const WasteDeclarationCreate &value);
QString toString(const WasteDeclarationDetailUpdate &value);
QString toString(const WasteDeclarationUpdate &value);

} // namespace zavo
