// The provisioning service: every operation's verb, path, query and body as
// its table gives them, and the answers each decodes.
#include "services/provisioning/provisioning_service.h"

#include "api_test_fixture.h"
#include "helpers/service_call.h"
#include "log_capture.h"
#include "refusers_fixtures.h"

#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

const QByteArray kStatus = R"({"id": 2, "code": "ORD", "name": "Commandé", "category": "TO_RECEIVE",
    "color": "#1D4ED8", "position": 2, "quickAction": true})";
const QByteArray kProvisionLine
    = R"({"detailId": 7001, "headerId": 501, "header": "CO-2026-0501", "customerId": 4,
    "deliveryDate": "2026-03-04", "productCode": "SAUM01", "box": 3, "status": )"
      + kStatus + "}";
const QByteArray kTeamUser
    = R"({"userId": 7, "username": "aroy", "firstname": "Anne", "teamId": 5})";
const QByteArray kProvisionSupplier
    = R"({"id": 3, "code": "F0003", "companyName": "Pêcheries du Nord", "teamId": null})";

class ProvisioningServiceTest : public ApiTestFixture
{
public:
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

QByteArray provisionList(const QByteArray &item)
{
    return envelope("[" + item + "]");
}

TEST_F(ProvisioningServiceTest, RequestsMatchTheirTable)
{
    SupplyStatus status;
    status.id = 2;
    status.code = "ORD";
    SupplyStatus fresh;
    fresh.code = "NEW";
    ProvisioningLineUpdate update;
    update.detailId = 7001;
    update.comment = "Rappeler";
    runRequestCases(
        *this,
        server,
        {
            {"searchLines",
             [] {
                 return hasPayload(
                     ProvisioningService::searchLines(ProvisioningLineFilter::forSalesLine(7001)));
             },
             page(kProvisionLine),
             "POST",
             "/Provisioning/Line/Search",
             "",
             R"({"_Page":0,"_Take":1,"_SortBy":null,"deliveryDateFrom":null,"deliveryDateTo":null,)"
             R"("detailId":7001,"headerId":null,"customerId":null,"productId":null,"teamId":null,)"
             R"("onlyUnassignedTeam":false,"statusIds":null,"search":null})"},
            {"getLineHistory",
             [] { return hasPayload(ProvisioningService::getLineHistory(42)); },
             provisionList(
                 R"({"date": "2026-03-02T10:00:00Z", "eventType": "STATUS", "newValue": "ORD"})"),
             "GET",
             "/Provisioning/Line/History",
             "detail_id=42",
             ""},
            {"updateLine",
             [update] { return hasPayload(ProvisioningService::updateLine(update)); },
             envelope(kProvisionLine),
             "PUT",
             "/Provisioning/Line/Update",
             "",
             QByteArray::fromStdString(json::encode(update).dump())},
            {"getStatusCatalog",
             [] { return hasPayload(ProvisioningService::getStatusCatalog()); },
             envelope("{\"statuses\": [" + kStatus
                      + "], \"defaultStatusId\": 1, \"orderedStatusId\": 2}"),
             "GET",
             "/Provisioning/Status/GetAll",
             "",
             ""},
            {"newStatus",
             [fresh] { return hasPayload(ProvisioningService::newStatus(fresh)); },
             envelope(kStatus),
             "POST",
             "/Provisioning/Status/New",
             "",
             QByteArray::fromStdString(json::encode(fresh).dump())},
            {"updateStatus",
             [status] { return hasPayload(ProvisioningService::updateStatus(status)); },
             envelope(kStatus),
             "PUT",
             "/Provisioning/Status/Update",
             "",
             QByteArray::fromStdString(json::encode(status).dump())},
            {"deleteStatus",
             [] { return hasPayload(ProvisioningService::deleteStatus(2)); },
             envelope("true"),
             "DELETE",
             "/Provisioning/Status/Delete",
             "status_id=2",
             ""},
            {"getTeamUsers",
             [] { return hasPayload(ProvisioningService::getTeamUsers()); },
             provisionList(kTeamUser),
             "GET",
             "/Provisioning/Team/Users",
             "",
             ""},
            {"getTeamSuppliers",
             [] { return hasPayload(ProvisioningService::getTeamSuppliers(5)); },
             provisionList(kProvisionSupplier),
             "GET",
             "/Provisioning/Team/Suppliers",
             "team_id=5",
             ""},
            {"assignUserTeam",
             [] {
                 return hasPayload(ProvisioningService::assignUserTeam({7, std::nullopt}));
             },
             envelope("true"),
             "PUT",
             "/Provisioning/Team/AssignUser",
             "",
             R"({"userId":7,"teamId":null})"},
            {"assignSupplierTeam",
             [] {
                 return hasPayload(ProvisioningService::assignSupplierTeam({3, 5}));
             },
             envelope("true"),
             "PUT",
             "/Provisioning/Team/AssignSupplier",
             "",
             R"({"supplierId":3,"teamId":5})"},
            {"searchSuppliers",
             [] {
                 return hasPayload(ProvisioningService::searchSuppliers({QString("F0003"), 50}));
             },
             provisionList(kProvisionSupplier),
             "POST",
             "/Provisioning/Supplier/Search",
             "",
             R"({"search":"F0003","take":50})"},
        });
}

TEST_F(ProvisioningServiceTest, AnswersDecodeAndBadLinesFailTheWholeSearch)
{
    server.enqueueJson(200, page(kProvisionLine));
    const auto found = finished(ProvisioningService::searchLines({}));
    ASSERT_TRUE(found.response);
    const ProvisioningLine &line = found.response->dataList.at(0);
    EXPECT_EQ(line.status.categoryEnum(), SupplyStatusCategoryEnum::toReceive);
    EXPECT_EQ(line.status.label(), "Commandé");

    server.enqueueJson(200, "{}");
    const auto empty = finished(ProvisioningService::getStatusCatalog());
    EXPECT_FALSE(empty.response);
    EXPECT_FALSE(empty.error);

    QByteArray undated = kProvisionLine;
    undated.replace(R"("deliveryDate": "2026-03-04", )", "");
    const std::tuple<const char *, QByteArray, std::function<QFuture<bool>()>> cases[] = {
        {"searchLines",
         page(undated),
         [] { return failedAsInternet(ProvisioningService::searchLines({})); }},
        {"getLineHistory",
         envelope("{}"),
         [] { return failedAsInternet(ProvisioningService::getLineHistory(1)); }},
        {"newStatus",
         envelope(R"({"actif": "yes"})"),
         [] { return failedAsInternet(ProvisioningService::newStatus({})); }},
        {"updateStatus",
         envelope("[]"),
         [] { return failedAsInternet(ProvisioningService::updateStatus({})); }},
        {"deleteStatus",
         envelope(R"("true")"),
         [] { return failedAsInternet(ProvisioningService::deleteStatus(2)); }},
    };
    for (const auto &[operation, answer, call] : cases) {
        SCOPED_TRACE(operation);
        LogCapture log;
        server.enqueueJson(200, answer);
        EXPECT_TRUE(finished(call()));
        const QStringList lines = log.linesStartingWith("[APP] ");
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().startsWith(QString("[APP] ProvisioningService ") + operation
                                             + " exception:\n\t"));
    }
}

} // namespace
