// The order portal back-office records: defaults on absent or null keys, the
// keys that are required, what equality compares, the estimated totals and
// the text forms that never print a password digest.
#include "models/b2b/b2b_access.h"
#include "models/b2b/b2b_cart.h"
#include "models/b2b/b2b_catalogue.h"
#include "models/json/json_fwd.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;

// The record comes in by value, so erasing a key leaves the caller's fixture whole and one fixture
// can serve a loop over several keys. Erasing a key the object lacks does nothing.
nlohmann::json b2bWithout(nlohmann::json value, const char *key)
{
    value.erase(key);
    return value;
}

TEST(B2bRecords, ASectionWithoutOptionalKeysTakesItsDefaultsAndWritesThem)
{
    // Three kinds of input meet here: a whole number written as a real (12.0, read as 12), a list
    // given as null, and optional keys left out. The null list must end up the same as a missing
    // one, which is an empty list.
    const nlohmann::json bare = {{"id", 12.0}, {"code", "MAREE"}, {"families", nullptr}};
    const auto section = decode<zavo::B2bCategoryAdmin>(bare);
    EXPECT_EQ(section.id, 12);
    EXPECT_TRUE(section.actif);
    EXPECT_EQ(section.position, 0);
    EXPECT_TRUE(section.productCategories.isEmpty());
    EXPECT_TRUE(section.families.isEmpty());
    const auto written = encode(section);
    EXPECT_EQ(written["actif"], true);
    EXPECT_EQ(written["position"], 0);
    // An empty list is written as [] and not dropped or turned into null, even for families, which
    // came in as null.
    for (const char *key : {"productCategories", "families", "valueItemTrads"})
        EXPECT_EQ(written[key], nlohmann::json::array()) << key;
    // The keys are collected in the order the encoder wrote them. "actif" is among them and sorts
    // before "id", so finding "id" in front shows that the written object keeps its own order and
    // is not sorted by name.
    std::vector<std::string> keys;
    for (const auto &[key, value] : written.items())
        keys.push_back(key);
    EXPECT_EQ(keys.front(), "id");
    EXPECT_EQ(keys.back(), "valueItemTrads");
    // Each pass removes one required key and leaves the other, so a throw can be put down to the
    // key shown in the message. The mapped item is held to the same two keys.
    for (const char *key : {"id", "code"}) {
        EXPECT_THROW(decode<zavo::B2bCategoryAdmin>(b2bWithout(bare, key)), DecodeError) << key;
        EXPECT_THROW(decode<zavo::B2bMappedItem>(b2bWithout({{"id", 1}, {"code", "X"}}, key)),
                     DecodeError)
            << key;
    }
}

TEST(B2bRecords, DefaultsOfThemesAccessAccountsAndCarts)
{
    // The null tokens must come back out as null. They are not replaced by an empty object or text
    // on the way through.
    const auto theme = decode<zavo::B2bTheme>(
        nlohmann::json{{"id", 1}, {"code", "OCEAN"}, {"tokens", nullptr}});
    EXPECT_FALSE(theme.isPreset);
    EXPECT_TRUE(theme.actif);
    EXPECT_TRUE(encode(theme)["tokens"].is_null());
    // This access has neither an id nor a customer code and still decodes, with 0 and the empty
    // text in their place. A caller can't tell from the value 0 whether the key was there.
    const auto access = decode<zavo::B2bCustomerAccess>(
        nlohmann::json{{"customerId", 15}, {"showPrices", nullptr}});
    EXPECT_EQ(access.id, 0);
    EXPECT_EQ(access.customerCode, "");
    EXPECT_FALSE(access.enabled);
    EXPECT_FALSE(access.hideOutOfStock);
    EXPECT_FALSE(access.showPrices);
    // A null showPrices is written back as null and not as false, so "no choice made" outlives a
    // read and a write.
    EXPECT_TRUE(encode(access)["showPrices"].is_null());
    const auto account = decode<zavo::B2bAccount>(
        nlohmann::json{{"id", 1}, {"customerAccessId", 2}, {"email", "a@b.example"}});
    EXPECT_TRUE(account.actif);
    EXPECT_TRUE(account.segments.isEmpty());
    const nlohmann::json cart
        = {{"id", 4}, {"customerAccessId", 1}, {"reference", "PAN-1"}, {"status", "DRAFT"}};
    const auto decoded = decode<zavo::B2bCart>(cart);
    EXPECT_EQ(decoded.customerId, 0);
    EXPECT_EQ(decoded.customerCode, "");
    EXPECT_FALSE(decoded.isQuote);
    EXPECT_TRUE(decoded.lines.isEmpty());
    // Customer id, customer code and lines were missing above and took defaults, but a cart
    // without its reference or status is refused.
    for (const char *key : {"reference", "status"})
        EXPECT_THROW(decode<zavo::B2bCart>(b2bWithout(cart, key)), DecodeError) << key;
}

