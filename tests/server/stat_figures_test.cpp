// One figure, whichever report shows it: sales and purchases entered as a
// user does, then a credit note, give the same customer, product and
// supplier totals in the rankings, the fidelity and family reports, a
// widget-builder query, the home and the invoices; margins come from the
// documents, and the history page and its print count the same lines.
#include "stat_figures_support.h"

namespace zavo::server::testing {
namespace {

TEST_F(StatFiguresTest, ReportsTakeTheMarginsTheSalesStore)
{
    // 10 kg of apples at 2.00 and 4 pats of butter at 3.50.
    const long long note = deliveredNote("2027-06-10", {{25, 1, 0, 10, 2.0}, {22, 1, 4, 0, 3.5}});
    const json document = saleDocument(note);
    const double margin = document["marginGrossAmount"].get<double>();
    const double fees = document["totalAmountFees"].get<double>() + document["totalAmountCharges"].get<double>();
    ASSERT_GT(margin, 0);
    ASSERT_LT(margin, document["totalAmountLines"].get<double>());

    const json families = report("/Stat/Customer/SellsByFamilies",
                                 {{"startDate", "2027-06-01 00:00:00.000"}, {"endDate", "2027-06-30 00:00:00.000"}});
    const json *detail = familyDetailOf(families, "C0001");
    ASSERT_TRUE(detail) << families.dump().substr(0, 500);
    EXPECT_NEAR((*detail)["amountExcludingTax"].get<double>(), document["totalAmountLines"].get<double>(), 0.005);
    EXPECT_NEAR((*detail)["grossMarginAmount"].get<double>(), margin, 0.01);
    EXPECT_NEAR((*detail)["netMarginAmount"].get<double>(), margin - fees, 0.02);
    EXPECT_LT((*detail)["netMarginPercent"].get<double>(), 100);

    // The history's lines: each with the cost of its goods, adding up to the document's margin.
    const Answer history = send("POST", "/Stat/Product/History/Sale",
                                {{"dateFrom", "2027-06-01T00:00:00.000"}, {"dateTo", "2027-06-30T00:00:00.000"},
                                 {"groupingMode", "PARTNER"}});
    ASSERT_EQ(history.status, 200);
    double cost = 0, lineMargins = 0;
    for (const json &group : history.response()["historyGroups"])
        for (const json &line : group["lines"]) {
            EXPECT_GT(line["costAmount"].get<double>(), 0) << line["productCode"];
            cost += line["costAmount"].get<double>();
            lineMargins += line["marginAmount"].get<double>();
        }
    EXPECT_NEAR(cost, document["totalAmountLines"].get<double>() - margin, 0.01);
    EXPECT_NEAR(lineMargins, margin, 0.02) << "the document's margin, its fees not taken off";
}

// A delivered note keeps the margin its goods left the stock at: 10 kg of
// apples at 2.00 on a line without a buy price, as the editor sends one
// priced at its sale price, then a dear receipt of apples raises their
// average. The note saved again and its history line keep the margin it
// was sold at.
TEST_F(StatFiguresTest, AMarginStaysTheOneTheGoodsLeftAtWhenTheAverageMovesLater)
{
    const long long note = ok("POST", "/Sale/New",
                              {{"customerId", 1}, {"desiredDeliveryDate", "2027-06-10T00:00:00.000"},
                               {"state", "O"}, {"documentLanguageIdentifier", nullptr}})["id"];
    ok("POST", "/Sale/Detail/New", saleLineBody(note, 25, "N", 1, 0, 10, 2.0));
    ok("POST", "/Sale/Confirm", note, {{"id", std::to_string(note)}});
    const double sold = saleDocument(note)["marginGrossAmount"].get<double>();
    const auto historyMargin = [this] {
        const json history = ok("POST", "/Stat/Product/History/Sale",
                                {{"dateFrom", "2027-06-01T00:00:00.000"}, {"dateTo", "2027-06-30T00:00:00.000"},
                                 {"groupingMode", "PARTNER"}});
        double margin = 0;
        for (const json &group : history["historyGroups"])
            for (const json &line : group["lines"])
                margin += line["marginAmount"].get<double>();
        return margin;
    };
    EXPECT_NEAR(historyMargin(), sold, 0.005);

    const long long arrival = ok("POST", "/Arrival/New",
                                 {{"supplierId", 9}, {"desiredDeliveryDate", "2027-06-12T00:00:00.000"},
                                  {"state", "C"}, {"documentLanguageIdentifier", nullptr}})["id"];
    ok("POST", "/Arrival/Detail/New", ArrivalsTest::newLine(arrival, 25, "C", 10, 0, 180, 5.0, 1));
    ok("POST", "/Stock/RecalculProductStockAndPrices", 25, {{"product_id", "25"}});
    json update = saleDocument(note);
    update["headerId"] = note;
    update["documentLanguageIdentifier"] = update["docLanguageIdentifier"];
    update["remark"] = "Livré";
    ok("PUT", "/Sale/Update", update);
    EXPECT_NEAR(saleDocument(note)["marginGrossAmount"].get<double>(), sold, 0.005)
        << "the note saved again";
    EXPECT_NEAR(historyMargin(), sold, 0.005) << "its history line";
}

// A line counts what its document bills for it, after the document's
// discount, wherever its margin is shown beside it: 10 kg of apples at 10.00
// bought at 7.50 on a note less 10 %.
//   amount 100.00 - 10 % = 90.00, cost 10 x 7.50 = 75.00,
//   margin 90.00 - 75.00 = 15.00, 15.00 / 90.00 = 16.67 %.
// The history's row, the product's ranking and category, and the widget
// builder's lines, documents and invoice lines all read 90.00 beside that
// margin.
TEST_F(StatFiguresTest, ALineOfADiscountedNoteCountsWhatItBillsBesideItsMargin)
{
    const long long note = ok("POST", "/Sale/New",
                              {{"customerId", 1}, {"desiredDeliveryDate", "2027-06-10T00:00:00.000"},
                               {"state", "O"}, {"documentLanguageIdentifier", nullptr}})["id"];
    json line = saleLineBody(note, 25, "N", 1, 0, 10, 10.0);
    line["purchasePrice"] = 7.5;
    ok("POST", "/Sale/Detail/New", line);
    json update = saleDocument(note);
    update["headerId"] = note;
    update["documentLanguageIdentifier"] = update["docLanguageIdentifier"];
    update["discount"] = 10.0;
    ok("PUT", "/Sale/Update", update);
    ok("POST", "/Sale/Confirm", note, {{"id", std::to_string(note)}});
    const json document = saleDocument(note);
    ASSERT_EQ(document["totalAmountLines"], 90.0);
    ASSERT_EQ(document["marginGrossAmount"], 15.0);
    ASSERT_EQ(document["marginGrossPercent"], 16.67);
    ASSERT_EQ(document["totalAmountFees"].get<double>()
                  + document["totalAmountCharges"].get<double>(),
              0);

    const json history = ok("POST", "/Stat/Product/History/Sale",
                            {{"dateFrom", "2027-06-01T00:00:00.000"}, {"dateTo", "2027-06-30T00:00:00.000"},
                             {"groupingMode", "PARTNER"}});
    ASSERT_EQ(history["historyGroups"].size(), 1u);
    const json &row = history["historyGroups"][0]["lines"][0];
    EXPECT_EQ(row["amountExcludingTax"], 90.0);
    EXPECT_EQ(row["costAmount"], 75.0);
    EXPECT_EQ(row["marginAmount"], 15.0);
    EXPECT_EQ(row["marginPercent"], 16.67);

    const json products = report("/Stat/Product/Palmares", {{"number", "1000"}});
    EXPECT_EQ(rankedAmount(products["products"], "code", "FRUI01"), 90.0);
    EXPECT_EQ(categoryFigure("FRUI01", "amountExcludingTax"), 90.0);

    EXPECT_EQ(queried("sal_detail", "total_excl_tax", "product_code", "FRUI01"), 90.0);
    EXPECT_EQ(queried("sal_detail", "margin_gross_amount", "product_code", "FRUI01"), 15.0);
    EXPECT_EQ(queried("sal_header", "total_excl_tax", "customer_code", "C0001"), 90.0);

    // Its invoice bills 90.00, and so does the invoice's line.
    const std::string label = saleLines(note)[0]["label1"];
    EXPECT_EQ(invoiceOf(note)["amountExcludingTax"], 90.0);
    EXPECT_EQ(queried("sal_invoice_detail", "total_excl_tax", "product", label.c_str()), 90.0);
}

// A widget asking a line's billed amount alone reads it from the stored
// keys, and beside a margin from the whole lines: the two read the same for
// every product, on the demo's quotes, orders and notes and on a note less
// 10 %, for the lines and their order snapshots.
TEST_F(StatFiguresTest, ALinesBilledAmountReadsTheSameAloneAndBesideAMargin)
{
    const long long note = ok("POST",
                              "/Sale/New",
                              {{"customerId", 1},
                               {"desiredDeliveryDate", "2027-06-10T00:00:00.000"},
                               {"state", "O"},
                               {"documentLanguageIdentifier", nullptr}})["id"];
    ok("POST", "/Sale/Detail/New", saleLineBody(note, 25, "N", 1, 0, 10, 10.0));
    json update = saleDocument(note);
    update["headerId"] = note;
    update["documentLanguageIdentifier"] = update["docLanguageIdentifier"];
    update["discount"] = 10.0;
    ok("PUT", "/Sale/Update", update);

    // `layer`: "" for the lines, "sal_order_detail." for their order snapshots.
    const auto byProduct = [this](const std::string &layer, bool besideAMargin) {
        json fields = json::array(
            {{{"path", layer + "total_excl_tax"}, {"aggregator", "sum"}, {"key", "f0"}}});
        if (besideAMargin)
            fields.push_back(
                {{"path", layer + "margin_gross_amount"}, {"aggregator", "sum"}, {"key", "f1"}});
        const json groups = ok("POST",
                               "/Stat/Custom/GroupBy",
                               {{"table_slug", "sal_detail"},
                                {"group_by", {"product_code"}},
                                {"fields", fields},
                                {"date_from", "2000-01-01T00:00:00.000"},
                                {"date_to", "2099-12-31T23:59:59.000"}});
        std::map<std::string, double> amounts;
        for (const auto &[product, values] : groups.items())
            amounts[product] = values["f0"].get<double>();
        return amounts;
    };
    DocumentStore &store = engine.state().store;
    for (const char *layer : {"", "sal_order_detail."}) {
        const std::size_t before = store.wholeReads("SaleDetail");
        const auto alone = byProduct(layer, false);
        EXPECT_EQ(store.wholeReads("SaleDetail"), before)
            << layer << ": the amount alone read every whole line";
        EXPECT_GT(alone.size(), 10u) << layer;
        EXPECT_EQ(alone, byProduct(layer, true)) << layer;
        EXPECT_GT(store.wholeReads("SaleDetail"), before)
            << layer << ": a margin reads the whole lines";
    }
}

// A purchase line counts what its supplier bills for it, after the
// document's discount: 180 kg of apples at 1.10 on an order less 10 %.
//   amount 180 x 1.10 = 198.00, billed 198.00 - 10 % = 178.20.
// The arrivals history's row, the widget builder's received and ordered
// lines and the supplier's ranking all read 178.20; the row's price stays
// the line's own 1.10.
TEST_F(StatFiguresTest, APurchaseLineOfADiscountedOrderCountsWhatItsSupplierBills)
{
    const long long order = ok("POST",
                               "/Arrival/New",
                               {{"supplierId", 9},
                                {"desiredDeliveryDate", "2027-06-08T00:00:00.000"},
                                {"state", "O"},
                                {"documentLanguageIdentifier", nullptr}})["id"];
    ok("POST",
       "/Arrival/Detail/New",
       {{"headerId", order},
        {"productId", 25},
        {"status", "N"},
        {"label1", ""},
        {"label2", ""},
        {"supplierLot", ""},
        {"tare", 0.0},
        {"box", 10.0},
        {"unit", 0.0},
        {"weight", 180.0},
        {"volume", 0.0},
        {"priceEntry", 1.10},
        {"isFree", false},
        {"discount", 0.0},
        {"entryMode", "UNIT"},
        {"warehouseId", 1},
        {"fiscalStatus", "STANDARD"}});
    json update = ok("GET", "/Arrival/GetById", nullptr, {{"id", std::to_string(order)}});
    update["headerId"] = order;
    update["documentLanguageIdentifier"] = update["docLanguageIdentifier"];
    update["discount"] = 10.0;
    ok("PUT", "/Arrival/Update", update);
    ok("POST", "/Arrival/Confirm", order, {{"id", std::to_string(order)}});
    const json lines = ok("POST",
                          "/Arrival/Detail/Search",
                          json::object(),
                          {{"header_id", std::to_string(order)}})["dataList"];
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0]["amountExcludingVat"], 198.0);
    ASSERT_TRUE(lines[0]["orderDetail"].is_object());
    const json document = ok("GET", "/Arrival/GetById", nullptr, {{"id", std::to_string(order)}});
    ASSERT_EQ(document["totalAmountLines"], 178.2);

