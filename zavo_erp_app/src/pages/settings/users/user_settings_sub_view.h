#pragma once

// The users of the folder on one page, sortable by one column at a time
// (login ascending first), with the profile chip and the representative
// mark; the form opens in a dialog, deletion asks about the customers the
// user represents, and the history shows the changes of every user. Leaving
// the settings waits for a deletion under way.
#include "components/data_list/zavo_data_list.h"
#include "helpers/deletion_in_flight.h"
#include "helpers/utils.h"
#include "models/user/user.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <memory>

namespace zavo {

class SettingsListCard;

class UserSettingsSubView : public QWidget
{
    Q_OBJECT
public:
    explicit UserSettingsSubView(QWidget *parent = nullptr);
    ~UserSettingsSubView() override;

    ZavoDataList<User> *list() const { return m_list; }
    SettingsListCard *card() const { return m_card; }
    qint64 userCount() const { return m_count; }
    int loadCount() const { return m_loads; }
    const SortMap &sortBy() const { return *m_sortBy; }

    void onSort(const QString &key);
    QFuture<void> openUserForm(const std::optional<User> &user);
    void deleteUser(const User &user);
    void showUserAudit();

signals:
    void loaded();

private:
    ZavoDataListConfig<User> config();
    QList<ZavoDataColumn> columns();
    QFuture<std::optional<ZavoList<User>>> loadUsers();
    void onUsersLoaded(const ZavoResponseDTO<ZavoList<User>> &reply);
    // The form of `user` as given (none: a new user).
    QFuture<void> showUserForm(const std::optional<User> &user);
    void askDeletion(const User &user, qint64 representedCount);
    void removeUser(const User &user);

    std::shared_ptr<SortMap> m_sortBy;
    std::unique_ptr<ZavoDataListController<User>> m_controller;
    SettingsListCard *m_card = nullptr;
    ZavoDataList<User> *m_list = nullptr;
    qint64 m_count = 0;
    int m_loads = 0;
    DeletionInFlight m_deletion;
};

} // namespace zavo
