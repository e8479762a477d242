#pragma once

// The rules of the user form apart from its widgets: the password pair, the
// e-mail, the digest that leaves the form, and when a save must first ask
// about the customers the user represents.
#include <QString>

#include <optional>

namespace zavo {

// The new password: required when creating; otherwise it may stay empty
// (no new password) unless a confirmation was typed.
std::optional<QString> userPasswordError(bool creating,
                                         const QString &password,
                                         const QString &confirmation);
// The confirmation equals the password character for character.
std::optional<QString> userConfirmationError(const QString &password, const QString &confirmation);
// A blank e-mail is accepted; any other text must be an address.
std::optional<QString> userEmailError(const QString &email);
// What the body carries for the password field: the digest of the text as
// typed (as sign-in makes it), "" when nothing was typed.
QString userPasswordBody(const QString &password);

// The server clears the representative of the user's customers only when
// the switch goes from on to off: the one save that must ask first.
bool savingReleasesCustomers(bool wasRepresentative, bool isRepresentative);
// The warning shown before the user's customers lose their representative.
QString representedCustomersWarning(qint64 count);

} // namespace zavo
