#pragma once

#include "printing/printer_backend.h"

namespace zavo {

// The system's printers through Qt PrintSupport. A job renders each page of the
// PDF at the printer's resolution onto the printer's own paper.
class QtPrinterBackend : public PrinterBackend
{
public:
    QStringList printerNames() const override;
    std::optional<QString> defaultPrinterName() const override;
    std::optional<QSizeF> pageFormat(const QString &printerName) const override;
    QFuture<void> print(const PrintJob &job) override;
};

} // namespace zavo
