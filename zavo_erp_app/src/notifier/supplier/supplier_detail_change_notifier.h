#pragma once

#include "models/_general/form_change_notifier.h"
#include "models/supplier/supplier.h"

namespace zavo {

// The supplier sheet's one notifier, shared by all its tabs. Besides the
// edited supplier it keeps the code of the supplier's country, from which
// the accounting tab computes the IBAN.
//
// A contact or address marked for deletion makes the sheet modified on its
// own: leaving must not lose it.
class SupplierDetailChangeNotifier : public FormChangeNotifier<Supplier>
{
public:
    explicit SupplierDetailChangeNotifier(QObject *parent = nullptr);

    QString countryCode() const { return m_countryCode; }
    void setCountryCode(const QString &code);

    // The record as the sheet takes it for editing: every attribute carries a
    // value record and the marks of its sub-lists are cleared, so that the
    // loaded copy and the edited one agree until the user changes something.
    static Supplier prepared(Supplier supplier);

protected:
    bool objectEqualsMemory() const override;

private:
    QString m_countryCode;
};

} // namespace zavo

ZAVO_FORM_CHANGE_NOTIFIER_EXTERN(zavo::Supplier)
