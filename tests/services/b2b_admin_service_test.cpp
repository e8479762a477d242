// The order portal back-office client: each operation's verb, path, query and
// body, the deletes that repeat the id and those that send none, the cart
// filter's exact keys, and the replies that must fail to decode.
#include "services/b2b/b2b_admin_service.h"

#include "api_test_fixture.h"
#include "helpers/service_call.h"
#include "log_capture.h"
#include "refusers_fixtures.h"

#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

const QByteArray kAccess = R"({"customerId": 15, "accounts": []})";
const QByteArray kAccount = R"({"id": 3, "customerAccessId": 1, "email": "a@b.example"})";
const QByteArray kCart = R"({"id": 4, "customerAccessId": 1, "reference": "PAN-1", "status": "DRAFT"})";
const QByteArray kSection = R"({"id": 4, "code": "MAREE"})";
const QByteArray kTheme = R"({"id": 7, "code": "OCEAN"})";
const QByteArray kPortalCategory = R"({"id": 56, "code": "FISH", "name": null})";

QByteArray b2bBodyOf(const auto &record)
{
    return QByteArray::fromStdString(json::encode(record).dump());
}

QByteArray b2bList(const QByteArray &item)
{
    return envelope("[" + item + "]");
}

class B2bAdminServiceTest : public ApiTestFixture
{
public:
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

TEST_F(B2bAdminServiceTest, RequestsMatchTheirTable)
{
    B2bCustomerAccessSet accessSet;
    accessSet.customerId = 15;
    B2bAccountCreate create;
    create.customerId = 15;
    create.email = "a@b.example";
    create.password = "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8";
    create.segmentIds = {117};
    B2bAccountUpdate update;
    update.id = 3;
    const B2bAccountSetPassword password{3, create.password};
    const B2bCartLineAdminNew newLine{4, 1, 2.5, std::nullopt};
    const B2bCartLineAdminUpdate lineUpdate{9, 3, 12.5};
    B2bCategorySet section;
    section.code = "MAREE";
    B2bFamilySet subLevel;
    subLevel.b2bCategoryId = 4;
    subLevel.code = "POISSONS";
    const B2bThemeUpdate theme{7, QString("Océan"), std::nullopt, true};
    const auto echoing = [](const char *name, auto call, const char *path, const QByteArray &answer) {
        return RequestCase{name, [call] { return hasPayload(call(7)); }, answer, "DELETE", path,
                           "id=7", "7"};
    };
    const auto bare = [](const char *name, auto call, const char *path) {
        return RequestCase{name, [call] { return hasPayload(call(7)); }, envelope("true"), "DELETE",
                           path, "id=7", ""};
    };
    runRequestCases(
        *this, server,
        {
            {"getAccessByCustomer", [] { return hasPayload(B2bAdminService::getAccessByCustomer(15)); },
             envelope(kAccess), "GET", "/B2BAdmin/Access/GetByCustomer", "customer_id=15", ""},
            {"setAccess", [accessSet] { return hasPayload(B2bAdminService::setAccess(accessSet)); },
             envelope(kAccess), "PUT", "/B2BAdmin/Access/Set", "", b2bBodyOf(accessSet)},
            {"createAccount", [create] { return hasPayload(B2bAdminService::createAccount(create)); },
             envelope(kAccount), "POST", "/B2BAdmin/Account/New", "", b2bBodyOf(create)},
            {"updateAccount", [update] { return hasPayload(B2bAdminService::updateAccount(update)); },
             envelope(kAccount), "PUT", "/B2BAdmin/Account/Update", "", b2bBodyOf(update)},
            echoing("deleteAccount", &B2bAdminService::deleteAccount, "/B2BAdmin/Account/Delete",
                    envelope("true")),
            {"setAccountPassword", [password] { return hasPayload(B2bAdminService::setAccountPassword(password)); },
             envelope("true"), "PUT", "/B2BAdmin/Account/SetPassword", "",
             R"({"id":3,"password":"5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8"})"},
            {"searchCarts", [] { return hasPayload(B2bAdminService::searchCarts(B2bCartFilter::draftsOf(15))); },
             envelope("{\"totalListCount\": 1, \"dataList\": [" + kCart + "]}"), "POST",
             "/B2BAdmin/Cart/Search", "",
             R"({"_Page":0,"_Take":50,"_SortBy":null,"search":null,"customer_id":15,"account_id":null,)"
             R"("status":"DRAFT","is_quote":null,"delivery_date_from":null,"delivery_date_to":null})"},
            echoing("deleteCart", &B2bAdminService::deleteCart, "/B2BAdmin/Cart/Delete", envelope("true")),
            {"newCartLine", [newLine] { return hasPayload(B2bAdminService::newCartLine(newLine)); },
             envelope(kCart), "POST", "/B2BAdmin/Cart/Line/New", "",
             R"({"cartId":4,"productId":1,"quantity":2.5,"unitPrice":null})"},
            {"updateCartLine", [lineUpdate] { return hasPayload(B2bAdminService::updateCartLine(lineUpdate)); },
             envelope(kCart), "PUT", "/B2BAdmin/Cart/Line/Update", "",
             R"({"id":9,"quantity":3.0,"unitPrice":12.5})"},
            echoing("deleteCartLine", &B2bAdminService::deleteCartLine, "/B2BAdmin/Cart/Line/Delete",
                    envelope(kCart)),
            {"listCategories", [] { return hasPayload(B2bAdminService::listCategories()); },
             b2bList(kSection), "GET", "/B2BAdmin/Category/List", "", ""},
            {"setCategory", [section] { return hasPayload(B2bAdminService::setCategory(section)); },
             envelope(kSection), "PUT", "/B2BAdmin/Category/Set", "",
             R"({"id":null,"code":"MAREE","name":null,"complements":null,"actif":true,"position":0,)"
             R"("productCategoryIds":[],"valueItemTrads":[]})"},
            bare("deleteCategory", &B2bAdminService::deleteCategory, "/B2BAdmin/Category/Delete"),
            {"setFamily", [subLevel] { return hasPayload(B2bAdminService::setFamily(subLevel)); },
             envelope(kSection), "PUT", "/B2BAdmin/Category/Family/Set", "", b2bBodyOf(subLevel)},
            bare("deleteFamily", &B2bAdminService::deleteFamily, "/B2BAdmin/Category/Family/Delete"),
            {"listAvailableProductFamilies", [] { return hasPayload(B2bAdminService::listAvailableProductFamilies(4)); },
             b2bList(kPortalCategory), "GET", "/B2BAdmin/Category/AvailableFamilies", "b2b_category_id=4", ""},
            {"listAvailableProductFamilies", [] { return hasPayload(B2bAdminService::listAvailableProductFamilies(4, 9)); },
             b2bList(kPortalCategory), "GET", "/B2BAdmin/Category/AvailableFamilies",
             "b2b_category_id=4&b2b_family_id=9", ""},
            {"listThemes", [] { return hasPayload(B2bAdminService::listThemes()); },
             b2bList(kTheme), "GET", "/B2BAdmin/Theme/List", "", ""},
            {"updateTheme", [theme] { return hasPayload(B2bAdminService::updateTheme(theme)); },
             envelope(kTheme), "PUT", "/B2BAdmin/Theme/Update", "",
             R"({"id":7,"name":"Océan","tokens":null,"actif":true})"},
            echoing("deleteTheme", &B2bAdminService::deleteTheme, "/B2BAdmin/Theme/Delete", envelope("true")),
        });
}

TEST_F(B2bAdminServiceTest, ListsKeepTheServersOrderAndANullPayloadStaysNone)
{
    server.enqueueJson(200, envelope("[]"));
    const auto empty = finished(B2bAdminService::listThemes());
    ASSERT_TRUE(empty.response);
    EXPECT_TRUE(empty.response->isEmpty());
    server.enqueueJson(200, envelope("null"));
    const auto none = finished(B2bAdminService::listThemes());
    EXPECT_FALSE(none.response);
    EXPECT_FALSE(none.error);
    server.enqueueJson(200, envelope(R"([{"id": 2, "code": "B"}, {"id": 1, "code": "A"}])"));
    const auto themes = finished(B2bAdminService::listThemes());
    ASSERT_EQ(themes.response->size(), 2);
    EXPECT_EQ(themes.response->at(0).code, "B");
}

TEST_F(B2bAdminServiceTest, RepliesOfTheWrongTypeFailWithTheOperationsName)
{
    const std::tuple<const char *, QByteArray, std::function<QFuture<bool>()>> cases[] = {
        {"deleteCart", envelope("\"true\""), [] { return failedAsInternet(B2bAdminService::deleteCart(4)); }},
        {"listCategories", envelope(kSection), [] { return failedAsInternet(B2bAdminService::listCategories()); }},
        {"searchCarts", envelope(R"({"totalListCount": 1, "dataList": [{"id": 4, "customerAccessId": 1}]})"),
         [] { return failedAsInternet(B2bAdminService::searchCarts(B2bCartFilter::draftsOf(1))); }},
        {"getAccessByCustomer", envelope("[]"),
         [] { return failedAsInternet(B2bAdminService::getAccessByCustomer(1)); }},
    };
    for (const auto &[operation, answer, call] : cases) {
        SCOPED_TRACE(operation);
        LogCapture log;
        server.enqueueJson(200, answer);
        EXPECT_TRUE(finished(call()));
        const QStringList lines = log.linesStartingWith("[APP] ");
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().startsWith(QString("[APP] B2bAdminService ") + operation
                                             + " exception:\n\t"));
    }
}

TEST_F(B2bAdminServiceTest, OnlyATrueAnswerCountsAsDone)
{
    for (const auto &[answer, done] : {std::pair{"true", true}, {"false", false}, {"null", false}}) {
        server.enqueueJson(200, envelope(answer));
        EXPECT_EQ(B2bAdminService::succeeded(finished(B2bAdminService::deleteTheme(7))), done)
            << answer;
    }
    ZavoResponseDTO<bool> refused = ZavoResponseDTO<bool>::fromMessage("X", "refused");
    refused.response = true;
    EXPECT_FALSE(B2bAdminService::succeeded(refused));
}

TEST_F(B2bAdminServiceTest, TheDigestIsSentButNeverLogged)
{
    LogCapture log;
    B2bAccountSetPassword body{3, "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8"};
    server.enqueueJson(200, envelope("\"not a boolean\""));
    finished(B2bAdminService::setAccountPassword(body));
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains(body.password)) << line.toStdString();
    EXPECT_FALSE(toString(body).contains(body.password));
}

} // namespace
