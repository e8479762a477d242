#pragma once

#include <QString>

namespace zavo {

// The labels of the production order codes; the same texts in both languages.
class ManufacturingFunctionHelper
{
public:
    ManufacturingFunctionHelper() = delete;

    // "D" "Brouillon", "P" "En cours", "T" "Terminé", "C" "Annulé"; "" otherwise.
    static QString getProductionStatusLabel(const QString &code);
    // "CONSUMABLE", "COMPONENT", "RESOURCE"; "" otherwise.
    static QString getProductionLineTypeLabel(const QString &code);
};

} // namespace zavo
