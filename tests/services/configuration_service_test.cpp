/*
 * Runs ConfigurationService against a scripted server: an answer is queued, the operation is
 * called, and its future is waited for with finished(). A table test then compares the recorded
 * request byte for byte, while the other service tests look at the decoded envelope and at the
 * captured log. An envelope holds an optional response and an optional error, and answers that do
 * not decode must arrive as an error, not as a partial result. The last two tests need no server
 * and check the lookup and equality rules of the rows themselves.
 */
#include "services/configuration/configuration_service.h"

#include "api_test_fixture.h"
#include "helpers/service_call.h"
#include "log_capture.h"

using namespace zavo;
using namespace zavo::test;

namespace {

// The id is written as 3.0 on purpose of the decoding test, which expects the integer 3. The value
// is null while defaultValue is set, so a decoder that filled in the default would be noticed, and
// the date has six decimals so that its microseconds can be checked.
const QByteArray kRow = R"({"id": 3.0, "createDate": "2024-01-02T03:04:05.123456Z", "createUser": 1,
    "key": "sale.input.type", "comment": null, "valueComment": "STANDARD|FAST",
    "defaultValue": "STANDARD", "value": null})";
// The ç is plain UTF-8 in the answer; the row also omits the creation date and user, so those keys
// must be optional for the language cases to pass.
const QByteArray kLanguage = R"({"id": 1, "identifier": 33, "name": "Français"})";

class ConfigurationServiceTest : public ApiTestFixture
{};

// Reduces an envelope of whatever payload type to one bool, so operations with different results
// fit the same std::function in the case table.
template<class R>
QFuture<bool> ok(QFuture<ZavoResponseDTO<R>> future)
{
    // Both halves are tested: a payload that comes together with an error counts as a failure, and
    // so does an envelope with neither.
    return future.then([](const ZavoResponseDTO<R> &envelope) {
        return envelope.response.has_value() && !envelope.error.has_value();
    });
}

