// Supplier invoice records, the invoice search and document filters, the
// preview and posting bodies, and the document totals.
#include "json_keys.h"
#include "models/arrival/arrival_filter.h"
#include "models/arrival/arrival_invoice.h"
#include "models/arrival/arrival_invoice_control_parameters.h"
#include "models/arrival/arrival_invoice_preview.h"
#include "models/arrival/arrival_requests.h"
#include "models/arrival/arrival_synthesis.h"
#include "models/json/json_fwd.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

using zavo::test::keysOf;

namespace {

using zavo::ZavoDateTime;
using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;

// Counts the nulls at the top level of the object; nulls inside nested objects or lists are not
// seen. A bool adds 0 or 1, and an empty object gives 0. The filter tests use it to check the keys
// they do not name one by one.
std::size_t nullCount(const nlohmann::ordered_json &object)
{
    std::size_t nulls = 0;
    for (const auto &item : object.items())
        nulls += item.value().is_null();
    return nulls;
}

const char *const kInvoiceHeader
    = R"({"id":3,"createDate":null,"createUser":null,"headerId":301,)"
      R"("header":"RE-2026-0301","headerChrono":301,"type":"ORDER","arrivalDate":"2026-03-04T00:00:00.000",)"
      R"("deliveryDate":"2026-03-04T00:00:00.000","amount":450.0,"supplierFamilyId":2,"supplierFamilyCode":"MAREE",)"
      R"("supplierFamilyName":"Marée","deliveryRoundId":null,"deliveryRoundCode":null,"deliveryRoundName":null,)"
      R"("creditNoteType":null,"creditNoteReasonId":0,"creditNoteReasonCode":"","creditNoteReasonName":""})";

// One detail row, with 47 keys, tied to the header row by headerId 301. The figures agree within
// the row: a weight of 16.2 at a price of 9.0 gives the amount 145.8. The tests carry these
// numbers through and do not recompute them.
const char *const kInvoiceDetail
    = R"({"id":11,"createDate":null,"createUser":null,"headerId":301,)"
      R"("productCode":"SAUM01","lotId":31,"lotCode":"L2026-0031","lotFiscalStatus":"STANDARD","label1":"Saumon",)"
      R"("label2":"","tare":0.6,"box":3.0,"unit":3.0,"weight":16.2,"volume":0.0,"buyUnit":"W","buyUnitCode":"KG",)"
      R"("buyUnitName":"Kilogramme","isFree":false,"price":9.0,"discount":0.0,"priceExcludingVatAndTax":8.95,)"
      R"("priceExcludingVatIncludingTax":9.0,"amountExcludingVat":145.8,"productVatApplianceId":1,)"
      R"("productVatApplianceCode":"N","productVatApplianceName":"Normal","productAccountingChargeId":4,)"
      R"("productAccountingChargeCode":"607","productAccountingChargeName":"Achats","categoryId":65,)"
      R"("categoryCode":"MAREE","categoryName":"Marée","familyId":56,"familyCode":"POIS","familyName":"Poissons",)"
      R"("subFamilyId":60,"subFamilyCode":"SAUM","subFamilyName":"Saumons","brandId":63,"brandCode":"OCEANE",)"
      R"("brandName":"Océane","supplierLot":"PDN-778","productDefinitionCode":"FISH","warehouseId":1,)"
      R"("warehouseCode":"MAIN","warehouseName":"Principal"})";

// Puts the two row texts into the lists of one invoice and returns a new string on each call, so a
// test can parse and damage its own copy. The totals add up: 450.0 without tax, 25.7 of VAT and
// 3.0 of deposit make 478.7.
std::string invoiceText()
{
    // The first piece is made a std::string because two character pointers cannot be joined with
    // +. From there on, each + appends to a string, including the ones that take the row
    // constants.
    return std::string(R"({"id":40,"createDate":null,"createUser":null,"lastUpdatedDate":null,)")
           + R"("lastUpdatedById":null,"invoice":1040,"invoiceReference":"FF-1040",)"
           + R"("invoiceDate":"2026-03-31T00:00:00.000","paymentConditionId":2,"paymentConditionCode":"30J",)"
           + R"("paymentConditionName":"30 jours","dueDate":"2026-04-30T00:00:00.000","supplierInvoice":"PDN-9981",)"
           + R"("journalCode":"HA","supplierId":3,"supplierCode":"F0003","supplierCompanyName":"Pêcheries du Nord",)"
           + R"("supplierCommercialName":"PDN","supplierSiret":"12345678900011","supplierVatIntracom":"FR12345678901",)"
           + R"("supplierTaxProfileId":2,"supplierTaxProfileCode":"STD","supplierTaxProfileName":"Standard",)"
           + R"("supplierVatApplianceId":1,"supplierVatApplianceCode":"N","supplierVatApplianceName":"National",)"
           + R"("supplierAccountingChargeId":7,"supplierAccountingChargeCode":"401","supplierAccountingChargeName":"Fournisseurs",)"
           + R"("supplierAddress1":"12 quai des Pêcheurs","supplierAddress2":"","supplierAddress3":"",)"
           + R"("supplierZipCode":"62200","supplierCity":"Boulogne-sur-Mer","supplierCountryId":1,)"
           + R"("supplierCountryCode":"FR","supplierCountryName":"France","bank":"30004","bankCounter":"00001",)"
           + R"("bankAccount":"00012345678","bankKey":"12","bankIban":"FR7630004000010001234567812",)"
           + R"("bankBic":"BNPAFRPP","bankDomiciliation1":"BNP Boulogne","bankDomiciliation2":"",)"
           + R"("amountDeposit":3.0,"amountExcludingTax":450.0,"vatAmount":25.7,"amount":478.7,)"
           + R"("headers":[)" + kInvoiceHeader + R"(],"details":[)" + kInvoiceDetail + R"(]})";
}

// Text comparison, a second decode and the key counts check the round trip from three sides. The
// counts of 51, 20 and 47 tie the fixtures to the tables: a key added to a table has to be added
// to its text as well.
TEST(ArrivalInvoiceRecords, GoldenRoundTripAndEquality)
{
    const nlohmann::ordered_json golden = nlohmann::ordered_json::parse(invoiceText());
    ASSERT_EQ(golden.size(), 51u);
    // Plain nlohmann::json sorts its keys by name, so the order found in the dump is the work of
    // encode and is not carried over from the input.
    const auto invoice = decode<zavo::ArrivalInvoice>(nlohmann::json(golden));
    EXPECT_EQ(encode(invoice).dump(), golden.dump());
    // The text comparison does not use the record's own operator==. Reading the written form again
    // and comparing records does.
    EXPECT_EQ(decode<zavo::ArrivalInvoice>(nlohmann::json(encode(invoice))), invoice);
    EXPECT_EQ(encode(invoice)["headers"][0].size(), 20u);
    EXPECT_EQ(encode(invoice)["details"][0].size(), 47u);

    // The two rows differ in their id alone, 11 and 12. After the swap the lists hold the same
    // rows in another order, and the invoices must compare unequal. So both the row order and the
    // row id count here, whereas the id of an arrival header does not count in its equality.
    zavo::ArrivalInvoice reordered = invoice;
    zavo::ArrivalInvoiceDetail second = invoice.details.front();
    second.id = 12;
    reordered.details.append(second);
    zavo::ArrivalInvoice swapped = reordered;
    std::swap(swapped.details[0], swapped.details[1]);
    EXPECT_NE(swapped, reordered);

    // Empty lists are valid and are written back as [], not as null. Leaving out the headers key
    // is an error, as the next test shows.
    nlohmann::json empty = nlohmann::json::parse(invoiceText());
    empty["headers"] = nlohmann::json::array();
    empty["details"] = nlohmann::json::array();
    const auto emptyInvoice = decode<zavo::ArrivalInvoice>(empty);
    EXPECT_TRUE(emptyInvoice.headers.isEmpty());
    EXPECT_EQ(encode(emptyInvoice)["details"], nlohmann::ordered_json::array());
}

// The first half damages one spot of a valid invoice at a time and expects an error. The second
// half applies the changes that are tolerated and reads back what they turn into.
TEST(ArrivalInvoiceRecords, RequiredKeysAndDefaults)
{
    using Edit = std::function<void(nlohmann::json &)>;
    // An address line may be empty but not null: the fixture holds "" for supplierAddress2 and
    // decodes, while null fails. The cases inside headers and details show that one bad row makes
    // the whole invoice fail.
    const std::pair<const char *, Edit> broken[] = {
        {"no headers", [](nlohmann::json &j) { j.erase("headers"); }},
        {"headers not a list", [](nlohmann::json &j) { j["headers"] = nlohmann::json::object(); }},
        {"null address line", [](nlohmann::json &j) { j["supplierAddress2"] = nullptr; }},
        {"null bank text", [](nlohmann::json &j) { j["bankBic"] = nullptr; }},
        {"header without reason",
         [](nlohmann::json &j) { j["headers"][0].erase("creditNoteReasonId"); }},
        {"detail without price", [](nlohmann::json &j) { j["details"][0].erase("price"); }},
        {"detail not an object", [](nlohmann::json &j) { j["details"][0] = 1; }},
        {"bad due date", [](nlohmann::json &j) { j["dueDate"] = "fin avril"; }},
    };
    for (const auto &[what, edit] : broken) {
        // The text is parsed again for each case, so the damage done by one edit cannot cause the
        // error expected from the next.
        nlohmann::json j = nlohmann::json::parse(invoiceText());
        edit(j);
        EXPECT_THROW(decode<zavo::ArrivalInvoice>(j), DecodeError) << what;
    }

    // Six tolerated changes share one document: a fraction in id is cut, so 12.7 reads as 12, a
    // whole number is accepted for amount, a missing isFree reads as false, a null price including
    // tax reads as 0.0, and the two keys missing from the header row are written as null. The
    // plain price of a detail has no such default, as the table above shows.
    nlohmann::json j = nlohmann::json::parse(invoiceText());
    j["id"] = 12.7;
    j["amount"] = 100;
    j["details"][0].erase("isFree");
    j["details"][0]["priceExcludingVatIncludingTax"] = nullptr;
    j["headers"][0].erase("deliveryRoundId");
    j["headers"][0].erase("creditNoteType");
    const auto invoice = decode<zavo::ArrivalInvoice>(j);
    EXPECT_EQ(invoice.id, 12);
    EXPECT_EQ(invoice.amount, 100.0);
    const nlohmann::ordered_json written = encode(invoice);
    EXPECT_EQ(written["details"][0]["isFree"], false);
    EXPECT_EQ(written["details"][0]["priceExcludingVatIncludingTax"], 0.0);
    EXPECT_TRUE(written["headers"][0]["deliveryRoundId"].is_null());
    EXPECT_TRUE(written["headers"][0]["creditNoteType"].is_null());
}

// The input covers both ways of leaving out a text: orderReference is null and receptionInfo is
// absent. Both read as "" and are written as "", so the output is not a copy of the input. Dates
// without a time part are accepted too.
TEST(ArrivalInvoiceRecords, CandidatesToInvoice)
{
    const auto candidate = decode<zavo::ArrivalDeliveryNoteToInvoice>(nlohmann::json::parse(
        R"({"id": 301, "header": "RE-2026-0301", "headerChrono": 301, "type": "ORDER", "status": "C",
            "deliveryDate": "2026-03-04", "orderReference": null, "dueDate": "2026-04-30", "amountExcludingTax": 450})"));
    EXPECT_EQ(candidate.orderReference, "");
    EXPECT_EQ(candidate.receptionInfo, "");
    const nlohmann::ordered_json written = encode(candidate);
    EXPECT_EQ(keysOf(written),
              (std::vector<std::string>{"id",
                                        "header",
                                        "headerChrono",
                                        "type",
                                        "status",
                                        "deliveryDate",
                                        "orderReference",
                                        "receptionInfo",
                                        "dueDate",
                                        "amountExcludingTax"}));
    EXPECT_EQ(written["orderReference"], "");
    // An id alone is not enough. The defaults of the two texts do not stretch to the other fields.
    EXPECT_THROW(decode<zavo::ArrivalDeliveryNoteToInvoice>(nlohmann::json::parse(R"({"id": 301})")),
                 DecodeError);

    // Filter keys are written in snake case, and unset limits are sent as null instead of being
    // left out.
    zavo::ArrivalToInvoiceFilter filter;
    filter.supplierId = 3;
    EXPECT_EQ(encode(filter).dump(),
              R"({"supplier_id":3,"delivery_date_from":null,"delivery_date_to":null})");
}

TEST(ArrivalFilters, InvoiceSearchKeysAndDefaults)
{
    // No key of the filter is required, so an empty object decodes. The page then starts at 0 and
    // take is -1; these are the two values that are not null when the filter is written.
    const auto empty = decode<zavo::ArrivalInvoiceFilter>(nlohmann::json::object());
    EXPECT_EQ(empty.page, 0);
    EXPECT_EQ(empty.take, -1);
    const nlohmann::ordered_json written = encode(empty);
    EXPECT_EQ(keysOf(written),
              (std::vector<std::string>{"_Page",
                                        "_Take",
                                        "_SortBy",
                                        "search",
                                        "type",
                                        "supplier_code",
                                        "invoice_date_from",
                                        "invoice_date_to",
                                        "due_date_from",
                                        "due_date_to",
                                        "_create_date_from",
                                        "_create_date_to",
                                        "minimum_amount",
                                        "maximum_amount",
                                        "exported"}));
    // 15 keys less _Page and _Take leave 13 nulls. The exported flag is among them: unset stays
    // null and does not turn into false.
    EXPECT_EQ(nullCount(written), 13u);

    // ordered_json keeps the sort keys in the order they were given, while plain json would sort
    // them by name. decodeOrdered takes that ordered form, and what it reads must come back from
    // encode unchanged.
    const nlohmann::ordered_json sorted = nlohmann::ordered_json::parse(
        R"({"_SortBy": {"invoice": "DESC"}})");
    EXPECT_EQ(encode(zavo::json::decodeOrdered<zavo::ArrivalInvoiceFilter>(sorted))["_SortBy"],
              sorted["_SortBy"]);
    // The value beside a sort field must be text; a number is refused and not ignored.
    EXPECT_THROW(decode<zavo::ArrivalInvoiceFilter>(
                     nlohmann::json::parse(R"({"_SortBy": {"invoice": 1}})")),
                 DecodeError);
}

// Checks the filter from both ends: first one built in code and written, then several read from
// JSON, with their defaults, refusals and conversions.
TEST(ArrivalFilters, DocumentSearchKeysAndDefaults)
{
    zavo::ArrivalFilter filter;
    filter.page = 1;
    filter.take = 9;
    // The sort is a list of field and direction pairs in the record, but it is written as one JSON
    // object, here {"code":"ASC"}.
    filter.sortBy = {{"code", "ASC"}};
    const nlohmann::ordered_json written = encode(filter);
    EXPECT_EQ(keysOf(written),
              (std::vector<std::string>{"_Page",
                                        "_Take",
                                        "_SortBy",
                                        "search",
                                        "status",
                                        "source",
                                        "supplier_code",
                                        "product",
                                        "_create_date_from",
                                        "_create_date_to",
                                        "delivery_date_from",
                                        "delivery_date_to",
                                        "minimum_total_amount",
                                        "maximum_total_amount",
                                        "total_amount",
                                        "minimum_total_amount_ttc",
                                        "maximum_total_amount_ttc",
                                        "minimum_invoice_amount",
                                        "maximum_invoice_amount",
                                        "invoice_number",
                                        "invoice_date_from",
                                        "invoice_date_to",
                                        "order_reference",
                                        "with_ai_analysis"}));
    // Of the 24 keys, the page, take and sort are set above and with_ai_analysis has the value
    // false, which leaves 20 nulls. Unlike exported in the invoice filter, this flag has no unset
    // state in the output.
    EXPECT_EQ(nullCount(written), 20u);
    EXPECT_EQ(written["with_ai_analysis"], false);
    EXPECT_EQ(written["_SortBy"], nlohmann::ordered_json::parse(R"({"code":"ASC"})"));

    const auto empty = decode<zavo::ArrivalFilter>(nlohmann::json::object());
    EXPECT_EQ(empty.page, 0);
    EXPECT_EQ(empty.take, -1);
    EXPECT_FALSE(empty.withAiAnalysis);
    EXPECT_FALSE(empty.status);
    // A single status still has to come in a list: the bare text "C" is refused. The next check
    // adds that the entries are looked at one by one, so a number after a valid text fails the
    // whole filter.
    EXPECT_THROW(decode<zavo::ArrivalFilter>(nlohmann::json::parse(R"({"status": "C"})")),
                 DecodeError);
    EXPECT_THROW(decode<zavo::ArrivalFilter>(nlohmann::json::parse(R"({"status": ["C", 1]})")),
                 DecodeError);
    // Loose but harmless forms are accepted: the page 2.0 reads as 2, the whole number 10 as 10.0,
    // and a date without a time as midnight local time, not UTC.
    const auto decoded = decode<zavo::ArrivalFilter>(nlohmann::json::parse(
        R"({"_Page": 2.0, "status": ["C", "F"], "minimum_total_amount": 10, "delivery_date_from": "2026-03-01"})"));
    EXPECT_EQ(decoded.page, 2);
    EXPECT_EQ(decoded.status, (QList<QString>{"C", "F"}));
    EXPECT_EQ(decoded.minimumTotalAmount, 10.0);
    EXPECT_EQ(decoded.deliveryDateFrom, ZavoDateTime::local(2026, 3, 1));
}

// Missing or null payment texts and row details get defaults, but the main figures do not: a
// preview with just the count of delivery notes fails. In the sample, the VAT row is consistent,
// as 5.5 percent of 450 is 24.75.
TEST(ArrivalInvoicePreviewRecords, DefaultsOfThePreview)
{
    const auto preview = decode<zavo::ArrivalInvoicePreview>(nlohmann::json::parse(
        R"({"deliveryNotesCount": 2, "amountExcludingTax": 450, "vatAmount": 25.7, "amountDeposit": 3,
            "amount": 478.7, "dueDate": "2026-04-30", "paymentConditionCode": null, "nextInvoiceNumber": "FF-1041",
            "accountingBreakdowns": [{"accountingNumberId": 4, "amount": 450}],
            "vatBreakdowns": [{"vatRateId": 2, "vatRate": 5.5, "accountingNumberId": 0, "vatBase": 450,
                               "vatAmount": 24.75}]})"));
    EXPECT_EQ(preview.paymentConditionCode, "");
    EXPECT_EQ(preview.paymentConditionName, "");
    // The accounting row gives two keys, yet its type also has VAT fields. They read as 0, 0.0 or
    // "", so a reader must take a zero here as "not given".
    const zavo::ArrivalInvoicePreviewBreakdown &row = preview.accountingBreakdowns.at(0);
    EXPECT_EQ(row.vatRateId, 0);
    EXPECT_EQ(row.vatRate, 0.0);
    EXPECT_EQ(row.vatAccountId, 0);
    EXPECT_EQ(row.vatAccountCode, "");
    // The VAT row sends accountingNumberId 0 and names no VAT account, and hasAccount() then
    // reports false. An id of 0 is a normal input here and not a decoding error.
    EXPECT_FALSE(preview.vatBreakdowns.at(0).hasAccount());
    EXPECT_EQ(keysOf(encode(preview)).back(), "vatBreakdowns");

    EXPECT_THROW(decode<zavo::ArrivalInvoicePreview>(
                     nlohmann::json::parse(R"({"deliveryNotesCount": 2})")),
                 DecodeError);
    const QString text = zavo::toString(preview);
    EXPECT_TRUE(text.startsWith("ArrivalInvoicePreview(deliveryNotesCount: 2, "))
        << text.toStdString();
    // The rows of a list are printed between brackets in their own text form, with their type
    // name. The full text is added to a failure message, since a bare false would not show where
    // it differs.
    EXPECT_TRUE(text.contains(
        "accountingBreakdowns: [ArrivalInvoicePreviewBreakdown(accountingNumberId: 4"))
        << text.toStdString();
}

// The full text is compared, which fixes the key order, the nulls that are sent and the number
// format all at once. The whole number 450 given in code, for example, is written as 450.0.
TEST(ArrivalInvoicePostingBodies, KeysAndNulls)
{
    zavo::ArrivalInvoiceControlParameters posting;
    posting.deliveryNotesIds = {301, 305};
    posting.invoiceDate = ZavoDateTime::local(2026, 3, 31);
    posting.supplierInvoice = "PDN-9981";
    // The inner braces fill the row by position: first the account number, then the amount. The
    // VAT row below goes by rate id, account, base and amount. Changing the order of the members
    // would move the values without an error where the types still fit, and the expected text
    // would reveal it.
    posting.accountingBreakdowns = {{4, 450}};
    posting.vatBreakdowns = {{2, std::nullopt, 450, 24.75}};
    EXPECT_EQ(
        encode(posting).dump(),
        R"({"deliveryNotesIds":[301,305],"invoiceDate":"2026-03-31T00:00:00.000","dueDate":null,)"
        R"("supplierInvoice":"PDN-9981","manuallyModified":false,)"
        R"("accountingBreakdowns":[{"accountingNumberId":4,"amount":450.0}],)"
        R"("vatBreakdowns":[{"vatRateId":2,"accountingNumberId":null,"vatBase":450.0,"vatAmount":24.75}]})");
    // The readable form prints amounts with a decimal part too, so 150 appears as 150.0.
    EXPECT_EQ(zavo::toString(zavo::ArrivalInvoiceBreakdownLine{12, 150}),
              "ArrivalInvoiceBreakdownLine(accountingNumberId: 12, amount: 150.0)");

    // The inner braces make a list with the single id 301, followed by the date.
    const zavo::ArrivalInvoicePreviewParameters preview{{301}, ZavoDateTime::local(2026, 3, 14)};
    EXPECT_EQ(encode(preview).dump(),
              R"({"deliveryNotesIds":[301],"invoiceDate":"2026-03-14T00:00:00.000"})");
    const zavo::ArrivalReventilateByPeriodRequest period{ZavoDateTime::local(2026, 1, 1),
                                                         ZavoDateTime::local(2026, 3, 31)};
    EXPECT_EQ(keysOf(encode(period)), (std::vector<std::string>{"startDate", "endDate"}));
}

// Open ends of the ranges are filled with wide limits when the body is created, so the dates and
// codes do not go out empty. The exported flag is the exception: left unset, it is sent as null.
TEST(ArrivalInvoicePostingBodies, JournalFillsItsBlanks)
{
    const ZavoDateTime before = ZavoDateTime::currentLocal();
    // The blank text " " is treated like a code that was not given, whereas "F0100" is kept as it
    // is.
    const auto journal = zavo::ArrivalJournalParameters::create(std::nullopt,
                                                                std::nullopt,
                                                                " ",
                                                                "F0100",
                                                                std::nullopt);
    // Without a start date, the range begins on the first day of year 1, at midnight local time.
    EXPECT_EQ(journal.dateFrom, ZavoDateTime::local(1, 1, 1));
    // The end date lies at least 3650 days ahead. A day has 86,400,000,000 microseconds, which
    // makes 315,360,000,000,000, far beyond 32 bits, hence the LL suffix. The clock is read before
    // create runs, so the time spent in between can only widen the gap.
    EXPECT_GE(journal.dateTo.rawMicros() - before.rawMicros(), 3650LL * 86'400'000'000LL);
    EXPECT_EQ(journal.supplierCodeFrom, "0");
    EXPECT_EQ(journal.supplierCodeTo, "F0100");
    EXPECT_TRUE(encode(journal)["exported"].is_null());
    // An empty upper code becomes a run of z. In plain character order, a code such as F0100 lies
    // between the lower default "0" and this upper one, so the default range takes it in.
    EXPECT_EQ(zavo::ArrivalJournalParameters::create(std::nullopt, std::nullopt, "", "", false)
                  .supplierCodeTo,
              "zzzzzzzzzzzzzzz");
}

// The bodies are close to each other but not alike: crediting an arrival sends creditNoteReason,
// while a new empty credit note sends creditNoteReasonId. The two key names must not be unified.
TEST(ArrivalRequests, CreditNoteAndDuplicationBodies)
{
    // Values go in by position: header id, type, reason, date and detail ids. Leaving the detail
    // ids unset sends null, which is not the same as an empty list.
    const zavo::ArrivalNewCreditNoteFromSale fromArrival{301,
                                                         "RETURN",
                                                         5,
                                                         ZavoDateTime::local(2026, 3, 5),
                                                         std::nullopt};
    EXPECT_EQ(encode(fromArrival).dump(),
              R"({"headerId":301,"creditNoteType":"RETURN","creditNoteReason":5,)"
              R"("creditNoteDate":"2026-03-05T00:00:00.000","detailIds":null})");
    zavo::ArrivalCreditNoteCreate empty;
    empty.supplierId = 3;
    empty.creditNoteReasonId = 5;
    EXPECT_TRUE(encode(empty).contains("creditNoteReasonId"));
    EXPECT_TRUE(encode(empty)["documentLanguageIdentifier"].is_null());

    // A comment made of spaces is sent as null, and the one below loses its outer spaces, so "
    // Urgent " becomes "Urgent". With true as the last argument, targetStatus is written as "C".
    const auto list = zavo::ArrivalDuplicateListParameters::create({301, 302},
                                                                   ZavoDateTime::local(2026, 3, 9),
                                                                   "  ",
                                                                   true);
    EXPECT_EQ(
        encode(list).dump(),
        R"({"headerIds":[301,302],"deliveryDate":"2026-03-09T00:00:00.000","comment":null,"targetStatus":"C"})");
    EXPECT_EQ(zavo::ArrivalDuplicateListParameters::create({}, {}, " Urgent ", false).comment,
              "Urgent");
    EXPECT_TRUE(
        zavo::toString(fromArrival).startsWith("ArrivalNewCreditNoteFromSale(headerId: 301, "));
}

// The totals are taken as they come and are not recomputed. The parts add up to the amount without
// tax, 450 + 12 + 1.5 + 3 = 466.5, but totalAmount is 120, which does not follow from them and is
// still written back as 120.0.
TEST(ArrivalSynthesisRecord, DecodesEveryTotal)
{
    const char *const text = R"({"productNumber": 2, "lineNumber": 3.0, "totalBox": 7, "totalUnit": 7,
        "totalWeight": 37.8, "vatDetails": [], "totalGrossAmount": 450, "totalDiscountAmount": 0,
        "totalNetAmount": 450, "totalFeesAmount": 12, "totalTaxesAmount": 1.5, "totalDepositAmount": 3,
        "totalAmountExcludingTax": 466.5, "totalVatAmount": 25.7, "totalAmount": 120})";
    const auto synthesis = decode<zavo::ArrivalSynthesis>(nlohmann::json::parse(text));
    EXPECT_EQ(synthesis.lineNumber, 3);
    EXPECT_TRUE(synthesis.vatDetails.isEmpty());
    EXPECT_EQ(encode(synthesis)["totalAmount"].dump(), "120.0");
    // The readable form starts with DocumentSynthesis, which is not the name of the C++ type. A
    // rename of the type should leave this text alone.
    EXPECT_TRUE(zavo::toString(synthesis).startsWith("DocumentSynthesis(productNumber: 2, "));
    nlohmann::json without = nlohmann::json::parse(text);
    // The VAT list may be empty, as in the sample, but it may not be missing: no empty list is put
    // in its place.
    without.erase("vatDetails");
    EXPECT_THROW(decode<zavo::ArrivalSynthesis>(without), DecodeError);
    nlohmann::json textual = nlohmann::json::parse(text);
    // Whole and decimal notation are interchangeable for numbers, as lineNumber 3.0 shows, but
    // digits inside a text are refused.
    textual["totalBox"] = "7";
    EXPECT_THROW(decode<zavo::ArrivalSynthesis>(textual), DecodeError);
}

} // namespace
