#pragma once

// The members of one purchasing team: the suppliers it handles and the users
// attached to it. Each user and each supplier belongs to at most one team;
// every change is sent at once.
#include "components/small/read_failure_panel.h"
#include "models/provisioning/provisioning_team.h"
#include "models/value_list/value_item.h"

#include <QFuture>
#include <QList>
#include <QWidget>

class QStackedWidget;
class QVBoxLayout;

namespace zavo {

class ZavoElevatedButton;

class TeamDetailPage : public QWidget
{
    Q_OBJECT
public:
    explicit TeamDetailPage(ValueItem team, QWidget *parent = nullptr);

    bool isLoading() const { return m_pendingLoads > 0; }
    const QList<ProvisioningSupplier> &suppliers() const { return m_suppliers; }
    const QList<ProvisioningTeamUser> &users() const { return m_users; }
    // The users whose team is this one, in list order.
    QList<ProvisioningTeamUser> teamUsers() const;

    ZavoElevatedButton *addSupplierButton() const { return m_addSupplier; }
    ZavoElevatedButton *addUserButton() const { return m_addUser; }
    QWidget *suppliersPane() const { return m_supplierRows; }
    QWidget *usersPane() const { return m_userRows; }

    void pickUser();
    void pickSupplier();
    // What the pickers do with a chosen item (tests call them directly).
    QFuture<void> onUserPicked(const ValueItem &item);
    QFuture<void> onSupplierPicked(const ValueItem &item);
    QFuture<void> removeUser(const ProvisioningTeamUser &user);
    QFuture<void> removeSupplier(const ProvisioningSupplier &supplier);

private:
    QFuture<void> loadSuppliers();
    QFuture<void> loadUsers();
    void loadEnded();
    void showUnread(QWidget *rows, ReadFailureText text, QFuture<void> (TeamDetailPage::*load)());
    void rebuildSuppliers();
    void rebuildUsers();
    void openPicker(const QString &title,
                    const QString &list,
                    std::function<bool(const ValueItem &)> filter,
                    std::function<void(const ValueItem &)> chosen);
    QFuture<void> assignSupplier(qint64 supplierId);

    ValueItem m_team;
    int m_pendingLoads = 2;
    QList<ProvisioningSupplier> m_suppliers;
    bool m_suppliersRead = false; // the last read of the suppliers succeeded
    QList<ProvisioningTeamUser> m_users;
    bool m_usersRead = false; // the last read of the users succeeded
    QStackedWidget *m_stack = nullptr;
    QWidget *m_supplierRows = nullptr;
    QWidget *m_userRows = nullptr;
    ZavoElevatedButton *m_addSupplier = nullptr;
    ZavoElevatedButton *m_addUser = nullptr;
};

} // namespace zavo
