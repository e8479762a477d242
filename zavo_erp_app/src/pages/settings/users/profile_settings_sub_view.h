#pragma once

// The profiles of the folder on one page, each with its "Droits" button; the
// profile form opens in a dialog, and a profile is deleted only once no user
// holds it. The administrator profile is neither edited nor deleted here.
// Leaving the settings waits for a deletion under way.
#include "components/data_list/zavo_data_list.h"
#include "helpers/deletion_in_flight.h"
#include "models/user/user_profile.h"

#include <memory>

namespace zavo {

class SettingsListCard;
struct User;

class ProfileSettingsSubView : public QWidget
{
    Q_OBJECT
public:
    explicit ProfileSettingsSubView(QWidget *parent = nullptr);
    ~ProfileSettingsSubView() override;

    ZavoDataList<UserProfile> *list() const { return m_list; }
    SettingsListCard *card() const { return m_card; }
    int loadCount() const { return m_loads; }

    QFuture<void> openProfileForm(const std::optional<UserProfile> &profile);
    void deleteProfile(const UserProfile &profile);

signals:
    void loaded();

private:
    ZavoDataListConfig<UserProfile> config();
    QFuture<std::optional<ZavoList<UserProfile>>> loadProfiles();
    void removeUnlessHeld(const UserProfile &profile);
    QFuture<void> removeProfile(qint64 id);

    std::unique_ptr<ZavoDataListController<UserProfile>> m_controller;
    SettingsListCard *m_card = nullptr;
    ZavoDataList<UserProfile> *m_list = nullptr;
    int m_loads = 0;
    DeletionInFlight m_deletion;
};

} // namespace zavo
