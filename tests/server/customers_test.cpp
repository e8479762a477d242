/*
 * Sends requests to the customer routes as a signed-in admin and checks the answers together with
 * what a later read gives back. The update tests start from a read customer, turn it into the body
 * a client would send, change or mark parts of it, and compare the result with the reading taken
 * before. The expected values lean on the demo customers, 26 of them with C0027 as the next free
 * code, so a change to the demo data shows up here. A reading meant for comparison has to be taken
 * before the write.
 */
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

// GoogleTest builds a new fixture object for each test, so the sign-in runs before every one and
// no test relies on the session of another.
class CustomersTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // Returned by value, so a kept result is a snapshot that later updates do not touch; the tests
    // compare such snapshots from before and after a write.
    json customer(long long id)
    {
        return send("GET", "/Customer/GetById", nullptr, {{"id", std::to_string(id)}}).response();
    }

    // The update body a client makes of a read customer.
    static json updateBody(const json &read)
    {
        json body = read;
        // A read names the customer's number id, while the update names it customerId. The value
        // is taken from read, which the erase on the copy leaves whole.
        body.erase("id");
        body["customerId"] = read["id"];
        body["updateOrders"] = false;
        return body;
    }

    // The pointer leads into items, so the array must outlive it; null means that no element has
    // the number. After an update, elements are looked up this way because a removal shifts the
    // positions.
    static const json *byId(const json &items, long long id)
    {
        for (const auto &item : items)
            if (item["id"] == id)
                return &item;
        return nullptr;
    }
};

TEST_F(CustomersTest, DemoCustomersComeWithTheirSubRecordsAndDisplayRecords)
{
    const Answer all = send("POST",
                            "/Customer/Search",
                            {{"_Page", 1}, {"_Take", 10}, {"_SortBy", {{"code", "ASC"}}}});
    ASSERT_EQ(all.status, 200);
    // The total counts every match and not just the page: 26 customers are found while _Take lets
    // 10 through.
    EXPECT_EQ(all.response()["totalListCount"], 26);
    ASSERT_EQ(all.response()["dataList"].size(), 10u);
    const json &first = all.response()["dataList"][0];
    EXPECT_EQ(first["code"], "C0001");
    EXPECT_EQ(first["country"]["code"], "FR");
    EXPECT_EQ(first["representative"]["code"], "operator");
    EXPECT_EQ(first["paymentConditions"]["actif"], true);
    EXPECT_EQ(first["orderLanguage"]["identifier"], 1);
    EXPECT_EQ(first["isSelected"], false);
    ASSERT_FALSE(first["contacts"].empty());
    EXPECT_EQ(first["contacts"][0]["action"], "");
    EXPECT_TRUE(first["contacts"][0]["service"].is_object());
    const json &address = first["addresses"][0];
    EXPECT_EQ(address["deliveryDays"].size(), 7u);
    EXPECT_FALSE(
        address["deliveryRound"].contains("listIdentifier")); // shaped as an item, nothing more
    // Each delivery day points back to its address, a link that the server has to rebuild when an
    // address is added by an update.
    EXPECT_EQ(address["deliveryDays"][0]["addressId"], address["id"]);

    const Answer byCode = send("GET", "/Customer/GetByCode", nullptr, {{"code", "C0012"}});
    ASSERT_EQ(byCode.status, 200);
    EXPECT_EQ(byCode.response()["id"], 12);
    // An unknown code is a 404, not a 200 with an empty answer.
    EXPECT_EQ(send("GET", "/Customer/GetByCode", nullptr, {{"code", "NOPE"}}).status, 404);
}

