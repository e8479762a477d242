// The accounting breakdowns: their records, bodies, filters and the removal
// of one side of a VAT-line breakdown.
#include "json_keys.h"
#include "models/accounting/tax_extended_accounting_breakdown.h"
#include "models/accounting/tax_extended_accounting_breakdown_filter.h"
#include "models/accounting/vat_line_accounting_breakdown.h"
#include "models/accounting/vat_line_accounting_breakdown_filter.h"
#include "models/json/json_fwd.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using zavo::test::keysOf;

namespace {

using Json = nlohmann::json;
using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;
using namespace zavo;

// Each odd value serves a test: 4.0 and 87.9 are numbers to truncate, two ids are null, the nested
// regime has no name, and arrivalsAccountingId is set while no arrivalsAccounting record comes
// with it.
const char *kBreakdown = R"({"id": 4.0, "createDate": "2026-01-05T08:00:00.000Z", "createUser": 1,
    "thirdPartyApplianceId": 83, "productApplianceId": 87.9, "thirdPartyAccountingChargeId": null,
    "productAccountingChargeId": 71, "arrivalsAccountingId": 4487, "salesAccountingId": 4482,
    "arrivalsDiscountAccountingId": null, "salesDiscountAccountingId": 4485,
    "thirdPartyAppliance": {"id": 83, "code": "FR", "vatSelfLiquidation": false},
    "productAppliance": {"id": 87, "code": "NORMAL", "name": "Taux normal"},
    "salesAccounting": {"id": 4482, "code": "707200", "name": "Ventes", "actif": true}})";

// Decodes anew at each call, so a test may change its record without touching another's.
VatLineAccountingBreakdown breakdown()
{
    return decode<VatLineAccountingBreakdown>(Json::parse(kBreakdown));
}

} // namespace

TEST(AccountingBreakdownRecords, ABreakdownReadsNumbersByTruncationAndWritesEveryKey)
{
    const VatLineAccountingBreakdown b = breakdown();
    EXPECT_EQ(b.id, 4);
    // 87.9 becomes 87: the fraction is cut off, where rounding would give 88.
    EXPECT_EQ(b.productApplianceId, 87);
    EXPECT_FALSE(b.thirdPartyAccountingChargeId);
    ASSERT_TRUE(b.thirdPartyAppliance);
    EXPECT_EQ(b.thirdPartyAppliance->name, "") << "a regime without name reads an empty name";
    const auto out = encode(b);
    // The keys are compared as a vector, so their order counts as well as their presence. A new
    // field has to be added here at the place where it is written.
    EXPECT_EQ(keysOf(out),
              (std::vector<std::string>{"id",
                                        "createDate",
                                        "createUser",
                                        "thirdPartyApplianceId",
                                        "productApplianceId",
                                        "thirdPartyAccountingChargeId",
                                        "productAccountingChargeId",
                                        "arrivalsAccountingId",
                                        "salesAccountingId",
                                        "arrivalsDiscountAccountingId",
                                        "salesDiscountAccountingId",
                                        "thirdPartyAppliance",
                                        "productAppliance",
                                        "thirdPartyAccountingCharge",
                                        "productAccountingCharge",
                                        "arrivalsAccounting",
                                        "salesAccounting",
                                        "arrivalsDiscountAccounting",
                                        "salesDiscountAccounting"}));
    EXPECT_TRUE(out["arrivalsDiscountAccountingId"].is_null());
    // The input has no such key, yet it is written as null and not left out, even though
    // arrivalsAccountingId holds 4487.
    EXPECT_TRUE(out["arrivalsAccounting"].is_null());
}

TEST(AccountingBreakdownRecords, RequiredIdentifiersStopTheDecoding)
{
    for (const char *key : {"id", "thirdPartyApplianceId", "productApplianceId"}) {
        SCOPED_TRACE(key);
        // Parsed again for each key, so exactly one required key is missing in each pass.
        Json j = Json::parse(kBreakdown);
        j.erase(key);
        EXPECT_THROW(decode<VatLineAccountingBreakdown>(j), DecodeError);
    }
    EXPECT_THROW(decode<TaxExtendedAccountingBreakdown>(Json::parse(R"({"id": 1})")), DecodeError)
        << "taxEntryId is required";
}

TEST(AccountingBreakdownRecords, EqualityCountsTheQuadrupleAndTheAccountsOnly)
{
    // First come the changes equality must overlook: the record's id, its user, a nested record
    // removed and a nested name altered. Then one account id is cleared, 4485 to empty, and that
    // alone must make the two differ. A field added to the record needs a decision on which group
    // it belongs to.
    const VatLineAccountingBreakdown a = breakdown();
    VatLineAccountingBreakdown b = a;
    b.id = 99;
    b.createUser = 7;
    b.salesAccounting.reset();
    b.thirdPartyAppliance->name = "Autre";
    EXPECT_EQ(a, b) << "nested records and the record's own ids do not count";
    b.salesDiscountAccountingId.reset();
    EXPECT_NE(a, b);
}

