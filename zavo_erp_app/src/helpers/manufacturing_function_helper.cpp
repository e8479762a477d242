#include "helpers/manufacturing_function_helper.h"

namespace zavo {

namespace {

struct CodeLabel
{
    const char *code;
    const char *label;
};

QString labelIn(const CodeLabel *table, int size, const QString &code)
{
    for (int i = 0; i < size; ++i)
        if (code == QLatin1String(table[i].code))
            return QString::fromUtf8(table[i].label);
    return {};
}

constexpr CodeLabel kProductionStatuses[] = {{"D", "Brouillon"},
                                             {"P", "En cours"},
                                             {"T", "Terminé"},
                                             {"C", "Annulé"}};
constexpr CodeLabel kProductionLineTypes[] = {{"CONSUMABLE", "Consommable"},
                                              {"COMPONENT", "Composant"},
                                              {"RESOURCE", "Ressource"}};

} // namespace

QString ManufacturingFunctionHelper::getProductionStatusLabel(const QString &code)
{
    return labelIn(kProductionStatuses, int(std::size(kProductionStatuses)), code);
}

QString ManufacturingFunctionHelper::getProductionLineTypeLabel(const QString &code)
{
    return labelIn(kProductionLineTypes, int(std::size(kProductionLineTypes)), code);
}

} // namespace zavo
