#pragma once

#include "models/json/zavo_date_time.h"
#include "models/value_list/value_item.h"

#include <QString>

#include <optional>

namespace zavo {

// One address of a supplier: its reception address (the main one) or a
// pick-up address. Edited in place and marked with an `action`
// (models/common/sub_list_action.h).
struct SupplierAddress
{
    qint64 id = 0; // 0 until saved
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString action;
    std::optional<qint64> supplierId;
    bool mainAddress = false;
    std::optional<qint64> pickUpRoundId;
    QString name;
    QString address1;
    QString address2;
    QString address3;
    QString zipcode;
    QString city;
    std::optional<qint64> countryId;
    QString pickUpInstructions;
    std::optional<ValueItem> country;
    std::optional<ValueItem> pickUpRound;

    // A blank main address, id 0.
    static SupplierAddress create();

    // The mark counts, so a marked address makes its supplier differ from
    // the copy taken when editing began; the row fields and display records
    // do not.
    bool operator==(const SupplierAddress &other) const
    {
        return action == other.action && mainAddress == other.mainAddress
               && pickUpRoundId == other.pickUpRoundId && name == other.name
               && address1 == other.address1 && address2 == other.address2
               && address3 == other.address3 && zipcode == other.zipcode && city == other.city
               && countryId == other.countryId && pickUpInstructions == other.pickUpInstructions;
    }
};

QString toString(const SupplierAddress &value);

} // namespace zavo
