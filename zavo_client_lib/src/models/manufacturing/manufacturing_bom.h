#pragma once

// A recipe (bill of materials): the pattern of input and output lines a new
// production order starts from. In recipe lines "unit" is a piece count.
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

struct ManufacturingBomInput
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 bomId = 0;
    QString lineType;
    std::optional<qint64> productId;
    std::optional<qint64> resourceId;
    double box = 0;
    double unit = 0; // pieces
    double weight = 0;
    std::optional<qint64> unitId;
    std::optional<double> totalAmount;

    bool operator==(const ManufacturingBomInput &other) const;
};

struct ManufacturingBomOutput
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 bomId = 0;
    qint64 productId = 0;
    double box = 0;
    double unit = 0; // pieces
    double weight = 0;
    double costAllocationPercent = 0;
    qint64 unitId = 0;
    qint64 warehouseId = 0;

    bool operator==(const ManufacturingBomOutput &other) const;
};

// Its identifier is also that of its item in the "MANUFACTURING_BOM" list.
struct ManufacturingBom
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    std::optional<QString> name;
    std::optional<QString> complements;
    QList<ManufacturingBomInput> inputs;
    QList<ManufacturingBomOutput> outputs;

    bool operator==(const ManufacturingBom &other) const;
};

QString toString(const ManufacturingBomInput &value);
QString toString(const ManufacturingBomOutput &value);
QString toString(const ManufacturingBom &value);

} // namespace zavo
