/*
 * Flattens an order into plain values for sending: nested product, lot and warehouse records are
 * dropped and their identifiers stay. The order-level builders call the matching line builder once
 * per line, so a rule about one line belongs in the line builder. The builders fill these structs
 * by position, which makes the declared field order part of the contract: swapping box and weight
 * would still compile and send each under the other's name.
 */
#pragma once

// The bodies that create and save a production order and save a recipe,
// built once and sent. In every body "unit" is a piece count.
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// Forward declarations are enough here because the builders take these types by reference; the
// source file that defines the builders includes the full definitions.
struct ManufacturingProduction;
struct ManufacturingProductionInput;
struct ManufacturingProductionOutput;

// An input line of an order not yet stored, so it has no identifier. lineType takes a
// ManufacturingLineType code; a "RESOURCE" line leaves productId null, which is why the product
// fields are optional.
struct ManufacturingProductionInputCreate
{
    QString lineType;
    std::optional<qint64> productId;
    std::optional<qint64> lotId;
    std::optional<qint64> warehouseId;
    std::optional<qint64> resourceId;
    std::optional<double> box;
    // A count of pieces, while unitId identifies the unit record; the two are independent values.
    std::optional<double> unit;
    std::optional<double> weight;
    std::optional<qint64> unitId;
    std::optional<double> unitCost;
    std::optional<double> totalAmount;

    // Compares field by field. A null quantity differs from 0: a line with box null is not equal
    // to one with box 0.0.
    bool operator==(const ManufacturingProductionInputCreate &) const = default;
};

// Unlike an input line, an output must name its product, unit and warehouse, so these are plain
// integers where 0 means not chosen yet. It has no lot field, since the lot made is known once the
// order is finished.
struct ManufacturingProductionOutputCreate
{
    qint64 productId = 0;
    std::optional<double> box;
    std::optional<double> unit;
    std::optional<double> weight;
    qint64 unitId = 0;
    double costAllocationPercent = 0;
    qint64 warehouseId = 0;

    bool operator==(const ManufacturingProductionOutputCreate &) const = default;
};

// Carries neither identifier nor status; both appear first in ManufacturingProductionUpdate.
struct ManufacturingProductionCreate
{
    std::optional<qint64> manufacturingBomId; // null: an order without recipe
    std::optional<ZavoDateTime> plannedDate;
    std::optional<QString> notes;
    QList<ManufacturingProductionInputCreate> inputs;
    QList<ManufacturingProductionOutputCreate> outputs;

    // Empty line lists, every other field null.
    static ManufacturingProductionCreate create() { return {}; }
    bool operator==(const ManufacturingProductionCreate &) const = default;
};

// Planned quantities travel as "box", "unit" and "weight".
struct ManufacturingProductionInputUpdate
{
    qint64 productionInputId = 0; // 0 for a line added on the client
    QString lineType;
    std::optional<qint64> productId;
    std::optional<qint64> lotId;
    std::optional<qint64> warehouseId;
    std::optional<qint64> resourceId;
    std::optional<double> box;
    std::optional<double> unit;
    std::optional<double> weight;
    std::optional<qint64> unitId;
    std::optional<double> unitCost;
    std::optional<double> totalAmount;

    // Takes the planned quantities, not the actual ones, and keeps a null quantity null.
    static ManufacturingProductionInputUpdate fromProductionInput(
        const ManufacturingProductionInput &line);
    bool operator==(const ManufacturingProductionInputUpdate &) const = default;
};

// Has no unitCost, totalAmount or lotId, so edits to those on an output line do not travel with a
// save.
struct ManufacturingProductionOutputUpdate
{
    qint64 productionOutputId = 0; // 0 for a line added on the client
    qint64 productId = 0;
    std::optional<double> box;
    std::optional<double> unit;
    std::optional<double> weight;
    qint64 unitId = 0;
    double costAllocationPercent = 0;
    qint64 warehouseId = 0;

    static ManufacturingProductionOutputUpdate fromProductionOutput(
        const ManufacturingProductionOutput &line);
    bool operator==(const ManufacturingProductionOutputUpdate &) const = default;
};

// The order's complete current line lists: a removed line is absent.
struct ManufacturingProductionUpdate
{
    qint64 productionId = 0;
    std::optional<qint64> manufacturingBomId;
    // One of the ManufacturingStatus codes, copied from the order as it stands; "D" is a draft.
    QString status;
    std::optional<ZavoDateTime> plannedDate;
    std::optional<QString> notes;
    QList<ManufacturingProductionInputUpdate> inputs;
    QList<ManufacturingProductionOutputUpdate> outputs;

    // Reads the order without changing it, and leaves out its start and completion dates and its
    // total.
    static ManufacturingProductionUpdate fromProduction(const ManufacturingProduction &order);
    bool operator==(const ManufacturingProductionUpdate &) const = default;
};

// A recipe keeps neither lots, nor input warehouses, nor actual quantities;
// a planned quantity left empty is sent as 0.
struct ManufacturingBomInputCreate
{
    QString lineType;
    std::optional<qint64> productId;
    std::optional<qint64> resourceId;
    // Plain numbers, unlike the optional quantities of an order line, so an empty quantity must be
    // turned into 0 before it gets here.
    double box = 0;
    double unit = 0;
    double weight = 0;
    std::optional<qint64> unitId;
    // Stays null when the order line has no cost; the default of 0 applies to the quantities
    // alone.
    std::optional<double> unitCost;
    std::optional<double> totalAmount;

    static ManufacturingBomInputCreate fromProductionInput(const ManufacturingProductionInput &line);
    bool operator==(const ManufacturingBomInputCreate &) const = default;
};

// Keeps the warehouse, which a recipe's input line does not.
struct ManufacturingBomOutputCreate
{
    qint64 productId = 0;
    double box = 0;
    double unit = 0;
    double weight = 0;
    qint64 unitId = 0;
    double costAllocationPercent = 0;
    qint64 warehouseId = 0;

    static ManufacturingBomOutputCreate fromProductionOutput(
        const ManufacturingProductionOutput &line);
    bool operator==(const ManufacturingBomOutputCreate &) const = default;
};

struct ManufacturingBomCreate
{
    QString code;
    QString name;
    QList<ManufacturingBomInputCreate> inputs;
    QList<ManufacturingBomOutputCreate> outputs;

    // The code and name come from the caller because an order has no such fields. The order's own
    // reference, status, dates and notes are not carried over.
    static ManufacturingBomCreate fromProduction(const ManufacturingProduction &order,
                                                 const QString &code,
                                                 const QString &name);
    bool operator==(const ManufacturingBomCreate &) const = default;
};

QString toString(const ManufacturingProductionInputCreate &value);
QString toString(const ManufacturingProductionOutputCreate &value);
QString toString(const ManufacturingProductionCreate &value);
QString toString(const ManufacturingProductionInputUpdate &value);
QString toString(const ManufacturingProductionOutputUpdate &value);
QString toString(const ManufacturingProductionUpdate &value);
QString toString(const ManufacturingBomInputCreate &value);
QString toString(const ManufacturingBomOutputCreate &value);
QString toString(const ManufacturingBomCreate &value);

} // namespace zavo
