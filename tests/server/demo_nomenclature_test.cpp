#include "server_fixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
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

// The code and the path of labels (from its chapter down, one a line) of the
// node `id` of `nodes`, searched depth first; std::nullopt when none has it.
std::optional<std::pair<json, std::string>> nodeNamed(const json &nodes,
                                                      const json &id,
                                                      const std::string &above = {})
{
    for (const json &node : nodes) {
        const std::string path = above + node["label"].get<std::string>();
        if (node["id"] == id)
            return std::make_pair(node["code"], path);
        if (auto found = nodeNamed(node["children"], id, path + "\n"))
            return found;
    }
    return std::nullopt;
}

// A product's reply names its node's code and path as the tree holds them.
void expectNodeOfTree(const json &product, const json &tree)
{
    const auto node = nodeNamed(tree, product["euNomenclatureId"]);
    const json code = node ? node->first : json();
    const json label = node ? json(node->second) : json();
    EXPECT_EQ(product["euNomenclatureCode"], code) << product["code"];
    EXPECT_EQ(product["euNomenclatureLabel"], label) << product["code"];
}

// A product's reply reads the one root of the tree that holds its node, not
// the whole tree: by id, by code, a page of the list and a page of sales
// lines, whose products name nodes of several chapters.
TEST_F(DemoNomenclatureTest, AProductsReplyReadsTheChapterOfItsNodeAlone)
{
    DocumentStore &store = engine.state().store;
    const json salmon = ok("GET", "/Product/GetByCode", {}, {{"code", "SAUM01"}});
    ASSERT_TRUE(salmon["euNomenclatureCode"].is_string());
    const auto productsNamingANode = [](const json &products) {
        std::set<json> named;
        for (const json &product : products)
            if (!product["euNomenclatureId"].is_null())
                named.insert(product["id"]);
        return named.size();
    };
    struct Case
    {
        const char *what;
        std::function<json()> ask;
        std::function<json(const json &)> products; // those the reply carries
        std::size_t naming;                          // at least, products naming a node
    };
    const std::vector<Case> cases{
        {"by id",
         [&] { return byId("/Product/GetById", salmon["id"].get<long long>()); },
         [](const json &reply) { return json::array({reply}); },
         1},
        {"by code",
         [&] { return ok("GET", "/Product/GetByCode", {}, {{"code", "SAUM01"}}); },
         [](const json &reply) { return json::array({reply}); },
         1},
        {"a page of the list",
         [&] { return ok("POST", "/Product/Search", {{"_Page", 1}, {"_Take", 41}}); },
         [](const json &reply) { return reply["dataList"]; },
         10},
        {"a page of sales lines",
         [&] { return ok("POST", "/Sale/Detail/Search", {{"_Page", 1}, {"_Take", 40}}); },
         [](const json &reply) {
             json products = json::array();
             for (const json &line : reply["dataList"])
                 products.push_back(line["product"]);
             return products;
         },
         3},
    };
    for (const Case &c : cases) {
        c.ask(); // as any reply after the first reading of the tree
        const std::size_t wholeBefore = store.wholeReads("EuNomenclature");
        const DocumentStore::ReadTally tally;
        const json products = c.products(c.ask());
        const std::size_t named = productsNamingANode(products);
        EXPECT_GE(named, c.naming) << c.what << ": products naming a node";
        EXPECT_EQ(store.wholeReads("EuNomenclature") - wholeBefore, 0u) << c.what << ": trees read";
        EXPECT_LE(tally.of("EuNomenclature"), named) << c.what << ": chapters read";
        EXPECT_EQ(tally.copiesOf("EuNomenclature"), 0u) << c.what << ": chapters copied";
    }
}

// The nodes a product names are found where the tree holds them now: a node
// moved to another chapter, one in a chapter added since, and one the tree
// no longer has.
TEST_F(DemoNomenclatureTest, AProductNamesItsNodeAsTheTreeHoldsItNow)
{
    DocumentStore &store = engine.state().store;
    const json before = ok("POST", "/Product/Search", {{"_Page", 1}, {"_Take", -1}})["dataList"];
    const json tree = ok("GET", "/EuNomenclature/GetTree");
    for (const json &product : before)
        expectNodeOfTree(product, tree);

    const json salmon = ok("GET", "/Product/GetByCode", {}, {{"code", "SAUM01"}});
    const json salmonNode = salmon["euNomenclatureId"];
    // The salmon's code moved from its heading of fish to the chapter of meat.
    json fish, meat;
    for (const json &root : tree) {
        if (root["code"] == "03")
            fish = root;
        if (root["code"] == "02")
            meat = root;
    }
    ASSERT_TRUE(fish.is_object() && meat.is_object());
    json moved;
    for (json &heading : fish["children"]) {
        json &codes = heading["children"];
        for (auto it = codes.begin(); it != codes.end(); ++it)
            if ((*it)["id"] == salmonNode) {
                moved = *it;
                codes.erase(it);
                break;
            }
    }
    ASSERT_TRUE(moved.is_object());
    meat["children"].push_back(moved);
    store.put("EuNomenclature", fish);
    store.put("EuNomenclature", meat);
    // A chapter added since, which the cod names.
    store.put("EuNomenclature",
              {{"id", 9000},
               {"code", "16"},
               {"label", "Préparations de viandes, de poissons"},
               {"supplementaryUnit", ""},
               {"children",
                {{{"id", 9001},
                  {"code", "1604 14 21"},
                  {"label", "Thons en conserve"},
                  {"supplementaryUnit", "kg"},
                  {"children", json::array()}}}}});
    const auto naming = [&](const char *code, const json &node) {
        json product = *store.find("Product",
                                   ok("GET", "/Product/GetByCode", {}, {{"code", code}})["id"]
                                       .get<long long>());
        product["euNomenclatureId"] = node;
        store.put("Product", product);
    };
    naming("THON01", 9001);
    naming("CABI01", 12345); // no such node

    const json now = ok("GET", "/EuNomenclature/GetTree");
    for (const char *code : {"SAUM01", "THON01", "CABI01", "MERL01"}) {
        const json product = ok("GET", "/Product/GetByCode", {}, {{"code", code}});
        expectNodeOfTree(product, now);
    }
    EXPECT_EQ(ok("GET", "/Product/GetByCode", {}, {{"code", "SAUM01"}})["euNomenclatureLabel"],
              meat["label"].get<std::string>() + "\n" + moved["label"].get<std::string>());
    EXPECT_EQ(ok("GET", "/Product/GetByCode", {}, {{"code", "THON01"}})["euNomenclatureCode"],
              "1604 14 21");
    EXPECT_TRUE(ok("GET", "/Product/GetByCode", {}, {{"code", "CABI01"}})["euNomenclatureCode"]
                    .is_null());
    const json after = ok("POST", "/Product/Search", {{"_Page", 1}, {"_Take", -1}})["dataList"];
    for (const json &product : after)
        expectNodeOfTree(product, now);
}

} // namespace
} // namespace zavo::server::testing
