#pragma once

// "/lot/balance": lots per warehouse, with bulk settling (state "0") and
// reactivating (state "1") of the ticked rows in selection mode. Each change
// names a lot and the warehouse of its row; the server does the settling and
// the list is reloaded afterwards. Selection mode serves only these changes:
// a user whose profile does not update stock is not offered it.
#include "components/data_list/columns/zavo_table_column_config.h"
#include "components/data_list/zavo_data_list.h"
#include "models/stock/lot.h"
#include "models/stock/lot_filter.h"
#include "models/stock/lot_settle_request.h"
#include "pages/lot/lot_balance_filter.h"

#include <QWidget>

#include <memory>

namespace zavo {

class ZavoDropdownButton;
class ZavoElevatedButton;

class LotBalancePage : public QWidget
{
    Q_OBJECT
public:
    explicit LotBalancePage(QWidget *parent = nullptr);
    ~LotBalancePage() override;

    static LotFilter initialFilter();

    // The targets of one direction among the ticked rows: settling takes the
    // active rows, reactivating the settled ones, each with the warehouse of
    // its first stock row (rows without one are never sent).
    static QList<LotSettleTarget> settleTargets(const QList<Lot> &selected, bool settle);
    // The lots created in the period's days: from the start day's midnight to
    // the last moment of the end day, on the local clock.
    static void limitToPeriod(LotFilter &filter, const LotBalanceFilter &period);

    const LotFilter &filter() const { return m_filter; }
    LotBalanceFilter &balanceFilter() { return m_balance; }
    bool selectionMode() const { return m_selectionMode; }
    bool isApplying() const { return m_applying; }
    ZavoDataList<Lot> *list() const { return m_list; }
    ZavoDataListController<Lot> &controller() const { return *m_controller; }
    ZavoDropdownButton *stateChoice() const { return m_stateChoice; }
    ZavoElevatedButton *settleButton() const { return m_settle; }
    ZavoElevatedButton *reactivateButton() const { return m_reactivate; }
    ZavoElevatedButton *selectionModeButton() const { return m_modeButton; }
    ZavoElevatedButton *filtersButton() const { return m_filtersButton; }

    void setSelectionMode(bool on);
    void chooseState(const std::optional<QString> &state);
    void applyState(bool settle);
    void displayFilter();

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildLeading();
    QWidget *buildTrailing();
    QList<ZavoDataColumn> headerCells();
    void rebuildList();
    QList<Lot> ticked() const;
    void refreshButtons();
    void restartWithFilter();
    void retranslate();

    LotFilter m_filter;
    LotBalanceFilter m_balance;
    ZavoFilterMap m_filters;
    std::unique_ptr<ZavoDataListController<Lot>> m_controller;
    QList<ZavoTableColumnConfig<Lot>> m_columns;
    ZavoDataList<Lot> *m_list = nullptr;
    ZavoDropdownButton *m_stateChoice = nullptr;
    ZavoElevatedButton *m_filtersButton = nullptr;
    ZavoElevatedButton *m_settle = nullptr;
    ZavoElevatedButton *m_reactivate = nullptr;
    ZavoElevatedButton *m_modeButton = nullptr;
    bool m_selectionMode = false;
    bool m_applying = false;
};

} // namespace zavo
