#pragma once
// Every warehouse, read once by a line view for its lines' warehouse choice.
#include "models/stock/warehouse.h"

#include <QList>

#include <functional>

class QWidget;

namespace zavo::document_warehouses {

// Reads them all in one page and hands them to onRead while context lives;
// a failed read hands nothing (and shows the error when showError is set),
// or calls onFailed when given.
void readAll(QWidget *context,
             bool showError,
             std::function<void(QList<Warehouse>)> onRead,
             std::function<void()> onFailed = nullptr);

} // namespace zavo::document_warehouses
