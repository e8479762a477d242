#pragma once

#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// Search body of the supplier list and picker; a criterion left null is
// sent as null.
struct SupplierFilter : SearchPagingWithSortMap
{
    std::optional<QString> search;
    std::optional<QString> code;
    std::optional<QString> companyName;
    std::optional<QString> city;
    std::optional<QString> country;
    std::optional<QString> pickUpRound;
    std::optional<QString> tag;
    std::optional<QString> contact;
    std::optional<QList<QString>> family;  // family codes, any of
    std::optional<QList<QString>> product; // suppliers of these products
    std::optional<qint64> hasLotInCategoryId;
    std::optional<qint64> hasLotInFamilyId;
    std::optional<qint64> hasLotInSubfamilyId;
    std::optional<qint64> hasLotForProductId;
    std::optional<bool> hasActiveLot;
    std::optional<QString> accountingAccount;
    std::optional<QString> depositAccountingAccount;
    std::optional<ZavoDateTime> createDateFrom;
    std::optional<ZavoDateTime> createDateTo;

    bool operator==(const SupplierFilter &) const = default;
};

QString toString(const SupplierFilter &value);

} // namespace zavo
