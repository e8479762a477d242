#pragma once
// How the arrival editor is left: quit, or print the document and quit (F12,
// when the document has something to print), with the fee warnings of the
// header. Only "Annuler" stays: a click outside and Escape leave it open.
#include "models/accounting/fee_waiver_warning.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace zavo {

class ArrivalConfirmQuitView
{
public:
    // True when the user chose to quit (after the print, when chosen).
    static QFuture<bool> show(QWidget *context,
                              const std::optional<QList<FeeWaiverWarning>> &feeWaiverWarnings,
                              std::function<QFuture<void>()> onPrint,
                              const QString &printLabel);
};

} // namespace zavo
