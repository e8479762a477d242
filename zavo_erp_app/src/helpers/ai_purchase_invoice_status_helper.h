#pragma once

#include <QList>
#include <QRgb>
#include <QString>

namespace zavo {

// Label and colour of the processing status of a dropped supplier invoice.
// Codes are compared exactly; an unknown one has an empty label and no colour.
class AiPurchaseInvoiceStatusHelper
{
public:
    AiPurchaseInvoiceStatusHelper() = delete;

    static QString getStatusLabel(bool french, const QString &status);
    // In the interface language.
    static QString getStatusLabel(const QString &status);
    // ARGB; fully transparent for an unknown code.
    static QRgb getStatusColor(const QString &status);
    // The five codes, in their processing order.
    static const QList<QString> &statuses();
};

} // namespace zavo