TEST(B2bRecords, EqualityComparesOnlyItsFieldsAndAMappedItemOnlyItself)
{
    // The two families differ in id and code, so that swapping them further down makes a real
    // difference to the list.
    const nlohmann::json first = {{"id", 1},
                                  {"code", "S"},
                                  {"createDate", "2026-01-01T00:00:00.000Z"},
                                  {"complements", "a"},
                                  {"valueItemTrads", nlohmann::json::array()},
                                  {"families",
                                   {{{"id", 1}, {"b2bCategoryId", 1}, {"code", "A"}},
                                    {{"id", 2}, {"b2bCategoryId", 1}, {"code", "B"}}}}};
    nlohmann::json second = first;
    // Only the creation date and the complements differ at this point, so the equality below shows
    // that neither is compared.
    second["createDate"] = "2026-02-01T00:00:00.000Z";
    second["complements"] = "b";
    EXPECT_EQ(decode<zavo::B2bCategoryAdmin>(first), decode<zavo::B2bCategoryAdmin>(second));
    // The same two families in the other order make the sections unequal: the lists are compared
    // position by position, not as sets.
    std::swap(second["families"][0], second["families"][1]);
    EXPECT_NE(decode<zavo::B2bCategoryAdmin>(first), decode<zavo::B2bCategoryAdmin>(second));

    // Equality of mapped items goes by identity and not by content. A copy equals its source, but
    // a second decode of the very same JSON gives an item that differs from the first. Code that
    // looks an item up must therefore hold on to the decoded item or a copy of it.
    const nlohmann::json item = {{"id", 56}, {"code", "FISH"}, {"name", nullptr}};
    const auto one = decode<zavo::B2bMappedItem>(item);
    const auto copy = one;
    EXPECT_EQ(one, copy);
    EXPECT_NE(one, decode<zavo::B2bMappedItem>(item));
    // With a null name the text falls back to the code; the next check shows that a name wins over
    // the code when there is one.
    EXPECT_EQ(one.text(), "FISH");
    EXPECT_EQ(decode<zavo::B2bMappedItem>(
                  nlohmann::json{{"id", 1}, {"code", "C"}, {"name", "Poisson"}})
                  .text(),
              "Poisson");
}

TEST(B2bRecords, DisplayNameJoinsTheNamesOrFallsBackToTheEmail)
{
    // A lone name is shown without a stray space beside it. Names made of blanks count as absent,
    // so the last case ends at the email and not at a run of spaces.
    const struct
    {
        std::optional<QString> first, last;
        const char *shown;
    } cases[] = {{QString("Claire"), std::nullopt, "Claire"},
                 {std::nullopt, QString("Lemoine"), "Lemoine"},
                 {QString("Claire"), QString("Lemoine"), "Claire Lemoine"},
                 {std::nullopt, std::nullopt, "a@b.example"},
                 {QString("  "), QString(" "), "a@b.example"}};
    for (const auto &c : cases) {
        zavo::B2bAccount account;
        account.email = "a@b.example";
        account.firstname = c.first;
        account.lastname = c.last;
        EXPECT_EQ(account.displayName(), c.shown);
    }
}

