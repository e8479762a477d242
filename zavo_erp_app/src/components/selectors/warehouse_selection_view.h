#pragma once

// The warehouses a lot lies in, to choose the one it is taken from: a list in
// the stocks' order; choosing a row closes the dialog around it with the
// warehouse's identifier.
#include "models/stock/stock.h"

#include <QWidget>

namespace zavo {

class ZavoDataListBase;

class WarehouseSelectionView : public QWidget
{
    Q_OBJECT
public:
    explicit WarehouseSelectionView(const QList<Stock> &stocks, QWidget *parent = nullptr);

    // The rows offered: one per stock with a warehouse identifier, in order.
    const QList<Warehouse> &warehouses() const { return m_warehouses; }
    ZavoDataListBase *list() const { return m_list; }

private:
    QList<Warehouse> m_warehouses;
    ZavoDataListBase *m_list = nullptr;
};

} // namespace zavo
