#pragma once

// The cost referential, 10 a page: code, name, type, scope, method, unit and
// value. "Ajouter" and a row's update open the cost form in a dialog, delete
// asks first; the list reloads its page after each. Leaving the page waits
// for a deletion under way.
#include "components/data_list/zavo_data_list.h"
#include "helpers/deletion_in_flight.h"
#include "models/accounting/cost.h"

#include <memory>

namespace zavo {

class ZavoElevatedButton;

class CostListModal : public QWidget
{
    Q_OBJECT
public:
    explicit CostListModal(QWidget *parent = nullptr);
    ~CostListModal() override;

    ZavoDataList<Cost> *list() const { return m_list; }
    ZavoElevatedButton *addButton() const { return m_add; }
    // The seven cells of one row.
    static QStringList rowTexts(const Cost &cost);

    void openEditor(const std::optional<Cost> &cost);
    void deleteCost(const Cost &cost);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ZavoDataListConfig<Cost> config();
    QFuture<std::optional<ZavoList<Cost>>> loadCosts(const ZavoFilterMap &filters);

    std::unique_ptr<ZavoDataListController<Cost>> m_controller;
    ZavoDataList<Cost> *m_list = nullptr;
    ZavoElevatedButton *m_add = nullptr;
    DeletionInFlight m_deletion;
};

} // namespace zavo
