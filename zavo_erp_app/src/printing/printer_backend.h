#pragma once

// The computer's printers as the application sees them: their names, the page
// format each one proposes, and direct printing of a PDF document without a
// print dialog. The Qt PrintSupport backend serves the real printers; a
// file-writing stand-in serves tests and machines without printers.
#include <QByteArray>
#include <QFuture>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace zavo {

struct PrintJob
{
    QString printerName;
    QString jobName;     // the document's file name
    QByteArray document; // PDF bytes, unchanged
    // A4 with 2 cm margins; the printer's own paper settings stay in force.
    QPageLayout pageLayout;
};

class PrinterBackend
{
public:
    virtual ~PrinterBackend() = default;

    virtual QStringList printerNames() const = 0;
    virtual std::optional<QString> defaultPrinterName() const = 0;
    // The page size the printer proposes, in points, read from the printer's
    // information; none for an unknown printer or one that gives no size.
    virtual std::optional<QSizeF> pageFormat(const QString &printerName) const = 0;
    // Sends one job; the future completes once the job has been handed over, and
    // fails (std::runtime_error) when it cannot be sent.
    virtual QFuture<void> print(const PrintJob &job) = 0;

    // The process-wide backend: the Qt one, or the file stand-in when the
    // ZAVO_FILE_PRINTER_DIR setting names a folder.
    static PrinterBackend &instance();
    // Replaces it (tests, the gallery); returns the previous one.
    static std::unique_ptr<PrinterBackend> setInstance(std::unique_ptr<PrinterBackend> backend);

    // The A4 layout of documents: 595.2756 × 841.8898 points, 56.6929 points of margin.
    static QPageLayout a4Layout();
};

} // namespace zavo
