#pragma once

// Back-orders ("remainders"): the quantity of a line left to deliver later,
// the instruction that sets it, and the generation list.
#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"
#include "models/remainder_type/remainder_type.h"
#include "models/unit/unit.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// The back-order record of one sales line.
struct SaleRemainderDetail
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 detailId = 0;
    qint64 remainderTypeId = 0;
    QString motif;
    std::optional<double> tare;
    std::optional<double> box;
    std::optional<double> unit;
    std::optional<double> weight;
    std::optional<double> volume;
    QString generated = QStringLiteral("PLANNED"); // "PLANNED", "CANCELLED" or the server's text
    std::optional<RemainderType> remainderType;

    bool operator==(const SaleRemainderDetail &) const = default;
};

// Creates, changes or deletes the back-order of a line; rides inside the line
// write bodies under "remainder". Encoded only.
struct SaleRemainder
{
    QString action; // "CREATE", "UPDATE" or "DELETE"
    qint64 detailId = 0;
    qint64 remainderTypeId = 0;
    std::optional<QString> motif; // null in a "DELETE"
    double tare = 0;
    double box = 0;
    double unit = 0;
    double weight = 0;
    double volume = 0;
    bool isTotal = false;

    bool operator==(const SaleRemainder &) const = default;
};

struct RemainderGenerationLine
{
    qint64 detailId = 0;
    QString productCode;
    std::optional<QString> label1;
    std::optional<Unit> unit;
    ZavoDateTime effectiveDeliveryDate;
    SaleRemainderDetail remainder;

    bool operator==(const RemainderGenerationLine &) const = default;
};

struct RemainderGenerationOrder
{
    qint64 headerId = 0;
    QString header;
    ZavoDateTime deliveryDate;
    QList<RemainderGenerationLine> lines; // empty when absent or null

    bool operator==(const RemainderGenerationOrder &) const = default;
};

struct RemainderGenerationCustomer
{
    qint64 customerId = 0;
    QString customerCode;
    QString customerName;
    std::optional<QString> customerCity;
    QList<RemainderGenerationOrder> orders; // empty when absent or null

    bool operator==(const RemainderGenerationCustomer &) const = default;
};

// The outcome of generation for one line.
struct RemainderGenerationResult
{
    qint64 detailId = 0;
    QString header;
    QString productCode;
    std::optional<QString> label1;
    bool success = false;
    std::optional<QString> errorMessage;

    bool operator==(const RemainderGenerationResult &) const = default;
};

// The body of the generation list search. Encoded only.
struct RemainderGenerationFilter : SearchPaging
{
    std::optional<ZavoDateTime> deliveryDateFrom;
    std::optional<ZavoDateTime> deliveryDateTo;
    bool showCancelled = false;

    bool operator==(const RemainderGenerationFilter &) const = default;
};

QString toString(const SaleRemainderDetail &value);
QString toString(const SaleRemainder &value);
QString toString(const RemainderGenerationLine &value);
QString toString(const RemainderGenerationOrder &value);
QString toString(const RemainderGenerationCustomer &value);
QString toString(const RemainderGenerationResult &value);
QString toString(const RemainderGenerationFilter &value);

} // namespace zavo