    const json history = ok("POST",
                            "/Stat/Product/History/Arrival",
                            {{"dateFrom", "2027-06-01T00:00:00.000"},
                             {"dateTo", "2027-06-30T00:00:00.000"},
                             {"groupingMode", "PARTNER"}});
    ASSERT_EQ(history["historyGroups"].size(), 1u);
    const json &row = history["historyGroups"][0]["lines"][0];
    EXPECT_EQ(row["amountExcludingVat"], 178.2);
    EXPECT_EQ(row["priceExcludingVat"], 1.1);

    EXPECT_NEAR(queried("arr_detail", "total_excl_tax", "product_code", "FRUI01"), 178.2, 1e-9);
    EXPECT_NEAR(queried("arr_detail", "arr_order_detail.total_excl_tax", "product_code", "FRUI01"),
                178.2,
                1e-9);
    const json suppliers = report("/Stat/ThirdParty/Palmares",
                                  {{"third_party_type", "S"}, {"number", "1000"}});
    EXPECT_NEAR(rankedAmount(suppliers["topThirdPartys"], "thirdPartyCode", "F0009"), 178.2, 0.005);
}

// A half cent rounds up in the reports as in the documents: 2 kg of apples
// at 5.00 costed at 2.4975 leave 5.005, which the note and its history
// line both read 5.01 (the binary 5.00499... would give 5.00).
TEST_F(StatFiguresTest, AHalfCentRoundsInTheReportsAsInTheDocuments)
{
    const long long id = ok("POST", "/Sale/New",
                            {{"customerId", 1}, {"desiredDeliveryDate", "2027-06-10T00:00:00.000"},
                             {"state", "O"}, {"documentLanguageIdentifier", nullptr}})["id"];
    ok("POST", "/Sale/Detail/New",
       {{"headerId", id}, {"productId", 25}, {"status", "N"}, {"tare", 0.0}, {"box", 1.0}, {"unit", 0.0},
        {"weight", 2.0}, {"volume", 0.0}, {"priceEntry", 5.0}, {"isNetWeightPrice", false},
        {"isFree", false}, {"discount", 0.0}, {"entryMode", "UNIT"}, {"purchasePrice", 2.4975}});
    ok("POST", "/Sale/Confirm", id, {{"id", std::to_string(id)}});
    const json document = saleDocument(id);
    ASSERT_EQ(document["totalAmountFees"].get<double>() + document["totalAmountCharges"].get<double>(), 0);
    EXPECT_EQ(document["marginGrossAmount"], 5.01);
    const json history = ok("POST", "/Stat/Product/History/Sale",
                            {{"dateFrom", "2027-06-01T00:00:00.000"}, {"dateTo", "2027-06-30T00:00:00.000"},
                             {"groupingMode", "PARTNER"}})["historyGroups"];
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0]["lines"][0]["marginAmount"], 5.01);
    EXPECT_EQ(history[0]["lines"][0]["costAmount"], 5.0) << "4.995, half a cent up";
}

