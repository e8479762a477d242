// The order portal's back office: who may write, what each write checks and
// refuses, the prices and quantities of new cart lines, and that a portal
// password's digest is never answered nor kept as sent.
#include "server_fixture.h"

#include "credential.h"

#include <set>

namespace zavo::server::testing {
namespace {

// Requests that must succeed go through ok, while those expected to be refused use send directly
// so that the status, cause and message can be read. The static builders give complete bodies,
// from which a test changes the one field it is about.
class B2bAdminTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // A failure is recorded with the method and path, but the test goes on with whatever the
    // answer held, since ASSERT can't be used where a value is returned.
    json ok(const std::string &method, const std::string &path, const json &body = nullptr,
            QueryMap query = {})
    {
        const Answer answer = send(method, path, body, std::move(query));
        EXPECT_EQ(answer.status, 200) << method << " " << path << ": " << answer.body.dump();
        return answer.response();
    }

    // Call it on an answer known to be an error: the body is const here, and looking up an absent
    // key in a const json object is undefined.
    static std::string messageOf(const Answer &answer)
    {
        return answer.body["error"]["errorCause"]["errorMessage"].get<std::string>();
    }

    // Settings left null are not chosen for this customer. The tests use customer 2, who has no
    // access row at the start.
    static json accessSet(long long customerId)
    {
        return {{"customerId", customerId}, {"enabled", true}, {"showPrices", nullptr},
                {"allowQuote", nullptr}, {"tariffId", nullptr}, {"themeId", nullptr},
                {"minDeliveryLeadDays", nullptr}, {"defaultAddressId", nullptr},
                {"hideOutOfStock", false}, {"welcomeText", nullptr}};
    }

    // The password travels as the SHA-256 digest of the typed text. The default segment, 117, has
    // to be among segmentIds; the refusal tests break that rule on purpose.
    static json accountCreate(const std::string &email)
    {
        return {{"customerId", 2}, {"email", email}, {"password", sha256Hex("Portail2026!x")},
                {"firstname", "Luc"}, {"lastname", nullptr}, {"phone", nullptr},
                {"actif", true}, {"defaultSegmentId", 117}, {"languageIdentifier", nullptr},
                {"segmentIds", {117}}};
    }

