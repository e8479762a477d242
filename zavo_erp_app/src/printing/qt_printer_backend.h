#pragma once

#include "printing/printer_backend.h"

#include <chrono>
#include <memory>

class QPrinter;

namespace zavo {

class PdfModule;

// The system's printers through Qt PrintSupport. A job renders each page of the
// PDF at the printer's resolution onto the printer's own paper.
class QtPrinterBackend : public PrinterBackend
{
public:
    QStringList printerNames() const override;
    std::optional<QString> defaultPrinterName() const override;
    std::optional<QSizeF> pageFormat(const QString &printerName) const override;
    QFuture<void> print(const PrintJob &job) override;

    // The job's pages drawn onto `printer` on a thread of their own: QtPdf
    // cannot stop a page it draws, nor draw two pages at once in the program.
    // A page that takes longer than `pageBound` fails the job (the printer's
    // job is abandoned once the page is done) rather than holding the run.
    // The pages are read by `reader`, the program's PDF module when none.
    static QFuture<void> printOn(std::shared_ptr<QPrinter> printer,
                                 PrintJob job,
                                 std::chrono::milliseconds pageBound = std::chrono::minutes(1),
                                 const PdfModule *reader = nullptr);
};

} // namespace zavo
