#pragma once

// The rules and the save body of the profile's general view, kept apart
// from the widgets so that they can be checked on their own.
#include "models/user/user.h"

#include <QString>

#include <optional>

namespace zavo {

struct ProfileGeneralInput
{
    QString firstname;
    QString lastname;
    QString email;
    QString actualPassword;
    QString newPassword;
    QString confirmNewPassword;
};

// Each gives nothing when valid, else the message to show under the field.
std::optional<QString> profileEmailError(const QString &email);
std::optional<QString> profileNewPasswordError(const QString &actualPassword,
                                               const QString &newPassword);
std::optional<QString> profileConfirmPasswordError(const QString &newPassword,
                                                   const QString &confirm);
bool profileInputIsValid(const ProfileGeneralInput &input);

// True when the three password fields are all filled (as typed).
bool profilePasswordChangeRequested(const ProfileGeneralInput &input);

// The user's self-update: names and e-mail as typed, both passwords as
// digests only, the preferences text, the record's own profile and flags.
UserUpdate buildProfileUpdate(const User &user,
                              const ProfileGeneralInput &input,
                              const QString &preferencesText);

} // namespace zavo
