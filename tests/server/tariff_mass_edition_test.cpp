// What the tariff pages rely on from the local server: a customer's tariff
// mailed directly goes to its contacts that take tariffs, and a customer
// without one is refused; a line's specific pricing can be cleared; a line's
// product comes with what the price engine reads of it; a tariff that prices
// customers is kept.
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

// Signs in as admin before each test, so a refusal seen here comes from the request itself and not
// from a missing session.
class TariffServerTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // The document type and the customer's id travel in the query, and the body holds only the
    // format. The answer is returned unchecked, so a caller can look at its status for a mail that
    // goes out or at its cause for one that is refused.
    Answer mailTariff(long long customerId)
    {
        return send("POST",
                    "/Mail/DirectSendMail",
                    json{{"format", "PDF"}},
                    {{"type_doc", "CUSTOMER_TARIFF"}, {"data_id", std::to_string(customerId)}});
    }
    // Runs the edit on a copy of the customer and puts the copy back right in the store, without a
    // request, so no route has a say in what the contacts become. The customer must exist, as the
    // result of the find is dereferenced at once.
    void editContacts(long long customerId, const std::function<void(json &)> &edit)
    {
        json customer = *engine.state().store.find("Customer", customerId);
        for (json &contact : customer["contacts"])
            edit(contact);
        engine.state().store.put("Customer", customer);
    }
};

TEST_F(TariffServerTest, ACustomerTariffIsMailedToItsTariffContactsOnly)
{
    // Counted before the first mail, so the checks hold whatever the outbox starts with.
    const long long queued = engine.state().store.count("MailOutbox");
    const Answer sent = mailTariff(1);
    ASSERT_EQ(sent.status, 200) << sent.body.dump();
    ASSERT_EQ(engine.state().store.count("MailOutbox"), queued + 1);
    json last;
    // The loop keeps the last entry the store yields, so the checks below rely on the new mail
    // coming last.
    for (const auto &entry : engine.state().store.all("MailOutbox"))
        last = entry;
    const json &to = last["content"]["to"];
    ASSERT_EQ(to.size(), 1u);
    EXPECT_EQ(to[0]["address"], "julien.moreau@boulangerie.fr");
    EXPECT_EQ(last["content"]["attachments"].size(), 1u);
    EXPECT_EQ(last["parameters"]["format"], "PDF");

    struct Case
    {
        const char *name;
        std::function<void(json &)> edit;
        const char *cause;
    };
    // Each edit is applied to every contact of the customer, so no contact is left that could
    // still receive the mail.
    const Case refused[] = {
        {"no contact takes tariffs", [](json &c) { c["emailTariff"] = false; }, "MAIL_NO_RECIPIENT"},
        {"a blank address", [](json &c) { c["email"] = "  "; }, "MAIL_NO_RECIPIENT"},
        {"an address no mail can go to",
         [](json &c) { c["email"] = "a@@b.fr"; },
         "MAIL_ADDRESS_INVALID"},
    };
    // A copy by value: the loop overwrites the stored customer in each case and needs the first
    // state to go back to.
    const json stored = *engine.state().store.find("Customer", 2);
    for (const Case &c : refused) {
        engine.state().store.put("Customer", stored); // each case on the stored contacts
        editContacts(2, c.edit);
        EXPECT_EQ(mailTariff(2).cause(), c.cause) << c.name;
    }
    // Still one more than at the start: the mail to customer 1 is there and the three refusals
    // queued nothing.
    EXPECT_EQ(engine.state().store.count("MailOutbox"), queued + 1);
}

TEST_F(TariffServerTest, ALineUpdateWithoutKindClearsTheSpecificPricing)
{
    // The line is sent as an UPDATE with its kind and its values null. The keys "reference" and
    // "offCatalogMode" are left out of the body on purpose of the last two checks.
    const json body{{"tariffId", 88},
                    {"name", "Tarif de base"},
                    {"coefficient", 1.1},
                    {"unitId", 1},
                    {"transportValue", 0.15},
                    {"brokerageValue", 0.05},
                    {"productTariffs",
                     json::array({{{"productId", 3},
                                   {"specificType", nullptr},
                                   {"fixedTariff", nullptr},
                                   {"specificCoefficient", nullptr},
                                   {"addedAmount", nullptr},
                                   {"action", "UPDATE"}}})}};
    ASSERT_EQ(send("PUT", "/Tariff/Update", body).status, 200);
    const Answer line = send("GET",
                             "/Tariff/TariffProduct/GetByProductId",
                             nullptr,
                             {{"tariff_id", "88"}, {"product_id", "3"}});
    ASSERT_EQ(line.status, 200);
    EXPECT_TRUE(line.response()["specificType"].is_null());
    EXPECT_TRUE(line.response()["specificCoefficient"].is_null());
    const json tariff = send("GET", "/Tariff/GetById", nullptr, {{"id", "88"}}).response();
    // Neither key was in the body, so "BASE" and "ALLOWED" read back here show that an update
    // keeps what it is not told about.
    EXPECT_EQ(tariff["reference"], "BASE");
    EXPECT_EQ(tariff["offCatalogMode"], "ALLOWED");
}

// The tariff's fees apply to a product whose sale unit has the tariff's cost
// unit base: a line's product carries that unit, with its base tariff.
TEST_F(TariffServerTest, ALineCarriesItsProductWithItsSaleUnitAndBaseTariff)
{
    const Answer one = send("GET",
                            "/Tariff/TariffProduct/GetByProductId",
                            nullptr,
                            {{"tariff_id", "88"}, {"product_id", "3"}});
    ASSERT_EQ(one.status, 200);
    const Answer page = send("POST",
                             "/Tariff/TariffProduct/Search",
                             json{{"tariffId", 88}, {"_Page", 1}, {"_Take", 100}});
    ASSERT_EQ(page.status, 200);
    // Stays a null value if no line of the page is for product 3, which the is_object check then
    // catches before the fields are read.
    json searched;
    for (const json &line : page.response()["dataList"])
        if (line["productId"] == 3)
            searched = line;
    ASSERT_TRUE(searched.is_object());
    // The same line is read by two routes, alone and in a page, and both must nest the product in
    // the same way.
    for (const json &line : {one.response(), searched}) {
        const json &product = line["product"];
        EXPECT_EQ(product["defaultSellUnit"]["id"], 1);
        EXPECT_EQ(product["defaultSellUnit"]["baseUnit"], "W");
        EXPECT_EQ(product["tariffBase"]["tariff"], 18.5);
    }
    const json tariff = send("GET", "/Tariff/GetById", nullptr, {{"id", "88"}}).response();
    EXPECT_EQ(tariff["unitBase"], "W");
}

TEST_F(TariffServerTest, ATariffThatPricesCustomersIsNotDeleted)
{
    const Answer refused = send("DELETE", "/Tariff/Delete", nullptr, {{"id", "88"}});
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.cause(), "TARIFF_IN_USE");
    EXPECT_EQ(send("GET", "/Tariff/GetById", nullptr, {{"id", "88"}}).status, 200);
    // The lines are checked apart from the tariff, since a refusal that came after they were
    // removed would still let GetById answer 200.
    const Answer lines = send("POST", "/Tariff/TariffProduct/Search", json{{"tariffId", 88}});
    EXPECT_GT(lines.response()["totalListCount"].get<int>(), 0);
}

} // namespace
} // namespace zavo::server::testing
