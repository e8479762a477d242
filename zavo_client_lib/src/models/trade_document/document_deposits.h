/*
 * Holds the deposit rows of a document and of its lines as plain values, each with a props() tuple
 * of the fields that identify and describe the row. The two types are parallel: one hangs on a
 * document through headerId, the other on a line through detailId and with a unitQuantity besides.
 */
#pragma once

// Returnable-packaging (deposit) rows of a sales or purchase document and of
// its lines; both kinds of document carry the same rows.
#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

// One returnable-deposit row of the document.
struct DocumentDeposit
{
    qint64 id = 0;
    // The two audit members stay out of props(): rows that differ only in createUser, say 1 and 2,
    // give equal tuples.
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 headerId = 0;
    qint64 depositProductId = 0;
    QString depositProductCode;
    std::optional<QString> depositProductName;
    double quantity = 0;
    double unitPrice = 0;
    qint64 unitId = 0;
    QString unitCode;
    std::optional<QString> unitName;
    // A stored value: nothing in the row recomputes it when quantity or unitPrice changes.
    double amountExcludingTax = 0;
    qint64 vatApplianceId = 0;
    QString vatApplianceCode;
    std::optional<QString> vatApplianceName;

    // A deep copy read back from this row's own encoding.
    DocumentDeposit clone() const;

    // The tuple holds const references into this row, not copies, so it must not outlive the row
    // or be taken from a temporary that is then gone.
    auto props() const
    {
        // The id is part of the tuple, so a row with id 0 and a row with id 5 differ even when the
        // rest matches. A null name also differs from an empty one.
        return std::tie(id,
                        headerId,
                        depositProductId,
                        depositProductCode,
                        depositProductName,
                        quantity,
                        unitPrice,
                        unitId,
                        unitCode,
                        unitName,
                        amountExcludingTax,
                        vatApplianceId,
                        vatApplianceCode,
                        vatApplianceName);
    }
    bool operator==(const DocumentDeposit &other) const;
};

// One returnable-packaging item charged or received with a line.
struct DocumentLineDeposit
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 detailId = 0;
    qint64 depositProductId = 0;
    QString depositProductCode;
    std::optional<QString> depositProductName;
    double quantity = 0;
    double unitQuantity = 0;
    double unitPrice = 0;
    qint64 unitId = 0;
    QString unitCode;
    std::optional<QString> unitName;
    double amountExcludingTax = 0;
    qint64 vatApplianceId = 0;
    QString vatApplianceCode;
    std::optional<QString> vatApplianceName;

    auto props() const
    {
        // A new member must be added here by hand to count in the tuple. Doubles compare exactly,
        // with no rounding tolerance.
        return std::tie(id,
                        detailId,
                        depositProductId,
                        depositProductCode,
                        depositProductName,
                        quantity,
                        unitQuantity,
                        unitPrice,
                        unitId,
                        unitCode,
                        unitName,
                        amountExcludingTax,
                        vatApplianceId,
                        vatApplianceCode,
                        vatApplianceName);
    }
    bool operator==(const DocumentLineDeposit &other) const;
};

QString toString(const DocumentDeposit &value);
QString toString(const DocumentLineDeposit &value);

} // namespace zavo
