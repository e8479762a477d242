#pragma once

// Read-only results of the sale service: past sales of a product to a
// customer, and the totals of one document.
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

struct SaleHistory
{
    std::optional<qint64> customerId;
    std::optional<qint64> productId;
    QString supplierCode;
    QString sellUnitName; // "" when absent or null
    QString header;
    ZavoDateTime deliveryDate;
    double box = 0;
    double unit = 0;
    double weight = 0;
    double priceExcludingTax = 0;
    double amountExcludingTax = 0; // 0 when absent or null

    bool operator==(const SaleHistory &) const = default;
};

// One VAT rate of a document's totals.
struct SaleVatInfo
{
    double vatRate = 0;
    double vatBase = 0;
    double vatAmount = 0;
    QString productVatAppliance;

    bool operator==(const SaleVatInfo &) const = default;
};

// The totals of one document, computed by the server.
struct SaleSynthesis
{
    qint64 productNumber = 0;
    qint64 lineNumber = 0;
    double totalBox = 0;
    double totalUnit = 0;
    double totalWeight = 0;
    QList<SaleVatInfo> vatDetails;
    double totalGrossAmount = 0;
    double totalDiscountAmount = 0;
    double totalNetAmount = 0;
    double totalFeesAmount = 0;
    double totalTaxesAmount = 0;
    double totalDepositAmount = 0;
    double totalAmountExcludingTax = 0;
    double totalVatAmount = 0;
    double totalAmount = 0;

    bool operator==(const SaleSynthesis &) const = default;
};

QString toString(const SaleHistory &value);
QString toString(const SaleVatInfo &value);
QString toString(const SaleSynthesis &value);

} // namespace zavo
