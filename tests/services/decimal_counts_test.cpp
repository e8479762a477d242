// The decimal counts a server sends with products and document lines: whatever
// number comes, what is read stays within the decimals a figure can be shown
// with, so no page writes a price or a weight out to millions of digits.
#include "../models/arrival_fixtures.h"
#include "../models/sale_fixtures.h"
#include "api_test_fixture.h"
#include "helpers/service_call.h"
#include "refusers_fixtures.h"
#include "services/arrival/arrival_service.h"
#include "services/product/product_service.h"
#include "services/sale/sale_service.h"

#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

// Plants one raw count in the decimal fields of a JSON record, queues that record as the test
// server's reply, calls the real service and compares what was decoded. The first two tests run
// the same table of counts, over products and over sale and purchase lines, and expect a number to
// end up between 0 and 18. The last test sends values that are not numbers and expects the call to
// fail. A reply has to be queued before the call that consumes it.
const char *const kProductText = R"({"id": 7, "code": "SAUM01", "label1": "Saumon", "categoryId": 65,
    "state": "1", "sellable": true, "buyable": true, "batchManagement": true,
    "durationManagement": "REQUIRED", "splitable": false, "defaultWarehouseId": 2,
    "defaultSellUnitId": 1, "defaultOrderUnitId": 4, "defaultBuyUnitId": 1, "printBuyLabel": false,
    "printSellLabel": false, "printTraceabilityLabel": "NO", "weightedAveragePurchasePrice": 9.8,
    "weightedAverageStockPrice": 9.9, "weightedAverageCostPrice": 10.4,
    "weightedAveragePricesCorrect": true})";

// A count as a hostile server may send it, and the count read.
struct CountCase
{
    // JSON text rather than a C++ number, so the table can hold values no qint64 can, such as
    // 18446744073709551615 or 1e300.
    const char *sent;
    // Stays between 0 and 18 in the table, so the int casts in the tests lose nothing.
    qint64 read;
};
// 18 and 19 sit on either side of the upper limit, 0 and -1 on either side of the lower one. The
// long integers are the ends of the signed and unsigned 64-bit ranges, where a narrowing made
// before the limit is applied could wrap round. 1e300 fits no integer type, so it has to be
// limited while still floating point. 2.9 gives 2: fractions are cut, not rounded.
const std::vector<CountCase> kCounts = {
    {"100000000", 18},
    {"19", 18},
    {"18", 18},
    {"3", 3},
    {"0", 0},
    {"-1", 0},
    {"-9223372036854775808", 0},
    {"18446744073709551615", 18},
    {"1e300", 18},
    {"2.9", 2},
};

// Parses the count as JSON before storing it, so 3 goes in as a number and "3" in quotes as a
// string. A key the record lacks is added and one it has is overwritten. The record must be a JSON
// object.
QByteArray withCounts(const char *record, const std::vector<const char *> &keys, const char *count)
{
    nlohmann::json j = nlohmann::json::parse(record);
    for (const char *key : keys)
        j[key] = nlohmann::json::parse(count);
    return QByteArray::fromStdString(j.dump());
}

const std::vector<const char *> kMeasureKeys
    = {"tareDecimal", "boxDecimal", "unitDecimal", "weightDecimal", "volumeDecimal"};

// Takes the list by value, so the shared measure keys stay as they are and the caller gets a copy
// of six.
std::vector<const char *> withPrice(std::vector<const char *> keys)
{
    keys.push_back("priceDecimal");
    return keys;
}

class DecimalCountsTest : public ApiTestFixture
{};

TEST_F(DecimalCountsTest, AProductsCountsAreReadWithinTheDecimalsAFigureCanShow)
{
    for (const auto &[sent, read] : kCounts) {
        SCOPED_TRACE(sent);
        server.enqueueJson(200, envelope(withCounts(kProductText, withPrice(kMeasureKeys), sent)));
        const auto answer = finished(ProductService::getProductById(7));
        // Stops the whole test, later counts included, since the next line dereferences the
        // answer.
        ASSERT_TRUE(answer.response);
        const Product &p = *answer.response;
        for (const auto &count : {p.priceDecimal,
                                  p.tareDecimal,
                                  p.boxDecimal,
                                  p.unitDecimal,
                                  p.weightDecimal,
                                  p.volumeDecimal})
            EXPECT_EQ(count, std::optional<int>(int(read)));
    }
}

TEST_F(DecimalCountsTest, DocumentLinesCountsAreReadWithinTheDecimalsAFigureCanShow)
{
    for (const auto &[sent, read] : kCounts) {
        SCOPED_TRACE(sent);
        const std::optional<qint64> expected = read;

        server.enqueueJson(200,
                           page(withCounts(sales::kMinimalLineText, withPrice(kMeasureKeys), sent)));
        const auto sale = finished(SaleService::getSaleDetails({}));
        ASSERT_TRUE(sale.response);
        ASSERT_EQ(sale.response->dataList.size(), 1);
        const SaleDetail &s = sale.response->dataList.first();
        for (const auto &count : {s.priceDecimal,
                                  s.tareDecimal,
                                  s.boxDecimal,
                                  s.unitDecimal,
                                  s.weightDecimal,
                                  s.volumeDecimal})
            EXPECT_EQ(count, expected);

        // A purchase line's own counts, and those of the product it carries.
        nlohmann::json line = nlohmann::json::parse(
            withCounts(arrivals::kMinimalLineText, withPrice(kMeasureKeys), sent).toStdString());
        // The product is nested with two counts of its own, so the same limits are checked on a
        // record decoded inside another one.
        line["product"] = nlohmann::json::parse(
            withCounts(kProductText, {"priceDecimal", "weightDecimal"}, sent).toStdString());
        server.enqueueJson(200, envelope(QByteArray::fromStdString(line.dump())));
        const auto arrival = finished(ArrivalService::getArrivalDetail(9002));
        ASSERT_TRUE(arrival.response);
        const ArrivalDetail &a = *arrival.response;
        for (const auto &count : {a.priceDecimal,
                                  a.tareDecimal,
                                  a.boxDecimal,
                                  a.unitDecimal,
                                  a.weightDecimal,
                                  a.volumeDecimal})
            EXPECT_EQ(count, expected);
        ASSERT_TRUE(a.product);
        EXPECT_EQ(a.product->priceDecimal, std::optional<int>(int(read)));
        EXPECT_EQ(a.product->weightDecimal, std::optional<int>(int(read)));
        // The line's figures as the purchase lines show them.
        EXPECT_EQ(a.shown("C").priceDecimal, int(read));
    }
}

TEST_F(DecimalCountsTest, ACountThatIsNoNumberIsStillRefused)
{
    // A string holding a digit, a boolean and an array around a number: none may be turned into a
    // count, though each could be converted to one by a lenient reader.
    for (const char *sent : {R"("3")", "true", "[3]"}) {
        SCOPED_TRACE(sent);
        server.enqueueJson(200, envelope(withCounts(kProductText, {"priceDecimal"}, sent)));
        EXPECT_TRUE(finished(failedAsInternet(ProductService::getProductById(7))));
    }
}

} // namespace
