#pragma once

// The outputs grid of the production order page: each product made with its
// produced lot and warehouse above its unit, box, piece and weight
// quantities, its share of the inputs' cost, unit cost and amount; in draft,
// the entry row that adds a product by its code, with the outputs' totals.
// Every line is framed in red while the shares do not make 100 %.
#include "models/manufacturing/manufacturing_production_lines.h"
#include "pages/manufacturing/manufacturing_grid_of.h"

namespace zavo {

class ManufacturingOutputsGrid : public ManufacturingGridOf<ManufacturingProductionOutput>
{
    Q_OBJECT
public:
    explicit ManufacturingOutputsGrid(ManufacturingGridHost &host, QWidget *parent = nullptr);
    ~ManufacturingOutputsGrid() override;

protected:
    Move escapeFromBox(int line) const override;
    bool lineTakesInput(int index, ManufacturingField field) const override;
    bool commit(ManufacturingFieldAddress address, double value) override;
    void appendProduct(const Product &product) override;
    QWidget *ownEditor(QWidget *parent, ManufacturingFieldAddress address) override;
    int deleteColumn() const override { return 7; }
    ManufacturingRowContext rowContext() const override;
    QList<double> entryTotals() const override;

private:
    ZavoDataRow rowOf(const ManufacturingProductionOutput &line, int index) const override;
    ZavoDataRow entryRow() const override;
    bool allocationTakesInput() const;
};

} // namespace zavo
