#pragma once

// What the probe's checks share: the "ok" / "FAIL" lines and their count,
// this program run again as a child, a window that records its messages, and
// the import table the probe points at recorders.
#include "win32_platform.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zavo::host::probe {

// Prints the check's line; a failed check counts in failures().
void check(bool passed, const std::string &what, const std::string &detail = {});
int failures();

// The hex of the bytes, and texts each as the hex of its bytes in brackets.
std::string hex(const std::string &bytes);
std::string bracketed(const std::vector<std::string> &texts);

std::wstring modulePath();

struct ChildRun
{
    std::string output;
    long exitCode = -1;
};

// Starts this program with `arguments` after its name and `creation` flags,
// its standard output and error on a pipe (or, without `pipe`, no standard
// handles at all), and waits for it.
ChildRun runChild(const std::wstring &arguments, DWORD creation = 0, bool pipe = true);
std::string runSelf(const std::wstring &arguments);

std::string sizeText(int width, int height);
std::string boundsText(const WindowBounds &b);

// A window that records what reaches its own handling.
class ProbeWindow : public Win32Window
{
public:
    bool refuseCreation = false;
    bool failCreateMessage = false;
    int created = 0;
    int destroyed = 0;
    std::vector<std::uintptr_t> systemCommands;

protected:
    std::intptr_t HandleMessage(WindowHandle window,
                                unsigned message,
                                std::uintptr_t wparam,
                                std::intptr_t lparam) override;
    bool OnCreated() override;
    void OnDestroyed() override { ++destroyed; }
};

// Points this program's import table entries for `real` at `replacement`.
bool replaceImport(const void *real, const void *replacement);

template<typename Function>
Function exported(const wchar_t *module, const char *name)
{
    HMODULE handle = ::GetModuleHandleW(module);
    return handle
               ? reinterpret_cast<Function>(reinterpret_cast<void *>(::GetProcAddress(handle, name)))
               : nullptr;
}

inline const WindowPoint kOrigin{0, 0};
inline const WindowSize kSize{1280, 1024};

// The checks of the program's own resources (resource_checks.cpp): the
// version resource, the icon and the manifest.
void checkVersionResource();
void checkIconAndManifest();

} // namespace zavo::host::probe
