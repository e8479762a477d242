// The company registry stand-in and the customers dashboard figures.
#include "server_fixture.h"

#include <set>

namespace zavo::server::testing {
namespace {

// Every test here starts with an admin session, because SetUp runs before each test body. The
// lookups then pass or fail on the query alone, and the one test about sessions has to hand over a
// token of its own.
class CompanyRegistryTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // Collects the SIRET of each firm's siege, in the order of the answer, so a comparison with
    // the result also checks the order. It uses EXPECT because gtest's ASSERT macros can't be used
    // in a function that returns a value; a wrong status is recorded and the reading goes on.
    std::vector<std::string> siretsFound(const char *path, const char *key, const std::string &value)
    {
        const Answer answer = send("GET", path, nullptr, {{key, value}});
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        std::vector<std::string> sirets;
        for (const auto &firm : answer.response())
            sirets.push_back(firm["siege"]["siret"].get<std::string>());
        return sirets;
    }
};

TEST_F(CompanyRegistryTest, ARegistrationNumberOrANameFindsItsEstablishments)
{
    using Sirets = std::vector<std::string>;
    struct Case
    {
        const char *path;
        const char *key;
        std::string value;
        Sirets expected;
    };
    const char *bySiret = "/Government/SearchFromSiret";
    const char *byName = "/Government/SearchFromName";
    // A fourteen-digit number has to match whole: 52345678900099 starts with the known 523456789
    // but finds nothing. Blanks around a number are ignored and an empty value finds nothing. The
    // two paths aren't symmetric: the siret one also takes a name, while the name one finds
    // nothing for a number.
    const Case cases[] = {
        {bySiret, "siret", "41234567800012", {"41234567800012"}},
        // A SIREN names the company: every establishment of it.
        {bySiret, "siret", "523456789", {"52345678900015", "52345678900031"}},
        {bySiret, "siret", "52345678900099", {}},
        {bySiret, "siret", " 41234567800012 ", {"41234567800012"}},
        {bySiret, "siret", "", {}},
        // Names match in any case, on the full or the registered name.
        {bySiret, "siret", "boucherie", {"52345678900015", "52345678900031"}},
        {byName, "name", "Maree du port", {"41234567800012"}},
        {byName, "name", "DUBOIS", {"81234567000019"}},
        {byName, "name", "NOBODY", {}},
        {byName, "name", "523456789", {}},
    };
    // EXPECT lets the remaining cases run after a mismatch, and the message tells which path and
    // value failed.
    for (const Case &c : cases)
        EXPECT_EQ(siretsFound(c.path, c.key, c.value), c.expected) << c.path << " " << c.value;
}

TEST_F(CompanyRegistryTest, AFirmComesInTheRegistryShape)
{
    const Answer answer
        = send("GET", "/Government/SearchFromSiret", nullptr, {{"siret", "41234567800012"}});
    ASSERT_EQ(answer.status, 200);
    const json &firm = answer.response().at(0);
    // The firm is const, and reading an absent key with operator[] isn't allowed there, so absence
    // is tested with contains.
    EXPECT_FALSE(firm.contains("id"));
    EXPECT_EQ(firm["natureJuridique"], "5499");
    EXPECT_EQ(firm["siege"]["complementAdresse"], "BATIMENT B");
    EXPECT_EQ(firm["dirigeants"][0]["typeDirigeant"], "personne physique");
}

TEST_F(CompanyRegistryTest, AnAnswerListsTheEstablishmentsThatMatchTheNumber)
{
    struct Case
    {
        std::string asked;
        std::size_t firms;
        std::vector<std::string> matching; // of every firm found
    };
    // A full SIRET gives one firm that lists just that establishment. The nine digits 300123456
    // give three firms, one for each establishment, and each of them lists all three numbers in
    // the same order.
    const Case cases[] = {
        {"30012345600035", 1, {"30012345600035"}},
        {"300123456", 3, {"30012345600027", "30012345600035", "30012345600043"}},
        {"41234567800012", 1, {"41234567800012"}},
    };
    for (const Case &c : cases) {
        const Answer answer
            = send("GET", "/Government/SearchFromSiret", nullptr, {{"siret", c.asked}});
        ASSERT_EQ(answer.status, 200) << answer.body.dump();
        // The size is checked before the loop, since an empty answer would otherwise run no check
        // below and pass.
        ASSERT_EQ(answer.response().size(), c.firms) << c.asked;
        for (const auto &firm : answer.response()) {
            std::vector<std::string> sirets;
            for (const auto &establishment : firm["matchingEtablissements"])
                sirets.push_back(establishment["siret"].get<std::string>());
            EXPECT_EQ(sirets, c.matching) << c.asked;
        }
    }
}

TEST_F(CompanyRegistryTest, AFirmCarriesItsFiguresOfficersAndFurtherFacts)
{
    const Answer answer
        = send("GET", "/Government/SearchFromSiret", nullptr, {{"siret", "30012345600027"}});
    ASSERT_EQ(answer.status, 200);
    const json &firm = answer.response().at(0);
    EXPECT_EQ(firm["siren"], "300123456");
    // This counts the establishments of the whole company, not the matches: the search named one
    // SIRET and the figure is still 3.
    EXPECT_EQ(firm["nombreEtablissements"], 3);
    EXPECT_EQ(firm["finances"].size(), 2u);
    EXPECT_TRUE(firm["finances"]["2023"]["ca"].is_number_integer());
    EXPECT_TRUE(firm["siege"]["estSiege"].get<bool>());
    const json &authority = firm["complements"]["collectiviteTerritoriale"];
    EXPECT_EQ(authority["niveau"], "commune");
    EXPECT_EQ(authority["elus"].size(), 2u);

    // Each matching establishment has every key of the registry's record, in its order.
    const json &establishment = firm["matchingEtablissements"].at(0);
    // This must stop the test on a mismatch, because stepping back from end() below needs a
    // non-empty object. Together with the first and last key, the count pins the record without
    // listing all its keys.
    ASSERT_EQ(establishment.size(), 27u);
    EXPECT_EQ(establishment.begin().key(), "activitePrincipale");
    EXPECT_EQ((--establishment.end()).key(), "trancheEffectifSalarie");
    EXPECT_TRUE(establishment.contains("ancienSiege"));
    EXPECT_EQ(establishment["siret"], "30012345600027");
    EXPECT_EQ(establishment["libelleCommune"], "LILLE");
}

TEST_F(CompanyRegistryTest, TheLookUpNeedsASession)
{
    // The last argument is sent in place of the admin's token. The SIRET is one that finds a firm
    // in the tests above, so the 401 comes from the token and not from the query.
    const Answer answer = send("GET",
                               "/Government/SearchFromSiret",
                               nullptr,
                               {{"siret", "41234567800012"}},
                               std::string("not-a-token"));
    EXPECT_EQ(answer.status, 401);
}

// The tests write customers and orders straight into the engine's store, then read the figures
// through the dashboard's own path, before and after the change.
class CustomerDashboardTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    json figures()
    {
        const Answer answer = send("GET", "/Dashboard/Customer");
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.response();
    }

