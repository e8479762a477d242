#pragma once

// The waste declarations of the folder, 14 a page, newest code first; the
// code and date headers sort on the server. A row opens the declaration,
// "Ajouter" creates one and opens it; the list reloads when either closes.
#include "components/data_list/columns/zavo_table_column_config.h"
#include "components/data_list/zavo_data_list.h"
#include "models/waste/waste_declaration.h"
#include "models/waste/waste_declaration_bodies.h"

#include <memory>

namespace zavo {

class ZavoElevatedButton;

class WasteDeclarationListPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 14;

    explicit WasteDeclarationListPage(QWidget *parent = nullptr);
    ~WasteDeclarationListPage() override;

    // Page 1 of 14, sorted by "declaration_code" descending, nothing else set.
    static WasteDeclarationFilters initialFilters();

    ZavoDataList<WasteDeclaration> *list() const { return m_list; }
    ZavoDataListController<WasteDeclaration> &controller() const { return *m_controller; }
    ZavoElevatedButton *addButton() const { return m_add; }

    void openDeclaration(const WasteDeclaration &declaration);
    void addDeclaration();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    using Column = ZavoTableColumnConfig<WasteDeclaration>;
    ZavoDataListConfig<WasteDeclaration> config();
    QList<ZavoDataColumn> headers();
    void onSort();
    QFuture<std::optional<ZavoList<WasteDeclaration>>> load(const ZavoFilterMap &filters);
    void openDetail(qint64 chrono);

    std::unique_ptr<ZavoDataListController<WasteDeclaration>> m_controller;
    ZavoFilterMap m_filters;
    QList<Column> m_columns;
    ZavoDataList<WasteDeclaration> *m_list = nullptr;
    ZavoElevatedButton *m_add = nullptr;
};

} // namespace zavo
