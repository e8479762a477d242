/*
 * Tests what is added to a purchase document besides its lines: flat costs spread over the lines,
 * and deposits counted in the totals and in the export. Each test creates its own document,
 * changes it through the server's routes, then reads the header or lines back to check the
 * recomputed figures. The order matters: lines come before costs, since the costs are shared by
 * line amount, and deposits are saved before the invoice is generated and exported.
 */
#include "arrivals_test_support.h"
#include "document_cost_row.h"
#include "export_file_support.h"

#include <numeric>

namespace zavo::server::testing {
namespace {

// Keeps no state of its own: its helpers build request bodies or read lines, and each test passes
// them the id of the document it made.
class ArrivalHeaderExtrasTest : public ArrivalsTest
{
protected:
    // The document is chosen by the query parameter; the empty body sets no filter or paging. Each
    // call reads the lines anew, so call it again after a change.
    json lines(long long id)
    {
        return ok("POST", "/Arrival/Detail/Search", json::object(), {{"header_id", std::to_string(id)}})
            ["dataList"];
    }

    // The header save body as the editor sends it, with `deposits`.
    json headerUpdate(long long id, const json &deposits)
    {
        // The language, VAT regime, tax profile and document number are sent back as stored, so
        // that a save made for its deposits leaves them alone.
        const json stored = header(id);
        json body{{"headerId", id}, {"documentLanguageIdentifier", stored["docLanguageIdentifier"]},
                  {"deliveryDate", "2026-12-20T00:00:00.000"}, {"discount", nullptr},
                  {"contactTitleId", nullptr}, {"contactLastname", ""}, {"contactFirstname", ""},
                  {"contactPhone", ""}, {"contactMobilePhone", ""}, {"contactEmail", ""},
                  {"deliveryRoundId", nullptr}, {"deliveryName", ""}, {"deliveryAddress1", ""},
                  {"deliveryAddress2", ""}, {"deliveryAddress3", ""}, {"deliveryZipCode", ""},
                  {"deliveryCity", ""}, {"deliveryCountryId", nullptr},
                  {"supplierVatApplianceId", stored["supplierVatApplianceId"]},
                  {"supplierTaxProfileId", stored["supplierTaxProfileId"]}, {"orderReference", nullptr},
                  {"receptionInfo", nullptr}, {"remark", nullptr}, {"header", stored["header"]},
                  {"deposits", deposits}};
        return body;
    }

