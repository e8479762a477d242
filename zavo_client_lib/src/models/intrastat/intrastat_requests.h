#pragma once

// The bodies the goods-trade declaration screens send: the list's search
// filter, the creation of a month's declaration, and the update of a draft
// with the quantities typed per product.
#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// POST "/Intrastat/Search".
struct IntrastatFilter
{
    int page = 0;                 // "_Page"
    int take = -1;                // "_Take": -1 for every row
    std::optional<SortBy> sortBy; // "_SortBy"
    std::optional<int> periodYear; // "period_year"
    std::optional<QString> flow;
    std::optional<QString> status;
    std::optional<ZavoDateTime> createDateFrom; // "_create_date_from"
    std::optional<ZavoDateTime> createDateTo;   // "_create_date_to"

    bool operator==(const IntrastatFilter &) const = default;
};

// POST "/Intrastat/New".
struct IntrastatCreate
{
    int year = 0;
    int month = 0;
    QString flow;
    bool includeConfirmed = true;
    bool includeInvoiced = true;
    QString notes;

    bool operator==(const IntrastatCreate &) const = default;
};

// One typed quantity of an IntrastatLineProduct ("id").
struct IntrastatLineQuantityUpdate
{
    qint64 id = 0;
    double declarationQuantity = 0;

    bool operator==(const IntrastatLineQuantityUpdate &) const = default;
};

// PUT "/Intrastat/Update".
struct IntrastatUpdate
{
    int year = 0;
    int month = 0;
    QString flow;
    QString notes;
    QString declarationTypeCode;
    int statisticalProcedureCode = 0;
    QString transactionNatureCode;
    QString modeOfTransportCode;
    std::optional<QString> regionCode; // null when left empty, as the two below
    std::optional<QString> psiId;
    std::optional<QString> envelopeId;
    QList<IntrastatLineQuantityUpdate> lines;

    bool operator==(const IntrastatUpdate &) const = default;
};

// Empty text becomes none: the update sends region, PSI number and envelope
// identifier as null when they were left empty.
inline std::optional<QString> nullWhenEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

QString toString(const IntrastatFilter &value);
QString toString(const IntrastatCreate &value);
QString toString(const IntrastatLineQuantityUpdate &value);
QString toString(const IntrastatUpdate &value);

} // namespace zavo
