#pragma once

// The stock-takes of the folder ("/inventory/list"), 13 a page, newest first:
// a click on the number or the date sorts by it (none, ascending,
// descending), a row opens the inventory's page, "Ajouter" creates one in a
// small dialog and opens it. The list reloads whenever a page it opened is left.
#include "components/data_list/columns/inventory_columns.h"
#include "components/data_list/zavo_data_list.h"
#include "models/inventory/inventory.h"

#include <memory>

namespace zavo {

class ZavoElevatedButton;

class InventoryListPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 13;

    explicit InventoryListPage(QWidget *parent = nullptr);
    ~InventoryListPage() override;

    ZavoDataList<Inventory> *list() const { return m_list; }
    ZavoDataListController<Inventory> &controller() const { return *m_controller; }
    ZavoElevatedButton *addButton() const { return m_add; }
    // The request map the list sends ("_SortBy" included).
    ZavoFilterMap filters() const { return m_filters; }

    void openInventory(const Inventory &inventory);
    void addInventory();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ZavoDataListConfig<Inventory> config();
    QFuture<std::optional<ZavoList<Inventory>>> load(const ZavoFilterMap &filters);
    void onSort();

    QList<InventoryColumns::Column> m_columns;
    ZavoFilterMap m_filters;
    std::unique_ptr<ZavoDataListController<Inventory>> m_controller;
    ZavoDataList<Inventory> *m_list = nullptr;
    ZavoElevatedButton *m_add = nullptr;
};

} // namespace zavo
