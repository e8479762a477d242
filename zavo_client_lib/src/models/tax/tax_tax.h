#pragma once

#include <QString>

namespace zavo {

// One tax of the folder, as the tax choices read it.
struct TaxTax
{
    static constexpr const char *kStandard = "STANDARD";
    static constexpr const char *kFiscal = "FISCAL";
    static constexpr const char *kCustoms = "CUSTOMS";

    qint64 id = 0;
    QString code;
    QString name;    // "" when absent or null
    QString taxType; // "STANDARD", "FISCAL" or "CUSTOMS"

    bool operator==(const TaxTax &) const = default;
};

QString toString(const TaxTax &value);

} // namespace zavo
