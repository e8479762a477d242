// Users, their preferences and their sessions.
#include "api_test_fixture.h"
#include "log_capture.h"
#include "models/user/password_rules.h"
#include "refusers_fixtures.h"
#include "services/user/user_service.h"

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

class UserServiceTest : public ApiTestFixture
{
public:
    // Gives helpers that receive the fixture by reference a public way to wait for a call;
    // finished itself is used directly in the test bodies.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

// A representative with no preferences, password, creation date or embedded profile; those members
// keep their defaults. The own update request relies on this, since it expects preferences as null
// and isDeliverer as false. It returns a new object at each call, so a test may change its copy
// freely.
User marie()
{
    User u;
    u.id = 7;
    u.username = "mdupont";
    u.profileId = 2;
    u.firstname = "Marie";
    u.lastname = "Dupont";
    u.email = "m.dupont@example.org";
    u.isRepresentative = true;
    return u;
}

TEST_F(UserServiceTest, RequestsMatchTheirTable)
{
    // Take and profileId are left unset and show up as -1 in the expected body, while the unset
    // texts show up as null. The filter therefore sends its whole set of fields, whichever of them
    // were filled in.
    UserFilter everyone;
    everyone.page = 1;
    everyone.isRepresentative = true;
    UserTokenFilter sessions;
    sessions.page = 1;
    sessions.take = 20;
    sessions.userId = 7;
    // Starts as a copy of sessions, so the two session searches differ just in sorting and dates.
    // The list of sort pairs becomes a JSON object, {"createDate":"DESC"}, and the dates are
    // written in UTC with milliseconds: 23:59:59 on 31 March becomes 2024-03-31T23:59:59.000Z.
    UserTokenFilter bounded = sessions;
    bounded.sortBy = {{"createDate", "DESC"}};
    bounded.createDateFrom = ZavoDateTime::utc(2024, 3, 1);
    bounded.createDateTo = ZavoDateTime::utc(2024, 3, 31, 23, 59, 59);
    // The caller computes the digest before building the record; the expected body holds that
    // digest in its password field and never the plain word. The closing flags are
    // isRepresentative, then isDeliverer.
    const UserCreate created{"jmartin",
                             2,
                             "Jean",
                             "Martin",
                             passwordDigest("password"),
                             "j.martin@example.org",
                             false,
                             true};
    // The empty new password must go out as "" and the unset preferences as null, so the two kinds
    // of absence stay distinct on the wire. Unlike the own update, this body has no actualPassword
    // field.
    UserSuperUpdate
        super{7, 3, "Marie", "Dupont", "", std::nullopt, "m.dupont@example.org", true, false};

    const QByteArray user = envelope(kUser);
    // The first row checks query encoding: in "m dupont&co" the space becomes %20 and the
    // ampersand %26. Left raw, the ampersand would end the login parameter and the server would
    // look up "m dupont". Both session searches use the same path and differ in the body, where
    // unset date bounds are sent as null.
    runRequestCases(
        *this,
        server,
        {
            {"by login, encoded",
             [] { return hasPayload(UserService::getUser("m dupont&co")); },
             user,
             "GET",
             "/User/GetByLogin",
             "login=m%20dupont%26co",
             ""},
            {"search",
             [everyone] { return hasPayload(UserService::getUsers(everyone)); },
             page(kUser),
             "POST",
             "/User/Search",
             "",
             R"({"_Page":1,"_Take":-1,"_SortBy":null,"username":null,"firstname":null,"lastname":null,)"
             R"("name":null,"profileId":-1,"isRepresentative":true})"},
            {"create",
             [created] { return hasPayload(UserService::createUser(created)); },
             user,
             "POST",
             "/User/New",
             "",
             R"({"username":"jmartin","profileId":2,"firstname":"Jean","lastname":"Martin",)"
             R"("password":"5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8",)"
             R"("email":"j.martin@example.org","isRepresentative":false,"isDeliverer":true})"},
            {"own update",
             [] { return hasPayload(UserService::updateUser(UserUpdate::fromUser(marie()))); },
             user,
             "PUT",
             "/User/Update",
             "",
             R"({"userId":7,"profileId":2,"firstname":"Marie","lastname":"Dupont","actualPassword":null,)"
             R"("newPassword":null,"preferences":null,"email":"m.dupont@example.org",)"
             R"("isRepresentative":true,"isDeliverer":false})"},
            {"administrator update",
             [super] { return hasPayload(UserService::superUpdateUser(super)); },
             user,
             "PUT",
             "/User/SuperUpdate",
             "",
             R"({"userId":7,"profileId":3,"firstname":"Marie","lastname":"Dupont","newPassword":"",)"
             R"("preferences":null,"email":"m.dupont@example.org","isRepresentative":true,"isDeliverer":false})"},
            {"delete",
             [] { return hasPayload(UserService::deleteUser(7)); },
             envelope("true"),
             "DELETE",
             "/User/Delete",
             "id=7",
             ""},
            {"validate",
             [] { return hasPayload(UserService::validateUser(7)); },
             envelope(R"({"customerRepresentativeCount": 3})"),
             "GET",
             "/User/Validate",
             "id=7",
             ""},
            {"sessions",
             [sessions] { return hasPayload(UserService::getTokens(sessions)); },
             page(kToken),
             "POST",
             "/User/Token/Search",
             "",
             R"({"_Page":1,"_Take":20,"_SortBy":null,"userId":7,"_create_date_from":null,"_create_date_to":null})"},
            {"sessions between dates",
             [bounded] { return hasPayload(UserService::getTokens(bounded)); },
             page(kToken),
             "POST",
             "/User/Token/Search",
             "",
             R"({"_Page":1,"_Take":20,"_SortBy":{"createDate":"DESC"},"userId":7,)"
             R"("_create_date_from":"2024-03-01T00:00:00.000Z","_create_date_to":"2024-03-31T23:59:59.000Z"})"},
            {"end a session",
             [] { return hasPayload(UserService::deleteToken(31)); },
             envelope("true"),
             "DELETE",
             "/User/Token/Delete",
             "id=31",
             ""},
        });
}

// Goes from a full user to the smallest one that still decodes, then to the validation count. Id
// and username are enough; the remaining fields have defaults.
TEST_F(UserServiceTest, UsersDecodeWithTheirDefaults)
{
    server.enqueueJson(200, envelope(kUser));
    const auto full = finished(UserService::getUser("mdupont"));
    ASSERT_TRUE(full.response.has_value());
    EXPECT_EQ(full.response->id, 7);
    EXPECT_EQ(full.response->createDate, ZavoDateTime::utc(2024, 3, 1, 10));
    ASSERT_TRUE(full.response->profile.has_value());
    EXPECT_EQ(full.response->profile->rights.first().comment, QString("Sales documents"));
    EXPECT_FALSE(full.response->isAdmin());

    // Missing texts must decode to empty strings and missing flags to false. The profile stays
    // unset, and isAdmin has to answer false in that case instead of reading a profile that isn't
    // there.
    server.enqueueJson(200, envelope(R"({"id": 9, "username": "driver"})"));
    const auto bare = finished(UserService::getUser("driver"));
    ASSERT_TRUE(bare.response.has_value());
    EXPECT_EQ(bare.response->firstname, "");
    EXPECT_EQ(bare.response->lastname, "");
    EXPECT_EQ(bare.response->email, "");
    EXPECT_EQ(bare.response->password, "");
    EXPECT_FALSE(bare.response->isRepresentative);
    EXPECT_FALSE(bare.response->isDeliverer);
    EXPECT_FALSE(bare.response->profile.has_value());
    EXPECT_FALSE(bare.response->isAdmin());

    // JSON has a single number type, so a count may arrive written as 4.0 and must still decode as
    // the integer 4. Comparing the optional response directly also makes the check fail cleanly if
    // nothing was decoded.
    server.enqueueJson(200, envelope(R"({"customerRepresentativeCount": 4.0})"));
    EXPECT_EQ(finished(UserService::validateUser(7)).response, UserValidate{4});
}

// A session row may lack its application code but not its expiry, and its dates must be ISO text.
// A row that breaks these rules fails the whole call, so the caller gets an error and not a
// shortened list.
TEST_F(UserServiceTest, SessionsDecodeAndOneBadRowFailsTheList)
{
    server.enqueueJson(200, page(kToken));
    const auto sessions = finished(UserService::getTokens({}));
    ASSERT_TRUE(sessions.response.has_value());
    // A reference into sessions, which must stay alive and unchanged while token is in use.
    const UserToken &token = sessions.response->dataList.first();
    EXPECT_EQ(token.token, "tok-secret-31");
    // The fixture's last connection is at 09:30:00.250, so the fraction of a second has to survive
    // decoding.
    EXPECT_EQ(token.lastConnectionDate.millisecond(), 250);
    // The token decodes in full, but its text form leaves it out, so that printing a session in a
    // log doesn't reveal it.
    EXPECT_FALSE(toString(token).contains("tok-secret"));

    // Has every field of a session except the application code, which must come back as an empty
    // string.
    server.enqueueJson(
        200,
        page(R"({"id": 1, "token": "t", "userId": 7, "firstConnectionDate": "2024-03-02T08:00:00Z",
        "lastConnectionDate": "2024-03-02T08:00:00Z", "expirationDate": "2024-03-03T08:00:00Z",
        "deviceIdentifier": "d"})"));
    EXPECT_EQ(finished(UserService::getTokens({})).response->dataList.first().applicationCode, "");

    // Holds just the method name, since the cases all concern UserService; the loop builds the
    // full log prefix from it.
    struct Case
    {
        const char *name;
        QByteArray body;
        const char *method;
        std::function<QFuture<bool>()> call;
    };
    auto failed = [](auto future) { return failedAsInternet(future); };
    QByteArray noExpiry = kToken;
    // Works on a copy of the fixture text and needs an exact match, spacing included. If kToken is
    // reformatted, replace finds nothing, the session stays valid and the case fails because no
    // error arrives. The same holds for the date replaced below.
    noExpiry.replace(R"("expirationDate": "2024-03-03T08:00:00Z",)", "");
    QByteArray badDate = kToken;
    badDate.replace("2024-03-02T09:30:00.250Z", "yesterday");
    // The delete cases show that a value which merely looks like success isn't taken as a boolean:
    // neither the number 1 nor the text "ok" counts as true. The "[]" body is sent without an
    // envelope, so it fails at the outermost level, before any user is read.
    const Case cases[] = {
        {"session without expiry",
         page(noExpiry),
         "getTokens",
         [&] { return failed(UserService::getTokens({})); }},
        {"session date not ISO text",
         page(badDate),
         "getTokens",
         [&] { return failed(UserService::getTokens({})); }},
        {"user without username",
         envelope(R"({"id": 3})"),
         "getUser",
         [&] { return failed(UserService::getUser("x")); }},
        {"user date a number",
         envelope(R"({"id": 3, "username": "x", "createDate": 5})"),
         "getUser",
         [&] { return failed(UserService::getUser("x")); }},
        {"body not an object", "[]", "getUsers", [&] { return failed(UserService::getUsers({})); }},
        {"delete answer not a boolean",
         envelope("1"),
         "deleteUser",
         [&] { return failed(UserService::deleteUser(1)); }},
        {"token delete answer not a boolean",
         envelope("\"ok\""),
         "deleteToken",
         [&] { return failed(UserService::deleteToken(1)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        server.enqueueJson(200, c.body);
        EXPECT_TRUE(finished(c.call()));
        // Exactly one line is expected per failed call, and the size check must come before
        // first() is used on the list.
        const QStringList lines = log.linesStartingWith("[APP] UserService ");
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(
            lines.first().startsWith(QString("[APP] UserService %1 exception:\n\t").arg(c.method)));
        // Matters for the two session cases, whose replies contain the token: the logged reason
        // must not quote it from the body.
        EXPECT_FALSE(lines.first().contains("tok-secret"));
    }
}

// An error sent by the server is passed on as an answer, unlike the decoding failures above: the
// caller gets the server's own code and message.
TEST_F(UserServiceTest, RefusalsArriveUnchanged)
{
    server.enqueueJson(401, R"({"response": null, "error": {"error": {"errorCode": "TOKEN_INVALID",
        "errorMessage": "Token invalid", "errorDescription": "", "errorDebugMessage": ""},
        "errorCause": {"errorCode": "TOKEN_INVALID", "errorMessage": "Token invalid",
        "errorDescription": "", "errorDebugMessage": ""}, "errorDebugMessage": ""}})");
    // The refusal leaves the response empty, and the TOKEN_INVALID error makes isLogged return
    // false, which is how a caller can tell that the session has ended.
    const auto refused = finished(UserService::getUser("mdupont"));
    EXPECT_FALSE(refused.response.has_value());
    EXPECT_FALSE(refused.isLogged());

    // Every status the frame accepts hands its envelope on, 400 included
    // (Qt reports that one as a protocol error).
    for (int status : {400, 401, 404, 409}) {
        SCOPED_TRACE(status);
        server.enqueueJson(status,
                           R"({"response": null, "error": {"error": {"errorCode": "PASSWORD_INVALID",
            "errorMessage": "The current password is not correct.", "errorDescription": "", "errorDebugMessage": ""},
            "errorCause": {"errorCode": "PASSWORD_INVALID", "errorMessage": "The current password is not correct.",
            "errorDescription": "", "errorDebugMessage": ""}, "errorDebugMessage": ""}})");
        const auto answer = finished(UserService::updateUser(UserUpdate::fromUser(marie())));
        // Stops the test when the error or its cause is missing, because the lines below
        // dereference both. The && checks the error first, so errorCause isn't read from an empty
        // one.
        ASSERT_TRUE(answer.error && answer.error->errorCause);
        EXPECT_EQ(answer.error->errorCause->errorCode, "PASSWORD_INVALID");
        // getErrorMessage ends the message with a line break. The description and debug texts are
        // empty in this reply and add nothing to the result.
        EXPECT_EQ(answer.getErrorMessage(), "The current password is not correct.\n");
    }
}

