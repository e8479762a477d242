/*
 * Checks the profile form's input and builds the update sent for it, using only the values passed
 * in. The field rules return a message or nothing, and `profileInputIsValid()` combines them.
 */
#include "pages/profile/profile_general_rules.h"

#include "l10n/tx.h"
#include "models/user/password_rules.h"

#include <QRegularExpression>

namespace zavo {

std::optional<QString> profileEmailError(const QString &email)
{
    // A blank e-mail counts as valid, so the field is optional.
    if (email.trimmed().isEmpty())
        return std::nullopt;
    // Compiled once and reused. The domain is a bracketed dotted number or dotted labels ending in
    // two or more letters: b.cd passes, b alone fails. The text is matched untrimmed, so a
    // trailing space is refused.
    static const QRegularExpression rule(QStringLiteral(
        R"(^(?:[^<>()\[\]\\.,;:\s@"]+(?:\.[^<>()\[\]\\.,;:\s@"]+)*|".+")@)"
        R"((?:\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\]|(?:[a-zA-Z0-9-]+\.)+[a-zA-Z]{2,})$)"));
    if (rule.match(email).hasMatch())
        return std::nullopt;
    return tx("Invalid format for email", "Le format de l'email est incorrect");
}

std::optional<QString> profileNewPasswordError(const QString &actualPassword,
                                               const QString &newPassword)
{
    // The new password is judged only once the current one is filled in. After that, "abc" (3) is
    // too short and "abcd" (4) passes.
    if (actualPassword.trimmed().isEmpty())
        return std::nullopt;
    if (newPassword.trimmed().isEmpty())
        return tx("Password can't be empty", "Le mot de passe ne doit pas être vide");
    if (newPassword.size() < 4)
        return tx("Password must be at least 4 characters long",
                  "Le mot de passe doit faire au moins 4 caractères");
    return std::nullopt;
}

std::optional<QString> profileConfirmPasswordError(const QString &newPassword,
                                                   const QString &confirm)
{
    // Two empty fields are equal, so an untouched password section gives no error.
    if (confirm == newPassword)
        return std::nullopt;
    return tx("Passwords do not match", "Les mots de passe ne correspondent pas");
}

bool profileInputIsValid(const ProfileGeneralInput &input)
{
    return !profileEmailError(input.email)
           && !profileNewPasswordError(input.actualPassword, input.newPassword)
           && !profileConfirmPasswordError(input.newPassword, input.confirmNewPassword);
}

bool profilePasswordChangeRequested(const ProfileGeneralInput &input)
{
    return !input.actualPassword.isEmpty() && !input.newPassword.isEmpty()
           && !input.confirmNewPassword.isEmpty();
}

UserUpdate buildProfileUpdate(const User &user,
                              const ProfileGeneralInput &input,
                              const QString &preferencesText)
{
    // Starts from the stored record so that fields this form does not edit keep their values;
    // those assigned below are then replaced.
    UserUpdate body = UserUpdate::fromUser(user);
    body.firstname = input.firstname;
    body.lastname = input.lastname;
    body.email = input.email;
    body.actualPassword = passwordDigest(input.actualPassword);
    body.newPassword = passwordDigest(input.newPassword);
    body.preferences = preferencesText;
    return body;
}

} // namespace zavo
