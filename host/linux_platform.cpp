/*
 * Reads the font configuration and connects to the session bus on threads of their own, answers
 * the host's platform questions, and gives the pages of an object's relocation tables back to the
 * system. The font thread works in two steps and sleeps between them until one optional flag,
 * guarded by a mutex, is set; the first announcement settles it for good. The page release goes
 * from an address to the loaded object holding it, from there to its dynamic section, and ends in
 * madvise on whole pages.
 */
#include "linux_platform.h"

#include <QDBusConnection>
#include <QFontDatabase>
#include <QSettings>

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace zavo::host {

void attachConsole() {}

// Fontconfig keeps the configuration it loads once per process and loads it
// safely from any thread: Qt's font database then finds it ready.
FontConfigurationWarmUp::FontConfigurationWarmUp()
    : m_reader([this] { read(); })
{}

FontConfigurationWarmUp::~FontConfigurationWarmUp()
{
    wait();
}

void FontConfigurationWarmUp::read()
{
    FcInit();
    std::unique_lock lock(m_mutex);
    // The predicate also covers an announcement made while FcInit() was still reading: the flag is
    // set by then and the wait returns without a notification.
    m_announced.wait(lock, [this] { return m_applicationMade.has_value(); });
    const bool fillFontList = *m_applicationMade;
    // The answer is copied out and the lock dropped first, so an announce() on another thread need
    // not sit on the mutex while Qt fills its list.
    lock.unlock();
    if (fillFontList)
        QFontDatabase::families();
}

void FontConfigurationWarmUp::announce(bool applicationMade)
{
    {
        const std::lock_guard lock(m_mutex);
        // The first answer stands: wait() after applicationMade() cannot turn the fill off, and
        // applicationMade() after wait() comes too late to ask for it.
        if (m_applicationMade)
            return;
        m_applicationMade = applicationMade;
    }
    m_announced.notify_one();
}

void FontConfigurationWarmUp::applicationMade()
{
    announce(true);
}

void FontConfigurationWarmUp::wait()
{
    // Without this a reader that was never told about the application would sleep for ever and the
    // join below would never return.
    announce(false);
    // After the first join the thread is no longer joinable, so main() can wait before the view,
    // again from its scope guard and once more at destruction.
    if (m_reader.joinable())
        m_reader.join();
}

// Qt keeps the session bus connection it makes first, failed or not, for the
// whole process, and makes it on a thread of its own whoever asks.
SessionBusWarmUp::SessionBusWarmUp()
    : m_connector([] { QDBusConnection::sessionBus(); })
{}

SessionBusWarmUp::~SessionBusWarmUp()
{
    if (m_connector.joinable())
        m_connector.join();
}

std::vector<std::string> commandLineArgumentsUtf8(int argc, char **argv)
{
    std::vector<std::string> out;
    for (int i = 1; i < argc; ++i)
        out.emplace_back(argv[i] ? argv[i] : "");
    return out;
}

std::optional<bool> appsUseLightTheme()
{
    // A value other than "0" or "1", the empty one included, falls through to the stored setting.
    if (const char *value = std::getenv(kLightThemeVariable)) {
        if (std::strcmp(value, "0") == 0)
            return false;
        if (std::strcmp(value, "1") == 0)
            return true;
    }
    QSettings settings(QSettings::IniFormat,
                       QSettings::UserScope,
                       QStringLiteral("Zavo"),
                       QStringLiteral("Personalize"));
    bool ok = false;
    const int value = settings.value(QStringLiteral("AppsUseLightTheme")).toInt(&ok);
    // A missing entry and a text that is no integer both fail the conversion. Any number but 0
    // counts as light, so 2 does too.
    if (!ok)
        return std::nullopt;
    return value != 0;
}

bool applyDarkTitleBar(void *, bool)
{
    return false;
}

bool isWindowMenuKeyCommand(const void *)
{
    return false;
}

bool isThemeChangeMessage(const void *)
{
    return false;
}

namespace {

#ifndef DT_RELRSZ
constexpr ElfW(Sxword) DT_RELRSZ = 35;
constexpr ElfW(Sxword) DT_RELR = 36;
#endif

// Measured against p_filesz, as the bytes of a segment past it do not come from the file and could
// not be read back from there. The end is exclusive.
bool inReadOnlySegment(const dl_phdr_info &info, std::uintptr_t start, std::uintptr_t end)
{
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        const ElfW(Phdr) &segment = info.dlpi_phdr[i];
        const std::uintptr_t first = info.dlpi_addr + segment.p_vaddr;
        if (segment.p_type == PT_LOAD && !(segment.p_flags & PF_W) && first <= start
            && end <= first + segment.p_filesz)
            return true;
    }
    return false;
}

// Measured against p_memsz, so an address in zero-initialised data finds its object too.
bool holds(const dl_phdr_info &info, std::uintptr_t address)
{
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        const ElfW(Phdr) &segment = info.dlpi_phdr[i];
        const std::uintptr_t first = info.dlpi_addr + segment.p_vaddr;
        if (segment.p_type == PT_LOAD && first <= address && address < first + segment.p_memsz)
            return true;
    }
    return false;
}

