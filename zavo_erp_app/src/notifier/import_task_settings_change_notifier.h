#pragma once

#include "helpers/queued_read.h"
#include "models/common/zavo_list.h"
#include "models/data_import/import_task.h"

#include <QObject>

#include <optional>

class QWidget;

namespace zavo {

// The import tasks of the EDI import settings: reloaded on demand. When
// loads overlap, only the answer of the latest one is applied; a failed load
// keeps the list already held.
class ImportTaskSettingsChangeNotifier : public QObject
{
    Q_OBJECT
public:
    explicit ImportTaskSettingsChangeNotifier(QObject *parent = nullptr);

    // A load under way, or asked for the next turn.
    bool isLoading() const { return m_loading || m_queuedLoad.pending(); }
    const std::optional<ZavoList<ImportTask>> &tasks() const { return m_tasks; }

    // An expired session or maintenance is handled on `context`; any other
    // error is silent.
    void loadImportTasks(QWidget *context);
    // The same on the next turn, once `context` is drawn: loading from now.
    void loadImportTasksOnNextTurn(QWidget *context);

signals:
    void changed();

private:
    bool m_loading = false;
    QueuedRead m_queuedLoad;
    std::optional<ZavoList<ImportTask>> m_tasks;
    quint64 m_latestLoad = 0;
};

} // namespace zavo
