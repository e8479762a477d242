#pragma once

// The inputs grid of the production order page: each product line with its
// lot (batch-managed products, chosen with its warehouse) and warehouse above
// its unit, box, piece and weight quantities, unit cost and amount; resource
// lines with their amount; in draft, the entry row that adds a product by its
// code, with the inputs' totals.
#include "models/manufacturing/manufacturing_production_lines.h"
#include "pages/manufacturing/manufacturing_grid_of.h"

namespace zavo {

class ManufacturingInputsGrid : public ManufacturingGridOf<ManufacturingProductionInput>
{
    Q_OBJECT
public:
    explicit ManufacturingInputsGrid(ManufacturingGridHost &host, QWidget *parent = nullptr);
    ~ManufacturingInputsGrid() override;

    // A lot reported by a line's lot field with the warehouse it is taken
    // from: the line takes it, its price and that warehouse, unless the lot
    // is settled there ("Ce lot est soldé.").
    void chooseLot(int index, const QString &lotCode, qint64 warehouseId);

signals:
    void lotChoiceFinished(bool taken);

protected:
    Move escapeFromBox(int line) const override;
    bool lineTakesInput(int index, ManufacturingField field) const override;
    bool commit(ManufacturingFieldAddress address, double value) override;
    void appendProduct(const Product &product) override;
    QWidget *ownEditor(QWidget *parent, ManufacturingFieldAddress address) override;
    int deleteColumn() const override { return 6; }
    ManufacturingRowContext rowContext() const override;
    QList<double> entryTotals() const override;

private:
    ZavoDataRow rowOf(const ManufacturingProductionInput &line, int index) const override;
    ZavoDataRow entryRow() const override;
    bool isProductLine(int index) const;
    bool keepUnreadLot(int index);
};

} // namespace zavo
