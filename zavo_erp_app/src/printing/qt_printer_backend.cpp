#include "printing/qt_printer_backend.h"

#include "printing/pdf_module.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPromise>

#include <memory>
#include <stdexcept>

namespace zavo {

QStringList QtPrinterBackend::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

std::optional<QString> QtPrinterBackend::defaultPrinterName() const
{
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

std::optional<QSizeF> QtPrinterBackend::pageFormat(const QString &printerName) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        return std::nullopt;
    const QPageSize size = info.defaultPageSize();
    if (!size.isValid())
        return std::nullopt;
    return size.size(QPageSize::Point);
}

QFuture<void> QtPrinterBackend::print(const PrintJob &job)
{
    try {
        const QPrinterInfo info = QPrinterInfo::printerInfo(job.printerName);
        if (info.isNull())
            throw std::runtime_error("printer not found: " + job.printerName.toStdString());

        QBuffer buffer;
        buffer.setData(job.document);
        buffer.open(QIODevice::ReadOnly);
        const PdfModule *reader = PdfModule::instance();
        if (!reader)
            throw std::runtime_error("the PDF reader cannot be loaded");
        QPdfDocument *pdf = reader->newDocument(&buffer, nullptr);
        const std::unique_ptr<QObject> ownsPdf(reader->object(pdf));
        if (!reader->isReady(pdf) || reader->pageCount(pdf) == 0)
            throw std::runtime_error("the document is not a readable PDF");

        QPrinter printer(info, QPrinter::HighResolution);
        printer.setDocName(job.jobName);
        printer.setCopyCount(1);
        printer.setFullPage(false);
        // The printer's own paper stays in force; only the margins come from the layout.
        printer.setPageMargins(job.pageLayout.margins(QPageLayout::Point), QPageLayout::Point);

        QPainter painter;
        if (!painter.begin(&printer))
            throw std::runtime_error("the printer " + job.printerName.toStdString()
                                     + " cannot start a job");
        for (int page = 0; page < reader->pageCount(pdf); ++page) {
            if (page > 0 && !printer.newPage())
                throw std::runtime_error("the printer refused a new page");
            const QRect target = painter.viewport();
            QSizeF pageSize = reader->pagePointSize(pdf, page);
            pageSize.scale(target.size(),
                           Qt::KeepAspectRatio); // dynamic layout: fit the printable area
            const QImage image = reader->render(pdf, page, pageSize.toSize());
            if (image.isNull())
                throw std::runtime_error("page " + std::to_string(page + 1) + " cannot be rendered");
            painter.drawImage(QPointF(0, 0), image);
        }
        if (!painter.end())
            throw std::runtime_error("the job could not be handed to the printer");
        return QtFuture::makeReadyFuture();
    } catch (...) {
        QPromise<void> promise;
        promise.start();
        promise.setException(std::current_exception());
        promise.finish();
        return promise.future();
    }
}

} // namespace zavo
