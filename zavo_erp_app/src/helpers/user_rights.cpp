#include "helpers/user_rights.h"

#include "components/record_sheet/record_sheet_frame.h"
#include "models/route_rights.h"
#include "models/user/user.h"
#include "router/page_arguments.h"
#include "services/app_config.h"

#include <QHash>

namespace zavo::UserRights {

bool holds(const UserProfile *profile, const QString &rightKey, Grant grant)
{
    if (!profile)
        return false;
    if (profile->isAdmin())
        return true;
    for (const Right &right : profile->rights) {
        if (right.key != rightKey)
            continue;
        switch (grant) {
        case Grant::create:
            return right.canCreate;
        case Grant::read:
            return right.canRead;
        case Grant::update:
            return right.canUpdate;
        case Grant::remove:
            return right.canDelete;
        case Grant::execute:
            return right.canExecute;
        }
    }
    return false;
}

bool holds(const QString &rightKey, Grant grant)
{
    const std::optional<User> &user = AppConfig::user();
    return user && user->profile && holds(&*user->profile, rightKey, grant);
}

bool holds(const char *rightKey, Grant grant)
{
    return holds(QString::fromLatin1(rightKey), grant);
}

bool mayOpen(const UserProfile *profile, const QString &location)
{
    const RouteRights *rights = routeRightsOf(location);
    if (!rights)
        return true;
    return holds(profile, QString::fromLatin1(rights->readRight), Grant::read)
           || (rights->alsoReadRight
               && holds(profile, QString::fromLatin1(rights->alsoReadRight), Grant::read));
}

bool mayOpen(const QString &location)
{
    const std::optional<User> &user = AppConfig::user();
    return mayOpen(user && user->profile ? &*user->profile : nullptr, location);
}

void limitSheet(RecordSheetFrame &frame, const char *rightKey)
{
    if (!holds(rightKey, Grant::update))
        frame.setSaveVisible(false);
    if (!holds(rightKey, Grant::remove))
        frame.setDeleteVisible(false);
}

void limitList(ListPageArguments &list, const User *user, const char *rightKey)
{
    const UserProfile *profile = user && user->profile ? &*user->profile : nullptr;
    const QString key = QString::fromLatin1(rightKey);
    list.showAddButton = list.showAddButton && holds(profile, key, Grant::create);
    list.showDeleteAction = list.showDeleteAction && holds(profile, key, Grant::remove);
}

bool mayChangeAttachments(const QString &entityType)
{
    static const QHash<QString, const char *> kRightOfKind{
        {QStringLiteral("SALE_HEADER"), kSale},
        {QStringLiteral("ARRIVAL_HEADER"), kArrival},
        {QStringLiteral("CUSTOMER"), kCustomer},
        {QStringLiteral("SUPPLIER"), kSupplier},
        {QStringLiteral("PRODUCT"), kProduct},
        {QStringLiteral("DELIVERY_ORDER"), kDelivery},
        {QStringLiteral("DELIVERY_ORDER_DETAIL"), kDelivery},
    };
    if (const auto right = kRightOfKind.constFind(entityType); right != kRightOfKind.cend())
        return holds(*right, Grant::update);
    const std::optional<User> &user = AppConfig::user();
    return user && user->profile && user->profile->isAdmin();
}

bool mayDelete(const UserProfile *profile, const QString &rightKey)
{
    return holds(profile, rightKey, Grant::remove);
}

bool mayDelete(const QString &rightKey)
{
    const std::optional<User> &user = AppConfig::user();
    return user && user->profile && mayDelete(&*user->profile, rightKey);
}

} // namespace zavo::UserRights
