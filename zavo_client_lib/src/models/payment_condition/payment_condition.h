#pragma once

#include "models/json/zavo_date_time.h"
#include "models/value_list/value_item.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// A term of payment: add daysToAddBefore days, go to the end of the period
// named by `type` (none, ten days, fortnight, month), add daysToAddAfter days.
// The client computes no due date from it; the server does.
struct PaymentCondition
{
    static constexpr const char *kNoPeriod = "";
    static constexpr const char *kTenDays = "D";
    static constexpr const char *kFortnight = "Q";
    static constexpr const char *kMonth = "M";

    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString name;        // "" when absent or null
    QString complements; // "" when absent or null
    qint64 daysToAddBefore = 0;
    QString type; // "", "D", "Q" or "M"; "" when absent or null
    qint64 daysToAddAfter = 0;
    std::optional<QList<ValueItemTrad>> valueItemTrads;

    bool operator==(const PaymentCondition &) const = default;
};

// Translations are never edited through these bodies: valueItemTrads stays
// unset and travels as null.
struct PaymentConditionCreate
{
    QString code;
    QString name;
    QString complements;
    qint64 daysToAddBefore = 0;
    QString type;
    qint64 daysToAddAfter = 0;
    std::optional<QList<ValueItemTrad>> valueItemTrads;

    bool operator==(const PaymentConditionCreate &) const = default;
};

// The code of a condition never changes.
struct PaymentConditionUpdate
{
    QString name;
    QString complements;
    qint64 daysToAddBefore = 0;
    QString type;
    qint64 daysToAddAfter = 0;
    std::optional<QList<ValueItemTrad>> valueItemTrads;

    bool operator==(const PaymentConditionUpdate &) const = default;
};

QString toString(const PaymentCondition &value);
QString toString(const PaymentConditionCreate &value);
QString toString(const PaymentConditionUpdate &value);

} // namespace zavo
