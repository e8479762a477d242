/*
 * Turns a grouping mode into its label or its text form by using the enum value as an index into
 * one table, and gives the order of the view's segments separately.
 */
#include "models/printing/print_sale_detail_grouping_mode.h"

namespace zavo {

namespace {
struct GroupingModeText
{
    // Plain ASCII, so Latin-1 reading suffices; label holds accents and needs fromUtf8.
    const char *name;
    const char *label;
};
// Declaration order.
constexpr GroupingModeText kGroupingModeTexts[] = {
    {"category", "Catégorie"},
    {"family", "Famille"},
    {"workshop", "Atelier"},
};
} // namespace

QString groupingModeLabel(PrintSaleDetailGroupingModeEnum mode)
{
    return QString::fromUtf8(kGroupingModeTexts[int(mode)].label);
}

QList<PrintSaleDetailGroupingModeEnum> groupingModeSegments()
{
    // Display order, independent of the table's.
    return {PrintSaleDetailGroupingModeEnum::workshop,
            PrintSaleDetailGroupingModeEnum::category,
            PrintSaleDetailGroupingModeEnum::family};
}

QString toEnumString(PrintSaleDetailGroupingModeEnum mode)
{
    return QStringLiteral("PrintSaleDetailGroupingModeEnum.")
           + QLatin1String(kGroupingModeTexts[int(mode)].name);
}

} // namespace zavo
