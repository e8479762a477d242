// The product resources of the local server on its demo data.
#include "server_fixture.h"

#include <set>

namespace zavo::server::testing {
namespace {

// Exercises the product endpoints on the demo data: reading, searching, saving, cloning, deposit
// items and the refusal of bad values. A second group of tests watches the store itself, comparing
// its read counters or query plans around a request to show that replies do not read whole
// collections. Those counters keep running, so each test takes a reading just before its requests
// and compares differences. Sales needed for such a test are made with newOrder and filled with
// newBoxLine, while saves start from a product read from the server and passed through sheetBody.
class ProductsDomainTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // An open order of the demo's first customer, as the sales list makes it.
    json newOrder()
    {
        return ok("POST",
                  "/Sale/New",
                  {{"customerId", 1},
                   {"desiredDeliveryDate", "2026-12-16T00:00:00.000"},
                   {"state", "O"},
                   {"documentLanguageIdentifier", nullptr}});
    }

    // A box of the product on a new line, the rest left to the server.
    json newBoxLine(const json &saleId, const json &productId)
    {
        // headerId attaches the line to an existing sale, so the order has to be created first.
        return ok("POST",
                  "/Sale/Detail/New",
                  {{"headerId", saleId},
                   {"position", nullptr},
                   {"productId", productId},
                   {"commentCode", nullptr},
                   {"lotId", nullptr},
                   {"status", "N"},
                   {"box", 1}});
    }
};

TEST_F(ProductsDomainTest, DemoProductsAreServedWithTheirDisplayRecords)
{
    // An empty search body sets no filter, so the total counts the whole demo list, including the
    // disabled product.
    const Answer all = send("POST", "/Product/Search", json::object());
    ASSERT_EQ(all.status, 200) << all.body.dump();
    EXPECT_EQ(all.response()["totalListCount"], 41);
    const Answer salmon = send("GET", "/Product/GetByCode", nullptr, {{"code", "SAUM01"}});
    ASSERT_EQ(salmon.status, 200) << salmon.body.dump();
    const json &product = salmon.response();
    // The checks that follow read whole records nested in the reply, such as the family or the
    // tariff, not just their ids.
    EXPECT_EQ(product["family"]["code"], "FISH");
    EXPECT_EQ(product["defaultWarehouse"]["code"], "COLD");
    EXPECT_EQ(product["tariffBase"]["productId"], product["id"]);
    EXPECT_EQ(product["stocks"].size(), 1u);
    EXPECT_EQ(product["euNomenclatureCode"], "0302 14 00");
    EXPECT_EQ(product["productTrads"][0]["language"]["identifier"], 2);
    // Pins the number of top-level keys: adding or removing a field of the product reply fails
    // here and calls for a deliberate change of this figure.
    EXPECT_EQ(product.size(), 87u);
}

// A product's reply looks its base tariff and its translations' languages
// up, and a new sale line its base price: neither reads those collections
// whole at every reply.
// A scanner reads a demo product's EAN-13 barcode: each carries its check
// digit, weighing the twelve before it 1, 3, 1, 3...
TEST_F(ProductsDomainTest, EveryDemoBarcodeCarriesItsCheckDigit)
{
    // Counts the barcodes really checked, so that the test cannot pass by finding none.
    std::size_t codes = 0;
    for (const json &product : engine.state().store.all("Product"))
        for (const json &barcode : product.value("productBarcodes", json::array())) {
            const std::string code = barcode.value("identifier", "");
            if (barcode.value("barcodeType", "") != "BARCODE")
                continue;
            // Fatal on purpose: the lines below index up to code[12] and would read past a shorter
            // text.
            ASSERT_EQ(code.size(), 13u) << code;
            int sum = 0;
            // For the twelve digits 123456789012, the even indexes add up to 26 and the odd ones
            // to 22, times 3 makes 66, so the sum is 92.
            for (std::size_t i = 0; i < 12; ++i)
                sum += (code[i] - '0') * (i % 2 ? 3 : 1);
            // With a sum of 92 the check digit is 10 - 2 = 8. The outer remainder matters when the
            // sum is a multiple of ten: 90 gives 10 - 0 = 10, which has to become 0.
            EXPECT_EQ(code[12] - '0', (10 - sum % 10) % 10) << product["code"] << " " << code;
            ++codes;
        }
    EXPECT_GE(codes, 41u) << "every demo product has one";
}

TEST_F(ProductsDomainTest, AProductReplyReadsNoCollectionOfItsRowsWhole)
{
    DocumentStore &store = engine.state().store;
    const Answer salmon = send("GET", "/Product/GetByCode", nullptr, {{"code", "SAUM01"}});
    ASSERT_EQ(salmon.status, 200) << salmon.body.dump();
    // Made before the first reading of the counter, so the reads of creating the order are not
    // held against the replies under test.
    const json sale = newOrder();
    for (const char *collection : {"TariffBase", "Language"}) {
        // Taken again for each collection, since the requests of the previous turn may have moved
        // the counters.
        const std::size_t before = store.wholeReads(collection);
        const json product
            = ok("GET", "/Product/GetById", nullptr, {{"id", salmon.response()["id"].dump()}});
        EXPECT_EQ(product["tariffBase"]["productId"], product["id"]);
        const json line = newBoxLine(sale["id"], product["id"]);
        // Shows that the language was really found for the line's product; an unchanged counter
        // would mean little if the reply had left it out.
        EXPECT_EQ(line["product"]["productTrads"][0]["language"]["identifier"], 2)
            << line.dump().substr(0, 300);
        EXPECT_EQ(store.wholeReads(collection), before) << collection << " read whole";
    }
}

// A page of the product list, and a product read alone, count their stock
// figures from the stock rows of their own products and the open orders:
// neither reads the folder's whole stock nor its whole history of documents.
TEST_F(ProductsDomainTest, AProductPageReadsNeitherTheWholeStockNorEveryDocument)
{
    DocumentStore &store = engine.state().store;
    const std::vector<std::string> collections{"Stock", "Sale", "SaleDetail", "Arrival", "ArrivalDetail"};
    // Takes one reading per collection, in the order of the list, so that the same index compares
    // the same collection before and after.
    const auto wholeReads = [&] {
        std::vector<std::size_t> reads;
        for (const auto &collection : collections)
            reads.push_back(store.wholeReads(collection));
        return reads;
    };
    const auto before = wholeReads();
    const json page = ok("POST", "/Product/Search", {{"_Page", 1}, {"_Take", 14}, {"search", "s"}});
    ASSERT_FALSE(page["dataList"].empty());
    // A number here shows that the figures were worked out, so unchanged counters cannot come from
    // leaving them out.
    EXPECT_TRUE(page["dataList"][0]["stockReal"].is_number());
    const json salmon = send("GET", "/Product/GetByCode", nullptr, {{"code", "SAUM01"}}).response();
    ok("GET", "/Product/GetById", nullptr, {{"id", salmon["id"].dump()}});
    const auto after = wholeReads();
    for (std::size_t i = 0; i < collections.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << collections[i] << " read whole";
}

// The open orders a page's figures count are found by their status through an
// index: no statement walks the documents' rows to find them.
TEST_F(ProductsDomainTest, APageFindsTheOpenOrdersByAnIndexOfTheirStatus)
{
    DocumentStore &store = engine.state().store;
    std::vector<std::pair<std::string, std::string>> plans; // collection, plan line
    // The observer holds a reference to plans, a local variable, so it has to be removed before
    // the test ends.
    store.observePlans([&](const std::string &collection, const std::vector<std::string> &plan) {
        for (const auto &line : plan)
            plans.emplace_back(collection, line);
    });
    ok("POST", "/Product/Search", {{"_Page", 1}, {"_Take", 14}});
    // Stops the recording right after the page, so plans holds the statements of that single
    // request.
    store.observePlans(nullptr);
    std::set<std::string> searched;
    for (const auto &[collection, line] : plans) {
        if (collection != "Sale" && collection != "Arrival")
            continue;
        searched.insert(collection);
        // rfind with position 0 looks at the start of the line alone: it returns 0 when the line
        // begins with SCAN and npos otherwise, so the word further along does not count.
        EXPECT_NE(line.rfind("SCAN ", 0), 0u)
            << collection << "'s rows walked to find the open orders: " << line;
    }
    // Without this check the loop would also pass if no plan for either collection had been
    // recorded.
    EXPECT_EQ(searched, (std::set<std::string>{"Sale", "Arrival"}));
}

// A page of the list shows its products' stock figures, not their stock rows
// (a row, with its warehouse, for every lot held): it copies none of them out
// of the store and reads the nomenclature tree once for the page, not once a
// row; what a row shows is what the product reads alone.
TEST_F(ProductsDomainTest, AListPageCarriesNoStockRowAndReadsTheNomenclatureOnce)
{
    DocumentStore &store = engine.state().store;
    // The difference is taken right after the page, before the loop reads each product alone, as
    // those requests may read the tree too.
    const std::size_t treesBefore = store.wholeReads("EuNomenclature");
    json page;
    std::size_t stockCopies = 0;
    std::size_t warehouseReads = 0;
    {
        // The tally lives in this block so that it covers the page request alone; its figures are
        // copied to the outer variables before it goes away.
        const DocumentStore::ReadTally tally;
        page = ok("POST", "/Product/Search", {{"_Page", 1}, {"_Take", 14}});
        stockCopies = tally.copiesOf("Stock");
        warehouseReads = tally.of("Warehouse");
    }
    const std::size_t treeReads = store.wholeReads("EuNomenclature") - treesBefore;
    ASSERT_EQ(page["dataList"].size(), 14u);
    std::size_t stockRows = 0;
    std::size_t withNode = 0;
    std::size_t heldRows = 0;
    for (const auto &row : page["dataList"]) {
        stockRows += row["stocks"].is_array() ? row["stocks"].size() : 0;
        withNode += row["euNomenclatureId"].is_null() ? 0 : 1;
        // The product read alone is the reference for the row: its figures must match the page's,
        // and its stock rows show what the page leaves out.
        const json alone = ok("GET", "/Product/GetById", nullptr, {{"id", row["id"].dump()}});
        heldRows += alone["stocks"].size();
        for (const char *key : {"stockReal", "stockAvailable", "stockInOrder", "stockForward",
                                "lotOpened", "euNomenclatureCode", "euNomenclatureLabel",
                                "family", "defaultSellUnit", "defaultWarehouse", "tariffBase"})
            EXPECT_EQ(row[key], alone[key]) << row["code"] << " " << key;
    }
    EXPECT_GT(heldRows, 0u) << "the page's products hold stock";
    // With a single such row, one tree read for the page could not be told from one read per row.
    EXPECT_GT(withNode, 1u) << "several rows name a nomenclature node";
    EXPECT_EQ(stockRows, 0u) << "stock rows carried by the page";
    EXPECT_EQ(stockCopies, 0u) << "stock rows copied out of the store";
    EXPECT_EQ(treeReads, 1u) << "nomenclature trees read";
    // The default warehouse of each row, never one per stock row.
    EXPECT_LE(warehouseReads, page["dataList"].size()) << "warehouses read";
}

// A new line works its document's totals out again over all its lines; the
// VAT rates are read once for the product appliances the lines name, not
// once for every line.
TEST_F(ProductsDomainTest, ANewLineReadsTheVatRatesOnceWhateverTheDocumentsLength)
{
    DocumentStore &store = engine.state().store;
    const json productId = send("GET", "/Product/GetByCode", nullptr, {{"code", "SAUM01"}})
                               .response()["id"];
    const json sale = newOrder();
    // Returns how many whole reads of the rates one more line causes, by taking the counter on
    // both sides of the request.
    const auto readsOfANewLine = [&] {
        const std::size_t before = store.wholeReads("VatRate");
        newBoxLine(sale["id"], productId);
        return store.wholeReads("VatRate") - before;
    };
    // The comma operator runs both calls in order and keeps the second result. The first line is
    // left out of the comparison, so whatever it alone may cost does not set the reference.
    const std::size_t second = (readsOfANewLine(), readsOfANewLine());
    for (int i = 0; i < 6; ++i)
        readsOfANewLine();
    // Two lines, then six, make this the ninth. A read per line would give a larger figure here
    // than for the second.
    EXPECT_EQ(readsOfANewLine(), second) << "the ninth line against the second";
}

// The sheet's save: the stored product with its lists replaced by the body's.
json sheetBody(const json &product)
{
    // Works on a copy, so the caller can still compare the product it read with a later reading.
    // The id is repeated as productId, the name the update takes, and every other field goes back
    // as it was served.
    json body = product;
    body["productId"] = product["id"];
    body["updateOrders"] = false;
    return body;
}

TEST_F(ProductsDomainTest, ASaveReplacesTheSubListsAndNumbersEachNewItemOnItsOwn)
{
    const json salmon = send("GET", "/Product/GetByCode", nullptr, {{"code", "SAUM01"}}).response();
    json body = sheetBody(salmon);
    body["unitPerBox"] = 4.0;
    // Two references not stored yet: both carry id 0 and must both stay.
    body["productSupplierReferences"].push_back({{"id", 0},
                                                 {"productId", 1},
                                                 {"supplierId", 2},
                                                 {"supplierReference", "A"},
                                                 {"label1", "Ref A"},
                                                 {"label2", ""},
                                                 {"buyTariff", 3.5}});
    body["productSupplierReferences"].push_back({{"id", 0},
                                                 {"productId", 1},
                                                 {"supplierId", 3},
                                                 {"supplierReference", "B"},
                                                 {"label1", "Ref B"},
                                                 {"label2", ""},
                                                 {"buyTariff", 4.5}});
    // The list is assigned, not extended, so the stored barcodes have to give way to this single
    // one.
    body["productBarcodes"] = json::array(
        {{{"id", 0}, {"productId", 1}, {"identifier", "999"}, {"barcodeType", "QR_CODE"}}});
    const Answer saved = send("PUT", "/Product/Update", body);
    ASSERT_EQ(saved.status, 200) << saved.body.dump();

    const json again = send("GET", "/Product/GetByCode", nullptr, {{"code", "SAUM01"}}).response();
    EXPECT_EQ(again["unitPerBox"], 4.0);
    const json &references = again["productSupplierReferences"];
    // The demo product has one reference; the two new ones follow it in the order sent, hence
    // indexes 1 and 2 below.
    ASSERT_EQ(references.size(), 3u);
    EXPECT_EQ(references[1]["supplierReference"], "A");
    EXPECT_EQ(references[2]["supplierReference"], "B");
    EXPECT_NE(references[1]["id"], 0);
    EXPECT_NE(references[1]["id"], references[2]["id"]);
    // Just supplierId was sent, so the supplier record in the reply was looked up by the server.
    EXPECT_EQ(references[2]["supplier"]["id"], 3);
    ASSERT_EQ(again["productBarcodes"].size(), 1u);
    EXPECT_EQ(again["productBarcodes"][0]["identifier"], "999");

    // The sheet's history finds the change under its table and region.
    const Answer history = send("POST",
                                "/Audit/Search",
                                {{"entity_id", again["id"]},
                                 {"tables", json::array({"prd_product"})},
                                 {"region", "product"}});
    ASSERT_EQ(history.status, 200) << history.body.dump();
    ASSERT_GE(history.response()["totalListCount"].get<int>(), 1) << history.body.dump();
    // Gathers the labels of all events and tables found, since the test does not rely on which
    // event or table carries which field.
    std::set<std::string> labels;
    for (const auto &event : history.response()["dataList"])
        for (const auto &table : event["tables"])
            for (const auto &field : table["fields"])
                labels.insert(field["label"].get<std::string>());
    for (const char *label : {"unitPerBox", "productSupplierReferences", "productBarcodes"})
        EXPECT_TRUE(labels.count(label)) << label;
}

TEST_F(ProductsDomainTest, AnotherTypeThanTheProductPagesReadIsRefused)
{
    const json created{{"label1", "Bar de ligne"}, {"categoryId", 1}};
    // The flag tells which body takes the wrong value: true for the sheet's update, false for the
    // new product. The last text is the kind of value the refusal has to name. The value 2.5 is a
    // valid number, yet not a whole one.
    const TypeCase cases[] = {
        {"a status sent as a number", true, "state", 2, "a text"},
        {"a new product's description as a list", false, "description", {"A"}, "a text"},
        {"a sellable flag sent as 1", true, "sellable", 1, "true or false"},
        {"a new product's lot flag as a text", false, "batchManagement", "true", "true or false"},
        {"pieces per box sent as a text", true, "unitPerBox", "12", "a number"},
        {"price decimals as a fraction", true, "priceDecimal", 2.5, "a whole number"},
        {"a shelf life in days as a text", true, "durationComputation", "5", "a whole number"},
    };
    const json before = send("GET", "/Product/GetByCode", nullptr, {{"code", "SAUM01"}}).response();
    // totalListCount covers the whole list whatever the page size, so one row is enough to learn
    // it.
    const json count
        = send("POST", "/Product/Search", {{"_Page", 1}, {"_Take", 1}}).response()["totalListCount"];
    expectTypesRefused("/Product", created, sheetBody(before), cases);
    // Comparing the whole reply shows that no refused update changed a field; the total below
    // shows that no refused creation left a product behind.
    EXPECT_EQ(send("GET", "/Product/GetByCode", nullptr, {{"code", "SAUM01"}}).response(), before);
    EXPECT_EQ(send("POST", "/Product/Search", {{"_Page", 1}, {"_Take", 1}})
                  .response()["totalListCount"],
              count);

    // The counterpart of the refusals: a whole number is accepted where any number will do, and
    // null for the duration type does not count as a wrong type.
    json typed = sheetBody(before);
    typed["unitPerBox"] = 12;
    typed["priceDecimal"] = 3;
    typed["durationType"] = nullptr;
    const Answer saved = send("PUT", "/Product/Update", typed);
    ASSERT_EQ(saved.status, 200) << saved.body.dump();
    EXPECT_EQ(saved.response()["priceDecimal"], 3);
}

// Every page writes a product's prices and quantities with its decimal
// counts: a count of two thousand million would have each figure of each row
// written out with that many digits.
TEST_F(ProductsDomainTest, ADecimalCountOutsideZeroToEighteenIsRefused)
{
    // The values sit just outside the range, 19 and -1, or far beyond it. 2147483648 is one more
    // than a signed 32-bit integer holds, and 4294967298 is 2^32 + 2: cut down to 32 bits it would
    // become 2 and pass as a valid count, so the range has to be checked on the full value.
    const struct
    {
        const char *key;
        json value;
    } refused[] = {
        {"priceDecimal", 2000000000},
        {"priceDecimal", 19},
        {"weightDecimal", -1},
        {"boxDecimal", 100000000},
        {"tareDecimal", 2147483648LL},
        {"volumeDecimal", 4294967298LL},
    };
    const json before = send("GET", "/Product/GetByCode", nullptr, {{"code", "SAUM01"}}).response();
    for (const auto &[key, value] : refused) {
        // Each case starts from the stored product again, so a body carries one bad value and the
        // refusal can be tied to its key.
        json body = sheetBody(before);
        body[key] = value;
        const Answer answer = send("PUT", "/Product/Update", body);
        EXPECT_EQ(answer.status, 400) << key << " " << value;
        EXPECT_NE(answer.body.dump().find(std::string(key) + " needs a whole number"), std::string::npos)
            << key << " " << value << ": " << answer.body["error"].dump();
    }
    // The limit holds for creation as well as for update.
    json created{{"label1", "Bar de ligne"}, {"categoryId", 1}, {"unitDecimal", 50}};
    EXPECT_EQ(send("POST", "/Product/New", created).status, 400);
    EXPECT_EQ(send("GET", "/Product/GetByCode", nullptr, {{"code", "SAUM01"}}).response(), before);

    // Both ends of the range are allowed: 0 and 18 are saved as sent.
    json edges = sheetBody(before);
    edges["priceDecimal"] = 18;
    edges["weightDecimal"] = 0;
    const Answer saved = send("PUT", "/Product/Update", edges);
    ASSERT_EQ(saved.status, 200) << saved.body.dump();
    EXPECT_EQ(saved.response()["priceDecimal"], 18);
    EXPECT_EQ(saved.response()["weightDecimal"], 0);
}

TEST_F(ProductsDomainTest, ACloneKeepsThePackagingUnderANewCode)
{
    const json salmon = send("GET", "/Product/GetByCode", nullptr, {{"code", "SAUM01"}}).response();
    // A null newCode leaves the choice of a code to the server, which must give one that is
    // neither empty nor the source's.
    const Answer numbered
        = send("POST",
               "/Product/Clone",
               {{"sourceProductId", salmon["id"]}, {"newCode", nullptr}, {"newLabel1", "Copie"}});
    ASSERT_EQ(numbered.status, 200) << numbered.body.dump();
    const json &copy = numbered.response();
    EXPECT_NE(copy["code"], salmon["code"]);
    EXPECT_FALSE(copy["code"].get<std::string>().empty());
    EXPECT_NE(copy["id"], salmon["id"]);
    for (const char *key : {"unitPerBox", "weightPerBox", "weightPerUnit", "vatApplianceId"})
        EXPECT_EQ(copy[key], salmon[key]) << key;
    EXPECT_EQ(copy["label1"], "Copie");
    EXPECT_EQ(copy["productSupplierReferences"].size(), salmon["productSupplierReferences"].size());
    // The same number of references under different ids: the copy has rows of its own instead of
    // sharing the source's.
    EXPECT_NE(copy["productSupplierReferences"][0]["id"],
              salmon["productSupplierReferences"][0]["id"]);

    const Answer named = send("POST",
                              "/Product/Clone",
                              {{"sourceProductId", salmon["id"]},
                               {"newCode", "SAUM99"},
                               {"newLabel1", "Copie 2"}});
    ASSERT_EQ(named.status, 200) << named.body.dump();
    EXPECT_EQ(named.response()["code"], "SAUM99");
    // The same code a second time must fail. The test asks for any status but 200, so it does not
    // fix which error is returned.
    const Answer taken = send("POST",
                              "/Product/Clone",
                              {{"sourceProductId", salmon["id"]},
                               {"newCode", "SAUM99"},
                               {"newLabel1", "Copie 3"}});
    EXPECT_NE(taken.status, 200) << taken.body.dump();
}

TEST_F(ProductsDomainTest, DepositItemsAreReadWithTheirPriceAndFillTheProductsLinks)
{
    const Answer crate = send("GET", "/Deposit/Product/GetById", nullptr, {{"id", "123"}});
    ASSERT_EQ(crate.status, 200) << crate.body.dump();
    EXPECT_EQ(crate.response()["unitPrice"], 12.0);
    EXPECT_TRUE(crate.response()["unit"].is_object());
    // An id that is not a deposit item is answered with 404.
    EXPECT_EQ(send("GET", "/Deposit/Product/GetById", nullptr, {{"id", "1"}}).status, 404);

    json body = sheetBody(
        send("GET", "/Product/GetByCode", nullptr, {{"code", "SAUM01"}}).response());
    // The link names its item by id alone and has id 0, being new. The save replaces the whole
    // list, so exactly one link is expected afterwards.
    body["depositProductLinks"] = json::array(
        {{{"id", 0}, {"depositProductId", 123}, {"quantity", 2.0}, {"unitPriceOverride", nullptr}}});
    ASSERT_EQ(send("PUT", "/Product/Update", body).status, 200);
    const json again = send("GET", "/Product/GetByCode", nullptr, {{"code", "SAUM01"}}).response();
    ASSERT_EQ(again["depositProductLinks"].size(), 1u);
    // The nested record was not part of the body sent; its code matches the item read at the
    // start, so the link was resolved to the right one.
    EXPECT_EQ(again["depositProductLinks"][0]["depositProduct"]["code"], crate.response()["code"]);
}

} // namespace
} // namespace zavo::server::testing
