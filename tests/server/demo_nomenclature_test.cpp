#include "server_fixture.h"

#include <algorithm>
#include <map>
#include <string>

namespace zavo::server::testing {
namespace {

using DemoNomenclatureTest = AdminEngineTest;

std::string digitsOfNomenclatureCode(const std::string &code)
{
    std::string digits;
    std::copy_if(code.begin(), code.end(), std::back_inserter(digits), [](char c) {
        return c != ' ';
    });
    return digits;
}

// Each node's code carries its parent's digits: a chapter of 2, a heading of
// 4 under it, an eight-digit code under either.
void expectNodesUnderTheirParent(const json &nodes, const std::string &parentCode, int &leaves)
{
    const std::string parent = digitsOfNomenclatureCode(parentCode);
    for (const json &node : nodes) {
        const std::string code = node["code"].get<std::string>();
        const std::string digits = digitsOfNomenclatureCode(code);
        EXPECT_EQ(digits.substr(0, parent.size()), parent) << code << " under " << parentCode;
        EXPECT_TRUE(digits.size() == 2 || digits.size() == 4 || digits.size() == 8) << code;
        const json &children = node["children"];
        if (children.empty()) {
            ++leaves;
            EXPECT_EQ(digits.size(), 8u) << code << " is chosen by a product, so it is a CN8 code";
            EXPECT_FALSE(node["supplementaryUnit"].get<std::string>().empty()) << code;
        }
        expectNodesUnderTheirParent(children, code, leaves);
    }
}

TEST_F(DemoNomenclatureTest, EveryCodeSitsUnderItsChapterAndHeading)
{
    const json tree = ok("GET", "/EuNomenclature/GetTree");
    ASSERT_TRUE(tree.is_array());
    int leaves = 0;
    expectNodesUnderTheirParent(tree, "", leaves);
    EXPECT_GT(leaves, 30);
}

// The demo's products are declared under the code their name tells, and the
// product sheet's path of labels names that code's heading.
TEST_F(DemoNomenclatureTest, EachProductCarriesTheCodeOfWhatItIs)
{
    struct Expected
    {
        const char *code;
        const char *heading;
    };
    const std::map<std::string, Expected> expected = {
        {"SAUM01", {"0302 14 00", "Poissons frais ou réfrigérés"}},
        {"SAUM02", {"0304 41 00", "Filets et chair de poissons, frais, réfrigérés ou congelés"}},
        {"CABI01", {"0304 44 10", "Filets et chair de poissons, frais, réfrigérés ou congelés"}},
        {"MERL01", {"0302 54 19", "Poissons frais ou réfrigérés"}},
        {"BAR01", {"0302 84 10", "Poissons frais ou réfrigérés"}},
        {"SARD01", {"0302 43 10", "Poissons frais ou réfrigérés"}},
        {"THON01", {"0304 87 00", "Filets et chair de poissons, frais, réfrigérés ou congelés"}},
        {"CREV01", {"0306 36 90", "Crustacés"}},
        {"HUIT01", {"0307 11 90", "Mollusques"}},
        {"MOUL01", {"0307 31 10", "Mollusques"}},
        {"BOEU01", {"0201 30 00", ""}},
        {"VOLA01", {"0207 11 90", ""}},
        {"VOLA02", {"0207 13 10", ""}},
        {"FRUI02", {"0805 10 24", ""}},
        {"FROM01", {"0406 90 82", "Fromages et caillebotte"}},
        {"FROM02", {"0406 90 86", "Fromages et caillebotte"}},
        {"FROM03", {"0406 10 50", "Fromages et caillebotte"}},
        {"FROM04", {"0406 40 10", "Fromages et caillebotte"}},
        {"BEUR02", {"0403 90 59", ""}},
        {"LEGU01", {"0701 90 90", ""}},
        {"BOIS03", {"2204 21 17", ""}},
        {"BOIS04", {"2208 20 12", ""}},
    };
    const json page = ok("POST", "/Product/Search", {{"_Page", 1}, {"_Take", -1}});
    std::size_t checked = 0;
    for (const json &listed : page["dataList"]) {
        const json product = byId("/Product/GetById", listed["id"].get<long long>());
        const std::string productCode = product["code"].get<std::string>();
        if (!product["euNomenclatureId"].is_null())
            EXPECT_TRUE(product["euNomenclatureCode"].is_string())
                << productCode << " names a node the tree has";
        const auto want = expected.find(productCode);
        if (want == expected.end())
            continue;
        ++checked;
        ASSERT_TRUE(product["euNomenclatureCode"].is_string()) << productCode;
        EXPECT_EQ(product["euNomenclatureCode"], std::string(want->second.code)) << productCode;
        // chapter, heading (when the code has one), the code's own label
        const std::string path = product["euNomenclatureLabel"].get<std::string>();
        const std::size_t first = path.find('\n');
        const std::size_t last = path.rfind('\n');
        const std::string heading = first == last ? std::string()
                                                  : path.substr(first + 1, last - first - 1);
        EXPECT_EQ(heading, want->second.heading) << productCode << ": " << path;
    }
    EXPECT_EQ(checked, expected.size());
}

} // namespace
} // namespace zavo::server::testing