TEST_F(ConfigurationServiceTest, EachOperationSendsItsVerbPathQueryAndBody)
{
    // One row of the table: the call to make, the answer to queue for it, and the request the
    // server should have recorded.
    struct Case
    {
        const char *name;
        // Stored as a function so that the request starts only when the loop reaches the case,
        // after its answer has been queued.
        std::function<QFuture<bool>()> call; // finished with "has a payload"
        QByteArray answer;
        QByteArray verb;
        QString path;
        // Compared in its encoded form, since a decoded query would hide escaping mistakes: the
        // value "x&y #z" must travel as x%26y%20%23z.
        QByteArray rawQuery;
        QByteArray body;
    };
    // Configuration groups are answered as a bare array under "response", unlike languages and
    // modules, which come as a page.
    const QByteArray list = "{\"response\": [" + kRow + "]}";
    // The paged shape has a total beside the rows; getLanguages() needs it even for a single row.
    const QByteArray page = "{\"response\": {\"totalListCount\": 1, \"dataList\": [" + kLanguage
                            + "]}}";
    const QByteArray row = "{\"response\": " + kRow + "}";
    const QByteArray language = "{\"response\": " + kLanguage + "}";
    const std::vector<Case> cases = {
        {"by key",
         [] { return ok(ConfigurationService::getConfigurationByKey("sale.input.type")); },
         row,
         "GET",
         "/Configuration/GetByKey",
         "key=sale.input.type",
         ""},
        {"input",
         [] { return ok(ConfigurationService::getInputsConfigs()); },
         list,
         "GET",
         "/Configuration/Get/Input",
         "",
         ""},
        {"input type",
         [] { return ok(ConfigurationService::getInputsTypeConfigs()); },
         list,
         "GET",
         "/Configuration/Get/Input/Type",
         "",
         ""},
        {"sale",
         [] { return ok(ConfigurationService::getSaleConfigs()); },
         list,
         "GET",
         "/Configuration/Get/Sale",
         "",
         ""},
        {"arrival",
         [] { return ok(ConfigurationService::getArrivalConfigs()); },
         list,
         "GET",
         "/Configuration/Get/Arrival",
         "",
         ""},
        {"accounting",
         [] { return ok(ConfigurationService::getAccountingConfigs()); },
         list,
         "GET",
         "/Configuration/Get/Accounting",
         "",
         ""},
        {"ai",
         [] { return ok(ConfigurationService::getAiConfigs()); },
         list,
         "GET",
         "/Configuration/Get/Ai",
         "",
         ""},
        {"columns",
         [] { return ok(ConfigurationService::getColumnsConfigs()); },
         list,
         "GET",
         "/Configuration/Get/Columns",
         "",
         ""},
        {"delivery",
         [] { return ok(ConfigurationService::getDeliveryConfigs()); },
         list,
         "GET",
         "/Configuration/Get/Delivery",
         "",
         ""},
        {"security",
         [] { return ok(ConfigurationService::getSecurityConfigs()); },
         list,
         "GET",
         "/Configuration/Get/Security",
         "",
         ""},
        {"languages",
         [] { return ok(ConfigurationService::getLanguages()); },
         page,
         "GET",
         "/Configuration/Language/GetAll",
         "",
         ""},
        {"crm",
         [] { return ok(ConfigurationService::getCrmConfiguration()); },
         R"({"response": {"id": 1, "displayTaxDetails": true}})",
         "GET",
         "/Configuration/Crm/Get",
         "",
         ""},
        {"product modules",
         [] { return ok(ConfigurationService::getActivatedProductModuleList()); },
         R"({"response": {"totalListCount": 1, "dataList": [{"id": 2, "code": "SEAFOOD", "internal": true,)"
         R"("isProductDefinition": true}]}})",
         "GET",
         "/Configuration/Module/Product/GetList",
         "only_product_definition=true",
         ""},
        {"update crm",
         [] {
             // Only one field is set, yet the expected body holds all six: the update sends its
             // defaults too, such as limitDeliveryDate "NO" and canLineQuantityBeZero true. A
             // changed default therefore changes what is written on the server.
             CRMConfigurationUpdate update;
             update.canChangePrice = true;
             return ok(ConfigurationService::updateCrmConfiguration(update));
         },
         R"({"response": {"id": 1, "canChangePrice": true}})",
         "PUT",
         "/Configuration/Crm/Update",
         "",
         R"({"displayTaxDetails":false,"displayTariffDetails":false,"limitDeliveryDate":"NO",)"
         R"("canChangePrice":true,"canLineQuantityBeZero":true,"canSetIsFreeInLine":false})"},
        {"update one",
         [] { return ok(ConfigurationService::updateConfiguration("a.b", "x&y #z")); },
         row,
         "PUT",
         "/Configuration/Update",
         "key=a.b&value=x%26y%20%23z",
         ""},
        {"update bulk",
         [] {
             return ok(
                 ConfigurationService::updateConfigurations({{"sale.a", "1"}, {"sale.b", "é"}}));
         },
         list,
         "PUT",
         "/Configuration/Update/Bulk",
         "",
         "{\"sale.a\":\"1\",\"sale.b\":\"é\"}"},
        {"update bulk empty",
         [] { return ok(ConfigurationService::updateConfigurations({})); },
         list,
         "PUT",
         "/Configuration/Update/Bulk",
         "",
         "{}"},
        {"create language",
         [] { return ok(ConfigurationService::createLanguage({"Deutsch"})); },
         language,
         "POST",
         "/Configuration/Language/New",
         "",
         "{\"name\":\"Deutsch\"}"},
        {"rename language",
         [] {
             // The braces fill id and then name; both go into the body and the query stays empty,
             // whereas deletion names its language by id in the query.
             return ok(ConfigurationService::updateLanguage({4, "Dutch"}));
         },
         language,
         "PUT",
         "/Configuration/Language/Update",
         "",
         "{\"id\":4,\"name\":\"Dutch\"}"},
        {"delete language",
         [] { return ok(ConfigurationService::deleteLanguage(4)); },
         "{\"response\": true}",
         "DELETE",
         "/Configuration/Language/Delete",
         "id=4",
         ""},
    };
    // The cases share one server, so each iteration must queue exactly the answer that its own
    // call consumes.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.enqueueJson(200, c.answer);
        EXPECT_TRUE(finished(c.call()));
        // The last request belongs to this case because finished() has already waited for the
        // reply.
        const RecordedRequest &request = server.requests().last();
        EXPECT_EQ(request.method, c.verb);
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(request.rawQuery, c.rawQuery);
        EXPECT_EQ(request.body, c.body);
        // The session token has to accompany reads and writes alike, so it is checked for each row
        // of the table.
        EXPECT_EQ(request.header("ZAVO-Token-Value"), QByteArray("token-1"));
    }
}

