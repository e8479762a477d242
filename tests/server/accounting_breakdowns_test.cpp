// The accounting breakdowns on the local server: both collections answer
// with their nested regimes and items, every identifier must name an item of
// its list, one quadruple (or one pair of charges of a tax-rate entry) has one
// record, only the settings right writes; issuing a sale invoice posts it by
// the breakdowns, re-posting a period follows a changed breakdown and the
// export writes the stored posting.
#include "document_cost_row.h"
#include "export_file_support.h"
#include "sale_line_body.h"
#include "server_fixture.h"

#include <QByteArray>

#include <map>
#include <set>

namespace zavo::server::testing {
namespace {

class AccountingBreakdownsTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    json ok(const std::string &method, const std::string &path, const json &body = nullptr, QueryMap query = {})
    {
        const Answer answer = send(method, path, body, std::move(query));
        EXPECT_EQ(answer.status, 200) << method << " " << path << ": " << answer.body.dump();
        return answer.response();
    }
    json vatLines()
    {
        return ok("POST",
                  "/Accounting/VatLineAccountingBreakdown/Search",
                  {{"_Page", 1}, {"_Take", -1}, {"_SortBy", json::object()}})["dataList"];
    }
    json vatLine(long long id)
    {
        for (const json &row : vatLines())
            if (row["id"] == id)
                return row;
        return nullptr;
    }
    // An open delivery note of the customer, for 16 December 2026.
    long long openNote(long long customerId = 1)
    {
        return ok("POST",
                  "/Sale/New",
                  {{"customerId", customerId},
                   {"desiredDeliveryDate", "2026-12-16T00:00:00.000"},
                   {"state", "O"},
                   {"documentLanguageIdentifier", nullptr}})["id"];
    }
    // A confirmed delivery note of customer 1 (France, no charge) for product
    // 25 (reduced rate, resale), 10 kg at 2.00.
    long long confirmedNote(long long customerId = 1, long long productId = 25)
    {
        const long long id = openNote(customerId);
        ok("POST", "/Sale/Detail/New", oneBoxSaleLine(id, productId));
        ok("POST", "/Sale/Confirm", id, {{"id", std::to_string(id)}});
        return id;
    }
    json issuedInvoice(long long noteId, const std::string &customerCode = "C0001")
    {
        ok("POST",
           "/Sale/Invoice/Generate",
           {{"deliveryNotesIds", {noteId}},
            {"invoiceDate", nullptr},
            {"customerCode", customerCode}});
        return invoiceOf(noteId);
    }
    json invoiceOf(long long noteId)
    {
        const json header = ok("GET", "/Sale/GetById", nullptr, {{"id", std::to_string(noteId)}});
        EXPECT_TRUE(header["invoiceId"].is_number()) << header.dump().substr(0, 400);
        const long long invoiceId = header["invoiceId"].is_number() ? header["invoiceId"].get<long long>() : -1;
        const json page = ok("POST", "/Sale/Invoice/Search", {{"_Page", 1}, {"_Take", -1}});
        for (const json &invoice : page["dataList"])
            if (invoice["id"] == invoiceId)
                return invoice;
        ADD_FAILURE() << "invoice " << invoiceId << " not in " << page.dump().substr(0, 300);
        return nullptr;
    }
    static std::map<std::string, double> postedByAccount(const json &invoice)
    {
        std::map<std::string, double> sums;
        for (const json &row : invoice["accountingPostings"])
            sums[row["accountingNumberCode"].get<std::string>()] += row["amount"].get<double>();
        return sums;
    }
};

TEST_F(AccountingBreakdownsTest, TheDemoBreakdownsComeWithTheirRegimesItemsAndTaxEntry)
{
    const json rows = vatLines();
    ASSERT_GE(rows.size(), 8u) << "take -1 lists every record";
    const json france = vatLine(1);
    ASSERT_TRUE(france.is_object());
    EXPECT_EQ(france["thirdPartyAppliance"]["code"], "FR");
    EXPECT_EQ(france["productAppliance"]["code"], "REDUCED");
    EXPECT_TRUE(france["thirdPartyAccountingCharge"].is_null());
    EXPECT_EQ(france["productAccountingCharge"]["code"], "RESALE");
    EXPECT_EQ(france["salesAccounting"]["code"], "707100");
    EXPECT_EQ(france["arrivalsAccounting"]["code"], "607100");
    EXPECT_EQ(france["salesDiscountAccounting"]["code"], "709000");
    int purchaseOnly = 0;
    for (const json &row : rows)
        purchaseOnly += row["salesAccountingId"].is_null() ? 1 : 0;
    EXPECT_GT(purchaseOnly, 0) << "some breakdowns have one side only";

    const json tax = ok("POST",
                        "/Accounting/TaxExtendedAccountingBreakdown/Search",
                        {{"_Page", 1}, {"_Take", -1}, {"_SortBy", json::object()}, {"taxEntryId", 2}});
    ASSERT_EQ(tax["totalListCount"], 1);
    EXPECT_EQ(tax["dataList"][0]["taxEntry"]["id"], 2);
    EXPECT_EQ(tax["dataList"][0]["salesAccounting"]["code"], "707100");
    EXPECT_EQ(send("POST", "/Accounting/TaxExtendedAccountingBreakdown/Search", {{"_Page", 1}}).status, 400)
        << "the entry is required";
}

TEST_F(AccountingBreakdownsTest, WritesAreCheckedAndAQuadrupleHasOneRecord)
{
    const json quadruple{{"thirdPartyApplianceId", 85},
                         {"productApplianceId", 87},
                         {"thirdPartyAccountingChargeId", 42},
                         {"productAccountingChargeId", nullptr}};
    const auto body = [&](json extra) {
        json out = quadruple;
        out.update(extra);
        return out;
    };
    struct Refusal
    {
        const char *what;
        json body;
        int status;
    };
    const Refusal refusals[] = {
        {"a product regime as third party regime", body({{"thirdPartyApplianceId", 86}}), 400},
        {"a product charge as third party charge", body({{"thirdPartyAccountingChargeId", 71}}), 400},
        {"a charge as account", body({{"salesAccountingId", 42}}), 400},
        {"an unknown account", body({{"arrivalsDiscountAccountingId", 999999}}), 400},
        {"an existing quadruple", body({{"thirdPartyApplianceId", 83},
                                        {"productApplianceId", 86},
                                        {"thirdPartyAccountingChargeId", nullptr},
                                        {"productAccountingChargeId", 71},
                                        {"salesAccountingId", 4482}}), 409},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.what);
        const Answer answer = send("POST", "/Accounting/VatLineAccountingBreakdown/New", r.body);
        EXPECT_EQ(answer.status, r.status) << answer.body.dump();
    }
    EXPECT_NE(send("POST", "/Accounting/VatLineAccountingBreakdown/New", refusals[4].body)
                  .body["error"]["error"]["errorMessage"].get<std::string>().find("already exists"),
              std::string::npos);

