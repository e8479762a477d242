#include "notifier/customer/customer_detail_change_notifier.h"

#include "models/_general/form_change_notifier_codec.h"

ZAVO_FORM_CHANGE_NOTIFIER(zavo::Customer)
