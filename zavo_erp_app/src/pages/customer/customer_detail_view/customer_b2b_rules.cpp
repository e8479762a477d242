/*
 * Holds the order-portal tab's decisions as plain functions: which addresses can be chosen, which
 * body a save sends, which list rows a search keeps and how amounts and dates read. accessBody is
 * the one place where typed text becomes a body, and storedBody goes through it too, so an edited
 * access and a stored one can be compared field by field. The functions keep no state; replaceCart
 * changes the list it is given.
 */
#include "pages/customer/customer_detail_view/customer_b2b_rules.h"

#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "services/b2b/b2b_admin_service.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace zavo::customerB2b {

QList<CustomerAddress> savedAddresses(const std::optional<QList<CustomerAddress>> &addresses)
{
    QList<CustomerAddress> kept;
    if (!addresses)
        return kept;
    // Id 0 marks an address that is not saved yet, so a default could not point at it.
    for (const CustomerAddress &address : *addresses)
        if (address.id != 0 && address.action != QLatin1String("DELETE"))
            kept.append(address);
    // Names are compared by character code, so "Zone" comes before "atelier". The stable sort
    // leaves addresses with the same name in their given order.
    std::stable_sort(kept.begin(), kept.end(), [](const CustomerAddress &a, const CustomerAddress &b) {
        if (a.mainAddress != b.mainAddress)
            return a.mainAddress;
        return a.name < b.name;
    });
    return kept;
}

QString addressLabel(const CustomerAddress &address)
{
    QStringList parts;
    // Trimming the pair removes the blank left by a missing half: no zip code and "Lyon" give
    // "Lyon". With a name "Dépôt", no first line and "69000 Lyon", the label reads "Dépôt — 69000
    // Lyon".
    const QString place = (address.zipcode + QLatin1Char(' ') + address.city).trimmed();
    for (const QString &part : {address.name, address.address1, place})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts.join(QStringLiteral(" \u2014 "));
}

std::optional<qint64> defaultAddressId(const B2bCustomerAccess &access,
                                       const QList<CustomerAddress> &addresses)
{
    if (!access.defaultAddressId)
        return std::nullopt;
    // An id that is no longer in the list counts as no default: 12 against addresses 3 and 5 gives
    // none.
    const bool known = std::any_of(addresses.begin(), addresses.end(), [&](const CustomerAddress &a) {
        return a.id == *access.defaultAddressId;
    });
    return known ? access.defaultAddressId : std::nullopt;
}

B2bCustomerAccessSet accessBody(const B2bCustomerAccess &access,
                                std::optional<qint64> defaultAddress,
                                const QString &leadDays,
                                const QString &welcome)
{
    B2bCustomerAccessSet body = B2bCustomerAccessSet::fromAccess(access);
    body.defaultAddressId = defaultAddress;
    bool whole = false;
    // " 3 " gives 3 and "0" gives 0, a value of its own. Empty text and "2.5" both leave `whole`
    // false and give none.
    const qint64 days = leadDays.trimmed().toLongLong(&whole);
    body.minDeliveryLeadDays = whole ? std::optional<qint64>(days) : std::nullopt;
    const QString trimmed = welcome.trimmed();
    body.welcomeText = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    return body;
}

// The stored values take the same route as typed ones, number to text and back, so that trimming
// applies to both sides. Without it, a stored welcome text ending in a blank would count as an
// edit as soon as it was shown.
B2bCustomerAccessSet storedBody(const B2bCustomerAccess &access,
                                const QList<CustomerAddress> &addresses)
{
    return accessBody(access,
                      defaultAddressId(access, addresses),
                      access.minDeliveryLeadDays ? QString::number(*access.minDeliveryLeadDays) : QString(),
                      access.welcomeText.value_or(QString()));
}

// Lead days and welcome text are left as stored because the tab reads those two from their fields,
// not from its access.
B2bCustomerAccess withShownSettings(B2bCustomerAccess stored, const B2bCustomerAccess &shown)
{
    stored.enabled = shown.enabled;
    stored.showPrices = shown.showPrices;
    stored.allowQuote = shown.allowQuote;
    stored.tariffId = shown.tariffId;
    stored.themeId = shown.themeId;
    stored.defaultAddressId = shown.defaultAddressId;
    stored.hideOutOfStock = shown.hideOutOfStock;
    return stored;
}

bool matchesSearch(const QStringList &terms, const QString &search)
{
    const QString needle = search.trimmed().toLower();
    if (needle.isEmpty())
        return true;
    return std::any_of(terms.begin(), terms.end(), [&needle](const QString &term) {
        return term.toLower().contains(needle);
    });
}

QStringList accountTerms(const B2bAccount &account)
{
    QStringList segments;
    for (const B2bAccountSegment &segment : account.segments)
        segments << segment.text();
    // Each term is searched on its own, so a search cannot run from the e-mail into the name, but
    // it can span two neighbouring segments.
    return {account.email, account.displayName(), segments.join(QLatin1Char(' '))};
}

QList<B2bAccount> filterAccounts(const QList<B2bAccount> &accounts, const QString &search)
{
    QList<B2bAccount> kept;
    for (const B2bAccount &account : accounts)
        if (matchesSearch(accountTerms(account), search))
            kept.append(account);
    return kept;
}

QList<B2bCart> filterCarts(const QList<B2bCart> &carts, const QString &search)
{
    QList<B2bCart> kept;
    for (const B2bCart &cart : carts)
        if (matchesSearch({cart.reference, cart.accountEmail.value_or(QString())}, search))
            kept.append(cart);
    return kept;
}

QString euroText(double amount)
{
    // The locale is fixed, so 12.5 reads "12,50 €" whatever the system's language.
    return QLocale(QLocale::French, QLocale::France)
        .toCurrencyString(amount, QStringLiteral("€"), 2);
}

QString lastUpdateText(const B2bCart &cart)
{
    const auto &moment = cart.lastActivityDate ? cart.lastActivityDate : cart.createDate;
    if (!moment)
        return QString();
    return moment->toQDateTime().toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

bool replaceCart(QList<B2bCart> &carts, const B2bCart &cart)
{
    // The cart keeps its place in the list, and the search stops at the first one with that id.
    for (B2bCart &held : carts)
        if (held.id == cart.id) {
            held = cart;
            return true;
        }
    return false;
}

bool writeTook(const ZavoResponseDTO<bool> &answer, QWidget *context)
{
    return changeMade(answer, context);
}

} // namespace zavo::customerB2b
