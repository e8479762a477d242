#pragma once

#include "theme/theme_definition.h"

#include <QObject>
#include <QString>

namespace zavo {

// The app-wide theme mode. Starts light; the sign-in flow applies the user's
// preference and the theme switch of the top bar toggles it.
class AppThemeProvider : public QObject
{
    Q_OBJECT
public:
    explicit AppThemeProvider(QObject *parent = nullptr)
        : QObject(parent)
    {}

    ThemeMode themeMode() const { return m_mode; }
    bool isDark() const { return m_mode == ThemeMode::dark; }

    // Dark when true, light otherwise; notifies.
    void toggleTheme(bool isDark);
    // "dark" or "light"; any other text keeps the mode. Notifies in every case.
    void setTheme(const QString &theme);

signals:
    void changed();

private:
    ThemeMode m_mode = ThemeMode::light;
};

} // namespace zavo
