#pragma once

// The SIRET field of customers and suppliers: digits only, and either empty or
// the fourteen digits of an establishment.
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

// The field's rule: no error when empty or 14 characters long.
std::optional<QString> validity(const QString &text);

} // namespace partner_siret

} // namespace zavo
