#include "helpers/manufacturing_costing.h"

#include "models/json/json_fwd.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <set>
#include <vector>

namespace zavo {

struct ManufacturingLoadedForm
{
    ManufacturingProduction order;
    mutable std::optional<nlohmann::ordered_json> form;

    const nlohmann::ordered_json &encoded() const
    {
        if (!form)
            form = json::encode(order);
        return *form;
    }
};

namespace {

template<class Line>
double plannedOf(const Line &line, std::optional<UnitEnum> base)
{
    if (!base)
        return 0;
    switch (*base) {
    case UnitEnum::box:
        return line.boxPlanned.value_or(0);
    case UnitEnum::unit:
        return line.unitPlanned.value_or(0);
    case UnitEnum::weight:
        return line.weightPlanned.value_or(0);
    case UnitEnum::volume:
        return 0;
    }
    return 0;
}

bool requiresLots(const QString &status)
{
    return status == ManufacturingStatus::inProgress || status == ManufacturingStatus::finished;
}

template<class Line>
bool setPlannedOf(Line &line, std::optional<UnitEnum> base, double quantity)
{
    if (!base)
        return false;
    switch (*base) {
    case UnitEnum::box:
        line.boxPlanned = quantity;
        return true;
    case UnitEnum::unit:
        line.unitPlanned = quantity;
        return true;
    case UnitEnum::weight:
        line.weightPlanned = quantity;
        return true;
    case UnitEnum::volume:
        return false;
    }
    return false;
}

// A line counted in boxes, pieces or weight has that quantity planned.
template<class Line>
bool quantitySet(const Line &line)
{
    const auto base = ManufacturingCosting::baseOf(line.unit);
    if (!base || *base == UnitEnum::volume)
        return true;
    return plannedOf(line, base) > 0;
}

template<class Line>
bool sameLists(const QList<Line> &a, const QList<Line> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Line &x, const Line &y) {
        return ManufacturingCosting::sameLine(x, y);
    });
}

bool sameLines(const ManufacturingProduction &a, const ManufacturingProduction &b)
{
    return sameLists(a.inputs, b.inputs) && sameLists(a.outputs, b.outputs);
}

double allocationSum(const ManufacturingProduction &order)
{
    double sum = 0;
    for (const auto &output : order.outputs)
        sum += output.costAllocationPercent;
    return sum;
}

} // namespace

std::optional<UnitEnum> ManufacturingCosting::baseOf(const std::optional<Unit> &unit)
{
    return unit ? unitEnumFromValue(unit->baseUnit) : std::nullopt;
}

double ManufacturingCosting::plannedInBase(const ManufacturingProductionInput &line)
{
    return plannedOf(line, baseOf(line.unit));
}

double ManufacturingCosting::plannedInBase(const ManufacturingProductionOutput &line)
{
    return plannedOf(line, baseOf(line.unit));
}

bool ManufacturingCosting::setPlannedInBase(ManufacturingProductionInput &line, double quantity)
{
    return setPlannedOf(line, baseOf(line.unit), quantity);
}

bool ManufacturingCosting::setPlannedInBase(ManufacturingProductionOutput &line, double quantity)
{
    return setPlannedOf(line, baseOf(line.unit), quantity);
}

std::optional<UnitEnum> ManufacturingCosting::commonOutputUnit(const ManufacturingProduction &order)
{
    if (order.outputs.isEmpty())
        return std::nullopt;
    std::set<QString> letters;
    bool withoutUnit = false;
    for (const auto &output : order.outputs) {
        if (output.unit)
            letters.insert(output.unit->baseUnit);
        else
            withoutUnit = true;
    }
    if (withoutUnit || letters.size() != 1)
        return std::nullopt;
    const auto base = unitEnumFromValue(*letters.begin());
    return base && *base != UnitEnum::volume ? base : std::nullopt;
}

std::optional<QList<double>> ManufacturingCosting::autoAllocationFor(
    const ManufacturingProduction &order, UnitEnum unit)
{
    if (order.outputs.isEmpty())
        return std::nullopt;
    std::vector<double> quantities;
    double total = 0;
    for (const auto &output : order.outputs) {
        quantities.push_back(plannedOf(output, unit));
        total += quantities.back();
    }
    if (total <= 0)
        return std::nullopt;
    const int count = int(quantities.size());
    std::vector<double> raw(count);
    std::vector<long long> points(count);
    long long given = 0;
    for (int i = 0; i < count; ++i) {
        raw[i] = quantities[i] / total * 10000;
        points[i] = (long long) std::floor(raw[i]);
        given += points[i];
    }
    std::vector<int> order_(count);
    std::iota(order_.begin(), order_.end(), 0);
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        return raw[a] - points[a] > raw[b] - points[b];
    });
    const long long remaining = 10000 - given;
    for (long long i = 0; i < remaining && i < count; ++i)
        ++points[order_[i]];
    QList<double> shares;
    for (long long value : points)
        shares.append(double(value) / 100);
    return shares;
}

