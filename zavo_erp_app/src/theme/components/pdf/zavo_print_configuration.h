#pragma once

#include <QMarginsF>
#include <QSizeF>

#include <cmath>
#include <limits>
#include <optional>

namespace zavo {

// The page format a PDF preview is shown at: A4 for documents, an unbounded
// roll for labels.
struct ZavoPageFormat
{
    QSizeF size;       // points; infinite for a label roll
    QMarginsF margins; // points

    static ZavoPageFormat a4()
    {
        return {QSizeF(595.2756, 841.8898), QMarginsF(56.6929, 56.6929, 56.6929, 56.6929)};
    }
    static ZavoPageFormat labelRoll()
    {
        const double inf = std::numeric_limits<double>::infinity();
        return {QSizeF(inf, inf), QMarginsF()};
    }
    bool isRoll() const { return !std::isfinite(size.width()) || !std::isfinite(size.height()); }
    bool operator==(const ZavoPageFormat &) const = default;
};

// How a PDF preview shows its document and how many copies it proposes.
struct ZavoPrintConfiguration
{
    std::optional<double> dpi; // absent: the preview chooses; labels give 203
    ZavoPageFormat initialPageFormat = ZavoPageFormat::a4();
    std::optional<int> initialCopies;   // default 1
    std::optional<double> maxPageWidth; // design units (sw); default 700

    bool operator==(const ZavoPrintConfiguration &) const = default;
};

} // namespace zavo
