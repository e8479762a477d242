#pragma once

#include "pages/customer/customer_detail_view/customer_sheet_tab.h"


namespace zavo {

class SearchableCardList;

// The sheet's "Round" tab: the customer's delivery addresses as cards with
// their weekday rules, a search over them, the address editor, and deletion
// under the main-address rule. It changes the customer's address list in place.
class CustomerDeliveryView : public CustomerSheetTab
{
    Q_OBJECT
public:
    explicit CustomerDeliveryView(CustomerDetailChangeNotifier &notifier, QWidget *parent = nullptr);

    // Opens the editor: `index` in the customer's list, -1 for a new address;
    // `position` is the card's place among those shown.
    void addOrUpdateAddress(qsizetype index = -1, qsizetype position = 0);
    void deleteAddress(qsizetype index);
    void setSearch(const QString &text);
    QList<qsizetype> shownIndexes() const;

protected:
    void updateControllersValue() override;

private:
    void rebuildCards();
    QList<CustomerAddress> &addressList();

    SearchableCardList *m_list = nullptr;
};

} // namespace zavo
