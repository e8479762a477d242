#pragma once

// What each line grid holds of its own kind of line: the order's list of
// them (inputs or outputs), the data list that shows them with its
// controller, and what follows from the list alone: the count, the lines
// shown otherwise than the list's copies, an item built again, a line
// deleted. Each grid brings its columns, its rows and its fields.
#include "components/data_list/zavo_data_list.h"
#include "helpers/manufacturing_costing.h"
#include "l10n/tx.h"
#include "models/manufacturing/manufacturing_production.h"
#include "pages/manufacturing/manufacturing_grid_config.h"
#include "pages/manufacturing/manufacturing_line_grid.h"

#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace zavo {

template<class Line>
class ManufacturingGridOf : public ManufacturingLineGrid
{
public:
    int lineCount() const override { return int(lines().size()); }
    ZavoDataList<Line> *table() const { return m_table; }

protected:
    using OrderLines = QList<Line> ManufacturingProduction::*;

    ManufacturingGridOf(ManufacturingGridHost &host,
                        bool outputs,
                        OrderLines orderLines,
                        QWidget *parent)
        : ManufacturingLineGrid(host, outputs, parent)
        , m_orderLines(orderLines)
        , m_controller(std::make_unique<ZavoDataListController<Line>>())
    {}

    // The data list, its columns before the delete button's; call once,
    // from the grid's constructor.
    void buildTable(const QList<ZavoColumnSize> &sizes, const QString &tableName)
    {
        const auto config = manufacturingGridConfig<Line>(
            Scale::of(this),
            sizes,
            [this] { return lines(); },
            [this] { return linesEditable(); },
            [this](const Line &line, int index, bool entry) {
                return entry ? entryRow() : rowOf(line, index);
            },
            m_controller.get());
        m_table = new ZavoDataList<Line>(config, this);
        m_table->setObjectName(tableName);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(m_table);
        setList(m_table);
    }

    const QList<Line> &lines() const { return host().workingOrder().*m_orderLines; }
    QList<Line> &orderLines() const { return host().workingOrder().*m_orderLines; }

    virtual ZavoDataRow rowOf(const Line &line, int index) const = 0;
    virtual ZavoDataRow entryRow() const = 0;
    // A field of line `index` (a line of the list) takes input while the
    // order is a draft.
    virtual bool lineTakesInput(int index, ManufacturingField field) const = 0;

    // The entry row's code takes a product while the order is a draft.
    bool takesInput(ManufacturingFieldAddress address) const override
    {
        if (!linesEditable())
            return false;
        if (address.field == ManufacturingField::code)
            return address.line == lineCount();
        if (address.line < 0 || address.line >= lineCount())
            return false;
        return address.field == ManufacturingField::bin || lineTakesInput(address.line, address.field);
    }

    // Escape on a line's box, the first of its quantities.
    virtual Move escapeFromBox(int line) const = 0;

    // Enter runs box, pieces, weight, then the last field where it takes
    // input, then the next line that has fields (the entry row after the last).
    Move enterMove(ManufacturingFieldAddress from) const override
    {
        switch (from.field) {
        case ManufacturingField::lot:
            return toField(from.line, ManufacturingField::box);
        case ManufacturingField::box:
            return toField(from.line, ManufacturingField::unit);
        case ManufacturingField::unit:
            return toField(from.line, ManufacturingField::weight);
        case ManufacturingField::weight:
            if (lineTakesInput(from.line, ManufacturingField::last))
                return toField(from.line, ManufacturingField::last);
            return nextLineAfter(from.line);
        case ManufacturingField::last:
            return nextLineAfter(from.line);
        default:
            return {};
        }
    }

