#pragma once

// What the EDI tab says of a task and of a run, and the bodies it sends:
// the rules kept apart from the widgets so they can be checked alone.
#include "components/edi/zavo_edi_import_config_view.h"
#include "components/toast.h"
#include "models/data_import/import_task.h"

#include <QString>

#include <optional>

namespace zavo {

// A run's files counted.
struct ImportRunCounts
{
    qint64 processed = 0;
    int successes = 0;
    int errors = 0;

    bool operator==(const ImportRunCounts &) const = default;
};

enum class ImportRunStatus { success, finishedWithErrors, failure };

ImportRunCounts importRunCounts(const ImportTaskExecutionResult &result);
// Success without errors; with errors, finished with errors when some file
// passed, else a failure.
ImportRunStatus importRunStatus(const ImportRunCounts &counts);
QString importRunStatusText(ImportRunStatus status);
// The notice after a run, worded as files found for a simulation and as
// files imported otherwise, and its kind by the counts.
QString importRunNotice(const ImportRunCounts &counts, bool simulate);
ToastKind importRunNoticeKind(const ImportRunCounts &counts);

// The remote volume's code, or "N/A".
QString importTaskVolumeCode(const ImportTask &task);
// The list row's second line: the format, " - ", then the pattern, else the
// path, else "N/A".
QString importTaskRowSubtitle(const ImportTask &task);

// "05/03/2025", "05/03/2025 à 14:07" and "05/03/2025 14:07", as received.
QString importDayText(const ZavoDateTime &date);
QString importLastRunText(const ZavoDateTime &date);
QString importResultDateText(const ZavoDateTime &date);

// The update of `task` with the typed path and pattern (none when empty)
// and the panel's last report.
ImportTaskUpdate importTaskUpdateOf(const ImportTask &task,
                                    const QString &path,
                                    const QString &pattern,
                                    const EdiImportConfig &config);
// Whether saving the entries would change what `task` stores.
bool importTaskEntriesChange(const ImportTask &task,
                             const QString &path,
                             const QString &pattern,
                             const EdiImportConfig &config);
ImportTaskCreate importTaskCreateOf(std::optional<qint64> remoteVolumeId,
                                    const QString &path,
                                    const QString &pattern,
                                    const EdiImportConfig &config);

} // namespace zavo
