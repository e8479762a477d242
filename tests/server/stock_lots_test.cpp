#include "arrivals_test_support.h"
#include "domains/stock_records.h"

namespace zavo::server::testing {
namespace {

class StockLotsTest : public ArrivalsTest
{
protected:
    // Two lots received: apples into the main warehouse, oil into the cold room.
    void SetUp() override
    {
        ArrivalsTest::SetUp();
        const long long id = document(9, "C")["id"];
        apples = ok("POST",
                    "/Arrival/Detail/New",
                    newLine(id, 25, "C", 10, 0, 180, 1.10, 1))["lotId"];
        oil = ok("POST",
                 "/Arrival/Detail/New",
                 newLine(id, 33, "C", 6, 24, 110.4, 20.50, 2))["lotId"];
    }

    static json lotFilter(const json &criteria)
    {
        json filter{{"_Page", 1},
                    {"_Take", -1},
                    {"_SortBy", nullptr},
                    {"search", nullptr},
                    {"category_id", nullptr},
                    {"supplier_id", nullptr},
                    {"product_id", nullptr},
                    {"family_id", nullptr},
                    {"subfamily_id", nullptr},
                    {"warehouse_id", nullptr},
                    {"_create_date_from", nullptr},
                    {"_create_date_to", nullptr},
                    {"state", nullptr},
                    {"distinct_warehouse", false}};
        if (criteria.is_object())
            filter.update(criteria);
        return filter;
    }

    std::vector<long long> lotIds(const json &criteria)
    {
        std::vector<long long> ids;
        const json page = ok("POST", "/Stock/Lot/Search", lotFilter(criteria));
        for (const auto &lot : page["dataList"])
            ids.push_back(lot["id"]);
        return ids;
    }

