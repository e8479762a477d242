#pragma once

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

    bool isLoading() const { return m_loading; }
    const std::optional<ZavoList<RemoteVolume>> &volumes() const { return m_volumes; }

    void loadVolumes(QWidget *context);

signals:
    void changed();

private:
    bool m_loading = false;
    std::optional<ZavoList<RemoteVolume>> m_volumes;
    quint64 m_latestLoad = 0;
};

} // namespace zavo
