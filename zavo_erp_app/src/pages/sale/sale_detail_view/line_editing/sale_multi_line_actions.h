#pragma once
// The actions on the ticked lines of a line list: confirm, deconfirm,
// delete and move them, one request per line under the progress dialog, and
// print their traceability labels, one dialog after the other.
// Each asks what it needs, runs the batch, reports the outcome, then clears
// the selection and refreshes the list and the document.
#include "components/data_list/zavo_data_list.h"
#include "models/sale/sale_detail.h"

#include <QFuture>
#include <QList>

#include <functional>

class QWidget;

namespace zavo {

class SaleDetailChangeNotifier;

class SaleMultiLineActions
{
public:
    SaleMultiLineActions(ZavoDataListController<SaleDetail> &controller,
                         SaleDetailChangeNotifier &notifier,
                         std::function<QFuture<void>()> reloadSale,
                         std::function<void()> refreshView);

    // The supply-input grid tells a confirmation in a success dialog, says
    // "réussies" and writes the deletion question's quantities with a
    // decimal ("12.0"); the other line views notify and write "12".
    void setSupplyInputWording(bool on) { m_supplyInputWording = on; }

    QList<SaleDetail> selectedItems() const;
    // Confirmed ("C") or in back-order ("R").
    static bool isConfirmedLine(const SaleDetail &line);
    // A confirmed line that was not created confirmed and has no parent line.
    static bool canDeconfirm(const SaleDetail &line);
    // The selected lines that pass canDeconfirm.
    int deconfirmableCount() const;

    QFuture<void> confirm(QWidget *context);
    QFuture<void> deconfirm(QWidget *context);
    QFuture<void> deleteSelected(QWidget *context);
    QFuture<void> move(QWidget *context);
    // The traceability label dialog of each ticked line in selection order,
    // the next once the previous has closed; nothing is reloaded.
    QFuture<void> printLabels(QWidget *context);
    // The same for these lines; stops when `context` is gone.
    static QFuture<void> printLabelsOf(QWidget *context, QList<qint64> lineIds);

    // The order the move dialog targets: 0 for a new order, else an order's id.
    static QFuture<std::optional<qint64>> chooseMoveTarget(QWidget *context);

private:
    QFuture<void> finish(QWidget *context, std::optional<int> removedCount);

    ZavoDataListController<SaleDetail> *m_controller;
    SaleDetailChangeNotifier *m_notifier;
    std::function<QFuture<void>()> m_reloadSale;
    std::function<void()> m_refreshView;
    bool m_supplyInputWording = false;
};

} // namespace zavo
