// The local server's side of the product pages on its demo data: the product
// dashboard's counters, the product-definition modules offered to new
// products, the product list in the reader's language, and the attribute
// models edited through their whole list of attributes.
#include "server_fixture.h"

#include <algorithm>

namespace zavo::server::testing {
namespace {

// Runs the demo data's product pages through HTTP requests as a signed-in administrator and
// compares each reply with known figures, labels or an earlier reply. Most requests go through
// send; listed builds its request by hand because it has to choose the reader's language. The
// tests that change something, such as disabling a product, installing a module or updating an
// attribute model, read the result back afterwards, so the order of their requests matters. Exact
// counts tie these tests to the demo data.
class ProductPagesDomainTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // The product list's first row of `code`, read in `language`.
    json listed(const std::string &code, const std::string &language)
    {
        HttpRequest request;
        request.method = "POST";
        request.path = "/Product/Search";
        request.headers = applicationHeaders();
        // emplace does not overwrite, so the erase comes first: otherwise a language already among
        // the shared headers would stay in force or sit beside the new one.
        request.headers.erase("Accept-Language");
        request.headers.emplace("Accept-Language", language);
        request.headers.emplace("ZAVO-Token-Value", token);
        request.body = json{{"search", code}}.dump();
        const Answer answer = sendRaw(request);
        // A fatal ASSERT needs a function returning void, so a bad status is recorded here and the
        // search goes on.
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        for (const auto &row : answer.response()["dataList"])
            if (row["code"] == code)
                return row;
        // A code missing from the reply gives a null value; reading label1 from it gives null
        // again, so the caller's comparison fails instead of throwing.
        return json();
    }
};

TEST_F(ProductPagesDomainTest, TheDashboardCountsActiveProductsAndLots)
{
    const Answer figures = send("GET", "/Dashboard/Product");
    ASSERT_EQ(figures.status, 200) << figures.body.dump();
    const json counters = figures.response();
    const long long active = counters["productActifNumber"].get<long long>();
    EXPECT_EQ(active, 40) << "41 demo products, one of them disabled";
    EXPECT_GT(counters["lotActifNumber"].get<long long>(), 0);
    // The latest count date of the stock rows.
    std::string latest;
    // Reads the rows straight from the store to get a figure independent of the dashboard's own.
    // Rows without a count date are skipped, and comparing as text finds the latest date as long
    // as dates are written year first in one form.
    for (const auto &row : engine.state().store.all("Stock"))
        if (row["lastInventoryDate"].is_string())
            latest = std::max(latest, row["lastInventoryDate"].get<std::string>());
    ASSERT_FALSE(latest.empty());
    EXPECT_EQ(counters["lastInventoryDate"], latest);

    // A disabled product no longer counts.
    json salmon = send("GET", "/Product/GetByCode", nullptr, {{"code", "SAUM02"}}).response();
    // The reply calls the key id while the update takes productId, so it is copied across before
    // the product is sent back.
    salmon["productId"] = salmon["id"];
    salmon["updateOrders"] = false;
    salmon["state"] = "2";
    ASSERT_EQ(send("PUT", "/Product/Update", salmon).status, 200);
    // Measured against the first reading: 40 active products become 39.
    EXPECT_EQ(send("GET", "/Dashboard/Product").response()["productActifNumber"], active - 1);
}

TEST_F(ProductPagesDomainTest, NewProductsAreOfferedTheModulesTheFolderHasInstalled)
{
    // Asks the server again at each call, so the same lambda shows the list before and after the
    // install. The codes keep the order of the reply, which the vector comparisons check too.
    auto offered = [this] {
        const Answer modules = send("GET",
                                    "/Configuration/Module/Product/GetList",
                                    nullptr,
                                    {{"only_product_definition", "true"}});
        EXPECT_EQ(modules.status, 200);
        std::vector<std::string> codes;
        for (const auto &model : modules.response()["dataList"])
            codes.push_back(model["code"].get<std::string>());
        return codes;
    };
    EXPECT_EQ(offered(), (std::vector<std::string>{"FISH", "ALCOHOL"}));
    ASSERT_EQ(send("PUT", "/Module/Install", nullptr, {{"code", "MEAT"}}).status, 200);
    EXPECT_EQ(offered(), (std::vector<std::string>{"FISH", "ALCOHOL", "MEAT"}));
    // An offered code alone would not show that its attributes can be read, so the model itself is
    // fetched after the install.
    const Answer meat = send("GET", "/Product/Attribute/GetById", nullptr, {{"id", "5"}});
    ASSERT_EQ(meat.status, 200);
    EXPECT_EQ(meat.response()["productAttributes"].size(), 7u);
}

TEST_F(ProductPagesDomainTest, TheListShowsTheLabelsOfTheReadersLanguage)
{
    // Only the English label carries the (EN) suffix, so this line shows that the header is taken
    // into account; the French and Portuguese readings could not tell by themselves.
    EXPECT_EQ(listed("SAUM01", "en-GB")["label1"], "Saumon Atlantique entier (EN)");
    EXPECT_EQ(listed("SAUM01", "fr-FR")["label1"], "Saumon Atlantique entier");
    EXPECT_EQ(listed("SAUM01", "pt-PT")["label1"], "Saumon Atlantique entier")
        << "a language the folder does not translate into";
    // The sheet edits the product's own labels.
    const json sheet = send("GET", "/Product/GetByCode", nullptr, {{"code", "SAUM01"}}).response();
    EXPECT_EQ(sheet["label1"], "Saumon Atlantique entier");
}

TEST_F(ProductPagesDomainTest, AModelUpdateKeepsTheAttributesItListsAndDropsTheOthers)
{
    const Answer created = send("POST", "/Product/Attribute/New", {{"code", "LAB"}, {"name", "Labo"}});
    ASSERT_EQ(created.status, 200) << created.body.dump();
    const long long id = created.response()["id"].get<long long>();
    json attributes = json::array();
    // Id 0 stands for an attribute not stored yet. All three share it, so the count of three below
    // also shows that they are not merged into one.
    for (const char *title : {"A", "B", "C"})
        attributes.push_back({{"productAttributeId", 0},
                              {"title", title},
                              {"type", "text"},
                              {"required", false},
                              {"parameters", ""}});
    const Answer three = send("PUT",
                              "/Product/Attribute/Update",
                              {{"productAttributeModelId", id}, {"name", "Labo"}, {"attributes", attributes}});
    ASSERT_EQ(three.status, 200) << three.body.dump();
    const json &stored = three.response()["productAttributes"];
    ASSERT_EQ(stored.size(), 3u);
    json kept = json::array();
    // Sends back A and C under their stored ids and leaves out B, which is how an attribute is
    // removed.
    for (const int index : {0, 2})
        kept.push_back({{"productAttributeId", stored[index]["id"]},
                        {"title", stored[index]["title"]},
                        {"type", "text"},
                        {"required", false},
                        {"parameters", ""}});
    const Answer two = send("PUT",
                            "/Product/Attribute/Update",
                            {{"productAttributeModelId", id}, {"name", "Labo"}, {"attributes", kept}});
    ASSERT_EQ(two.status, 200);
    ASSERT_EQ(two.response()["productAttributes"].size(), 2u);
    // The same id as before shows that A was updated in place, not deleted and created again. C
    // moves from index 2 to index 1 once B is gone.
    EXPECT_EQ(two.response()["productAttributes"][0]["id"], stored[0]["id"]);
    EXPECT_EQ(two.response()["productAttributes"][1]["title"], "C");

    // A rename with null attributes keeps them, and never takes a code.
    const Answer renamed = send("PUT",
                                "/Product/Attribute/Update",
                                {{"productAttributeModelId", id}, {"name", "Laboratoire"}, {"attributes", nullptr}});
    EXPECT_EQ(renamed.response()["name"], "Laboratoire");
    EXPECT_EQ(renamed.response()["code"], "LAB");
    EXPECT_EQ(renamed.response()["productAttributes"].size(), 2u);
}

// An attribute that is not an object, or a member of the wrong kind, is
// refused naming it and leaves the model as it was (a number in the list was
// a server fault; a title sent as a list was kept).
TEST_F(ProductPagesDomainTest, AModelUpdateRefusesAttributesOfTheWrongShape)
{
    const Answer created = send("POST", "/Product/Attribute/New", {{"code", "SHP"}, {"name", "Shape"}});
    ASSERT_EQ(created.status, 200) << created.body.dump();
    const long long id = created.response()["id"].get<long long>();
    // A valid attribute goes first in every list below. If the server stored items one by one
    // before reaching the bad one, this one would remain in the model and the last check would
    // find it.
    const json good{{"productAttributeId", 0}, {"title", "A"}, {"type", "text"}};
    // Brace lists made of pairs that begin with a string become JSON objects; json::array is
    // written out where a list is meant.
    const std::vector<std::pair<const char *, json>> cases{
        {"a number", 1},
        {"a text", "A"},
        {"a list", json::array({good})},
        {"null", nullptr},
        {"a title as a list", {{"productAttributeId", 0}, {"title", json::array({"A"})}}},
        {"a type as a number", {{"productAttributeId", 0}, {"title", "A"}, {"type", 3}}},
        {"parameters as an object", {{"productAttributeId", 0}, {"parameters", json::object()}}},
        {"required as a text", {{"productAttributeId", 0}, {"required", "yes"}}},
    };
    for (const auto &[name, attribute] : cases) {
        const Answer refused = send("PUT",
                                    "/Product/Attribute/Update",
                                    {{"productAttributeModelId", id},
                                     {"name", "Shape"},
                                     {"attributes", json::array({good, attribute})}});
        EXPECT_EQ(refused.status, 400) << name << ": " << refused.body.dump();
    }
    // Read once after all eight refusals: the model was created without attributes, so anything
    // found here was left by a refused update.
    const json model = send("GET", "/Product/Attribute/GetById", nullptr, {{"id", std::to_string(id)}})
                           .response();
    EXPECT_TRUE(model["productAttributes"].empty()) << model.dump();
}

} // namespace
} // namespace zavo::server::testing
