#pragma once

#include "models/_general/form_change_notifier.h"
#include "models/customer/customer.h"
#include "models/government/gouv_firm.h"
#include "models/value_list/value_item.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// The body of the customer creation wizard, shared by its three steps, and
// the code of the country chosen on the first step (the IBAN's prefix).
class CustomerNewChangeNotifier : public FormChangeNotifier<CustomerCreate>
{
public:
    explicit CustomerNewChangeNotifier(QObject *parent = nullptr);

    QString countryCode() const { return m_countryCode; }
    void setCountryCode(const std::optional<QString> &code);

    // Fills the identity and billing address from a registry record; the
    // country and legal form are looked up in their value lists (an unreadable
    // list leaves the field as it was). The compared copy is kept, so the body
    // shows as changed.
    QFuture<void> updateFromGouvModel(const GouvFirm &firm);

    // The legal-form code of a registry legal category ("5499" -> "SARL"),
    // none when the category has no equivalent.
    static std::optional<QString> legalFormCodeOf(const QString &natureJuridique);
    // The body with the record's values: what updateFromGouvModel writes,
    // given the identifiers found for the country "FR" and for the legal form.
    static CustomerCreate filledFromFirm(CustomerCreate body,
                                         const GouvFirm &firm,
                                         std::optional<qint64> franceId,
                                         std::optional<qint64> legalFormId);
    // The identifier of the first item coded `code`.
    static std::optional<qint64> idOfCode(const QList<ValueItem> &items, const QString &code);

private:
    QString m_countryCode;
};

} // namespace zavo

ZAVO_FORM_CHANGE_NOTIFIER_EXTERN(zavo::CustomerCreate)
