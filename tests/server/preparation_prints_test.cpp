// The warehouse's preparation prints: a line whose preparation label has been
// made leaves the lines to print and joins the ones to reprint, lines sort by
// the label keys of their document and product, and a printed picking note
// moves its order among the ones already printed.
#include "print_test_support.h"

#include <set>

namespace zavo::server::testing {
namespace {

// A missing key, or a record that is not an object, reads as null instead of failing, so lookups
// can be nested: a line without detailExtension has a null workshopCode.
json fieldOf(const json &record, const char *key)
{
    return record.is_object() && record.contains(key) ? record[key] : json();
}

class PreparationPrintsTest : public PrintTest
{
protected:
    // Lays the caller's filters over the default search and returns the ids in the order of the
    // answer, which the sorting test relies on.
    std::vector<long long> lineIds(const json &filters)
    {
        json body = {{"_Page", 1}, {"_Take", -1}, {"status", "N"}};
        // lineIds({}) arrives here as null, and update() throws on a null argument, so null has to
        // mean the defaults alone.
        if (filters.is_object())
            body.update(filters);
        const Answer answer = send("POST", "/Sale/Detail/Search", body);
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        std::vector<long long> ids;
        // The status check above does not end the test, so an answer that is not an object gives
        // an empty list here instead of being indexed.
        if (answer.response().is_object())
            for (const auto &line : answer.response()["dataList"])
                ids.push_back(line["id"].get<long long>());
        return ids;
    }
    // Lists the orders in status O, P or C that are on the asked side of the picking note flag, so
    // one order can be looked for on both sides.
    std::vector<long long> saleIds(bool alreadyPrinted)
    {
        const Answer answer = send("POST",
                                   "/Sale/Search",
                                   {{"_Page", 1},
                                    {"_Take", -1},
                                    {"status", {"O", "P", "C"}},
                                    {"picking_note_already_edited", alreadyPrinted}});
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        std::vector<long long> ids;
        for (const auto &sale : answer.response()["dataList"])
            ids.push_back(sale["id"].get<long long>());
        return ids;
    }
    static bool has(const std::vector<long long> &ids, long long id)
    {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
};

TEST_F(PreparationPrintsTest, AMadeLabelMovesItsLineFromPrintToReprint)
{
    const auto toPrint = lineIds({{"preparationPinsExported", false}});
    ASSERT_GE(toPrint.size(), 2u) << "the demo folder has lines to prepare";
    EXPECT_TRUE(lineIds({{"preparationPinsExported", true}}).empty());
    EXPECT_EQ(lineIds({}).size(), toPrint.size()) << "without the flag every line is listed";

    const long long printed = toPrint.front();
    const PrintedAnswer label = get("/Print/Stock/PreparationLabel",
                                    {{"detail_id", std::to_string(printed)}});
    EXPECT_PRINTED_PDF(label);
    const auto size = zavo::testing::pdfFirstPageSize(label.bytes);
    EXPECT_NEAR(size.widthMm, 100, 0.2);
    EXPECT_NEAR(size.heightMm, 60, 0.2);

    EXPECT_FALSE(has(lineIds({{"preparationPinsExported", false}}), printed));
    // The whole list is compared, not just membership: it was empty before the print, so this also
    // shows that no neighbouring line was marked.
    EXPECT_EQ(lineIds({{"preparationPinsExported", true}}), std::vector<long long>{printed});
    const Answer reprint = send("POST",
                                "/Sale/Detail/Search",
                                {{"status", "N"}, {"preparationPinsExported", true}});
    // at(0) throws when the list is missing or empty; without a line, the two absences below would
    // hold for nothing.
    const json shown = fieldOf(reprint.response(), "dataList").at(0);
    EXPECT_FALSE(shown.contains("preparationPinsExportDate")) << "the mark stays on the server";
    EXPECT_FALSE(shown.contains("_pinsDeliveryDate"));
}

TEST_F(PreparationPrintsTest, LinesSortByTheLabelKeysOfTheirDocumentAndProduct)
{
    // Pairs a sort key with the place its value is stored: the first three are on the order's
    // header, the last three on the line.
    struct Case
    {
        const char *key;
        std::function<json(const json &line, const json &header)> value;
    };
    const Case cases[] = {
        {"delivery_date", [](const json &, const json &h) { return fieldOf(h, "deliveryDate"); }},
        {"customer_id", [](const json &, const json &h) { return fieldOf(h, "customerId"); }},
        {"delivery_round_code",
         [](const json &, const json &h) { return fieldOf(h, "deliveryRoundCode"); }},
        {"workshop_code",
         [](const json &l, const json &) {
             return fieldOf(fieldOf(l, "detailExtension"), "workshopCode");
         }},
        {"product_code", [](const json &l, const json &) { return fieldOf(l, "productCode"); }},
        {"product_label", [](const json &l, const json &) { return fieldOf(l, "label1"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const auto ids = lineIds({{"_SortBy", {{c.key, "ASC"}}}});
        ASSERT_GE(ids.size(), 2u);
        json previous;
        for (long long id : ids) {
            // The values come from the store and not from the answer, so the order is checked
            // against the records themselves.
            const json line = *engine.state().store.find("SaleDetail", id);
            const json header = *engine.state().store.find("Sale", line["headerId"].get<long long>());
            const json value = c.value(line, header);
            // Nulls are stepped over and the last real value is kept: for 3, null, 5 the 5 is
            // compared with the 3. Where the nulls themselves stand in the list is left open.
            if (!previous.is_null() && !value.is_null())
                EXPECT_FALSE(value < previous) << previous.dump() << " then " << value.dump();
            if (!value.is_null())
                previous = value;
        }
    }
    // A key outside the table is refused, not ignored, so a caller never mistakes an unsorted list
    // for a sorted one.
    EXPECT_EQ(send("POST", "/Sale/Detail/Search", {{"_SortBy", {{"customer_name", "ASC"}}}}).status,
              400);
}

TEST_F(PreparationPrintsTest, APrintedPickingNoteCountsAsAlreadyPrinted)
{
    const auto notPrinted = saleIds(false);
    ASSERT_FALSE(notPrinted.empty());
    const long long order = notPrinted.front();
    const PrintedAnswer note = get("/Print/Sale/PickingNote", {{"header_id", std::to_string(order)}});
    EXPECT_PRINTED_PDF(note);
    // Both lists are asked again after the print: the order has to leave one and join the other,
    // with no call but the print in between.
    EXPECT_FALSE(has(saleIds(false), order));
    EXPECT_TRUE(has(saleIds(true), order));
    EXPECT_EQ(get("/Print/Sale/PickingNote", {{"header_id", "987654"}}).status, 404);
}

} // namespace
} // namespace zavo::server::testing
