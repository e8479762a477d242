/*
 * Sends writes to the server and inspects the audit events they leave in the store. The tests
 * share one pattern: note the highest event id, send a request, then collect the events with a
 * higher id. This depends on new events getting larger ids than the old ones. The events are read
 * straight from the engine's store, so the checks need no further request. Accepted writes,
 * refused or unchanging ones, and a removal that touches two tables are covered in turn.
 */
#include "json_values.h"
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

// Writes made by the custom handlers (not the generic routes) must leave
// exactly one audit event each, and never a password in any form.
class AuditCoverageTest : public EngineTest
{
protected:
    // The events are expected to name user 1, so each test signs in before it sends anything.
    void SetUp() override { signInAdmin(); }

    long long lastEventId()
    {
        // Scans for the maximum, so the store's order does not matter: ids 4, 9 and 7 give 9. An
        // empty log gives 0, and an id that cannot be read as an integer counts as 0.
        long long last = 0;
        for (const auto &event : engine.state().store.all("AuditEvent"))
            last = std::max(last, integerValue(event["id"]).value_or(0));
        return last;
    }

    std::vector<json> eventsAfter(long long id)
    {
        // The comparison is strict: after a mark of 9, event 9 is left out and event 10 is kept.
        // Events stay in the order in which the store lists them.
        std::vector<json> events;
        for (const auto &event : engine.state().store.all("AuditEvent"))
            if (integerValue(event["id"]).value_or(0) > id)
                events.push_back(event);
        return events;
    }

    // Every secret the test sent or the store derived from it.
    std::vector<std::string> secrets{demoDigest("first-pw"), demoDigest("second-pw")};
};

