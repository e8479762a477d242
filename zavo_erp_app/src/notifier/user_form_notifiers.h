#pragma once

#include "models/_general/form_change_notifier.h"
#include "models/user/user.h"

namespace zavo {

// The form notifiers of the profile screen: the signed-in user's record and
// his preferences, each rebuilt from its JSON form after every edited field.
class UserDetailChangeNotifier : public FormChangeNotifier<User>
{
public:
    explicit UserDetailChangeNotifier(std::optional<User> user = std::nullopt,
                                      QObject *parent = nullptr)
        : FormChangeNotifier<User>(std::move(user), parent)
    {}
};

class UserPreferencesChangeNotifier : public FormChangeNotifier<UserPreferences>
{
public:
    explicit UserPreferencesChangeNotifier(std::optional<UserPreferences> preferences = std::nullopt,
                                           QObject *parent = nullptr)
        : FormChangeNotifier<UserPreferences>(std::move(preferences), parent)
    {}
};

} // namespace zavo

ZAVO_FORM_CHANGE_NOTIFIER_EXTERN(zavo::User)
ZAVO_FORM_CHANGE_NOTIFIER_EXTERN(zavo::UserPreferences)
