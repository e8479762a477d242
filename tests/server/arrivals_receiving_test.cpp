/*
 * Sends requests to the arrival endpoints and checks both the answers and what is stored
 * afterwards. Documents and lines go through quote, ordered, in progress, received and validated,
 * and the tests follow the effect of each step on lots, stock, amounts and totals. A test usually
 * creates its own document, adds lines to it, and reads the line, header, lot or stock again,
 * because an answer describes the moment it was sent and later steps change the stored records.
 * Expected amounts are worked out by hand and written as numbers, so they don't depend on the
 * server's own arithmetic.
 */
#include "arrivals_test_support.h"
#include "domains/arrivals_records.h"

#include <set>

namespace zavo::server::testing {
namespace {

using ReceivingTest = ArrivalsTest;

// Compares the keys in the order the record lists them, so a renamed, added, missing or moved key
// fails. The size is asserted first, which keeps the index into keys within bounds. A fatal
// assertion here leaves this helper only; the calling test carries on.
void expectKeys(const json &record, const std::vector<std::string> &keys, const std::string &what)
{
    ASSERT_TRUE(record.is_object()) << what;
    ASSERT_EQ(record.size(), keys.size()) << what << ": " << record.dump();
    std::size_t i = 0;
    for (const auto &[key, value] : record.items())
        EXPECT_EQ(key, keys[i++]) << what;
}

// A receipt of two lines from the fruit wholesaler: apples by weight into the
// main warehouse, olive oil by the box into the cold room. Hand computation:
//   apples 180 kg x 1.10 = 198.00 (5.5 %) -> VAT 10.89
//   oil 6 boxes x 20.50 = 123.00 (20 %)   -> VAT 24.60
//   lines 321.00, VAT 35.49, total 356.49
TEST_F(ReceivingTest, ConfirmedLinesCreateLotsWithTheirStockInTheLinesWarehouse)
{
    // The document is created as received, so lines with status C can be added to it directly. The
    // other tests start from an order or a quote when they need the steps before that.
    const json receipt = document(9, "C");
    const long long id = receipt["id"];
    EXPECT_EQ(receipt["status"], "C");
    EXPECT_EQ(receipt["supplierCode"], "F0009");
    expectKeys(receipt, arrivals::headerKeys(), "header");

    // After the status come box, unit and weight, then the price and the warehouse: 10 boxes, no
    // units, 180 kg at 1.10 into warehouse 1. The oil below has 6 boxes, 24 units and 110.4 kg,
    // but its price applies to the boxes, so 6 x 20.50 = 123.00.
    const json apples = ok("POST", "/Arrival/Detail/New", newLine(id, 25, "C", 10, 0, 180, 1.10, 1));
    const json oil = ok("POST", "/Arrival/Detail/New", newLine(id, 33, "C", 6, 24, 110.4, 20.50, 2));
    expectKeys(apples, arrivals::lineKeys(), "line");
    expectKeys(apples["orderDetail"], arrivals::orderSnapshotKeys(), "order snapshot");
    expectKeys(apples["detailExtension"], arrivals::extensionKeys(), "extension");

    // A set drops duplicates, so its size of 2 at the end proves that the two codes differ.
    std::set<std::string> codes;
    for (const json &line : {apples, oil}) {
        ASSERT_TRUE(line["lotId"].is_number_integer()) << line.dump();
        ASSERT_TRUE(line["lotCode"].is_string());
        codes.insert(line["lotCode"].get<std::string>());
        EXPECT_EQ(line["lot"]["lotCode"], line["lotCode"]);
        EXPECT_EQ(line["status"], "C");
        EXPECT_TRUE(line["confirmationDate"].is_string());
    }
    EXPECT_EQ(codes.size(), 2u) << "each received line has its own lot";
    // The demo data already received apples this month: the second lot of the month.
    EXPECT_EQ(apples["lotCode"], "L2612-FRUI01-2");

    const json applesStock = stockIn(apples["lotId"], 1);
    ASSERT_TRUE(applesStock.is_object());
    expectNear(applesStock["arrivalWeight"], 180, "apples received");
    expectNear(applesStock["totalWeight"], 180, "apples in stock");
    expectNear(applesStock["totalBox"], 10, "apple boxes in stock");
    EXPECT_EQ(applesStock["warehouse"]["code"], "MAIN");
    const json oilStock = stockIn(oil["lotId"], 2);
    ASSERT_TRUE(oilStock.is_object()) << "the oil is in the cold room, its line's warehouse";
    expectNear(oilStock["totalUnit"], 24, "oil bottles in stock");
    // The oil must be absent from the main warehouse as well as present in the cold room,
    // otherwise goods booked into both would pass.
    EXPECT_TRUE(stockIn(oil["lotId"], 1).is_null());

    // The local variable hides the fixture's lot() method from its own declaration onwards, so the
    // method has to be called through this.
    const json lot = this->lot(oil["lotId"]);
    EXPECT_EQ(lot["lotOrigin"], "ARRIVAL");
    EXPECT_EQ(lot["supplierId"], 9);
    EXPECT_EQ(lot["productCode"], "EPIC01");
    EXPECT_EQ(lot["state"], "1");
    expectNear(lot["priceExcludingVat"], 20.50, "lot price");
    EXPECT_EQ(lot["lotExtension"]["defaultBuyUnitBase"], "B");

    // The header is read again because the receipt held above was answered before there were any
    // lines, and its totals would be out of date.
    const json stored = header(id);
    expectNear(stored["totalAmountLines"], 321.00, "lines");
    expectNear(stored["totalAmountVat"], 35.49, "VAT");
    expectNear(stored["totalAmount"], 356.49, "total");

    const json synthesis
        = ok("GET", "/Arrival/GetSynthesisById", nullptr, {{"id", std::to_string(id)}});
    EXPECT_EQ(synthesis["lineNumber"], 2);
    EXPECT_EQ(synthesis["productNumber"], 2);
    // Apples at 5.5 % and oil at 20 % make one VAT entry per rate, hence two.
    ASSERT_EQ(synthesis["vatDetails"].size(), 2u);
    expectNear(synthesis["totalAmount"], 356.49, "synthesis total");

    // Goes the opposite way from the rest of the test: from a lot back to the document that
    // brought it in.
    const json origin = ok("GET",
                           "/Arrival/GetByLotId",
                           nullptr,
                           {{"lot_id", std::to_string(oil["lotId"].get<long long>())}});
    EXPECT_EQ(origin["id"], id);
}

// The summary counts the lines the document lists, a comment typed between
// them included, as the sales summary does; products and quantities are the
// goods lines' alone. By hand: 2 goods lines + 1 comment = 3 lines, 2 products,
// 4 + 2 boxes, 20 + 12 kg.
TEST_F(ReceivingTest, TheSummaryCountsACommentAmongItsLinesButNotAmongItsProducts)
{
    const long long id = document(2, "O")["id"];
    ok("POST", "/Arrival/Detail/New", newLine(id, 3, "N", 4, 0, 20, 13.30, 2));
    // A comment has product id 0, no quantities and no warehouse, and its text travels in
    // commentCode. The same empty warehouse or zero quantities on a goods line are refused with
    // 400, as RefusesLinesThatDoNotFitTheDocument shows.
    json comment = newLine(id, 0, "N", 0, 0, 0, 0, 2);
    comment["commentCode"] = "*quai 3, palette filmee";
    comment["warehouseId"] = nullptr;
    ok("POST", "/Arrival/Detail/New", comment);
    ok("POST", "/Arrival/Detail/New", newLine(id, 4, "N", 2, 0, 12, 7.00, 2));

    const json listed = ok("POST",
                           "/Arrival/Detail/Search",
                           {{"_Page", 1}, {"_Take", -1}, {"_SortBy", nullptr}},
                           {{"header_id", std::to_string(id)}});
    ASSERT_EQ(listed["totalListCount"], 3);
    const json synthesis
        = ok("GET", "/Arrival/GetSynthesisById", nullptr, {{"id", std::to_string(id)}});
    EXPECT_EQ(synthesis["lineNumber"], 3);
    EXPECT_EQ(synthesis["productNumber"], 2);
    // The comment was added between the two goods lines, so a sum that stopped at it would give 4
    // boxes and 20 kg instead of 6 and 32.
    expectNear(synthesis["totalBox"], 6, "boxes");
    expectNear(synthesis["totalWeight"], 32, "weight");
    expectNear(synthesis["totalNetAmount"], 350.00, "net: 20 x 13.30 + 12 x 7.00");
}

// An order is received line by line, then as a whole; validation freezes it.
TEST_F(ReceivingTest, AnOrderMovesFromOrderedThroughInProgressToReceivedAndValidated)
{
    // Status path of the header in this test: O while both lines are ordered, P once one is
    // received, C after the whole document is confirmed, V after validation, and C again when the
    // validation is undone.
    const long long id = document(2, "O")["id"];
    const json first = ok("POST", "/Arrival/Detail/New", newLine(id, 3, "N", 4, 0, 20, 13.30, 2));
    const json second = ok("POST", "/Arrival/Detail/New", newLine(id, 4, "N", 2, 0, 12, 7.00, 2));
    EXPECT_TRUE(first["lotId"].is_null()) << "an ordered line has no lot yet";
    expectNear(first["orderDetail"]["weight"], 20, "ordered weight");
    EXPECT_EQ(header(id)["status"], "O");

    // The first line arrives short: 18 kg of the 20 ordered.
    json body = updateOf(first, "C");
    body["weight"] = 18.0;
    const json received = ok("PUT", "/Arrival/Detail/Update", body);
    ASSERT_TRUE(received["lotCode"].is_string());
    expectNear(received["weight"], 18, "received weight");
    expectNear(received["orderDetail"]["weight"], 20, "the order snapshot keeps what was ordered");
    expectNear(stockIn(received["lotId"], 2)["totalWeight"], 18, "stock of the short line");
    EXPECT_EQ(header(id)["status"], "P");

    // Confirming the document receives the lines that are still ordered, here the second one with
    // its 12 kg. The first line is already received and must keep its 18 kg: booking it again
    // would give 36.
    EXPECT_EQ(ok("POST", "/Arrival/Confirm", id, {{"id", std::to_string(id)}}), true);
    EXPECT_EQ(header(id)["status"], "C");
    // Read again after the confirmation, because the copy named second still has the ordered
    // status and no lot.
    const json other = line(second["id"]);
    EXPECT_EQ(other["status"], "C");
    expectNear(stockIn(other["lotId"], 2)["totalWeight"], 12, "the rest received as ordered");
    expectNear(stockIn(received["lotId"], 2)["totalWeight"],
               18,
               "a received line is not received twice");

    EXPECT_EQ(ok("POST", "/Arrival/Validate", id, {{"id", std::to_string(id)}}), true);
    EXPECT_EQ(header(id)["status"], "V");
    // The body changes nothing and asks for the status the line already has. It is refused all the
    // same, so the validated document is what blocks it and not the values sent.
    const Answer frozen = send("PUT", "/Arrival/Detail/Update", updateOf(other, "C"));
    EXPECT_EQ(frozen.status, 409);
    EXPECT_EQ(frozen.cause(), "ARRIVAL_VALIDATED");
    EXPECT_EQ(ok("POST", "/Arrival/Devalidate", id, {{"id", std::to_string(id)}}), true);
    EXPECT_EQ(header(id)["status"], "C");
}

// Stock follows the received values exactly, whatever is changed afterwards.
TEST_F(ReceivingTest, ChangingReturningOrDeletingAReceivedLineKeepsStockRight)
{
    const long long id = document(9, "C")["id"];
    const json apples = ok("POST", "/Arrival/Detail/New", newLine(id, 25, "C", 10, 0, 180, 1.10, 1));
    // The id is kept as a number because the line loses its lotId when it goes back to ordered,
    // and the test still has to ask for the old lot after that.
    const long long lotId = apples["lotId"];

    json body = updateOf(apples, "C");
    body["weight"] = 150.0;
    const json corrected = ok("PUT", "/Arrival/Detail/Update", body);
    EXPECT_EQ(corrected["lotId"], lotId) << "a correction keeps the line's lot";
    expectNear(stockIn(lotId, 1)["totalWeight"], 150, "after a correction");

    // The same body is sent again, so the corrected weight of 150 goes along with the new
    // warehouse. Stock must leave warehouse 1 and arrive in warehouse 2; adding without removing
    // would leave 150 in both.
    body["warehouseId"] = 2;
    ok("PUT", "/Arrival/Detail/Update", body);
    expectNear(stockIn(lotId, 1)["totalWeight"], 0, "left the first warehouse");
    expectNear(stockIn(lotId, 2)["totalWeight"], 150, "moved to the new warehouse");

    // Built from the stored line and not from apples, which still says 180 kg in warehouse 1. An
    // update made from the old copy would bring those values back, and the next receipt would not
    // give 150 in warehouse 2.
    const json back = ok("PUT", "/Arrival/Detail/Update", updateOf(line(apples["id"]), "N"));
    EXPECT_EQ(back["status"], "N");
    EXPECT_TRUE(back["lotId"].is_null()) << "back to ordered, the lot goes with its stock";
    EXPECT_EQ(send("GET", "/Stock/Lot/GetById", nullptr, {{"lot_id", std::to_string(lotId)}}).status,
              404);

    // The line is received a second time from its stored values. Its earlier lot is gone, so the
    // id of the lot made now is taken from this answer and used for the deletion check.
    const long long again = ok("PUT",
                               "/Arrival/Detail/Update",
                               updateOf(line(apples["id"]), "C"))["lotId"];
    expectNear(stockIn(again, 2)["totalWeight"], 150, "received again into a new lot");
    EXPECT_EQ(ok("DELETE",
                 "/Arrival/Detail/Delete",
                 apples["id"],
                 {{"id", std::to_string(apples["id"].get<long long>())}}),
              true);
    EXPECT_EQ(send("GET", "/Stock/Lot/GetById", nullptr, {{"lot_id", std::to_string(again)}}).status,
              404)
        << "a deleted line takes its goods and its lot back";
}

// A free line stays free when it is changed or received, and costs nothing.
TEST_F(ReceivingTest, AFreeLineStaysFreeThroughEditAndConfirmation)
{
    const long long id = document(9, "O")["id"];
    // The line keeps its price of 1.10 next to isFree. After the edit to 40 kg a paid line would
    // cost 44.00, so an amount of 0 shows that the flag decides and not a missing price.
    json body = newLine(id, 25, "N", 2, 0, 36, 1.10);
    body["isFree"] = true;
    const json free = ok("POST", "/Arrival/Detail/New", body);
    EXPECT_EQ(free["isFree"], true);
    json edit = updateOf(free, "N");
    edit["weight"] = 40.0;
    EXPECT_EQ(ok("PUT", "/Arrival/Detail/Update", edit)["isFree"], true);
    // The receipt starts from the stored line, so the flag must have survived the edit before it
    // can survive the confirmation.
    const json received = ok("PUT", "/Arrival/Detail/Update", updateOf(line(free["id"]), "C"));
    EXPECT_EQ(received["isFree"], true);
    expectNear(received["amountExcludingVat"], 0, "free goods cost nothing");
    expectNear(this->lot(received["lotId"])["priceExcludingVat"], 0, "free lot price");
}

// A received line costs what its entry shows: the quantity times the price
// after discount, rounded to the cent once; the net price is kept to the
// price's decimals. 180 kg of apples at 2.45 less 15 % are 2.0825 a kilogram
// (2.08 as shown) and 374.85, not 180 x 2.08 = 374.40.
TEST_F(ReceivingTest, ALinesAmountIsItsQuantityTimesThePriceAfterDiscount)
{
    // netShown is the unit price after discount, rounded to the price's decimals; amount is the
    // line total taken from the unrounded net price. Keeping the two apart is the point of the
    // test.
    struct Case
    {
        double price, discount, netShown, amount;
    };
    const long long id = document(9, "C")["id"];
    // The second case has the same trap in the other direction: 1.15 less 15 % is 0.9775, so 180
    // kg cost 175.95, while the rounded 0.98 would give 176.40. The third has no discount, so both
    // ways agree at 198.00.
    for (const Case c : {Case{2.45, 15, 2.08, 374.85}, Case{1.15, 15, 0.98, 175.95},
                         Case{1.10, 0, 1.10, 198.00}}) {
        SCOPED_TRACE(std::to_string(c.price) + " less " + std::to_string(c.discount) + " %");
        json body = newLine(id, 25, "C", 10, 0, 180, c.price);
        body["discount"] = c.discount;
        const json created = ok("POST", "/Arrival/Detail/New", body);
        expectNear(created["priceExcludingVat"], c.netShown, "net price, to the price's decimals");
        expectNear(created["amountExcludingVat"], c.amount, "line amount");
        expectNear(this->lot(created["lotId"])["priceExcludingVat"], c.netShown, "the lot's price");
    }
    // The three lines went into one document, so its total must be the sum of the rounded line
    // amounts: 374.85 + 175.95 + 198.00 = 748.80.
    expectNear(header(id)["totalAmountLines"], 374.85 + 175.95 + 198.00, "the document's lines");
}

// A lot takes the net price its line shows, to the product's own price
// decimals: apples priced to the tenth of a cent, 180 kg at 1.235 less 10 %
// (1.1115, shown 1.112), make a lot at 1.112, not at a rounded 1.11.
TEST_F(ReceivingTest, ALotIsPricedToItsProductsPriceDecimals)
{
    // The product is fetched, adjusted and sent back whole, so its other values go back as they
    // were read. The update body also gets the id under the name productId and an updateOrders
    // flag.
    json apples = ok("GET", "/Product/GetByCode", nullptr, {{"code", "FRUI01"}});
    apples["productId"] = apples["id"];
    apples["updateOrders"] = false;
    apples["priceDecimal"] = 3;
    ok("PUT", "/Product/Update", apples);
    // The document and its line come after the product update, so that the new number of price
    // decimals already applies when the line is priced.
    const long long id = document(9, "C")["id"];
    json body = newLine(id, 25, "C", 10, 0, 180, 1.235);
    body["discount"] = 10.0;
    const json created = ok("POST", "/Arrival/Detail/New", body);
    expectNear(created["priceExcludingVat"], 1.112, "the line's net price");
    // The amount again comes from the unrounded price: 180 x 1.1115 = 200.07, where the shown
    // 1.112 would give 200.16.
    expectNear(created["amountExcludingVat"], 200.07, "180 x 1.1115");
    expectNear(this->lot(created["lotId"])["priceExcludingVat"], 1.112, "the lot's price");
}

// Starts each time from a line that would be accepted and spoils one thing, so the status returned
// belongs to that one change. The expected codes follow a pattern: 409 when the line doesn't suit
// the kind of document, 404 for a record that doesn't exist, 400 for a value that is wrong in
// itself.
TEST_F(ReceivingTest, RefusesLinesThatDoNotFitTheDocument)
{
    const long long order = document(9, "O")["id"];
    const long long quote = document(9, "Q")["id"];
    // change edits the JSON body in place. The last case leaves it untouched because there the
    // document id is what is wrong.
    struct Case
    {
        const char *what;
        long long headerId;
        std::function<void(json &)> change;
        int status;
    };
    const std::vector<Case> cases{
        {"quote line on an order", order, [](json &b) { b["status"] = "Q"; }, 409},
        {"order line on a quote", quote, [](json &b) { b["status"] = "N"; }, 409},
        {"unknown status", order, [](json &b) { b["status"] = "X"; }, 400},
        {"unknown product", order, [](json &b) { b["productId"] = 9999; }, 404},
        {"unknown warehouse", order, [](json &b) { b["warehouseId"] = 99; }, 404},
        {"no warehouse", order, [](json &b) { b["warehouseId"] = nullptr; }, 400},
        {"negative weight", order, [](json &b) { b["weight"] = -3.0; }, 400},
        {"text quantity", order, [](json &b) { b["box"] = "2"; }, 400},
        {"discount over 100", order, [](json &b) { b["discount"] = 120.0; }, 400},
        {"negative discount", order, [](json &b) { b["discount"] = -5.0; }, 400},
        {"unknown fiscal status", order, [](json &b) { b["fiscalStatus"] = "E9"; }, 400},
        {"a line of nothing",
         order,
         [](json &b) {
             // All four quantities have to be zero for the line to count as empty. The oil and
             // apple lines elsewhere have zeros in some of them and are accepted.
             for (const char *key : {"box", "unit", "weight", "volume"})
                 b[key] = 0.0;
         },
         400},
        {"unknown document", 99999, [](json &) {}, 404},
    };
    for (const auto &c : cases) {
        json body = newLine(c.headerId, 25, "N", 1, 0, 18, 1.10);
        // A quote takes lines with status Q, so the starting body must have it before change()
        // runs. The quote case then puts N back, and that mismatch alone earns the 409.
        if (c.headerId == quote)
            body["status"] = "Q";
        c.change(body);
        EXPECT_EQ(send("POST", "/Arrival/Detail/New", body).status, c.status) << c.what;
    }
    // Checks the order after the whole series, so a line that was refused but stored anyway would
    // be found here.
    EXPECT_TRUE(ok("POST",
                   "/Arrival/Detail/Search",
                   json{{"_Page", 1}, {"_Take", -1}},
                   {{"header_id", std::to_string(order)}})["dataList"]
                    .empty())
        << "refused lines leave nothing behind";
    // Documents are refused by the same kind of rules: one can't be created as already validated
    // (400) or for an unknown supplier (404). A quote can't be confirmed, and an order can't be
    // validated before it is received; both give 409.
    EXPECT_EQ(send("POST",
                   "/Arrival/New",
                   {{"supplierId", 9}, {"desiredDeliveryDate", "2026-12-16"}, {"state", "V"}})
                  .status,
              400);
    EXPECT_EQ(send("POST",
                   "/Arrival/New",
                   {{"supplierId", 999}, {"desiredDeliveryDate", "2026-12-16"}, {"state", "O"}})
                  .status,
              404);
    EXPECT_EQ(send("POST", "/Arrival/Confirm", quote, {{"id", std::to_string(quote)}}).status, 409);
    EXPECT_EQ(send("POST", "/Arrival/Validate", order, {{"id", std::to_string(order)}}).status, 409)
        << "only a received document is validated";
}

// A figure below zero the line form let through is refused in the words of
// the form, naming its field, so the clerk knows what to correct.
TEST_F(ReceivingTest, ANegativeFigureIsRefusedNamingItsField)
{
    const long long order = document(9, "O")["id"];
    // Each pair holds the JSON key and the label the message must quote. The curly quotation marks
    // are part of the expected text, so a message that merely contains the word box doesn't pass.
    const std::vector<std::pair<const char *, const char *>> cases{
        {"box", "“Box”"}, {"unit", "“Unit”"}, {"weight", "“Weight”"}, {"tare", "“Tare”"}};
    for (const auto &[key, label] : cases) {
        // A fresh body for each case keeps the earlier negative figure out of it. Otherwise the
        // message could name a field from a previous round.
        json body = newLine(order, 25, "N", 1, 0, 18, 1.10);
        body[key] = -2.0;
        const Answer answer = send("POST", "/Arrival/Detail/New", body);
        EXPECT_EQ(answer.status, 400) << key;
        EXPECT_EQ(answer.cause(), "ARRIVAL_DETAIL_NEGATIVE") << key;
        const std::string message = answer.body["error"]["errorCause"]["errorMessage"].get<std::string>();
        EXPECT_NE(message.find(label), std::string::npos) << key << ": " << message;
    }
}

// The quote snapshot is there from the start, while the order snapshot stays null until the
// conversion. Afterwards the line has both, each with the quoted 11 kg.
TEST_F(ReceivingTest, AQuoteBecomesAnOrderWithItsQuotedValuesOrdered)
{
    const long long id = document(1, "Q")["id"];
    const json quoted = ok("POST", "/Arrival/Detail/New", newLine(id, 1, "Q", 2, 2, 11, 10.50, 2));
    EXPECT_TRUE(quoted["orderDetail"].is_null());
    expectKeys(quoted["quoteDetail"], arrivals::quoteSnapshotKeys(), "quote snapshot");
    const json order
        = ok("POST", "/Arrival/QuoteToArrivalOrder", nullptr, {{"documentId", std::to_string(id)}});
    EXPECT_EQ(order["status"], "O");
    const json ordered = line(quoted["id"]);
    EXPECT_EQ(ordered["status"], "N");
    expectNear(ordered["orderDetail"]["weight"], 11, "ordered as quoted");
    expectNear(ordered["quoteDetail"]["weight"], 11, "the quote snapshot stays");
    // The document is an order by now, so a second conversion must be refused with 409 instead of
    // running again over the same lines.
    EXPECT_EQ(send("POST",
                   "/Arrival/QuoteToArrivalOrder",
                   nullptr,
                   {{"documentId", std::to_string(id)}})
                  .status,
              409);
}

// Lines are numbered from 1 and move as the editor drops them.
TEST_F(ReceivingTest, LinesKeepTheirPositionsWhenMovedOrDeleted)
{
    const long long id = document(9, "O")["id"];
    std::vector<long long> ids;
    for (long long product : {25, 26, 27})
        ids.push_back(
            ok("POST", "/Arrival/Detail/New", newLine(id, product, "N", 1, 0, 10, 1.0))["id"]);
    // The third line is dropped at position 1, which pushes the others down: 1, 2, 3 becomes
    // ids[2], ids[0], ids[1].
    const json moved = ok("PUT",
                          "/Arrival/Detail/UpdatePosition",
                          {{"detailId", ids[2]}, {"position", 1}});
    EXPECT_EQ(moved["position"], 1);
    // Reads the lines back from the server at the time of the call. The sort by position, then id,
    // makes the result reflect the stored positions, and a page of 6 is enough for the three
    // lines.
    auto order = [&] {
        std::vector<long long> seen;
        const json page = ok("POST",
                             "/Arrival/Detail/Search",
                             {{"_Page", 1},
                              {"_Take", 6},
                              {"_SortBy", {{"position", "ASC"}, {"id", "ASC"}}},
                              {"search", nullptr},
                              {"_create_date_from", nullptr},
                              {"_create_date_to", nullptr}},
                             {{"header_id", std::to_string(id)}});
        for (const auto &line : page["dataList"])
            seen.push_back(line["id"]);
        return seen;
    };
    EXPECT_EQ(order(), (std::vector<long long>{ids[2], ids[0], ids[1]}));
    ok("DELETE", "/Arrival/Detail/Delete", ids[2], {{"id", std::to_string(ids[2])}});
    // After the move this line was at 3. Deleting the one at position 1 closes the gap, so it must
    // now be at 2.
    EXPECT_EQ(line(ids[1])["position"], 2);
    // Positions start at 1, so 0 is refused instead of being taken as the top of the list.
    EXPECT_EQ(send("PUT", "/Arrival/Detail/UpdatePosition", {{"detailId", ids[0]}, {"position", 0}})
                  .status,
              400);
}

// The header save keeps the document language when the body names none.
TEST_F(ReceivingTest, HeaderSaveKeepsTheDocumentLanguageAndTheServersFields)
{
    const json created = document(1, "O");
    const long long id = created["id"];
    EXPECT_EQ(created["docLanguageIdentifier"], 1) << "the supplier's order language";
    // The body also has fields that belong to the server, a status of V and a total of 1.0. If the
    // save took the status from it, the order would become validated without ever being received.
    json body{{"headerId", id},
              {"documentLanguageIdentifier", nullptr},
              {"deliveryDate", "2026-12-20T00:00:00.000"},
              {"discount", nullptr},
              {"contactTitleId", nullptr},
              {"contactLastname", "Martin"},
              {"contactFirstname", ""},
              {"contactPhone", ""},
              {"contactMobilePhone", ""},
              {"contactEmail", ""},
              {"deliveryRoundId", nullptr},
              {"deliveryName", "Quai 3"},
              {"deliveryAddress1", ""},
              {"deliveryAddress2", ""},
              {"deliveryAddress3", ""},
              {"deliveryZipCode", ""},
              {"deliveryCity", ""},
              {"deliveryCountryId", nullptr},
              {"supplierVatApplianceId", 83},
              {"supplierTaxProfileId", nullptr},
              {"orderReference", "REF-9"},
              {"receptionInfo", "Porte B"},
              {"remark", nullptr},
              {"header", created["header"]},
              {"deposits", nullptr},
              {"status", "V"},
              {"totalAmount", 1.0}};
    const json saved = ok("PUT", "/Arrival/Update", body);
    EXPECT_EQ(saved["docLanguageIdentifier"], 1);
    EXPECT_EQ(saved["contactLastname"], "Martin");
    EXPECT_EQ(saved["orderReference"], "REF-9");
    EXPECT_EQ(saved["status"], "O") << "the status is not a header field";
    // The same body with a language filled in shows the other half of the rule: null keeps the
    // current language, a value replaces it.
    body["documentLanguageIdentifier"] = 2;
    EXPECT_EQ(ok("PUT", "/Arrival/Update", body)["docLanguageIdentifier"], 2);
    // A null delivery date gets no such treatment. It is refused with 400, not read as a wish to
    // keep the stored date.
    body["deliveryDate"] = nullptr;
    EXPECT_EQ(send("PUT", "/Arrival/Update", body).status, 400);
}

// The synthesis adds up the lines' quantities as they were typed: 0.1 and
// 0.2 kg of salmon come to 0.3 kg, where the editor showed 0.30000000000000004.
TEST_F(ReceivingTest, ASynthesisAddsTheLinesQuantitiesAsTyped)
{
    const long long id = document(2, "O")["id"];
    // Box, unit and weight all get the same fraction, so the three totals go through the same test
    // with one pair of lines.
    ok("POST", "/Arrival/Detail/New", newLine(id, 1, "N", 0.1, 0.1, 0.1, 13.30));
    ok("POST", "/Arrival/Detail/New", newLine(id, 1, "N", 0.2, 0.2, 0.2, 13.30));
    const json synthesis
        = ok("GET", "/Arrival/GetSynthesisById", nullptr, {{"id", std::to_string(id)}});
    // An exact comparison is needed here. In binary floating point 0.1 + 0.2 is not equal to 0.3,
    // and a check with a tolerance such as expectNear could let that difference through.
    EXPECT_EQ(synthesis["totalWeight"], 0.3);
    EXPECT_EQ(synthesis["totalBox"], 0.3);
    EXPECT_EQ(synthesis["totalUnit"], 0.3);
}

} // namespace
} // namespace zavo::server::testing
