#pragma once

// The columns of every warehouse table: code, name and the type chip.
// Headers and type labels read the same in both languages; no column sorts.
#include "components/data_list/columns/zavo_table_column_config.h"
#include "models/stock/warehouse.h"

#include <QList>

namespace zavo {

class WarehouseColumns
{
public:
    WarehouseColumns() = delete;
    using Column = ZavoTableColumnConfig<Warehouse>;

    static Column code(QWidget *context);
    static Column name();
    static Column type(QWidget *context);
    // Code, name, type.
    static QList<Column> getDefaultColumns(QWidget *context);

    // The type's label on its colour (standard blue, fiscal orange, customs
    // purple; an unknown code itself, in grey).
    static ZavoCellChip typeChip(const QString &typeCode);
};

} // namespace zavo