// Equality on these records is narrower than comparing every member, so code that uses it to
// detect a change has to know which fields it ignores.
TEST(UserRecords, EqualityUsesTheAccountFieldsOnly)
{
    User a = marie();
    User b = a;
    // The id, the creation data and the embedded profile are all changed, and the two users still
    // compare equal.
    b.id = 99;
    b.createDate = ZavoDateTime::utc(2020, 1, 1);
    b.createUser = 4;
    b.profile = UserProfile{2, {}, {}, "SALES", "Sales", false, "", {}};
    EXPECT_EQ(a, b);
    b.preferences = QString("{}");
    EXPECT_NE(a, b);
    // Resets b so that the password is the single difference in the next check; otherwise the
    // changed preferences alone would make it pass.
    b = a;
    b.password = "other";
    EXPECT_NE(a, b);

    // For an own update, a new e-mail address or a new password doesn't count as a difference,
    // while a new last name does. Two updates that differ just in the password therefore compare
    // equal.
    UserUpdate u = UserUpdate::fromUser(a);
    UserUpdate v = u;
    v.email = "x";
    v.newPassword = "d";
    EXPECT_EQ(u, v);
    v.lastname = "X";
    EXPECT_NE(u, v);

    // Follows the same rule as the own update: "a" against "b" as e-mail and "d1" against "d2" as
    // password are ignored, but moving from profile 2 to 3 makes the records differ.
    const UserSuperUpdate s{7, 2, "Marie", "Dupont", "d1", std::nullopt, "a", true, false};
    UserSuperUpdate t = s;
    t.email = "b";
    t.newPassword = "d2";
    EXPECT_EQ(s, t);
    t.profileId = 3;
    EXPECT_NE(s, t);
}

