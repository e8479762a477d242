#pragma once

// The folder's warehouses, loaded once and searched locally by code, name or
// type code. A row opens the warehouse's route page (or, in a warehouse
// field's dialog, is the field's choice); its menu edits or deletes it, and
// "Ajouter" creates one; each of these reloads the list.
#include "components/data_list/columns/zavo_table_column_config.h"
#include "components/data_list/zavo_data_list.h"
#include "models/stock/warehouse.h"
#include "router/page_arguments.h"

#include <memory>

namespace zavo {

class WarehouseListPage : public QWidget
{
    Q_OBJECT
public:
    WarehouseListPage(ListPageArguments arguments, bool customsEnabled, QWidget *parent = nullptr);
    // `restriction`: the types and lots a warehouse field asks for.
    WarehouseListPage(ListPageArguments arguments,
                      bool customsEnabled,
                      WarehouseFilter restriction,
                      QWidget *parent = nullptr);
    ~WarehouseListPage() override;

    // The loaded warehouses whose code, name or type code contains `search`,
    // compared in lower case.
    static QList<Warehouse> matching(const QList<Warehouse> &warehouses, const QString &search);
    // The type column's chip (WarehouseColumns).
    static ZavoCellChip typeChip(const QString &typeCode);

    bool isLoaded() const { return m_loaded.has_value(); }
    ZavoDataList<Warehouse> *list() const { return m_list; }

    void reload();
    void openEditor(const std::optional<Warehouse> &warehouse);
    void deleteWarehouse(const Warehouse &warehouse);

private:
    ZavoDataListConfig<Warehouse> config();
    QFuture<std::optional<ZavoList<Warehouse>>> loadPage(const ZavoFilterMap &filters);

    ListPageArguments m_arguments;
    bool m_customsEnabled = false;
    WarehouseFilter m_restriction;
    QList<ZavoTableColumnConfig<Warehouse>> m_columns;
    bool m_focusPending = false;
    std::optional<QList<Warehouse>> m_loaded;
    bool m_readFailed = false;
    std::unique_ptr<ZavoDataListController<Warehouse>> m_controller;
    ZavoDataList<Warehouse> *m_list = nullptr;
};

} // namespace zavo
