#pragma once

#include "models/customer/customer_delivery_day.h"
#include "models/json/zavo_date_time.h"
#include "models/value_list/value_item.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// One delivery address of a customer, with its per-weekday rules. The
// customer pages edit it in place and mark it with an `action`
// (models/common/sub_list_action.h).
struct CustomerAddress
{
    qint64 id = 0; // 0 until saved
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString action;
    std::optional<qint64> customerId;
    bool mainAddress = false;
    std::optional<qint64> deliveryRoundId;
    QString name;
    QString address1;
    QString address2;
    QString address3;
    QString zipcode;
    QString city;
    std::optional<qint64> countryId;
    QString deliveryInstructions;
    std::optional<ValueItem> country;
    std::optional<ValueItem> deliveryRound;
    QList<CustomerDeliveryDay> deliveryDays; // never null; the delivery checks apply exactly seven

    // A blank address, id 0, not the main one, no days yet.
    static CustomerAddress create();
    // A deep copy through the address's own JSON.
    CustomerAddress clone() const;

    // The address as the user edits it: the row fields, the mark and the
    // display records do not count.
    bool operator==(const CustomerAddress &other) const
    {
        return mainAddress == other.mainAddress && deliveryRoundId == other.deliveryRoundId
               && name == other.name && address1 == other.address1 && address2 == other.address2
               && address3 == other.address3 && zipcode == other.zipcode && city == other.city
               && countryId == other.countryId && deliveryInstructions == other.deliveryInstructions
               && deliveryDays == other.deliveryDays;
    }
};

QString toString(const CustomerAddress &value);

} // namespace zavo
