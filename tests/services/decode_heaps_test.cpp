// A large page decoded on several threads is freed on the window's thread,
// into the decoding threads' heaps: once it is gone, those heaps hand its room
// back instead of keeping the largest page each has decoded.
#include "helpers/decode_heaps.h"

#include "allocator_census.h"
#include "models/unit/unit.h"
#include "models/zavo_dto/parallel_page_decode.h"
#include "sanitizer_build.h"
#include "unit_pages.h"

#include <QThread>

#include <gtest/gtest.h>
#include <malloc.h>

using namespace zavo;

namespace {

// What the threads' heaps hold, every heap but the main one.
long threadHeapsKb(const std::vector<zavo::testing::ArenaFigures> &arenas)
{
    long held = 0;
    for (std::size_t i = 1; i < arenas.size(); ++i)
        held += arenas[i].systemKb;
    return held;
}

TEST(DecodeHeapsTest, TheThreadsThatDecodedALargePageKeepLittleOfItOnceItIsFreed)
{
    ZAVO_SKIP_IN_SANITIZER_BUILD("what glibc's thread heaps hold");
    if (QThread::idealThreadCount() < 2)
        GTEST_SKIP() << "one core: the page is decoded on the calling thread alone";
    keepDecodeHeapsSmall();
    malloc_trim(0);
    const long heldBefore = threadHeapsKb(zavo::testing::mallocArenas());
    const int rows = 60000; // about 6 MB of text
    const QByteArray body = zavo::testing::pageOfUnits(rows);
    // Twice: the first large blocks freed are what would raise the
    // allocator's thresholds for the second.
    for (int round = 0; round < 2; ++round) {
        const auto page = parsePageInParallel<Unit>(body);
        ASSERT_TRUE(page.response);
        ASSERT_EQ(page.response->dataList.size(), rows);
    }
    malloc_trim(0);

    const std::vector<zavo::testing::ArenaFigures> arenas = zavo::testing::mallocArenas();
    ASSERT_GT(arenas.size(), 1u) << "no other thread decoded";
    // A heap's top is handed back above 256 kB (and glibc's 128 kB of
    // padding); the decoded records were several megabytes.
    const long boundKb = long(arenas.size() - 1) * 512;
    EXPECT_LE(threadHeapsKb(arenas) - heldBefore, boundKb) << (arenas.size() - 1) << " thread heaps";
}

} // namespace
