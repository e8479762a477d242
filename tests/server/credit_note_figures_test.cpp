// A credit note for part of a sale, by return or on price, with or without a
// document discount, made from the note or from its invoice: every figure
// that reads the sales counts what the customer kept.
#include "export_file_support.h"
#include "stat_figures_support.h"

namespace zavo::server::testing {
namespace {

// A credit note for 4 of 10 kg of apples sold at 12.00 and bought at 9.00:
// every figure nets it. Goods sent back leave 6 kg sold at the cost of 6 kg;
// a price credited leaves all 10 kg with the customer at the cost of 10 kg.
//   revenue 6 x 12.00 = 72.00, less the note's 5 % where given: 68.40.
struct CreditCase
{
    const char *type;
    double discount;
    double revenue, cost, kilos;
    bool fromInvoice = false; // made from the invoice rather than from the note
};

class CreditNoteFiguresTest
    : public StatFiguresTest
    , public ::testing::WithParamInterface<CreditCase>
{
protected:
    // The note of 10 kg, less its discount, confirmed and invoiced, then its
    // credit note for 4 kg, confirmed and invoiced.
    void sellThenCredit()
    {
        const CreditCase &c = GetParam();
        note = ok("POST",
                  "/Sale/New",
                  {{"customerId", 1},
                   {"desiredDeliveryDate", "2027-06-10T00:00:00.000"},
                   {"state", "O"},
                   {"documentLanguageIdentifier", nullptr}})["id"];
        json line = saleLineBody(note, 25, "N", 1, 0, 10, 12.0);
        line["purchasePrice"] = 9.0;
        ok("POST", "/Sale/Detail/New", line);
        json update = saleDocument(note);
        update["headerId"] = note;
        update["documentLanguageIdentifier"] = update["docLanguageIdentifier"];
        update["discount"] = c.discount;
        ok("PUT", "/Sale/Update", update);
        ok("POST", "/Sale/Confirm", note, {{"id", std::to_string(note)}});
        invoice = invoiceOf(note);

        json request{{"creditNoteType", c.type},
                     {"creditNoteReason", 48},
                     {"creditNoteDate", std::string(kToday) + "T00:00:00.000"}};
        if (c.fromInvoice) {
            request["invoiceId"] = invoice["id"];
        } else {
            request["headerId"] = note;
            request["detailIds"] = json::array({saleLines(note)[0]["id"]});
        }
        credit = ok("POST",
                    c.fromInvoice ? "/Sale/NewCreditNoteFromInvoice" : "/Sale/NewCreditNoteFromSale",
                    request)["id"];
        const json creditLine = saleLines(credit)[0];
        json four = saleLineUpdate(creditLine, creditLine["status"].get<std::string>());
        four["weight"] = 4.0;
        ok("PUT", "/Sale/Detail/Update", four);
        ok("POST", "/Sale/Confirm", credit, {{"id", std::to_string(credit)}});
        creditInvoice = invoiceOf(credit);
    }

    long long note = 0, credit = 0;
    json invoice, creditInvoice;
};

// The stock, the product's averages and the customer's balance.
TEST_P(CreditNoteFiguresTest, TheStockAndTheBalanceNetTheCreditNote)
{
    const CreditCase &c = GetParam();
    const auto stock = [this] {
        return ok("GET", "/Product/GetByCode", nullptr, {{"code", "FRUI01"}})["stockReal"];
    };
    const auto balance = [this] {
        return ok("GET", "/Customer/GetById", nullptr, {{"id", "1"}})["accountingBalance"]
            .get<double>();
    };
    const auto averages = [this] {
        ok("POST", "/Stock/RecalculProductStockAndPrices", 25, {{"product_id", "25"}});
        const json apples = ok("GET", "/Product/GetByCode", nullptr, {{"code", "FRUI01"}});
        return std::vector<json>{apples["weightedAveragePurchasePrice"],
                                 apples["weightedAverageStockPrice"],
                                 apples["weightedAverageCostPrice"],
                                 apples["stockReal"]};
    };
    const double stockBefore = stock(), balanceBefore = balance();
    const std::vector<json> averagesBefore = averages();
    sellThenCredit();
    EXPECT_NEAR(stockBefore - stock().get<double>(), c.kilos, 0.0005) << "the apples' stock";
    // A credit note buys nothing: the averages stay, and the stock counted again agrees.
    const std::vector<json> averagesAfter = averages();
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(averagesAfter[i], averagesBefore[i]) << "average " << i;
    EXPECT_NEAR(averagesBefore[3].get<double>() - averagesAfter[3].get<double>(), c.kilos, 0.0005)
        << "the apples' stock counted again";
    EXPECT_NEAR(balance() - balanceBefore,
                invoice["amount"].get<double>() - creditInvoice["amount"].get<double>(),
                0.005)
        << "the customer's balance";
}

// The customer's statement for June lists the invoice and its credit note,
// each counted as what it is, and owes their difference.
TEST_P(CreditNoteFiguresTest, TheStatementCountsTheInvoiceAndTheCreditNoteApart)
{
    sellThenCredit();
    const PrintedAnswer printed = get("/Print/Sale/InvoiceStatement",
                                      {{"customer_id", "1"},
                                       {"from", "2027-06-01 00:00:00.000"},
                                       {"to", "2027-06-30 00:00:00.000"}});
    EXPECT_PRINTED_PDF(printed);
    const std::string statement = squeezed(printed.text);
    EXPECT_NE(statement.find("Invoices 1\n"), std::string::npos) << statement;
    EXPECT_NE(statement.find("Credit notes 1\n"), std::string::npos) << statement;
    char balance[48];
    std::snprintf(balance,
                  sizeof balance,
                  "Balance incl. VAT %.2f EUR",
                  invoice["amount"].get<double>() - std::abs(creditInvoice["amount"].get<double>()));
    EXPECT_NE(statement.find(balance), std::string::npos) << statement;
}

// The statistics: rankings, family reports, year on year, fidelity, the
// widget builder's sources and the sales history with its print.
TEST_P(CreditNoteFiguresTest, TheStatisticsNetTheCreditNote)
{
    const CreditCase &c = GetParam();
    sellThenCredit();
    const double margin = c.revenue - c.cost;
    const json products = report("/Stat/Product/Palmares", {{"number", "1000"}});
    EXPECT_NEAR(rankedAmount(products["products"], "code", "FRUI01"), c.revenue, 0.005)
        << "product ranking";
    const json customers = report("/Stat/ThirdParty/Palmares",
                                  {{"third_party_type", "C"}, {"number", "1000"}});
    EXPECT_NEAR(rankedAmount(customers["topThirdPartys"], "thirdPartyCode", "C0001"), c.revenue, 0.005)
        << "customer ranking";
    EXPECT_NEAR(categoryFigure("FRUI01", "amountExcludingTax"), c.revenue, 0.005)
        << "category report";
    const json families = report("/Stat/Customer/SellsByFamilies",
                                 {{"startDate", "2027-06-01 00:00:00.000"},
                                  {"endDate", "2027-06-30 00:00:00.000"}});
    const json *family = familyDetailOf(families, "C0001");
    ASSERT_TRUE(family);
    EXPECT_NEAR((*family)["amountExcludingTax"].get<double>(), c.revenue, 0.005)
        << "customer's families";
    EXPECT_NEAR((*family)["grossMarginAmount"].get<double>(), margin, 0.005)
        << "customer's families";
    const json years = report("/Stat/ThirdParty/ComparativeNN1", {{"third_party_type", "C"}});
    for (const json &item : years["items"])
        if (item["thirdPartyCode"] == "C0001")
            EXPECT_NEAR(item["currentYear"]["total"].get<double>(), c.revenue, 0.005)
                << "year on year";
    const json fidelity = report("/Stat/ThirdParty/Fidelity",
                                 {{"third_party_type", "C"},
                                  {"month", "6"},
                                  {"year", "2027"},
                                  {"invoiced", "true"}});
    double weeks = 0;
    for (const json &item : fidelity["thirdPartyFidelityItems"])
        if (item["thirdPartyCode"] == "C0001")
            for (const char *week :
                 {"week1Amount", "week2Amount", "week3Amount", "week4Amount", "week5Amount"})
                weeks += item.value(week, 0.0);
    EXPECT_NEAR(weeks, c.revenue, 0.005) << "fidelity";

    EXPECT_NEAR(queried("sal_detail", "total_excl_tax", "product_code", "FRUI01"), c.revenue, 0.005)
        << "widget";
    EXPECT_NEAR(queried("sal_detail", "margin_gross_amount", "product_code", "FRUI01"), margin, 0.005)
        << "widget";
    EXPECT_NEAR(queried("sal_detail", "weight", "product_code", "FRUI01"), c.kilos, 0.0005)
        << "widget";
    EXPECT_NEAR(queried("sal_invoice", "total_excl_tax", "customer_code", "C0001"), c.revenue, 0.005)
        << "widget";
    EXPECT_NEAR(queried("sal_invoice_detail", "total_excl_tax", "product", "Pommes Golden"),
                c.revenue,
                0.005)
        << "widget";
    EXPECT_NEAR(queried("sal_header", "total_excl_tax", "customer_code", "C0001"), c.revenue, 0.005)
        << "widget";
    EXPECT_NEAR(queried("sal_header", "margin_gross_amount", "customer_code", "C0001"), margin, 0.005)
        << "widget";
    EXPECT_NEAR(queried("sal_header", "total_excl_tax", "representative", "Olivier Bernard"),
                c.revenue,
                0.005)
        << "the representative's sales";
    EXPECT_NEAR(queried("sal_header", "margin_gross_amount", "representative", "Olivier Bernard"),
                margin,
                0.005)
        << "the representative's margin";

    const json history = ok("POST",
                            "/Stat/Product/History/Sale",
                            {{"dateFrom", "2027-06-01T00:00:00.000"},
                             {"dateTo", "2027-06-30T00:00:00.000"},
                             {"groupingMode", "PARTNER"}});
    double amount = 0, cost = 0, lineMargin = 0;
    for (const json &group : history["historyGroups"])
        for (const json &line : group["lines"]) {
            amount += line["amountExcludingTax"].get<double>();
            cost += line["costAmount"].get<double>();
            lineMargin += line["marginAmount"].get<double>();
        }
    EXPECT_NEAR(amount, c.revenue, 0.005) << "history";
    EXPECT_NEAR(cost, c.cost, 0.005) << "history";
    EXPECT_NEAR(lineMargin, margin, 0.005) << "history";
    const PrintedAnswer printed = fetch("POST",
                                        "/Print/Sale/History/PDF",
                                        {},
                                        {{"dateFrom", "2027-06-01T00:00:00.000"},
                                         {"dateTo", "2027-06-30T00:00:00.000"},
                                         {"groupingMode", "PARTNER"}});
    char total[32];
    std::snprintf(total, sizeof total, "%.2f EUR", c.revenue);
    EXPECT_NE(printed.text.find(total), std::string::npos) << "history's print: " << total << "\n"
                                                           << printed.text;
}

// The documents, the invoices, the homes and the sales journal.
TEST_P(CreditNoteFiguresTest, TheHomesAndTheJournalNetTheCreditNote)
{
    const CreditCase &c = GetParam();
    const json homeBefore = ok("GET", "/Dashboard/Sale");
    const json managerBefore = ok("GET", "/Dashboard/Home");
    sellThenCredit();
    const double margin = c.revenue - c.cost;
    EXPECT_NEAR(invoiced(invoice) + invoiced(creditInvoice), c.revenue, 0.005) << "the invoices";
    const json sold = saleDocument(note), credited = saleDocument(credit);
    EXPECT_NEAR(sold["marginGrossAmount"].get<double>()
                    - credited["marginGrossAmount"].get<double>(),
                margin,
                0.005)
        << "the documents' margins";

    const json homeAfter = ok("GET", "/Dashboard/Sale");
    EXPECT_NEAR(homeAfter["invoicedAmountThisMonth"].get<double>()
                    - homeBefore["invoicedAmountThisMonth"].get<double>(),
                c.revenue,
                0.005)
        << "sales home";
    const json managerAfter = ok("GET", "/Dashboard/Home");
    for (const char *figure : {"deliveredAmount", "invoicedAmount"})
        EXPECT_NEAR(managerAfter[figure].get<double>() - managerBefore[figure].get<double>(),
                    c.revenue,
                    0.005)
            << "manager home: " << figure;
    EXPECT_NEAR(managerAfter["marginAmount"].get<double>()
                    - managerBefore["marginAmount"].get<double>(),
                margin,
                0.005)
        << "manager home's margin";

    // The sales journal: the invoice and its credit note leave the apples'
    // sales account (reduced rate) with the goods kept, net of the discount,
    // and nothing on the default sales account.
    QueryMap june = sagaExportOfDay(kToday);
    june.erase("start_date");
    june.emplace("start_date", "2027-06-01T00:00:00.000");
    const json journal = ok("POST", "/Export/SaleBreakdowns", nullptr, june);
    std::map<std::string, long long> revenueCents;
    for (const json *piece : {&invoice, &creditInvoice})
        for (const auto &[account, cents] :
             balanceByAccount(sagaEntries(journal, (*piece)["invoiceReference"])))
            if (account.rfind("7", 0) == 0)
                revenueCents[account] -= cents;
    EXPECT_EQ(revenueCents,
              (std::map<std::string, long long>{{"707100", std::llround(c.revenue * 100)}}))
        << "sales journal";
}

// A credit note typed by hand with its weight below zero: 4 kg of apples
// at 12.00 credited, 50.64 with VAT. The statements' list and the printed
// statement take it off what the customer owes, as its balance does.
class TypedBelowZeroTest : public StatFiguresTest
{
protected:
    // The credit note of 4 kg typed as -4, on price unless told, confirmed and invoiced.
    json typedCreditInvoice(const char *type = "PRICE", double price = 12.0)
    {
        const long long id = ok("POST",
                                "/Sale/NewCreditNote",
                                {{"customerId", 1},
                                 {"deliveryDate", "2027-06-10T00:00:00.000"},
                                 {"creditNoteType", type},
                                 {"creditNoteReasonId", 48},
                                 {"state", "O"},
                                 {"documentLanguageIdentifier", nullptr}})["id"];
        ok("POST", "/Sale/Detail/New", saleLineBody(id, 25, "N", 0, 0, -4, price));
        ok("POST", "/Sale/Confirm", id, {{"id", std::to_string(id)}});
        return invoiceOf(id);
    }
};

TEST_F(TypedBelowZeroTest, ACreditNoteTypedBelowZeroLowersTheStatementAsPrinted)
{
    const json credit = typedCreditInvoice();
    ASSERT_DOUBLE_EQ(credit["amount"].get<double>(), -50.64) << "the note keeps the sign typed";

    const json statements = ok("POST",
                               "/Sale/Invoice/Statement/Search",
                               {{"_Page", 1},
                                {"_Take", -1},
                                {"invoice_date_from", "2027-06-01T00:00:00.000"},
                                {"invoice_date_to", "2027-06-30T00:00:00.000"}});
    ASSERT_EQ(statements["statements"]["dataList"].size(), 1u) << statements.dump();
    const json &row = statements["statements"]["dataList"][0];
    EXPECT_DOUBLE_EQ(row["amountExcludingTax"].get<double>(), -48.0);
    EXPECT_DOUBLE_EQ(row["vatAmount"].get<double>(), -2.64);
    EXPECT_DOUBLE_EQ(row["amount"].get<double>(), -50.64);
    EXPECT_DOUBLE_EQ(statements["totalAmount"].get<double>(), -50.64);

    const PrintedAnswer printed = get("/Print/Sale/InvoiceStatement",
                                      {{"customer_id", "1"},
                                       {"from", "2027-06-01 00:00:00.000"},
                                       {"to", "2027-06-30 00:00:00.000"}});
    EXPECT_NE(squeezed(printed.text).find("Balance incl. VAT -50.64 EUR"), std::string::npos)
        << printed.text;
}

// A price credited takes its whole amount off the margin, however it was
// typed: the customer's families report reads -48.00 of sales and of margin,
// as the product ranking and the widget builder do.
TEST_F(TypedBelowZeroTest, APriceCreditTypedBelowZeroTakesItsAmountOffTheFamilysMargin)
{
    typedCreditInvoice();
    const json families = report("/Stat/Customer/SellsByFamilies",
                                 {{"startDate", "2027-06-01 00:00:00.000"},
                                  {"endDate", "2027-06-30 00:00:00.000"}});
    const json *family = familyDetailOf(families, "C0001");
    ASSERT_TRUE(family) << families.dump();
    EXPECT_DOUBLE_EQ((*family)["amountExcludingTax"].get<double>(), -48.0);
    EXPECT_DOUBLE_EQ((*family)["grossMarginAmount"].get<double>(), -48.0);
    EXPECT_NEAR(queried("sal_header", "margin_gross_amount", "customer_code", "C0001"), -48.0, 0.005)
        << "the widget builder's margin";
}

// A return typed below zero brings its 4 kg back, as it credits the
// customer: the stock rises by 4 kg and the reports count 4 kg less sold.
TEST_F(TypedBelowZeroTest, AReturnTypedBelowZeroBringsItsGoodsBack)
{
    const auto stock = [this] {
        return ok("GET", "/Product/GetByCode", nullptr, {{"code", "FRUI01"}})["stockReal"]
            .get<double>();
    };
    const double before = stock();
    typedCreditInvoice("RETURN");
    EXPECT_NEAR(stock() - before, 4.0, 0.0005) << "the apples' stock";

    const json products = report("/Stat/Product/Palmares", {{"number", "1000"}});
    EXPECT_NEAR(rankedAmount(products["products"], "code", "FRUI01"), -48.0, 0.005)
        << "product ranking";
    EXPECT_NEAR(categoryFigure("FRUI01", "weight"), -4.0, 0.0005) << "the category report's kilos";
    const json families = report("/Stat/Customer/SellsByFamilies",
                                 {{"startDate", "2027-06-01 00:00:00.000"},
                                  {"endDate", "2027-06-30 00:00:00.000"}});
    const json *family = familyDetailOf(families, "C0001");
    ASSERT_TRUE(family) << families.dump();
    EXPECT_NEAR((*family)["weight"].get<double>(), -4.0, 0.0005) << "the customer's kilos";
    EXPECT_NEAR(queried("sal_detail", "weight", "product_code", "FRUI01"), -4.0, 0.0005)
        << "the widget builder's kilos";
}

// The margin of a return typed below zero is the margin of the goods taken
// back, lost again: 48.00 less the 4 kg's cost of 4.60, taken off. Goods
// given away and taken back undo the loss of their cost: 4.60 comes back.
struct ReturnMarginCase
{
    double price, margin;
};

class ReturnTypedBelowZeroMarginTest
    : public TypedBelowZeroTest
    , public ::testing::WithParamInterface<ReturnMarginCase>
{};

TEST_P(ReturnTypedBelowZeroMarginTest, TakesItsGoodsMarginBack)
{
    const ReturnMarginCase &c = GetParam();
    const json managerBefore = ok("GET", "/Dashboard/Home");
    typedCreditInvoice("RETURN", c.price);
    const json families = report("/Stat/Customer/SellsByFamilies",
                                 {{"startDate", "2027-06-01 00:00:00.000"},
                                  {"endDate", "2027-06-30 00:00:00.000"}});
    const json *family = familyDetailOf(families, "C0001");
    ASSERT_TRUE(family) << families.dump();
    EXPECT_NEAR((*family)["grossMarginAmount"].get<double>(), c.margin, 0.005)
        << "the customer's families";
    EXPECT_NEAR(queried("sal_detail", "margin_gross_amount", "product_code", "FRUI01"), c.margin, 0.005)
        << "the widget builder's line margin";
    EXPECT_NEAR(queried("sal_header", "margin_gross_amount", "customer_code", "C0001"), c.margin, 0.005)
        << "the widget builder's margin";
    const json managerAfter = ok("GET", "/Dashboard/Home");
    EXPECT_NEAR(managerAfter["marginAmount"].get<double>()
                    - managerBefore["marginAmount"].get<double>(),
                c.margin,
                0.005)
        << "manager home's margin";
}

INSTANTIATE_TEST_SUITE_P(Prices,
                         ReturnTypedBelowZeroMarginTest,
                         ::testing::Values(ReturnMarginCase{12.0, -43.4},
                                           ReturnMarginCase{0.0, 4.6}));

INSTANTIATE_TEST_SUITE_P(Cases,
                         CreditNoteFiguresTest,
                         ::testing::Values(CreditCase{"RETURN", 0, 72.0, 54.0, 6},
                                           CreditCase{"RETURN", 5, 68.4, 54.0, 6},
                                           CreditCase{"PRICE", 0, 72.0, 90.0, 10},
                                           CreditCase{"PRICE", 5, 68.4, 90.0, 10},
                                           CreditCase{"RETURN", 5, 68.4, 54.0, 6, true},
                                           CreditCase{"PRICE", 5, 68.4, 90.0, 10, true}));

} // namespace
} // namespace zavo::server::testing
