#pragma once

// The totals of one sales or purchase document, computed by the server.
#include <QList>
#include <QString>

namespace zavo {

// One VAT rate of a document's totals.
struct DocumentVatInfo
{
    double vatRate = 0;
    double vatBase = 0;
    double vatAmount = 0;
    QString productVatAppliance;

    bool operator==(const DocumentVatInfo &) const = default;
};

struct DocumentSynthesis
{
    qint64 productNumber = 0;
    qint64 lineNumber = 0;
    double totalBox = 0;
    double totalUnit = 0;
    double totalWeight = 0;
    QList<DocumentVatInfo> vatDetails;
    double totalGrossAmount = 0;
    double totalDiscountAmount = 0;
    double totalNetAmount = 0;
    double totalFeesAmount = 0;
    double totalTaxesAmount = 0;
    double totalDepositAmount = 0;
    double totalAmountExcludingTax = 0;
    double totalVatAmount = 0;
    double totalAmount = 0;

    bool operator==(const DocumentSynthesis &) const = default;
};

QString toString(const DocumentVatInfo &value);
QString toString(const DocumentSynthesis &value);

} // namespace zavo