TEST_F(AuditCoverageTest, EachCustomHandlerWriteLeavesOneEventOfItsTableAndNoSecret)
{
    // Created ahead of the loop to give the "unit deleted" case something to delete. Its own event
    // falls before the first mark and is not counted.
    const Answer unit = send("POST",
                             "/Unit/New",
                             {{"code", "DZ"}, {"name", "Dozen"}, {"baseUnit", "U"}});
    ASSERT_EQ(unit.status, 200) << unit.body.dump();
    // dump() writes a numeric id as plain digits, which is the form the query needs.
    const std::string unitId = unit.response()["id"].dump();
    const json storedProfile = *engine.state().store.find("UserProfile", 2);
    ASSERT_FALSE(storedProfile["rights"].empty());
    // A copy from before the cases run. The profile case sends the opposite of its canCreate, so
    // the update really changes something; a write that changes nothing would leave no event to
    // check.
    const json right = storedProfile["rights"][0];

    // Body and query are separate because some routes take their input from one, some from the
    // other, and the value list from both. The last three fields are what the event must say.
    struct Case
    {
        const char *name;
        const char *method;
        const char *path;
        json body;
        QueryMap query;
        const char *table;
        const char *action;
        const char *region;
    };
    // The cases run in order on the same engine, so each one sees the writes before it. An UPDATE
    // case must send a value that differs from the stored one. The two setting cases use one route
    // and differ in the expected action: UPDATE for a known key, CREATE for a new one. An edit to
    // a part is expected under its owner: the contact's change under cus_customer, the right's
    // change under usr_profile.
    const std::vector<Case> cases{
        {"user created by an administrator",
         "POST",
         "/User/New",
         {{"username", "newcomer"},
          {"profileId", 2},
          {"firstname", "Nora"},
          {"lastname", "Cole"},
          {"password", demoDigest("first-pw")},
          {"email", ""},
          {"isRepresentative", false},
          {"isDeliverer", false}},
         {},
         "usr_user",
         "CREATE",
         "user"},
        {"user updated with a new password",
         "PUT",
         "/User/SuperUpdate",
         {{"userId", 3},
          {"profileId", 2},
          {"firstname", "Olivier"},
          {"newPassword", demoDigest("second-pw")}},
         {},
         "usr_user",
         "UPDATE",
         "user"},
        {"profile rights updated",
         "PUT",
         "/User/Profile/Update",
         {{"profileId", 2},
          {"rights",
           {{{"action", "UPDATE"},
             {"rightId", right["id"]},
             {"canCreate", !right["canCreate"].get<bool>()},
             {"canRead", true},
             {"canUpdate", false},
             {"canDelete", false},
             {"canExecute", false}}}}},
         {},
         "usr_profile",
         "UPDATE",
         "user"},
        {"delegation created",
         "POST",
         "/RepresentativeDelegation/New",
         {{"id", 0},
          {"userId", 3},
          {"titulaireUserIds", {2, 4}},
          {"startDate", "2027-02-01T00:00:00.000"},
          {"endDate", "2027-02-28T00:00:00.000"},
          {"motif", "Trade fair"}},
         {},
         "usr_delegation",
         "CREATE",
         "delegation"},
        {"value-list item created",
         "POST",
         "/ValueList/New",
         {{"code", "PT"},
          {"name", "Portugal"},
          {"actif", true},
          {"valueItemTrads", {{{"langIdentifier", 2}, {"name", "Portugal"}, {"action", "CREATE"}}}}},
         {{"list_identifier", "COUNTRY"}},
         "cfg_value_item",
         "CREATE",
         "value_list"}, // not the settings' history: items are added from any selector
        {"unit deleted",
         "DELETE",
         "/Unit/Delete",
         nullptr,
         {{"id", unitId}},
         "cfg_unit",
         "DELETE",
         "configuration"},
        {"setting written",
         "PUT",
         "/Configuration/Update",
         nullptr,
         {{"key", "sale.lot_substitution"}, {"value", "audited"}},
         "cfg_setting",
         "UPDATE",
         "configuration"},
        {"new setting written",
         "PUT",
         "/Configuration/Update",
         nullptr,
         {{"key", "sale.audit_probe"}, {"value", "x"}},
         "cfg_setting",
         "CREATE",
         "configuration"},
        {"CRM settings updated",
         "PUT",
         "/Configuration/Crm/Update",
         {{"canChangePrice", true}},
         {},
         "cfg_crm",
         "UPDATE",
         "configuration"},
        {"customer created",
         "POST",
         "/Customer/New",
         {{"code", nullptr},
          {"companyName", "Audit"},
          {"vatApplianceId", 83},
          {"billingDirect", false},
          {"regroupDeliveryNoteInInvoice", false}},
         {},
         "cus_customer",
         "CREATE",
         "customer"},
        {"customer contact edited",
         "PUT",
         "/Customer/Update",
         {{"customerId", 1},
          {"contacts", {{{"id", 1}, {"action", "UPDATE"}, {"email", "audit@example.org"}}}}},
         {},
         "cus_customer",
         "UPDATE",
         "customer"},
        {"supplier created",
         "POST",
         "/Supplier/New",
         {{"code", nullptr},
          {"companyName", "Audit"},
          {"vatApplianceId", 83},
          {"contact", {{"id", 0}}}},
         {},
         "sup_supplier",
         "CREATE",
         "supplier"},
        {"supplier updated",
         "PUT",
         "/Supplier/Update",
         {{"supplierId", 1}, {"city", "Lorient"}, {"zipcode", "56100"}, {"internalNotes", "audited"}},
         {},
         "sup_supplier",
         "UPDATE",
         "supplier"},
        {"supplier attribute model created",
         "POST",
         "/Supplier/Attribute/New",
         {{"code", "AUDIT"}, {"name", "Audit"}},
         {},
         "sup_attribute_model",
         "CREATE",
         "supplier"},
        {"supplier attribute model renamed",
         "PUT",
         "/Supplier/Attribute/Update",
         {{"supplierAttributeModelId", 1}, {"name", "Audited"}, {"attributes", nullptr}},
         {},
         "sup_attribute_model",
         "UPDATE",
         "supplier"},
    };
    for (const auto &c : cases) {
        // Taken again for each case, so the event of the previous case is not counted.
        const long long last = lastEventId();
        const Answer answer = send(c.method, c.path, c.body, c.query);
        ASSERT_EQ(answer.status, 200) << c.name << ": " << answer.body.dump();
        const auto events = eventsAfter(last);
        // Fails on a missing event as well as on a second one, and stops before front() would be
        // called on an empty vector.
        ASSERT_EQ(events.size(), 1u) << c.name;
        const json &event = events.front();
        EXPECT_EQ(event["region"], c.region) << c.name;
        EXPECT_EQ(event["userId"], 1) << c.name;
        // One table per event, even where the request touches nested rows. It also protects the
        // [0] below.
        ASSERT_EQ(event["tables"].size(), 1u) << c.name;
        EXPECT_EQ(event["tables"][0]["tableName"], c.table) << c.name;
        EXPECT_EQ(event["tables"][0]["action"], c.action) << c.name;
        // Without fields, the event would say that a row was written but not what was in it.
        EXPECT_FALSE(event["tables"][0]["fields"].empty()) << c.name;
    }

    // Read after the cases, so that passwords in their stored form, including the new and the
    // changed one, join the two digests that were sent. Empty ones must be skipped: searching for
    // an empty string succeeds at position 0 of any text, so the check below would fail for each
    // event.
    for (const auto &user : engine.state().store.all("User"))
        if (user["password"].is_string() && !user["password"].get<std::string>().empty())
            secrets.push_back(user["password"].get<std::string>());
    // Goes through the whole log, not just the events of the last case. Searching the dumped text
    // finds a secret at any depth of the event.
    for (const auto &event : engine.state().store.all("AuditEvent")) {
        const std::string text = event.dump();
        for (const auto &secret : secrets)
            EXPECT_EQ(text.find(secret), std::string::npos) << text;
        // Also rejects a field labelled password whose value is masked or empty, which the text
        // search would miss.
        for (const auto &table : event["tables"])
            for (const auto &field : table["fields"])
                EXPECT_NE(field["label"], "password") << text;
    }
}