// Covers the four records that carry a password. Their text forms must show neither the digest nor
// the name of the field that holds it.
TEST(UserRecords, TextFormsLeavePasswordsOut)
{
    User user = marie();
    user.password = "5e884898da28";
    UserUpdate update = UserUpdate::fromUser(user);
    update.actualPassword = "actual-digest";
    update.newPassword = "new-digest";
    // The sample passwords end in "digest" or start with "5e884898", so the two searches in the
    // loop catch a leak from any of these records. The new and the current password are both set
    // on the update, to cover its two fields.
    const QString texts[] = {
        toString(user),
        toString(UserCreate{"j", 2, "J", "M", "create-digest", "e", false, false}),
        toString(update),
        toString(UserSuperUpdate{7, 2, "M", "D", "super-digest", std::nullopt, "e", false, false}),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(text.contains("digest"));
        EXPECT_FALSE(text.contains("5e884898"));
        // Leaves out the first letter so that one search finds both "password" and names such as
        // "newPassword" or "actualPassword".
        EXPECT_FALSE(text.contains("assword"));
    }
    // Unset optional values are printed as null, and the fields keep this order from the start of
    // the text.
    EXPECT_TRUE(toString(user).startsWith(
        "User(id: 7, createDate: null, createUser: null, username: mdupont, profileId: 2"));
}