    // A null id asks for a new section.
    static json sectionSet(json id, const std::string &code, json categories)
    {
        return {{"id", id}, {"code", code}, {"name", "Section"}, {"complements", nullptr},
                {"actif", true}, {"position", 5}, {"productCategoryIds", categories},
                {"valueItemTrads", json::array()}};
    }
};

// Having no access row is not an error: the answer has id 0 and enabled false, along with the
// customer's code, so the caller gets the same kind of object in both cases.
TEST_F(B2bAdminTest, ACustomerWithoutAccessReadsADisabledDefault)
{
    const json access = ok("GET", "/B2BAdmin/Access/GetByCustomer", nullptr, {{"customer_id", "2"}});
    EXPECT_EQ(access["id"], 0);
    EXPECT_EQ(access["enabled"], false);
    EXPECT_EQ(access["customerCode"], "C0002");
    EXPECT_TRUE(access["accounts"].empty());
    const json demo = ok("GET", "/B2BAdmin/Access/GetByCustomer", nullptr, {{"customer_id", "1"}});
    EXPECT_EQ(demo["enabled"], true);
    EXPECT_EQ(demo["accounts"].size(), 2u);
    EXPECT_EQ(demo["accounts"][0]["defaultSegmentCode"], "DELIVERY");
}

// Sets the access twice for the same customer. The second call must change the row made by the
// first, hence the equal ids and the single row in the store.
TEST_F(B2bAdminTest, AccessIsStoredOncePerCustomerAndFiledInItsHistory)
{
    json body = accessSet(2);
    body["defaultAddressId"] = 2;
    const json first = ok("PUT", "/B2BAdmin/Access/Set", body);
    body["welcomeText"] = "Bonjour";
    const json second = ok("PUT", "/B2BAdmin/Access/Set", body);
    EXPECT_EQ(first["id"], second["id"]);
    EXPECT_EQ(second["welcomeText"], "Bonjour");
    EXPECT_EQ(engine.state().store.findBy("B2bCustomerAccess", "customerId", 2LL).size(), 1u);
    bool filed = false;
    for (const auto &event : engine.state().store.all("AuditEvent"))
        filed = filed
                || (event["region"] == "b2b"
                    && event["tables"][0]["tableName"] == "b2b_customer_access");
    EXPECT_TRUE(filed);
}

// Most refusals here are rows of one table, each with a part of the message it must give. They run
// in turn on the same engine, which works because a refused write should leave nothing behind for
// the next.
TEST_F(B2bAdminTest, WritesThatBreakARuleAreRefusedWithAMessage)
{
    json unknownAddress = accessSet(2);
    unknownAddress["defaultAddressId"] = 1; // customer 1's address
    // Tokens become declarations in a style sheet. This value has a semicolon and a closing brace,
    // which would end the rule and begin another for body.
    json badTokens{{"id", 9404}, {"name", "x"}, {"tokens", R"({"--primary": "red; } body {"})"},
                   {"actif", true}};
    // Custom properties start with two dashes, so a plain property name is refused.
    json badName = badTokens;
    badName["tokens"] = R"({"color": "red"})";
    // CSS function names ignore case, so the capitals check that the refusal does too. The raw
    // string needs its own delimiter, j, because the text holds a parenthesis followed by a quote,
    // which would otherwise end it early.
    json loader = badTokens;
    loader["tokens"] = R"j({"--bg": "URL(http://x/y.png)"})j";
    const struct
    {
        const char *what;
        const char *method;
        const char *path;
        json body;
        QueryMap query;
        const char *message;
    } cases[] = {
        {"category in another section", "PUT", "/B2BAdmin/Category/Set",
         sectionSet(nullptr, "NEW", {65}), {}, "already in the section MAREE"},
        {"preset update", "PUT", "/B2BAdmin/Theme/Update",
         {{"id", 9401}, {"name", "x"}, {"tokens", nullptr}, {"actif", true}}, {},
         "preset theme"},
        {"theme in use", "DELETE", "/B2BAdmin/Theme/Delete", 9404, {{"id", "9404"}}, "uses this theme"},
        {"unknown default address", "PUT", "/B2BAdmin/Access/Set", unknownAddress, {},
         "not one of the customer's addresses"},
        {"token closing the rule", "PUT", "/B2BAdmin/Theme/Update", badTokens, {}, "variables"},
        {"token not a custom property", "PUT", "/B2BAdmin/Theme/Update", badName, {}, "variables"},
        {"token loading a resource", "PUT", "/B2BAdmin/Theme/Update", loader, {}, "variables"},
        {"line on a failed cart", "POST", "/B2BAdmin/Cart/Line/New",
         {{"cartId", 9433}, {"productId", 1}, {"quantity", 1}, {"unitPrice", nullptr}}, {},
         "draft cart"},
        {"duplicate e-mail", "POST", "/B2BAdmin/Account/New",
         accountCreate("COMMANDES@lemoine.example"), {}, "already signs in"},
        {"malformed e-mail", "POST", "/B2BAdmin/Account/New", accountCreate("luc@"), {}, "not valid"},
    };
    for (const auto &c : cases) {
        const Answer answer = send(c.method, c.path, c.body, c.query);
        EXPECT_GE(answer.status, 400) << c.what;
        // Stops the test if there is no error object, because messageOf reads inside it.
        ASSERT_TRUE(answer.body["error"].is_object()) << c.what;
        EXPECT_NE(messageOf(answer).find(c.message), std::string::npos)
            << c.what << ": " << messageOf(answer);
    }
    // The last two refusals are told apart by their cause code. Both can use the same address, as
    // the first attempt creates no account.
    json noSegment = accountCreate("luc@maree.example");
    noSegment["segmentIds"] = json::array();
    EXPECT_EQ(send("POST", "/B2BAdmin/Account/New", noSegment).cause(), "SEGMENT_REQUIRED");
    json otherDefault = accountCreate("luc@maree.example");
    // 118 is missing from the account's segments, which are just 117.
    otherDefault["defaultSegmentId"] = 118;
    EXPECT_EQ(send("POST", "/B2BAdmin/Account/New", otherDefault).cause(), "INVALID_SEGMENT");
}

// Checks the store as well as the answers: a write that is refused must also have changed nothing.
TEST_F(B2bAdminTest, AnOperatorReadsButDoesNotWrite)
{
    // Replaces the administrator's token set by SetUp, so that the requests below are the
    // operator's.
    token = signIn("operator", "operator");
    ok("GET", "/B2BAdmin/Theme/List");
    ok("GET", "/B2BAdmin/Category/List");
    const Answer refused = send("PUT", "/B2BAdmin/Access/Set", accessSet(2));
    EXPECT_GE(refused.status, 400);
    EXPECT_FALSE(messageOf(refused).empty());
    // Customer 2 had no access before, so any row here would come from the refused request.
    EXPECT_TRUE(engine.state().store.findBy("B2bCustomerAccess", "customerId", 2LL).empty());
    EXPECT_GE(send("DELETE", "/B2BAdmin/Cart/Delete", 9431, {{"id", "9431"}}).status, 400);
    EXPECT_TRUE(engine.state().store.find("B2bCart", 9431));
}

TEST_F(B2bAdminTest, ANewLineWithoutPriceTakesTheCustomersTariffPrice)
{
    // A day of June 2026: the demo's Christmas 2025 offer is over, its spring
    // 2099 one not begun.
    using namespace std::chrono;
    // Noon rather than midnight, so that a time zone a few hours off UTC still sees the same day.
    const auto day = sys_days{2026y / June / 15} + 12h;
    // The offset is the distance from now to that day, so the price doesn't depend on the date on
    // which the test is run.
    engine.state().clock.setOffsetSeconds(duration_cast<seconds>(day - system_clock::now()).count());
    // Customer 1's access names tariff 89 (its own tariff is 88).
    const json cart = ok("POST", "/B2BAdmin/Cart/Line/New",
                         {{"cartId", 9431}, {"productId", 3}, {"quantity", 2}, {"unitPrice", nullptr}});
    // A new line goes at the end. The cart held three, so it has four now and three again after
    // the deletion below.
    const json line = cart["lines"].back();
    EXPECT_EQ(cart["lines"].size(), 4u);
    EXPECT_EQ(line["productCode"], "CABI01");
    EXPECT_EQ(line["orderUnitBase"], "B");
    EXPECT_EQ(line["box"], 2);
    EXPECT_DOUBLE_EQ(line["weight"].get<double>(), 10.0); // 5 kg a box
    // Must be a number before it is read as one: a missing price would be null, and the conversion
    // would throw.
    ASSERT_TRUE(line["unitPriceSnapshot"].is_number());
    // As a sale line prices it: the wholesale tariff's own coefficient for
    // CABI01, 1.2, times its weighted average stock price, 13.32 (the tariff
    // works on the cost): 15.984; less 0.10 for the group's "GMS hors viande"
    // (first by its priority), then 2 % for "Frais, sauf Épicerie du Marché":
    // 15.884 x 0.98 = 15.56632, kept in cents as the portal shows it, so that
    // the line's total is the shown price times its quantity.
    EXPECT_NEAR(line["unitPriceSnapshot"].get<double>(), 15.57, 1e-9);

    const json forced = ok("PUT", "/B2BAdmin/Cart/Line/Update",
                           {{"id", line["id"]}, {"quantity", 3}, {"unitPrice", 9.499}});
    // A price given by hand is kept in cents too: 9.499 becomes 9.50.
    EXPECT_EQ(forced["lines"].back()["unitPriceSnapshot"], 9.5);
    EXPECT_EQ(forced["lines"].back()["box"], 3);
    const json removed = ok("DELETE", "/B2BAdmin/Cart/Line/Delete", line["id"],
                            {{"id", std::to_string(line["id"].get<long long>())}});
    EXPECT_EQ(removed["lines"].size(), 3u);
}

// A cart line holds the same goods whatever unit they are ordered in, and
// whichever of its three packaging figures the product leaves out: by hand,
// 2 boxes of 10 pieces of 0.5 kg are 2 boxes, 20 pieces and 10 kg. CABI01 is
// sold by the kilogram: its line totals its price times those 10 kg.
TEST_F(B2bAdminTest, ACartLineSpreadsItsQuantityByThePackagingThatIsKnown)
{
    // One of the two figures is null in each case. The weight of a piece, 0.5 kg, is known in
    // both.
    struct Packaging
    {
        const char *left;
        json unitPerBox, weightPerBox;
    };
    struct Order
    {
        long long unitId; // KG, P, COL
        double quantity;
    };
    auto &store = engine.state().store;
    // Each pass starts from this copy, so the packaging of one pass doesn't carry over into the
    // next.
    const json stored = store.find("Product", 3).value();
    // Without the box weight, 10 pieces of 0.5 kg make 5 kg; without the pieces per box, 5 kg
    // divided by 0.5 makes 10 pieces. Both cases thus describe the same box.
    for (const Packaging &packaging : {Packaging{"box weight", 10, nullptr},
                                       Packaging{"pieces per box", nullptr, 5.0}}) {
        // Three ways to order the same goods: 2 boxes, 10 kg or 20 pieces. From 10 kg, 10 / 0.5
        // gives 20 pieces, and 20 / 10 gives 2 boxes.
        for (const Order &order : {Order{4, 2}, Order{1, 10}, Order{2, 20}}) {
            json product = stored;
            product["unitPerBox"] = packaging.unitPerBox;
            product["weightPerBox"] = packaging.weightPerBox;
            product["weightPerUnit"] = 0.5;
            product["defaultOrderUnitId"] = order.unitId;
            store.put("Product", product);
            const json cart = ok("POST", "/B2BAdmin/Cart/Line/New",
                                 {{"cartId", 9431}, {"productId", 3}, {"quantity", order.quantity},
                                  {"unitPrice", 12.5}});
            // The passes add to the same cart, so the line just made is the last one.
            const json line = cart["lines"].back();
            const std::string what = std::string("without ") + packaging.left + ", ordered in "
                                     + line["orderUnitCode"].get<std::string>();
            EXPECT_EQ(line["sellUnitBase"], "W") << what;
            EXPECT_DOUBLE_EQ(line["box"].get<double>(), 2.0) << what;
            EXPECT_DOUBLE_EQ(line["unit"].get<double>(), 20.0) << what;
            EXPECT_DOUBLE_EQ(line["weight"].get<double>(), 10.0) << what;
            // The price is given by hand to keep tariffs out of it: 12.5 x 10 kg = 125, whichever
            // unit was ordered.
            EXPECT_DOUBLE_EQ(line["unitPriceSnapshot"].get<double>() * line["weight"].get<double>(),
                             125.0)
                << what;
        }
    }
}

TEST_F(B2bAdminTest, NoAnswerNorStoredAccountHoldsThePasswordDigest)
{
    const json body = accountCreate("luc@maree.example");
    const std::string digest = body["password"].get<std::string>();
    const Answer created = send("POST", "/B2BAdmin/Account/New", body);
    ASSERT_EQ(created.status, 200) << created.body.dump();
    // Searches the whole answer as text, which would find the digest under any key, not just under
    // password.
    EXPECT_EQ(created.body.dump().find(digest), std::string::npos);
    EXPECT_FALSE(created.response().contains("password"));
    const long long id = created.response()["id"].get<long long>();
    // A second password, so that the checks below can tell whether the change took effect: the new
    // digest must verify and the first must not.
    const std::string renewed = sha256Hex("Nouveau2026!x");
    ok("PUT", "/B2BAdmin/Account/SetPassword", {{"id", id}, {"password", renewed}});
    const Answer read = send("GET", "/B2BAdmin/Access/GetByCustomer", nullptr, {{"customer_id", "2"}});
    EXPECT_EQ(read.body.dump().find(renewed), std::string::npos);
    const auto stored = engine.state().store.find("B2bAccount", id);
    ASSERT_TRUE(stored);
    const std::string kept = (*stored)["password"].get<std::string>();
    // What is stored is a hash of the digest, so the digest sent can be verified against it but is
    // not itself kept.
    EXPECT_NE(kept, renewed);
    EXPECT_TRUE(isHashedCredential(kept));
    EXPECT_TRUE(verifyCredential(renewed, kept));
    EXPECT_FALSE(verifyCredential(digest, kept));
    // The history is another place where a created account's values could be written, so its
    // events are searched as well.
    for (const auto &event : engine.state().store.all("AuditEvent"))
        EXPECT_EQ(event.dump().find(digest), std::string::npos);
    // Covers the accounts of the demo data along with the one made here.
    for (const auto &account : engine.state().store.all("B2bAccount"))
        EXPECT_TRUE(isHashedCredential(account["password"].get<std::string>()));
}

TEST_F(B2bAdminTest, CatalogueKeepsItsOrderCodesAndFamilies)
{
    const json sections = ok("GET", "/B2BAdmin/Category/List");
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0]["code"], "MAREE");
    EXPECT_EQ(sections[0]["families"][0]["code"], "POISSONS");
    EXPECT_EQ(sections[0]["productCategories"][0]["code"], "FRESH");
    const auto codes = [](const json &items) {
        std::set<std::string> found;
        for (const auto &item : items)
            found.insert(item["code"].get<std::string>());
        return found;
    };
    // Fish and shellfish are linked to the two sub-levels: another one gets neither.
    const auto other = codes(ok("GET", "/B2BAdmin/Category/AvailableFamilies", nullptr,
                                {{"b2b_category_id", "9451"}}));
    // The zero counts that follow would prove nothing if the list were empty.
    EXPECT_FALSE(other.empty());
    EXPECT_EQ(other.count("FISH") + other.count("SHELLFISH"), 0u);
    // Naming a family brings back the products linked to that family itself. FISH is offered
    // again, SHELLFISH stays with the other one, so the list is longer by exactly one.
    const auto own = codes(ok("GET", "/B2BAdmin/Category/AvailableFamilies", nullptr,
                              {{"b2b_category_id", "9451"}, {"b2b_family_id", "9461"}}));
    EXPECT_EQ(own.count("FISH"), 1u);
    EXPECT_EQ(own.count("SHELLFISH"), 0u);
    EXPECT_EQ(own.size(), other.size() + 1);