bool ManufacturingCosting::computeAllocationByUnit(ManufacturingProduction &order, UnitEnum unit)
{
    const auto shares = autoAllocationFor(order, unit);
    if (!shares)
        return false;
    for (int i = 0; i < order.outputs.size(); ++i)
        order.outputs[i].costAllocationPercent = shares->at(i);
    return true;
}

ManufacturingTotals ManufacturingCosting::updatePrices(ManufacturingProduction &order, bool automatic)
{
    double inputAmount = 0;
    for (auto &line : order.inputs) {
        if (line.lineType != ManufacturingLineType::resource)
            line.totalAmount = line.unitCost.value_or(0) * plannedInBase(line);
        inputAmount += line.totalAmount.value_or(0);
    }
    if (automatic)
        if (const auto common = commonOutputUnit(order))
            computeAllocationByUnit(order, *common);
    for (auto &line : order.outputs) {
        const double quantity = plannedInBase(line);
        line.unitCost = quantity != 0 ? (inputAmount / quantity) * (line.costAllocationPercent / 100) : 0.0;
        line.totalAmount = *line.unitCost * quantity;
    }
    return totalsOf(order);
}

ManufacturingTotals ManufacturingCosting::totalsOf(const ManufacturingProduction &order)
{
    ManufacturingTotals totals;
    for (const auto &line : order.inputs) {
        totals.inputAmount += line.totalAmount.value_or(0);
        if (line.lineType == ManufacturingLineType::resource)
            continue;
        totals.inputBox += line.boxPlanned.value_or(0);
        totals.inputUnit += line.unitPlanned.value_or(0);
        totals.inputWeight += line.weightPlanned.value_or(0);
    }
    for (const auto &line : order.outputs) {
        totals.outputAmount += line.totalAmount.value_or(0);
        totals.outputBox += line.boxPlanned.value_or(0);
        totals.outputUnit += line.unitPlanned.value_or(0);
        totals.outputWeight += line.weightPlanned.value_or(0);
        totals.outputAllocation += line.costAllocationPercent;
    }
    return totals;
}

QString ManufacturingCosting::totalText(double value)
{
    return QString::number(value, 'f', 3);
}

bool ManufacturingCosting::allocationComplete(const ManufacturingProduction &order)
{
    return std::abs(allocationSum(order) - 100) < kAllocationTolerance;
}

bool ManufacturingCosting::sameLine(const ManufacturingProductionInput &a, const ManufacturingProductionInput &b)
{
    return a == b && a.unit == b.unit && a.product == b.product && a.resource == b.resource
           && a.lot == b.lot && a.warehouse == b.warehouse;
}

bool ManufacturingCosting::sameLine(const ManufacturingProductionOutput &a, const ManufacturingProductionOutput &b)
{
    return a == b && a.unit == b.unit && a.product == b.product && a.lot == b.lot
           && a.warehouse == b.warehouse;
}

bool ManufacturingCosting::missesLot(const ManufacturingProductionInput &line, const QString &status)
{
    return line.lineType != ManufacturingLineType::resource && requiresLots(status) && line.product
           && line.product->batchManagement && !line.lotId;
}

std::shared_ptr<const ManufacturingLoadedForm> ManufacturingCosting::loadedForm(
    const ManufacturingProduction &loaded)
{
    return std::make_shared<const ManufacturingLoadedForm>(ManufacturingLoadedForm{loaded, std::nullopt});
}

bool ManufacturingCosting::canSaveProduction(const ManufacturingProduction &order,
                                             const ManufacturingProduction &loaded)
{
    return canSaveProduction(order, *loadedForm(loaded));
}

bool ManufacturingCosting::canSaveProduction(const ManufacturingProduction &order,
                                             const ManufacturingLoadedForm &loadedForm)
{
    if (!changedFromLoaded(order, loadedForm) || !canSaveBom(order))
        return false;
    if (!requiresLots(order.status))
        return true;
    for (const auto &line : order.inputs) {
        if (line.lineType == ManufacturingLineType::resource)
            continue;
        const bool batch = line.product && line.product->batchManagement;
        if ((batch && !line.lotId) || !quantitySet(line))
            return false;
    }
    return std::all_of(order.outputs.begin(), order.outputs.end(), [](const auto &line) {
        return quantitySet(line);
    });
}

bool ManufacturingCosting::changedFromLoaded(const ManufacturingProduction &order,
                                             const ManufacturingLoadedForm &loadedForm)
{
    // The JSON forms differ as soon as the records' own values do, or those
    // of the records the lines name, which is cheap to see; only when those
    // agree are the whole forms encoded and compared.
    return !(order == loadedForm.order && sameLines(order, loadedForm.order)
             && json::encode(order) == loadedForm.encoded());
}

bool ManufacturingCosting::canSaveBom(const ManufacturingProduction &order)
{
    return !order.inputs.isEmpty() && !order.outputs.isEmpty() && allocationComplete(order);
}

} // namespace zavo