    const json created = ok("POST",
                            "/Accounting/VatLineAccountingBreakdown/New",
                            body({{"salesAccountingId", 4484}}));
    EXPECT_EQ(created["salesAccounting"]["code"], "707400");
    EXPECT_TRUE(created["arrivalsAccountingId"].is_null());
    EXPECT_EQ(send("POST", "/Accounting/VatLineAccountingBreakdown/New", body({{"arrivalsAccountingId", 4487}}))
                  .status,
              409)
        << "the other side is added by an update, not by a second record";

    const json updated = ok("PUT",
                            "/Accounting/VatLineAccountingBreakdown/Update",
                            {{"vatLineAccountingBreakdownId", created["id"]},
                             {"arrivalsAccountingId", 4487},
                             {"salesAccountingId", 4484},
                             {"arrivalsDiscountAccountingId", nullptr},
                             {"salesDiscountAccountingId", nullptr}});
    EXPECT_EQ(updated["arrivalsAccounting"]["code"], "607200");
    EXPECT_EQ(updated["thirdPartyApplianceId"], 85) << "the quadruple never changes";
    EXPECT_EQ(ok("DELETE",
                 "/Accounting/VatLineAccountingBreakdown/Delete",
                 created["id"],
                 {{"id", std::to_string(created["id"].get<long long>())}}),
              true);
    EXPECT_TRUE(vatLine(created["id"]).is_null());

