#pragma once

#include "models/_general/form_change_notifier.h"
#include "models/government/gouv_firm.h"
#include "models/supplier/supplier.h"

#include <QFuture>
#include <QString>

#include <optional>

namespace zavo {

// The body of the new-supplier wizard, shared by its three steps, and the
// code of the country chosen on the first step (the IBAN's prefix).
class SupplierNewChangeNotifier : public FormChangeNotifier<SupplierCreate>
{
public:
    explicit SupplierNewChangeNotifier(QObject *parent = nullptr);

    QString countryCode() const { return m_countryCode; }
    void setCountryCode(const std::optional<QString> &code);

    // Fills the identity and billing address from a registry record (the
    // country and legal form looked up in their value lists). The compared
    // copy is kept, so the body shows as changed.
    QFuture<void> updateFromGouvModel(const GouvFirm &firm);

private:
    QString m_countryCode;
};

} // namespace zavo

ZAVO_FORM_CHANGE_NOTIFIER_EXTERN(zavo::SupplierCreate)
