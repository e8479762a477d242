#pragma once

// The accounting accounts of customers and suppliers, on their sheets and in
// their creation wizards: the configured length an account must have, and the
// notice of a refused account.
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace zavo::partner_accounts {

// An account may be written: no length is set, or it has that length.
bool accepted(const QString &text, std::optional<int> requiredLength);

// What a creation wizard's body holds for a typed account: a blank one is
// "<AUTO>" (made by the server), "<AUTO>" itself stays, another account is
// kept when accepted; none: refused.
std::optional<QString> wizardAccount(const QString &typed, std::optional<int> requiredLength);

// The configured account length as read: none when the folder sets none.
// A setting that could not be read is `unread`: then no account is typed,
// for one of any length could be stored.
struct AccountLength
{
    std::optional<int> required;
    bool unread = false;
};

// Reads the configured account length for `context` (which shows a failed
// read); `done` is not called once `context` is gone.
void readLength(QWidget *context, std::function<void(AccountLength)> done);

// The bank fields in the order the forms show them: bank, counter, account and
// key (the bank identity the IBAN is made of), the two domiciliations, the IBAN
// and the BIC.
struct BankField
{
    const char *path;
    const char *english;
    const char *french;
    int maxLength;
};
inline constexpr int kBankIdentityFields = 4;
const QList<BankField> &bankFields();

// Tells the user that an account was refused for not having the required
// length, or because that length could not be read.
void sayRefused(QWidget *context, const AccountLength &length);

} // namespace zavo::partner_accounts
