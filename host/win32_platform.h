#pragma once

// Windows side of the host's platform layer: the process (console, COM,
// command line), the system's light or dark setting, and the plain top-level
// window with its class and procedure. Win32 and the standard library only,
// compiled on Windows alone; no <windows.h> here, so Qt code can include it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct HWND__;

namespace zavo::host {

using WindowHandle = HWND__ *;

// Attaches to the parent's console; when there is none and a debugger is
// present, opens a console of its own. Otherwise the output is lost.
void attachConsole();

// Opens a console for a program started under a debugger and points the
// standard streams at it. Does nothing when no console can be opened.
void attachDebugConsole();

// COM for this thread as a single-threaded apartment, for the object's life.
class ComApartment
{
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;

private:
    bool m_initialised = false;
};

// Windows' own font list needs no warming up before the first text.
class FontConfigurationWarmUp
{
public:
    void applicationMade() {}
    void wait() {}
};

// No session bus on Windows: its accessibility goes through UI Automation.
class SessionBusWarmUp
{
public:
    SessionBusWarmUp() {}
};

// The process's arguments without the program name, in UTF-8, re-read from
// the wide command line; argc/argv are ignored here.
std::vector<std::string> commandLineArgumentsUtf8(int argc = 0, char **argv = nullptr);

// The shell's splitter (CommandLineToArgvW) or one of the same shape.
using CommandLineSplitter = wchar_t **(__stdcall *) (const wchar_t *commandLine, int *count);

// `commandLine` split by `split`, without its first entry (the program), each
// argument converted by utf16ToUtf8; an empty list when the split fails.
std::vector<std::string> splitCommandLineUtf8(const wchar_t *commandLine,
                                              CommandLineSplitter split = nullptr);

// Strict UTF-16 to UTF-8: "" for null, empty or ill-formed text (an unpaired
// surrogate), never a partial result.
std::string utf16ToUtf8(const wchar_t *text);

// The DWORD "AppsUseLightTheme" of the current user's personalisation key;
// nothing when it cannot be read (missing, or not a DWORD).
std::optional<bool> appsUseLightTheme();

// Sets the immersive dark mode attribute (20) of a top-level window (an HWND).
bool applyDarkTitleBar(void *nativeWindow, bool dark);

// True for WM_SYSCOMMAND with SC_KEYMENU (Alt or Alt+Space): the keyboard never
// opens the window menu. `nativeMessage` is a MSG.
bool isWindowMenuKeyCommand(const void *nativeMessage);

// True when the system's colours or theme changed, so the title bar is set again.
bool isThemeChangeMessage(const void *nativeMessage);

// Nothing is given back on Windows: the system trims a program's working set
// of the pages it no longer reads.
inline void releaseRelocationTables(const void *) {}

// Gets, translates and dispatches the thread's messages until WM_QUIT;
// answers the quit message's exit value.
int runMessageLoop();

struct WindowPoint
{
    int x = 0;
    int y = 0;
};

struct WindowSize
{
    unsigned width = 0;
    unsigned height = 0;
};

struct WindowBounds
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// Logical (96 DPI) origin and size in physical pixels at `dpi`, each value
// truncated toward zero: 1280 by 1024 at 110 DPI is 1466 by 1173.
WindowBounds scaleToDpi(WindowPoint origin, WindowSize size, unsigned dpi);

// The effective DPI of the monitor nearest to the point (physical pixels).
unsigned monitorDpiAt(WindowPoint point);

// The window class's name and its icon resource.
inline constexpr const wchar_t *kWindowClassName = L"ZAVO_ERP_HOST_WINDOW";
inline constexpr int kAppIconResource = 101;

// A plain top-level window: one class registered while windows of it live,
// created hidden at the monitor's DPI, one child content window filling the
// client area, the title bar following the system's light or dark setting.
class Win32Window
{
public:
    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window &) = delete;
    Win32Window &operator=(const Win32Window &) = delete;

    // Creates the window, hidden; origin and size in logical pixels. False
    // when the window cannot be created or OnCreated refuses (the window then
    // still exists until Teardown).
    bool Open(const std::wstring &title, WindowPoint origin, WindowSize size);

    // OnDestroyed, the window destroyed if it still exists; the class is
    // unregistered once no Win32Window object is left.
    void Teardown();

    // Posts the quit message (exit value 0) when the window is destroyed.
    void SetQuitWhenClosed(bool quitWhenClosed) { m_quitWhenClosed = quitWhenClosed; }

    WindowHandle NativeHandle() const { return m_window; }
    WindowHandle Content() const { return m_content; }
    WindowBounds ClientBounds() const;

    // Makes `child` the content: a child of this window over its whole
    // client area, with the keyboard focus.
    void AttachContent(WindowHandle child);

    // Sets the title bar dark or light from the system's setting; nothing
    // changes when it cannot be read. Answers the dark value set, if any.
    static std::optional<bool> ApplyTheme(WindowHandle window);

    static std::intptr_t __stdcall WindowProc(WindowHandle window,
                                              unsigned message,
                                              std::uintptr_t wparam,
                                              std::intptr_t lparam);

    // Whether the window class is registered now.
    static bool ClassRegistered();

protected:
    // Every message but the window-menu key command and WM_NCCREATE; the base
    // handles destruction, DPI changes, sizing, activation and theme changes.
    virtual std::intptr_t HandleMessage(WindowHandle window,
                                        unsigned message,
                                        std::uintptr_t wparam,
                                        std::intptr_t lparam);
    virtual bool OnCreated() { return true; }
    virtual void OnDestroyed() {}

private:
    WindowHandle m_window = nullptr;
    WindowHandle m_content = nullptr;
    bool m_quitWhenClosed = false;
};

} // namespace zavo::host
