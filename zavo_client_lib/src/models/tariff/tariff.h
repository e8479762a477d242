#pragma once

#include <QString>

#include <optional>

namespace zavo {

// A sale tariff, as far as its summary card reads it.
struct Tariff
{
    QString code;
    QString name; // "" when absent
    QString type; // "FIX" or "COEF"
    std::optional<double> coefficient;
    std::optional<QString> reference; // "BASE" or "DYNAMIC"
    std::optional<double> transportValue;
    std::optional<double> brokerageValue;
    std::optional<qint64> unitId;
    std::optional<QString> unitCode;

    bool operator==(const Tariff &) const = default;
};

QString toString(const Tariff &value);

// Labels of a tariff's type and reference; unknown codes give "".
class TariffHelper
{
public:
    TariffHelper() = delete;
    static QString getTariffTypeLabel(const std::optional<QString> &type);
    static QString getTariffReferenceLabel(const std::optional<QString> &reference);
};

} // namespace zavo
