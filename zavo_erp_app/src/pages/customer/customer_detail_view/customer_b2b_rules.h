#pragma once

// What the customer sheet's order-portal tab computes without a screen: the
// addresses a default may point at, the body its Save sends.
#include "models/b2b/b2b_access.h"
#include "models/b2b/b2b_cart.h"
#include "models/customer/customer_address.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace zavo {

namespace customerB2b {

// The saved addresses still kept by the sheet, the main one first, then by
// name; addresses added or removed but not yet saved are left out.
QList<CustomerAddress> savedAddresses(const std::optional<QList<CustomerAddress>> &addresses);
// Name, first line and "zip city", blanks left out, joined by " — ".
QString addressLabel(const CustomerAddress &address);
// The access's default address when it is still among `addresses`.
std::optional<qint64> defaultAddressId(const B2bCustomerAccess &access,
                                       const QList<CustomerAddress> &addresses);
// The access as edited, with the typed lead days (none unless a whole
// number) and the welcome text trimmed (none when blank).
B2bCustomerAccessSet accessBody(const B2bCustomerAccess &access,
                                std::optional<qint64> defaultAddress,
                                const QString &leadDays,
                                const QString &welcome);
// The body that sends `access` as it is stored, its lead days and welcome text included.
B2bCustomerAccessSet storedBody(const B2bCustomerAccess &access,
                                const QList<CustomerAddress> &addresses);
// `stored` with the settings the tab holds in `shown` (switches and choices),
// its identity and accounts kept.
B2bCustomerAccess withShownSettings(B2bCustomerAccess stored, const B2bCustomerAccess &shown);

// The card lists' search: the text trimmed and lower-cased, found in at least
// one term (any item stays when it is empty).
bool matchesSearch(const QStringList &terms, const QString &search);
// E-mail, display name and the segments' texts joined by a blank.
QStringList accountTerms(const B2bAccount &account);
QList<B2bAccount> filterAccounts(const QList<B2bAccount> &accounts, const QString &search);

// Reference and account e-mail.
QList<B2bCart> filterCarts(const QList<B2bCart> &carts, const QString &search);
// An amount in euro as written in France, two decimals.
QString euroText(double amount);
// The last activity, else the creation, in local time "dd/MM/yyyy HH:mm";
// "" without either.
QString lastUpdateText(const B2bCart &cart);
// `carts` with the cart of the same id replaced; false when none has it.
bool replaceCart(QList<B2bCart> &carts, const B2bCart &cart);
// A deletion or a password sent: the error, if any, is notified on
// `context`; only an answer of true took.
bool writeTook(const ZavoResponseDTO<bool> &answer, QWidget *context);

} // namespace customerB2b

} // namespace zavo
