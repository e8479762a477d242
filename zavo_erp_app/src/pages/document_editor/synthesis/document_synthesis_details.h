#pragma once
// What the fee and tax detail dialogs of the sale and purchase summary tabs
// share: the cost rows of a header's flat and per-unit costs with their
// totals, and the dialog frame (a scrolling table with a tinted head row and
// a "Fermer" button).
#include "models/accounting/fee_waiver_warning.h"
#include "models/trade_document/document_costs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QLabel;
class QWidget;

namespace zavo::DocumentSynthesisDetails {

struct CostRows
{
    // code, name, type, method, unit, value, [free of charge,] amount
    QList<QStringList> rows;
    QList<bool> charge; // per row: a charge (shown grey, outside the fee total)
    double feesTotal = 0;
    double chargesTotal = 0;
};
// Flat costs first, then per-unit costs, each with what it bills: a flat fee
// that the header's warnings show waived by its threshold bills nothing.
// `withWaiver` adds the free-of-charge threshold column.
CostRows costRows(const std::optional<QList<DocumentTotalCost>> &totalCosts,
                  const std::optional<QList<DocumentUnitCost>> &unitCosts,
                  const std::optional<QList<FeeWaiverWarning>> &feeWaiverWarnings,
                  bool withWaiver);

// "5.5 %" for a percentage, "2 €" otherwise.
QString costValueWithUnit(double value, const QString &unit);

// A table: a tinted head row, then the rows; columns from `rightFrom` are
// right-aligned; the last cell of a `muted` row is grey and italic.
QWidget *detailTable(const QStringList &heads, const QList<QStringList> &rows, const QList<bool> &muted, int rightFrom);
QLabel *note(const QString &text);
// The modal dialog with `body` scrolling above the "Fermer" button.
void showDetailDialog(QWidget *context, const QString &title, QWidget *body, const QString &objectName);

// The fees and charges dialog of `costs` (made with `withWaiver` as given),
// or an information notification with `emptyText` when there is none.
// `namePrefix` starts the widgets' object names ("sale", "arrival");
// `chargesNote` heads the table when there are charges.
void showCosts(QWidget *context,
               const CostRows &costs,
               bool withWaiver,
               const QString &namePrefix,
               const QString &emptyText,
               const QString &chargesNote);
// The tax details dialog of `rows` (code, name, regime, unit, value, base,
// amount), the last `included` of them being included taxes shown muted, or
// an information notification with `emptyText` when there is none.
// `headNote`, when given, heads the table.
void showTaxes(QWidget *context,
               const QList<QStringList> &rows,
               int included,
               const QString &namePrefix,
               const QString &emptyText,
               const QString &headNote);

} // namespace zavo::DocumentSynthesisDetails
