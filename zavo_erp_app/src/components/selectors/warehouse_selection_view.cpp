#include "components/selectors/warehouse_selection_view.h"

#include "components/data_list/zavo_data_list.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"

#include <QVBoxLayout>

namespace zavo {

namespace {

QList<Warehouse> warehousesOfStocks(const QList<Stock> &stocks)
{
    QList<Warehouse> out;
    for (const Stock &stock : stocks) {
        if (!stock.warehouseId)
            continue;
        // A stock whose warehouse record did not come along is still offered,
        // under its identifier.
        Warehouse warehouse = stock.warehouse.value_or(Warehouse{});
        warehouse.id = *stock.warehouseId;
        if (warehouse.code.isEmpty())
            warehouse.code = QString::number(warehouse.id);
        out.append(warehouse);
    }
    return out;
}

} // namespace

WarehouseSelectionView::WarehouseSelectionView(const QList<Stock> &stocks, QWidget *parent)
    : QWidget(parent)
    , m_warehouses(warehousesOfStocks(stocks))
{
    setObjectName(QStringLiteral("WarehouseSelectionView"));
    const Scale scale = Scale::of(this);
    setMinimumSize(int(scale.sw(500)), int(scale.sh(300)));

    ZavoDataListConfig<Warehouse> config;
    ZavoDataColumn code;
    code.label = QStringLiteral("Code");
    code.fixedWidth = scale.sw(150);
    ZavoDataColumn name;
    name.label = tx("Name", "Nom");
    config.columns = {code, name};
    config.filters = makeFilterMap(int(m_warehouses.size()) + 1);
    config.showSearch = false;
    config.showPaginator = false;
    const QList<Warehouse> rows = m_warehouses;
    config.loadItems = [rows](ZavoFilterMap) {
        return QtFuture::makeReadyFuture(
            std::optional<ZavoList<Warehouse>>(ZavoList<Warehouse>{rows.size(), rows}));
    };
    config.rowBuilder = [](const SelectionItem<Warehouse> &item, int) {
        ZavoDataRow row;
        row.row.cells = {ZavoDataCell(item.item.code), ZavoDataCell(item.item.name)};
        return row;
    };
    config.onTap = [this](const Warehouse &warehouse, int) {
        DialogHelper::closeWith(this, warehouse.id);
    };
    auto *list = new ZavoDataList<Warehouse>(std::move(config), this);
    m_list = list;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(list);
    setFocusProxy(list);
}

} // namespace zavo
