#include "notifier/supplier/supplier_new_change_notifier.h"

#include "helpers/company_registry_import.h"
#include "models/_general/form_change_notifier_codec.h"

ZAVO_FORM_CHANGE_NOTIFIER(zavo::SupplierCreate)

namespace zavo {

SupplierNewChangeNotifier::SupplierNewChangeNotifier(QObject *parent)
    : FormChangeNotifier<SupplierCreate>(SupplierCreate::create(), parent)
{}

void SupplierNewChangeNotifier::setCountryCode(const std::optional<QString> &code)
{
    m_countryCode = code.value_or(QString());
    emit changed();
}

QFuture<void> SupplierNewChangeNotifier::updateFromGouvModel(const GouvFirm &firm)
{
    return companyRegistry::lookUpIds(firm).then(this, [this, firm](companyRegistry::FirmIds ids) {
        if (object())
            updateBaseObject(companyRegistry::filledFromFirm(*object(), firm, ids), false);
    });
}

} // namespace zavo
