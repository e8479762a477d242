#pragma once

#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// Search body of the customer list and pickers. The JSON keys are the
// server's ("company_name", "family_ids" ...); a criterion left null is sent
// as null. The list's filter chips are named after these keys.
struct CustomerFilter : SearchPaging
{
    std::optional<QString> search;
    std::optional<QString> code;
    std::optional<QString> companyName;
    std::optional<QString> commercialName;
    std::optional<QString> city;
    std::optional<QString> country;
    std::optional<QString> deliveryRound;
    std::optional<QString> representative;
    std::optional<QString> tag;
    std::optional<QString> contact;
    std::optional<QList<QString>> families; // codes
    std::optional<QList<QString>> subFamilies;
    std::optional<QList<QString>> tariffs;
    std::optional<QList<QString>> groups;
    std::optional<QList<QString>> tariffSegments;
    std::optional<QList<qint64>> familyIds;
    std::optional<QList<qint64>> subFamilyIds;
    std::optional<QList<qint64>> tariffIds;
    std::optional<bool> haveTariff; // true: only customers that have a tariff
    std::optional<QList<QString>> billingPeriods;
    std::optional<QList<QString>> statementPeriods;
    std::optional<QString> accountingAccount;
    std::optional<QString> depositAccountingAccount;
    std::optional<QString> group;
    std::optional<ZavoDateTime> createDateFrom;
    std::optional<ZavoDateTime> createDateTo;

    bool operator==(const CustomerFilter &) const = default;
};

QString toString(const CustomerFilter &value);

} // namespace zavo
