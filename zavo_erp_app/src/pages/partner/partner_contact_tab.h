#pragma once

// The "Contact" tab of the customer and supplier sheets: the record's contact
// persons as cards, a search over them, the contact editor, and deletion under
// the main-contact rule. It changes the record's contact list in place.
// `SheetTab` is the domain's sheet tab, `Editor` its contact editor (built on
// PartnerContactPage over `Contact`). The members are defined in
// partner_contact_tab_impl.h, instantiated by each domain's tab.
#include <QList>
#include <QString>

namespace zavo {

class SearchableCardList;

template<class SheetTab, class Editor, class Contact>
class PartnerContactTab : public SheetTab
{
public:
    // Opens the editor: `index` in the record's list, -1 for a new contact;
    // `position` is the card's place among those shown.
    void addOrUpdateContact(qsizetype index = -1, qsizetype position = 0);
    void deleteContact(qsizetype index);
    void setSearch(const QString &text);
    QList<qsizetype> shownIndexes() const;
    SearchableCardList *cardList() const { return m_list; }

protected:
    template<class Notifier>
    explicit PartnerContactTab(Notifier &notifier, QWidget *parent)
        : SheetTab(notifier, parent)
    {}

    // Fills the tab with its card list; called by the domain's constructor.
    void buildTab();
    void updateControllersValue() override { rebuildCards(); }

private:
    void rebuildCards();
    QList<Contact> &contactList();
    const QList<Contact> *shownList() const;

    SearchableCardList *m_list = nullptr;
};

} // namespace zavo