std::vector<PageRange> tablePages(const dl_phdr_info &info)
{
    const ElfW(Dyn) *dynamic = nullptr;
    for (int i = 0; i < info.dlpi_phnum; ++i)
        if (info.dlpi_phdr[i].p_type == PT_DYNAMIC)
            dynamic = reinterpret_cast<const ElfW(Dyn) *>(info.dlpi_addr
                                                           + info.dlpi_phdr[i].p_vaddr);
    if (!dynamic)
        return {};
    std::uintptr_t rela = 0, relaSize = 0, relr = 0, relrSize = 0;
    for (const ElfW(Dyn) *entry = dynamic; entry->d_tag != DT_NULL; ++entry) {
        switch (entry->d_tag) {
        case DT_RELA: rela = entry->d_un.d_ptr; break;
        case DT_RELASZ: relaSize = entry->d_un.d_val; break;
        case DT_RELR: relr = entry->d_un.d_ptr; break;
        case DT_RELRSZ: relrSize = entry->d_un.d_val; break;
        default: break;
        }
    }
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    std::vector<PageRange> pages;
    for (auto [table, size] : {std::pair{rela, relaSize}, std::pair{relr, relrSize}}) {
        if (!table || !size)
            continue;
        // glibc stores these entries already relocated; other loaders may not.
        if (table < info.dlpi_addr)
            table += info.dlpi_addr;
        // The start is rounded up and the end down. With 4096-byte pages a table at 0x1100 of
        // 0x3000 bytes gives 0x2000 to 0x4000, two pages; a table that covers no whole page gives
        // start >= end and is left out.
        const std::uintptr_t start = (table + page - 1) & ~(page - 1);
        const std::uintptr_t end = (table + size) & ~(page - 1);
        // Only pages the table fills alone, in a segment nothing writes.
        if (start < end && inReadOnlySegment(info, table, table + size))
            pages.push_back({start, std::size_t(end - start)});
    }
    return pages;
}

} // namespace

std::vector<PageRange> relocationTablePages(const void *addressInObject)
{
    struct Search
    {
        std::uintptr_t address;
        std::vector<PageRange> pages;
    } search{reinterpret_cast<std::uintptr_t>(addressInObject), {}};
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            auto *wanted = static_cast<Search *>(data);
            // Returning 0 moves dl_iterate_phdr on to the next object, 1 stops it at the one
            // found.
            if (!holds(*info, wanted->address))
                return 0;
            wanted->pages = tablePages(*info);
            return 1;
        },
        &search);
    return search.pages;
}

// Dropping private pages loses what was written to them, which is why tablePages() leaves out
// segments with the write flag. A failing madvise is ignored: the pages then just stay in memory.
void releaseRelocationTables(const void *addressInObject)
{
    for (const PageRange &range : relocationTablePages(addressInObject))
        madvise(reinterpret_cast<void *>(range.start), range.size, MADV_DONTNEED);
}

} // namespace zavo::host
