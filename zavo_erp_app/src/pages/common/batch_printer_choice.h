#pragma once

// The printer of a batch screen: the system printer picker, or the one a test
// installs; a picker that fails shows "Cannot select printer." with its error.
#include "theme/components/pdf/printer_picker.h"

#include <QFuture>
#include <QString>

#include <optional>

class QWidget;

namespace zavo {

// None when the user closes the picker without a choice or the picker fails.
QFuture<std::optional<QString>> chooseBatchPrinter(QWidget *context);

// Tests choose printers without the system dialog; none restores it.
void setBatchPrinterPicker(PrinterPicker picker);

} // namespace zavo