    // A tax-rate entry has one breakdown per pair of charges.
    const json pair{{"taxEntryId", 2},
                    {"thirdPartyAccountingChargeId", nullptr},
                    {"productAccountingChargeId", 71},
                    {"arrivalsAccountingId", nullptr},
                    {"salesAccountingId", 4482}};
    EXPECT_EQ(send("POST", "/Accounting/TaxExtendedAccountingBreakdown/New", pair).status, 409);
    json unknownEntry = pair;
    unknownEntry["taxEntryId"] = 999;
    EXPECT_EQ(send("POST", "/Accounting/TaxExtendedAccountingBreakdown/New", unknownEntry).status, 404);
}

TEST_F(AccountingBreakdownsTest, TheOperatorNeitherReadsNorWrites)
{
    token = signIn("operator", "operator");
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(send("POST", "/Accounting/VatLineAccountingBreakdown/Search", json::object()).cause(),
              "ACCESS_DENIED");
    EXPECT_EQ(send("PUT",
                   "/Accounting/VatLineAccountingBreakdown/Update",
                   {{"vatLineAccountingBreakdownId", 1}, {"salesAccountingId", 4482}})
                  .cause(),
              "ACCESS_DENIED");
    EXPECT_EQ(send("DELETE", "/Accounting/TaxExtendedAccountingBreakdown/Delete", 1, {{"id", "1"}}).cause(),
              "ACCESS_DENIED");
}

TEST_F(AccountingBreakdownsTest, InvoicesArePostedByTheBreakdownsAndPostedAgainAfterAChange)
{
    const long long noteId = confirmedNote();
    json invoice = issuedInvoice(noteId);
    ASSERT_TRUE(invoice.is_object());
    const double excluding = invoice["amountExcludingTax"].get<double>();
    EXPECT_EQ(postedByAccount(invoice), (std::map<std::string, double>{{"707100", excluding}}))
        << "France, reduced rate, resale: the first demo breakdown";

    ok("PUT",
       "/Accounting/VatLineAccountingBreakdown/Update",
       {{"vatLineAccountingBreakdownId", 1},
        {"arrivalsAccountingId", 4486},
        {"salesAccountingId", 4482},
        {"arrivalsDiscountAccountingId", 4489},
        {"salesDiscountAccountingId", 4485}});
    EXPECT_EQ(postedByAccount(invoiceOf(noteId)).count("707100"), 1u) << "issued invoices keep their posting";
    const json count = ok("POST",
                          "/Sale/Invoice/Reventilate/ByPeriod",
                          {{"startDate", "2026-12-16T00:00:00.000"}, {"endDate", "2026-12-16T00:00:00.000"}});
    EXPECT_GE(count.get<long long>(), 1);
    EXPECT_EQ(postedByAccount(invoiceOf(noteId)), (std::map<std::string, double>{{"707200", excluding}}));

    const json file = ok("POST", "/Export/SaleBreakdowns", nullptr, sagaExportOfDay("2026-12-16"));
    const std::string text = QByteArray::fromBase64(QByteArray::fromStdString(file.get<std::string>())).toStdString();
    const std::string piece = invoice["invoiceReference"].get<std::string>();
    EXPECT_NE(text.find(";707200;" + piece + ";"), std::string::npos) << text;
    EXPECT_EQ(text.find(";707100;" + piece + ";"), std::string::npos) << text;
}