    json set = sectionSet(nullptr, "epicerie", json::array());
    // The outer braces hold a single object, which makes this a list with one translation.
    set["valueItemTrads"] = {{{"langIdentifier", 2}, {"name", "Grocery"}, {"complements", nullptr},
                              {"action", "CREATE"}}};
    const json created = ok("PUT", "/B2BAdmin/Category/Set", set);
    EXPECT_EQ(created["code"], "EPICERIE");
    EXPECT_EQ(created["valueItemTrads"][0]["name"], "Grocery");
    // Codes are compared without regard to case: "epicerie" was stored as EPICERIE, so "Epicerie"
    // is already taken.
    EXPECT_EQ(send("PUT", "/B2BAdmin/Category/Set", sectionSet(nullptr, "Epicerie", json::array()))
                  .cause(),
              "CODE_IN_USE");
    // Saving a family answers with the section it belongs to, not with the family: the id is the
    // section's, and the new family is found in its list.
    const json saved = ok("PUT", "/B2BAdmin/Category/Family/Set",
                          {{"id", nullptr}, {"b2bCategoryId", created["id"]}, {"code", "sec"},
                           {"name", nullptr}, {"complements", nullptr}, {"actif", true},
                           {"position", 1}, {"productFamilyIds", json::array()},
                           {"valueItemTrads", json::array()}});
    EXPECT_EQ(saved["id"], created["id"]);
    ASSERT_EQ(saved["families"].size(), 1u);
    ok("DELETE", "/B2BAdmin/Category/Delete", nullptr,
       {{"id", std::to_string(created["id"].get<long long>())}});
    // Deleting a section takes its families with it, so none is left pointing to a section that is
    // gone.
    EXPECT_TRUE(engine.state()
                    .store.findBy("B2bFamily", "b2bCategoryId", created["id"].get<long long>())
                    .empty());
}

TEST_F(B2bAdminTest, CartsAreSearchedByCustomerStatusAndQuote)
{
    // Takes the filter by value, so the paging and customer keys are added to a copy.
    const auto count = [&](json filter) {
        filter["_Page"] = 0;
        filter["_Take"] = 50;
        filter["customer_id"] = 1;
        return ok("POST", "/B2BAdmin/Cart/Search", filter)["totalListCount"].get<int>();
    };
    // Customer 1 has three carts, two of them drafts, and one of those drafts is a quote.
    EXPECT_EQ(count(json::object()), 3);
    EXPECT_EQ(count({{"status", "DRAFT"}}), 2);
    EXPECT_EQ(count({{"status", "DRAFT"}, {"is_quote", true}}), 1);
    // Filters narrow one another: account 9422 has no cart among this customer's three.
    EXPECT_EQ(count({{"account_id", 9422}}), 0);
    EXPECT_EQ(ok("POST", "/B2BAdmin/Cart/Search",
                 {{"_Page", 0}, {"_Take", 50}, {"customer_id", 2}})["totalListCount"],
              0);
}

} // namespace
} // namespace zavo::server::testing
