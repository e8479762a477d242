// Writes a configured home for bench/first_screen_figures: the folder list of
// the production environment with one folder, chosen last, at the address
// given, in the preferences of the home the environment names (HOME,
// XDG_CONFIG_HOME), as the client keeps them after a first start.
//
//     configured_home http://127.0.0.1:PORT [zavoId]
#include "models/app_config_file.h"
#include "services/app_config.h"
#include "services/preferences_store.h"
#include "services/settings_service.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: configured_home URL [zavoId]\n");
        return 2;
    }
    using namespace zavo;
    const QString zavoId = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("DEMO");
    AppConfigFile file;
    // Names are kept in their byte form, as the folder settings write them.
    file.folders = {Folder{QString::fromLocal8Bit(argv[1]),
                           true,
                           zavoId,
                           AppConfig::byteForm(QStringLiteral("Démo"))}};
    file.lastFolderSelected = zavoId;
    file.applicationName = QString::fromLatin1(AppConfigFile::kApplicationName);
    if (const std::optional<QString> error
        = SettingsService::saveAppConfig(file, QString::fromLatin1(AppConfig::kProduction))) {
        std::fprintf(stderr, "configured_home: %s\n", qPrintable(*error));
        return 1;
    }
    PreferencesStore::instance().sync();
    return 0;
}