// A footer discount is posted with the lines it comes off: each sales
// account holds its goods' net, as the VAT base of their rate does. 20.00
// of apples (reduced rate, 707100) and 10.05 of olive oil (normal rate,
// 707200), less 10 %: 30.05 less 3.01, the bases 18.00 and 9.04.
TEST_F(AccountingBreakdownsTest, AFooterDiscountIsPostedOffTheAccountsOfTheLinesItComesOff)
{
    const long long id = openNote();
    ok("POST", "/Sale/Detail/New", oneBoxSaleLine(id, 25));
    json oil = oneBoxSaleLine(id, 33);
    oil["box"] = 0.0;
    oil["unit"] = 1.0;
    oil["weight"] = 0.0;
    oil["priceEntry"] = 10.05;
    ok("POST", "/Sale/Detail/New", oil);
    json update = ok("GET", "/Sale/GetById", nullptr, {{"id", std::to_string(id)}});
    update["headerId"] = id;
    update["documentLanguageIdentifier"] = update["docLanguageIdentifier"];
    update["discount"] = 10.0;
    ok("PUT", "/Sale/Update", update);
    ok("POST", "/Sale/Confirm", id, {{"id", std::to_string(id)}});

    const json invoice = issuedInvoice(id);
    ASSERT_TRUE(invoice.is_object());
    EXPECT_DOUBLE_EQ(invoice["amountExcludingTax"].get<double>(), 27.04);
    EXPECT_EQ(postedByAccount(invoice),
              (std::map<std::string, double>{{"707100", 18.0}, {"707200", 9.04}}));
}

// The fees billed to the customer post to the account each names, the costs
// dialog's rows (sent without one) to their referential cost's; a fee whose
// cost names none to the default sales account, and a charge, not billed, to
// none:
//   apples 20.00 (707100), delivery 15.00 (707300), delivery 4.00 as its
//   cost LIV names (707200), packing 3.00 (707000)
//   posting 42.00; the customer owes it with its VAT
TEST_F(AccountingBreakdownsTest, EachFeeIsPostedToItsOwnAccount)
{
    const json packing = ok("POST",
                            "/Cost/New",
                            {{"code", "PCK"},
                             {"name", "Emballage"},
                             {"costType", "FEE"},
                             {"costScope", "SALE"},
                             {"costMethod", "TOTAL"},
                             {"unitId", 9101},
                             {"value", 3.0},
                             {"vatApplianceId", 87},
                             {"accountingNumberId", nullptr},
                             {"waiverThreshold", nullptr},
                             {"scopes", json::array()}});
    ASSERT_TRUE(packing["id"].is_number()) << packing.dump();
    const long long id = openNote();
    ok("POST", "/Sale/Detail/New", oneBoxSaleLine(id, 25));
    ok("PUT",
       "/Sale/UpdateCosts",
       {{"headerId", id},
        {"totalCosts",
         {flatCost(7, "FEE", 15.0, 4483),
          flatCost(7, "FEE", 4.0),
          flatCost(packing["id"], "FEE", 3.0),
          flatCost(7, "CHARGE", 8.0, 4484)}},
        {"unitCosts", json::array()}});
    ok("POST", "/Sale/Confirm", id, {{"id", std::to_string(id)}});

    const json invoice = issuedInvoice(id);
    ASSERT_TRUE(invoice.is_object());
    EXPECT_DOUBLE_EQ(invoice["amountExcludingTax"].get<double>(), 42.0);
    EXPECT_EQ(postedByAccount(invoice),
              (std::map<std::string, double>{{"707000", 3.0},
                                             {"707100", 20.0},
                                             {"707200", 4.0},
                                             {"707300", 15.0}}));

    const json file = ok("POST", "/Export/SaleBreakdowns", nullptr, sagaExportOfDay("2026-12-16"));
    const auto balance = balanceByAccount(sagaEntries(file, invoice["invoiceReference"]));
    EXPECT_EQ(balance.at("707300"), -1500) << "the delivery fee is credited to its own account";
    EXPECT_EQ(balance.at("707200"), -400) << "the dialog's row takes its cost's account";
    EXPECT_EQ(balance.at("707000"), -300);
    EXPECT_EQ(balance.at("707100"), -2000);
    EXPECT_EQ(balance.count("707400"), 0u) << "a charge is not billed";
    EXPECT_EQ(balance.at("411C0001"), std::llround(invoice["amount"].get<double>() * 100));
    EXPECT_EQ(unbalanced(balance), 0) << "the invoice's entries balance";
}

