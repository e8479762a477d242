#include "notifier/app_context.h"

#include "l10n/ui_language.h"
#include "notifier/app_theme_provider.h"
#include "notifier/locale_provider.h"
#include "notifier/providers/column_catalogues.h"
#include "notifier/providers/columns_provider.h"
#include "notifier/providers/module_provider.h"
#include "notifier/providers/print_provider.h"
#include "notifier/providers/zavo_data_list_state_provider.h"
#include "notifier/settings_provider.h"
#include "notifier/side_bar_provider.h"

#include <QPointer>

namespace zavo {

namespace {
QPointer<AppContext> g_current;
}

AppContext::AppContext(QWidget *rootContext, QObject *parent)
    : QObject(parent)
    , m_theme(new AppThemeProvider(this))
    , m_locale(new LocaleProvider(this))
    , m_settings(new SettingsProvider(this))
    , m_dataListStates(new ZavoDataListStateProvider(this))
    , m_columns(new ColumnsProvider(rootContext, entityColumnCatalogues(), this))
    , m_sideBar(new SideBarProvider(this))
    , m_modules(new ModuleProvider(this))
    , m_printers(new PrintProvider(this))
{
    g_current = this;
    connect(m_locale, &LocaleProvider::changed, this, [this] { applyUiLocale(m_locale->locale()); });
    connect(m_theme, &AppThemeProvider::changed, this, &AppContext::appearanceChanged);
    connect(m_locale, &LocaleProvider::changed, this, &AppContext::appearanceChanged);
}

AppContext::~AppContext() = default;

AppContext *AppContext::current()
{
    return g_current.data();
}

} // namespace zavo

#include "moc_app_context.cpp"
