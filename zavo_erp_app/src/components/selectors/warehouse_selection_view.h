#pragma once

// The content of a dialog that offers warehouses as large buttons (code,
// name, type code) in the order given; a click closes the dialog with the
// clicked Warehouse as its answer.
#include "models/stock/stock.h"

#include <QList>
#include <QWidget>

class QPushButton;

namespace zavo {

class WarehouseSelectionView : public QWidget
{
    Q_OBJECT
public:
    explicit WarehouseSelectionView(const QList<Warehouse> &warehouses, QWidget *parent = nullptr);

    // The warehouses of a lot's stock rows, in their order; a row whose
    // warehouse record did not come along is offered under its identifier.
    static QList<Warehouse> warehousesOfStocks(const QList<Stock> &stocks);

    const QList<Warehouse> &warehouses() const { return m_warehouses; }
    // One per warehouse, object name "warehouseChoice_<id>".
    QList<QPushButton *> buttons() const { return m_buttons; }

private:
    QList<Warehouse> m_warehouses;
    QList<QPushButton *> m_buttons;
};

} // namespace zavo
