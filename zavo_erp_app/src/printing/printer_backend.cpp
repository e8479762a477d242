/*
 * Keeps the process-wide printer backend in one slot, which instance() fills on first use and
 * setInstance() swaps. The environment is read only while the slot is empty, so a later change
 * counts only after setInstance(nullptr).
 */
#include "printing/printer_backend.h"

#include "printing/file_printer_backend.h"
#include "printing/qt_printer_backend.h"

#include <QPageSize>
#include <QtGlobal>

namespace zavo {

namespace {
std::unique_ptr<PrinterBackend> &slot()
{
    static std::unique_ptr<PrinterBackend> backend;
    return backend;
}
} // namespace

PrinterBackend &PrinterBackend::instance()
{
    auto &backend = slot();
    if (!backend) {
        const QString folder = qEnvironmentVariable("ZAVO_FILE_PRINTER_DIR");
        if (folder.isEmpty())
            backend = std::make_unique<QtPrinterBackend>();
        else
            backend = std::make_unique<FilePrinterBackend>(folder);
    }
    return *backend;
}

std::unique_ptr<PrinterBackend> PrinterBackend::setInstance(std::unique_ptr<PrinterBackend> backend)
{
    // Moved out first, so the caller owns the old backend and can put it back.
    auto previous = std::move(slot());
    slot() = std::move(backend);
    return previous;
}

QPageLayout PrinterBackend::a4Layout()
{
    // 2 cm in points: 2 / 2.54 × 72 = 56.6929.
    const double margin = 56.6929;
    return QPageLayout(QPageSize(QPageSize::A4),
                       QPageLayout::Portrait,
                       QMarginsF(margin, margin, margin, margin),
                       QPageLayout::Point);
}

} // namespace zavo