TEST_F(StatFiguresTest, APieceOfAProductBoughtByTheCartonCostsAQuarterOfTheCarton)
{
    // Olive oil, bought by the carton of 4 and sold by the piece: one carton at 8.50 a piece.
    const json oil = ok("GET", "/Product/GetByCode", nullptr, {{"code", "EPIC01"}});
    ASSERT_EQ(oil["unitPerBox"], 4.0);
    const double carton = oil["weightedAverageStockPrice"].get<double>();
    ASSERT_GT(carton, 0);
    const long long note = deliveredNote("2027-06-10", {{33, 1, 4, 18.4, 8.5}});
    const json line = saleLines(note)[0];
    EXPECT_DOUBLE_EQ(line["amountExcludingTax"].get<double>(), 34.0);
    EXPECT_NEAR(line["purchasePrice"].get<double>(), carton / 4, 1e-9);

    const json document = saleDocument(note);
    EXPECT_NEAR(document["marginGrossAmount"].get<double>(), 34.0 - carton, 0.01);
    EXPECT_NEAR(document["marginGrossPercent"].get<double>(), (34.0 - carton) * 100 / 34.0, 0.01);
    EXPECT_NEAR(onlyJuneHistoryLine()["costAmount"].get<double>(), carton, 0.01);
}

