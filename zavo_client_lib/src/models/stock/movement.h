/*
 * Defines the plain records used to read, create, update and search movements. The read records
 * carry codes and may embed the whole lot or warehouses, while the create and update records refer
 * to them by identifier only. Quantities appear in the same four measures in each line record, so
 * they can be copied field by field from a read line into a create or update line.
 */
#pragma once

// Inter-warehouse stock movements: a header and one line per lot moved.
#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"
#include "models/stock/lot.h"
#include "models/stock/warehouse.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

struct MovementDetail
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 headerId = 0;
    qint64 lotId = 0;
    QString lotCode;
    qint64 productId = 0;
    QString productCode;
    double box = 0;
    double unit = 0;
    double weight = 0;
    double volume = 0;
    // May be absent; lotId and lotCode above still identify the lot then.
    std::optional<Lot> lot;

    // Ties references to the line's own data, leaving out its id, creation fields and embedded
    // lot. The tuple must not outlive the line.
    auto props() const
    {
        return std::tie(headerId, lotId, lotCode, productId, productCode, box, unit, weight, volume);
    }
    bool operator==(const MovementDetail &other) const;
};

// A movement's status only moves forward: "DRAFT" -> "CONFIRMED" -> "CANCELLED".
struct MovementHeader
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 chrono = 0;
    QString code;
    QString type;   // set by the server
    QString status; // "DRAFT", "CONFIRMED" or "CANCELLED"
    qint64 warehouseSrcId = 0;
    QString warehouseSrcCode;
    qint64 warehouseDstId = 0;
    QString warehouseDstCode;
    ZavoDateTime movementDate;
    std::optional<ZavoDateTime> confirmedAt;
    std::optional<ZavoDateTime> cancelledAt;
    std::optional<QString> reason;
    std::optional<QString> referenceDoc;
    QList<MovementDetail> lines;
    std::optional<Warehouse> sourceWarehouse;
    std::optional<Warehouse> destinationWarehouse;

    // Leaves out the id, the creation fields and both embedded warehouses. Since lines is
    // included, comparing two of these tuples also compares the lines in order, using
    // MovementDetail's own equality.
    auto props() const
    {
        return std::tie(chrono,
                        code,
                        type,
                        status,
                        warehouseSrcId,
                        warehouseSrcCode,
                        warehouseDstId,
                        warehouseDstCode,
                        movementDate,
                        confirmedAt,
                        cancelledAt,
                        reason,
                        referenceDoc,
                        lines);
    }
    bool operator==(const MovementHeader &other) const;
};

// Names the goods by lotId alone, without a line id, header id or product.
struct MovementDetailCreate
{
    qint64 lotId = 0;
    double box = 0;
    double unit = 0;
    double weight = 0;
    double volume = 0;

    bool operator==(const MovementDetailCreate &) const = default;
};

struct MovementHeaderCreate
{
    qint64 warehouseSrcId = 0;
    qint64 warehouseDstId = 0;
    // Corresponds to movementDate in MovementHeader, so the differing name has to be mapped when
    // copying.
    ZavoDateTime date;
    QString status;
    // Reason and referenceDoc are plain strings here but optional in MovementHeader, so an absent
    // value must become an empty string when copied over.
    QString reason;
    QString referenceDoc;
    QList<MovementDetailCreate> lines;

    bool operator==(const MovementHeaderCreate &) const = default;
};

// Differs from MovementDetailCreate by the line id, which stays 0 unless it is set.
struct MovementDetailUpdate
{
    qint64 id = 0;
    qint64 lotId = 0;
    double box = 0;
    double unit = 0;
    double weight = 0;
    double volume = 0;

    bool operator==(const MovementDetailUpdate &) const = default;
};

// `lines` is null once the movement has left "DRAFT": they are no longer sent.
struct MovementHeaderUpdate
{
    // Holds what MovementHeader calls id.
    qint64 movementId = 0;
    ZavoDateTime date;
    QString reason;
    QString referenceDoc;
    QString status;
    // Null and an empty list are different values, so test for presence before reading the lines.
    std::optional<QList<MovementDetailUpdate>> lines;
};

// POST "/Stock/Movement/Search". The warehouses and dates travel as text.
struct MovementFilter : SearchPagingWithSortMap
{
    std::optional<QString> search;
    std::optional<QString> type;
    std::optional<QString> status;
    // MovementHeader holds the warehouse identifiers as numbers, so they must be converted to text
    // before they are used here.
    std::optional<QString> warehouseSrcId;
    std::optional<QString> warehouseDstId;
    std::optional<QString> dateFrom;
    std::optional<QString> dateTo;

    // The defaulted comparison covers the paging base as well as these criteria, so that base must
    // be comparable too.
    bool operator==(const MovementFilter &) const = default;
};

QString toString(const MovementFilter &value);
QString toString(const MovementDetail &value);
QString toString(const MovementHeader &value);
QString toString(const MovementDetailCreate &value);
QString toString(const MovementHeaderCreate &value);
QString toString(const MovementDetailUpdate &value);
QString toString(const MovementHeaderUpdate &value);

} // namespace zavo
