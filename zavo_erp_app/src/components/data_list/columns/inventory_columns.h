#pragma once

// The columns of the inventory list (number, date, status chip, warehouse,
// article count) and the status texts and colours the inventory pages share.
#include "components/data_list/columns/zavo_table_column_config.h"
#include "models/inventory/inventory.h"

#include <QList>
#include <QRgb>

namespace zavo {

class InventoryColumns
{
public:
    InventoryColumns() = delete;
    using Column = ZavoTableColumnConfig<Inventory>;

    static Column header();
    static Column date();
    static Column status(QWidget *context);
    static Column warehouse();
    static Column detailCount(QWidget *context);
    // Number, date, status, warehouse, article count.
    static QList<Column> getDefaultColumns(QWidget *context);

    // "Sélection", "En cours", "Terminé"; any other code as it stands.
    static QString listLabel(const QString &status);
    // The same in the interface language, for the detail page's badge.
    static QString badgeLabel(const QString &status);
    // S orange, P blue, F green, anything else grey.
    static QRgb statusColour(const QString &status);
    // The status label on its colour at 15 % opacity.
    static ZavoCellChip statusChip(const QString &status);
};

} // namespace zavo
