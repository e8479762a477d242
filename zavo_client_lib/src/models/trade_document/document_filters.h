#pragma once

// The criteria blocks the sales and purchase searches share, with the
// snake_case keys both servers' searches read (see document_filters_codec.h).
// Each search body is its blocks in the order its keys travel, its own
// criteria between them.
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// The amount ranges of a document search.
struct DocumentAmountCriteria
{
    std::optional<double> minimumTotalAmount;
    std::optional<double> maximumTotalAmount;
    std::optional<double> totalAmount;
    std::optional<double> minimumTotalAmountTtc;
    std::optional<double> maximumTotalAmountTtc;
    std::optional<double> minimumInvoiceAmount;
    std::optional<double> maximumInvoiceAmount;

    bool operator==(const DocumentAmountCriteria &) const = default;
};

// The invoice numbers and dates, and the references, of a document search.
struct DocumentInvoiceCriteria
{
    std::optional<QList<QString>> invoiceNumber;
    std::optional<ZavoDateTime> invoiceDateFrom;
    std::optional<ZavoDateTime> invoiceDateTo;
    std::optional<QList<QString>> orderReference;

    bool operator==(const DocumentInvoiceCriteria &) const = default;
};

// The date and amount ranges of an invoice search.
struct InvoiceSearchRanges
{
    std::optional<ZavoDateTime> invoiceDateFrom;
    std::optional<ZavoDateTime> invoiceDateTo;
    std::optional<ZavoDateTime> dueDateFrom;
    std::optional<ZavoDateTime> dueDateTo;
    std::optional<ZavoDateTime> createDateFrom;
    std::optional<ZavoDateTime> createDateTo;
    std::optional<double> minimumAmount;
    std::optional<double> maximumAmount;

    bool operator==(const InvoiceSearchRanges &) const = default;
};

} // namespace zavo
