// The reference tables behind the value lists tab: only an administrator
// writes them, whichever road the write takes, and a record still in use is
// never deleted.
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

// Keeps two sessions side by side: plain send calls run as the administrator, and asOperator
// repeats the same kind of call with the operator's token.
class ValueListSettingsTest : public EngineTest
{
protected:
    void SetUp() override
    {
        signInAdmin();
        operatorToken = signIn("operator", "operator");
        // A fatal failure in SetUp keeps the test body from running, so the refusals below are
        // never checked without an operator session.
        ASSERT_FALSE(operatorToken.empty());
    }

    Answer asOperator(const std::string &method,
                      const std::string &path,
                      const json &body = nullptr,
                      QueryMap query = {})
    {
        return send(method, path, body, std::move(query), operatorToken);
    }

    // Reads the list as the administrator and returns the id of the first row with that code. A
    // missing code records a failure and returns 0, and the test continues, so the calls after it
    // may fail too. The response is held in a local value because the answer it comes from is a
    // temporary.
    long long idOf(const std::string &path, const std::string &code)
    {
        const json all = send("GET", path).response();
        for (const auto &row : all["dataList"])
            if (row["code"] == code)
                return row["id"].get<long long>();
        ADD_FAILURE() << code << " not in " << path;
        return 0;
    }

    std::string operatorToken;
};

TEST_F(ValueListSettingsTest, OnlyAnAdministratorWritesUnitsConditionsAndRemainderTypes)
{
    // The ids belong to existing records, so a refused update or delete can't be explained by a
    // missing one. They are kept as text for the query, and the unit update turns its id back into
    // a number because it travels in the body.
    const std::string kg = std::to_string(idOf("/Unit/GetAll", "KG"));
    const std::string cash = std::to_string(idOf("/PaymentCondition/GetAll", "CASH"));
    const std::string nextDay = std::to_string(idOf("/RemainderType/GetAll", "NEXT_DAY"));
    struct Case
    {
        const char *method;
        const char *path;
        json body;
        QueryMap query;
    };
    // Covers creation, update and deletion for each of the three tables, then the value-list route
    // to each table. A new route that writes one of them belongs here too.
    const Case writes[] = {
        {"POST", "/Unit/New", {{"code", "OPU"}, {"baseUnit", "U"}}, {}},
        {"PUT", "/Unit/Update", {{"unitId", std::stoll(kg)}, {"name", "x"}}, {}},
        {"DELETE", "/Unit/Delete", nullptr, {{"id", kg}}},
        {"POST", "/PaymentCondition/New", {{"code", "OPC"}}, {}},
        {"PUT", "/PaymentCondition/Update", {{"name", "x"}}, {{"id", cash}}},
        {"DELETE", "/PaymentCondition/Delete", nullptr, {{"id", cash}}},
        {"POST", "/RemainderType/New", {{"code", "OPR"}}, {}},
        {"PUT", "/RemainderType/Update", {{"name", "x"}}, {{"id", nextDay}}},
        {"DELETE", "/RemainderType/Delete", nullptr, {{"id", nextDay}}},
        // The generic value-list road to the same tables.
        {"POST", "/ValueList/New", {{"code", "OPV"}, {"name", "x"}}, {{"list_identifier", "UNIT"}}},
        {"POST",
         "/ValueList/New",
         {{"code", "OPV"}, {"name", "x"}},
         {{"list_identifier", "PAYMENT_CONDITION"}}},
        {"DELETE",
         "/ValueList/Delete",
         nullptr,
         {{"list_identifier", "REMAINDER_TYPE"}, {"id", nextDay}}},
    };
    for (const Case &write : writes) {
        const Answer refused = asOperator(write.method, write.path, write.body, write.query);
        // The operator is signed in but lacks the right, and the server answers that with 401. The
        // cause is what tells it apart from a token that is no longer valid.
        EXPECT_EQ(refused.status, 401) << write.method << " " << write.path;
        EXPECT_EQ(refused.cause(), "ACCESS_DENIED") << write.method << " " << write.path;
    }
    // The KG unit was a target of both the update and the delete above, so finding it under the
    // same id shows that it was not removed.
    EXPECT_EQ(idOf("/Unit/GetAll", "KG"), std::stoll(kg)) << "nothing was written";
    for (const char *path : {"/Unit/GetAll", "/PaymentCondition/GetAll", "/RemainderType/GetAll"})
        EXPECT_EQ(asOperator("GET", path).status, 200) << path << ": everyone reads them";
    // The same kind of request as the operator's first one succeeds for the administrator, so the
    // refusal came from the role and not from the body.
    EXPECT_EQ(send("POST", "/Unit/New", {{"code", "ADU"}, {"baseUnit", "U"}}).status, 200);
}

