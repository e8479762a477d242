/*
 * Prints and counts the results of checks, turns bytes, sizes and rectangles into texts that can
 * be compared, runs this same executable as a child, and redirects entries of its import table. A
 * check that needs a fresh process goes through runChild(), which collects the child's output from
 * a pipe and its exit code, and compares the text with an expected one. The failure count is
 * shared by all checks of the process; a child counts its own.
 */
#include "probe_support.h"

#include <cstdio>

namespace zavo::host::probe {

namespace {

int g_failures = 0;

} // namespace

void check(bool passed, const std::string &what, const std::string &detail)
{
    if (passed)
        std::printf("ok   %s\n", what.c_str());
    else {
        ++g_failures;
        std::printf("FAIL %s%s%s\n", what.c_str(), detail.empty() ? "" : ": ", detail.c_str());
    }
    // Flushed line by line, so a later check that ends the process abruptly loses no result
    // already printed.
    std::fflush(stdout);
}

std::string hex(const std::string &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // Read as unsigned: a byte such as 0xce would be negative in a signed char and index outside
    // the digits. Here it gives 'c' and 'e'.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string bracketed(const std::vector<std::string> &texts)
{
    std::string out;
    // "a" and "b" give "[61] [62]", an empty text gives "[]" and an empty list gives nothing, so
    // the three stay distinct.
    for (const std::string &text : texts)
        out += (out.empty() ? "[" : " [") + hex(text) + "]";
    return out;
}

std::wstring modulePath()
{
    std::wstring path(MAX_PATH, L'\0');
    // The length returned leaves out the terminator, so the resize below cuts the unused zeros; a
    // failed call returns 0 and gives an empty path.
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    return path;
}

ChildRun runChild(const std::wstring &arguments, DWORD creation, bool pipe)
{
    ChildRun run;
    const std::wstring path = modulePath();
    // Kept in a string of its own because CreateProcessW may write into the command line. The
    // quotes hold a path with spaces together as one argument.
    std::wstring line = L"\"" + path + L"\" " + arguments;
    SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (pipe) {
        // Both ends are created inheritable and the read end is then taken out, as the child needs
        // only the end it writes to.
        if (!::CreatePipe(&readEnd, &writeEnd, &inheritable, 0))
            return run;
        ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = nullptr;
        startup.hStdOutput = writeEnd;
        startup.hStdError = writeEnd;
    }
    PROCESS_INFORMATION process{};
    const BOOL started = ::CreateProcessW(path.c_str(),
                                          line.data(),
                                          nullptr,
                                          nullptr,
                                          pipe ? TRUE : FALSE,
                                          creation,
                                          nullptr,
                                          nullptr,
                                          &startup,
                                          &process);
    // This copy has to go before the reading starts: while any write end is open, ReadFile would
    // wait for more instead of reporting the end.
    if (writeEnd)
        ::CloseHandle(writeEnd);
    if (started) {
        if (readEnd) {
            char buffer[512];
            DWORD got = 0;
            // Read to the end before waiting for the process: a child with more output than the
            // pipe holds would block on writing and never exit.
            while (::ReadFile(readEnd, buffer, sizeof(buffer), &got, nullptr) && got > 0)
                run.output.append(buffer, got);
        }
        // The exit code stays -1 when the child did not start or did not end within 60 seconds;
        // the 99 given to a terminated child is not reported.
        DWORD code = 0;
        if (::WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0
            && ::GetExitCodeProcess(process.hProcess, &code))
            run.exitCode = static_cast<long>(code);
        else
            ::TerminateProcess(process.hProcess, 99);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    if (readEnd)
        ::CloseHandle(readEnd);
    // Line ends are cut, so callers compare with the bare text.
    while (!run.output.empty() && (run.output.back() == '\n' || run.output.back() == '\r'))
        run.output.pop_back();
    return run;
}

std::string runSelf(const std::wstring &arguments)
{
    return runChild(arguments).output;
}

std::string sizeText(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

std::string boundsText(const WindowBounds &b)
{
    return std::to_string(b.left) + "," + std::to_string(b.top) + " "
           + sizeText(b.width(), b.height());
}

bool ProbeWindow::OnCreated()
{
    ++created;
    // A refusal is counted too, and it keeps the base class's own OnCreated() from running.
    return !refuseCreation && Win32Window::OnCreated();
}

std::intptr_t ProbeWindow::HandleMessage(WindowHandle window,
                                         unsigned message,
                                         std::uintptr_t wparam,
                                         std::intptr_t lparam)
{
    // Answering -1 to WM_CREATE makes the system destroy the window and CreateWindowExW return
    // null.
    if (message == WM_CREATE && failCreateMessage)
        return -1;
    if (message == WM_SYSCOMMAND) {
        // Recorded and swallowed: the default handling would open menus.
        systemCommands.push_back(wparam);
        return 0;
    }
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}

bool replaceImport(const void *real, const void *replacement)
{
    auto *base = reinterpret_cast<BYTE *>(::GetModuleHandleW(nullptr));
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY imports
        = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    bool replaced = false;
    // Entries are matched by the address the loader resolved, not by name. A descriptor without a
    // name ends the list of modules, a zero function ends each module's entries.
    for (auto *entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress);
         entry->Name;
         ++entry)
        for (auto *thunk = reinterpret_cast<IMAGE_THUNK_DATA *>(base + entry->FirstThunk);
             thunk->u1.Function;
             ++thunk) {
            if (thunk->u1.Function != reinterpret_cast<ULONG_PTR>(real))
                continue;
            // The page holding the entry may be read-only, so it is opened for the write and its
            // former protection put back. The second call has to store the old value somewhere too
            // and reuses the variable.
            DWORD protection = 0;
            ::VirtualProtect(&thunk->u1.Function,
                             sizeof(thunk->u1.Function),
                             PAGE_READWRITE,
                             &protection);
            thunk->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            ::VirtualProtect(&thunk->u1.Function,
                             sizeof(thunk->u1.Function),
                             protection,
                             &protection);
            replaced = true;
        }
    return replaced;
}

int failures()
{
    return g_failures;
}

} // namespace zavo::host::probe
