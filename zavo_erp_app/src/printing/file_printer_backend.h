#pragma once

#include "printing/printer_backend.h"

#include <QHash>
#include <QList>

namespace zavo {

// Printers that write each job as a file into one folder, in the order sent:
// "<sequence>-<printer>-<job name>". Used by tests and where no printer exists.
class FilePrinterBackend : public PrinterBackend
{
public:
    struct SentJob
    {
        QString printerName;
        QString jobName;
        QString path;
        qsizetype bytes = 0;
    };

    explicit FilePrinterBackend(QString folder,
                                QStringList printers = {QStringLiteral("Fichier A4"),
                                                        QStringLiteral("Fichier étiquettes")});

    QStringList printerNames() const override { return m_printers; }
    std::optional<QString> defaultPrinterName() const override;
    std::optional<QSizeF> pageFormat(const QString &printerName) const override;
    QFuture<void> print(const PrintJob &job) override;

    // Page size a printer proposes (points); A4 for printers given none.
    void setPageFormat(const QString &printerName, QSizeF points)
    {
        m_formats.insert(printerName, points);
    }
    // The n-th job from now on (1 = the next one) fails instead of being written.
    void failJob(int n) { m_failAt = int(m_jobs.size()) + n; }

    const QList<SentJob> &jobs() const { return m_jobs; }
    QString folder() const { return m_folder; }

private:
    QString m_folder;
    QStringList m_printers;
    QHash<QString, QSizeF> m_formats;
    QList<SentJob> m_jobs;
    int m_failAt = 0;
};

// A name that stays inside a folder: no separators, no "..", no control characters.
QString safeFileName(const QString &name);

} // namespace zavo
