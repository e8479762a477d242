#pragma once

#include <QString>

#include <optional>

namespace zavo {

// A fee that will be billed on a document because the document stays below
// the fee's free-of-charge threshold.
struct FeeWaiverWarning
{
    std::optional<QString> name;
    double billedAmount = 0;
    double waiverThreshold = 0;

    bool operator==(const FeeWaiverWarning &) const = default;
};

QString toString(const FeeWaiverWarning &value);

} // namespace zavo
