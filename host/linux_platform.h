#pragma once

// Stand-in of the host's platform layer on systems other than Windows: no
// console to attach, no COM, arguments taken as given, and the light or dark
// setting read from the user's own configuration.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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

// Reads the system's font configuration on a thread of its own from its
// construction: the first text measured needs it, and its files take a good
// part of the start to read, while the window system and the application
// library load meanwhile. Once told the application object is made, the same
// thread also fills Qt's list of the system's fonts (its functions are
// thread-safe), which the first font asked for would otherwise fill. wait()
// (also at destruction) returns once both are done, or at once after the
// configuration when the application object was never announced.
class FontConfigurationWarmUp
{
public:
    FontConfigurationWarmUp();
    ~FontConfigurationWarmUp();
    FontConfigurationWarmUp(const FontConfigurationWarmUp &) = delete;
    FontConfigurationWarmUp &operator=(const FontConfigurationWarmUp &) = delete;

    void applicationMade();
    void wait();

private:
    void read();
    void announce(bool applicationMade);

    std::mutex m_mutex;
    std::condition_variable m_announced;
    std::optional<bool> m_applicationMade;
    std::thread m_reader;
};

// Connects to the user's session bus on a thread of its own from its
// construction, which follows the application object's. Qt's accessibility
// bridge asks for that connection when the first widget shows, to learn
// whether an assistive technology listens; asked there, the main thread
// would wait for the bus (or, where no bus address is set, for the attempt
// to start one) in the middle of making the first screen. Asked here, the
// connection is made while the window and the application library load, and
// the bridge finds it ready, or known to fail, and watches for the
// accessibility bus as before. Waits for the thread at destruction.
class SessionBusWarmUp
{
public:
    SessionBusWarmUp();
    ~SessionBusWarmUp();
    SessionBusWarmUp(const SessionBusWarmUp &) = delete;
    SessionBusWarmUp &operator=(const SessionBusWarmUp &) = delete;

private:
    std::thread m_connector;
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

struct PageRange
{
    std::uintptr_t start = 0;
    std::size_t size = 0;
};

// The whole pages of the relocation tables (DT_RELA, DT_RELR) of the loaded
// shared object holding `addressInObject`, inside its read-only segments;
// none when the address is in no loaded object.
std::vector<PageRange> relocationTablePages(const void *addressInObject);

// Gives those pages back to the system. The loader reads the tables once,
// when it loads the object, and never again (calls bound later go through
// DT_JMPREL, kept); a page read anyway comes back from the file unchanged.
void releaseRelocationTables(const void *addressInObject);

} // namespace zavo::host
