/*
 * Adopts a new locale only when its language or territory differs, so a change of script or number
 * options alone is dropped.
 */
#include "notifier/locale_provider.h"

namespace zavo {

void LocaleProvider::setLocale(const std::optional<QLocale> &locale)
{
    if (!locale)
        return;
    if (m_locale && m_locale->language() == locale->language()
        && m_locale->territory() == locale->territory())
        return;
    m_locale = locale;
    emit changed();
}

} // namespace zavo

#include "moc_locale_provider.cpp"