TEST_F(AuditCoverageTest, ACreatedItemIsRecordedWithTheTranslationsSavedWithIt)
{
    const long long last = lastEventId();
    const json body{{"code", "PT"},
                    {"name", "Portugal"},
                    {"actif", true},
                    {"valueItemTrads",
                     {{{"langIdentifier", 2}, {"name", "Portugal"}, {"action", "CREATE"}}}}};
    // The body names no item id, since the item does not exist yet.
    const Answer created = send("POST", "/ValueList/New", body, {{"list_identifier", "COUNTRY"}});
    ASSERT_EQ(created.status, 200) << created.body.dump();
    const auto events = eventsAfter(last);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["scope"], "COUNTRY"); // the list's history finds it
    // Stays null if the event has no valueItemTrads field. The size of a null is 0, so the
    // assertion below fails before trads[0] is read.
    json trads;
    for (const auto &field : events[0]["tables"][0]["fields"])
        if (field["label"] == "valueItemTrads")
            trads = field["after"];
    ASSERT_EQ(trads.size(), 1u);
    // The recorded translation carries the id given to the new item, so the event shows the rows
    // as saved and not the request as sent.
    EXPECT_EQ(trads[0]["itemId"], created.response()["id"]);
}

TEST_F(AuditCoverageTest, RefusedOrUnchangingWritesLeaveNoEvent)
{
    // Brings the setting to a known value before the marks are taken. Without it, the first case
    // would be a real change and would leave an event.
    ASSERT_EQ(send("PUT",
                   "/Configuration/Update",
                   nullptr,
                   {{"key", "sale.lot_substitution"}, {"value", "same"}})
                  .status,
              200);
    struct Case
    {
        const char *name;
        const char *method;
        const char *path;
        json body;
        QueryMap query;
        int status;
    };
    // The first case is accepted with 200 and yet changes nothing. The other three are refused:
    // 409 for a code in use, 404 for an absent unit, 400 for a translation without langIdentifier.
    // The 409 relies on a unit P being there already.
    const std::vector<Case> cases{
        {"setting rewritten with its value",
         "PUT",
         "/Configuration/Update",
         nullptr,
         {{"key", "sale.lot_substitution"}, {"value", "same"}},
         200},
        {"unit code already taken", "POST", "/Unit/New", {{"code", "P"}, {"baseUnit", "U"}}, {}, 409},
        {"missing unit deleted", "DELETE", "/Unit/Delete", nullptr, {{"id", "9999"}}, 404},
        {"item with a translation in no language",
         "POST",
         "/ValueList/New",
         {{"code", "PT"}, {"name", "Portugal"}, {"valueItemTrads", {{{"name", "Portugal"}}}}},
         {{"list_identifier", "COUNTRY"}},
         400},
    };
    for (const auto &c : cases) {
        const long long last = lastEventId();
        const Answer answer = send(c.method, c.path, c.body, c.query);
        // EXPECT is used here so that one failing case does not keep the rest from running.
        EXPECT_EQ(answer.status, c.status) << c.name << ": " << answer.body.dump();
        EXPECT_TRUE(eventsAfter(last).empty()) << c.name;
    }
}

TEST_F(AuditCoverageTest, RemovingAUserRecordsTheReleasedDelegationsAndTheUser)
{
    // User 4 is the sole entry in titulaireUserIds, and deleting that user below is expected to
    // delete this delegation too.
    const Answer delegation = send("POST",
                                   "/RepresentativeDelegation/New",
                                   {{"id", 0},
                                    {"userId", 3},
                                    {"titulaireUserIds", {4}},
                                    {"startDate", "2027-02-01T00:00:00.000"},
                                    {"endDate", "2027-02-28T00:00:00.000"}});
    ASSERT_EQ(delegation.status, 200) << delegation.body.dump();
    // Taken after the delegation is created, so only the events of the removal are examined.
    const long long last = lastEventId();
    ASSERT_EQ(send("DELETE", "/User/Delete", nullptr, {{"id", "4"}}).status, 200);
    // Each flag is set by whichever event matches, so the order of the two events does not matter
    // and further events are allowed. Every one of them must still name user 1.
    bool delegationGone = false;
    bool userGone = false;
    for (const auto &event : eventsAfter(last)) {
        const json &table = event["tables"][0];
        EXPECT_EQ(event["userId"], 1);
        // Comparing entityId with the id from the creation ties the match to this delegation; the
        // deletion of another one would not count.
        delegationGone = delegationGone
                         || (table["tableName"] == "usr_delegation"
                             && table["action"] == "DELETE"
                             && table["entityId"] == delegation.response()["id"]);
        userGone = userGone
                   || (table["tableName"] == "usr_user" && table["action"] == "DELETE"
                       && table["entityId"] == 4);
    }
    EXPECT_TRUE(delegationGone);
    EXPECT_TRUE(userGone);
}

} // namespace
} // namespace zavo::server::testing
