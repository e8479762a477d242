#pragma once

// Windows side of the host's platform layer (console, COM, command line, the
// system's light or dark setting, the title bar and the window menu). Plain
// Win32 and the standard library only; compiled on Windows alone.
#include <optional>
#include <string>
#include <vector>

namespace zavo::host {

// Attaches to the parent's console; when there is none and a debugger is
// present, opens a console of its own. Otherwise the output is lost.
void attachConsole();

// COM for this thread as a single-threaded apartment, for the object's life.
class ComApartment
{
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;
};

// The process's arguments without the program name, in UTF-8, re-read from
// the wide command line; argc/argv are ignored here.
std::vector<std::string> commandLineArgumentsUtf8(int argc, char **argv);

// Strict UTF-16 to UTF-8: "" for null, empty or ill-formed text (an unpaired
// surrogate), never a partial result.
std::string utf16ToUtf8(const wchar_t *text);

// The DWORD "AppsUseLightTheme" of the current user's personalisation key;
// nothing when it cannot be read.
std::optional<bool> appsUseLightTheme();

// Sets the immersive dark mode attribute (20) of a top-level window (an HWND).
bool applyDarkTitleBar(void *nativeWindow, bool dark);

// True for WM_SYSCOMMAND with SC_KEYMENU (Alt or Alt+Space): the keyboard never
// opens the window menu. `nativeMessage` is a MSG.
bool isWindowMenuKeyCommand(const void *nativeMessage);

// True when the system's colours or theme changed, so the title bar is set again.
bool isThemeChangeMessage(const void *nativeMessage);

} // namespace zavo::host
