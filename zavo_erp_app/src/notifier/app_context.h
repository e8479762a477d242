#pragma once

#include <QObject>

class QWidget;

namespace zavo {

class AppThemeProvider;
class ColumnsProvider;
class LocaleProvider;
class ModuleProvider;
class PrintProvider;
class SettingsProvider;
class SideBarProvider;
class ZavoDataListStateProvider;

// The app-wide change notifiers, made once by the root view and handed by
// reference to every page; they live for the process and keep their state
// across sign-out and sign-in.
class AppContext : public QObject
{
    Q_OBJECT
public:
    // `rootContext` is the root view's widget (the column provider reads its
    // scale). The interface language follows the locale provider from here on.
    explicit AppContext(QWidget *rootContext, QObject *parent = nullptr);
    ~AppContext() override;

    AppThemeProvider &theme() const { return *m_theme; }
    LocaleProvider &locale() const { return *m_locale; }
    SettingsProvider &settings() const { return *m_settings; }
    ZavoDataListStateProvider &dataListStates() const { return *m_dataListStates; }
    ColumnsProvider &columns() const { return *m_columns; }
    SideBarProvider &sideBar() const { return *m_sideBar; }
    ModuleProvider &modules() const { return *m_modules; }
    // The printer and direct-print choice per document type of the signed-in
    // user in the selected folder.
    PrintProvider &printers() const { return *m_printers; }

    // The context of the running application (the last one made), or null.
    static AppContext *current();

signals:
    // The theme or the locale changed: the root view restyles without
    // rebuilding pages. The line-entry settings change no look.
    void appearanceChanged();

private:
    AppThemeProvider *m_theme;
    LocaleProvider *m_locale;
    SettingsProvider *m_settings;
    ZavoDataListStateProvider *m_dataListStates;
    ColumnsProvider *m_columns;
    SideBarProvider *m_sideBar;
    ModuleProvider *m_modules;
    PrintProvider *m_printers;
};

} // namespace zavo
