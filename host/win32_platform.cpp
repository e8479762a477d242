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
#include <shellapi.h>
#include <shellscalingapi.h>

#include <cstdio>
#include <iostream>

namespace zavo::host {

namespace {

constexpr DWORD kImmersiveDarkModeAttribute = 20;
constexpr unsigned kLogicalDpi = 96;
constexpr const wchar_t *kPersonalizeKey
    = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

void reopenOnConsole(FILE *stream, int descriptor)
{
    FILE *unused = nullptr;
    // Without a reopened stream the runtime's descriptor still points nowhere;
    // standard output's (just reopened) is the best stand-in.
    if (freopen_s(&unused, "CONOUT$", "w", stream) != 0)
        _dup2(_fileno(stdout), descriptor);
}

// Process-wide: the class lives while any window object does.
int g_liveWindows = 0;
bool g_classRegistered = false;

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return Win32Window::WindowProc(window, message, wparam, lparam);
}

Win32Window *windowObject(HWND window)
{
    return reinterpret_cast<Win32Window *>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Scales the title bar and borders with the monitor (Windows 10 1607 on);
// older systems simply lack the export.
void enableNonClientDpiScaling(HWND window)
{
    HMODULE user32 = ::LoadLibraryW(L"User32.dll");
    if (!user32)
        return;
    using Enable = BOOL(WINAPI *)(HWND);
    if (auto enable = reinterpret_cast<Enable>(
            reinterpret_cast<void *>(::GetProcAddress(user32, "EnableNonClientDpiScaling"))))
        enable(window);
    ::FreeLibrary(user32);
}

void registerWindowClass()
{
    if (g_classRegistered)
        return;
    WNDCLASSW windowClass{};
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClassName;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hIcon = ::LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(kAppIconResource));
    windowClass.hbrBackground = nullptr;
    windowClass.lpszMenuName = nullptr;
    windowClass.lpfnWndProc = windowProcedure;
    // A class left registered by an earlier run of this module is reused.
    if (::RegisterClassW(&windowClass) || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS)
        g_classRegistered = true;
}

void unregisterWindowClass()
{
    // Refused while a window of the class still exists (the last one being
    // destroyed): it stays marked so that the next teardown tries again.
    if (::UnregisterClassW(kWindowClassName, ::GetModuleHandleW(nullptr)))
        g_classRegistered = false;
}

} // namespace

void attachConsole()
{
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent())
        attachDebugConsole();
}

void attachDebugConsole()
{
    if (!::AllocConsole())
        return;
    reopenOnConsole(stdout, 1);
    reopenOnConsole(stderr, 2);
    std::ios::sync_with_stdio();
}

ComApartment::ComApartment()
    // A thread already in another apartment keeps it; only a successful
    // initialisation is balanced, else the other owner's COM would end here.
    : m_initialised(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
{}

ComApartment::~ComApartment()
{
    if (m_initialised)
        ::CoUninitialize();
}

std::string utf16ToUtf8(const wchar_t *text)
{
    if (!text)
        return {};
    const int length = ::WideCharToMultiByte(CP_UTF8,
                                             WC_ERR_INVALID_CHARS,
                                             text,
                                             -1,
                                             nullptr,
                                             0,
                                             nullptr,
                                             nullptr);
    // The length counts the terminating zero; 1 or less means nothing to convert.
    if (length <= 1)
        return {};
    std::string out(static_cast<size_t>(length), '\0');
    const int written = ::WideCharToMultiByte(CP_UTF8,
                                              WC_ERR_INVALID_CHARS,
                                              text,
                                              -1,
                                              out.data(),
                                              length,
                                              nullptr,
                                              nullptr);
    if (written <= 0)
        return {};
    out.resize(static_cast<size_t>(written) - 1);
    return out;
}

std::vector<std::string> splitCommandLineUtf8(const wchar_t *commandLine, CommandLineSplitter split)
{
    if (!split)
        split = ::CommandLineToArgvW;
    int count = 0;
    wchar_t **arguments = split(commandLine, &count);
    if (!arguments)
        return {};
    std::vector<std::string> out;
    for (int i = 1; i < count; ++i)
        out.push_back(utf16ToUtf8(arguments[i]));
    ::LocalFree(arguments);
    return out;
}

std::vector<std::string> commandLineArgumentsUtf8(int, char **)
{
    return splitCommandLineUtf8(::GetCommandLineW());
}

std::optional<bool> appsUseLightTheme()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status = ::RegGetValueW(HKEY_CURRENT_USER,
                                          kPersonalizeKey,
                                          L"AppsUseLightTheme",
                                          RRF_RT_REG_DWORD,
                                          nullptr,
                                          &value,
                                          &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value != 0;
}

bool applyDarkTitleBar(void *nativeWindow, bool dark)
{
    const BOOL enabled = dark ? TRUE : FALSE;
    return SUCCEEDED(::DwmSetWindowAttribute(static_cast<HWND>(nativeWindow),
                                             kImmersiveDarkModeAttribute,
                                             &enabled,
                                             sizeof(enabled)));
}

bool isWindowMenuKeyCommand(const void *nativeMessage)
{
    const MSG *message = static_cast<const MSG *>(nativeMessage);
    return message->message == WM_SYSCOMMAND && message->wParam == SC_KEYMENU;
}

bool isThemeChangeMessage(const void *nativeMessage)
{
    const MSG *message = static_cast<const MSG *>(nativeMessage);
    return message->message == WM_DWMCOLORIZATIONCOLORCHANGED
           || message->message == WM_SETTINGCHANGE;
}

int runMessageLoop()
{
    MSG message;
    // GetMessage answers -1 on an invalid call; that ends the loop as well.
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return message.message == WM_QUIT ? static_cast<int>(message.wParam) : 0;
}

WindowBounds scaleToDpi(WindowPoint origin, WindowSize size, unsigned dpi)
{
    // Integer arithmetic: the exact product, truncated toward zero, without a
    // binary fraction landing just below a whole pixel.
    const auto scale = [dpi](long long value) {
        return static_cast<int>(value * dpi / kLogicalDpi);
    };
    WindowBounds bounds;
    bounds.left = scale(origin.x);
    bounds.top = scale(origin.y);
    bounds.right = bounds.left + scale(size.width);
    bounds.bottom = bounds.top + scale(size.height);
    return bounds;
}

unsigned monitorDpiAt(WindowPoint point)
{
    HMONITOR monitor = ::MonitorFromPoint(POINT{point.x, point.y}, MONITOR_DEFAULTTONEAREST);
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (monitor && SUCCEEDED(::GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY))
        && dpiX != 0)
        return dpiX;
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<unsigned>(dpi) : kLogicalDpi;
}

