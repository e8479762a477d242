#pragma once

// The costs of a sales or purchase document: both kinds carry the same cost
// rows and replace them with the same body.
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

// A cost charged per box ("B"), piece ("U"), weight ("W"), volume ("V") or,
// for any other unit, as a percentage ("%") of the amount excluding tax.
struct DocumentUnitCost
{
    qint64 id = 0; // 0 for a cost not stored yet
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 costId = 0;
    QString code;
    std::optional<QString> name;
    QString unit;
    QString costType; // "FEE" or "CHARGE"
    double costValue = 0;
    double costAmount = 0;
    std::optional<qint64> vatApplianceId;
    std::optional<qint64> accountingNumberId;
    std::optional<double> waiverThreshold; // fees only

    // A VAT regime or account change alone does not count as an edit.
    auto props() const
    {
        return std::tie(id,
                        costId,
                        code,
                        name,
                        unit,
                        costType,
                        costValue,
                        costAmount,
                        waiverThreshold);
    }
    bool operator==(const DocumentUnitCost &other) const;
};

// A lump-sum cost of the document.
struct DocumentTotalCost
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 costId = 0;
    QString code;
    std::optional<QString> name;
    QString unit;
    QString costType; // "FEE" or "CHARGE"
    double costAmount = 0;
    std::optional<qint64> vatApplianceId;
    std::optional<qint64> accountingNumberId;
    std::optional<double> waiverThreshold;

    auto props() const
    {
        return std::tie(id, costId, code, name, unit, costType, costAmount, waiverThreshold);
    }
    bool operator==(const DocumentTotalCost &other) const;
};

// PUT "<resource>/UpdateCosts": the document's complete cost lists after an
// edit, replacing the stored ones.
struct DocumentCostsUpdate
{
    qint64 headerId = 0;
    QList<DocumentTotalCost> totalCosts;
    QList<DocumentUnitCost> unitCosts;
};

QString toString(const DocumentUnitCost &value);
QString toString(const DocumentTotalCost &value);
QString toString(const DocumentCostsUpdate &value);

} // namespace zavo
