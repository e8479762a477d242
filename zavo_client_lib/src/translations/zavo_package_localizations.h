#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace zavo {

// The client package's own bilingual texts, looked up by key in the language
// of the one process-wide package locale. Usable without any UI context.
class ZavoPackageLocalizations
{
public:
    ZavoPackageLocalizations() = delete;

    // Empty until the UI (or the first lookup) sets it.
    static std::optional<QLocale> currentLocale();
    static void setCurrentLocale(std::optional<QLocale> locale);

    // The key's text in the package locale's language; the key itself when unknown.
    static QString getTranslation(const QString &key);
};

} // namespace zavo
