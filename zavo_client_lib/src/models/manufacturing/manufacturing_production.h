#pragma once

// A production order ("transformation" on screen): it consumes its input
// lines and makes its output lines, from draft to finished.
#include "models/manufacturing/manufacturing_bom.h"
#include "models/manufacturing/manufacturing_production_lines.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

// Status codes of an order, in the order of the flow.
namespace ManufacturingStatus {
inline const QString draft = QStringLiteral("D");
inline const QString inProgress = QStringLiteral("P");
inline const QString finished = QStringLiteral("T");
inline const QString cancelled = QStringLiteral("C");
} // namespace ManufacturingStatus

struct ManufacturingProduction
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString production; // the order's reference
    qint64 productionChrono = 0;
    std::optional<qint64> manufacturingBomId; // null without recipe
    QString status;
    std::optional<ZavoDateTime> plannedDate;
    std::optional<ZavoDateTime> startDate;
    std::optional<ZavoDateTime> completionDate;
    std::optional<double> totalAmount;
    std::optional<QString> notes;
    QList<ManufacturingProductionInput> inputs;
    QList<ManufacturingProductionOutput> outputs;
    std::optional<ManufacturingBom> bom;

    // A deep copy read back from this order's own encoding: it shares nothing.
    ManufacturingProduction clone() const;

    // Every field but the recipe.
    auto props() const
    {
        return std::tie(id,
                        createDate,
                        createUser,
                        production,
                        productionChrono,
                        manufacturingBomId,
                        status,
                        plannedDate,
                        startDate,
                        completionDate,
                        totalAmount,
                        notes,
                        inputs,
                        outputs);
    }
    bool operator==(const ManufacturingProduction &other) const;
};

QString toString(const ManufacturingProduction &value);

} // namespace zavo
