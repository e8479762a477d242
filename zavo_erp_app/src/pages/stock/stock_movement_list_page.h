#pragma once

// The stock movements of the folder, ten a page in the server's order; a row
// opens the movement's editor and "Ajouter" a new one, and the list reloads
// when the editor closes.
#include "components/data_list/zavo_data_list.h"
#include "models/stock/movement.h"

#include <memory>

namespace zavo {

class StockMovementListPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 10;

    explicit StockMovementListPage(QWidget *parent = nullptr);
    ~StockMovementListPage() override;

    ZavoDataList<MovementHeader> *list() const { return m_list; }
    ZavoDataListController<MovementHeader> &controller() const { return *m_controller; }

    // The status chip: its text and colour ("DRAFT" yellow, "CONFIRMED" green,
    // "CANCELLED" red, any other code empty on white).
    static ZavoCellChip statusChip(const QString &status);

    void openMovement(const MovementHeader &movement);
    void newMovement();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ZavoDataListConfig<MovementHeader> config();
    ZavoDataRow rowOf(const MovementHeader &movement) const;
    QFuture<std::optional<ZavoList<MovementHeader>>> load(const ZavoFilterMap &filters);
    void openDetail(std::any extra);

    std::unique_ptr<ZavoDataListController<MovementHeader>> m_controller;
    ZavoDataList<MovementHeader> *m_list = nullptr;
};

// "dd/MM/yyyy HH:mm"; empty for no date.
QString movementDateText(const std::optional<ZavoDateTime> &value);

} // namespace zavo