// An invoice is entered in the sales journal the folder's settings name (the
// accounting settings' "Code du journal de vente"), in the file as in its
// record; a credit note keeps its own journal.
TEST_F(AccountingBreakdownsTest, AnInvoiceGoesToTheSalesJournalTheSettingsName)
{
    ok("PUT", "/Configuration/Update", nullptr, {{"key", "accounting.sales.journal.code"}, {"value", "VT"}});
    const json invoice = issuedInvoice(confirmedNote());
    ASSERT_TRUE(invoice.is_object());
    EXPECT_EQ(invoice["journalCode"], "VT");
    const json file = ok("POST", "/Export/SaleBreakdowns", nullptr, sagaExportOfDay("2026-12-16"));
    const auto entries = sagaEntries(file, invoice["invoiceReference"]);
    ASSERT_FALSE(entries.empty());
    for (const SagaEntry &entry : entries)
        EXPECT_EQ(entry.journal, "VT") << entry.account;
}

// The crates billed with the goods are the customer's deposits: the export
// credits them to the customer's deposit account, the goods to their sales
// account, and the customer's debit balances both with the VAT.
TEST_F(AccountingBreakdownsTest, DepositsAreExportedToTheCustomersDepositAccount)
{
    // Customer 7, one box of salmon (product 1) and the crate that goes with it.
    const json invoice = issuedInvoice(confirmedNote(7, 1), "C0007");
    ASSERT_TRUE(invoice.is_object());
    const long long deposit = std::llround(invoice["amountDeposit"].get<double>() * 100);
    ASSERT_GT(deposit, 0) << "the crate is billed";
    long long posted = 0;
    for (const json &row : invoice["accountingPostings"])
        posted += std::llround(row["amount"].get<double>() * 100);
    EXPECT_EQ(posted, std::llround(invoice["amountExcludingTax"].get<double>() * 100) - deposit)
        << "the posting holds the goods, not the crate";

    const json file = ok("POST", "/Export/SaleBreakdowns", nullptr, sagaExportOfDay("2026-12-16"));
    const auto balance = balanceByAccount(sagaEntries(file, invoice["invoiceReference"]));
    ASSERT_EQ(balance.count("419C0007"), 1u) << "no entry on the deposit account";
    EXPECT_EQ(balance.at("419C0007"), -deposit);
    EXPECT_EQ(balance.count("707000"), 0u)
        << "nothing of the invoice is left to the default account";
    EXPECT_EQ(balance.at("411C0007"), std::llround(invoice["amount"].get<double>() * 100));
    EXPECT_EQ(unbalanced(balance), 0) << "the invoice's entries balance";
}

