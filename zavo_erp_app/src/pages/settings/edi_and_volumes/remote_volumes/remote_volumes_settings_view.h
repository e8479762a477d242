#pragma once

// The "Volumes Distants" tab of the settings: the folder's remote volumes
// beside the detail of the selected one: the listing of its contents, which
// the server reads, and its settings. The password is typed masked and never
// shown: an untouched field keeps the stored one.
#include "models/data_import/remote_volume.h"
#include "pages/settings/edi_and_volumes/settings_master_detail.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace zavo {

template<class T>
class ZavoDataList;
template<class T>
struct ZavoDataListConfig;
class RemoteVolumeFilesView;
class RemoteVolumeSettingsChangeNotifier;
class ZavoElevatedButton;
class ZavoTextForm;
struct RemoteVolumeEntries;

class RemoteVolumesSettingsView : public QWidget
{
    Q_OBJECT
public:
    explicit RemoteVolumesSettingsView(QWidget *parent = nullptr);
    ~RemoteVolumesSettingsView() override;

    RemoteVolumeSettingsChangeNotifier &notifier() const { return *m_notifier; }
    ZavoDataList<RemoteVolume> *volumeList() const { return m_list; }
    const QList<RemoteVolume> &volumes() const { return m_volumes; }
    int selectedIndex() const { return m_selected; }
    std::optional<RemoteVolume> selectedVolume() const;
    const std::optional<QList<RemoteVolumeItem>> &listing() const { return m_listing; }
    bool isListingLoading() const { return m_listingLoading; }

    ZavoElevatedButton *historyButton() const;
    ZavoElevatedButton *addButton() const;
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *refreshButton() const { return m_refresh; }
    RemoteVolumeFilesView *filesView() const { return m_files; }
    // The settings card's field of that label's key: "code", "name",
    // "protocol", "port", "host", "path", "username", "password", "complements".
    ZavoTextForm *field(const QString &key) const;

    // Asks before another volume's settings replace what was typed.
    void selectVolume(int index);
    // The settings card differs from the selected volume as read.
    bool holdsEdits() const;
    void loadVolumeFiles();
    void saveVolume();
    void addVolume();
    void showHistory();

private:
    ZavoDataListConfig<RemoteVolume> listConfig();
    QWidget *buildDetail();
    QWidget *buildFilesCard();
    QWidget *buildSettingsCard();
    void volumesChanged();
    void showVolume(int index);
    void showDetail();
    void fillFields(const RemoteVolume &volume);
    RemoteVolumeEntries entries() const;
    void refreshFiles();

    RemoteVolumeSettingsChangeNotifier *m_notifier = nullptr;
    QList<RemoteVolume> m_volumes;
    int m_selected = 0;
    std::optional<qint64> m_detailVolumeId;
    std::optional<QList<RemoteVolumeItem>> m_listing;
    bool m_listingLoading = false;
    quint64 m_listingRequest = 0;

    SettingsMasterParts m_master;
    ZavoDataList<RemoteVolume> *m_list = nullptr;
    RemoteVolumeFilesView *m_files = nullptr;
    ZavoElevatedButton *m_refresh = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    QList<QPair<QString, ZavoTextForm *>> m_fields;
};

} // namespace zavo
