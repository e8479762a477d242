#include "pages/settings/edi_and_volumes/import_edi/import_task_texts.h"

#include "l10n/tx.h"

namespace zavo {

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString hoursMinutes(const ZavoDateTime &date)
{
    return twoDigits(date.hour()) + QLatin1Char(':') + twoDigits(date.minute());
}

std::optional<QString> filledOrNone(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

QString filledOr(const std::optional<QString> &text, const QString &fallback)
{
    return text && !text->isEmpty() ? *text : fallback;
}

template<class Record>
std::optional<qint64> idOfRecord(const std::optional<Record> &record)
{
    return record ? std::optional<qint64>(record->id) : std::nullopt;
}

} // namespace

ImportRunCounts importRunCounts(const ImportTaskExecutionResult &result)
{
    ImportRunCounts counts;
    counts.processed = result.filesProcessed;
    for (const ImportTaskFile &file : result.processedFiles)
        ++(file.success ? counts.successes : counts.errors);
    return counts;
}

ImportRunStatus importRunStatus(const ImportRunCounts &counts)
{
    if (counts.errors == 0)
        return ImportRunStatus::success;
    return counts.successes > 0 ? ImportRunStatus::finishedWithErrors : ImportRunStatus::failure;
}

QString importRunStatusText(ImportRunStatus status)
{
    switch (status) {
    case ImportRunStatus::success:
        return tx("Success", "Succès");
    case ImportRunStatus::finishedWithErrors:
        return tx("Finished with errors", "Terminé avec des erreurs");
    case ImportRunStatus::failure:
        break;
    }
    return tx("Failure", "Échec");
}

QString importRunNotice(const ImportRunCounts &counts, bool simulate)
{
    const QString n = QString::number(counts.processed);
    const QString r = QString::number(counts.successes);
    const QString s = QString::number(counts.errors);
    if (simulate)
        return tx("Simulation done: %1 file(s) found (%2 success(es), %3 error(s))",
                  "Simulation terminée: %1 fichier(s) trouvé(s) (%2 succès, %3 erreur(s))")
            .arg(n, r, s);
    return tx("Execution done: %1 file(s) imported (%2 success(es), %3 error(s))",
              "Exécution terminée: %1 fichier(s) importé(s) (%2 succès, %3 erreur(s))")
        .arg(n, r, s);
}

ToastKind importRunNoticeKind(const ImportRunCounts &counts)
{
    switch (importRunStatus(counts)) {
    case ImportRunStatus::success:
        return ToastKind::success;
    case ImportRunStatus::finishedWithErrors:
        return ToastKind::warning;
    case ImportRunStatus::failure:
        break;
    }
    return ToastKind::error;
}

QString importTaskVolumeCode(const ImportTask &task)
{
    return task.remoteVolume && !task.remoteVolume->code.isEmpty() ? task.remoteVolume->code
                                                                   : QStringLiteral("N/A");
}

QString importTaskRowSubtitle(const ImportTask &task)
{
    const QString na = QStringLiteral("N/A");
    const QString where = filledOr(task.filePattern, filledOr(task.filepath, na));
    return filledOr(task.fileFormat, na) + QStringLiteral(" - ") + where;
}

QString importDayText(const ZavoDateTime &date)
{
    return twoDigits(date.day()) + QLatin1Char('/') + twoDigits(date.month()) + QLatin1Char('/')
           + QString::number(date.year());
}

QString importLastRunText(const ZavoDateTime &date)
{
    return importDayText(date) + QStringLiteral(" à ") + hoursMinutes(date);
}

QString importResultDateText(const ZavoDateTime &date)
{
    return importDayText(date) + QLatin1Char(' ') + hoursMinutes(date);
}

namespace {

// What a task's creation and its change both take from the entries.
template<class Body>
void fillTaskEntries(Body &body,
                     const QString &path,
                     const QString &pattern,
                     const EdiImportConfig &config)
{
    body.customerId = idOfRecord(config.customer);
    body.supplierId = idOfRecord(config.supplier);
    body.segmentId = idOfRecord(config.segment);
    body.filepath = filledOrNone(path);
    body.filePattern = filledOrNone(pattern);
    body.fileFormat = config.format;
    body.searchBySupplierReference = config.searchBySupplierReference;
}

} // namespace

ImportTaskUpdate importTaskUpdateOf(const ImportTask &task,
                                    const QString &path,
                                    const QString &pattern,
                                    const EdiImportConfig &config)
{
    ImportTaskUpdate update;
    update.id = task.id;
    update.remoteVolumeId = task.remoteVolumeId;
    fillTaskEntries(update, path, pattern, config);
    return update;
}

bool importTaskEntriesChange(const ImportTask &task,
                             const QString &path,
                             const QString &pattern,
                             const EdiImportConfig &config)
{
    const ImportTaskUpdate typed = importTaskUpdateOf(task, path, pattern, config);
    ImportTaskUpdate stored = typed;
    stored.customerId = task.customerId;
    stored.supplierId = task.supplierId;
    stored.segmentId = task.segmentId;
    stored.filepath = filledOrNone(task.filepath.value_or(QString()));
    stored.filePattern = filledOrNone(task.filePattern.value_or(QString()));
    stored.fileFormat = task.fileFormat.value_or(QString());
    stored.searchBySupplierReference = task.searchBySupplierReference.value_or(false);
    return !(typed == stored);
}

ImportTaskCreate importTaskCreateOf(std::optional<qint64> remoteVolumeId,
                                    const QString &path,
                                    const QString &pattern,
                                    const EdiImportConfig &config)
{
    ImportTaskCreate create;
    create.remoteVolumeId = remoteVolumeId;
    fillTaskEntries(create, path, pattern, config);
    return create;
}

} // namespace zavo