TEST(AccountingBreakdownRecords, BodiesWriteEveryKeyNullsIncluded)
{
    VatLineAccountingBreakdownUpdate update = VatLineAccountingBreakdownUpdate::create();
    update.vatLineAccountingBreakdownId = 3;
    update.salesAccountingId = 4481;
    // Compared as dumped text, which fixes the order of the keys too. The three accounts left
    // unset must appear as null.
    EXPECT_EQ(encode(update).dump(),
              R"({"vatLineAccountingBreakdownId":3,"arrivalsAccountingId":null,)"
              R"("salesAccountingId":4481,"arrivalsDiscountAccountingId":null,)"
              R"("salesDiscountAccountingId":null})");
    // Nothing is set after create(), so this shows its starting values: taxEntryId is 0 and not
    // null, while the accounts are null.
    EXPECT_EQ(encode(TaxExtendedAccountingBreakdownCreate::create()).dump(),
              R"({"taxEntryId":0,"thirdPartyAccountingChargeId":null,"productAccountingChargeId":null,)"
              R"("arrivalsAccountingId":null,"salesAccountingId":null})");
}

TEST(AccountingBreakdownRecords, FiltersDecodeTheirDefaultsAndWriteTheSortMapAsGiven)
{
    // An empty object is enough to decode this filter: the page starts at 0, the take at -1, and a
    // missing sort map stays empty, which is written as null.
    const auto empty = decode<VatLineAccountingBreakdownFilter>(Json::object());
    EXPECT_EQ(empty.page, 0);
    EXPECT_EQ(empty.take, -1);
    EXPECT_FALSE(empty.sortBy);
    EXPECT_EQ(encode(empty).dump(),
              R"({"_Page":0,"_Take":-1,"_SortBy":null,"_create_date_from":null,"_create_date_to":null})");

    struct Case
    {
        const char *in;
        const char *out;
    };
    // The first case shows that an empty sort map stays {} and does not turn into null, and that
    // the unknown key "search" is dropped. In the second, page 2.7 is cut to 2, a null take falls
    // back to -1, and the date gains its milliseconds but no time zone mark.
    const Case cases[] = {
        {R"({"_Page": 1, "_Take": -1, "_SortBy": {}, "search": "x"})",
         R"({"_Page":1,"_Take":-1,"_SortBy":{},"_create_date_from":null,"_create_date_to":null})"},
        {R"({"_Page": 2.7, "_Take": null, "_SortBy": {"account_code": "DESC"},
             "_create_date_from": "2026-12-01T00:00:00"})",
         R"({"_Page":2,"_Take":-1,"_SortBy":{"account_code":"DESC"},)"
         R"("_create_date_from":"2026-12-01T00:00:00.000","_create_date_to":null})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(encode(decode<VatLineAccountingBreakdownFilter>(Json::parse(c.in))).dump(), c.out);
    }

    TaxExtendedAccountingBreakdownFilter tax;
    tax.page = 1;
    // A sort map that is set but empty differs from an unset one: it is written as {} and shown as
    // [] by toString().
    tax.sortBy = SortBy{};
    tax.taxEntryId = 2;
    EXPECT_EQ(encode(tax).dump(), R"({"_Page":1,"_Take":-1,"_SortBy":{},"taxEntryId":2})");
    EXPECT_EQ(toString(tax),
              "TaxExtendedAccountingBreakdownFilter(page: 1, take: -1, sortBy: [], taxEntryId: 2)");
    // The page alone does not decode here, unlike the VAT-line filter above, which accepts an
    // empty object: this filter belongs to one tax entry and must name it.
    EXPECT_THROW(decode<TaxExtendedAccountingBreakdownFilter>(Json::parse(R"({"_Page": 1})")),
                 DecodeError);
}

TEST(AccountingBreakdownRecords, RemovingASideKeepsTheOtherOrLeavesNothing)
{
    VatLineAccountingBreakdown both = breakdown(); // purchase 4487, sale 4482 + discount 4485
    VatLineAccountingBreakdown saleOnly = both;
    // Leaves the sale account 4482 and its discount 4485, so removing the sales side has nothing
    // to keep.
    saleOnly.arrivalsAccountingId.reset();
    VatLineAccountingBreakdown purchaseOnly = both;
    purchaseOnly.salesAccountingId.reset();
    // Gives the purchase side a discount of its own, to show that an account and its discount are
    // kept together. The sale discount 4485 is still on this record, yet it does not count as a
    // remaining sale side: removing the arrivals is expected to leave nothing.
    purchaseOnly.arrivalsDiscountAccountingId = 4489;

    struct Case
    {
        const char *name;
        VatLineAccountingBreakdown record;
        QString side;
        // Empty when no side would remain, so there is no update to send. Otherwise the values
        // are, in order, the breakdown's id, the arrivals and sales accounts, then the arrivals
        // and sales discounts.
        std::optional<VatLineAccountingBreakdownUpdate> expected;
    };
    // Taking "sales" off the full record keeps 4487 and clears 4482 and 4485; taking "arrivals"
    // off it keeps 4482 with 4485 and clears 4487. Only the exact text "sales" keeps the purchase
    // side: "purchase" gives the same result as "arrivals".
    const std::vector<Case> cases = {
        {"sales off a record with both sides", both, "sales", {{4, 4487, std::nullopt, std::nullopt, std::nullopt}}},
        {"arrivals off a record with both sides", both, "arrivals", {{4, std::nullopt, 4482, std::nullopt, 4485}}},
        {"sales off a purchase-only record", purchaseOnly, "sales", {{4, 4487, std::nullopt, 4489, std::nullopt}}},
        {"arrivals off a purchase-only record", purchaseOnly, "arrivals", std::nullopt},
        {"sales off a sale-only record", saleOnly, "sales", std::nullopt},
        {"any other text keeps the sale side", both, "purchase", {{4, std::nullopt, 4482, std::nullopt, 4485}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(buildVatLineBreakdownSideRemoval(c.record, c.side), c.expected);
    }
}