// Salmon bought by the kilo and sold by the box of 5.5 kg: its lines are
// billed by their weight, so they cost their kilos: 2 boxes of 11 kg at 14.90
// are 163.90 against 11 kg at the average stock price.
TEST_F(StatFiguresTest, AProductBoughtByTheKiloAndSoldByTheBoxCostsItsKilos)
{
    json salmon = *engine.state().store.find("Product", 1);
    ASSERT_EQ(salmon["defaultBuyUnitId"], 1) << "by the kilo";
    salmon["defaultSellUnitId"] = 4; // "COL", by the box
    engine.state().store.put("Product", salmon);
    const double kilo = salmon["weightedAverageStockPrice"].get<double>();
    const long long note = deliveredNote("2027-06-10", {{1, 2, 0, 11, 14.9}});
    const json line = saleLines(note)[0];
    EXPECT_DOUBLE_EQ(line["amountExcludingTax"].get<double>(), 163.9);
    EXPECT_NEAR(line["purchasePrice"].get<double>(), kilo, 0.001) << "a kilo's, as the line bills";

    const json document = saleDocument(note);
    EXPECT_NEAR(document["marginGrossAmount"].get<double>(), 163.9 - 11 * kilo, 0.01);
    EXPECT_NEAR(onlyJuneHistoryLine()["costAmount"].get<double>(), 11 * kilo, 0.01);
}

