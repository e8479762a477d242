#pragma once

// Puts the lot chosen in a lot selector on a sale line: reads the lot with
// its stock, refuses a settled lot, reads the tariff line of the lot's
// product (one that cannot be read leaves the lot untaken, told), applies
// both to the editor and warns when the delivery date is
// not after the lot's last inventory. Runs under the loading overlay, which
// is hidden on every way out, also when the view is closed meanwhile.
#include "components/line_editing/line_loading_overlay.h"

#include <QFuture>
#include <QString>

#include <memory>

class QWidget;

namespace zavo {

class SaleLineEditor;

// True when the lot was applied. `overlay` defaults to the application's.
QFuture<bool> resolveLotSelection(QWidget *context,
                                  SaleLineEditor *editor,
                                  const QString &lotCode,
                                  bool replaceProduct,
                                  qint64 warehouseId,
                                  std::shared_ptr<LineLoadingOverlay> overlay = nullptr);

// The refusal of a settled lot (the same text in both languages).
QString settledLotMessage();

} // namespace zavo
