#pragma once

// The representative delegations under two status tabs, the current ones
// ("Actives") and the past ones ("Historique"), each with its count. The
// list is read once the users are, so that its rows name them. Only a current
// delegation can be deleted; the form opens in a dialog.
#include "components/data_list/zavo_data_list.h"
#include "models/representative_delegation/representative_delegation.h"
#include "models/user/user.h"

#include <QHash>

#include <memory>

class QPushButton;

namespace zavo {

class SettingsListCard;

class RepresentativeDelegationSettingsSubView : public QWidget
{
    Q_OBJECT
public:
    explicit RepresentativeDelegationSettingsSubView(QWidget *parent = nullptr);
    ~RepresentativeDelegationSettingsSubView() override;

    ZavoDataList<RepresentativeDelegation> *list() const { return m_list; }
    SettingsListCard *card() const { return m_card; }
    QPushButton *statusTab(int index) const { return m_tabs[index]; }
    int currentTab() const { return m_tab; }
    int activeCount() const { return m_activeCount; }
    int historyCount() const { return m_historyCount; }
    bool usersLoaded() const { return !m_users.isEmpty(); }
    int loadCount() const { return m_loads; }
    const QList<User> &representatives() const { return m_representatives; }
    QString userName(qint64 id) const;

    void changeTab(int index);
    QFuture<void> openForm(const std::optional<RepresentativeDelegation> &delegation);
    void deleteDelegation(const RepresentativeDelegation &delegation);
    void showAudit();

signals:
    void loaded();

private:
    QWidget *buildNote();
    QWidget *buildStatusTabs();
    void refreshTabs();
    ZavoDataListConfig<RepresentativeDelegation> config();
    QList<ZavoDataColumn> columns() const;
    ZavoDataRow row(const SelectionItem<RepresentativeDelegation> &item) const;
    ZavoDataCell holdersCell(const RepresentativeDelegation &delegation) const;
    QFuture<bool> loadUsers();
    QFuture<void> showForm(const std::optional<RepresentativeDelegation> &delegation);
    QFuture<std::optional<ZavoList<RepresentativeDelegation>>> loadDelegations();
    QFuture<std::optional<ZavoList<RepresentativeDelegation>>> readDelegations();
    ZavoList<RepresentativeDelegation> shownForTab() const;

    std::unique_ptr<ZavoDataListController<RepresentativeDelegation>> m_controller;
    SettingsListCard *m_card = nullptr;
    ZavoDataList<RepresentativeDelegation> *m_list = nullptr;
    QPushButton *m_tabs[2] = {nullptr, nullptr};
    bool m_usersRead = false;
    QHash<qint64, User> m_users;
    QList<User> m_representatives;
    QList<RepresentativeDelegation> m_delegations;
    int m_tab = 0;
    int m_activeCount = 0;
    int m_historyCount = 0;
    int m_loads = 0;
};

} // namespace zavo
