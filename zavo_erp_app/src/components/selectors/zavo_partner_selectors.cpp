/*
 * Configures the supplier and customer code fields on top of CodeRecordSelector, which holds the
 * lookup itself. Each traits function gives the base class the service calls by code and by id,
 * the picker kind and the functions that read a record; each constructor adds the page's options,
 * then the handler and the enabled state.
 */
#include "components/selectors/zavo_customer_selector.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "l10n/tx.h"
#include "services/customer/customer_service.h"
#include "services/supplier/supplier_service.h"

namespace zavo {

namespace {

// Built anew for each field, so tx() is asked for the title when the field is constructed.
CodeRecordTraits<Supplier> supplierTraits()
{
    return {
        .kind = PickerKind::supplier,
        .dialogTitle = tx("Selection supplier", "Sélection fournisseur"),
        .byCode = &SupplierService::getSupplierByCode,
        .byId = &SupplierService::getSupplierById,
        .code = [](const Supplier &supplier) { return supplier.code; },
        .name =
            [](const Supplier &supplier) {
                // A supplier without a company name is shown under its commercial name.
                return supplier.companyName.isEmpty() ? supplier.commercialName
                                                      : supplier.companyName;
            },
        .tooltip =
            [](const Supplier &supplier) {
                const QString shown = supplier.companyName.isEmpty() ? supplier.commercialName
                                                                     : supplier.companyName;
                // The commercial name gets a second line only when it adds something: company "A"
                // with commercial name "B" gives both, while "A" with "A", or no company name at
                // all, gives one line.
                if (!supplier.commercialName.isEmpty() && supplier.commercialName != shown)
                    return shown + QLatin1Char('\n') + supplier.commercialName;
                return shown;
            },
    };
}

// The name and tooltip functions stay empty because the customer field does not ask for showName.
CodeRecordTraits<Customer> customerTraits()
{
    return {
        .kind = PickerKind::customer,
        .dialogTitle = tx("Customer selection", "Sélection client"),
        .byCode = &CustomerService::getCustomerByCode,
        .byId = &CustomerService::getCustomerById,
        .code = [](const Customer &customer) { return customer.code; },
        .name = {},
        .tooltip = {},
    };
}

} // namespace

// Two options that are easily confused: showTitle controls the field's own label, showLabel the
// supplier's name.
ZavoSupplierSelector::ZavoSupplierSelector(SupplierSelectorOptions options,
                                           OnChanged onChanged,
                                           QWidget *parent)
    : CodeRecordSelector(supplierTraits(),
                         {.label = options.showTitle ? tx("Supplier", "Fournisseur") : QString(),
                          .codeInput = true,
                          .showName = options.showLabel},
                         options.initialSupplierId,
                         parent)
{
    setObjectName(QStringLiteral("ZavoSupplierSelector"));
    // The base constructor has already run with the initial id, so the handler hears nothing that
    // happens during that construction.
    setOnChanged(std::move(onChanged));
    setSelectorEnabled(options.enabled);
}

// Here showLabel controls the field's own label, unlike the supplier option of the same name.
ZavoCustomerSelector::ZavoCustomerSelector(CustomerSelectorOptions options,
                                           OnChanged onChanged,
                                           QWidget *parent)
    : CodeRecordSelector(customerTraits(),
                         {.label = options.showLabel ? tx("Customer", "Client") : QString(),
                          .codeInput = true},
                         options.initialCustomerId,
                         parent)
{
    setObjectName(QStringLiteral("ZavoCustomerSelector"));
    setOnChanged(std::move(onChanged));
    setSelectorEnabled(options.enabled);
}

} // namespace zavo
