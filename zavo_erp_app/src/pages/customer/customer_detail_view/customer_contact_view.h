#pragma once

#include "pages/customer/customer_detail_view/customer_sheet_tab.h"


namespace zavo {

class SearchableCardList;

// The sheet's "Contact" tab: the customer's contact persons as cards, a
// search over them, the contact editor, and deletion under the main-contact
// rule. It changes the customer's contact list in place.
class CustomerContactView : public CustomerSheetTab
{
    Q_OBJECT
public:
    explicit CustomerContactView(CustomerDetailChangeNotifier &notifier, QWidget *parent = nullptr);

    // Opens the editor: `index` in the customer's list, -1 for a new contact;
    // `position` is the card's place among those shown.
    void addOrUpdateContact(qsizetype index = -1, qsizetype position = 0);
    void deleteContact(qsizetype index);
    void setSearch(const QString &text);
    QList<qsizetype> shownIndexes() const;

protected:
    void updateControllersValue() override;

private:
    void rebuildCards();
    QList<CustomerContact> &contactList();

    SearchableCardList *m_list = nullptr;
};

} // namespace zavo
