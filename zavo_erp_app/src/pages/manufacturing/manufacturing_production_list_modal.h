#pragma once

// The production orders of the folder, ten a page, newest first: a row
// opens the order's page and "Ajouter" starts a new order from a recipe or
// without one; the list reloads its page when the order's page closes.
#include "components/data_list/zavo_data_list.h"
#include "models/manufacturing/manufacturing_production.h"
#include "models/value_list/value_item.h"

#include <memory>

namespace zavo {

class ManufacturingProductionListModal : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 10;

    explicit ManufacturingProductionListModal(QWidget *parent = nullptr);
    ~ManufacturingProductionListModal() override;

    ZavoDataList<ManufacturingProduction> *list() const { return m_list; }
    ZavoDataListController<ManufacturingProduction> &controller() const { return *m_controller; }

    // The seven cells of an order's row.
    static QStringList rowTexts(const ManufacturingProduction &order);

    void openProduction(const ManufacturingProduction &order);
    void newProduction();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ZavoDataListConfig<ManufacturingProduction> config();
    QFuture<std::optional<ZavoList<ManufacturingProduction>>> load(const ZavoFilterMap &filters);
    void createFrom(const ValueItem &recipe);

    std::unique_ptr<ZavoDataListController<ManufacturingProduction>> m_controller;
    ZavoDataList<ManufacturingProduction> *m_list = nullptr;
};

} // namespace zavo
