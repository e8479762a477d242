#pragma once

// A waste declaration: the goods of one warehouse thrown away on one date, one
// line per product (and lot) with its waste type, quantities, cost price and
// value, and the server's totals. "DRAFT" while it can change, "VALIDATED" after.
#include "models/json/zavo_date_time.h"
#include "models/product/product.h"
#include "models/stock/lot.h"
#include "models/unit/unit.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// One line; it carries no identifier of its own (an update sends every line).
struct WasteDeclarationDetail
{
    qint64 declarationId = 0;
    qint64 productId = 0;
    QString productCode;
    QString label1;
    std::optional<QString> label2;
    std::optional<qint64> lotId;
    std::optional<QString> lotCode;
    qint64 wasteTypeId = 0;
    QString wasteTypeCode;
    std::optional<QString> wasteTypeName;
    qint64 buyUnitId = 0;
    double qtyBox = 0;
    double qtyUnit = 0;
    double qtyWeight = 0;
    double qtyVolume = 0;
    std::optional<double> costPrice;
    std::optional<double> wasteValue;
    std::optional<QString> referenceDoc;
    std::optional<QString> notes;
    std::optional<Product> product;
    std::optional<Lot> lot;
    std::optional<Unit> buyUnit;

    bool operator==(const WasteDeclarationDetail &) const = default;
};

inline constexpr const char *kWasteDraft = "DRAFT";
inline constexpr const char *kWasteValidated = "VALIDATED";

struct WasteDeclaration
{
    qint64 declarationChrono = 0;
    QString declarationCode;
    ZavoDateTime declarationDate;
    QString status;
    qint64 warehouseId = 0;
    QString warehouseCode;
    std::optional<QString> warehouseName;
    double totalWasteValue = 0;
    double totalWasteBox = 0;
    double totalWasteUnit = 0;
    double totalWasteWeight = 0;
    double totalWasteVolume = 0;
    std::optional<QString> remark;
    std::optional<ZavoDateTime> validatedDate;
    QList<WasteDeclarationDetail> details;

    // A deep copy through the JSON codec: it shares nothing with this one.
    WasteDeclaration clone() const;

    bool operator==(const WasteDeclaration &) const = default;
};

QString toString(const WasteDeclarationDetail &value);
QString toString(const WasteDeclaration &value);

} // namespace zavo
