#pragma once

// The product facts a sales or purchase line keeps from the day it was made,
// in the two blocks both kinds of line carry: where the product comes from
// and how it is classified, then how it is kept, packed and counted. Each
// line's extension record is built from these blocks and its own fields (see
// SaleDetailExtension and ArrivalDetailExtension); the JSON keys are the
// members' names.
#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

// The line it belongs to, then the product's origin, brand and classification.
struct DocumentLineClassification
{
    qint64 id = 0; // 0 on a line built on the client
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    std::optional<qint64> detailId;
    std::optional<qint64> orderDetailId;
    std::optional<qint64> originId;
    std::optional<QString> originCode;
    std::optional<QString> originName;
    std::optional<qint64> brandId;
    std::optional<QString> brandCode;
    std::optional<QString> brandName;
    std::optional<qint64> categoryId;
    std::optional<QString> categoryCode;
    std::optional<QString> categoryName;
    std::optional<qint64> familyId;
    std::optional<QString> familyCode;
    std::optional<QString> familyName;
    std::optional<qint64> subFamilyId;
    std::optional<QString> subFamilyCode;
    std::optional<QString> subFamilyName;
};

// The product's tariff segment, state, shelf life, packaging and default units.
struct DocumentLineProductRules
{
    std::optional<qint64> tariffSegmentId;
    std::optional<QString> tariffSegmentCode;
    std::optional<QString> tariffSegmentName;
    QString itemState;
    std::optional<QString> durationType;
    std::optional<QString> durationManagement;
    std::optional<QString> durationApplication;
    std::optional<qint64> durationComputation;
    std::optional<ZavoDateTime> durationDate;
    bool splitable = false;
    bool batchManagement = false;
    std::optional<double> tarePerBox;
    std::optional<double> unitPerBox;
    std::optional<double> weightPerUnit;
    std::optional<double> weightPerBox;
    qint64 defaultSellUnitId = 0;
    std::optional<QString> defaultSellUnitCode;
    std::optional<QString> defaultSellUnitName;
    QString defaultSellUnitBase; // "B", "U", "W" or "V"
    qint64 defaultBuyUnitId = 0;
    std::optional<QString> defaultBuyUnitCode;
    std::optional<QString> defaultBuyUnitName;
    QString defaultBuyUnitBase; // the measure the buy quantity is counted in
    qint64 defaultOrderUnitId = 0;
    std::optional<QString> defaultOrderUnitCode;
    std::optional<QString> defaultOrderUnitName;
    QString defaultOrderUnitBase;
};

} // namespace zavo