TEST_F(StatFiguresTest, ACustomerProductAndSupplierTotalIsTheSameInEveryReport)
{
    const json homeBefore = ok("GET", "/Dashboard/Sale");
    const long long note = deliveredNote("2027-06-10", {{25, 1, 0, 10, 2.0}, {22, 1, 4, 0, 3.5}});
    const json invoice = invoiceOf(note);
    const json apples = saleLines(note)[0];
    ASSERT_EQ(apples["productCode"], "FRUI01");
    const json credit = creditedInvoice(note, apples);
    ASSERT_EQ(credit["type"], "CREDIT_NOTE");
    const double customer = invoiced(invoice) + invoiced(credit);
    ASSERT_GT(customer, 0);
    ASSERT_LT(customer, invoiced(invoice)) << "the credit note lowers the customer's total";

    // The customer: ranking, fidelity, year on year, a widget on the invoices, the home.
    const json ranking = report("/Stat/ThirdParty/Palmares", {{"third_party_type", "C"}, {"number", "1000"}});
    EXPECT_NEAR(rankedAmount(ranking["topThirdPartys"], "thirdPartyCode", "C0001"), customer, 0.01);
    const json fidelity = report("/Stat/ThirdParty/Fidelity",
                                 {{"third_party_type", "C"}, {"month", "6"}, {"year", "2027"}, {"invoiced", "true"}});
    double weeks = 0;
    for (const json &item : fidelity["thirdPartyFidelityItems"])
        if (item["thirdPartyCode"] == "C0001")
            for (const char *week : {"week1Amount", "week2Amount", "week3Amount", "week4Amount"})
                weeks += item[week].get<double>();
    EXPECT_NEAR(weeks, customer, 0.01);
    const json years = report("/Stat/ThirdParty/ComparativeNN1", {{"third_party_type", "C"}});
    for (const json &item : years["items"])
        if (item["thirdPartyCode"] == "C0001")
            EXPECT_NEAR(item["currentYear"]["total"].get<double>(), customer, 0.01);
    EXPECT_NEAR(queried("sal_invoice", "total_excl_tax", "customer_code", "C0001"), customer, 0.01);
    const json homeAfter = ok("GET", "/Dashboard/Sale");
    EXPECT_NEAR(homeAfter["invoicedAmountThisMonth"].get<double>() - homeBefore["invoicedAmountThisMonth"].get<double>(),
                customer, 0.01);

    // The product: its ranking, its category's report and a widget on the lines, credit deducted.
    const double creditedApples = saleLines(credit["headers"][0]["headerId"].get<long long>())[0]["amountExcludingTax"];
    const double product = apples["amountExcludingTax"].get<double>() - creditedApples;
    const json products = report("/Stat/Product/Palmares", {{"number", "1000"}});
    EXPECT_NEAR(rankedAmount(products["products"], "code", "FRUI01"), product, 0.005);
    const json categories = report("/Stat/Product/SellsByFamilies",
                                   {{"startDate", "2027-01-01 00:00:00.000"}, {"endDate", "2027-12-31 00:00:00.000"}});
    double category = 0;
    for (const json &entry : categories["productCategories"])
        for (const json &line : entry["lines"])
            if (line["code"] == "FRUI01")
                category += line["amountExcludingTax"].get<double>();
    EXPECT_NEAR(category, product, 0.005);
    EXPECT_NEAR(queried("sal_detail", "total_excl_tax", "product_code", "FRUI01"), product, 0.005);

    // The supplier: a receipt invoiced, in its ranking and a widget on its invoices.
    const json arrivalHomeBefore = ok("GET", "/Dashboard/Arrival");
    const long long receipt = ok("POST", "/Arrival/New",
                                 {{"supplierId", 9}, {"desiredDeliveryDate", "2027-06-08T00:00:00.000"},
                                  {"state", "C"}, {"documentLanguageIdentifier", nullptr}})["id"];
    ok("POST", "/Arrival/Detail/New",
       {{"headerId", receipt}, {"productId", 25}, {"status", "C"}, {"label1", ""}, {"label2", ""},
        {"supplierLot", ""}, {"tare", 0.0}, {"box", 10.0}, {"unit", 0.0}, {"weight", 180.0}, {"volume", 0.0},
        {"priceEntry", 1.10}, {"isFree", false}, {"discount", 0.0}, {"entryMode", "UNIT"}, {"warehouseId", 1},
        {"fiscalStatus", "STANDARD"}});
    ok("POST", "/Arrival/Invoice/Generate",
       {{"deliveryNotesIds", {receipt}}, {"invoiceDate", std::string(kToday) + "T00:00:00.000"},
        {"dueDate", nullptr}, {"supplierInvoice", "FAC-TEST-1"}, {"manuallyModified", false},
        {"accountingBreakdowns", json::array()}, {"vatBreakdowns", json::array()}});
    double supplier = 0;
    const json supplierInvoices = ok("POST", "/Arrival/Invoice/Search", {{"_Page", 1}, {"_Take", -1}});
    for (const json &row : supplierInvoices["dataList"])
        if (row["supplierInvoice"] == "FAC-TEST-1")
            supplier += row["amountExcludingTax"].get<double>();
    ASSERT_GT(supplier, 0);
    const json suppliers = report("/Stat/ThirdParty/Palmares", {{"third_party_type", "S"}, {"number", "1000"}});
    EXPECT_NEAR(rankedAmount(suppliers["topThirdPartys"], "thirdPartyCode", "F0009"), supplier, 0.01);
    EXPECT_NEAR(queried("arr_invoice", "amount_ht", "supplier_code", "F0009"), supplier, 0.01);
    const json arrivalHomeAfter = ok("GET", "/Dashboard/Arrival");
    EXPECT_NEAR(arrivalHomeAfter["invoicedAmountThisMonth"].get<double>()
                    - arrivalHomeBefore["invoicedAmountThisMonth"].get<double>(),
                supplier, 0.01);
}

