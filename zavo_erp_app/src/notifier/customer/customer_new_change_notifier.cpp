#include "notifier/customer/customer_new_change_notifier.h"

#include "models/_general/form_change_notifier_codec.h"
#include "helpers/company_registry_import.h"

#include <QFuture>

#include <memory>

ZAVO_FORM_CHANGE_NOTIFIER(zavo::CustomerCreate)

namespace zavo {

CustomerNewChangeNotifier::CustomerNewChangeNotifier(QObject *parent)
    : FormChangeNotifier<CustomerCreate>(CustomerCreate::create(), parent)
{}

void CustomerNewChangeNotifier::setCountryCode(const std::optional<QString> &code)
{
    m_countryCode = code.value_or(QString());
    emit changed();
}

std::optional<QString> CustomerNewChangeNotifier::legalFormCodeOf(const QString &natureJuridique)
{
    return companyRegistry::legalFormCodeOf(natureJuridique);
}

std::optional<qint64> CustomerNewChangeNotifier::idOfCode(const QList<ValueItem> &items,
                                                          const QString &code)
{
    return companyRegistry::idOfCode(items, code);
}

CustomerCreate CustomerNewChangeNotifier::filledFromFirm(CustomerCreate body,
                                                         const GouvFirm &firm,
                                                         std::optional<qint64> franceId,
                                                         std::optional<qint64> legalFormId)
{
    return companyRegistry::filledFromFirm(std::move(body), firm, {franceId, legalFormId});
}

QFuture<void> CustomerNewChangeNotifier::updateFromGouvModel(const GouvFirm &firm)
{
    return companyRegistry::lookUpIds(firm).then(this, [this, firm](companyRegistry::FirmIds ids) {
        if (object())
            updateBaseObject(companyRegistry::filledFromFirm(*object(), firm, ids), false);
    });
}

} // namespace zavo
