#pragma once

// The costing of a production order as the order page edits it: the inputs'
// amounts, their sum shared over the outputs by their allocation percentages,
// the automatic allocation by planned quantities, the totals of both grids,
// and the rules that enable the two saves. No widget: the page calls it and
// shows the results.
#include "models/manufacturing/manufacturing_production.h"
#include "models/unit/unit.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace zavo {

struct ManufacturingTotals
{
    double inputBox = 0;
    double inputUnit = 0;
    double inputWeight = 0;
    double inputAmount = 0;
    double outputBox = 0;
    double outputUnit = 0;
    double outputWeight = 0;
    double outputAllocation = 0;
    double outputAmount = 0;
    bool operator==(const ManufacturingTotals &) const = default;
};

// An order as loaded and its JSON form for the deep comparison, encoded once
// when first compared.
struct ManufacturingLoadedForm;

class ManufacturingCosting
{
public:
    ManufacturingCosting() = delete;

    static constexpr double kAllocationTolerance = 0.001;

    // The base that counts for a line: its unit's letter, none without unit.
    static std::optional<UnitEnum> baseOf(const std::optional<Unit> &unit);
    // The planned quantity in the line's base; 0 for "V", no unit or none planned.
    static double plannedInBase(const ManufacturingProductionInput &line);
    static double plannedInBase(const ManufacturingProductionOutput &line);
    // Writes the planned quantity of the line's base; false for "V" or no unit.
    static bool setPlannedInBase(ManufacturingProductionInput &line, double quantity);
    static bool setPlannedInBase(ManufacturingProductionOutput &line, double quantity);

    // The base every output shares; none without outputs or when they differ.
    static std::optional<UnitEnum> commonOutputUnit(const ManufacturingProduction &order);
    // 10000 basis points shared by the outputs' planned quantities in `unit`,
    // the largest remainders first; none without outputs or quantities.
    static std::optional<QList<double>> autoAllocationFor(const ManufacturingProduction &order,
                                                          UnitEnum unit);
    // Writes the automatic allocation into the outputs; false when there is none.
    static bool computeAllocationByUnit(ManufacturingProduction &order, UnitEnum unit);

    // Recomputes the line amounts and the outputs' unit costs (the automatic
    // allocation first when `automatic`) and answers the nine totals.
    static ManufacturingTotals updatePrices(ManufacturingProduction &order, bool automatic);
    // The nine totals of the lines as they stand, nothing recomputed.
    static ManufacturingTotals totalsOf(const ManufacturingProduction &order);

    // A total as the totals row writes it: three decimals.
    static QString totalText(double value);

    static bool allocationComplete(const ManufacturingProduction &order);
    // "Validation": changed against the loaded copy, lines on both sides,
    // 100 % allocated and, in "P" and "T", lots and quantities set.
    static bool canSaveProduction(const ManufacturingProduction &order,
                                  const ManufacturingProduction &loaded);
    // The same against the loaded copy kept by the page with its JSON form.
    static std::shared_ptr<const ManufacturingLoadedForm> loadedForm(const ManufacturingProduction &loaded);
    static bool canSaveProduction(const ManufacturingProduction &order,
                                  const ManufacturingLoadedForm &loadedForm);
    // Whether the order differs from the loaded copy, in its own values or
    // in those of the records its lines name.
    static bool changedFromLoaded(const ManufacturingProduction &order,
                                  const ManufacturingLoadedForm &loadedForm);
    // "Enregistrer recette": lines on both sides and 100 % allocated.
    static bool canSaveBom(const ManufacturingProduction &order);
    // The line's own values and those of the records it names (unit,
    // product, resource, lot, warehouse) are the same.
    static bool sameLine(const ManufacturingProductionInput &a, const ManufacturingProductionInput &b);
    static bool sameLine(const ManufacturingProductionOutput &a, const ManufacturingProductionOutput &b);
    // A batch-managed product input without lot while the status needs one.
    static bool missesLot(const ManufacturingProductionInput &line, const QString &status);
};

} // namespace zavo
