#pragma once

// Search bodies of sales documents, lines and invoices. The paged list keeps
// the encoded filter as its working map and the page decodes it back before
// each request, so decoding what the encoder wrote gives the same filter.
#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"
#include "models/trade_document/document_filters.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// The sales search's own criteria before the shared amount ranges.
struct SaleSearchCriteria
{
    std::optional<QString> search;
    std::optional<QList<QString>> status; // "Q", "O", "P", "C", "L", "F"
    std::optional<QList<QString>> statusOrigin;
    std::optional<QList<QString>> source;
    std::optional<QList<QString>> product;
    std::optional<ZavoDateTime> createDateFrom;
    std::optional<ZavoDateTime> createDateTo;
    std::optional<QString> customerCode;
    std::optional<QString> customerFamilyCode;
    std::optional<QString> customerBillingPeriodCode;
    std::optional<ZavoDateTime> deliveryDate;
    std::optional<ZavoDateTime> deliveryDateFrom;
    std::optional<ZavoDateTime> deliveryDateTo;
    std::optional<QString> deliveryRoundCode;
    std::optional<QList<QString>> deliveryRoundCodes;

    bool operator==(const SaleSearchCriteria &) const = default;
};

// The segments searched for, between the amount ranges and the invoice criteria.
struct SaleSearchSegments
{
    std::optional<QList<QString>> segment;

    bool operator==(const SaleSearchSegments &) const = default;
};

// POST "/Sale/Search"; snake_case keys.
struct SaleFilter
    : SearchPaging
    , SaleSearchCriteria
    , DocumentAmountCriteria
    , SaleSearchSegments
    , DocumentInvoiceCriteria
{
    std::optional<qint64> deliveryRoundInstanceId;
    bool withAiAnalysis = false;
    std::optional<bool> quoteAlreadyEdited;
    std::optional<bool> orderAlreadyEdited;
    std::optional<bool> pickingNoteAlreadyEdited;
    std::optional<bool> deliveryNoteAlreadyEdited;
    std::optional<bool> invoiceAlreadyEdited;

    bool operator==(const SaleFilter &) const = default;
};

// POST "/Sale/Detail/Search"; camelCase keys.
struct SaleDetailFilter : SearchPaging
{
    std::optional<QString> search;
    std::optional<qint64> headerId;
    std::optional<qint64> customerId;
    std::optional<qint64> productId;
    std::optional<QString> productCode;
    std::optional<qint64> parentId;
    std::optional<qint64> workshopId;
    std::optional<qint64> deliveryRoundId;
    std::optional<QString> status; // one line status letter
    std::optional<ZavoDateTime> deliveryDateFrom;
    std::optional<ZavoDateTime> deliveryDateTo;
    std::optional<bool> preparationPinsExported;

    bool operator==(const SaleDetailFilter &) const = default;
};

// The invoice search's text, kind and customer.
struct SaleInvoiceSearchCriteria
{
    std::optional<QString> search;
    std::optional<QString> type;
    std::optional<QString> customerCode;

    bool operator==(const SaleInvoiceSearchCriteria &) const = default;
};

// POST "/Sale/Invoice/Search"; snake_case keys.
struct SaleInvoiceFilters
    : SearchPaging
    , SaleInvoiceSearchCriteria
    , InvoiceSearchRanges
{
    bool operator==(const SaleInvoiceFilters &) const = default;
};

QString toString(const SaleFilter &value);
QString toString(const SaleDetailFilter &value);
QString toString(const SaleInvoiceFilters &value);

} // namespace zavo
