// Records wider than BOOST_DESCRIBE_STRUCT's 52 members, described in groups.
#include "models/json/codec.h"

#include <gtest/gtest.h>

namespace zavo {

// A record of 56 integers, four more than a single description can take, so reading and writing it
// must go through more than one group. A new member has to be added here, in a group below, in the
// test's JSON and in its count.
struct WideProbe
{
    // Zero by default, while the test's JSON gives each member its own number. A member from f1 on
    // that is skipped in reading therefore stays 0, and one that is swapped with another shows the
    // wrong number.
    int f0 = 0;
    int f1 = 0;
    int f2 = 0;
    int f3 = 0;
    int f4 = 0;
    int f5 = 0;
    int f6 = 0;
    int f7 = 0;
    int f8 = 0;
    int f9 = 0;
    int f10 = 0;
    int f11 = 0;
    int f12 = 0;
    int f13 = 0;
    int f14 = 0;
    int f15 = 0;
    int f16 = 0;
    int f17 = 0;
    int f18 = 0;
    int f19 = 0;
    int f20 = 0;
    int f21 = 0;
    int f22 = 0;
    int f23 = 0;
    int f24 = 0;
    int f25 = 0;
    int f26 = 0;
    int f27 = 0;
    int f28 = 0;
    int f29 = 0;
    int f30 = 0;
    int f31 = 0;
    int f32 = 0;
    int f33 = 0;
    int f34 = 0;
    int f35 = 0;
    int f36 = 0;
    int f37 = 0;
    int f38 = 0;
    int f39 = 0;
    int f40 = 0;
    int f41 = 0;
    int f42 = 0;
    int f43 = 0;
    int f44 = 0;
    int f45 = 0;
    int f46 = 0;
    int f47 = 0;
    int f48 = 0;
    int f49 = 0;
    int f50 = 0;
    int f51 = 0;
    int f52 = 0;
    int f53 = 0;
    int f54 = 0;
    int f55 = 0;

    // The compiler compares all 56 members by itself, without the groups described below, so a
    // member left out of a group cannot hide from it.
    bool operator==(const WideProbe &) const = default;
};
// Declared in the record's own namespace; the last check of the test calls it by its qualified
// name.
QString toString(const WideProbe &value);

// The first group holds f0 to f29, 30 members, and the second f30 to f55, 26 members: each is
// below the limit of 52 and together they make 56. The order here is the order the test expects in
// the JSON and in the text form.
ZAVO_DESCRIBE_STRUCT(WideProbe,
                     (),
                     (f0,
                      f1,
                      f2,
                      f3,
                      f4,
                      f5,
                      f6,
                      f7,
                      f8,
                      f9,
                      f10,
                      f11,
                      f12,
                      f13,
                      f14,
                      f15,
                      f16,
                      f17,
                      f18,
                      f19,
                      f20,
                      f21,
                      f22,
                      f23,
                      f24,
                      f25,
                      f26,
                      f27,
                      f28,
                      f29),
                     (f30,
                      f31,
                      f32,
                      f33,
                      f34,
                      f35,
                      f36,
                      f37,
                      f38,
                      f39,
                      f40,
                      f41,
                      f42,
                      f43,
                      f44,
                      f45,
                      f46,
                      f47,
                      f48,
                      f49,
                      f50,
                      f51,
                      f52,
                      f53,
                      f54,
                      f55))

} // namespace zavo

// Stands outside the namespace, hence the qualified type, and ahead of the test that decodes and
// encodes the record.
ZAVO_JSON_CODEC(zavo::WideProbe, all(Default))

TEST(WideRecords, AllGroupsAreReadAndWrittenInOrder)
{
    const auto probe = zavo::json::decode<zavo::WideProbe>(nlohmann::json::parse(
        "{\"f0\": 0, \"f1\": 1, \"f2\": 2, \"f3\": 3, \"f4\": 4, \"f5\": 5, \"f6\": 6, \"f7\": 7, "
        "\"f8\": 8, \"f9\": 9, \"f10\": 10, \"f11\": 11, \"f12\": 12, \"f13\": 13, \"f14\": 14, "
        "\"f15\": 15, \"f16\": 16, \"f17\": 17, \"f18\": 18, \"f19\": 19, \"f20\": 20, \"f21\": "
        "21, \"f22\": 22, \"f23\": 23, \"f24\": 24, \"f25\": 25, \"f26\": 26, \"f27\": 27, "
        "\"f28\": 28, \"f29\": 29, \"f30\": 30, \"f31\": 31, \"f32\": 32, \"f33\": 33, \"f34\": "
        "34, \"f35\": 35, \"f36\": 36, \"f37\": 37, \"f38\": 38, \"f39\": 39, \"f40\": 40, "
        "\"f41\": 41, \"f42\": 42, \"f43\": 43, \"f44\": 44, \"f45\": 45, \"f46\": 46, \"f47\": "
        "47, \"f48\": 48, \"f49\": 49, \"f50\": 50, \"f51\": 51, \"f52\": 52, \"f53\": 53, "
        "\"f54\": 54, \"f55\": 55}"));
    EXPECT_EQ(probe.f0, 0);
    // f29 ends the first group and f30 opens the second, so these two checks watch the border
    // where a member could be lost or read twice; f0 and f55 are the outer ends.
    EXPECT_EQ(probe.f29, 29);
    EXPECT_EQ(probe.f30, 30);
    EXPECT_EQ(probe.f55, 55);
    const nlohmann::ordered_json written = zavo::json::encode(probe);
    // Stops the test unless all 56 keys were written, so the iterators below never step into an
    // empty object.
    ASSERT_EQ(written.size(), 56u);
    EXPECT_EQ(written.begin().key(), "f0");
    // Holds only because the json is ordered: sorted by name, f10 would come before f2 and the
    // last key would be f9.
    EXPECT_EQ((--written.end()).key(), "f55");
    // Reads the written text back and compares every member, which covers those the single checks
    // above pass over.
    EXPECT_EQ(zavo::json::decode<zavo::WideProbe>(nlohmann::json::parse(written.dump())), probe);
    EXPECT_TRUE(zavo::toString(probe).endsWith("f55: 55)"));
}
