#include "notifier/app_theme_provider.h"

namespace zavo {

void AppThemeProvider::toggleTheme(bool isDark)
{
    m_mode = isDark ? ThemeMode::dark : ThemeMode::light;
    emit changed();
}

void AppThemeProvider::setTheme(const QString &theme)
{
    if (theme == QLatin1String("dark"))
        m_mode = ThemeMode::dark;
    else if (theme == QLatin1String("light"))
        m_mode = ThemeMode::light;
    emit changed();
}

} // namespace zavo

#include "moc_app_theme_provider.cpp"
