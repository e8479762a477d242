#pragma once

#include "models/_general/form_change_notifier.h"
#include "models/customer/customer.h"

namespace zavo {

// The customer sheet's one notifier, shared by all its tabs. Besides the
// edited customer it keeps the code of the customer's billing country, from
// which the accounting tab computes the IBAN.
//
// A contact or address marked for deletion makes the sheet modified on its
// own, although the records compare by content: leaving must not lose it.
class CustomerDetailChangeNotifier : public FormChangeNotifier<Customer>
{
public:
    explicit CustomerDetailChangeNotifier(QObject *parent = nullptr);

    QString countryCode() const { return m_countryCode; }
    void setCountryCode(const QString &code);

    // A stored contact or address of `customer` is marked "DELETE".
    static bool hasPendingDeletion(const Customer &customer);

protected:
    bool objectEqualsMemory() const override;

private:
    QString m_countryCode;
};

} // namespace zavo

ZAVO_FORM_CHANGE_NOTIFIER_EXTERN(zavo::Customer)
