#pragma once

// Stand-in of the host's platform layer on systems other than Windows: no
// console to attach, no COM, arguments taken as given, and the light or dark
// setting read from the user's own configuration.
#include <optional>
#include <string>
#include <vector>

namespace zavo::host {

// Overrides the stored setting: "1" light, "0" dark.
inline constexpr const char *kLightThemeVariable = "ZAVO_APPS_USE_LIGHT_THEME";

void attachConsole();

class ComApartment
{
public:
    ComApartment() = default;
};

// argv without the program name (already UTF-8 on a UTF-8 system).
std::vector<std::string> commandLineArgumentsUtf8(int argc, char **argv);

// The variable above, else the integer "AppsUseLightTheme" of
// ~/.config/Zavo/Personalize.ini; nothing when neither is set.
std::optional<bool> appsUseLightTheme();

// No title bar of ours to colour: the window manager draws it. Answers false.
bool applyDarkTitleBar(void *nativeWindow, bool dark);

bool isWindowMenuKeyCommand(const void *nativeMessage);
bool isThemeChangeMessage(const void *nativeMessage);

} // namespace zavo::host
