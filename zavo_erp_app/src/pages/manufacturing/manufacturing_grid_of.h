#pragma once

// What each line grid holds of its own kind of line: the order's list of
// them (inputs or outputs), the data list that shows them with its
// controller, and what follows from the list alone: the count, the lines
// shown otherwise than the list's copies, an item built again, a line
// deleted. Each grid brings its columns, its rows and its fields.
#include "components/data_list/zavo_data_list.h"
#include "helpers/manufacturing_costing.h"
#include "models/manufacturing/manufacturing_production.h"
#include "pages/manufacturing/manufacturing_grid_config.h"
#include "pages/manufacturing/manufacturing_line_grid.h"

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
