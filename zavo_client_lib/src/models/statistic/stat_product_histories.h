#pragma once

#include "models/json/zavo_date_time.h"
#include "models/unit/unit.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// One sale line of the sale history.
struct StatProductSaleHistoryLine
{
    QString productCode;
    QString productLabel1;
    QString productLabel2;
    QString productFamilyCode;
    QString productFamilyName;
    QString customerCode;
    QString customerName;
    QString lot;
    ZavoDateTime deliveryDate;
    QString header;
    Unit saleUnit;
    double tare = 0;
    double box = 0;
    double unit = 0;
    double weight = 0;
    double priceExcludingTax = 0;
    double amountExcludingTax = 0;
    double costPrice = 0;
    double costAmount = 0;
    double feesAmount = 0;
    double marginAmount = 0;
    double marginPercent = 0;

    bool operator==(const StatProductSaleHistoryLine &) const = default;
};

QString toString(const StatProductSaleHistoryLine &value);

// A product, or a customer, and its sale lines.
struct StatProductSaleHistoryGroup
{
    QString code;
    QString label;
    QString complement;
    QList<StatProductSaleHistoryLine> lines;

    bool operator==(const StatProductSaleHistoryGroup &) const = default;
};

QString toString(const StatProductSaleHistoryGroup &value);

// The sale history; groupingMode is the code the server applied.
struct StatProductSaleHistory
{
    QList<StatProductSaleHistoryGroup> historyGroups;
    std::optional<QString> groupingMode;

    bool operator==(const StatProductSaleHistory &) const = default;
};

QString toString(const StatProductSaleHistory &value);

// One purchase line of the arrival history.
struct StatProductArrivalHistoryLine
{
    QString productCode;
    QString productLabel1;
    QString productLabel2;
    QString productFamilyCode;
    QString productFamilyName;
    QString supplierCode;
    QString supplierName;
    QString lot;
    ZavoDateTime entryDate;
    QString header;
    Unit saleUnit;
    double tare = 0;
    double box = 0;
    double unit = 0;
    double weight = 0;
    double priceExcludingVat = 0;
    double amountExcludingVat = 0;

    bool operator==(const StatProductArrivalHistoryLine &) const = default;
};

QString toString(const StatProductArrivalHistoryLine &value);

// A product, or a supplier, and its purchase lines.
struct StatProductArrivalHistoryGroup
{
    QString code;
    QString label;
    QString complement;
    QList<StatProductArrivalHistoryLine> lines;

    bool operator==(const StatProductArrivalHistoryGroup &) const = default;
};

QString toString(const StatProductArrivalHistoryGroup &value);

// The arrival history; groupingMode is the code the server applied.
struct StatProductArrivalHistory
{
    QList<StatProductArrivalHistoryGroup> historyGroups;
    std::optional<QString> groupingMode;

    bool operator==(const StatProductArrivalHistory &) const = default;
};

QString toString(const StatProductArrivalHistory &value);


} // namespace zavo
