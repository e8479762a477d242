#pragma once

#include <QRgb>
#include <QString>

#include <optional>

namespace zavo {

// Label and chip colour of a document status letter, for sales and arrivals
// alike. An invoiced document is shown by its invoiced flag, whatever its
// letter; labels follow the interface language.
class OrderStatusHelper
{
public:
    OrderStatusHelper() = delete;

    static QString getStatusLabel(const std::optional<QString> &status, bool isInvoiced = false);
    // ARGB; transparent for an unknown letter.
    static QRgb getStatusColor(const std::optional<QString> &status, bool isInvoiced = false);
};

} // namespace zavo
