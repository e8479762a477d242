#pragma once

#include "pages/supplier/supplier_detail_view/supplier_sheet_tab.h"

namespace zavo {

class SearchableCardList;

// The sheet's "Contact" tab: the supplier's contact persons as cards, a
// search over them, the contact editor, and deletion under the main-contact
// rule. It changes the supplier's contact list in place.
class SupplierContactView : public SupplierSheetTab
{
    Q_OBJECT
public:
    explicit SupplierContactView(SupplierDetailChangeNotifier &notifier, QWidget *parent = nullptr);

    // Opens the editor: `index` in the supplier's list, -1 for a new contact;
    // `position` is the card's place among those shown.
    void addOrUpdateContact(qsizetype index = -1, qsizetype position = 0);
    void deleteContact(qsizetype index);
    void setSearch(const QString &text);
    QList<qsizetype> shownIndexes() const;
    SearchableCardList *cardList() const { return m_list; }

protected:
    void updateControllersValue() override;

private:
    void rebuildCards();
    QList<SupplierContact> &contactList();

    SearchableCardList *m_list = nullptr;
};

} // namespace zavo
