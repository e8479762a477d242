#include "win32_platform.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <dwmapi.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace zavo::host {

namespace {

constexpr DWORD kImmersiveDarkModeAttribute = 20;

void reopenStream(FILE *stream, int descriptor)
{
    FILE *unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stream) != 0)
        _dup2(_fileno(stdout), descriptor);
}

void attachDebugConsole()
{
    if (!::AllocConsole())
        return;
    reopenStream(stdout, 1);
    reopenStream(stderr, 2);
    std::ios::sync_with_stdio();
}

} // namespace

void attachConsole()
{
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent())
        attachDebugConsole();
}

ComApartment::ComApartment()
{
    // The result is ignored: a thread already in an apartment keeps it.
    (void)::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

ComApartment::~ComApartment() { ::CoUninitialize(); }

std::string utf16ToUtf8(const wchar_t *text)
{
    if (!text)
        return {};
    const int length = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    // The length counts the terminating zero; 1 or less means nothing to convert.
    if (length <= 1)
        return {};
    std::string out(static_cast<size_t>(length), '\0');
    const int written = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, out.data(), length,
                                              nullptr, nullptr);
    if (written == 0)
        return {};
    out.resize(static_cast<size_t>(written) - 1);
    return out;
}

std::vector<std::string> commandLineArgumentsUtf8(int, char **)
{
    int count = 0;
    wchar_t **arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!arguments)
        return {};
    std::vector<std::string> out;
    for (int i = 1; i < count; ++i)
        out.push_back(utf16ToUtf8(arguments[i]));
    ::LocalFree(arguments);
    return out;
}

std::optional<bool> appsUseLightTheme()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status = ::RegGetValueW(HKEY_CURRENT_USER,
                                          L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                          L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value != 0;
}

bool applyDarkTitleBar(void *nativeWindow, bool dark)
{
    const BOOL enabled = dark ? TRUE : FALSE;
    return SUCCEEDED(::DwmSetWindowAttribute(static_cast<HWND>(nativeWindow), kImmersiveDarkModeAttribute, &enabled,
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
    return message->message == WM_DWMCOLORIZATIONCOLORCHANGED || message->message == WM_SETTINGCHANGE;
}

} // namespace zavo::host