TEST(UserPreferencesText, ReadsWithDefaultsAndFallsBackOnBadText)
{
    ZavoConfig config = ZavoConfig::instance();
    // An empty object is readable text, so each missing field takes its own default. The language
    // becomes an empty string here, not the current culture name that create sets below.
    const UserPreferences empty = UserPreferences::fromText(QString("{}"));
    EXPECT_TRUE(empty.baseProductFilters.isEmpty());
    EXPECT_TRUE(empty.baseArrivalFilters.isEmpty());
    EXPECT_EQ(empty.applicationLanguage, "");
    EXPECT_EQ(empty.themeMode, "light");
    EXPECT_TRUE(empty.quickProductSelectionRememberLastSelected);
    EXPECT_EQ(empty.defaultWarehouseCode, std::nullopt);

    const UserPreferences created = UserPreferences::create();
    EXPECT_EQ(created.applicationLanguage, ZavoConfig::getCultureName());
    // An absent text and an empty one both mean that nothing was saved yet, and give the same
    // result as create, language included.
    EXPECT_EQ(UserPreferences::fromText(std::nullopt), created);
    EXPECT_EQ(UserPreferences::fromText(QString("")), created);

    // Unreadable texts: the defaults and one line that names the reason, never the text.
    const char *bad[] = {"not json",
                         "[1, 2]",
                         R"({"themeMode": 3})",
                         R"({"baseSaleFilters": {"a": 1}})",
                         R"({"baseCustomerFilters": [{"fieldName": "city"}]})",
                         R"({"applicationLanguage": "en-GB")"};
    for (const char *text : bad) {
        SCOPED_TRACE(text);
        // Declared inside the loop so that the single-line check applies to this text alone.
        LogCapture log;
        EXPECT_EQ(UserPreferences::fromText(QString(text)), created);
        const QStringList lines = log.linesStartingWith("[APP] UserPreferences");
        ASSERT_EQ(lines.size(), 1);
        EXPECT_FALSE(lines.first().contains(text));
    }
}

