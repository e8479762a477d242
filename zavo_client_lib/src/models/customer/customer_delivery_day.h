#pragma once

#include "models/json/zavo_date_time.h"
#include "models/value_list/value_item.h"

#include <QString>

#include <optional>

class QDate;

namespace zavo {

// The rule of one weekday for one delivery address. A day carries no edit
// mark: its address's mark covers it.
struct CustomerDeliveryDay
{
    static inline const QString kClosed = QStringLiteral("NO");       // the customer is closed
    static inline const QString kDeliver = QStringLiteral("DELIVER"); // deliveries are made
    static inline const QString kNotDeliver = QStringLiteral("NOT_DELIVER"); // open, not delivered

    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 addressId = 0;
    int day = 0; // 0 Sunday, 1 Monday ... 6 Saturday
    QString value;
    std::optional<qint64> deliveryRoundId; // replaces the address's round on a "DELIVER" day
    std::optional<ValueItem> deliveryRound;

    // The `day` of a date: Sunday is 0 (Qt numbers it 7).
    static int dayOf(const QDate &date);

    bool operator==(const CustomerDeliveryDay &other) const
    {
        return day == other.day && value == other.value && deliveryRoundId == other.deliveryRoundId;
    }
};

QString toString(const CustomerDeliveryDay &value);

} // namespace zavo