TEST_F(CustomersTest, SearchesByTextCodesOfValueListsAndSnakeCaseSortColumns)
{
    // Gives the codes in the order of the answer, so the comparisons below check the sorting too.
    // The status is checked with EXPECT because ASSERT returns without a value, which a lambda
    // that returns a vector cannot do.
    auto codes = [&](const json &body) {
        std::vector<std::string> found;
        const Answer answer = send("POST", "/Customer/Search", body);
        EXPECT_EQ(answer.status, 200) << body.dump();
        for (const auto &c : answer.response()["dataList"])
            found.push_back(c["code"]);
        return found;
    };
    EXPECT_EQ(codes({{"search", "Brasserie Marseille"}}), std::vector<std::string>{"C0006"});
    // A null list of families sets no filter: the customer is still found by its company name
    // alone.
    EXPECT_EQ(codes({{"company_name", "hypermarché"}, {"families", nullptr}}),
              std::vector<std::string>{"C0016"});
    // Descending names put C0024 before C0016, which neither a sort by code nor an ignored
    // direction would give.
    EXPECT_EQ(codes({{"families", {"WHOLESALE"}}, {"_SortBy", {{"company_name", "DESC"}}}}),
              (std::vector<std::string>{"C0024", "C0016"}));
    // A family code that does not exist matches nobody; it must not drop the filter and list
    // everyone.
    EXPECT_TRUE(codes({{"families", {"NO_SUCH_FAMILY"}}}).empty());
    EXPECT_EQ(codes({{"country", "BE"}}), std::vector<std::string>{"C0023"});
    EXPECT_EQ(codes({{"accounting_account", "411C0003"}}), std::vector<std::string>{"C0003"});
    // An unknown sort column is refused rather than skipped, so a client learns of a misspelt
    // name.
    EXPECT_EQ(send("POST", "/Customer/Search", {{"_SortBy", {{"no_such_column", "ASC"}}}}).status,
              400);
}

// One update body edits a contact, adds an address and deletes another:
// exactly that reaches the stored customer; an address is removed by its
// mark only, whatever its name says.
TEST_F(CustomersTest, UpdatesMergeSubListsByActionAndNumberNewElements)
{
    const json before = customer(4); // two addresses, two contacts
    ASSERT_EQ(before["addresses"].size(), 2u);
    // The numbers are noted before the update, as the positions in the lists change with it.
    const long long kept = before["addresses"][0]["id"];
    const long long dropped = before["addresses"][1]["id"];
    const long long edited = before["contacts"][1]["id"];

    json body = updateBody(before);
    body["contacts"][1]["action"] = "UPDATE";
    body["contacts"][1]["email"] = "nouveau@hotel.fr";
    body["addresses"][0]["name"] = "Renamed but unmarked";
    body["addresses"][1]["action"] = "DELETE";
    // The new address starts as a copy of a stored one, so everything that ties it to the original
    // is reset: its own number, and below the number and address of each of its days.
    json added = before["addresses"][0];
    added["id"] = 0;
    added["action"] = "CREATE";
    added["mainAddress"] = false;
    added["name"] = "Annexe";
    for (auto &day : added["deliveryDays"]) {
        day["id"] = 0;
        day["addressId"] = 0;
    }
    body["addresses"].push_back(added);

    const Answer saved = send("PUT", "/Customer/Update", body);
    ASSERT_EQ(saved.status, 200) << saved.body.dump();
    const json after = customer(4);
    // The answer to an update is the customer as stored, equal to a fresh read, new numbers
    // included.
    EXPECT_EQ(after, saved.response());
    // Two addresses, less the deleted one, plus the created one, make two again; the count alone
    // proves nothing, hence the lookups by number.
    ASSERT_EQ(after["addresses"].size(), 2u);
    EXPECT_NE(byId(after["addresses"], kept), nullptr);
    EXPECT_EQ(byId(after["addresses"], dropped), nullptr);
    EXPECT_EQ((*byId(after["addresses"], kept))["name"],
              before["addresses"][0]["name"]); // unmarked: left as stored
    const json &annexe = after["addresses"][1];
    EXPECT_EQ(annexe["name"], "Annexe");
    // The new number lies above that of the deleted address, so a number that was just freed is
    // not given out again.
    EXPECT_GT(annexe["id"].get<long long>(), dropped);
    EXPECT_EQ(annexe["customerId"], 4);
    for (const auto &day : annexe["deliveryDays"]) {
        EXPECT_EQ(day["addressId"], annexe["id"]);
        EXPECT_GT(day["id"].get<long long>(), 0);
    }
    EXPECT_EQ((*byId(after["contacts"], edited))["email"], "nouveau@hotel.fr");
    EXPECT_EQ(after["contacts"].size(), before["contacts"].size());

    // Deleting a contact reaches the store; a mark naming nothing stored is refused.
    json remove = updateBody(after);
    remove["contacts"][0]["action"] = "DELETE";
    ASSERT_EQ(send("PUT", "/Customer/Update", remove).status, 200);
    EXPECT_EQ(customer(4)["contacts"].size(), before["contacts"].size() - 1);
    // The same body is sent again on purpose: its first contact was deleted by the request before,
    // so the mark now names a number that the store no longer holds. The refusal must leave the
    // contact count as it was.
    remove["contacts"][0]["action"] = "UPDATE";
    EXPECT_EQ(send("PUT", "/Customer/Update", remove).status, 400);
    EXPECT_EQ(customer(4)["contacts"].size(), before["contacts"].size() - 1);
}

