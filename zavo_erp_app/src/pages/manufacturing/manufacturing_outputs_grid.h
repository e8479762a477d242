#pragma once

// The outputs grid of the production order page: each product made with its
// produced lot and warehouse above its unit, box, piece and weight
// quantities, its share of the inputs' cost, unit cost and amount; in draft,
// the entry row that adds a product by its code, with the outputs' totals.
// Every line is framed in red while the shares do not make 100 %.
#include "components/data_list/zavo_data_list.h"
#include "models/manufacturing/manufacturing_production_lines.h"
#include "pages/manufacturing/manufacturing_line_grid.h"

#include <memory>

namespace zavo {

class ManufacturingOutputsGrid : public ManufacturingLineGrid
{
    Q_OBJECT
public:
    explicit ManufacturingOutputsGrid(ManufacturingGridHost &host, QWidget *parent = nullptr);
    ~ManufacturingOutputsGrid() override;

    int lineCount() const override;
    ZavoDataList<ManufacturingProductionOutput> *table() const { return m_table; }

protected:
    Move enterMove(ManufacturingFieldAddress from) const override;
    Move escapeMove(ManufacturingFieldAddress from) const override;
    bool takesInput(ManufacturingFieldAddress address) const override;
    bool commit(ManufacturingFieldAddress address, double value) override;
    void appendProduct(const Product &product) override;
    QWidget *ownEditor(QWidget *parent, ManufacturingFieldAddress address) override;
    int deleteColumn() const override { return 7; }
    void deleteLine(int index) override;
    ManufacturingRowContext rowContext() const override;
    QList<double> entryTotals() const override;
    QList<int> changedLines() const override;
    void rebuildItem(int index) override;

private:
    ZavoDataRow rowOf(const ManufacturingProductionOutput &line, int index) const;
    ZavoDataRow entryRow() const;
    const QList<ManufacturingProductionOutput> &lines() const;
    bool allocationTakesInput() const;

    std::unique_ptr<ZavoDataListController<ManufacturingProductionOutput>> m_controller;
    ZavoDataList<ManufacturingProductionOutput> *m_table = nullptr;
};

} // namespace zavo
