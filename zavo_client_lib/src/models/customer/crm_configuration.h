#pragma once

#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

// The folder's rules of sales entry in the CRM: details shown, what a line
// may hold and how the delivery date is checked. The client only reads and
// saves them.
struct CRMConfiguration
{
    // Codes of limitDeliveryDate, in the order the settings offer them.
    static inline const QString kNoCheck = QStringLiteral("NO");
    static inline const QString kWarning = QStringLiteral("WARNING");
    static inline const QString kBlocking = QStringLiteral("ERROR");

    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    bool displayTaxDetails = false;
    bool displayTariffDetails = false;
    QString limitDeliveryDate = kNoCheck;
    bool canChangePrice = true;
    bool canLineQuantityBeZero = true;
    bool canSetIsFreeInLine = false;

    // The six settings; the row fields do not count.
    bool operator==(const CRMConfiguration &other) const
    {
        return displayTaxDetails == other.displayTaxDetails
               && displayTariffDetails == other.displayTariffDetails
               && limitDeliveryDate == other.limitDeliveryDate
               && canChangePrice == other.canChangePrice
               && canLineQuantityBeZero == other.canLineQuantityBeZero
               && canSetIsFreeInLine == other.canSetIsFreeInLine;
    }
};

// The body that saves the six settings; every key is always sent.
struct CRMConfigurationUpdate
{
    bool displayTaxDetails = false;
    bool displayTariffDetails = false;
    QString limitDeliveryDate = CRMConfiguration::kNoCheck;
    bool canChangePrice = true;
    bool canLineQuantityBeZero = true;
    bool canSetIsFreeInLine = false;

    // The settings of a record as edited.
    static CRMConfigurationUpdate fromConfiguration(const CRMConfiguration &configuration);

    bool operator==(const CRMConfigurationUpdate &) const = default;
};

QString toString(const CRMConfiguration &value);
QString toString(const CRMConfigurationUpdate &value);

} // namespace zavo
