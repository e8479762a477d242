#pragma once

#include "helpers/queued_read.h"
#include "models/common/zavo_list.h"
#include "models/data_import/remote_volume.h"

#include <QObject>

#include <optional>

class QWidget;

namespace zavo {

// The remote volumes of the settings view: every volume, reloaded on
// demand; a failed load keeps the list already held. When loads overlap,
// only the answer of the latest one is applied.
class RemoteVolumeSettingsChangeNotifier : public QObject
{
    Q_OBJECT
public:
    explicit RemoteVolumeSettingsChangeNotifier(QObject *parent = nullptr);

    // A load under way, or asked for the next turn.
    bool isLoading() const { return m_loading || m_queuedLoad.pending(); }
    const std::optional<ZavoList<RemoteVolume>> &volumes() const { return m_volumes; }

    void loadVolumes(QWidget *context);
    // The same on the next turn, once `context` is drawn: loading from now.
    void loadVolumesOnNextTurn(QWidget *context);

signals:
    void changed();

private:
    bool m_loading = false;
    QueuedRead m_queuedLoad;
    std::optional<ZavoList<RemoteVolume>> m_volumes;
    quint64 m_latestLoad = 0;
};

} // namespace zavo
