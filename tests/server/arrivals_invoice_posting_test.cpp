// A supplier invoice's posting: its breakdowns, fees and VAT exported to
// the accounts they name, one supplier's documents to an invoice, and the
// due dates its supplier's payment condition gives.
#include "arrivals_invoicing_fixture.h"
#include "document_cost_row.h"
#include "export_file_support.h"
#include "time_zone_guard.h"

namespace zavo::server::testing {
namespace {

TEST_F(InvoicingTest, APostedBreakdownIsExportedToTheAccountsItNames)
{
    const long long id = receipt(); // 198.00 + 10.89 VAT
    const json preview = ok("POST",
                            "/Arrival/Invoice/Preview",
                            {{"deliveryNotesIds", {id}},
                             {"invoiceDate", "2026-12-20T00:00:00.000"}});
    json body = posting({id}, "VF-300");
    body["manuallyModified"] = true;
    // Split by the user over two purchase accounts: 607100 (4486) and 607200 (4487).
    body["accountingBreakdowns"] = json::array({{{"accountingNumberId", 4486}, {"amount", 98.0}},
                                                {{"accountingNumberId", 4487}, {"amount", 100.0}}});
    for (const auto &row : preview["vatBreakdowns"])
        body["vatBreakdowns"].push_back({{"vatRateId", row["vatRateId"]},
                                         {"accountingNumberId", row["accountingNumberId"]},
                                         {"vatBase", row["vatBase"]},
                                         {"vatAmount", row["vatAmount"]}});

    ASSERT_EQ(ok("POST", "/Arrival/Invoice/Generate", body), true);

    const json page = searchInvoices({{"search", "VF-300"}});
    ASSERT_EQ(page["totalListCount"], 1);
    const std::string piece = page["dataList"][0]["invoiceReference"];
    const json file
        = ok("POST", "/Export/ArrivalBreakdowns", nullptr, sagaExportOfDay("2026-12-20"));
    EXPECT_EQ(balanceByAccount(sagaEntries(file, piece)),
              (std::map<std::string, long long>{{"401F0009", -20889},
                                                {"445660", 1089},
                                                {"607100", 9800},
                                                {"607200", 10000}}));

    // A row naming no account of the chart is refused.
    json unknown = body;
    unknown["deliveryNotesIds"] = json::array({receipt()});
    unknown["accountingBreakdowns"][1]["accountingNumberId"] = 999999;
    EXPECT_EQ(send("POST", "/Arrival/Invoice/Generate", unknown).cause(), "ARRIVAL_ACCOUNT_UNKNOWN");
    // A deposit product is a list item, but no account.
    unknown["accountingBreakdowns"][1]["accountingNumberId"] = 124;
    EXPECT_EQ(send("POST", "/Arrival/Invoice/Generate", unknown).cause(), "ARRIVAL_ACCOUNT_UNKNOWN");
}

// Fees billed by the supplier post to the account each names, the costs
// dialog's rows (sent without one) to their referential cost's:
//   apples 198.00 (607100), freight 15.00 (609000), freight 5.00 as its cost
//   PORT names (607200)
//   VAT 10.89 + 3.00 + 1.00 = 14.89
//   the supplier is owed 218.00 + 14.89 = 232.89
TEST_F(InvoicingTest, EachFeeIsPostedToItsOwnAccount)
{
    const long long id = receipt();
    ok("PUT",
       "/Arrival/UpdateCosts",
       {{"headerId", id},
        {"totalCosts", {flatCost(12, "FEE", 15.0, 4489), flatCost(12, "FEE", 5.0)}},
        {"unitCosts", json::array()}});
    const json preview = ok("POST",
                            "/Arrival/Invoice/Preview",
                            {{"deliveryNotesIds", {id}},
                             {"invoiceDate", "2026-12-20T00:00:00.000"}});
    std::map<std::string, double> posted;
    for (const json &row : preview["accountingBreakdowns"])
        posted[row["accountingNumberCode"].get<std::string>()] += row["amount"].get<double>();
    EXPECT_EQ(posted,
              (std::map<std::string, double>{{"607100", 198.0}, {"607200", 5.0}, {"609000", 15.0}}));

    ASSERT_EQ(ok("POST", "/Arrival/Invoice/Generate", posting({id}, "VF-512")), true);
    const json invoice = searchInvoices({{"search", "VF-512"}})["dataList"][0];

    const json file
        = ok("POST", "/Export/ArrivalBreakdowns", nullptr, sagaExportOfDay("2026-12-20"));
    const auto balance = balanceByAccount(sagaEntries(file, invoice["invoiceReference"]));
    EXPECT_EQ(balance.at("609000"), 1500) << "the freight is debited to its own account";
    EXPECT_EQ(balance.at("607200"), 500) << "the dialog's row takes its cost's account";
    EXPECT_EQ(balance.at("607100"), 19800);
    EXPECT_EQ(balance.at("401F0009"), -23289);
    EXPECT_EQ(unbalanced(balance), 0) << "the invoice's entries balance";
}

// The VAT rows accepted on the control screen say which account takes each
// rate's VAT: the apples' 10.89 at 5.5 % put on 445662 is exported there,
// and nothing of it to the deductible VAT account 445660.
TEST_F(InvoicingTest, APurchaseInvoicesVatIsExportedToTheAccountsItsRowsName)
{
    const json account = ok("POST",
                            "/ValueList/New",
                            {{"code", "445662"},
                             {"name", "TVA deductible intracommunautaire"},
                             {"actif", true},
                             {"valueItemTrads", json::array()}},
                            {{"list_identifier", "ACCOUNTING_NUMBER"}});
    ASSERT_TRUE(account["id"].is_number()) << account.dump();
    const long long id = receipt(); // 198.00 + 10.89 VAT
    const json preview = ok("POST",
                            "/Arrival/Invoice/Preview",
                            {{"deliveryNotesIds", {id}},
                             {"invoiceDate", "2026-12-20T00:00:00.000"}});
    json body = posting({id}, "VF-613");
    body["manuallyModified"] = true;
    for (const auto &row : preview["accountingBreakdowns"])
        body["accountingBreakdowns"].push_back(
            {{"accountingNumberId", row["accountingNumberId"]}, {"amount", row["amount"]}});
    for (const auto &row : preview["vatBreakdowns"])
        body["vatBreakdowns"].push_back({{"vatRateId", row["vatRateId"]},
                                         {"accountingNumberId", account["id"]},
                                         {"vatBase", row["vatBase"]},
                                         {"vatAmount", row["vatAmount"]}});
    ASSERT_EQ(ok("POST", "/Arrival/Invoice/Generate", body), true);
    const json invoice = searchInvoices({{"search", "VF-613"}})["dataList"][0];

    const json file
        = ok("POST", "/Export/ArrivalBreakdowns", nullptr, sagaExportOfDay("2026-12-20"));
    EXPECT_EQ(balanceByAccount(sagaEntries(file, invoice["invoiceReference"])),
              (std::map<std::string, long long>{{"401F0009", -20889},
                                                {"445662", 1089},
                                                {"607100", 19800}}));
}

TEST_F(InvoicingTest, AnInvoiceCoversOneSuppliersDocuments)
{
    const long long fruit = receipt();
    const long long other = document(5, "C")["id"];
    ok("POST", "/Arrival/Detail/New", newLine(other, 33, "C", 1, 4, 18.4, 20.0, 1));
    EXPECT_EQ(send("POST",
                   "/Arrival/Invoice/Preview",
                   {{"deliveryNotesIds", {fruit, other}},
                    {"invoiceDate", "2026-12-20T00:00:00.000"}})
                  .cause(),
              "ARRIVAL_SUPPLIERS");
    EXPECT_EQ(send("POST",
                   "/Arrival/Invoice/Preview",
                   {{"deliveryNotesIds", {fruit, fruit}},
                    {"invoiceDate", "2026-12-20T00:00:00.000"}})
                  .status,
              400);
}

TEST_F(InvoicingTest, DueDatesFollowTheSuppliersPaymentCondition)
{
    struct Case
    {
        long long supplier;
        const char *invoiceDate;
        const char *due;
    };
    // 9: 30 days net; 1: 30 days end of month; 2: 45 days end of month then the 10th.
    for (const Case &c : {Case{9, "2026-12-20T00:00:00.000", "2027-01-19T00:00:00.000"},
                          Case{1, "2026-12-20T00:00:00.000", "2027-01-31T00:00:00.000"},
                          Case{2, "2026-12-20T00:00:00.000", "2027-03-10T00:00:00.000"}})
        EXPECT_EQ(ok("GET",
                     "/Arrival/Invoice/DueDate",
                     nullptr,
                     {{"supplier_id", std::to_string(c.supplier)}, {"invoice_date", c.invoiceDate}}),
                  c.due)
            << "supplier " << c.supplier;
    EXPECT_EQ(send("GET",
                   "/Arrival/Invoice/DueDate",
                   nullptr,
                   {{"supplier_id", "9"}, {"invoice_date", "soon"}})
                  .status,
              400);
}

// The days before, the end of the fortnight, decade or month the condition's
// type names, then the days after, whatever the type.
TEST_F(InvoicingTest, DueDatesEndThePeriodTheConditionNames)
{
    struct Case
    {
        int before;
        const char *type;
        int after;
        const char *invoiceDate;
        const char *due;
    };
    const long long fruitWholesaler = 9;
    for (const Case &c : {Case{15, "Q", 0, "2027-02-03T00:00:00.000", "2027-02-28T00:00:00.000"},
                          Case{0, "Q", 0, "2027-01-15T00:00:00.000", "2027-01-15T00:00:00.000"},
                          Case{0, "Q", 0, "2027-01-16T00:00:00.000", "2027-01-31T00:00:00.000"},
                          Case{0, "D", 0, "2027-01-05T00:00:00.000", "2027-01-10T00:00:00.000"},
                          Case{0, "D", 0, "2027-01-11T00:00:00.000", "2027-01-20T00:00:00.000"},
                          Case{0, "D", 0, "2027-03-31T00:00:00.000", "2027-03-31T00:00:00.000"},
                          Case{10, "D", 0, "2028-02-19T00:00:00.000", "2028-02-29T00:00:00.000"},
                          Case{30, "M", 0, "2027-01-31T00:00:00.000", "2027-03-31T00:00:00.000"},
                          Case{30, "", 5, "2027-12-20T00:00:00.000", "2028-01-24T00:00:00.000"}}) {
        setFruitWholesalersTerm(c.before, c.type, c.after);
        EXPECT_EQ(ok("GET",
                     "/Arrival/Invoice/DueDate",
                     nullptr,
                     {{"supplier_id", std::to_string(fruitWholesaler)},
                      {"invoice_date", c.invoiceDate}}),
                  c.due)
            << c.before << " days, end of " << c.type << ", " << c.after << " days after "
            << c.invoiceDate;
    }
}

// An invoice date stored as a UTC moment or with an offset counts its days on
// the calendar of Paris, whose days last 23 or 25 hours on the nights the
// clocks change, and keeps its time of day there.
TEST_F(InvoicingTest, DueDatesOfAMomentCountTheLocalDays)
{
    const zavo::test::TimeZoneGuard paris("Europe/Paris");
    struct Case
    {
        int before;
        const char *type;
        const char *invoiceDate;
        const char *due;
    };
    for (const Case &c :
         {// Half past midnight on 1 February: the end of February.
          Case{0, "M", "2027-01-31T23:30:00.000000Z", "2027-02-27T23:30:00.000000Z"},
          Case{0, "M", "2026-06-30T23:30:00+00:00", "2026-07-30T23:30:00.000000Z"},
          // Midnight of 11 October in summer time, 30 days on across the autumn night.
          Case{30, "", "2026-10-10T22:00:00.000Z", "2026-11-09T23:00:00.000000Z"},
          // Half past eleven on 10 March, 30 days on across the spring night.
          Case{30, "", "2026-03-10T22:30:00Z", "2026-04-09T21:30:00.000000Z"},
          Case{30, "M", "2027-01-31T00:00:00.000+01:00", "2027-03-30T22:00:00.000000Z"},
          Case{29, "", "2028-01-31T00:00:00.000", "2028-02-29T00:00:00.000"}}) {
        setFruitWholesalersTerm(c.before, c.type, 0);
        EXPECT_EQ(ok("GET",
                     "/Arrival/Invoice/DueDate",
                     nullptr,
                     {{"supplier_id", "9"}, {"invoice_date", c.invoiceDate}}),
                  std::string(c.due))
            << c.before << " days, end of " << c.type << ", from " << c.invoiceDate;
    }
}

// A return takes the goods back out of the credited lot; a price credit note moves none.

} // namespace
} // namespace zavo::server::testing
