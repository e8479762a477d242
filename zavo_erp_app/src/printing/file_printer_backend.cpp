/*
 * Stands in for printers by writing each job to a numbered file and recording it. The number comes
 * from the jobs recorded so far, so a failed job leaves no gap. Failures reach the caller through
 * the returned future, not as a thrown exception.
 */
#include "printing/file_printer_backend.h"

#include <QDir>
#include <QPageSize>
#include <QPromise>
#include <QSaveFile>

#include <zavo_shared/file_name_length.h>

#include <stdexcept>

namespace zavo {

QString safeFileName(const QString &name)
{
    QString out;
    for (const QChar c : name)
        out += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')
                || c.category() == QChar::Other_Control)
                   ? QLatin1Char('_')
                   : c;
    // Separators are already replaced, so "../a" has become ".._a" and ends as "_a"; a name of
    // dots alone ends empty and becomes "document".
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    return out.isEmpty() ? QStringLiteral("document") : out;
}

FilePrinterBackend::FilePrinterBackend(QString folder, QStringList printers)
    : m_folder(std::move(folder))
    , m_printers(std::move(printers))
{}

std::optional<QString> FilePrinterBackend::defaultPrinterName() const
{
    return m_printers.isEmpty() ? std::nullopt : std::optional<QString>(m_printers.first());
}

std::optional<QSizeF> FilePrinterBackend::pageFormat(const QString &printerName) const
{
    if (!m_printers.contains(printerName))
        return std::nullopt;
    // A known printer without a format of its own gets A4, about 595 by 842 points.
    return m_formats.value(printerName, QPageSize(QPageSize::A4).size(QPageSize::Point));
}

QFuture<void> FilePrinterBackend::print(const PrintJob &job)
{
    const int sequence = int(m_jobs.size()) + 1;
    try {
        if (!m_printers.contains(job.printerName))
            throw std::runtime_error("unknown printer " + job.printerName.toStdString());
        if (m_failAt == sequence) {
            // Cleared because a refused job is not recorded: after two jobs, failJob(1) refuses
            // number 3, and the next job is number 3 again and must pass.
            m_failAt = 0;
            throw std::runtime_error("printer " + job.printerName.toStdString()
                                     + " refused the job");
        }
        if (!QDir().mkpath(m_folder))
            throw std::runtime_error("cannot create " + m_folder.toStdString());
        // A job is named after its server file, whose name may already fill
        // what a file system holds in one name.
        const QString name = QStringLiteral("%1-%2-%3")
                                 .arg(sequence, 3, 10, QLatin1Char('0'))
                                 .arg(safeFileName(job.printerName), safeFileName(job.jobName));
        const QString path = QDir(m_folder).filePath(
            QString::fromStdString(shared::fileNameWithinLimit(name.toStdString())));
        // QSaveFile puts the file in place only on commit, so a failed write leaves no partial
        // document under this name.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(job.document) != job.document.size()
            || !file.commit())
            throw std::runtime_error("cannot write " + path.toStdString() + ": "
                                     + file.errorString().toStdString());
        m_jobs.append({job.printerName, job.jobName, path, job.document.size()});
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
