#pragma once

#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

// The ordering-portal settings of a folder.
struct CRMConfiguration
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    std::optional<bool> displayTaxDetails;
    std::optional<bool> displayTariffDetails;
    std::optional<bool> limitDeliveryDate;
    std::optional<bool> canChangePrice;
    std::optional<bool> canLineQuantityBeZero;
    std::optional<bool> canSetIsFreeInLine;

    bool operator==(const CRMConfiguration &) const = default;
};

// The body that saves the ordering-portal settings.
struct CRMConfigurationUpdate
{
    std::optional<bool> displayTaxDetails;
    std::optional<bool> displayTariffDetails;
    std::optional<bool> limitDeliveryDate;
    std::optional<bool> canChangePrice;
    std::optional<bool> canLineQuantityBeZero;
    std::optional<bool> canSetIsFreeInLine;

    bool operator==(const CRMConfigurationUpdate &) const = default;
};

QString toString(const CRMConfiguration &value);
QString toString(const CRMConfigurationUpdate &value);

} // namespace zavo