// The quadra file is read as QuadraCOMPTA reads its ASCII import: "M"
// records whose fields stand at their positions (the counterpart account,
// left blank, where the piece stood before; the piece and the currency at
// 100 and 108, the journal again at 111 on three characters), every
// character one byte of ISO-8859-15; an account longer
// than its field of eight refuses the file, naming the account, rather than
// post to another one (4196C0007 would read 4196C000, as its neighbours'
// would). The demo's own accounts, the deposit ones its customers were
// given by default included, fit the field.
TEST_F(AccountingBreakdownsTest, TheQuadraFileIsReadByPositionInIso885915)
{
    const auto noteOn = [this](long long customerId, long long productId) {
        const long long id = ok("POST", "/Sale/New",
                                {{"customerId", customerId}, {"desiredDeliveryDate", "2027-01-06T00:00:00.000"},
                                 {"state", "O"}, {"documentLanguageIdentifier", nullptr}})["id"];
        ok("POST", "/Sale/Detail/New", oneBoxSaleLine(id, productId));
        ok("POST", "/Sale/Confirm", id, {{"id", std::to_string(id)}});
        return id;
    };
    const auto exportOfDay = [](const char *format) {
        QueryMap query = sagaExportOfDay("2027-01-06");
        query.find("format")->second = format;
        return query;
    };
    const QueryMap quadra = exportOfDay("quadra");
    const json invoice = issuedInvoice(noteOn(14, 25), "C0014"); // Épicerie fine Maison Roux, no crate
    const std::string piece = invoice["invoiceReference"];
    const std::string due = invoice["dueDate"].get<std::string>();
    const json file = ok("POST", "/Export/SaleBreakdowns", nullptr, quadra);
    const std::string bytes = fromBase64(file.get<std::string>());
    EXPECT_EQ(bytes.find("\xC3"), std::string::npos) << "no UTF-8 sequence";
    // A field by its positions, counted from 1 as the format describes it.
    const auto field = [](const std::string &record, std::size_t from, std::size_t to) {
        return record.size() >= to ? record.substr(from - 1, to - from + 1) : std::string();
    };
    long long debits = 0, credits = 0;
    std::size_t records = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        const std::string record = bytes.substr(at, end - at);
        at = end + 2;
        ++records;
        SCOPED_TRACE(record);
        ASSERT_EQ(record.size(), 158u);
        EXPECT_EQ(field(record, 1, 1), "M");
        EXPECT_EQ(field(record, 10, 11), "VE");
        EXPECT_EQ(field(record, 12, 14), "000");
        EXPECT_EQ(field(record, 15, 20), "060127");
        EXPECT_EQ(field(record, 22, 41), "\xC9" "picerie fine Maison") << "the label, É as one byte";
        const std::string fullName = "\xC9" "picerie fine Maison Roux";
        EXPECT_EQ(field(record, 117, 146), fullName + std::string(30 - fullName.size(), ' '));
        EXPECT_EQ(field(record, 56, 63), std::string(8, ' ')) << "the counterpart account";
        EXPECT_EQ(field(record, 100, 107), piece);
        EXPECT_EQ(field(record, 108, 110), "EUR");
        EXPECT_EQ(field(record, 111, 113), "VE ")
            << "the journal where QuadraCOMPTA for Windows reads it";
        EXPECT_EQ(field(record, 149, 158), piece + std::string(10 - piece.size(), ' '));
        const std::string sign = field(record, 43, 43), digits = field(record, 44, 55);
        EXPECT_EQ(sign, "+");
        ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << digits;
        (field(record, 42, 42) == "D" ? debits : credits) += std::stoll(digits);
        const bool customer = field(record, 2, 9) == "411C0014";
        EXPECT_EQ(field(record, 64, 69),
                  customer ? due.substr(8, 2) + due.substr(5, 2) + due.substr(2, 2) : std::string(6, ' '))
            << "the customer's entry falls due on the invoice's due date";
    }
    EXPECT_GE(records, 3u) << "the customer, the sales account and the VAT";
    EXPECT_EQ(debits, std::llround(invoice["amount"].get<double>() * 100));
    EXPECT_EQ(debits, credits);

    issuedInvoice(noteOn(7, 1), "C0007"); // salmon, and its crate on 419C0007
    const json withDeposit = ok("POST", "/Export/SaleBreakdowns", nullptr, quadra);
    EXPECT_NE(fromBase64(withDeposit.get<std::string>()).find("M419C0007"), std::string::npos)
        << "the crate on the customer's deposit account, whole";

    // An account typed longer than the field.
    ServerState &state = engine.state();
    json customer = *state.store.find("Customer", 7);
    customer["depositAccountingAccount"] = "4196C0007";
    state.store.put("Customer", customer);
    const Answer refused = send("POST", "/Export/SaleBreakdowns", nullptr, quadra);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.cause(), "EXPORT_ACCOUNT_TOO_LONG");
    EXPECT_NE(refused.body.dump().find("4196C0007"), std::string::npos) << refused.body.dump();
    EXPECT_EQ(send("POST", "/Export/SaleBreakdowns", nullptr, exportOfDay("saga")).status, 200)
        << "saga holds it whole";
}

