// Runs the host's Win32 layer and reads back its resources on a real Win32
// system (wine in CI). Without arguments it runs every check and prints one
// "ok" or "FAIL" line each and ends with 1 when any failed. Modes used by
// the checks and the test driver:
//   --print-arguments ...  prints the arguments as seen by the layer, each as
//                          the hex of its UTF-8 bytes in brackets
//   --print-window         opens the window and prints its size and the DPI
//   --debug-console, --parent-console, --console-parent
//                          open or attach a console, report it as exit code
#include "probe_support.h"
#include "win32_platform.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <dwmapi.h>
#include <io.h>
#include <objbase.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace zavo::host;
using namespace zavo::host::probe;

namespace {

// --- arguments and conversion ---------------------------------------------

void checkArguments()
{
    // The child sees its own mode switch as the first argument, so each expected output begins
    // with that switch in hex.
    const std::string flag = "[" + hex("--print-arguments") + "]";
    struct Case
    {
        const char *what;
        std::wstring arguments;
        std::string expected;
    };
    // The texts go onto the child's command line as they stand, and its splitter reads the quotes
    // and backslashes. The third one is "a b" c\"d there: the quoted part gives a b (612062), and
    // the escaped quote stays a character in c"d (632264).
    const Case cases[] = {
        {"two arguments a and b arrive as two texts without the program name", L"a b", " [61] [62]"},
        {"no argument gives no text", L"", ""},
        {"quotes group by the shell's rules", L"\"a b\" c\\\"d", " [612062] [632264]"},
        {"an argument outside Latin-1 arrives as UTF-8",
         L"\u03a9\u20ac\u65e5",
         " [cea9e282ace697a5]"},
        {"a surrogate pair arrives as one 4-byte character", L"\U0001F600", " [f09f9880]"},
        {"an unpaired high surrogate becomes an empty text, the others stay",
         L"a \xd800 b",
         " [61] [] [62]"},
        {"an unpaired low surrogate inside a word empties that word", L"x\xdc00y", " []"},
    };
    for (const Case &c : cases) {
        // Each case starts a process of its own, as the arguments to be read are those of a real
        // command line.
        const std::string got = runSelf(L"--print-arguments " + c.arguments);
        const std::string expected = "arguments: " + flag + c.expected;
        check(got == expected,
              std::string("arguments: ") + c.what,
              "got \"" + got + "\", want \"" + expected + "\"");
    }
}

// Takes the place of the shell's splitter and fails as that one does, with a null list, which a
// valid command line would not bring about.
wchar_t **__stdcall failingSplitter(const wchar_t *, int *count)
{
    *count = 0;
    return nullptr;
}

void checkSplitAndConversion()
{
    check(splitCommandLineUtf8(L"prog.exe a b", failingSplitter).empty(),
          "arguments: a failed split gives an empty list");
    // The program name here has backslashes and no quotes; it is dropped as a whole and leaves
    // only a and b.
    check(bracketed(splitCommandLineUtf8(L"C:\\dir\\prog.exe a b")) == "[61] [62]",
          "arguments: the shell's splitter drops the program name");

    struct Case
    {
        const char *what;
        const wchar_t *text;
        std::string expected;
    };
    // Written out unit by unit, because the low half comes before the high half and the two form
    // no character.
    const wchar_t reversedPair[] = {0xdc00, 0xd800, 0};
    // One unpaired surrogate empties the whole text, not just its own place: "ab" followed by
    // 0xdfff gives "" and not "ab". A null pointer gives an empty text as well.
    const Case cases[] = {
        {"null text", nullptr, ""},
        {"empty text", L"", ""},
        {"ASCII", L"abc", "abc"},
        {"Latin-1", L"\u00e9t\u00e9", "\xc3\xa9t\xc3\xa9"},
        {"beyond the basic plane", L"\U0001F600", "\xf0\x9f\x98\x80"},
        {"lone high surrogate", L"\xd800", ""},
        {"lone low surrogate after text", L"ab\xdfff", ""},
        {"surrogates in the wrong order", reversedPair, ""},
    };
    for (const Case &c : cases) {
        const std::string got = utf16ToUtf8(c.text);
        // Shown in hex, so that a wrong result that is not valid UTF-8 can still be read in the
        // output.
        check(got == c.expected, std::string("conversion: ") + c.what, "got [" + hex(got) + "]");
    }
}

// --- console ----------------------------------------------------------------

void checkConsole()
{
    // A program whose output goes to a pipe, without a console: the console
    // it opens takes both standard streams.
    const ChildRun debugConsole = runChild(L"--debug-console", DETACHED_PROCESS);
    // 7 is 1 + 2 + 4 in consoleReport(): a console, standard output on it and standard error on
    // it. The child starts with both streams on the pipe, so any text arriving there means a
    // stream did not move.
    check(debugConsole.exitCode == 7 && debugConsole.output.empty(),
          "console: a debugged program opens a console and both standard streams go to it",
          "report " + std::to_string(debugConsole.exitCode) + ", left on the pipe \""
              + debugConsole.output + "\"");
    // A program with a console of its own starts one without any.
    const ChildRun parentConsole = runChild(L"--console-parent", CREATE_NEW_CONSOLE, false);
    // Three processes take part: this one, a child with a new console, and that child's own child
    // without any, whose report is passed up as the exit code. Only the console bit has to be set.
    // The lower bound matters because a failed run gives -1, which has that bit set too, and the
    // upper one leaves out the 64 of a process that had a console from the start.
    check(parentConsole.exitCode >= 0 && (parentConsole.exitCode & 1) != 0
              && parentConsole.exitCode < 64,
          "console: attaches to the parent's console",
          "report " + std::to_string(parentConsole.exitCode));
}

// --- COM --------------------------------------------------------------------

void checkCom()
{
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    {
        // The block ends the apartment before the check after it, which needs the thread to be
        // without COM again.
        ComApartment apartment;
        const HRESULT inside = ::CoGetApartmentType(&type, &qualifier);
        // The first single-threaded apartment of a process is reported as the main one, so both
        // types are accepted.
        check(SUCCEEDED(inside) && (type == APTTYPE_STA || type == APTTYPE_MAINSTA),
              "COM: the thread is a single-threaded apartment",
              "type " + std::to_string(type));
    }
    // Asked before the thread below exists: while a multi-threaded apartment lives in the process,
    // a thread without COM counts as part of it and this call would succeed.
    check(::CoGetApartmentType(&type, &qualifier) == CO_E_NOTINITIALIZED,
          "COM: uninitialised with the apartment");

    // On a thread that is already multi-threaded the apartment changes nothing,
    // and leaving it does not end the other owner's COM.
    HANDLE thread = ::CreateThread(
        nullptr,
        0,
        [](void *) -> DWORD {
            // Exit code 1 means COM could not be set up on the thread at all, 2 that the apartment
            // changed or ended it, 0 that it stayed as it was.
            if (FAILED(::CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
                return 1;
            {
                ComApartment apartment;
            }
            APTTYPE after{};
            APTTYPEQUALIFIER afterQualifier{};
            // Asked after the inner block has ended the apartment and before this thread gives up
            // its own COM, the only moment that shows whether the two stayed apart.
            const bool stillMultiThreaded = SUCCEEDED(::CoGetApartmentType(&after, &afterQualifier))
                                            && after == APTTYPE_MTA;
            ::CoUninitialize();
            return stillMultiThreaded ? 0 : 2;
        },
        nullptr,
        0,
        nullptr);
    // 3 stays when the thread cannot be created. One still running after 10 seconds reports
    // STILL_ACTIVE, 259, and fails the check too.
    DWORD result = 3;
    if (thread) {
        ::WaitForSingleObject(thread, 10000);
        ::GetExitCodeThread(thread, &result);
        ::CloseHandle(thread);
    }
    check(result == 0,
          "COM: a thread already multi-threaded stays so after the apartment",
          "result " + std::to_string(result));
}

// --- DPI and the window -----------------------------------------------------

void checkScaling()
{
    struct Case
    {
        unsigned dpi;
        WindowPoint origin;
        const char *expected;
    };
    // Lengths grow by dpi / 96 and lose their fraction. At 110 DPI 1280 becomes 1466.67 and so
    // 1466, and 1024 becomes 1173.33 and so 1173. The last case shows that the cut goes towards
    // zero: -10 becomes -11.46 and so -11, not -12.
    const Case cases[] = {
        {96, {0, 0}, "0,0 1280x1024"},
        {120, {0, 0}, "0,0 1600x1280"},
        {144, {0, 0}, "0,0 1920x1536"},
        {110, {0, 0}, "0,0 1466x1173"},
        {110, {10, -10}, "11,-11 1466x1173"},
    };
    for (const Case &c : cases) {
        const std::string got = boundsText(scaleToDpi(c.origin, kSize, c.dpi));
        check(got == c.expected,
              "size: 1280x1024 at " + std::to_string(c.dpi) + " DPI from "
                  + std::to_string(c.origin.x) + "," + std::to_string(c.origin.y) + " is "
                  + c.expected,
              "got " + got);
    }
}

// Runs in a child started with --print-window; checkPerMonitorScaling() compares the whole line,
// so a change of wording here has to be made there too.
std::string windowReport()
{
    ProbeWindow window;
    // This text matches no expected line, so the parent's check fails and shows it.
    if (!window.Open(L"Zavo ERP", kOrigin, kSize))
        return "window not opened";
    RECT rect{};
    ::GetWindowRect(window.NativeHandle(), &rect);
    return "window " + sizeText(rect.right - rect.left, rect.bottom - rect.top) + " dpi "
           + std::to_string(monitorDpiAt(kOrigin)) + " visible "
           + std::to_string(::IsWindowVisible(window.NativeHandle()) ? 1 : 0);
}

// The layer looks "EnableNonClientDpiScaling" up at run time; the probe
// hands it a recorder instead, which passes the call on.
using EnableScaling = BOOL(WINAPI *)(HWND);
using FindExport = FARPROC(WINAPI *)(HMODULE, LPCSTR);
// Fetched before the import table is changed. The recorder has to call through this pointer, as a
// plain GetProcAddress call would go through the changed entry and back into the recorder.
FindExport g_realGetProcAddress = nullptr;
EnableScaling g_realEnableScaling = nullptr;
// Each window handed to the recorder, in order of the calls; checkWindow() expects exactly its
// own, once.
std::vector<HWND> g_scalingEnabled;

BOOL WINAPI recordEnableScaling(HWND window)
{
    g_scalingEnabled.push_back(window);
    // The pointer is set when recordGetProcAddress() hands this recorder out, so a caller that got
    // it by that way finds the real function behind it.
    return g_realEnableScaling ? g_realEnableScaling(window) : FALSE;
}

FARPROC WINAPI recordGetProcAddress(HMODULE module, LPCSTR name)
{
    FARPROC found = g_realGetProcAddress(module, name);
    // GetProcAddress also takes an ordinal in place of a name, as a number up to 0xffff. Comparing
    // that as text would read from an invalid address, so the range is tested first.
    if (found && reinterpret_cast<ULONG_PTR>(name) > 0xffff
        && std::strcmp(name, "EnableNonClientDpiScaling") == 0) {
        g_realEnableScaling = reinterpret_cast<EnableScaling>(reinterpret_cast<void *>(found));
        return reinterpret_cast<FARPROC>(reinterpret_cast<void *>(&recordEnableScaling));
    }
    // Every other lookup gets its real result, so the rest of the program is not affected while
    // the entry stays changed.
    return found;
}

void checkWindow()
{
    g_realGetProcAddress = exported<FindExport>(L"kernel32.dll", "GetProcAddress");
    // Done before the window opens, so that a lookup made during its creation already meets the
    // recorder. The entry is not put back and stays changed for the checks that follow.
    const bool watching = g_realGetProcAddress
                          && replaceImport(reinterpret_cast<void *>(g_realGetProcAddress),
                                           reinterpret_cast<void *>(&recordGetProcAddress));
    check(watching, "window: the non-client scaling call can be watched");

    ProbeWindow window;
    check(window.Open(L"Zavo ERP", kOrigin, kSize), "window: opens");
    HWND handle = window.NativeHandle();
    check(handle && ::IsWindow(handle), "window: has a handle");
    // The checks below all ask something of this handle, so they are left out when there is none;
    // the failure is already counted.
    if (!handle)
        return;
    check(!::IsWindowVisible(handle), "window: created hidden");
    check(window.created == 1, "window: OnCreated ran once");

    const unsigned dpi = monitorDpiAt(kOrigin);
    // The expected rectangle comes from the layer's own scaling, so the check holds at whatever
    // DPI the machine has. checkScaling() compares that scaling with fixed numbers.
    const WindowBounds want = scaleToDpi(kOrigin, kSize, dpi);
    RECT rect{};
    ::GetWindowRect(handle, &rect);
    const std::string got = boundsText({rect.left, rect.top, rect.right, rect.bottom});
    check(got == boundsText(want),
          "window: placed at the monitor's DPI (" + std::to_string(dpi) + ") " + got,
          "want " + boundsText(want));

    // Asked through the real function, past the recorder. Where user32.dll has no such function
    // the check passes without any call.
    const bool hasExport = g_realGetProcAddress(::GetModuleHandleW(L"user32.dll"),
                                                "EnableNonClientDpiScaling");
    check(!hasExport || (g_scalingEnabled.size() == 1 && g_scalingEnabled[0] == handle),
          std::string("window: non-client area scaled per monitor (")
              + (hasExport ? "EnableNonClientDpiScaling called on creation)"
                           : "no EnableNonClientDpiScaling here)"),
          std::to_string(g_scalingEnabled.size()) + " call(s)");
    // Converted to the base class first: the stored value is compared as a Win32Window pointer,
    // and a base part need not share the address of the derived object.
    check(::GetWindowLongPtrW(handle, GWLP_USERDATA)
              == reinterpret_cast<LONG_PTR>(static_cast<Win32Window *>(&window)),
          "window: the procedure keeps its object in the window's user data");

    wchar_t title[64] = {};
    ::GetWindowTextW(handle, title, 64);
    check(std::wstring(title) == L"Zavo ERP", "window: title");
    const LONG_PTR style = ::GetWindowLongPtrW(handle, GWL_STYLE);
    // The overlapped style is made of several bits, so all of them are compared and not just
    // tested for being non-zero.
    check((style & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW && !(style & WS_VISIBLE),
          "window: overlapped-window style, not visible");

    wchar_t className[64] = {};
    ::GetClassNameW(handle, className, 64);
    check(std::wstring(className) == kWindowClassName, "class: the host window class");
    const ULONG_PTR classStyle = ::GetClassLongPtrW(handle, GCL_STYLE);
    // Compared for equality, so an additional class style fails the check as much as a missing
    // one.
    check(classStyle == (CS_HREDRAW | CS_VREDRAW),
          "class: redraws on horizontal and vertical resize",
          "style " + std::to_string(classStyle));
    check(::GetClassLongPtrW(handle, GCLP_HICON) != 0, "class: icon from resource 101");
    check(::GetClassLongPtrW(handle, GCLP_HBRBACKGROUND) == 0, "class: no background brush");

    // The window-menu key command is answered before the window's own
    // handling; other system commands still reach it.
    const LRESULT keyMenu = ::SendMessageW(handle, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    const LRESULT keyMenuAlt = ::SendMessageW(handle, WM_SYSCOMMAND, SC_KEYMENU, 0);
    check(keyMenu == 0 && keyMenuAlt == 0,
          "window menu: the keyboard command (Alt+Space, Alt) answers 0");
    // The answer 0 alone proves little, as ProbeWindow gives the same to every system command that
    // reaches it. The empty record shows that these two were answered earlier.
    check(window.systemCommands.empty(),
          "window menu: the keyboard command never reaches the window's handling");
    ::SendMessageW(handle, WM_SYSCOMMAND, SC_MOUSEMENU, 0);
    // ProbeWindow records this command and does not pass it on, so no menu opens and the call
    // returns.
    check(window.systemCommands.size() == 1 && window.systemCommands[0] == SC_MOUSEMENU,
          "window menu: other system commands go on to the window");

    // Content: a child window over the whole client area, following sizes.
    HWND child = ::CreateWindowExW(0,
                                   L"STATIC",
                                   L"",
                                   WS_CHILD | WS_VISIBLE,
                                   0,
                                   0,
                                   10,
                                   10,
                                   handle,
                                   nullptr,
                                   ::GetModuleHandleW(nullptr),
                                   nullptr);
    // The child starts at 10x10, so it can match the client area below only if attaching it
    // resized it.
    window.AttachContent(child);
    // Measured anew at each call, since the same child is compared again after the window is
    // resized. It has no border, so its window rectangle is its whole area.
    const auto childClientSize = [&] {
        RECT r{};
        ::GetWindowRect(child, &r);
        return sizeText(r.right - r.left, r.bottom - r.top);
    };
    const WindowBounds client = window.ClientBounds();
    check(::GetParent(child) == handle
              && childClientSize() == sizeText(client.width(), client.height()),
          "content: fills the client area " + sizeText(client.width(), client.height()),
          "child " + childClientSize());
    check(::GetFocus() == child, "content: has the keyboard focus");
    ::SetFocus(nullptr);
    ::SendMessageW(handle, WM_ACTIVATE, WA_ACTIVE, 0);
    // The focus was taken away just before, so it is the activation message that brings it back
    // and not what is left from attaching.
    check(::GetFocus() == child, "content: gets the focus back when the window is activated");
    ::SetWindowPos(handle, nullptr, 0, 0, 900, 700, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    const WindowBounds resized = window.ClientBounds();
    // The comparison with the earlier width shows that the window really became smaller; a resize
    // that did nothing would otherwise pass with the old sizes.
    check(childClientSize() == sizeText(resized.width(), resized.height())
              && resized.width() < client.width(),
          "content: follows a resize to " + sizeText(resized.width(), resized.height()),
          "child " + childClientSize());

    // 1600x1280 is 1280x1024 at the 120 DPI sent along, at a place where the window is not yet.
    // The message is only sent by hand and the monitor keeps its DPI, so the rectangle can come
    // from the suggestion alone.
    RECT suggested{100, 50, 100 + 1600, 50 + 1280};
    ::SendMessageW(handle,
                   WM_DPICHANGED,
                   MAKEWPARAM(120, 120),
                   reinterpret_cast<LPARAM>(&suggested));
    ::GetWindowRect(handle, &rect);
    check(rect.left == 100 && rect.top == 50 && rect.right - rect.left == 1600
              && rect.bottom - rect.top == 1280,
          "DPI change: moved to the suggested rectangle",
          boundsText({rect.left, rect.top, rect.right, rect.bottom}));
}

void checkPerMonitorScaling()
{
    // A new process reads the system DPI afresh.
    HKEY desktop = nullptr;
    // This is the real setting of the user running the probe, so the code below has no way out
    // between the first change and the restoring at the end.
    if (::RegCreateKeyExW(HKEY_CURRENT_USER,
                          L"Control Panel\\Desktop",
                          0,
                          nullptr,
                          0,
                          KEY_ALL_ACCESS,
                          nullptr,
                          &desktop,
                          nullptr)
        != ERROR_SUCCESS) {
        check(false, "size: cannot open the desktop settings");
        return;
    }
    DWORD previous = 0;
    DWORD size = sizeof(previous);
    // Remembers whether the value existed at all, as an absent one has to be removed again at the
    // end and not written back as 0.
    const bool hadPrevious = ::RegQueryValueExW(desktop,
                                                L"LogPixels",
                                                nullptr,
                                                nullptr,
                                                reinterpret_cast<BYTE *>(&previous),
                                                &size)
                             == ERROR_SUCCESS;
    struct Case
    {
        DWORD dpi;
        const char *expected;
    };
    // The sizes are those of checkScaling(), this time measured on a real window. The final 0 says
    // that the window is created hidden.
    const Case cases[] = {{96, "window 1280x1024 dpi 96 visible 0"},
                          {120, "window 1600x1280 dpi 120 visible 0"},
                          {144, "window 1920x1536 dpi 144 visible 0"},
                          {110, "window 1466x1173 dpi 110 visible 0"}};
    for (const Case &c : cases) {
        ::RegSetValueExW(desktop,
                         L"LogPixels",
                         0,
                         REG_DWORD,
                         reinterpret_cast<const BYTE *>(&c.dpi),
                         sizeof(c.dpi));
        // The child inherits nothing of this process's DPI; the value written just above reaches
        // it through the registry.
        const std::string got = runSelf(L"--print-window");
        check(got == c.expected,
              "size: a process on a " + std::to_string(c.dpi) + " DPI monitor opens " + c.expected,
              "got \"" + got + "\"");
    }
    // Later processes of this user would otherwise go on with the last case's 110 DPI.
    if (hadPrevious)
        ::RegSetValueExW(desktop,
                         L"LogPixels",
                         0,
                         REG_DWORD,
                         reinterpret_cast<const BYTE *>(&previous),
                         sizeof(previous));
    else
        ::RegDeleteValueW(desktop, L"LogPixels");
    ::RegCloseKey(desktop);
}

// --- theme ------------------------------------------------------------------

const wchar_t *kPersonalize = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// Sets the value the layer reads for the theme, or removes it when given nothing, which is a case
// of its own and not the same as 0.
void setLightTheme(std::optional<DWORD> value)
{
    if (value)
        ::RegSetKeyValueW(HKEY_CURRENT_USER,
                          kPersonalize,
                          L"AppsUseLightTheme",
                          REG_DWORD,
                          &*value,
                          sizeof(DWORD));
    else
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme");
}

// Every DwmSetWindowAttribute call the layer makes goes through this
// program's import table; the probe records them there and passes them on.
struct AttributeCall
{
    HWND window;
    DWORD attribute;
    BOOL value;
};
// Filled by every call that passes the changed entry, whichever window it is for, so each check
// clears it just before the step it watches.
std::vector<AttributeCall> g_attributeCalls;
using SetAttribute = HRESULT(WINAPI *)(HWND, DWORD, LPCVOID, DWORD);
SetAttribute g_realSetAttribute = nullptr;

HRESULT WINAPI recordSetAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size)
{
    // A value whose size is not that of a BOOL is noted as -1 and not read. The text then says "=
    // -1", which no check expects.
    g_attributeCalls.push_back(
        {window, attribute, size == sizeof(BOOL) ? *static_cast<const BOOL *>(value) : -1});
    return g_realSetAttribute(window, attribute, value, size);
}

// Answers false when dwmapi.dll is not loaded, lacks the function, or no import entry of this
// program points at it. The records would stay empty then and prove nothing.
bool recordAttributeCalls()
{
    // The lookup goes through GetProcAddress, whose entry checkWindow() has changed by now. That
    // does no harm: the recorder passes this name through and the real address comes back.
    g_realSetAttribute = exported<SetAttribute>(L"dwmapi.dll", "DwmSetWindowAttribute");
    return g_realSetAttribute
           && replaceImport(reinterpret_cast<void *>(g_realSetAttribute),
                            reinterpret_cast<void *>(&recordSetAttribute));
}

// One call for the given window reads "attribute 20 = 1". Further calls follow after a comma and a
// call for another handle is marked, so comparing the text checks number, order, window and value
// at once.
std::string callsText(const std::vector<AttributeCall> &calls, HWND window)
{
    std::string out;
    for (const AttributeCall &call : calls)
        out += std::string(out.empty() ? "" : ", ") + (call.window == window ? "" : "other window ")
               + "attribute " + std::to_string(call.attribute) + " = " + std::to_string(call.value);
    return out.empty() ? "none" : out;
}

// Puts ApplyTheme()'s answer in words: true is dark, false is light, and nothing means that the
// title bar was left alone.
std::string optionalText(std::optional<bool> value)
{
    return value ? (*value ? "dark" : "light") : "unchanged";
}

void checkTheme()
{
    if (!recordAttributeCalls()) {
        check(false, "theme: the compositor's attribute calls can be watched");
        return;
    }
    // Set before the window opens and the record cleared, so what is recorded next comes from
    // opening it.
    setLightTheme(0);
    g_attributeCalls.clear();
    ProbeWindow window;
    if (!window.Open(L"Zavo ERP", kOrigin, kSize)) {
        check(false, "theme: window opens");
        return;
    }
    HWND handle = window.NativeHandle();
    check(callsText(g_attributeCalls, handle) == "attribute 20 = 1",
          "theme: a new window's title bar follows the setting",
          callsText(g_attributeCalls, handle));

    struct Case
    {
        const char *what;
        std::function<void()> set;
        std::optional<bool> dark;
        const char *calls;
    };
    // The text value is the hard case. L"0" takes 4 bytes with its terminator, the same as a
    // DWORD, so a reader that looks at the size alone would accept it; the type has to be looked
    // at as well.
    const Case cases[] = {
        {"value 0 sets attribute 20 true (dark)", [] { setLightTheme(0); }, true, "attribute 20 = 1"},
        {"value 1 sets attribute 20 false (light)",
         [] { setLightTheme(1); },
         false,
         "attribute 20 = 0"},
        {"an absent value changes nothing",
         [] { setLightTheme(std::nullopt); },
         std::nullopt,
         "none"},
        {"a value that is not a DWORD changes nothing",
         [] {
             ::RegSetKeyValueW(HKEY_CURRENT_USER,
                               kPersonalize,
                               L"AppsUseLightTheme",
                               REG_SZ,
                               L"0",
                               4);
         },
         std::nullopt,
         "none"},
        {"any other number is light", [] { setLightTheme(2); }, false, "attribute 20 = 0"},
    };
    for (const Case &c : cases) {
        c.set();
        // Cleared right before the call, so the record holds what this one ApplyTheme() did and
        // nothing of the case before.
        g_attributeCalls.clear();
        const std::optional<bool> applied = Win32Window::ApplyTheme(handle);
        const std::string calls = callsText(g_attributeCalls, handle);
        // Both sides are compared, the answer and the calls: an answer of "dark" without a call,
        // or a call with no answer, fails.
        check(applied == c.dark && calls == c.calls,
              std::string("theme: ") + c.what,
              "applied " + optionalText(applied) + ", calls: " + calls);
    }

    // A colour change makes the window read the setting again.
    setLightTheme(0);
    // The last case above left the value at 2, light. Dark is set again so that the message has a
    // change to bring across.
    g_attributeCalls.clear();
    ::SendMessageW(handle, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    check(callsText(g_attributeCalls, handle) == "attribute 20 = 1",
          "theme: a colour change applies the setting again",
          callsText(g_attributeCalls, handle));
    setLightTheme(std::nullopt);
    g_attributeCalls.clear();
    ::SendMessageW(handle, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    // Without the value the title bar keeps what it had, and no call is made to set it back to
    // light.
    check(g_attributeCalls.empty(),
          "theme: a colour change without the value changes nothing",
          callsText(g_attributeCalls, handle));
}

// --- lifetime -----------------------------------------------------------------

void checkLifetime()
{
    {
        ProbeWindow window;
        // The window itself is created here and only the step after it is refused, so a handle
        // remains although Open() answers false. The next block fails earlier, in the creation,
        // and leaves none.
        window.refuseCreation = true;
        check(!window.Open(L"Zavo ERP", kOrigin, kSize),
              "lifetime: Open answers false when OnCreated refuses");
        // Kept aside, because the object forgets its handle in Teardown() and the system still has
        // to be asked about the old one.
        HWND handle = window.NativeHandle();
        window.Teardown();
        check(handle && !::IsWindow(handle) && !window.NativeHandle(),
              "lifetime: Teardown destroys that window");
    }
    {
        ProbeWindow window;
        window.failCreateMessage = true;
        check(!window.Open(L"Zavo ERP", kOrigin, kSize) && !window.NativeHandle()
                  && window.created == 0,
              "lifetime: Open answers false, with no handle, when the window cannot be created");
    }
    // Both objects above are gone with their blocks. A window object still alive anywhere in this
    // process would fail the check, which is why the other checks keep theirs local.
    check(!Win32Window::ClassRegistered(),
          "lifetime: the class is unregistered with the last window object");
    {
        // Two objects at once show that the class belongs to all of them: taking down the first
        // must leave the second one's window and class in place.
        ProbeWindow first;
        ProbeWindow second;
        first.Open(L"first", kOrigin, kSize);
        second.Open(L"second", kOrigin, kSize);
        first.Teardown();
        check(Win32Window::ClassRegistered() && ::IsWindow(second.NativeHandle()),
              "lifetime: the class stays while another window object lives");
    }
    // The size has to be filled in before the call. The system is asked besides the layer's own
    // answer, so a flag that was merely reset does not pass.
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    check(!Win32Window::ClassRegistered()
              && !::GetClassInfoExW(::GetModuleHandleW(nullptr), kWindowClassName, &info),
          "lifetime: the last object destroyed with its window unregisters the class");

    // Closing the window ends the message loop with exit value 0.
    ProbeWindow window;
    window.Open(L"Zavo ERP", kOrigin, kSize);
    window.SetQuitWhenClosed(true);
    // The handle is kept for the check after the loop, when the object no longer has it. WM_CLOSE
    // is posted and not sent, so it waits in the queue until the loop takes it.
    HWND handle = window.NativeHandle();
    ::PostMessageW(handle, WM_CLOSE, 0, 0);
    const int exitValue = runMessageLoop();
    check(exitValue == 0 && !::IsWindow(handle) && !window.NativeHandle(),
          "lifetime: closing the window ends the message loop with 0");
    check(window.destroyed >= 1, "lifetime: OnDestroyed ran on destruction");

    // Opened without setting quit-when-closed, the counterpart of the window above, and destroyed
    // directly.
    ProbeWindow quiet;
    quiet.Open(L"Zavo ERP", kOrigin, kSize);
    ::DestroyWindow(quiet.NativeHandle());
    MSG message;
    // The filter lets only WM_QUIT through, so other messages still waiting do not matter.
    check(!::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE),
          "lifetime: no quit message unless quit-when-closed is set");
}

// Run in a process without a console: opens one as for a debugged program
// (or attaches to the parent's) and answers what it got as the exit code:
// 1 a console, 2 standard output writes to it, 4 standard error does, 64 it
// had a console or standard handles already.
int consoleReport(bool debugConsole)
{
    // CONOUT$ can be opened only in a process that has a console, so success here means that the
    // run began in the wrong state.
    HANDLE before = ::CreateFileW(L"CONOUT$",
                                  GENERIC_WRITE,
                                  FILE_SHARE_WRITE,
                                  nullptr,
                                  OPEN_EXISTING,
                                  0,
                                  nullptr);
    if (before != INVALID_HANDLE_VALUE) {
        ::CloseHandle(before);
        // Outside the sums 0 to 7 the other bits can make, so the caller can tell it from a real
        // report.
        return 64;
    }
    if (debugConsole)
        attachDebugConsole();
    else
        attachConsole();
    int report = 0;
    // Opened afresh and by name, so this bit tells of the console itself, whatever became of the
    // standard streams.
    HANDLE output = ::CreateFileW(L"CONOUT$",
                                  GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_WRITE,
                                  nullptr,
                                  OPEN_EXISTING,
                                  0,
                                  nullptr);
    if (output != INVALID_HANDLE_VALUE) {
        report |= 1;
        ::CloseHandle(output);
    }
    const auto onConsole = [](FILE *stream) {
        // Negative when the stream has no file behind it, as in a process started without standard
        // handles; there is no handle to ask for then.
        const int descriptor = _fileno(stream);
        if (descriptor < 0)
            return false;
        // A console handle opened for writing only is a character device.
        const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
        // A stream still on the pipe has another file type and is turned down before anything is
        // written, which keeps the pipe empty for the parent's check. Writing and flushing then
        // shows that the stream works.
        return handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) == FILE_TYPE_CHAR
               && std::fputs("console\n", stream) >= 0 && std::fflush(stream) == 0;
    };
    if (onConsole(stdout))
        report |= 2;
    if (onConsole(stderr))
        report |= 4;
    // The bits add up: 7 for a console with both streams on it, 1 for a console that neither
    // stream reached, 0 for none.
    return report;
}

// Asks the layer and not wmain's argv, as the layer's own reading and conversion is what the
// parent checks. Hex keeps the line plain ASCII, whatever the arguments hold.
int printArguments()
{
    std::printf("arguments: %s\n", bracketed(commandLineArgumentsUtf8()).c_str());
    return 0;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    // The modes are handled before any check. The checks start this program again, and a child
    // that went on to them would start further children without end.
    if (argc >= 2 && std::wcscmp(argv[1], L"--print-arguments") == 0)
        return printArguments();
    if (argc >= 2 && std::wcscmp(argv[1], L"--print-window") == 0) {
        std::printf("%s\n", windowReport().c_str());
        return 0;
    }
    if (argc >= 2 && std::wcscmp(argv[1], L"--debug-console") == 0)
        return consoleReport(true);
    // Passes the grandchild's report on as its own exit code, including the -1 of a run that
    // failed.
    if (argc >= 2 && std::wcscmp(argv[1], L"--console-parent") == 0)
        return static_cast<int>(runChild(L"--parent-console", DETACHED_PROCESS, false).exitCode);
    if (argc >= 2 && std::wcscmp(argv[1], L"--parent-console") == 0)
        return consoleReport(false);
    checkArguments();
    checkSplitAndConversion();
    checkConsole();
    checkCom();
    checkScaling();
    // The first check to open a window in this process, so the lookup it watches has not been made
    // by an earlier one.
    checkWindow();
    checkPerMonitorScaling();
    checkTheme();
    checkLifetime();
    checkVersionResource();
    checkIconAndManifest();
    std::printf("%d failure(s)\n", failures());
    // Any number of failures gives 1, so a large count cannot wrap round to an exit code that
    // reads as success.
    return failures() == 0 ? 0 : 1;
}
