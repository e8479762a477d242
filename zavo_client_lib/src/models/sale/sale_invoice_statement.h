#pragma once

// Invoice statements: which customers have invoices of a period to gather on
// one statement, with their amounts and the period's totals.
#include "models/common/search_paging.h"
#include "models/common/zavo_list.h"
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// One customer's row; rows of the same customer are equal.
struct SaleInvoiceStatement
{
    qint64 customerId = 0;
    QString code;
    QString companyName;
    QString commercialName;
    std::optional<QString> statementEmail;
    double amountExcludingTax = 0;
    double vatAmount = 0;
    double amount = 0;

    // An address of spaces counts as present: nothing is trimmed.
    bool hasStatementEmail() const { return statementEmail && !statementEmail->isEmpty(); }

    bool operator==(const SaleInvoiceStatement &other) const
    {
        return customerId == other.customerId;
    }
};

// The answer of the statement search: one page of rows and the totals of the
// whole result.
struct SaleInvoiceStatementList
{
    ZavoList<SaleInvoiceStatement> statements;
    double totalAmountExcludingTax = 0;
    double totalVatAmount = 0;
    double totalAmount = 0;
};

// POST "/Sale/Invoice/Statement/Search".
struct SaleInvoiceStatementFilters : SearchPaging
{
    std::optional<ZavoDateTime> invoiceDateFrom;
    std::optional<ZavoDateTime> invoiceDateTo;
    std::optional<QString> search;
    std::optional<QList<QString>> billingPeriods;
    std::optional<QList<QString>> statementPeriods;

    bool operator==(const SaleInvoiceStatementFilters &) const = default;
};

QString toString(const SaleInvoiceStatement &value);
QString toString(const SaleInvoiceStatementList &value);
QString toString(const SaleInvoiceStatementFilters &value);

} // namespace zavo