Win32Window::Win32Window()
{
    ++g_liveWindows;
}

Win32Window::~Win32Window()
{
    --g_liveWindows;
    Teardown();
}

bool Win32Window::ClassRegistered()
{
    return g_classRegistered;
}

bool Win32Window::Open(const std::wstring &title, WindowPoint origin, WindowSize size)
{
    Teardown();
    registerWindowClass();
    const WindowBounds bounds = scaleToDpi(origin, size, monitorDpiAt(origin));
    HWND window = ::CreateWindowExW(0,
                                    kWindowClassName,
                                    title.c_str(),
                                    WS_OVERLAPPEDWINDOW,
                                    bounds.left,
                                    bounds.top,
                                    bounds.width(),
                                    bounds.height(),
                                    nullptr,
                                    nullptr,
                                    ::GetModuleHandleW(nullptr),
                                    this);
    if (!window) {
        // The procedure may have recorded the handle before creation failed.
        m_window = nullptr;
        return false;
    }
    ApplyTheme(window);
    return OnCreated();
}

void Win32Window::Teardown()
{
    OnDestroyed();
    if (m_window) {
        HWND window = m_window;
        m_window = nullptr;
        ::DestroyWindow(window);
    }
    m_content = nullptr;
    if (g_liveWindows == 0 && g_classRegistered)
        unregisterWindowClass();
}

WindowBounds Win32Window::ClientBounds() const
{
    RECT rect{};
    if (m_window)
        ::GetClientRect(m_window, &rect);
    return WindowBounds{rect.left, rect.top, rect.right, rect.bottom};
}

void Win32Window::AttachContent(WindowHandle child)
{
    m_content = child;
    ::SetParent(child, m_window);
    const WindowBounds client = ClientBounds();
    ::MoveWindow(child, client.left, client.top, client.width(), client.height(), TRUE);
    ::SetFocus(child);
}

std::optional<bool> Win32Window::ApplyTheme(WindowHandle window)
{
    const std::optional<bool> light = appsUseLightTheme();
    if (!light)
        return std::nullopt;
    const bool dark = !*light;
    applyDarkTitleBar(window, dark);
    return dark;
}

std::intptr_t Win32Window::WindowProc(WindowHandle window,
                                      unsigned message,
                                      std::uintptr_t wparam,
                                      std::intptr_t lparam)
{
    if (message == WM_SYSCOMMAND && wparam == SC_KEYMENU)
        return 0;
    if (message == WM_NCCREATE) {
        auto *create = reinterpret_cast<CREATESTRUCTW *>(lparam);
        auto *self = static_cast<Win32Window *>(create->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        enableNonClientDpiScaling(window);
        if (self)
            self->m_window = window;
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
    if (Win32Window *self = windowObject(window))
        return self->HandleMessage(window, message, wparam, lparam);
    return ::DefWindowProcW(window, message, wparam, lparam);
}

std::intptr_t Win32Window::HandleMessage(WindowHandle window,
                                         unsigned message,
                                         std::uintptr_t wparam,
                                         std::intptr_t lparam)
{
    switch (message) {
    case WM_DESTROY:
        m_window = nullptr;
        Teardown();
        if (m_quitWhenClosed)
            ::PostQuitMessage(0);
        return 0;
    case WM_DPICHANGED: {
        const auto *suggested = reinterpret_cast<const RECT *>(lparam);
        ::SetWindowPos(window,
                       nullptr,
                       suggested->left,
                       suggested->top,
                       suggested->right - suggested->left,
                       suggested->bottom - suggested->top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE:
        if (m_content) {
            const WindowBounds client = ClientBounds();
            ::MoveWindow(m_content, client.left, client.top, client.width(), client.height(), TRUE);
        }
        return 0;
    case WM_ACTIVATE:
        if (m_content)
            ::SetFocus(m_content);
        return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ApplyTheme(window);
        return 0;
    default:
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
}

} // namespace zavo::host
