#pragma once

// One optional module on the marketplace: its name, description, category
// and installed state, the button to its settings, and its installation or
// removal, each confirmed, sent to the server, followed by a short progress
// animation and a result dialog.
#include "theme/icons/kit_icons.h"

#include <QFuture>
#include <QString>
#include <QWidget>

#include <functional>

namespace zavo {

class ZavoElevatedButton;

struct ModuleCardParams
{
    QString code; // "FISH", "SUPPLY_INPUT"...
    QString description;
    QString details; // the "Info" dialog's text; blank gives no info button
    KitIcon icon = KitIcon::list;
    bool installed = false;
    QString category; // "PRODUCT", "SALE" or "ACCOUNTING"
    // Opens the module's settings; none for a module without settings.
    std::function<QFuture<void>(const QString &code)> onSettings;
    // Awaited once the server confirmed the change, while the card stands.
    std::function<QFuture<void>()> afterInstall;
    std::function<QFuture<void>()> afterUninstall;
    // Run instead of the after-action when the card has left the screen by
    // the time the change is confirmed: the application-wide record of the
    // modules must still follow the server.
    std::function<void()> afterChangeWhenGone;
};

class ModuleCard : public QWidget
{
    Q_OBJECT
public:
    explicit ModuleCard(ModuleCardParams params, QWidget *parent = nullptr);

    const ModuleCardParams &params() const { return m_params; }
    ZavoElevatedButton *settingsButton() const { return m_settings; }
    ZavoElevatedButton *installButton() const { return m_install; } // install or uninstall
    QWidget *infoButton() const { return m_info; }
    QWidget *installedChip() const { return m_installedChip; }

    void handleInstall();
    void handleUninstall();

    // The pause between two progress steps (100 ms); tests shorten it.
    static void setProgressStepMs(int milliseconds);
    // The animation's length in steps of 0.1 s beyond one second, 0 to 6;
    // none draws it at random for every run. Tests fix it.
    static void setExtraTenths(std::optional<int> tenths);
    // Steps the animation runs for 1.0 + 0.1 × extraTenths seconds.
    static QList<double> progressSteps(int extraTenths);

private:
    void showDetails();
    void run(bool install);

    ModuleCardParams m_params;
    ZavoElevatedButton *m_settings = nullptr;
    ZavoElevatedButton *m_install = nullptr;
    QWidget *m_info = nullptr;
    QWidget *m_installedChip = nullptr;
};

} // namespace zavo
