#pragma once

// A user signed in for the pages a test builds without a sign-in: by
// default the administrator, whose profile allows every write; the sign-in
// is taken back with the scope.
#include "models/user/user.h"
#include "services/app_config.h"

#include <initializer_list>

namespace zavo::test {

class SignedInUser
{
public:
    explicit SignedInUser(const char *profileCode = UserProfile::kAdminCode,
                          std::initializer_list<Right> rights = {})
    {
        UserProfile profile;
        profile.code = QString::fromLatin1(profileCode);
        profile.rights = QList<Right>(rights);
        User user;
        user.id = 1;
        user.username = QStringLiteral("anna");
        user.profile = profile;
        AppConfig::setUser(user);
    }
    ~SignedInUser() { AppConfig::resetState(); }
    SignedInUser(const SignedInUser &) = delete;
    SignedInUser &operator=(const SignedInUser &) = delete;
};

} // namespace zavo::test
