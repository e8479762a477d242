#pragma once

#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// Search body of the audit history. Every key is always written; the sort
// levels go as an object, empty when the order is left to the server.
struct AuditFilter
{
    int page = 0;
    int take = 10;
    std::optional<SortBy> sortBy = SortBy{};
    std::optional<QString> search;
    std::optional<QString> status;
    std::optional<qint64> userId;
    std::optional<QString> region;
    std::optional<QList<QString>> tables; // table names to restrict to
    std::optional<ZavoDateTime> dateFrom;
    std::optional<ZavoDateTime> dateTo;
    std::optional<QString> action;
    std::optional<qint64> entityId;

    bool operator==(const AuditFilter &) const = default;
};

QString toString(const AuditFilter &value);

} // namespace zavo
