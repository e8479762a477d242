#pragma once

// Search bodies of purchase documents and of the lines of one document. The
// paged lists keep the encoded filter as their working map and decode it back
// before each request, so decoding what the encoder wrote gives the same filter.
#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"
#include "models/trade_document/document_filters.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// The purchase search's own criteria before the shared amount ranges.
struct ArrivalSearchCriteria
{
    std::optional<QString> search;
    std::optional<QList<QString>> status; // "Q", "O", "P", "C", "F"
    std::optional<QList<QString>> source; // "MANUAL", "AI", "IMPORT"
    std::optional<QString> supplierCode;
    std::optional<QList<QString>> product;
    std::optional<ZavoDateTime> createDateFrom;
    std::optional<ZavoDateTime> createDateTo;
    std::optional<ZavoDateTime> deliveryDateFrom;
    std::optional<ZavoDateTime> deliveryDateTo;

    bool operator==(const ArrivalSearchCriteria &) const = default;
};

// POST "/Arrival/Purchase/Search"; snake_case keys.
struct ArrivalFilter
    : SearchPaging
    , ArrivalSearchCriteria
    , DocumentAmountCriteria
    , DocumentInvoiceCriteria
{
    bool withAiAnalysis = false;

    bool operator==(const ArrivalFilter &) const = default;
};

// POST "/Arrival/Detail/Search?header_id=".
struct ArrivalDetailFilter : SearchPaging
{
    std::optional<QString> search;
    std::optional<ZavoDateTime> createDateFrom;
    std::optional<ZavoDateTime> createDateTo;

    bool operator==(const ArrivalDetailFilter &) const = default;
};

QString toString(const ArrivalFilter &value);
QString toString(const ArrivalDetailFilter &value);

} // namespace zavo