// While the QUADRA module names its analytic centre, each entry of a revenue
// account is followed by its "I" line as QuadraCOMPTA reads it: the whole
// amount to the centre, the customer's nature code beside it; the
// customer's and the VAT's entries have none. Without the module the file
// holds its "M" records alone.
TEST_F(AccountingBreakdownsTest, TheQuadraFileCarriesTheModulesAnalyticLines)
{
    const std::string piece = issuedInvoice(confirmedNote())["invoiceReference"];
    issuedInvoice(confirmedNote(2), "C0002"); // the same goods, a customer without nature
    QueryMap quadra = sagaExportOfDay("2026-12-16");
    quadra.find("format")->second = "quadra";
    const auto records = [&] {
        const std::string bytes = fromBase64(
            ok("POST", "/Export/SaleBreakdowns", nullptr, quadra).get<std::string>());
        std::vector<std::string> lines;
        for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos;
             at = end + 2)
            lines.push_back(bytes.substr(at, end - at));
        return lines;
    };
    const auto isAnalytic = [](const std::string &line) { return line.starts_with("I"); };
    const std::vector<std::string> plain = records();
    EXPECT_TRUE(std::none_of(plain.begin(), plain.end(), isAnalytic))
        << "no module, no analytic line";

    ASSERT_EQ(send("PUT", "/Module/Install", nullptr, {{"code", "QUADRA"}}).status, 200);
    ASSERT_EQ(send("PUT", "/Module/Quadra/Update", json{{"analyticCenter", "VENTES01"}}).status,
              200);
    ServerState &state = engine.state();
    json customer = *state.store.find("Customer", 1);
    const json nature{{"id", 90},
                      {"code", "NATURE_CODE"},
                      {"customerAttributeValue", {{"valueText", "NAT-CAFE"}}}};
    customer["customerAttributeModels"].push_back(
        {{"id", 90}, {"code", "QUADRA"}, {"customerAttributes", {nature}}});
    state.store.put("Customer", customer);

    const std::vector<std::string> lines = records();
    std::size_t revenue = 0, analytic = 0, natured = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        revenue += lines[i].starts_with("M7");
        if (!isAnalytic(lines[i]))
            continue;
        ++analytic;
        ASSERT_GT(i, 0u);
        const std::string &line = lines[i], &entry = lines[i - 1];
        SCOPED_TRACE(entry);
        ASSERT_TRUE(entry.starts_with("M7")) << "an analytic line follows its revenue entry";
        ASSERT_EQ(line.size(), 39u);
        EXPECT_EQ(line.substr(1, 5), "10000") << "wholly to the centre";
        EXPECT_EQ(line.substr(6, 13), entry.substr(42, 13)) << "the entry's signed amount";
        EXPECT_EQ(line.substr(19, 10), "VENTES01  ");
        const bool customers = entry.substr(148, 10) == piece + std::string(10 - piece.size(), ' ');
        EXPECT_EQ(line.substr(29, 10), customers ? "NAT-CAFE  " : std::string(10, ' '));
        natured += customers;
    }
    EXPECT_EQ(plain.size() + analytic, lines.size());
    EXPECT_GE(natured, 1u) << "the invoice's revenue entry names its customer's nature";
    EXPECT_EQ(analytic, revenue) << "every revenue entry has its analytic line, and only those";

    // Summed by day, a revenue account keeps one entry a nature: the two
    // customers' goods on 707100 stay apart.
    quadra.find("centralization")->second = "d";
    const std::vector<std::string> daily = records();
    std::multiset<std::string> natures;
    for (std::size_t i = 1; i < daily.size(); ++i)
        if (isAnalytic(daily[i]))
            natures.insert(daily[i - 1].substr(1, 8) + daily[i].substr(29, 10));
    EXPECT_EQ(natures.count("707100  NAT-CAFE  "), 1u);
    EXPECT_EQ(natures.count("707100            "), 1u);

    ASSERT_EQ(send("PUT", "/Module/Uninstall", nullptr, {{"code", "QUADRA"}}).status, 200);
    quadra.find("centralization")->second = "i";
    EXPECT_EQ(records(), plain) << "the module removed, the natures left aside";
}

