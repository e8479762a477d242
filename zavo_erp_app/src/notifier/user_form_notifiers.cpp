#include "notifier/user_form_notifiers.h"

#include "models/_general/form_change_notifier_codec.h"

ZAVO_FORM_CHANGE_NOTIFIER(zavo::User)
ZAVO_FORM_CHANGE_NOTIFIER(zavo::UserPreferences)
