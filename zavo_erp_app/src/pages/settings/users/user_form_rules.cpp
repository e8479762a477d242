#include "pages/settings/users/user_form_rules.h"

#include "l10n/tx.h"
#include "models/user/password_rules.h"
#include "validators/zavo_validators.h"

namespace zavo {

namespace {

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

QString enterAValue()
{
    return tx("Please enter a value", "Veuillez rentrer une valeur");
}

} // namespace

std::optional<QString> userPasswordError(bool creating,
                                         const QString &password,
                                         const QString &confirmation)
{
    if (creating && blank(password))
        return enterAValue();
    if (!confirmation.isEmpty() && blank(password))
        return enterAValue();
    return std::nullopt;
}

std::optional<QString> userConfirmationError(const QString &password, const QString &confirmation)
{
    if (confirmation == password)
        return std::nullopt;
    return tx("Passwords do not match", "Les mots de passe ne correspondent pas");
}

std::optional<QString> userEmailError(const QString &email)
{
    if (blank(email))
        return std::nullopt;
    return ZavoValidators::isEmailValidator(email);
}

QString userPasswordBody(const QString &password)
{
    return password.isEmpty() ? QString() : passwordDigest(password);
}

bool savingReleasesCustomers(bool wasRepresentative, bool isRepresentative)
{
    return wasRepresentative && !isRepresentative;
}

QString representedCustomersWarning(qint64 count)
{
    return tx("The user is a representative of %1 client(s).\nThese clients will be updated "
              "without a representative.\nContinue ?",
              "L'utilisateur est représentant de %1 client(s).\nCes clients seront mis à jour "
              "sans représentant.\nContinuer ?")
        .arg(count);
}

} // namespace zavo
