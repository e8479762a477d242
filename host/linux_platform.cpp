#include "linux_platform.h"

#include <QSettings>

#include <cstdlib>
#include <cstring>

namespace zavo::host {

void attachConsole() {}

std::vector<std::string> commandLineArgumentsUtf8(int argc, char **argv)
{
    std::vector<std::string> out;
    for (int i = 1; i < argc; ++i)
        out.emplace_back(argv[i] ? argv[i] : "");
    return out;
}

std::optional<bool> appsUseLightTheme()
{
    if (const char *value = std::getenv(kLightThemeVariable)) {
        if (std::strcmp(value, "0") == 0)
            return false;
        if (std::strcmp(value, "1") == 0)
            return true;
    }
    QSettings settings(QSettings::IniFormat,
                       QSettings::UserScope,
                       QStringLiteral("Zavo"),
                       QStringLiteral("Personalize"));
    bool ok = false;
    const int value = settings.value(QStringLiteral("AppsUseLightTheme")).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value != 0;
}

bool applyDarkTitleBar(void *, bool)
{
    return false;
}

bool isWindowMenuKeyCommand(const void *)
{
    return false;
}

bool isThemeChangeMessage(const void *)
{
    return false;
}

} // namespace zavo::host
