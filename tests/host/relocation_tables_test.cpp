// The host gives back the pages of the application library's relocation
// tables once it is loaded. Tried on Qt Core, loaded in every test process.
#include "linux_platform.h"

#include <QObject>
#include <QString>

#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

using zavo::host::PageRange;

const void *inQtCore()
{
    // RTLD_NOLOAD gives a handle only if the library is already loaded, and null otherwise. The
    // handle still counts as a reference, hence the dlclose; the symbol stays valid because the
    // process holds the library itself.
    void *core = dlopen("libQt6Core.so.6", RTLD_NOW | RTLD_NOLOAD);
    const void *symbol = core ? dlsym(core, "qVersion") : nullptr;
    if (core)
        dlclose(core);
    return symbol;
}

// How many pages of the range are mapped in this process (/proc/self/pagemap).
std::size_t mappedPages(const PageRange &range)
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    std::unique_ptr<FILE, decltype(&std::fclose)> map(std::fopen("/proc/self/pagemap", "rb"),
                                                      &std::fclose);
    // A failure to read counts as 0 pages. The test's check before the release expects the full
    // count, so an unreadable pagemap fails there.
    if (!map)
        return 0;
    std::size_t mapped = 0;
    for (std::uintptr_t at = range.start; at < range.start + range.size; at += page) {
        std::uint64_t entry = 0;
        // The file holds one 8-byte entry per virtual page: with 4096-byte pages, address 0x7000
        // is page 7, at offset 56.
        if (std::fseek(map.get(), long(at / page * sizeof entry), SEEK_SET) != 0
            || std::fread(&entry, sizeof entry, 1, map.get()) != 1)
            return 0;
        // Bit 63 says that the page is present in RAM.
        mapped += (entry >> 63) & 1;
    }
    return mapped;
}

std::uint64_t checksum(const PageRange &range)
{
    std::uint64_t sum = 0;
    // Volatile makes the compiler perform every read, which is what brings the pages in.
    const auto *bytes = reinterpret_cast<const volatile unsigned char *>(range.start);
    // The sum depends on order: bytes 1, 2 give 33, while 2, 1 give 63.
    for (std::size_t i = 0; i < range.size; ++i)
        sum = sum * 31 + bytes[i];
    return sum;
}

} // namespace

TEST(RelocationTables, AreGivenBackAndReadTheSameWhenReadAgain)
{
    const void *core = inQtCore();
    ASSERT_NE(core, nullptr);
    const std::vector<PageRange> tables = zavo::host::relocationTablePages(core);
    ASSERT_FALSE(tables.empty()) << "Qt Core has a relocation table of whole pages";

    std::vector<std::uint64_t> before;
    for (const PageRange &range : tables) {
        // Reading comes first, so that all pages are present when they are counted.
        before.push_back(checksum(range));
        EXPECT_EQ(mappedPages(range), range.size / std::size_t(sysconf(_SC_PAGESIZE)));
    }

    zavo::host::releaseRelocationTables(core);

    for (std::size_t i = 0; i < tables.size(); ++i) {
        // Here the count comes first, since the checksum maps the pages again.
        EXPECT_EQ(mappedPages(tables[i]), 0u) << "table " << i << " still mapped";
        EXPECT_EQ(checksum(tables[i]), before[i]) << "table " << i << " reads otherwise";
    }
    // The library still works, calls bound for the first time included.
    QObject parent;
    auto *child = new QObject(&parent);
    child->setObjectName(QString::number(58));
    EXPECT_EQ(parent.findChild<QObject *>(QStringLiteral("58")), child);
}

TEST(RelocationTables, AnAddressOutsideEveryLoadedObjectHasNone)
{
    const auto onTheHeap = std::make_unique<int>(1);
    EXPECT_TRUE(zavo::host::relocationTablePages(onTheHeap.get()).empty());
    // Must leave memory that belongs to no library untouched.
    zavo::host::releaseRelocationTables(onTheHeap.get());
    EXPECT_EQ(*onTheHeap, 1);
}
