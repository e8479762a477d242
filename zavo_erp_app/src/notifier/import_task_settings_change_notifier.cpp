#include "notifier/import_task_settings_change_notifier.h"

#include "helpers/api_helpers.h"
#include "services/data_import/import_service.h"

#include <QPointer>
#include <QWidget>

namespace zavo {

ImportTaskSettingsChangeNotifier::ImportTaskSettingsChangeNotifier(QObject *parent)
    : QObject(parent)
{}

void ImportTaskSettingsChangeNotifier::loadImportTasks(QWidget *context)
{
    const quint64 load = ++m_latestLoad;
    m_loading = true;
    emit changed();
    QPointer<QWidget> guard(context);
    ImportService::searchImportTaskAsync()
        .then(this, [this, guard, load](ZavoResponseDTO<ZavoList<ImportTask>> envelope) {
            ApiHelpers::readResponse(envelope, guard.data())
                .then(this, [this, load](std::optional<ZavoList<ImportTask>> tasks) {
                    // A later load is under way: its answer is the one to show.
                    if (load != m_latestLoad)
                        return;
                    if (tasks)
                        m_tasks = std::move(*tasks);
                    m_loading = false;
                    emit changed();
                });
        });
}

void ImportTaskSettingsChangeNotifier::loadImportTasksOnNextTurn(QWidget *context)
{
    m_queuedLoad.queue(this, [this, guard = QPointer<QWidget>(context)] {
        if (guard)
            loadImportTasks(guard.data());
    });
}

} // namespace zavo

#include "moc_import_task_settings_change_notifier.cpp"
