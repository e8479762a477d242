/*
 * Fetches the volumes in two asynchronous steps, the service call and then the reading of its
 * envelope, and emits changed() when a load starts and when its answer is applied. A load number
 * taken at the start ties the answer to its request.
 */
#include "notifier/remote_volume_settings_change_notifier.h"

#include "helpers/api_helpers.h"
#include "services/data_import/remote_volume_service.h"

#include <QPointer>
#include <QWidget>

namespace zavo {

RemoteVolumeSettingsChangeNotifier::RemoteVolumeSettingsChangeNotifier(QObject *parent)
    : QObject(parent)
{}

void RemoteVolumeSettingsChangeNotifier::loadVolumes(QWidget *context)
{
    const quint64 load = ++m_latestLoad;
    m_loading = true;
    emit changed();
    // The widget may be deleted before the answer arrives; guard.data() is then null.
    QPointer<QWidget> guard(context);
    RemoteVolumeFilters everyVolume;
    everyVolume.page = 1;
    everyVolume.take = -1;
    RemoteVolumeService::search(everyVolume)
        .then(this, [this, guard, load](ZavoResponseDTO<ZavoList<RemoteVolume>> envelope) {
            ApiHelpers::readResponse(envelope, guard.data())
                .then(this, [this, load](std::optional<ZavoList<RemoteVolume>> volumes) {
                    // If loads 1 and 2 overlap, answer 1 finds m_latestLoad at 2 and leaves, with
                    // m_loading still true until answer 2.
                    if (load != m_latestLoad)
                        return;
                    if (volumes)
                        m_volumes = std::move(*volumes);
                    m_loading = false;
                    emit changed();
                });
        });
}

void RemoteVolumeSettingsChangeNotifier::loadVolumesOnNextTurn(QWidget *context)
{
    m_queuedLoad.queue(this, [this, guard = QPointer<QWidget>(context)] {
        if (guard)
            loadVolumes(guard.data());
    });
}

} // namespace zavo

#include "moc_remote_volume_settings_change_notifier.cpp"