// Returnable crates are billed with the goods and refunded when they come
// back: the revenue figures count the goods alone, whichever page shows them.
TEST_F(StatFiguresTest, CratesAreBilledButCountInNoRevenueFigure)
{
    const json homeBefore = ok("GET", "/Dashboard/Home");
    const json salesHomeBefore = ok("GET", "/Dashboard/Sale");
    // Two boxes of salmon, 11 kg at 14.52, each box in a crate at 1.50.
    const long long note = deliveredNote("2027-06-10", {{1, 2, 0, 11, 14.52}});
    const double goods = saleLines(note)[0]["amountExcludingTax"].get<double>();
    ASSERT_NEAR(goods, 159.72, 0.001);
    const json invoice = invoiceOf(note);
    ASSERT_NEAR(invoice["amountDeposit"].get<double>(), 3.00, 0.001) << "the crates are billed";
    EXPECT_NEAR(invoice["amountExcludingTax"].get<double>(), goods + 3.00, 0.001);

    const json ranking = report("/Stat/ThirdParty/Palmares",
                                {{"third_party_type", "C"}, {"number", "1000"}});
    EXPECT_NEAR(rankedAmount(ranking["topThirdPartys"], "thirdPartyCode", "C0001"), goods, 0.005);
    const json years = report("/Stat/ThirdParty/ComparativeNN1", {{"third_party_type", "C"}});
    for (const json &item : years["items"])
        if (item["thirdPartyCode"] == "C0001")
            EXPECT_NEAR(item["currentYear"]["total"].get<double>(), goods, 0.005);
    const json families = report("/Stat/Customer/SellsByFamilies",
                                 {{"startDate", "2027-06-01 00:00:00.000"},
                                  {"endDate", "2027-06-30 00:00:00.000"}});
    const json *detail = familyDetailOf(families, "C0001");
    ASSERT_TRUE(detail) << families.dump().substr(0, 500);
    EXPECT_NEAR((*detail)["amountExcludingTax"].get<double>(), goods, 0.005);

    // The homes: the amount invoiced is the amount delivered for a note billed in full.
    const json home = ok("GET", "/Dashboard/Home");
    const auto grown = [](const json &after, const json &before, const char *key) {
        return after[key].get<double>() - before[key].get<double>();
    };
    EXPECT_NEAR(grown(home, homeBefore, "invoicedAmountThisMonth"), goods, 0.005);
    EXPECT_NEAR(grown(home, homeBefore, "deliveredAmountThisMonth"), goods, 0.005);
    EXPECT_NEAR(grown(ok("GET", "/Dashboard/Sale"), salesHomeBefore, "invoicedAmountThisMonth"),
                goods,
                0.005);
}