// The sage file names the folder's company on its first line, as Sage 100
// reads it before the entries, each of 105 bytes, which balance.
TEST_F(AccountingBreakdownsTest, TheSageFileOpensWithTheCompanyAndBalances)
{
    const json invoice = issuedInvoice(confirmedNote());
    QueryMap sage = sagaExportOfDay("2026-12-16");
    sage.find("format")->second = "sage";
    const std::string bytes = fromBase64(
        ok("POST", "/Export/SaleBreakdowns", nullptr, sage).get<std::string>());
    ASSERT_EQ(bytes.substr(0, bytes.find("\r\n")), "Primeurs du Val SAS");
    long long debits = 0, credits = 0;
    for (std::size_t at = bytes.find("\r\n") + 2; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        const std::string line = bytes.substr(at, end - at);
        at = end + 2;
        SCOPED_TRACE(line);
        ASSERT_EQ(line.size(), 105u);
        EXPECT_EQ(line.substr(104), "N");
        const long long cents = std::llround(std::stod(line.substr(84, 20)) * 100);
        (line[83] == 'D' ? debits : credits) += cents;
    }
    EXPECT_EQ(debits, std::llround(invoice["amount"].get<double>() * 100));
    EXPECT_EQ(debits, credits);
}

// The invoices of an export file count as exported once the client confirms
// it has written that file: until then every export answers them again, and
// only the user the file was answered to confirms it, once.
TEST_F(AccountingBreakdownsTest, InvoicesCountAsExportedOnceTheirFileIsConfirmedWritten)
{
    issuedInvoice(confirmedNote());
    const QueryMap period{{"centralization", "i"},
                          {"allowNegative", "false"},
                          {"reexport", "false"},
                          {"format", "saga"},
                          {"start_date", "2026-12-16T00:00:00.000"},
                          {"end_date", "2026-12-16T23:59:59.000"}};
    const auto exported = [&] { return send("POST", "/Export/SaleBreakdowns", nullptr, period); };
    const auto confirm = [&](const std::string &digest) {
        return send("POST", "/Export/Breakdowns/ConfirmWritten", nullptr, {{"digest", digest}});
    };
    const Answer first = exported();
    ASSERT_EQ(first.status, 200) << first.body.dump();
    const std::string bytes
        = QByteArray::fromBase64(QByteArray::fromStdString(first.response().get<std::string>())).toStdString();
    const Answer unsaved = exported();
    ASSERT_EQ(unsaved.status, 200) << "a file never confirmed leaves its invoices to export";
    EXPECT_EQ(unsaved.response(), first.response());

    EXPECT_EQ(confirm(sha256Hex(bytes + "x")).cause(), "EXPORT_UNKNOWN");
    const std::string admin = token;
    token = signIn("operator", "operator");
    EXPECT_NE(confirm(sha256Hex(bytes)).status, 200) << "another user's file";
    token = admin;
    const Answer confirmed = confirm(sha256Hex(bytes));
    ASSERT_EQ(confirmed.status, 200) << confirmed.body.dump();
    EXPECT_EQ(confirmed.response(), true);
    EXPECT_EQ(exported().cause(), "EXPORT_NOTHING_TO_EXPORT");
    EXPECT_EQ(confirm(sha256Hex(bytes)).cause(), "EXPORT_UNKNOWN") << "confirmed once";
}

} // namespace
} // namespace zavo::server::testing