// Sets values that differ from the defaults, such as the dark theme and the cleared remember flag,
// so a field lost on the way would come back as its default and break the comparison.
TEST(UserPreferencesText, RoundTripsEqual)
{
    UserPreferences p = UserPreferences::create();
    // The second query holds an accented letter and a double quote, which must be encoded on
    // writing and restored on reading.
    p.baseSaleFilters = {SearchFilter{"status", "Status", "OPEN", true},
                         SearchFilter{"search", "Text", "é\"x", false}};
    p.baseSupplierFilters = {SearchFilter{"country", "Country", "FR", false}};
    p.themeMode = "dark";
    p.quickProductSelectionRememberLastSelected = false;
    p.defaultWarehouseCode = "W1";
    p.defaultWarehouseName = "Main";
    const QString text = p.toText();
    // Empty filter lists are written as [] and not left out, and the product filters come first.
    EXPECT_TRUE(text.startsWith(R"({"baseProductFilters":[],"baseSaleProductFilters":[])"));
    EXPECT_EQ(UserPreferences::fromText(text), p);
    UserPreferences q = UserPreferences::fromText(text);
    // Changes a single text inside the second filter, which shows that equality looks into the
    // elements of the lists and not just at their lengths.
    q.baseSaleFilters[1].query = "other";
    EXPECT_NE(q, p);

    User user;
    // A user stores preferences as text; preferencesOf has to turn that text back into the same
    // record that was written.
    user.preferences = text;
    EXPECT_EQ(preferencesOf(user), p);
}

} // namespace