    // The amount is sent as the bare product, unrounded: 0.333 at 1.11 goes out as 0.36963, which
    // leaves the rounding to the server.
    static json crates(double quantity, double unitPrice)
    {
        return {{"id", 0}, {"headerId", 0}, {"depositProductId", 124}, {"depositProductCode", "CRATE"},
                {"depositProductName", nullptr}, {"quantity", quantity}, {"unitPrice", unitPrice},
                {"unitId", 3}, {"unitCode", ""}, {"unitName", nullptr},
                {"amountExcludingTax", quantity * unitPrice}, {"vatApplianceId", 87},
                {"vatApplianceCode", ""}, {"vatApplianceName", nullptr}};
    }
};

// Three lines of the same amount share a fee that does not divide evenly
// (10.00 in thirds) and a charge that does: each carries its part by amount,
// and the parts add up to the header's figures to the cent.
TEST_F(ArrivalHeaderExtrasTest, HeaderCostsAreSpreadOverTheLinesByAmountToTheCent)
{
    // Each line is 60 kg at 1.10, so 66.00 of 198.00, a third of the document.
    const long long id = document(9, "C")["id"];
    for (int i = 0; i < 3; ++i)
        ok("POST", "/Arrival/Detail/New", newLine(id, 25, "C", 3, 0, 60, 1.10, 1));
    // With no unit costs, the lines have just these two flat amounts to share, 13.33 in all.
    const json stored = ok("PUT",
                           "/Arrival/UpdateCosts",
                           {{"headerId", id},
                            {"totalCosts", {flatCost(12, "FEE", 10.00), flatCost(2, "CHARGE", 3.33)}},
                            {"unitCosts", json::array()}});
    expectNear(stored["totalAmountFees"], 10.00, "fees");
    EXPECT_EQ(stored["totalCosts"][0]["code"], "PORT") << "a row is completed from the referential";
    expectNear(stored["totalAmountCharges"], 3.33, "charges");

    const json read = lines(id);
    ASSERT_EQ(read.size(), 3u);
    // The denominator of every share; it is 198.00 here, so the division below is never by zero.
    const double linesAmount = stored["totalAmountLines"].get<double>();
    double carried = 0;
    for (const json &line : read) {
        const double share = line["amountExcludingVat"].get<double>() / linesAmount;
        // An even third of 13.33 is 4.4433, which no line can carry in whole cents. The tolerance
        // of about one cent lets a line take the odd cent, as 4.45 beside two of 4.44.
        EXPECT_NEAR(line["totalHeaderCost"].get<double>(), 13.33 * share, 0.011)
            << "a line carries its part by amount";
        const double quantity = line["weight"].get<double>();
        // The apples are priced by weight, so the cost price is per kilo: a line carrying 4.44
        // comes to 70.44 / 60 = 1.174.
        expectNear(line["costPrice"],
                   (line["amountExcludingVat"].get<double>() + line["totalHeaderCost"].get<double>())
                       / quantity,
                   "the cost price takes the carried part");
        carried += line["totalHeaderCost"].get<double>();
    }
    // Far tighter than the check on each line, allowing for floating-point error alone: three
    // parts of 4.44 would add up to 13.32 and fail.
    EXPECT_NEAR(carried, 13.33, 1e-9) << "nothing is lost or gained in the rounding";

    // Clearing the costs takes them off every line again.
    ok("PUT",
       "/Arrival/UpdateCosts",
       {{"headerId", id}, {"totalCosts", json::array()}, {"unitCosts", json::array()}});
    // The lines are fetched again, as those in read date from before the costs were cleared.
    for (const json &line : lines(id))
        expectNear(line["totalHeaderCost"], 0, "no cost left");
}

// The deposits saved with the header are priced and totalled on the
// document, VAT included in its total, and shown in its synthesis.
TEST_F(ArrivalHeaderExtrasTest, DepositsAreTotalledOnTheDocument)
{
    const long long id = document(9, "C")["id"];
    ok("POST", "/Arrival/Detail/New", newLine(id, 25, "C", 10, 0, 180, 1.10, 1));
    // Taken once the line is in but before any deposit, as the baseline for the totals below.
    const json before = header(id);

    // 3 at 1.50 makes 4.50, and 0.333 at 1.11 makes 0.36963, stored as 0.37: 4.87 together.
    const json saved
        = ok("PUT", "/Arrival/Update", headerUpdate(id, {crates(3, 1.5), crates(0.333, 1.11)}));
    ASSERT_EQ(saved["deposits"].size(), 2u);
    const json after = header(id);
    expectNear(after["deposits"][0]["amountExcludingTax"], 4.50, "3 at 1.50");
    expectNear(after["deposits"][1]["amountExcludingTax"], 0.37, "stored to the cent");
    expectNear(after["totalAmountDeposit"], 4.87, "deposit total");
    // The deposits' VAT is measured as the rise in the document's VAT, so the test depends on no
    // particular rate.
    const double addedVat
        = after["totalAmountVat"].get<double>() - before["totalAmountVat"].get<double>();
    EXPECT_GE(addedVat, 0);
    expectNear(after["totalAmount"],
               before["totalAmount"].get<double>() + 4.87 + addedVat,
               "the deposits and their VAT count in the total");
    const json synthesis
        = ok("GET", "/Arrival/GetSynthesisById", nullptr, {{"id", std::to_string(id)}});
    expectNear(synthesis["totalDepositAmount"], 4.87, "synthesis deposits");

    // The saved list replaces the earlier one, so an empty list removes both deposits.
    ok("PUT", "/Arrival/Update", headerUpdate(id, json::array()));
    expectNear(header(id)["totalAmountDeposit"], 0, "removed deposits count no more");
    expectNear(header(id)["totalAmount"], before["totalAmount"].get<double>(), "back to the lines");
}

// The crates a supplier invoices are the supplier's deposits: the purchase
// export debits them to the supplier's deposit account, so that the invoice's
// entries balance against the supplier's credit.
TEST_F(ArrivalHeaderExtrasTest, InvoicedDepositsAreExportedToTheSuppliersDepositAccount)
{
    const long long id = document(9, "C")["id"];
    ok("POST", "/Arrival/Detail/New", newLine(id, 25, "C", 10, 0, 180, 1.10, 1));
    // json::array keeps a single deposit a list of one; bare braces around one json value can be
    // read as a copy of that value.
    ok("PUT", "/Arrival/Update", headerUpdate(id, json::array({crates(3, 1.5)})));
    ASSERT_EQ(ok("POST",
                 "/Arrival/Invoice/Generate",
                 {{"deliveryNotesIds", {id}},
                  {"invoiceDate", "2026-12-20T00:00:00.000"},
                  {"dueDate", nullptr},
                  {"supplierInvoice", "VF-CRATES"},
                  {"manuallyModified", false},
                  {"accountingBreakdowns", json::array()},
                  {"vatBreakdowns", json::array()}}),
              true);
    const json invoice = header(id)["invoice"];
    // The day exported must be the invoice date given above, or the invoice's entries would not be
    // in the file.
    const json file
        = ok("POST", "/Export/ArrivalBreakdowns", nullptr, sagaExportOfDay("2026-12-20"));
    const auto balance = balanceByAccount(sagaEntries(file, invoice["invoiceReference"]));
    // Asserted first, because at() throws on a missing account.
    ASSERT_EQ(balance.count("409F0009"), 1u) << "no entry on the deposit account";
    // Balances are whole cents, a debit counting as positive: 4.50 is 450.
    EXPECT_EQ(balance.at("409F0009"), 450) << "three crates at 1.50";
    EXPECT_EQ(unbalanced(balance), 0) << "the invoice's entries balance";
}

} // namespace
} // namespace zavo::server::testing
