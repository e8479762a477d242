#pragma once

// The order-portal tab's card of sign-in accounts: the loaded accounts,
// narrowed on screen by its search field, with a key per row for a new
// password. The tab runs what the card asks for.
#include "models/b2b/b2b_access.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

namespace zavo {

template<class T>
class ZavoDataList;
template<class T>
class ZavoDataListController;
class ZavoElevatedButton;
class ZavoTextForm;

class CustomerB2bAccountsCard : public QWidget
{
    Q_OBJECT
public:
    // Without `mayChange` the accounts are only listed: no adding, editing,
    // deleting or new password.
    CustomerB2bAccountsCard(QList<B2bAccount> accounts, bool mayChange, QWidget *parent = nullptr);
    ~CustomerB2bAccountsCard() override;

    ZavoDataList<B2bAccount> *list() const { return m_list; }
    ZavoTextForm *searchField() const { return m_search; }
    ZavoElevatedButton *addButton() const { return m_add; }
    // The accounts the search leaves, in their loaded order.
    QList<B2bAccount> shownAccounts() const;

signals:
    void passwordRequested(const B2bAccount &account);
    void addRequested();
    void editRequested(const B2bAccount &account);
    void deleteRequested(const B2bAccount &account);

private:
    QWidget *buildHeader();
    QWidget *buildList();
    void onCellClicked(int row, int column);

    QList<B2bAccount> m_accounts;
    bool m_mayChange = true;
    ZavoTextForm *m_search = nullptr;
    ZavoElevatedButton *m_add = nullptr;
    std::unique_ptr<ZavoDataListController<B2bAccount>> m_controller;
    ZavoDataList<B2bAccount> *m_list = nullptr;
};

} // namespace zavo
