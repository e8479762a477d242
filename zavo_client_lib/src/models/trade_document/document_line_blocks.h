#pragma once

// What sales and purchase lines carry alike, in the same order: the row a
// line starts with, and the measures every line and the sales snapshots
// carry after their own product fields. Each kind of line has its own fields
// from the volume on (see SaleDetail and ArrivalDetail); the JSON keys are
// the members' names.
#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

// The line's row, its document and rank, the line it comes from or hangs
// under, and its kind.
struct DocumentLineRow
{
    qint64 id = 0; // 0 for a line not stored yet
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 headerId = 0;
    std::optional<qint64> position; // counted from 1
    std::optional<qint64> originId;
    std::optional<qint64> parentId;
    QString lineType; // "P" product, "" comment
};

// The decimals each measure is shown with, then the tare, boxes, units and
// weight.
struct DocumentLineMeasures
{
    std::optional<qint64> tareDecimal;
    std::optional<qint64> boxDecimal;
    std::optional<qint64> unitDecimal;
    std::optional<qint64> weightDecimal;
    std::optional<qint64> volumeDecimal;
    std::optional<double> tare;
    std::optional<double> box;
    std::optional<double> unit;
    std::optional<double> weight; // net of the tare
};

} // namespace zavo