TEST_F(CustomersTest, CreationNumbersCodesAndAccountsAndRefusesATakenCode)
{
    // The code and the accounting account are null, which asks the server to number them. The
    // contact and the address carry id 0 and no customerId, as the customer has no number yet.
    json body{{"code", nullptr},
              {"companyName", "Le Comptoir"},
              {"vatApplianceId", 83},
              {"accountingAccount", nullptr},
              {"depositAccountingAccount", ""},
              {"billingDirect", false},
              {"regroupDeliveryNoteInInvoice", true},
              {"contacts",
               json::array(
                   {{{"id", 0}, {"action", ""}, {"mainContact", true}, {"firstname", "Paul"}}})},
              {"addresses",
               json::array({{{"id", 0},
                             {"action", ""},
                             {"mainAddress", true},
                             {"name", "Le Comptoir"},
                             {"deliveryDays", json::array()}}})}};
    const Answer created = send("POST", "/Customer/New", body);
    ASSERT_EQ(created.status, 200) << created.body.dump();
    const json &c = created.response();
    // The demo codes end at C0026, so the next is C0027, and both accounts are made of a prefix
    // and that code: 411 and 419 before C0027.
    EXPECT_EQ(c["code"], "C0027");
    EXPECT_EQ(c["accountingAccount"], "411C0027");
    EXPECT_EQ(c["depositAccountingAccount"], "419C0027");
    // Neither the accounting status nor the next flag is in the body; creation fills them in.
    EXPECT_EQ(c["accountingStatus"], "A");
    EXPECT_EQ(c["exo262ter"], false);
    EXPECT_GT(c["contacts"][0]["id"].get<long long>(), 0);
    EXPECT_EQ(c["contacts"][0]["customerId"], c["id"]);
    EXPECT_GT(c["addresses"][0]["id"].get<long long>(), 0);

    // This is the code just given out, so typing it by hand must collide; a free code such as
    // TYPED is kept as typed.
    body["code"] = "C0027";
    EXPECT_EQ(send("POST", "/Customer/New", body).cause(), "ALREADY_EXISTS");
    body["code"] = "TYPED";
    EXPECT_EQ(send("POST", "/Customer/New", body).response()["code"], "TYPED");
    body.erase("vatApplianceId");
    EXPECT_EQ(send("POST", "/Customer/New", body).status, 400);

    // The code is checked on update as well: C0002 belongs to another customer.
    json rename = updateBody(customer(1));
    rename["code"] = "C0002";
    EXPECT_EQ(send("PUT", "/Customer/Update", rename).cause(), "ALREADY_EXISTS");
}