    // Copies the first sale in the store so that the fields not set here are filled in, which
    // means that at least one sale must exist. The header's type is ORDER whatever is passed:
    // "QUOTE" only changes the status to Q, and any other value gives O.
    void putOrder(long long customerId, const std::string &type, const std::string &created)
    {
        auto &store = engine.state().store;
        json header = store.all("Sale").front();
        // The counter goes up before use, giving 900001, 900002 and so on, so one order doesn't
        // replace another in the store.
        header["id"] = 900000 + (++m_orders);
        // A quote is an order document at the quote stage.
        header["type"] = "ORDER";
        header["status"] = type == "QUOTE" ? "Q" : "O";
        header["customerId"] = customerId;
        header["createDate"] = created;
        store.put("Sale", header);
    }

    // Counts back from the engine's clock, not the machine's, in blocks of 24 hours: 20 days is
    // 480 hours.
    std::string daysAgo(int days)
    {
        return Clock::iso(engine.state().clock.now() - std::chrono::hours(24 * days));
    }

    int m_orders = 0;
};

TEST_F(CustomerDashboardTest, FiguresFollowTheCustomersAndTheirOrders)
{
    auto &store = engine.state().store;
    // A quiet folder: no order at all, so each count below is the test's own.
    for (const auto &header : store.all("Sale"))
        if (header != store.all("Sale").front())
            store.remove("Sale", header["id"].get<long long>());
    // The first sale is kept because putOrder needs one to copy. Turned into a quote, it stays out
    // of the order figures, which the zero below confirms.
    json first = store.all("Sale").front();
    first["type"] = "QUOTE";
    store.put("Sale", first);

    const json before = figures();
    EXPECT_EQ(before["customerOrderingNumber"], 0);

    // The loop has no break, so the last customer that fits is taken; a missing accountingStatus
    // reads as "A". Customer 3 is left out because it is set to active below, which would undo the
    // block and the expected drop of one.
    json blocked;
    for (const auto &customer : store.all("Customer"))
        if (customer.value("accountingStatus", json("A")) != json("B") && customer["id"] != 3)
            blocked = customer;
    // Still null if no customer fitted.
    ASSERT_TRUE(blocked.is_object());
    blocked["accountingStatus"] = "B";
    store.put("Customer", blocked);
    json created = store.find("Customer", 3).value();
    // Compares year and month, the first seven characters, as in "2026-12". It has to be read
    // before createDate is overwritten: a customer already created this month adds nothing to the
    // monthly figure, any other adds one.
    const bool alreadyThisMonth = created["createDate"].get<std::string>().substr(0, 7)
                                  == daysAgo(0).substr(0, 7);
    created["createDate"] = daysAgo(0);
    created["accountingStatus"] = "A";
    store.put("Customer", created);

    putOrder(5, "ORDER", daysAgo(1));
    putOrder(5, "ORDER", daysAgo(2));  // the same customer counts once
    putOrder(6, "ORDER", daysAgo(20)); // within the month, not the week
    putOrder(7, "ORDER", daysAgo(90)); // an order, but not a recent one
    putOrder(8, "QUOTE", daysAgo(1));  // quotes are not orders

    const json after = figures();
    // The customer figures are compared with the earlier reading because the store has customers
    // of its own; the order figures started from zero and can be given outright.
    EXPECT_EQ(after["customerActifNumber"], before["customerActifNumber"].get<int>() - 1);
    EXPECT_EQ(after["customerActifNumberThisMonth"],
              before["customerActifNumberThisMonth"].get<int>() + (alreadyThisMonth ? 0 : 1));
    // Customers 5, 6 and 7 have orders, which makes 3. Only customer 5 ordered within the week,
    // and customers 5 and 6 within the month. Customer 8 has just a quote and appears in none of
    // them.
    EXPECT_EQ(after["customerOrderingNumber"], 3);
    EXPECT_EQ(after["customerOrderingNumberInWeek"], 1);
    EXPECT_EQ(after["customerOrderingNumberInMonth"], 2);
}

} // namespace
} // namespace zavo::server::testing
