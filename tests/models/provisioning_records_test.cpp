// Supply follow-up records and their helpers, and the lot search, settle and
// traceability bodies.
#include "json_keys.h"
#include "models/json/json_fwd.h"
#include "models/provisioning/provisioning.h"
#include "models/provisioning/provisioning_team.h"
#include "models/stock/lot_filter.h"
#include "models/stock/lot_settle_request.h"
#include "models/stock/lot_traceability_parameters.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using zavo::test::keysOf;

namespace {

using zavo::ZavoDateTime;
using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;

TEST(ProvisioningRecords, LineDefaultsAndRequiredKeys)
{
    // Only the delivery date and the status are required, as the refused documents below show. The
    // other keys may be missing, and buyPrice shows that an integer is taken for a price.
    const auto line = decode<zavo::ProvisioningLine>(nlohmann::json::parse(
        R"({"deliveryDate": "2026-03-04", "status": {"id": 2, "code": "ORD"}, "buyPrice": 9})"));
    EXPECT_EQ(line.detailId, 0);
    EXPECT_EQ(line.header, "");
    EXPECT_EQ(line.productCode, "");
    EXPECT_EQ(line.box, 0.0);
    EXPECT_EQ(line.position, 0);
    EXPECT_EQ(line.buyPrice, 9.0);
    // A missing team stays unset, whereas a missing detailId reads as 0.
    EXPECT_FALSE(line.teamId);
    const nlohmann::ordered_json written = encode(line);
    EXPECT_EQ(written.size(), 36u);
    // A date without a time becomes midnight and is written without a Z, as a local time.
    EXPECT_EQ(written["deliveryDate"], "2026-03-04T00:00:00.000");
    // The input gave no category. The default is filled in while the nested status is decoded, and
    // it then goes out as if it had been received.
    EXPECT_EQ(written["status"]["category"], "PENDING");
    EXPECT_EQ(keysOf(written).back(), "receivedQuantity");

    // The last two documents carry an empty status, which is valid because each of its keys has a
    // default. What gets them refused is the date, first a number and then a word.
    for (const char *bad : {R"({"status": {"id": 2}})",
                            R"({"deliveryDate": "2026-03-04"})",
                            R"({"deliveryDate": 20260304, "status": {}})",
                            R"({"deliveryDate": "demain", "status": {}})"})
        EXPECT_THROW(decode<zavo::ProvisioningLine>(nlohmann::json::parse(bad)), DecodeError)
            << bad;
}

TEST(ProvisioningRecords, StatusDefaultsLabelAndCategory)
{
    // An empty object is a valid status: active, pending and with both flags off.
    const auto status = decode<zavo::SupplyStatus>(nlohmann::json::object());
    EXPECT_TRUE(status.actif);
    EXPECT_EQ(status.category, "PENDING");
    EXPECT_FALSE(status.quickAction);
    EXPECT_FALSE(status.askReceivedQuantity);
    EXPECT_EQ(keysOf(encode(status)),
              (std::vector<std::string>{"id",
                                        "code",
                                        "name",
                                        "complements",
                                        "actif",
                                        "category",
                                        "color",
                                        "position",
                                        "quickAction",
                                        "askReceivedQuantity"}));

    struct Case
    {
        std::optional<QString> name;
        QString category;
        QString label;
        zavo::SupplyStatusCategoryEnum categoryEnum;
    };
    // A missing or empty name makes the label fall back to the code, "ORD". A name of two spaces
    // is not trimmed and counts as a name. A category without a match, such as "ARCHIVED", gives
    // pending.
    const Case cases[] = {
        {QString("Commandé"), "TO_RECEIVE", "Commandé", zavo::SupplyStatusCategoryEnum::toReceive},
        {QString(""), "DONE", "ORD", zavo::SupplyStatusCategoryEnum::done},
        {std::nullopt, "IN_PROGRESS", "ORD", zavo::SupplyStatusCategoryEnum::inProgress},
        {QString("  "), "pending", "  ", zavo::SupplyStatusCategoryEnum::pending},
        {QString("X"), "ARCHIVED", "X", zavo::SupplyStatusCategoryEnum::pending},
    };
    for (const Case &c : cases) {
        zavo::SupplyStatus s;
        s.code = "ORD";
        s.name = c.name;
        s.category = c.category;
        EXPECT_EQ(s.label(), c.label) << c.category.toStdString();
        EXPECT_EQ(s.categoryEnum(), c.categoryEnum) << c.category.toStdString();
    }
    EXPECT_FALSE(zavo::supplyStatusCategoryFromValue(QString("ARCHIVED")));
    // Matching is case-sensitive. In the table above, lower-case "pending" gave the pending
    // category only through the fallback, not because it was recognised.
    EXPECT_FALSE(zavo::supplyStatusCategoryFromValue(QString("pending")));
    EXPECT_EQ(zavo::supplyStatusCategoryFromValue(QString("CANCELLED")),
              zavo::SupplyStatusCategoryEnum::cancelled);
    EXPECT_EQ(zavo::toString(zavo::SupplyStatusCategoryEnum::toReceive),
              "SupplyStatusCategoryEnum.toReceive");
}

TEST(ProvisioningRecords, CatalogueHistoryAndTeam)
{
    // An absent list of statuses decodes as an empty one, so it is written as [] and not as null.
    const auto catalogue = decode<zavo::ProvisioningStatusCatalog>(nlohmann::json::object());
    EXPECT_TRUE(catalogue.statuses.isEmpty());
    EXPECT_EQ(encode(catalogue).dump(),
              R"({"statuses":[],"defaultStatusId":0,"orderedStatusId":0})");

    const auto event = decode<zavo::ProvisioningLineHistory>(
        nlohmann::json::parse(R"({"userName": "mdupont"})"));
    EXPECT_EQ(event.eventType, "");
    // An empty event type has no enum value, and the result is unset. There is no fallback here,
    // unlike the category of a status.
    EXPECT_FALSE(event.eventTypeEnum());
    zavo::ProvisioningLineHistory price = event;
    price.eventType = "PRICE";
    EXPECT_EQ(price.eventTypeEnum(), zavo::SupplyHistoryEventEnum::price);
    // An empty text prints as nothing after the colon, while an unset field prints as null, so the
    // two can be told apart in this output.
    EXPECT_EQ(zavo::toString(event),
              "ProvisioningLineHistory(date: null, userName: mdupont, eventType: , oldValue: null, "
              "newValue: null)");

    const zavo::PurchasingTeam team{5, "MAR", "Marée", "", true};
    // Printing a team gives its code and name joined by a dash, not the list of fields that the
    // history event prints.
    EXPECT_EQ(zavo::toString(team), "MAR - Marée");
    EXPECT_EQ(encode(team).dump(),
              R"({"id":5,"code":"MAR","name":"Marée","complements":"","actif":true})");
}

TEST(ProvisioningRecords, LineFilterAlwaysSendsNullDateBounds)
{
    zavo::ProvisioningLineFilter filter = zavo::ProvisioningLineFilter::forSalesLine(7001);
    filter.deliveryDateFrom = ZavoDateTime::local(2026, 3, 1);
    filter.statusIds = QList<qint64>{1, 2};
    const nlohmann::ordered_json written = encode(zavo::ProvisioningLineFilter::forSalesLine(7001));
    // forSalesLine puts its argument under detailId and sets the take to 1. Criteria without a
    // value are still written, as null, and onlyUnassignedTeam as false.
    EXPECT_EQ(written.dump(),
              R"({"_Page":0,"_Take":1,"_SortBy":null,"deliveryDateFrom":null,"deliveryDateTo":null,)"
              R"("detailId":7001,"headerId":null,"customerId":null,"productId":null,"teamId":null,)"
              R"("onlyUnassignedTeam":false,"statusIds":null,"search":null})");
    EXPECT_TRUE(
        zavo::toString(filter).startsWith("ProvisioningLineFilter(page: 0, take: 1, sortBy: "));
}

TEST(ProvisioningRecords, TeamNamesAndBodies)
{
    struct UserCase
    {
        std::optional<QString> first;
        std::optional<QString> last;
        QString shown;
    };
    // Each part is trimmed before joining, so a missing last name leaves no trailing space. When
    // both parts are blank or unset, the user name is shown instead.
    const UserCase users[] = {
        {QString("  Anne "), std::nullopt, "Anne"},
        {QString("Anne"), QString(" Roy"), "Anne Roy"},
        {QString(" "), QString(""), "aroy"},
        {std::nullopt, std::nullopt, "aroy"},
    };
    for (const UserCase &c : users) {
        zavo::ProvisioningTeamUser user;
        user.username = "aroy";
        user.firstname = c.first;
        user.lastname = c.last;
        EXPECT_EQ(user.displayName(), c.shown);
    }
    zavo::ProvisioningSupplier supplier;
    supplier.code = "F0003";
    // A company name made of blanks is passed over. The commercial name comes next, trimmed, and
    // the code is used once that is gone too.
    supplier.companyName = " ";
    supplier.commercialName = " PDN ";
    EXPECT_EQ(supplier.label(), "PDN");
    supplier.commercialName.reset();
    EXPECT_EQ(supplier.label(), "F0003");

    const auto decodedUser = decode<zavo::ProvisioningTeamUser>(
        nlohmann::json::parse(R"({"firstname": "Anne"})"));
    EXPECT_EQ(decodedUser.userId, 0);
    EXPECT_EQ(decodedUser.username, "");

    // An assignment without a team still sends teamId, as an explicit null.
    EXPECT_EQ(encode(zavo::ProvisioningTeamAssign{7, std::nullopt}).dump(),
              R"({"userId":7,"teamId":null})");
    EXPECT_EQ(encode(zavo::ProvisioningSupplierFilter{QString("F0003"), 50}).dump(),
              R"({"search":"F0003","take":50})");
    zavo::ProvisioningLineUpdate update;
    update.detailId = 7001;
    update.comment = "Rappeler";
    // Two fields are set, yet nine keys are sent. The null teamId and supplierId go with clearTeam
    // and clearSupplier, which are separate flags and stay false unless set.
    EXPECT_EQ(encode(update).dump(),
              R"({"detailId":7001,"statusId":null,"teamId":null,"clearTeam":false,)"
              R"("comment":"Rappeler","buyPrice":null,"supplierId":null,"clearSupplier":false,)"
              R"("receivedQuantity":null})");
}

TEST(LotRequests, FilterKeysDefaultsAndRequiredFlag)
{
    const zavo::LotFilter filter;
    // A default filter can be built and written without setting anything, since distinctWarehouse
    // starts as false. Reading is stricter, as the refused documents below show.
    EXPECT_EQ(
        encode(filter).dump(),
        R"({"_Page":0,"_Take":-1,"_SortBy":null,"search":null,"category_id":null,"supplier_id":null,)"
        R"("product_id":null,"family_id":null,"subfamily_id":null,"warehouse_id":null,)"
        R"("_create_date_from":null,"_create_date_to":null,"state":null,"distinct_warehouse":false})");
    const auto decoded = decode<zavo::LotFilter>(
        nlohmann::json::parse(R"({"distinct_warehouse": true, "product_id": 7.0})"));
    EXPECT_EQ(decoded.page, 0);
    EXPECT_EQ(decoded.take, -1);
    EXPECT_TRUE(decoded.distinctWarehouse);
    EXPECT_EQ(decoded.productId, 7);
    EXPECT_EQ(decode<zavo::LotFilter>(
                  nlohmann::json::parse(R"({"_Page": 2.0, "distinct_warehouse": false})"))
                  .page,
              2);
    // The flag must be present and a real boolean: missing, null and 1 are all refused. The
    // product filter, by contrast, accepts an empty object. The last row has a correct flag and
    // fails on its sort direction.
    for (const char *bad : {"{}",
                            R"({"distinct_warehouse": null})",
                            R"({"distinct_warehouse": 1})",
                            R"({"distinct_warehouse": true, "_SortBy": {"lot_code": true}})"})
        EXPECT_THROW(decode<zavo::LotFilter>(nlohmann::json::parse(bad)), DecodeError) << bad;

    zavo::LotFilter listed;
    listed.page = 1;
    listed.take = 15;
    listed.sortBy = {{"lot_code", "ASC"}};
    listed.state = "1";
    const nlohmann::ordered_json map = encode(listed);
    // Compares texts, so a key that moved during the round trip would fail the check just as a
    // changed value would.
    EXPECT_EQ(encode(zavo::json::decodeOrdered<zavo::LotFilter>(map)).dump(), map.dump());
    EXPECT_TRUE(zavo::toString(listed).startsWith("LotFilter(page: 1, take: 15, "));
}

TEST(LotRequests, SettleAndTraceabilityBodies)
{
    // Settling writes the state as the text "0" and reactivating as "1". Without targets the list
    // is sent as an empty array.
    EXPECT_EQ(encode(zavo::LotSettleRequest::settle({})).dump(), R"({"targets":[],"state":"0"})");
    // In each pair the lot comes first and the warehouse second. Both are integers, so swapping
    // them would compile and only show in the output.
    EXPECT_EQ(
        encode(zavo::LotSettleRequest::reactivate({{31, 1}, {32, 2}})).dump(),
        R"({"targets":[{"lotId":31,"warehouseId":1},{"lotId":32,"warehouseId":2}],"state":"1"})");
    // Both bounds are midnight at the start of their day: the end date of 31 March is written as
    // 00:00 on the 31st, not as the end of that day.
    const zavo::LotTraceabilityParameters all{ZavoDateTime::local(2026, 3, 1),
                                              ZavoDateTime::local(2026, 3, 31),
                                              std::nullopt};
    EXPECT_EQ(
        encode(all).dump(),
        R"({"dateFrom":"2026-03-01T00:00:00.000","dateTo":"2026-03-31T00:00:00.000","supplierId":null})");
}

} // namespace
