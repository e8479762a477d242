#pragma once

// The totals of one purchase document, computed by the server.
#include <QList>
#include <QString>

namespace zavo {

// One VAT rate of a document's totals.
struct ArrivalVatInfo
{
    double vatRate = 0;
    double vatBase = 0;
    double vatAmount = 0;
    QString productVatAppliance;

    bool operator==(const ArrivalVatInfo &) const = default;
};

struct ArrivalSynthesis
{
    qint64 productNumber = 0;
    qint64 lineNumber = 0;
    double totalBox = 0;
    double totalUnit = 0;
    double totalWeight = 0;
    QList<ArrivalVatInfo> vatDetails;
    double totalGrossAmount = 0;
    double totalDiscountAmount = 0;
    double totalNetAmount = 0;
    double totalFeesAmount = 0;
    double totalTaxesAmount = 0;
    double totalDepositAmount = 0;
    double totalAmountExcludingTax = 0;
    double totalVatAmount = 0;
    double totalAmount = 0;

    bool operator==(const ArrivalSynthesis &) const = default;
};

QString toString(const ArrivalVatInfo &value);
QString toString(const ArrivalSynthesis &value);

} // namespace zavo
