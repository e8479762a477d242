// The program's own resources read back from this executable, which carries
// them: the version resource, the icon and the manifest.
#include "probe_support.h"

#include <cwchar>

namespace zavo::host::probe {

namespace {

// Looks one string up in the block of a language and code page, for example
// \StringFileInfo\040904b0\FileVersion. A missing entry reads "(none)", which matches no expected
// text.
std::wstring versionString(const std::vector<BYTE> &data,
                           const std::wstring &block,
                           const wchar_t *name)
{
    wchar_t *value = nullptr;
    UINT length = 0;
    const std::wstring path = L"\\StringFileInfo\\" + block + L"\\" + name;
    if (!::VerQueryValueW(data.data(), path.c_str(), reinterpret_cast<void **>(&value), &length)
        || !value)
        return L"(none)";
    // The length counts the terminator, which is cut: "zavo_erp_app" has 12 characters and comes
    // with length 13. The result is a copy and does not depend on the buffer.
    return std::wstring(value, length > 0 && value[length - 1] == 0 ? length - 1 : length);
}

std::string narrow(const std::wstring &text)
{
    return utf16ToUtf8(text.c_str());
}

} // namespace

void checkVersionResource()
{
    const std::wstring path = modulePath();
    DWORD unused = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &unused);
    // VerQueryValueW hands out pointers into this buffer, so it must stay alive and unchanged
    // until the last string is read.
    std::vector<BYTE> data(size);
    if (size == 0 || !::GetFileVersionInfoW(path.c_str(), 0, size, data.data())) {
        check(false, "version: the resource reads back");
        return;
    }
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    ::VerQueryValueW(data.data(), L"\\", reinterpret_cast<void **>(&fixed), &length);
    // Each 32-bit half packs two 16-bit numbers, the upper one first: 0x00010009 and 0x00116579
    // give "1.9.17.25977".
    const auto numbers = [](DWORD high, DWORD low) {
        return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "."
               + std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
    };
    const std::string fileVersion = fixed ? numbers(fixed->dwFileVersionMS, fixed->dwFileVersionLS)
                                          : "(none)";
    const std::string productVersion = fixed ? numbers(fixed->dwProductVersionMS,
                                                       fixed->dwProductVersionLS)
                                             : "(none)";
    // A part holds 16 bits at most. 25977 is what remains of 1009017, the number in the strings
    // below, after taking away 15 times 65536.
    check(fileVersion == "1.9.17.25977", "version: file version " + fileVersion);
    check(productVersion == "1.9.17.25977", "version: product version " + productVersion);

    // The table holds pairs of language and code page; the first pair alone is read, and its size
    // is checked before it is used.
    struct Translation
    {
        WORD language;
        WORD codePage;
    } *translation = nullptr;
    if (!::VerQueryValueW(data.data(),
                          L"\\VarFileInfo\\Translation",
                          reinterpret_cast<void **>(&translation),
                          &length)
        || length < sizeof(Translation)) {
        check(false, "version: has a translation");
        return;
    }
    // The block's name is both numbers as four hex digits each: 0x0409 and 0x04b0 give "040904b0".
    // Eight characters and the terminator fit well within 16.
    wchar_t block[16];
    std::swprintf(block, 16, L"%04x%04x", translation->language, translation->codePage);
    struct Field
    {
        const wchar_t *name;
        const wchar_t *expected;
    };
    const Field fields[] = {
        {L"FileVersion", L"1.009.017+1009017"},
        {L"ProductVersion", L"1.009.017+1009017"},
        {L"FileDescription", L"zavo_erp_app"},
        {L"InternalName", L"zavo_erp_app"},
        {L"ProductName", L"zavo_erp_app"},
        {L"OriginalFilename", L"zavo_erp_app.exe"},
    };
    // The text found is part of the check's own line, so it shows for passed checks as well.
    for (const Field &field : fields) {
        const std::wstring got = versionString(data, block, field.name);
        check(got == field.expected, "version: " + narrow(field.name) + " \"" + narrow(got) + "\"");
    }
}

void checkIconAndManifest()
{
    // A null name means the executable of this process, so the probe looks at the resources linked
    // into itself.
    HMODULE self = ::GetModuleHandleW(nullptr);
    check(::FindResourceW(self, MAKEINTRESOURCEW(kAppIconResource), RT_GROUP_ICON) != nullptr,
          "icon: icon group resource 101");
    check(::LoadIconW(self, MAKEINTRESOURCEW(kAppIconResource)) != nullptr, "icon: loads");

    // Resource 1 is the number under which the system looks for the manifest of an executable when
    // it starts a process.
    HRSRC found = ::FindResourceW(self, MAKEINTRESOURCEW(1), RT_MANIFEST);
    std::string manifest;
    // The resource has no terminator, so its size bounds the copy. If it is missing the text stays
    // empty and the searches below fail as well.
    if (found)
        if (HGLOBAL loaded = ::LoadResource(self, found))
            manifest.assign(static_cast<const char *>(::LockResource(loaded)),
                            ::SizeofResource(self, found));
    check(!manifest.empty(), "manifest: embedded as the process manifest");
    // A plain text search, not a parse: the manifest has to spell these parts exactly so, double
    // quotes included.
    const auto has = [&manifest](const char *text) {
        return manifest.find(text) != std::string::npos;
    };
    check(has("level=\"asInvoker\""), "manifest: runs as the invoker");
    check(has(">PerMonitorV2<"), "manifest: per-monitor DPI awareness version 2");
    check(has("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), "manifest: supports Windows 10 and later");

    // This shows what the manifest did to the running process. The awareness value is the same for
    // both per-monitor versions, so version 2 rests on the text check above.
    const DPI_AWARENESS awareness = ::GetAwarenessFromDpiAwarenessContext(
        ::GetThreadDpiAwarenessContext());
    check(awareness == DPI_AWARENESS_PER_MONITOR_AWARE,
          "manifest: the process runs per-monitor DPI aware",
          "awareness " + std::to_string(awareness));
}

} // namespace zavo::host::probe
