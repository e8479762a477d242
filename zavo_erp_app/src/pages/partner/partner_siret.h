#pragma once

// The SIRET field of customers and suppliers: digits only, and either empty,
// the nine digits of a company (SIREN) or the fourteen of an establishment.
#include <QString>

#include <memory>
#include <optional>

namespace zavo {

class ZavoTextInputFormatter;

namespace partner_siret {

// Refuses an edit that would put anything but digits in the field.
std::shared_ptr<ZavoTextInputFormatter> digitsFormatter();

// The digits of `text`, in order; what a pasted SIRET keeps.
QString digitsOf(const QString &text);

// The field's rule: no error when empty or 9 or 14 characters long, the
// lengths the registry look-up accepts.
std::optional<QString> validity(const QString &text);

} // namespace partner_siret

} // namespace zavo
