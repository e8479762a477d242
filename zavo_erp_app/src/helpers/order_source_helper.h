#pragma once

#include <QRgb>
#include <QString>

#include <optional>

namespace zavo {

// Label and chip colour of a document source ("MANUAL", "B2B", "EDI", "AI",
// "CRM", "IMPORT"), for sales and arrivals alike.
class OrderSourceHelper
{
public:
    OrderSourceHelper() = delete;

    // "" for no source, "N/A" for an unknown one. A dotted code is also
    // looked up by its last segment.
    static QString getSourceLabel(const std::optional<QString> &source);
    // ARGB; exact codes only, transparent otherwise.
    static QRgb getSourceColor(const std::optional<QString> &source);
};

} // namespace zavo
