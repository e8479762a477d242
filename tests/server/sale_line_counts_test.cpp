// What a new sale line costs the server as its document grows: the document's
// totals are worked out again over every line, but from the lines as the
// store's cache holds them, without copying them, and with the records their
// deposits name read once; a line is written back only when one of its
// values changes (its share of the document's costs). A sales or purchase
// line carries its product and lot without the lists of the records they name.
#include "arrivals_test_support.h"
#include "domains/product_reply.h"
#include "domains/stock_records.h"
#include "sales_test_support.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace zavo::server::testing {
namespace {

class SaleLineCountsTest : public SalesTest
{
protected:
    // A lump delivery fee of 15.00, shared out over the lines by their amounts.
    void chargeAFee(long long headerId)
    {
        ok("PUT",
           "/Sale/UpdateCosts",
           {{"headerId", headerId},
            {"totalCosts", json::array({deliveryFeeCost(nullptr)})},
            {"unitCosts", json::array()}});
    }

    json lines(long long headerId)
    {
        return ok("POST",
                  "/Sale/Detail/Search",
                  {{"_Page", 1},
                   {"_Take", -1},
                   {"_SortBy", nullptr},
                   {"headerId", headerId}})["dataList"];
    }
};

// What one new line of salmon (sold with its crates) reads and copies.
struct LineCounts
{
    std::size_t lineCopies = 0, products = 0, items = 0, units = 0, depositPrices = 0;
    bool operator==(const LineCounts &) const = default;
};

std::ostream &operator<<(std::ostream &out, const LineCounts &counts)
{
    return out << "line copies " << counts.lineCopies << ", product reads " << counts.products
               << ", value items " << counts.items << ", units " << counts.units
               << ", deposit price tables " << counts.depositPrices;
}

TEST_F(SaleLineCountsTest, ANewLineReadsAndCopiesAsMuchWhateverTheDocumentsLength)
{
    DocumentStore &store = engine.state().store;
    for (const bool withFee : {false, true}) {
        SCOPED_TRACE(withFee ? "a document with a fee" : "a document without costs");
        const long long id = order(5)["id"];
        if (withFee)
            chargeAFee(id);
        const auto countsOfANewLine = [&] {
            const std::size_t pricesBefore = store.wholeReads("DepositPrice");
            DocumentStore::ReadTally tally;
            ok("POST", "/Sale/Detail/New", newLine(id, 1, "N", 2, 2, 11, 14.90));
            return LineCounts{tally.copiesOf("SaleDetail"),
                              tally.of("Product"),
                              tally.of("ValueItem"),
                              tally.of("Unit"),
                              store.wholeReads("DepositPrice") - pricesBefore};
        };
        countsOfANewLine();
        const LineCounts second = countsOfANewLine();
        for (int i = 0; i < 8; ++i)
            countsOfANewLine();
        EXPECT_EQ(countsOfANewLine(), second) << "the eleventh line against the second";
        EXPECT_EQ(lines(id).size(), 11u);
    }
}

// A new line's answer carries its product's reply twice, on the line and on
// its order layer: it is worked out once (the reply lists a stock row for
// every lot of the product still held).
TEST_F(SaleLineCountsTest, ANewLineWorksOutItsProductsReplyOnce)
{
    ServerState &state = engine.state();
    const long long id = order(5)["id"];
    ok("POST", "/Sale/Detail/New", newLine(id, 1, "N", 2, 2, 11, 14.90));
    std::size_t oneReply = 0;
    {
        DocumentStore::ReadTally tally;
        productReply(state, *state.store.find("Product", 1));
        oneReply = tally.copiesOf("Stock");
    }
    ASSERT_GT(oneReply, 0u) << "the salmon's reply lists its stock";
    DocumentStore::ReadTally tally;
    const json line = ok("POST", "/Sale/Detail/New", newLine(id, 1, "N", 2, 2, 11, 14.90));
    EXPECT_EQ(tally.copiesOf("Stock"), oneReply) << "stock rows copied by one new line's request";
    EXPECT_EQ(line["orderDetail"]["product"], line["product"]);
    EXPECT_EQ(line["product"]["id"], 1);
}

// A page of lines names the same few products on many lines, twice each (the
// line's and its order layer's): each product's reply is worked out once for
// the page, whatever its number of lines, and every line carries it.
TEST_F(SaleLineCountsTest, APageOfLinesWorksOutEachProductsReplyOnce)
{
    ServerState &state = engine.state();
    std::size_t oneReply = 0;
    {
        DocumentStore::ReadTally tally;
        productReply(state, *state.store.find("Product", 1));
        oneReply = tally.copiesOf("Stock");
    }
    ASSERT_GT(oneReply, 0u) << "the salmon's reply lists its stock";
    const long long id = order(5)["id"];
    for (int i = 0; i < 12; ++i)
        ok("POST", "/Sale/Detail/New", newLine(id, 1, "N", 2, 2, 11, 14.90));
    DocumentStore::ReadTally tally;
    const json page = lines(id);
    ASSERT_EQ(page.size(), 12u);
    EXPECT_EQ(tally.copiesOf("Stock"), oneReply) << "stock rows copied for a page of 12 lines";
    const json reply = lineProductReply(state, *state.store.find("Product", 1));
    for (const json &line : page) {
        EXPECT_EQ(line["product"], reply);
        EXPECT_EQ(line["orderDetail"]["product"], reply);
    }
}

// The lists a record holds inside `record`'s own members and list elements.
std::vector<std::string> listsOfNamedRecords(const json &record)
{
    std::vector<std::string> found;
    const auto inspect = [&](const std::string &where, const json &named) {
        if (named.is_object())
            for (const auto &[key, value] : named.items())
                if (value.is_array())
                    found.push_back(where + "." + key);
    };
    for (const auto &[key, value] : record.items()) {
        inspect(key, value);
        if (value.is_array())
            for (const json &element : value)
                if (element.is_object())
                    for (const auto &[member, named] : element.items())
                        inspect(key + "[]." + member, named);
    }
    return found;
}

// `carried` holds every field and list of `whole`'s own, and the own fields
// of the records `whole` names.
void expectTheOwnFieldsOf(const json &whole, const json &carried)
{
    for (const auto &[key, value] : whole.items()) {
        if (value.is_array()) {
            ASSERT_EQ(carried[key].size(), value.size()) << key;
            for (std::size_t i = 0; i < value.size(); ++i)
                for (const auto &[member, field] : value[i].items())
                    if (!field.is_object())
                        EXPECT_EQ(carried[key][i][member], field) << key << "." << member;
        } else if (value.is_object()) {
            for (const auto &[member, field] : value.items())
                if (!field.is_array())
                    EXPECT_EQ(carried[key][member], field) << key << "." << member;
        } else {
            EXPECT_EQ(carried[key], value) << key;
        }
    }
}

// A line carries its product's own fields and lists as the product's reply
// has them, and the records the product names (value items, units, its
// supplier, warehouses, the suppliers of its references) with their own
// fields only: their translations, contacts and aisles made the salmon's
// line ten times as long as the line itself.
TEST_F(SaleLineCountsTest, ALinesProductNamesItsRecordsWithoutTheirLists)
{
    ServerState &state = engine.state();
    const long long id = order(5)["id"];
    const json line = ok("POST", "/Sale/Detail/New", newLine(id, 1, "N", 2, 2, 11, 14.90));
    const json whole = productReply(state, *state.store.find("Product", 1));
    ASSERT_FALSE(listsOfNamedRecords(whole).empty())
        << "the salmon's reply names records with lists";
    ASSERT_FALSE(whole["productSupplierReferences"].empty());
    ASSERT_FALSE(whole["stocks"].empty());
    const json page = lines(id);
    ASSERT_EQ(page.size(), 1u);
    for (const auto &[where, product] :
         {std::pair{"a new line", line["product"]},
          std::pair{"its order layer", line["orderDetail"]["product"]},
          std::pair{"a page's line", page[0]["product"]}}) {
        SCOPED_TRACE(where);
        ASSERT_TRUE(product.is_object());
        EXPECT_EQ(listsOfNamedRecords(product), std::vector<std::string>{});
        expectTheOwnFieldsOf(whole, product);
        EXPECT_EQ(product["defaultSupplier"]["code"], whole["defaultSupplier"]["code"]);
        EXPECT_EQ(product["stocks"][0]["warehouse"]["code"],
                  whole["stocks"][0]["warehouse"]["code"]);
    }
}

class ArrivalLineRecordsTest : public ArrivalsTest
{
protected:
    // Every line of every demo purchase document, as its document's page of
    // lines answers it.
    std::vector<json> everyDemoLine()
    {
        std::vector<json> found;
        const json documents = ok("POST", "/Arrival/Purchase/Search", {{"_Page", 1}, {"_Take", -1}});
        for (const json &document : documents["dataList"]) {
            const json page = ok("POST",
                                 "/Arrival/Detail/Search",
                                 {{"_Page", 1}, {"_Take", -1}},
                                 {{"header_id", std::to_string(document["id"].get<long long>())}});
            for (const json &line : page["dataList"])
                found.push_back(line);
        }
        return found;
    }
};

// A purchase line carries its product and its lot, on the line and on its
// order layer, as a sales line carries its product: their own fields and
// lists, the records they name (the product's units, supplier and
// warehouses, the warehouses of the lot's stock rows) without lists of their
// own. A lot's rows named their warehouse with its aisles and locations.
TEST_F(ArrivalLineRecordsTest, ALinesProductAndLotNameTheirRecordsWithoutTheirLists)
{
    ServerState &state = engine.state();
    const long long id = document(9, "C")["id"];
    const json received = ok("POST",
                             "/Arrival/Detail/New",
                             newLine(id, 25, "C", 10, 0, 180, 1.10, 1));
    ASSERT_TRUE(received["lot"].is_object()) << "a received line names its new lot";
    const json wholeProduct = productReply(state, *state.store.find("Product", 25));
    const json wholeLot = stock::lotReply(state,
                                          *state.store.find(stock::kLots,
                                                            received["lotId"].get<long long>()),
                                          false);
    ASSERT_FALSE(listsOfNamedRecords(wholeProduct).empty());
    ASSERT_FALSE(listsOfNamedRecords(wholeLot).empty()) << "the lot's rows name their warehouse";
    {
        SCOPED_TRACE("a new line");
        expectTheOwnFieldsOf(wholeProduct, received["product"]);
        expectTheOwnFieldsOf(wholeLot, received["lot"]);
        EXPECT_EQ(received["lot"]["stocks"][0]["warehouse"]["code"],
                  wholeLot["stocks"][0]["warehouse"]["code"]);
    }
    std::size_t products = 0, lots = 0;
    std::set<std::string> listed; // "FRUI01 lot: stocks[].warehouse.aisles"
    std::vector<json> lines = everyDemoLine();
    lines.push_back(received);
    for (const json &line : lines) {
        const json &order = line["orderDetail"];
        for (const json *record : {&line["product"],
                                   &line["lot"],
                                   order.is_object() ? &order["product"] : nullptr,
                                   order.is_object() ? &order["lot"] : nullptr}) {
            if (!record || !record->is_object())
                continue;
            const bool lot = record->contains("lotCode");
            ++(lot ? lots : products);
            for (const std::string &where : listsOfNamedRecords(*record))
                listed.insert(line["productCode"].get<std::string>()
                              + (lot ? " lot: " : " product: ") + where);
        }
    }
    EXPECT_EQ(listed, std::set<std::string>{});
    EXPECT_GT(products, 400u);
    EXPECT_GT(lots, 200u);
}

// A production order's input and output lines carry their product and lot
// by the same rule as document lines.
TEST_F(ArrivalLineRecordsTest, AProductionLinesProductAndLotNameTheirRecordsWithoutTheirLists)
{
    const json orders = ok("POST",
                           "/Manufacturing/Production/Search",
                           {{"_Page", 1}, {"_Take", -1}});
    std::size_t records = 0;
    std::set<std::string> listed;
    for (const json &order : orders["dataList"])
        for (const char *side : {"inputs", "outputs"})
            for (const json &line : order[side])
                for (const char *key : {"product", "lot"})
                    if (line[key].is_object()) {
                        ++records;
                        for (const std::string &where : listsOfNamedRecords(line[key]))
                            listed.insert(std::string(side) + " " + key + ": " + where);
                    }
    EXPECT_EQ(listed, std::set<std::string>{});
    EXPECT_GT(records, 10u);
}

// Each new line changes every line's share of the fee: the lines already
// there are written again with theirs, and the shares and totals are those
// of the whole document.
TEST_F(SaleLineCountsTest, EveryLineKeepsItsShareOfTheCostsAsLinesAreAdded)
{
    const long long id = order(5)["id"];
    chargeAFee(id);
    ok("POST", "/Sale/Detail/New", newLine(id, 1, "N", 2, 2, 11, 14.90));   // 163.90
    ok("POST", "/Sale/Detail/New", newLine(id, 33, "N", 1, 4, 18.4, 8.50)); // 34.00
    const json two = lines(id);
    ASSERT_EQ(two.size(), 2u);
    // 15.00 x 163.90 / 197.90 = 12.42; 15.00 x 34.00 / 197.90 = 2.58
    expectMoney(two[0]["totalHeaderFee"], 12.42, "salmon's share of two lines");
    expectMoney(two[1]["totalHeaderFee"], 2.58, "oil's share of two lines");

    ok("POST", "/Sale/Detail/New", newLine(id, 2, "N", 1, 20, 3, 2.90, 10)); // 52.20
    const json three = lines(id);
    ASSERT_EQ(three.size(), 3u);
    // Over 250.10: 9.83, 2.04 and 3.13.
    for (const auto &[index, share] : {std::pair{0, 9.83}, std::pair{1, 2.04}, std::pair{2, 3.13}}) {
        expectMoney(three[index]["totalHeaderFee"], share, "share of three lines");
        expectMoney(three[index]["totalFee"], share, "fee of three lines");
        expectMoney(three[index]["orderDetail"]["totalHeaderCost"], share, "ordered share");
    }
    const json document = header(id);
    expectMoney(document["totalAmountLines"], 250.10, "lines");
    expectMoney(document["totalAmountFees"], 15.00, "fee");
    expectMoney(document["totalAmountDeposit"], 3.00, "the salmon's crates");
}

// Each cost is shared by the measure it is counted in: a fee of 1.00 a box
// over 2, 1 and 1 boxes gives 2.00, 1.00 and 1.00; the delivery fee of
// 15.00 shared by the kg over 11, 3 and 18.4 kg gives 5.09, 1.39 and 8.52.
TEST_F(SaleLineCountsTest, EachCostIsSharedByTheMeasureItIsCountedIn)
{
    const long long id = order(5)["id"];
    threeLines(id);
    json byTheKg = deliveryFeeCost(nullptr);
    byTheKg["unit"] = "W";
    json perBox = deliveryFeeCost(nullptr);
    perBox.update({{"costId", 9}, {"code", "TRC"}, {"unit", "B"}, {"costValue", 1.0}});
    ok("PUT",
       "/Sale/UpdateCosts",
       {{"headerId", id},
        {"totalCosts", json::array({byTheKg})},
        {"unitCosts", json::array({perBox})}});
    const json read = lines(id);
    ASSERT_EQ(read.size(), 3u);
    for (const auto &[index, share] : {std::pair{0, 7.09}, std::pair{1, 2.39}, std::pair{2, 9.52}}) {
        expectMoney(read[index]["totalHeaderFee"], share, "the line's share");
        expectMoney(read[index]["orderDetail"]["totalHeaderCost"], share, "ordered share");
    }
    expectMoney(header(id)["totalAmountFees"], 19.00, "fees");
}

} // namespace
} // namespace zavo::server::testing