TEST_F(StatFiguresTest, TheSalesHistoryAndItsPrintCountTheSameLines)
{
    // An open order beside the note: neither the page nor its print counts it.
    deliveredNote("2027-06-10", {{25, 1, 0, 10, 2.0}, {22, 1, 4, 0, 3.5}});
    const long long note = deliveredNote("2027-06-11", {{25, 1, 0, 5, 2.2}});
    ok("POST", "/Sale/New",
       {{"customerId", 1}, {"desiredDeliveryDate", "2027-06-12T00:00:00.000"}, {"state", "O"},
        {"documentLanguageIdentifier", nullptr}});
    const json credit = creditedInvoice(note, saleLines(note)[0]);
    const std::string creditNumber = credit["headers"][0]["header"];

    const json period{{"dateFrom", "2027-06-01T00:00:00.000"}, {"dateTo", "2027-06-30T00:00:00.000"},
                      {"groupingMode", "PARTNER"}};
    const Answer page = send("POST", "/Stat/Product/History/Sale", period);
    ASSERT_EQ(page.status, 200);
    double total = 0;
    std::size_t lines = 0;
    bool creditShown = false;
    for (const json &group : page.response()["historyGroups"])
        for (const json &line : group["lines"]) {
            total += line["amountExcludingTax"].get<double>();
            ++lines;
            creditShown = creditShown || line["header"] == creditNumber;
        }
    EXPECT_EQ(lines, 4u) << "three sold lines and the credited one";
    EXPECT_TRUE(creditShown);

    const PrintedAnswer printed = fetch("POST", "/Print/Sale/History/PDF", {}, period);
    ASSERT_EQ(printed.status, 200) << printed.body.dump().substr(0, 300);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.2f EUR", total);
    EXPECT_NE(printed.text.find(expected), std::string::npos) << expected << "\n" << printed.text;
    EXPECT_NE(printed.text.find(creditNumber), std::string::npos);
}

} // namespace
} // namespace zavo::server::testing