// The texts a list shows are texts, its flags true or false, its amounts
// numbers and the records a customer names are named by their numbers:
// another type there would be stored, and every page of customers holding
// it would then fail to decode.
TEST_F(CustomersTest, ANameCodeOrRecordOfAnotherTypeIsRefusedAndTheListStillReads)
{
    const json created{{"companyName", "Le Comptoir"}, {"vatApplianceId", 83}};
    // A row gives a label, whether the value goes into an update (true) or a creation (false), the
    // key, the wrong value and, for keys that are not texts, the type the refusal should name.
    const TypeCase cases[] = {
        {"a new customer named by a number", false, "companyName", 5},
        {"a new customer's town as an object", false, "city", {{"name", "Lyon"}}},
        {"a code changed to a number", true, "code", 42},
        {"a trade name changed to a list", true, "commercialName", {"A", "B"}},
        {"a postcode changed to a number", true, "zipcode", 69001},
        {"a family named by its code", true, "familyId", "RETAIL", "a whole number"},
        {"a new customer's tariff as its record", false, "tariffId", {{"id", 88}}, "a whole number"},
        {"a representative as a fraction", true, "representativeId", 2.5, "a whole number"},
        {"a phone number sent as a number", true, "phone", 612345678},
        {"a blocking status as a number", true, "accountingStatus", 1},
        {"a direct billing sent as 1", true, "billingDirect", 1, "true or false"},
        {"a new customer's delivery address flag as a text",
         false,
         "deliveryAddressEqual",
         "true",
         "true or false"},
        {"a credit limit sent as a text", true, "accountingMaxBalance", "5000", "a number"},
        {"an invoice's copies as a fraction", true, "printCopiesInvoice", 1.5, "a whole number"},
    };
    // Taken before the refusals, the snapshot and the total show afterwards that no refused update
    // changed customer 1 and no refused creation was stored.
    const json before = customer(1);
    const json count = send("POST", "/Customer/Search", {{"_Page", 1}, {"_Take", 1}})
                           .response()["totalListCount"];
    expectTypesRefused("/Customer", created, updateBody(before), cases);
    EXPECT_EQ(customer(1), before);
    EXPECT_EQ(send("POST", "/Customer/Search", {{"_Page", 1}, {"_Take", 1}})
                  .response()["totalListCount"],
              count);

    json cleared = updateBody(before);
    cleared["commercialName"] = nullptr;
    cleared["subFamilyId"] = nullptr;
    cleared["accountingMaxBalance"] = nullptr;
    EXPECT_EQ(send("PUT", "/Customer/Update", cleared).status, 200)
        << "a text, an amount or a record may be emptied to null";
    // Read afresh, because the update above changed the customer; a body made from the older
    // snapshot would put the cleared values back.
    json typed = updateBody(customer(1));
    typed["billingDirect"] = true;
    // An amount may have a fraction, whereas the number of copies must be whole: 1.5 copies were
    // refused above.
    typed["accountingMaxBalance"] = 5000.5;
    typed["printCopiesInvoice"] = 2;
    EXPECT_EQ(send("PUT", "/Customer/Update", typed).status, 200) << "each of its own type";
    EXPECT_EQ(customer(1)["accountingMaxBalance"], 5000.5);
}

TEST_F(CustomersTest, CustomersWithoutTariffRecipientsAndDeletion)
{
    json noMail = updateBody(customer(5));
    for (auto &contact : noMail["contacts"]) {
        // Without the mark the contact would be left as stored and the changed flag would not
        // arrive.
        contact["action"] = "UPDATE";
        contact["emailTariff"] = false;
    }
    ASSERT_EQ(send("PUT", "/Customer/Update", noMail).status, 200);
    // Customer 5 has just lost its recipients, and 999 does not exist, which counts as having
    // none; 3 and 9 still have one and are left out.
    EXPECT_EQ(send("POST", "/Customer/GetIdWithoutMailDestination", json::array({3, 5, 9, 999}))
                  .response(),
              json::array({5, 999}));
    EXPECT_EQ(send("POST", "/Customer/GetIdWithoutMailDestination", json::array()).response(),
              json::array());
    // The route takes an array of numbers; an object is refused even when it holds an id.
    EXPECT_EQ(send("POST", "/Customer/GetIdWithoutMailDestination", {{"id", 1}}).status, 400);

    EXPECT_EQ(send("DELETE", "/Customer/Delete", json(7), {{"id", "7"}}).response(), true);
    EXPECT_EQ(send("GET", "/Customer/GetById", nullptr, {{"id", "7"}}).status, 404);
}

} // namespace
} // namespace zavo::server::testing
