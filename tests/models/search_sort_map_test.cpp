// Search bodies whose sort map goes as it stands: never given, it is null;
// given empty (a first search without a sort, or a sort cycled off), it is
// {}; given, its levels keep their order. The movement, supplier and
// supplier-invoice searches carry it so.
#include "models/arrival/arrival_invoice.h"
#include "models/deposit/deposit_product_filter.h"
#include "models/json/json_fwd.h"
#include "models/stock/movement.h"
#include "models/supplier/supplier_filter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::json::decodeOrdered;
using zavo::json::encode;
using namespace zavo;

TEST(SearchSortMap, TheMovementListsFirstSearchSendsAnEmptyMap)
{
    MovementFilter first;
    first.page = 1;
    first.take = 10;
    // Assigning an empty SortBy gives the optional a value; the sort then goes as {} and not as
    // the null of an untouched filter.
    first.sortBy = SortBy{};
    EXPECT_EQ(encode(first).dump(),
              R"({"_Page":1,"_Take":10,"_SortBy":{},"search":null,"type":null,"status":null,)"
              R"("warehouse_src_id":null,"warehouse_dst_id":null,"date_from":null,"date_to":null})");
    MovementFilter unset;
    EXPECT_TRUE(encode(unset)["_SortBy"].is_null()) << "never given: null";
}

// Runs a body through decode and encode and returns only the sort. Parsing to ordered_json and
// using decodeOrdered keep the sort levels in the order of the text; a plain nlohmann::json would
// sort them by key.
template<class Filter>
nlohmann::ordered_json sortSentFor(const char *body)
{
    return encode(decodeOrdered<Filter>(nlohmann::ordered_json::parse(body)))["_SortBy"];
}

TEST(SearchSortMap, EmptyAndAbsentAreToldApartOnTheWayBack)
{
    // An absent key and an explicit null come out alike, as null; {} stays apart from both.
    const struct
    {
        const char *body;
        const char *sent;
    } cases[] = {
        {R"({"_Page": 1})", "null"},
        {R"({"_SortBy": null})", "null"},
        {R"({"_SortBy": {}})", "{}"},
        {R"({"_SortBy": {"city": "DESC", "code": "ASC"}})", R"({"city":"DESC","code":"ASC"})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(sortSentFor<MovementFilter>(c.body).dump(), c.sent);
        EXPECT_EQ(sortSentFor<SupplierFilter>(c.body).dump(), c.sent);
        EXPECT_EQ(sortSentFor<ArrivalInvoiceFilter>(c.body).dump(), c.sent);
        EXPECT_EQ(sortSentFor<DepositProductFilter>(c.body).dump(), c.sent);
    }
    const SupplierFilter cycledOff = decodeOrdered<SupplierFilter>(
        nlohmann::ordered_json::parse(R"({"_SortBy": {}})"));
    // ASSERT, because the next line reads through the optional and needs a value there.
    ASSERT_TRUE(cycledOff.sortBy.has_value());
    EXPECT_TRUE(cycledOff.sortBy->isEmpty());
    EXPECT_TRUE(toString(cycledOff).startsWith("SupplierFilter(page: 0, take: -1, sortBy: "));
}

TEST(SearchSortMap, TheTextFormTellsNoSortFromAnEmptyOne)
{
    const auto textOf = [](const char *body) {
        return toString(decodeOrdered<DepositProductFilter>(nlohmann::ordered_json::parse(body)));
    };
    EXPECT_EQ(textOf(R"({"_Page": 1, "_Take": 20, "search": "FUT"})"),
              "DepositProductFilter(page: 1, take: 20, sortBy: null, search: FUT)");
    // The text form shows an empty sort as [], although the JSON has {}. An absent search prints
    // as null.
    EXPECT_EQ(textOf(R"({"_SortBy": {}})"),
              "DepositProductFilter(page: 0, take: -1, sortBy: [], search: null)");
}

TEST(SearchSortMap, ADirectionThatIsNoTextIsRefused)
{
    EXPECT_THROW(decodeOrdered<MovementFilter>(
                     nlohmann::ordered_json::parse(R"({"_SortBy": {"code": 1}})")),
                 zavo::json::DecodeError);
    // The list is refused although it is empty, so [] isn't read as an empty map. The direction 1
    // above isn't converted to text either.
    EXPECT_THROW(decodeOrdered<SupplierFilter>(nlohmann::ordered_json::parse(R"({"_SortBy": []})")),
                 zavo::json::DecodeError);
}

} // namespace