TEST_F(ConfigurationServiceTest, RowsDecodeWithTheirRules)
{
    server.enqueueJson(200, "{\"response\": [" + kRow + "]}");
    const auto rows = finished(ConfigurationService::getSaleConfigs());
    ASSERT_TRUE(rows.response.has_value());
    const Configuration &row = rows.response->first();
    EXPECT_EQ(row.id, 3);
    EXPECT_EQ(row.key, "sale.input.type");
    // A null value stays distinct from "STANDARD", which lets a caller tell an unset configuration
    // from one set to its default.
    EXPECT_EQ(row.value, std::nullopt); // the default is not substituted
    EXPECT_EQ(row.defaultValue, QString("STANDARD"));
    ASSERT_TRUE(row.createDate.has_value());
    // The fraction .123456 splits into 123 milliseconds and 456 microseconds; this proves that the
    // digits after the milliseconds survive.
    EXPECT_EQ(row.createDate->microsecond(), 456);

    // The name is left out here, and the row must still decode, with an empty name.
    server.enqueueJson(
        200, R"({"response": {"totalListCount": 1, "dataList": [{"id": 1, "identifier": 44}]}})");
    const auto languages = finished(ConfigurationService::getLanguages());
    ASSERT_TRUE(languages.response.has_value());
    EXPECT_EQ(languages.response->dataList.first().name, "");
}

TEST_F(ConfigurationServiceTest, OneBadRowFailsTheWholeListWithOneLogLine)
{
    // Each body breaks one rule: a key or an id is absent, a value has the wrong type, or the
    // array is replaced by an object. In the first case a good row precedes the bad one, and it
    // must not be returned alone.
    struct Case
    {
        const char *name;
        QByteArray body;
    } cases[] = {
        {"row without key", "{\"response\": [" + kRow + R"(, {"id": 4}]})"},
        {"row without id", R"({"response": [{"key": "a"}]})"},
        {"value not a string", R"({"response": [{"id": 1, "key": "a", "value": 5}]})"},
        {"not a list", R"({"response": {"id": 1, "key": "a"}})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case so that the count below covers this call only.
        LogCapture log;
        server.enqueueJson(200, c.body);
        const auto rows = finished(ConfigurationService::getSaleConfigs());
        EXPECT_FALSE(rows.response.has_value());
        ASSERT_TRUE(rows.error.has_value());
        // Decoding trouble on a 200 answer is reported under the same code as an internet failure,
        // so callers handle both in one way.
        EXPECT_EQ(rows.error->errorCause->errorCode, "ZAVO_INTERNET_001");
        const QStringList lines = log.linesStartingWith("[APP] ");
        // Must be an ASSERT: with no line captured, first() below would read from an empty list.
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(
            lines.first().startsWith("[APP] ConfigurationService getSaleConfigs exception:\n\t"));
    }

    // Here the identifier is absent and the name present, the reverse of the row that decodes
    // above: a language can lack its name but not its identifier.
    LogCapture log;
    server
        .enqueueJson(200,
                     R"({"response": {"totalListCount": 1, "dataList": [{"id": 1, "name": "x"}]}})");
    const auto languages = finished(ConfigurationService::getLanguages());
    EXPECT_EQ(languages.error->errorCause->errorCode, "ZAVO_INTERNET_001");
    EXPECT_EQ(log.linesStartingWith("[APP] ConfigurationService getLanguages exception:").size(), 1);
}

// Covers the static lookup on a list already in memory.
TEST(ConfigurationRows, GetPicksTheFirstRowOfTheExactKey)
{
    // Positional initialisation ties these rows to the member order, with the key in fourth place.
    // Two rows share "a.b" and the third differs from them only in case.
    const QList<Configuration> rows = {{1, {}, {}, "a.b", {}, {}, {}, QString("first")},
                                       {2, {}, {}, "a.b", {}, {}, {}, QString("second")},
                                       {3, {}, {}, "A.B", {}, {}, {}, QString("upper")}};
    // An empty list and an unknown key both give nullopt, so a caller has to test the result
    // before using it.
    EXPECT_EQ(Configuration::get({}, "a.b"), std::nullopt);
    EXPECT_EQ(Configuration::get(rows, "missing"), std::nullopt);
    // Rows 1 and 2 both match; the earlier one in list order wins.
    EXPECT_EQ(Configuration::get(rows, "a.b")->id, 1);
    // Matching is case-sensitive: ignoring case would return row 1 here instead of row 3.
    EXPECT_EQ(Configuration::get(rows, "A.B")->id, 3);
}

TEST(ConfigurationRows, LanguagesCompareByIdentifierAndName)
{
    // a and b differ in id, creation date and creation user, yet must be equal as both have
    // identifier 33 and the same name. c shares everything with a except the identifier, 34, and
    // must differ.
    const Language a{1, {}, 5, 33, "Français"};
    const Language b{9, ZavoDateTime::utc(2024, 1, 1), {}, 33, "Français"};
    const Language c{1, {}, 5, 34, "Français"};
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

} // namespace