    // Escape runs the same way back; from the entry row's code to the last
    // line that has fields, or to the other grid's entry row without one.
    Move escapeMove(ManufacturingFieldAddress from) const override
    {
        switch (from.field) {
        case ManufacturingField::box:
            return escapeFromBox(from.line);
        case ManufacturingField::unit:
            return toField(from.line, ManufacturingField::box);
        case ManufacturingField::weight:
            return toField(from.line, ManufacturingField::unit);
        case ManufacturingField::last:
            return toField(from.line, ManufacturingField::weight);
        case ManufacturingField::bin:
            return backInto(from.line);
        case ManufacturingField::code: {
            const Move back = backInto(lineCount() - 1);
            return back.target.field == ManufacturingField::code ? Move{MoveKind::otherEntry}
                                                                 : back;
        }
        default:
            return {};
        }
    }

    // The line at or before `index` that has fields, entered at its last
    // field that takes input (else its weight); the entry row's code before
    // the first line.
    Move backInto(int index) const
    {
        for (int i = index; i >= 0; --i)
            if (lineTakesInput(i, ManufacturingField::box))
                return toField(i,
                               lineTakesInput(i, ManufacturingField::last)
                                   ? ManufacturingField::last
                                   : ManufacturingField::weight);
        return toField(lineCount(), ManufacturingField::code);
    }

    Move nextLineAfter(int index) const
    {
        for (int i = index + 1; i < lineCount(); ++i)
            if (lineTakesInput(i, ManufacturingField::box))
                return toField(i, ManufacturingField::box);
        return toField(lineCount(), ManufacturingField::code);
    }

    // A line of `product` in its default buying unit and warehouse.
    static Line lineOf(const Product &product)
    {
        Line line = Line::create();
        line.productId = product.id;
        line.product = product;
        line.unitId = product.defaultBuyUnitId;
        line.unit = product.defaultBuyUnit;
        line.warehouseId = product.defaultWarehouseId;
        line.warehouse = product.defaultWarehouse;
        return line;
    }

    // The warehouse field of line `index`: the choice lands on the line if
    // it still has the field.
    QWidget *lineWarehouseEditor(QWidget *parent, int index, const std::optional<QString> &lotCode)
    {
        const Line &line = lines()[index];
        QPointer<ManufacturingLineGrid> alive(this);
        return warehouseEditor(parent,
                               index,
                               line.warehouse ? line.warehouse->name : QString(),
                               lotCode,
                               [this, alive, index](const Warehouse &warehouse) {
                                   if (!alive || index >= lineCount()
                                       || !lineTakesInput(index, ManufacturingField::warehouse))
                                       return;
                                   Line &chosen = orderLines()[index];
                                   chosen.warehouseId = warehouse.id;
                                   chosen.warehouse = warehouse;
                               });
    }

    // The entry row: the code field, then the totals under their fields
    // (the allocation's for the outputs only).
    ZavoDataRow totalsRow(double box,
                          double unit,
                          double weight,
                          std::optional<double> allocation,
                          double amount) const
    {
        ZavoDataRow row;
        row.row.cells << entryCodeCell() << totalCell(tx("Box", "Colis"), box)
                      << totalCell(tx("Units", "Pièces"), unit)
                      << totalCell(tx("Weight", "Poids"), weight);
        if (allocation)
            row.row.cells << totalCell(tx("Allowance", "Allocation"), *allocation);
        row.row.cells << ZavoDataCell() << totalCell(tx("Amount", "Montant"), amount)
                      << ZavoDataCell();
        return row;
    }

    QList<int> changedLines() const override
    {
        return linesShownOtherwise(*m_table, lines(), [](const Line &a, const Line &b) {
            return ManufacturingCosting::sameLine(a, b);
        });
    }

    void rebuildItem(int index) override { rebuildGridItem(*m_table, lines(), index); }

    void deleteLine(int index) override
    {
        if (!linesEditable() || index < 0 || index >= lineCount())
            return;
        orderLines().removeAt(index);
        host().linesChanged();
    }

private:
    OrderLines m_orderLines;
    std::unique_ptr<ZavoDataListController<Line>> m_controller;
    ZavoDataList<Line> *m_table = nullptr;
};

} // namespace zavo