    long long apples = 0;
    long long oil = 0;
};

TEST_F(StockLotsTest, LotsAreFoundByIdentifierCodeAndCriteria)
{
    const json lot = this->lot(apples);
    EXPECT_EQ(lot.size(), stock::lotKeys().size());
    EXPECT_TRUE(lot["lotHistory"].is_null()) << "history only when asked";
    for (const char *key : {"id",
                            "lotOrigin",
                            "lotChrono",
                            "lotCode",
                            "productId",
                            "productCode",
                            "label1",
                            "state",
                            "priceExcludingVat",
                            "priceExcludingVatAndTax",
                            "priceExcludingVatIncludingTax",
                            "vatApplianceId"})
        EXPECT_FALSE(lot[key].is_null()) << key;
    EXPECT_EQ(lot["stocks"][0]["warehouse"]["code"], "MAIN");

    const std::string code = lot["lotCode"];
    EXPECT_EQ(ok("GET",
                 "/Stock/Lot/GetByCode",
                 nullptr,
                 {{"lot_code", code}, {"with_history", "false"}})["id"],
              apples);
    EXPECT_EQ(send("GET",
                   "/Stock/Lot/GetByCode",
                   nullptr,
                   {{"lot_code", code}, {"with_history", "false"}, {"warehouse_id", "2"}})
                  .status,
              404)
        << "the cold room holds no apples";
    EXPECT_EQ(send("GET",
                   "/Stock/Lot/GetByCode",
                   nullptr,
                   {{"lot_code", "NOPE"}, {"with_history", "false"}})
                  .status,
              404);
    EXPECT_EQ(send("GET", "/Stock/Lot/GetById", nullptr, {{"lot_id", "1"}, {"with_history", "maybe"}})
                  .status,
              400);

    EXPECT_EQ(lotIds({{"supplier_id", 9}, {"warehouse_id", 2}}), std::vector<long long>{oil});
    EXPECT_EQ(lotIds({{"product_id", 25}, {"supplier_id", 9}, {"search", "frui"}, {"state", "1"}}).size(), 2u)
        << "the demo receipt and this one, the past's lots being sold out and settled";
    const json paged = ok("POST", "/Stock/Lot/Search", lotFilter({{"_Take", 2}, {"_Page", 1}}));
    EXPECT_EQ(paged["dataList"].size(), 2u);
    EXPECT_GT(paged["totalListCount"].get<long long>(), 20);
    EXPECT_EQ(send("POST", "/Stock/Lot/Search", lotFilter({{"_SortBy", {{"secret", "ASC"}}}})).status,
              400);
    EXPECT_EQ(send("POST", "/Stock/Lot/Search", lotFilter({{"distinct_warehouse", "yes"}})).status,
              400);
}

// Settling the lot's only stock row settles the lot; reactivating brings it back.
TEST_F(StockLotsTest, SettlingAndReactivatingFollowTheStockRows)
{
    const json settle{{"targets", {{{"lotId", oil}, {"warehouseId", 2}}}}, {"state", "0"}};
    EXPECT_EQ(ok("PUT", "/Stock/Lot/Settle", settle), true);
    json lot = this->lot(oil);
    EXPECT_EQ(lot["state"], "0");
    EXPECT_EQ(lot["stocks"][0]["state"], "0");
    EXPECT_TRUE(lotIds({{"state", "1"}, {"supplier_id", 9}, {"warehouse_id", 2}}).empty());
    EXPECT_EQ(lotIds({{"state", "0"}, {"supplier_id", 9}, {"product_id", 33}}), std::vector<long long>{oil});

    json reactivate = settle;
    reactivate["state"] = "1";
    ok("PUT", "/Stock/Lot/Settle", reactivate);
    EXPECT_EQ(this->lot(oil)["state"], "1");

    json wrong = settle;
    wrong["targets"][0]["warehouseId"] = 1;
    EXPECT_EQ(send("PUT", "/Stock/Lot/Settle", wrong).status, 404)
        << "no stock of the oil in the main warehouse";
    wrong["state"] = "2";
    EXPECT_EQ(send("PUT", "/Stock/Lot/Settle", wrong).status, 400);
}

TEST_F(StockLotsTest, LabelsClassificationAndAttributesAreSaved)
{
    const json saved = ok("PUT",
                          "/Stock/Lot/Update",
                          {{"lotId", apples},
                           {"label1", "Golden calibre 75"},
                           {"label2", nullptr},
                           {"originId", 68},
                           {"brandId", nullptr},
                           {"categoryId", 65},
                           {"familyId", nullptr},
                           {"subFamilyId", nullptr}});
    EXPECT_EQ(saved["label1"], "Golden calibre 75");
    EXPECT_EQ(saved["lotExtension"]["originId"], 68);
    EXPECT_TRUE(saved["lotExtension"]["brandId"].is_null());
    EXPECT_EQ(send("PUT", "/Stock/Lot/Update", {{"lotId", apples}, {"label1", nullptr}}).status,
              400);

    const json attribute{{"id", 0},
                         {"createDate", nullptr},
                         {"createUser", nullptr},
                         {"lotId", 0},
                         {"modelCode", "QUALITE"},
                         {"modelName", "Qualité"},
                         {"internal", false},
                         {"isProductDefinition", false},
                         {"code", "CAL"},
                         {"title", "Calibre"},
                         {"type", "text"},
                         {"required", false},
                         {"copyOnProduction", false},
                         {"parameters", nullptr},
                         {"openText", false},
                         {"valueText", "75+"},
                         {"valueDecimal", nullptr},
                         {"valueDate", nullptr},
                         {"valueBool", nullptr},
                         {"valueInt", nullptr}};
    const json attributes = ok("PUT",
                               "/Stock/Lot/Attributes/Update",
                               json::array({attribute}),
                               {{"lot_id", std::to_string(apples)}});
    ASSERT_EQ(attributes.size(), 1u);
    EXPECT_EQ(attributes[0]["lotId"], apples);
    EXPECT_GT(attributes[0]["id"].get<long long>(), 0);
    EXPECT_EQ(this->lot(apples)["lotAttributes"][0]["valueText"], "75+");
    EXPECT_EQ(send("PUT",
                   "/Stock/Lot/Attributes/Update",
                   attribute,
                   {{"lot_id", std::to_string(apples)}})
                  .status,
              400);
}

// A validated purchase document closes its lots: labels, classification and
// attributes are refused until it is de-validated.
TEST_F(StockLotsTest, LotsOfAValidatedPurchaseDocumentRefuseEdits)
{
    const long long header = this->lot(apples,
                                       true)["lotHistory"]["arrivalsEntries"][0]["headerId"];
    const json update{{"lotId", apples},
                      {"label1", "Golden"},
                      {"label2", nullptr},
                      {"originId", nullptr},
                      {"brandId", nullptr},
                      {"categoryId", nullptr},
                      {"familyId", nullptr},
                      {"subFamilyId", nullptr}};
    const auto attributes = [&] {
        return send("PUT",
                    "/Stock/Lot/Attributes/Update",
                    json::array(),
                    {{"lot_id", std::to_string(apples)}});
    };
    ok("POST", "/Arrival/Validate", header, {{"id", std::to_string(header)}});
    const std::string before = this->lot(apples)["label1"];
    const Answer refused = send("PUT", "/Stock/Lot/Update", update);
    EXPECT_EQ(refused.status, 409);
    EXPECT_NE(refused.body.dump().find("LOT_DOCUMENT_VALIDATED"), std::string::npos);
    EXPECT_EQ(attributes().status, 409);
    EXPECT_EQ(this->lot(apples)["label1"], before) << "nothing written";

    ok("POST", "/Arrival/Devalidate", header, {{"id", std::to_string(header)}});
    EXPECT_EQ(ok("PUT", "/Stock/Lot/Update", update)["label1"], "Golden");
    EXPECT_EQ(attributes().status, 200);
}

// A movement moves stock only once confirmed, and back when cancelled.
TEST_F(StockLotsTest, MovementsMoveStockBetweenWarehousesWhenConfirmed)
{
    const json created = ok(
        "POST",
        "/Stock/Movement/New",
        {{"warehouseSrcId", 1},
         {"warehouseDstId", 2},
         {"date", "2026-12-17T00:00:00.000"},
         {"status", "DRAFT"},
         {"reason", "Chambre froide"},
         {"referenceDoc", ""},
         {"lines",
          {{{"lotId", apples}, {"box", 2.0}, {"unit", 0.0}, {"weight", 36.0}, {"volume", 0.0}}}}});
    EXPECT_EQ(created["status"], "DRAFT");
    EXPECT_EQ(created["warehouseSrcCode"], "MAIN");
    ASSERT_EQ(created["lines"].size(), 1u);
    EXPECT_EQ(created["lines"][0]["lot"]["id"], apples);
    expectNear(stockIn(apples, 1)["totalWeight"], 180, "a draft moves nothing");

    const long long id = created["id"];
    json update{{"movementId", id},
                {"date", "2026-12-17T00:00:00.000"},
                {"reason", "Chambre froide"},
                {"referenceDoc", ""},
                {"status", "CONFIRMED"},
                {"lines", nullptr}};
    EXPECT_EQ(ok("PUT", "/Stock/Movement/Update", update)["status"], "CONFIRMED");
    expectNear(stockIn(apples, 1)["totalWeight"], 144, "left the main warehouse");
    expectNear(stockIn(apples, 2)["totalWeight"], 36, "arrived in the cold room");
    expectNear(stockIn(apples, 1)["arrivalWeight"], 180, "a transfer is not a receipt");

    update["status"] = "DRAFT";
    EXPECT_EQ(send("PUT", "/Stock/Movement/Update", update).status, 409)
        << "a status never goes back";
    update["status"] = "CANCELLED";
    ok("PUT", "/Stock/Movement/Update", update);
    expectNear(stockIn(apples, 1)["totalWeight"], 180, "cancelled: back in the main warehouse");
    expectNear(stockIn(apples, 2)["totalWeight"], 0, "cancelled: out of the cold room");
    EXPECT_EQ(ok("GET",
                 "/Stock/Movement/GetById",
                 nullptr,
                 {{"id", std::to_string(id)}})["cancelledAt"]
                  .is_string(),
              true);

    EXPECT_EQ(send("POST",
                   "/Stock/Movement/New",
                   {{"warehouseSrcId", 2},
                    {"warehouseDstId", 1},
                    {"date", "2026-12-17T00:00:00.000"},
                    {"status", "DRAFT"},
                    {"lines", {{{"lotId", apples}, {"weight", 1.0}}}}})
                  .status,
              409)
        << "the source warehouse must hold the lot";
    EXPECT_EQ(send("POST",
                   "/Stock/Movement/New",
                   {{"warehouseSrcId", 1},
                    {"warehouseDstId", 1},
                    {"date", "2026-12-17T00:00:00.000"},
                    {"status", "DRAFT"},
                    {"lines", json::array()}})
                  .status,
              409);
}

TEST_F(StockLotsTest, WarehousesAreSearchedByTextTypeAndLotsHeld)
{
    auto codes = [&](const json &criteria) {
        json filter{{"_Page", 1},
                    {"_Take", -1},
                    {"_SortBy", nullptr},
                    {"search", nullptr},
                    {"warehouse_types", nullptr},
                    {"lots", nullptr}};
        if (criteria.is_object())
            filter.update(criteria);
        std::vector<std::string> out;
        const json page = ok("POST", "/Stock/Warehouse/Search", filter);
        for (const auto &warehouse : page["dataList"])
            out.push_back(warehouse["code"]);
        return out;
    };
    EXPECT_EQ(codes({}), (std::vector<std::string>{"COLD", "DOUANE", "FISC", "MAIN"}));
    EXPECT_EQ(codes({{"search", "froide"}}), std::vector<std::string>{"COLD"});
    const std::string oilCode = lot(oil)["lotCode"];
    EXPECT_EQ(codes({{"lots", {oilCode}}}), std::vector<std::string>{"COLD"});
    EXPECT_EQ(codes({{"warehouse_types", {"E2"}}}), std::vector<std::string>{"DOUANE"});
    EXPECT_EQ(codes({{"warehouse_types", {"STANDARD", "E1"}}}).size(), 3u);
    const json warehouse = ok("GET", "/Stock/Warehouse/GetById", nullptr, {{"id", "1"}});
    EXPECT_EQ(warehouse["code"], "MAIN");
    EXPECT_TRUE(warehouse["aisles"].is_array());
    EXPECT_EQ(send("GET", "/Stock/Warehouse/GetById", nullptr, {{"id", "99"}}).status, 404);
}

TEST_F(StockLotsTest, RecalculationTakesTheProductsStockAndAveragePriceFromItsLots)
{
    EXPECT_EQ(ok("POST", "/Stock/RecalculProductStockAndPrices", 33, {{"product_id", "33"}}), true);
    const json product = ok("GET", "/Product/GetById", nullptr, {{"id", "33"}});
    // The oil is bought by the box: the demo receipt's boxes plus the 6 received here.
    EXPECT_GE(product["stockReal"].get<double>(), 6.0);
    EXPECT_GT(product["weightedAveragePurchasePrice"].get<double>(), 0.0);
    EXPECT_EQ(send("POST", "/Stock/RecalculProductStockAndPrices", 999, {{"product_id", "999"}})
                  .status,
              404);
}

} // namespace
} // namespace zavo::server::testing
