// Figures the server counts from the folder when they are read, never stored:
// a product's stock follows supplier orders, receipts, customer orders and
// deliveries; the manager home's tiles count what the lists they open show;
// the representatives' list is the folder's salespeople, with the users' ids
// that customers and documents name.
#include "iso_time.h"
#include "server_fixture.h"

#include <set>

namespace zavo::server::testing {
namespace {

// Works on an engine with a demo folder: tests create documents and lines through the same routes
// the client uses, then read the figures again. Figures are compared with a reading taken at the
// start, so the tests do not depend on the demo folder's exact amounts.
class FolderFiguresTest : public AdminEngineTest
{
protected:
    json product(long long id) { return ok("GET", "/Product/GetById", nullptr, {{"id", std::to_string(id)}}); }

    // One helper serves both sides: the resource picks the route and partnerKey names the
    // partner's field, "customerId" for a sale or "supplierId" for an arrival. Lines are added
    // afterwards under the returned id.
    json document(const std::string &resource,
                  const std::string &partnerKey,
                  long long partner,
                  const std::string &state,
                  const std::string &date = "2026-12-16T00:00:00.000")
    {
        return ok("POST",
                  "/" + resource + "/New",
                  {{partnerKey, partner},
                   {"desiredDeliveryDate", date},
                   {"state", state},
                   {"documentLanguageIdentifier", nullptr}});
    }

    // A line of `weight` kg of the product, as both editors send it.
    static json newLine(long long headerId, long long productId, const std::string &status, double weight)
    {
        // Only the header, product, status and weight vary. The price entered is 10.0 with no
        // discount, so the amount of a line sold by the kilo is ten times its weight.
        return {{"headerId", headerId},  {"position", nullptr},   {"productId", productId},
                {"commentCode", nullptr}, {"lotId", nullptr},      {"status", status},
                {"label1", ""},           {"label2", ""},          {"supplierLot", ""},
                {"supplierProductReference", ""},                  {"warehouseId", 1},
                {"tare", 0.0},            {"box", 1.0},            {"unit", 0.0},
                {"weight", weight},       {"volume", 0.0},         {"priceEntry", 10.0},
                {"isFree", false},        {"isNetWeightPrice", false},
                {"discount", 0.0},        {"entryMode", "UNIT"},   {"durationDate", nullptr},
                {"originId", nullptr},    {"attributes", nullptr}, {"fiscalStatus", "STANDARD"},
                {"preparationInstructions1", nullptr},             {"preparationInstructions2", nullptr},
                {"waste", nullptr},       {"purchasePrice", nullptr},
                {"supplierId", nullptr},  {"detailOriginId", nullptr},
                {"detailParentId", nullptr},                       {"remainder", nullptr}};
    }

    // The line read back, sent again with another status.
    static json withStatus(const json &line, const std::string &status)
    {
        // Works on a copy, so the caller's line keeps its old status and can be used again.
        json body = line;
        // The line is read back under "id" but an update names it "detailId".
        body["detailId"] = line["id"];
        body["status"] = status;
        body["position"] = nullptr;
        // Texts that were read back as null are sent as empty text, as a new line sends them;
        // texts with a value are kept.
        for (const char *key : {"label1", "label2", "supplierLot", "supplierProductReference"})
            if (body.contains(key) && body[key].is_null())
                body[key] = "";
        for (const char *key : {"durationDate", "attributes", "parts", "remainder", "supplierId"})
            body[key] = nullptr;
        return body;
    }