TEST(B2bRecords, LineTotalsFollowTheSalesUnitBase)
{
    // With a price of 12.5, base B multiplies the 3 boxes (37.5), base W the weight of 18.2
    // (227.5), and the rest the 36 units (450). That last group takes in unknown bases, a missing
    // base and the lower-case "b", since the codes are case-sensitive. Without a price the total
    // is 0, whatever the base.
    const struct
    {
        std::optional<QString> base;
        std::optional<double> price;
        double total;
    } cases[] = {{QString("B"), 12.5, 37.5}, {QString("W"), 12.5, 227.5},
                 {QString("U"), 12.5, 450},  {QString("V"), 12.5, 450},
                 {QString("b"), 12.5, 450},  {std::nullopt, 12.5, 450},
                 {QString("B"), std::nullopt, 0}};
    for (const auto &c : cases) {
        zavo::B2bCartLine line;
        line.box = 3;
        line.unit = 36;
        line.weight = 18.2;
        // Quantity and discount are set to values that would show up in the result if the total
        // used them: 99 × 12.5 is 1237.5, and a half discount would turn 37.5 into 18.75. No
        // expected total contains either.
        line.quantity = 99;
        line.discount = 50;
        line.sellUnitBase = c.base;
        line.unitPriceSnapshot = c.price;
        EXPECT_DOUBLE_EQ(line.total(), c.total) << c.base.value_or("none").toStdString();
    }
    zavo::B2bCart cart;
    EXPECT_EQ(cart.estimatedTotal(), 0);
    // Each line has one unit and no base set, so its total is its price. The sum is then 0.1 + 0.2
    // in plain doubles.
    for (const double price : {0.1, 0.2}) {
        zavo::B2bCartLine line;
        line.unit = 1;
        line.unitPriceSnapshot = price;
        cart.lines.append(line);
    }
    // The comparison is exact on purpose: EXPECT_DOUBLE_EQ would accept 0.3 as well, since the two
    // values are neighbours. Rounding the total to cents would break both checks.
    EXPECT_EQ(cart.estimatedTotal(), 0.30000000000000004);
    EXPECT_NE(cart.estimatedTotal(), 0.3);
    // The status is matched with its case, so "failed" in lower case does not count as failed.
    cart.status = "failed";
    EXPECT_FALSE(cart.isFailed());
    cart.status = "FAILED";
    EXPECT_TRUE(cart.isFailed());
}

TEST(B2bRecords, BodiesWriteEveryKeyAndNeverPrintThePassword)
{
    zavo::B2bCustomerAccess access;
    access.customerId = 15;
    access.themeId = 3;
    // Two accounts are added so that their absence from the body means something: fromAccess
    // leaves them behind.
    access.accounts.append(zavo::B2bAccount{});
    access.accounts.append(zavo::B2bAccount{});
    const nlohmann::json body = encode(zavo::B2bCustomerAccessSet::fromAccess(access));
    EXPECT_TRUE(body["showPrices"].is_null());
    EXPECT_EQ(body["themeId"], 3);
    EXPECT_FALSE(body.contains("accounts"));
    // The count pins the set of keys, so a field added to the body has to be matched by a change
    // here.
    EXPECT_EQ(body.size(), 10u);

    zavo::B2bAccountCreate create;
    create.email = "a@b.example";
    create.password = "digest-of-the-password";
    // The digest has to travel in the encoded body, while the text form below must hold neither
    // its value nor the word "password".
    EXPECT_EQ(encode(create)["password"], "digest-of-the-password");
    const QString createText = toString(create);
    EXPECT_FALSE(createText.contains("password")) << createText.toStdString();
    EXPECT_FALSE(createText.contains("digest-of-the-password"));
    EXPECT_TRUE(createText.startsWith("B2bAccountCreate(customerId: 0, email: a@b.example, firstname: null"))
        << createText.toStdString();
    EXPECT_EQ(toString(zavo::B2bAccountSetPassword{4, "digest"}), "B2bAccountSetPassword(id: 4)");
    const std::string lineText = toString(zavo::B2bCartLineAdminUpdate{9, 2, std::nullopt}).toStdString();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Together with the check on the ending it leaves the fields in between open.
    EXPECT_EQ(lineText.rfind("B2bCartLineAdminUpdate(id: 9, quantity: 2", 0), 0u) << lineText;
    EXPECT_TRUE(lineText.ends_with(", unitPrice: null)")) << lineText;
    EXPECT_TRUE(encode(zavo::B2bCartLineAdminNew{4, 1, 2, std::nullopt})["unitPrice"].is_null());
    // A body built from defaults writes its id as null and not as 0, while its list is still an
    // empty array.
    const nlohmann::json newSection = encode(zavo::B2bCategorySet{});
    EXPECT_TRUE(newSection["id"].is_null());
    EXPECT_EQ(newSection["valueItemTrads"], nlohmann::json::array());
}

} // namespace
