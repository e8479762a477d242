#include "models/json/json_fwd.h"
#include "models/module/all_modules.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;

TEST(AllModules, OnlyTheB2bModuleIsReadAndItsFlagDefaultsToOff)
{
    struct Case
    {
        const char *text;
        std::optional<bool> b2bEnabled; // none: no B2B module
    };
    for (const Case &c : {Case{R"({})", std::nullopt},
                          Case{R"({"b2b": null, "fish": {"enabled": true}})", std::nullopt},
                          Case{R"({"b2b": {}})", false},
                          Case{R"({"b2b": {"enabled": false, "url": "x"}})", false},
                          Case{R"({"b2b": {"enabled": true}, "meat": null})", true}}) {
        SCOPED_TRACE(c.text);
        const auto modules = decode<zavo::AllModules>(json::parse(c.text));
        EXPECT_EQ(modules.b2b.has_value(), c.b2bEnabled.has_value());
        if (modules.b2b && c.b2bEnabled)
            EXPECT_EQ(modules.b2b->enabled, *c.b2bEnabled);
    }
    EXPECT_THROW(decode<zavo::AllModules>(json::parse(R"({"b2b": {"enabled": "yes"}})")),
                 DecodeError);
    EXPECT_EQ(encode(zavo::AllModules{zavo::B2bModule{true}}).dump(), R"({"b2b":{"enabled":true}})");
}

} // namespace