TEST_F(ValueListSettingsTest, ARecordInUseIsNotDeletedAndTheRefusalSaysWhy)
{
    struct Case
    {
        const char *getAll;
        const char *deletePath;
        const char *code;
        const char *listCode;
        const char *english; // a part of the message
    };
    // Each record is held by demo data of the kind named in the last column: customers hold
    // payment conditions, products hold units, and a back-order holds the remainder type.
    const Case held[] = {
        {"/PaymentCondition/GetAll", "/PaymentCondition/Delete", "30FM", "PAYMENT_CONDITION", "customer"},
        {"/PaymentCondition/GetAll", "/PaymentCondition/Delete", "45FM10", "PAYMENT_CONDITION", "customer"},
        {"/Unit/GetAll", "/Unit/Delete", "KG", "UNIT", "product"},
        {"/Unit/GetAll", "/Unit/Delete", "COL", "UNIT", "product"},
        {"/RemainderType/GetAll", "/RemainderType/Delete", "NEXT_DAY", "REMAINDER_TYPE", "back-order"},
    };
    // Each record is tried through its own delete route and then through the value list, and both
    // must refuse with IN_USE. The final lookup confirms that neither attempt removed it.
    for (const Case &c : held) {
        const std::string id = std::to_string(idOf(c.getAll, c.code));
        const Answer refused = send("DELETE", c.deletePath, nullptr, {{"id", id}});
        EXPECT_EQ(refused.status, 409) << c.code;
        EXPECT_EQ(refused.cause(), "IN_USE") << c.code;
        // Searches the whole body for the word, so the check doesn't depend on which field carries
        // the message or on its exact wording.
        EXPECT_NE(refused.body.dump().find(c.english), std::string::npos)
            << c.code << ": " << refused.body.dump();
        const Answer generic = send("DELETE",
                                    "/ValueList/Delete",
                                    nullptr,
                                    {{"list_identifier", c.listCode}, {"id", id}});
        EXPECT_EQ(generic.cause(), "IN_USE") << c.code << " through the value list";
        EXPECT_EQ(idOf(c.getAll, c.code), std::stoll(id)) << c.code << " is still there";
    }

    // Records nothing holds go.
    const Answer unit = send("POST", "/Unit/New", {{"code", "FREE"}, {"baseUnit", "W"}});
    // These records are new, so nothing can refer to them yet. The code FREE may be used in all
    // three tables, since each keeps its own codes.
    const Answer term = send("POST", "/PaymentCondition/New", {{"code", "FREE"}});
    const Answer type = send("POST", "/RemainderType/New", {{"code", "FREE"}});
    // Holds pointers, so the answers are not copied; they are locals of the test and outlive the
    // loop.
    const std::pair<const char *, const Answer *> created[] = {{"/Unit/Delete", &unit},
                                                               {"/PaymentCondition/Delete", &term},
                                                               {"/RemainderType/Delete", &type}};
    for (const auto &[path, answer] : created) {
        // Must come before the id is read, because a refused creation has no record to take it
        // from.
        ASSERT_EQ(answer->status, 200) << answer->body.dump();
        const std::string id = std::to_string(answer->response()["id"].get<long long>());
        EXPECT_EQ(send("DELETE", path, nullptr, {{"id", id}}).response(), true) << path;
        // The second delete of the same id answers 404, which proves that the first one really
        // removed the record.
        EXPECT_EQ(send("DELETE", path, nullptr, {{"id", id}}).status, 404) << path;
    }
}

} // namespace
} // namespace zavo::server::testing
