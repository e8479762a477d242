#include "pages/customer/customer_detail_view/customer_sub_lists.h"

#include "extensions/zavo_diacritics.h"
#include "models/common/sub_list_action.h"
#include "pages/common/contact_list_rules.h"

namespace zavo::customerSheet {

namespace {

bool anyHolds(const QStringList &texts, const QString &folded)
{
    for (const QString &text : texts)
        if (foldForSearch(text).contains(folded))
            return true;
    return false;
}

template<class T>
qsizetype countShown(const QList<T> &list)
{
    qsizetype count = 0;
    for (const T &element : list)
        count += subList::isShown(element) ? 1 : 0;
    return count;
}

} // namespace

QList<qsizetype> shownContacts(const QList<CustomerContact> &contacts, const QString &search)
{
    return contactRules::shown(contacts, search);
}

QList<qsizetype> shownAddresses(const QList<CustomerAddress> &addresses, const QString &search)
{
    const QString folded = foldForSearch(search.trimmed());
    QList<qsizetype> shown;
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        const CustomerAddress &a = addresses[i];
        if (!subList::isShown(a))
            continue;
        if (folded.isEmpty()
            || anyHolds({a.address1, a.address2, a.address3, a.city, a.zipcode}, folded))
            shown << i;
    }
    return shown;
}

qsizetype shownCount(const QList<CustomerContact> &contacts)
{
    return countShown(contacts);
}

qsizetype shownCount(const QList<CustomerAddress> &addresses)
{
    return countShown(addresses);
}

bool canDeleteContact(const QList<CustomerContact> &contacts, qsizetype index)
{
    return contactRules::canDelete(contacts, index);
}

bool canDeleteAddress(const QList<CustomerAddress> &addresses, qsizetype index)
{
    return !addresses[index].mainAddress || countShown(addresses) <= 1;
}

void deleteContact(QList<CustomerContact> &contacts, qsizetype index)
{
    subList::remove(contacts, index);
}

void deleteAddress(QList<CustomerAddress> &addresses, qsizetype index)
{
    subList::remove(addresses, index);
}

void makeMainContact(QList<CustomerContact> &contacts, qsizetype index)
{
    contactRules::makeMain(contacts, index);
}

void makeMainAddress(QList<CustomerAddress> &addresses, qsizetype index)
{
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        CustomerAddress &a = addresses[i];
        if (!subList::isShown(a))
            continue;
        if (i == index) {
            a.mainAddress = true;
        } else if (a.mainAddress) {
            a.mainAddress = false;
            subList::markChanged(a);
        }
    }
}

} // namespace zavo::customerSheet
