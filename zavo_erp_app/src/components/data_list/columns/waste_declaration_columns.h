#pragma once

// The columns of the waste declaration list: code and date sort on the
// server, the status shows as a chip, the totals are the server's. Headers
// and texts are French in both languages.
#include "components/data_list/columns/zavo_table_column_config.h"
#include "models/waste/waste_declaration.h"

#include <QList>
#include <QRgb>

namespace zavo {

class WasteDeclarationColumns
{
public:
    WasteDeclarationColumns() = delete;
    using Column = ZavoTableColumnConfig<WasteDeclaration>;

    static Column code();
    static Column date(QWidget *context);
    static Column status(QWidget *context);
    static Column validatedDate(QWidget *context);
    static Column warehouse();
    static Column totalBox(QWidget *context);
    static Column totalUnit(QWidget *context);
    static Column totalWeight(QWidget *context);
    static Column totalValue(QWidget *context);
    // The nine, in that order.
    static QList<Column> getDefaultColumns(QWidget *context);

    // "Brouillon" orange, "Validé" green, any other code itself in grey.
    static QString statusLabel(const QString &status);
    static QRgb statusColor(const QString &status);
    static ZavoCellChip statusChip(const QString &status);
};

} // namespace zavo
