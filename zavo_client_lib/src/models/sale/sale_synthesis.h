#pragma once

// Read-only results of the sale service: past sales of a product to a
// customer, and the totals of one document.
#include "models/json/zavo_date_time.h"
#include "models/trade_document/document_synthesis.h"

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

// The totals of one document, computed by the server.
using SaleVatInfo = DocumentVatInfo;
using SaleSynthesis = DocumentSynthesis;

QString toString(const SaleHistory &value);

} // namespace zavo
