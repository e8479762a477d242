#pragma once

#include <QLocale>

namespace zavo {

// Keeps the package locale in step with the locale the user interface resolves.
// The root view calls load() whenever it settles on a UI locale; it holds no state.
class PackageLocalizationsDelegate
{
public:
    // English and French, whatever the country.
    bool isSupported(const QLocale &locale) const;

    // Sets the package locale; there is no resource of its own to hand back.
    void load(const QLocale &locale) const;

    bool shouldReload(const PackageLocalizationsDelegate &) const { return false; }
};

} // namespace zavo