    // Asks for a single row, because totalListCount counts all the matches and not just the page
    // returned. The body is taken by value, so adding the paging fields leaves the caller's filter
    // untouched.
    long long total(const std::string &path, json body)
    {
        body["_Page"] = 1;
        body["_Take"] = 1;
        return ok("POST", path, body)["totalListCount"].get<long long>();
    }
};

// Filled by position, both in stockOf and in the expected values below. All four fields are
// doubles, so swapping two would still compile: keep the order real, available, on order, forward.
struct Stock
{
    double real, available, inOrder, forward;
};

Stock stockOf(const json &product)
{
    return {product["stockReal"].get<double>(),
            product["stockAvailable"].get<double>(),
            product["stockInOrder"].get<double>(),
            product["stockForward"].get<double>()};
}

// Compares to within 0.001, one gram for a product counted in kilos, so that rounding in sums of
// doubles does not fail a step. The step's name tells which movement broke which figure.
void expectStock(const json &product, const Stock &expected, const std::string &step)
{
    const Stock figures = stockOf(product);
    EXPECT_NEAR(figures.real, expected.real, 0.001) << step << ": real";
    EXPECT_NEAR(figures.available, expected.available, 0.001) << step << ": available";
    EXPECT_NEAR(figures.inOrder, expected.inOrder, 0.001) << step << ": on order";
    EXPECT_NEAR(figures.forward, expected.forward, 0.001) << step << ": forward";
}

// Cabillaud (CABI01) is sold by the kilo: every figure is in kilos.
TEST_F(FolderFiguresTest, ProductStockFollowsOrdersReceiptsAndDeliveries)
{
    constexpr long long kCod = 3;
    const json before = product(kCod);
    const Stock start = stockOf(before);
    double rows = 0;
    for (const auto &row : before["stocks"])
        rows += row["totalWeight"].get<double>();
    EXPECT_LE(start.real, rows + 0.001) << "the stock rows, less what was delivered since";
    // Forward stock is what is available plus what is still on order; the steps below keep to this
    // sum.
    EXPECT_NEAR(start.forward, start.available + start.inOrder, 0.001);

    const long long purchase = document("Arrival", "supplierId", 2, "O")["id"];
    // Ordering 20 kg from the supplier raises only the on-order and forward figures, as nothing
    // has arrived yet.
    const json ordered = ok("POST", "/Arrival/Detail/New", newLine(purchase, kCod, "N", 20));
    expectStock(product(kCod),
                {start.real, start.available, start.inOrder + 20, start.forward + 20},
                "supplier order");

    json receipt = withStatus(ordered, "C");
    // With 18 kg received of 20 ordered, real and available stock rise by 18 and the whole 20
    // leaves the on-order figure. Forward therefore falls from +20 to +18: the missing 2 kg are no
    // longer awaited.
    receipt["weight"] = 18.0; // arrived short
    ok("PUT", "/Arrival/Detail/Update", receipt);
    const json received = product(kCod);
    expectStock(received,
                {start.real + 18, start.available + 18, start.inOrder, start.forward + 18},
                "receipt");
    EXPECT_EQ(received["lotOpened"], before["lotOpened"].get<long long>() + 1) << "the new lot";

    const long long sale = document("Sale", "customerId", 1, "O")["id"];
    // An order of 5 kg reserves stock without moving it: available and forward go from +18 to +13
    // while real stays at +18.
    const json line = ok("POST", "/Sale/Detail/New", newLine(sale, kCod, "N", 5));
    expectStock(product(kCod),
                {start.real + 18, start.available + 13, start.inOrder, start.forward + 13},
                "customer order");

    const json confirmed = ok("PUT", "/Sale/Detail/Update", withStatus(line, "C"));
    EXPECT_EQ(confirmed["status"], "C") << confirmed.dump();
    // Delivery takes the 5 kg out of real stock, 18 - 5 = 13. Available and forward stay as they
    // were, since the order had already reserved that weight; a change here would mean it was
    // counted twice.
    const Stock delivered{start.real + 13, start.available + 13, start.inOrder, start.forward + 13};
    expectStock(product(kCod), delivered, "delivery");

    // The product list shows the same figures as the sheet.
    const json rowsFound = ok("POST", "/Product/Search", {{"_Page", 1}, {"_Take", 5}, {"search", "CABI01"}});
    ASSERT_FALSE(rowsFound["dataList"].empty());
    expectStock(rowsFound["dataList"][0], delivered, "product list");
}

TEST_F(FolderFiguresTest, ManagerHomeTilesCountWhatTheirListsShow)
{
    // Reads the tiles anew at each call, so a reading taken before a change can be compared with
    // one taken after it.
    const auto tiles = [this] { return ok("GET", "/Dashboard/Home"); };
    // Builds the status filter the search routes take: {"O", "P"} becomes {"status": ["O", "P"]}.
    const auto statuses = [](std::initializer_list<const char *> letters) {
        json list = json::array();
        for (const char *letter : letters)
            list.push_back(letter);
        return json{{"status", list}};
    };
    const json home = tiles();
    EXPECT_EQ(home["customerNumber"], total("/Customer/Search", json::object()));
    EXPECT_EQ(home["supplierNumber"], total("/Supplier/Search", json::object()));
    EXPECT_EQ(home["saleInvoiceNumber"], total("/Sale/Search", statuses({"F"})));
    // Orders in progress: the list's ordered and partly delivered documents,
    // its credit notes waiting for their confirmation left out, as the sales
    // home counts them.
    long long creditNotes = 0;
    // Counted in the store itself, because the search total includes these credit notes. Each
    // comparison adds 1 when it holds and 0 otherwise, and a document without a type or status
    // adds nothing.
    for (const json &sale : engine.state().store.all("Sale"))
        creditNotes += sale.value("type", "") == "CREDIT_NOTE"
                       && (sale.value("status", "") == "O" || sale.value("status", "") == "P");
    EXPECT_EQ(home["saleOrderNumber"], total("/Sale/Search", statuses({"O", "P"})) - creditNotes);
    // The manager home and the sales home must agree on the same figure, not only each with the
    // list.
    EXPECT_EQ(home["saleOrderNumber"], ok("GET", "/Dashboard/Sale")["saleOrderNumber"]);
    EXPECT_EQ(home["saleQuoteNumber"], total("/Sale/Search", statuses({"Q"})));
    EXPECT_EQ(home["arrivalInvoiceNumber"], total("/Arrival/Purchase/Search", statuses({"F"})));
    EXPECT_EQ(home["arrivalOrderNumber"], total("/Arrival/Purchase/Search", statuses({"O", "P"})));
    EXPECT_EQ(home["lotInProgressNumber"],
              total("/Stock/Lot/Search", {{"state", "1"}, {"distinct_warehouse", true}}));
    EXPECT_EQ(ok("GET", "/Dashboard/Product")["lotActifNumber"], home["lotInProgressNumber"])
        << "the products home counts the active lots as the lot list and the home do";
    // Without a quote in the folder, the comparison of quote counts above would pass as 0 against
    // 0.
    EXPECT_GT(home["saleQuoteNumber"].get<long long>(), 0) << "the demo folder has quotes";

    // A new quote of 3 kg at 10.00 for today is one more quote and 30.00
    // more quoted this month.
    const std::string today = localDay(engine.state().clock.now()) + "T00:00:00.000";
    // Dated by the engine's clock and not by the helper's fixed default date, so the quote falls
    // in the month the engine takes as the current one.
    const long long quote = document("Sale", "customerId", 2, "Q", today)["id"];
    ok("POST", "/Sale/Detail/New", newLine(quote, 3, "Q", 3));
    const json after = tiles();
    EXPECT_EQ(after["saleQuoteNumber"], home["saleQuoteNumber"].get<long long>() + 1);
    // The difference is compared to within half a cent, because the amounts are doubles.
    EXPECT_NEAR(after["quoteAmount"].get<double>() - home["quoteAmount"].get<double>(), 30.0, 0.005);
    EXPECT_NEAR(after["quoteAmountThisMonth"].get<double>() - home["quoteAmountThisMonth"].get<double>(),
                30.0,
                0.005);

    // A new supplier counts at once.
    ok("POST",
       "/Supplier/New",
       {{"code", nullptr}, {"companyName", "Marée du Nord"}, {"vatApplianceId", 83}, {"contact", {{"id", 0}}}});
    // The first reading still serves as the base, since the quote added in between does not change
    // the number of suppliers.
    EXPECT_EQ(tiles()["supplierNumber"], home["supplierNumber"].get<long long>() + 1);
}

TEST_F(FolderFiguresTest, RepresentativesAreTheSalespeopleUnderTheirUserIds)
{
    const json items = ok("GET", "/ValueList/GetListByCode", nullptr, {{"list_identifier", "CUSTOMER_REPRESENTATIVE"}});
    // A set, so the comparison below does not depend on the order in which the list gives its
    // items.
    std::set<long long> ids;
    for (const auto &item : items) {
        ids.insert(item["id"].get<long long>());
        // The items come from user records, so the list must not carry the password field along.
        EXPECT_FALSE(item.contains("password")) << item.dump();
        EXPECT_EQ(item["actif"], true);
    }
    EXPECT_EQ(ids, (std::set<long long>{2, 3, 4})) << "operator, claire and marc sell; admin does not";
    // The ids were compared just above, so id 3 is known to be in the list and these checks do
    // run.
    for (const auto &item : items)
        if (item["id"] == 3) {
            EXPECT_EQ(item["code"], "claire");
            EXPECT_EQ(item["name"], "Claire Dubois");
        }

    // The customer and his documents name the same id, the printed order the same name.
    const json customer = ok("GET", "/Customer/GetById", nullptr, {{"id", "3"}});
    EXPECT_EQ(customer["representativeId"], 3);
    // The request names no representative: the order must take over the one of customer 3.
    const json order = document("Sale", "customerId", 3, "O");
    EXPECT_EQ(order["representativeId"], 3);
    EXPECT_EQ(order["representativeName"], "Claire Dubois");
    // Looking the entry up by its code must lead to the same id as the full list.
    const json byId = ok("GET", "/ValueList/GetItemByCode", nullptr,
                         {{"list_identifier", "CUSTOMER_REPRESENTATIVE"}, {"code", "claire"}});
    EXPECT_EQ(byId["id"], 3);

    // The users' settings own them: the list refuses to change them.
    const Answer created = send("POST", "/ValueList/New", {{"code", "NEW"}, {"name", "Someone"}},
                                {{"list_identifier", "CUSTOMER_REPRESENTATIVE"}});
    // A 409 with its own cause tells a list that cannot be edited from a request that is badly
    // formed.
    EXPECT_EQ(created.status, 409);
    EXPECT_EQ(created.cause(), "READ_ONLY_LIST");
    const Answer removed = send("DELETE", "/ValueList/Delete", nullptr,
                                {{"list_identifier", "CUSTOMER_REPRESENTATIVE"}, {"id", "3"}});
    EXPECT_EQ(removed.status, 409);
    // The user is read by login after the refused deletion, to show that the account is still
    // there under the same id.
    EXPECT_EQ(ok("GET", "/User/GetByLogin", nullptr, {{"login", "claire"}})["id"], 3);
}

} // namespace
} // namespace zavo::server::testing
