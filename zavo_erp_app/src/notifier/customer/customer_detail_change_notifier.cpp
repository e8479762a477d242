#include "notifier/customer/customer_detail_change_notifier.h"

#include "models/_general/form_change_notifier_codec.h"
#include "models/common/sub_list_action.h"

ZAVO_FORM_CHANGE_NOTIFIER(zavo::Customer)

namespace zavo {

CustomerDetailChangeNotifier::CustomerDetailChangeNotifier(QObject *parent)
    : FormChangeNotifier<Customer>(std::nullopt, parent)
{}

void CustomerDetailChangeNotifier::setCountryCode(const QString &code)
{
    m_countryCode = code;
    emit changed();
}

bool CustomerDetailChangeNotifier::hasPendingDeletion(const Customer &customer)
{
    const auto marked = [](const auto &list) {
        if (!list)
            return false;
        for (const auto &element : *list)
            if (element.action == subList::kDelete && element.id != 0)
                return true;
        return false;
    };
    return marked(customer.contacts) || marked(customer.addresses);
}

bool CustomerDetailChangeNotifier::objectEqualsMemory() const
{
    if (!FormChangeNotifier<Customer>::objectEqualsMemory())
        return false;
    return !object() || !hasPendingDeletion(*object());
}

} // namespace zavo
