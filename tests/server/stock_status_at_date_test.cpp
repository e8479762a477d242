// The stock status asked at a date lists what each lot held at the end of
// that day: goods sold since count as still held, and a lot emptied since is
// still listed with them.
#include "print_test_support.h"
#include "printing/print_values.h"
#include "sale_line_body.h"

namespace zavo::server::testing {
namespace {

class StockStatusAtDateTest : public PrintTest
{
protected:
    StockStatusAtDateTest()
        : PrintTest({}, demoDayOptions())
    {}

    // A confirmed sale delivered on the demo day that takes the whole of `row`.
    void sellAllOf(const json &row)
    {
        const Answer created = send("POST",
                                    "/Sale/New",
                                    {{"customerId", 7},
                                     {"desiredDeliveryDate", "2026-12-23T00:00:00.000"},
                                     {"state", "O"},
                                     {"documentLanguageIdentifier", nullptr}});
        ASSERT_EQ(created.status, 200) << created.body.dump().substr(0, 400);
        const json header = created.response();
        json line = oneBoxSaleLine(header["id"], row["productId"]);
        line["lotId"] = row["lotId"];
        line["warehouseId"] = row["warehouseId"];
        line["box"] = row["totalBox"];
        line["unit"] = row["totalUnit"];
        line["weight"] = row["totalWeight"];
        ASSERT_EQ(send("POST", "/Sale/Detail/New", line).status, 200);
        const Answer confirmed = send("POST", "/Sale/Confirm", header["id"], {{"id", idText(header)}});
        ASSERT_EQ(confirmed.status, 200) << confirmed.body.dump().substr(0, 400);
    }

    // The figures printed after a lot's code on its line.
    static std::string lineOf(const std::string &text, const std::string &lotCode)
    {
        const std::size_t at = text.find(lotCode);
        if (at == std::string::npos)
            return {};
        return squeezed(text.substr(at, text.find('\n', at) - at));
    }
};

TEST_F(StockStatusAtDateTest, AStatusAtADateCountsTheGoodsSoldSinceAsHeld)
{
    // A lot received before the day asked, some of it still in stock.
    const auto receivedEarly = [this](const json &lotId) {
        const auto lot = engine.state().store.find("Lot", lotId.get<long long>());
        return lot && (*lot)["deliveryDate"].is_string()
               && (*lot)["deliveryDate"].get<std::string>() < "2026-12-20";
    };
    json row;
    for (const json &candidate : engine.state().store.all("Stock"))
        if (candidate["lotId"].is_number_integer() && candidate["totalWeight"].get<double>() > 0
            && candidate["totalBox"].get<double>() > 0 && receivedEarly(candidate["lotId"]))
            row = candidate;
    ASSERT_TRUE(row.is_object());
    const std::string lotCode = row["lotCode"];
    const std::string held = printing::quantityText(row["totalWeight"].get<double>(), printing::Wording{false});
    sellAllOf(row);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ((*engine.state().store.find("Stock", row["id"].get<long long>()))["totalWeight"], 0)
        << "the sale emptied the lot";

    const PrintedAnswer now = get("/Print/Stock/Status", {});
    EXPECT_PRINTED_PDF(now);
    EXPECT_EQ(now.text.find(lotCode), std::string::npos) << "an empty lot is not listed";

    const PrintedAnswer before = get("/Print/Stock/Status", {{"date", "2026-12-22 00:00:00.000"}});
    EXPECT_PRINTED_PDF(before);
    const std::string printed = lineOf(before.text, lotCode);
    EXPECT_FALSE(printed.empty()) << "the lot held its goods the day before the sale\n"
                                  << before.text.substr(0, 2000);
    EXPECT_TRUE(printed.ends_with(" " + held)) << printed << " ends with the weight " << held;
}

} // namespace
} // namespace zavo::server::testing
