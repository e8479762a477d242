// What the customer sheet's portal tab sends and offers: the access body with
// every key (nulls included, the welcome trimmed, the lead days read whole),
// and the saved addresses a default may point at.
#include "pages/customer/customer_detail_view/customer_b2b_rules.h"

#include "api_test_fixture.h"

#include "models/json/json_fwd.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace zavo;

namespace {

// Feeds hand-built B2B records to the customerB2b helpers and to static functions of the two cart
// pages, then compares what comes back. demoAccess supplies a filled access record, and the cases
// pass other values beside it or change one field, which shows which source wins. The account and
// cart cases build small lists of their own, since filtering, sorting and replacing are judged by
// which records come back and in what order. The last case runs on the API fixture because it
// counts the notifications captured in spy.
B2bCustomerAccess demoAccess()
{
    B2bCustomerAccess access;
    access.id = 9411;
    access.customerId = 1;
    access.enabled = true;
    access.showPrices = false;
    access.tariffId = 89;
    access.themeId = 9404;
    access.minDeliveryLeadDays = 2;
    access.defaultAddressId = 1;
    access.welcomeText = QString("stale");
    return access;
}

// Street, zipcode and city are the same for each record, so only id, name, main flag and action
// mark tell them apart. The empty default action stands for a record with no pending change.
// fromUtf8 keeps the accented names intact.
CustomerAddress address(qint64 id, const char *name, bool main, const char *action = "")
{
    CustomerAddress a;
    a.id = id;
    a.name = QString::fromUtf8(name);
    a.mainAddress = main;
    a.action = QString::fromUtf8(action);
    a.address1 = "1 quai";
    a.zipcode = "76000";
    a.city = "Rouen";
    return a;
}

TEST(CustomerB2bRules, TheAccessBodyWritesEveryKeyNullsIncluded)
{
    // The record holds 2 lead days, address 1 and the text "stale", while the arguments are empty.
    // The nulls expected below show that these three values come from the arguments and never fall
    // back on the record.
    const B2bCustomerAccessSet body = customerB2b::accessBody(demoAccess(), std::nullopt, "", "  ");
    const auto sent = nlohmann::json::parse(json::encode(body).dump());
    // Parsed JSON is compared by key and value, so key order does not matter, but a missing key is
    // not equal to a null one. demoAccess leaves allowQuote and hideOutOfStock unset, and they are
    // sent as null and false.
    const auto expected = nlohmann::json::parse(R"({"customerId":1,"enabled":true,)"
                                                R"("showPrices":false,"allowQuote":null,)"
                                                R"("tariffId":89,"themeId":9404,)"
                                                R"("minDeliveryLeadDays":null,)"
                                                R"("defaultAddressId":null,)"
                                                R"("hideOutOfStock":false,"welcomeText":null})");
    EXPECT_EQ(sent, expected);
}

TEST(CustomerB2bRules, LeadDaysAndWelcomeAreReadFromTheirFields)
{
    struct Case
    {
        const char *leadDays;
        const char *welcome;
        std::optional<qint64> days;
        std::optional<QString> text;
    };
    // Zero is a real lead time and must not turn into no value. "2.5" is refused as a whole rather
    // than cut to 2, and a welcome made of line breaks and tabs counts as blank.
    const Case cases[] = {
        {"5", "  Bonjour  ", 5, QString("Bonjour")},
        {"0", "Hello", 0, QString("Hello")},
        {"", "", std::nullopt, std::nullopt},
        {"2.5", "\n\t ", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        const auto body = customerB2b::accessBody(demoAccess(), 7, c.leadDays, c.welcome);
        EXPECT_EQ(body.minDeliveryLeadDays, c.days) << c.leadDays;
        EXPECT_EQ(body.welcomeText, c.text) << c.welcome;
        // The 7 passed in replaces the record's address 1 in each row, whatever the two text
        // fields hold.
        EXPECT_EQ(body.defaultAddressId, std::optional<qint64>(7));
    }
}

TEST(CustomerB2bRules, OnlySavedAddressesAreOfferedMainFirstThenByName)
{
    // Id 0 drops out as unsaved and id 4 for its DELETE mark. The main address, 9, then leads
    // although "Alpha" sorts before "Siège", and 5 and 3 follow by name.
    const QList<CustomerAddress> held{address(3, "Zeta", false),
                                      address(0, "New, unsaved", false),
                                      address(5, "Alpha", false),
                                      address(4, "Removed", false, "DELETE"),
                                      address(9, "Siège", true)};
    const QList<CustomerAddress> offered = customerB2b::savedAddresses(held);
    QList<qint64> ids;
    for (const CustomerAddress &a : offered)
        ids << a.id;
    EXPECT_EQ(ids, (QList<qint64>{9, 5, 3}));
    // A customer whose address list is absent gets an empty offer, not an error.
    EXPECT_TRUE(customerB2b::savedAddresses(std::nullopt).isEmpty());

    B2bCustomerAccess access = demoAccess();
    access.defaultAddressId = 4; // marked for deletion in the sheet
    // The default is looked up among the offered addresses. Address 4 was filtered out of them, so
    // it reads as no default, while 5 is still offered and is returned.
    EXPECT_EQ(customerB2b::defaultAddressId(access, offered), std::nullopt);
    access.defaultAddressId = 5;
    EXPECT_EQ(customerB2b::defaultAddressId(access, offered), std::optional<qint64>(5));
}

TEST(CustomerB2bRules, AnAddressLabelLeavesOutItsBlankParts)
{
    CustomerAddress a = address(1, "Dépôt", false);
    // Zipcode and city form one part joined by a space; the dash stands only between parts.
    EXPECT_EQ(customerB2b::addressLabel(a), QString::fromUtf8("Dépôt — 1 quai — 76000 Rouen"));
    // A street of blanks goes together with its dash, and the empty zipcode leaves no space in
    // front of "Rouen".
    a.address1 = "  ";
    a.zipcode.clear();
    EXPECT_EQ(customerB2b::addressLabel(a), QString::fromUtf8("Dépôt — Rouen"));
    a.name.clear();
    a.city.clear();
    // With each part blank the label is empty, with no dash left over.
    EXPECT_EQ(customerB2b::addressLabel(a), QString());
}

} // namespace

namespace {

TEST(CustomerB2bRules, AccountsAreFoundByEmailNameOrSegmentTrimmedAndInAnyCase)
{
    B2bAccount claire;
    claire.email = "commandes@lemoine.example";
    claire.firstname = QString("Claire");
    claire.lastname = QString("Durand");
    claire.segments = {B2bAccountSegment{1, "CHR", QString("Restaurants")}};
    B2bAccount workshop;
    workshop.email = "atelier@lemoine.example";
    workshop.segments = {B2bAccountSegment{2, "GMS", std::nullopt}};
    const QList<B2bAccount> accounts{claire, workshop};
    // Returns the emails in the order filterAccounts gives them, so the checks below cover the
    // order as well as the matches.
    const auto emails = [&accounts](const char *search) {
        QStringList found;
        for (const B2bAccount &account : customerB2b::filterAccounts(accounts, search))
            found << account.email;
        return found;
    };
    // The search is trimmed and then matched anywhere in the text: "uran" sits inside "Durand".
    EXPECT_EQ(emails("  URAN "), QStringList{claire.email});
    EXPECT_EQ(emails("restau"), QStringList{claire.email});
    EXPECT_EQ(emails("gms"), QStringList{workshop.email}); // code when no name
    // A search of blanks filters nothing, so both accounts stay.
    EXPECT_EQ(emails("   "), (QStringList{claire.email, workshop.email}));
    EXPECT_EQ(emails("lemoine"), (QStringList{claire.email, workshop.email}));
    EXPECT_TRUE(emails("nobody").isEmpty());
}

} // namespace

#include "pages/customer/customer_detail_view/sub_page/b2b_cart_content_page.h"
#include "pages/customer/customer_detail_view/sub_page/b2b_cart_line_page.h"

namespace {

TEST(CustomerB2bRules, LineNumbersAreReadWithACommaOrAPointAndWrittenShortest)
{
    EXPECT_EQ(B2bCartLinePage::parse("1,5"), std::optional<double>(1.5));
    EXPECT_EQ(B2bCartLinePage::parse(" 2.25 "), std::optional<double>(2.25));
    // Empty text gives no value rather than 0, and so does text with two separators, which cannot
    // be one number.
    EXPECT_EQ(B2bCartLinePage::parse(""), std::nullopt);
    EXPECT_EQ(B2bCartLinePage::parse("1,2,3"), std::nullopt);
    // A whole number loses its decimal part, so 3.0 is written "3".
    EXPECT_EQ(B2bCartLinePage::numberText(3.0), "3");
    EXPECT_EQ(B2bCartLinePage::numberText(2.5), "2.5");
    EXPECT_EQ(B2bCartLinePage::numberText(12.0), "12");
}

TEST(CustomerB2bRules, CartsAreFoundByReferenceOrAccountAndReplacedById)
{
    B2bCart first;
    first.id = 1;
    first.reference = "PAN-2026-0001";
    first.accountEmail = QString("commandes@lemoine.example");
    B2bCart second;
    second.id = 2;
    second.reference = "DEV-2026-0001";
    QList<B2bCart> carts{first, second};
    // The second cart has no account email, so the filter has to cope with an absent one while it
    // matches references.
    EXPECT_EQ(customerB2b::filterCarts(carts, " dev-2026 ").size(), 1);
    EXPECT_EQ(customerB2b::filterCarts(carts, "COMMANDES").first().id, 1);

    B2bCart changed = second;
    changed.lines = {B2bCartLine{}};
    // The match is by id: the changed copy has id 2, so it takes the place of the cart at index 1
    // and brings its one line along.
    EXPECT_TRUE(customerB2b::replaceCart(carts, changed));
    EXPECT_EQ(carts[1].lines.size(), 1);
    changed.id = 99;
    // An unknown id returns false and appends nothing, so the list still holds two carts.
    EXPECT_FALSE(customerB2b::replaceCart(carts, changed));
    EXPECT_EQ(carts.size(), 2);
}

TEST(CustomerB2bRules, ACartsLastUpdateFallsBackOnItsCreation)
{
    B2bCart cart;
    EXPECT_EQ(customerB2b::lastUpdateText(cart), QString());
    cart.createDate = ZavoDateTime::local(2026, 2, 10, 9, 5);
    EXPECT_EQ(customerB2b::lastUpdateText(cart), "10/02/2026 09:05");
    // Once an activity date is set it wins; the creation date serves only while there is none.
    cart.lastActivityDate = ZavoDateTime::local(2026, 3, 1, 17, 30);
    EXPECT_EQ(customerB2b::lastUpdateText(cart), "01/03/2026 17:30");
}

TEST(CustomerB2bRules, LinesAreListedByPosition)
{
    B2bCart cart;
    // The lines go in as 3, 1, 2, so a list left in insertion order would fail the check.
    for (const qint64 position : {3, 1, 2}) {
        B2bCartLine line;
        line.id = position * 10;
        line.position = position;
        cart.lines.append(line);
    }
    QList<qint64> order;
    for (const B2bCartLine &line : B2bCartContentPage::sortedLines(cart))
        order << line.position;
    EXPECT_EQ(order, (QList<qint64>{1, 2, 3}));
}

class CustomerB2bWrites : public zavo::test::ApiTestFixture
{};

TEST_F(CustomerB2bWrites, ADeletionOrAPasswordTookOnlyOnATrueAnswer)
{
    struct Case
    {
        const char *name;
        std::optional<bool> response;
        bool refused;
        bool took;
    } cases[] = {
        {"true", true, false, true},
        {"false", false, false, false},
        {"no answer", std::nullopt, false, false},
        {"refused", std::nullopt, true, false},
    };
    QWidget tab;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The spy is emptied for each row, otherwise the notification of one row would count in
        // the next.
        spy = {};
        ZavoResponseDTO<bool> answer;
        if (c.refused)
            answer = ZavoResponseDTO<bool>::fromMessage("ACCESS_DENIED", "Refused");
        // The response is set after the refusal is built, so the refused row carries an error and
        // no value. Only that row notifies; a false or absent answer fails silently, and the
        // caller learns of it from the returned false.
        answer.response = c.response;
        EXPECT_EQ(customerB2b::writeTook(answer, &tab), c.took);
        EXPECT_EQ(spy.notifications.size(), c.refused ? 1 : 0);
    }
}

} // namespace
