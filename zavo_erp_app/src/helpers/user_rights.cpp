#include "helpers/user_rights.h"

#include "models/user/user.h"
#include "services/app_config.h"

namespace zavo::UserRights {

bool mayDelete(const UserProfile *profile, const QString &rightKey)
{
    if (!profile)
        return false;
    if (profile->isAdmin())
        return true;
    for (const Right &right : profile->rights)
        if (right.key == rightKey)
            return right.canDelete;
    return false;
}

bool mayDelete(const QString &rightKey)
{
    const std::optional<User> &user = AppConfig::user();
    return user && user->profile && mayDelete(&*user->profile, rightKey);
}

} // namespace zavo::UserRights
