#pragma once

#include <QLocale>

#include <optional>

namespace zavo {

// The locale the interface speaks: the chosen one, else the device's language
// when it is French or English, else English (United States).
QLocale resolveUiLocale(const std::optional<QLocale> &chosen,
                        const QLocale &device = QLocale::system());

// Makes `chosen` (resolved as above) the interface language: the default
// QLocale that tx() reads, the client package's locale, and a LanguageChange
// sent to every window so each widget re-sets its texts in place.
void applyUiLocale(const std::optional<QLocale> &chosen);

} // namespace zavo
