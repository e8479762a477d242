#include "pages/delivery/delivery_record_list.h"

#include "theme/zavo_theme.h"

namespace zavo {

bool deliverySearchHits(const QString &search, const QStringList &texts)
{
    for (const QString &text : texts)
        if (text.toLower().contains(search))
            return true;
    return false;
}

QList<ZavoDataColumn> deliveryListColumns(const ZavoDataColumn &own)
{
    return {{QStringLiteral("Code"), ZavoColumnSize::small},
            {tx("Name", "Nom")},
            own,
            {tx("Status", "Statut"), ZavoColumnSize::small}};
}

ZavoDataRow deliveryListRow(const QString &code,
                            const QString &name,
                            KitIcon icon,
                            const std::optional<QString> &own,
                            const ZavoCellChip &status)
{
    ZavoDataCell nameCell(name);
    nameCell.icon = kitIcon(icon, ZavoTheme::current().primary);
    nameCell.bold = true;
    ZavoDataCell statusCell;
    statusCell.chip = status;
    ZavoDataRow row;
    row.row.cells = {deliveryCodeCell(code),
                     nameCell,
                     ZavoDataCell(own.value_or(QStringLiteral("—"))),
                     statusCell};
    return row;
}

} // namespace zavo
