#pragma once

// The "Contact" tab of the customer and supplier sheets: the record's contact
// persons as cards, a search over them, the contact editor, and deletion under
// the main-contact rule. It changes the record's contact list in place.
// `SheetTab` is the domain's sheet tab, `Editor` its contact editor (built on
// PartnerContactPage over `Contact`); a domain names the instance as its tab.
// The members are defined in partner_contact_tab_impl.h, instantiated by each
// domain's tab source.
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

    template<class Notifier>
    PartnerContactTab(Notifier &notifier, const QString &name, QWidget *parent = nullptr)
        : SheetTab(notifier, parent)
    {
        this->setObjectName(name);
        buildTab();
    }

protected:
    void updateControllersValue() override { rebuildCards(); }

private:
    void buildTab();
    void rebuildCards();
    QList<Contact> &contactList();
    const QList<Contact> *shownList() const;

    SearchableCardList *m_list = nullptr;
};

} // namespace zavo
