// The smaller sales records: enumerations, operation bodies, history and
// synthesis, invoices, search filters, statements and back-orders.
#include "models/json/json_fwd.h"
#include "models/sale/sale_enums.h"
#include "models/sale/sale_filters.h"
#include "models/sale/sale_invoice.h"
#include "models/sale/sale_invoice_statement.h"
#include "models/sale/sale_remainder.h"
#include "models/sale/sale_requests.h"
#include "models/sale/sale_synthesis.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

namespace {

using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::decodeOrdered;
using zavo::json::encode;

TEST(SaleEnums, CodeLookupsAndFallbacks)
{
    using zavo::SaleLotSubstitutionEnum;
    using zavo::SaleMarginCostBase;
    using zavo::SaleSeizureTypeEnum;
    // The lookup takes codes, not enumerator names: prix_revient is found, whereas prixRevient
    // falls back to pmps like an absent code.
    const std::pair<std::optional<QString>, SaleMarginCostBase> margins[]
        = {{"prix_revient", SaleMarginCostBase::prixRevient},
           {"prixRevient", SaleMarginCostBase::pmps},
           {"PMPA", SaleMarginCostBase::pmps},
           {std::nullopt, SaleMarginCostBase::pmps},
           {"tarif_base", SaleMarginCostBase::tarifBase}};
    for (const auto &[code, value] : margins)
        EXPECT_EQ(zavo::saleMarginCostBaseFromCode(code), value)
            << code.value_or("null").toStdString();
    const std::pair<std::optional<QString>, SaleLotSubstitutionEnum> lots[]
        = {{std::nullopt, SaleLotSubstitutionEnum::none},
           {"", SaleLotSubstitutionEnum::none},
           {"per_product", SaleLotSubstitutionEnum::perProduct},
           {"cuttable", SaleLotSubstitutionEnum::cuttable}};
    for (const auto &[code, value] : lots)
        EXPECT_EQ(zavo::saleLotSubstitutionFromValue(code), value);
    // These codes use a hyphen where the margin codes above use an underscore. So supply_input
    // isn't recognised and falls back to normal, just as an absent value does.
    const std::pair<std::optional<QString>, SaleSeizureTypeEnum> inputs[]
        = {{"supply_input", SaleSeizureTypeEnum::normal},
           {"supply-input", SaleSeizureTypeEnum::supplyInput},
           {"fast", SaleSeizureTypeEnum::fast},
           {std::nullopt, SaleSeizureTypeEnum::normal}};
    for (const auto &[code, value] : inputs)
        EXPECT_EQ(zavo::saleSeizureTypeFromValue(code), value);

    // This lookup has no fallback and returns no value for an unknown code, so callers must handle
    // that case. The enumerator has its underscore because return is a C++ keyword.
    EXPECT_EQ(zavo::orderCreditNoteTypeFromCode(QStringLiteral("RETURN")),
              zavo::OrderCreditNoteTypeEnum::_return);
    EXPECT_EQ(zavo::orderCreditNoteTypeFromCode(QStringLiteral("GIFT")), std::nullopt);
    // The text form prints the enumerator's name, not its code: prixRevient here against
    // prix_revient in the table above, so it can't be fed back to the lookup.
    EXPECT_EQ(zavo::toString(SaleMarginCostBase::prixRevient), "SaleMarginCostBase.prixRevient");
    EXPECT_EQ(zavo::toString(zavo::OrderCreditNoteTypeEnum::_return),
              "OrderCreditNoteTypeEnum._return");
    EXPECT_EQ(zavo::orderStatusCode(zavo::OrderStatusEnum::confirmed), "C");
    EXPECT_EQ(zavo::saleSeizureTypeCode(SaleSeizureTypeEnum::supplyInput), "supply-input");
}

TEST(SaleRequests, BodiesInTableOrderWithNulls)
{
    // Local times go out without a zone suffix: local midnight of 3 March becomes
    // 2025-03-03T00:00:00.000, so the expected texts don't depend on the machine's time zone.
    const zavo::ZavoDateTime march3 = zavo::ZavoDateTime::local(2025, 3, 3);
    EXPECT_EQ(
        encode(zavo::SaleDuplicateParameters{42, 12, march3, std::nullopt}).dump(),
        R"({"headerId":42,"customerId":12,"deliveryDate":"2025-03-03T00:00:00.000","targetStatus":null})");
    // create() adjusts what it is given: a comment of three spaces goes as null, and with false
    // passed last the targetStatus is O. The single duplicate above sends its unset targetStatus
    // as null.
    EXPECT_EQ(
        encode(zavo::SaleDuplicateListParameters::create({1, 2}, march3, "   ", false)).dump(),
        R"({"headerIds":[1,2],"deliveryDate":"2025-03-03T00:00:00.000","comment":null,"targetStatus":"O"})");
    EXPECT_EQ(encode(zavo::SaleNewCreditNoteFromSale{42,
                                                     "PRICE",
                                                     5,
                                                     march3,
                                                     std::nullopt})["detailIds"]
                  .dump(),
              "null");
    // The three fields start empty in three ways: the id list as [], the date as null and the
    // customer code as an empty text. The credit note's unset detailIds above goes as null
    // instead.
    zavo::SaleInvoiceParameters invoicing = zavo::SaleInvoiceParameters::create();
    EXPECT_EQ(encode(invoicing).dump(),
              R"({"deliveryNotesIds":[],"invoiceDate":null,"customerCode":""})");
    EXPECT_EQ(encode(zavo::SaleJournalParameters{zavo::ZavoDateTime::local(1, 1, 1),
                                                 march3,
                                                 "0",
                                                 "zzzzzzzzzzzzzzz",
                                                 std::nullopt})
                  .dump(),
              R"({"dateFrom":"0001-01-01T00:00:00.000","dateTo":"2025-03-03T00:00:00.000",)"
              R"("customerCodeFrom":"0","customerCodeTo":"zzzzzzzzzzzzzzz","exported":null})");
    EXPECT_EQ(encode(zavo::SaleMassPreparationParameters{march3}).dump(),
              R"({"date":"2025-03-03T00:00:00.000","groupingMode":"WORKSHOP"})");
    // The text form starts with Document, not with the C++ type's name, and puts a space between
    // date and time where the JSON has a T.
    EXPECT_EQ(zavo::toString(zavo::SaleReventilateByPeriodRequest{march3, march3}),
              "DocumentReventilateByPeriodRequest(startDate: 2025-03-03 00:00:00.000, endDate: "
              "2025-03-03 00:00:00.000)");
}

TEST(SaleHistoryAndSynthesis, DefaultsAndFailures)
{
    // The row leaves out the customer, the selling unit and the amount. The first stays without a
    // value, the other two become an empty text and 0.0.
    const auto row = decode<zavo::SaleHistory>(
        nlohmann::json::parse(R"({"supplierCode": "F4", "header": "BL-1",
        "deliveryDate": "2026-02-01", "box": 1, "unit": 0, "weight": 5, "priceExcludingTax": 13})"));
    EXPECT_FALSE(row.customerId);
    EXPECT_EQ(row.sellUnitName, "");
    EXPECT_EQ(row.amountExcludingTax, 0.0);
    EXPECT_EQ(encode(row)["box"].dump(), "1.0");
    zavo::SaleHistory other = row;
    other.amountExcludingTax = 1;
    EXPECT_NE(other, row);

    // The totals mix integers and decimals, and productNumber comes as 3.0, which is accepted for
    // a whole-number field. The empty vatDetails list is kept as [] and not turned into null.
    nlohmann::json synthesis = nlohmann::json::parse(
        R"({"productNumber": 3.0, "lineNumber": 3, "totalBox": 4, "totalUnit": 0,
        "totalWeight": 12.5, "vatDetails": [], "totalGrossAmount": 105, "totalDiscountAmount": 5,
        "totalNetAmount": 100, "totalFeesAmount": 0, "totalTaxesAmount": 0, "totalDepositAmount": 0,
        "totalAmountExcludingTax": 100, "totalVatAmount": 5.5, "totalAmount": 105.5})");
    const auto read = decode<zavo::SaleSynthesis>(synthesis);
    EXPECT_EQ(read.productNumber, 3);
    EXPECT_EQ(encode(read)["vatDetails"].dump(), "[]");
    // Taking one key away from a body that was just accepted shows that this total has no default,
    // unlike the amount of a history row.
    synthesis.erase("totalDepositAmount");
    EXPECT_THROW(decode<zavo::SaleSynthesis>(synthesis), DecodeError);
}

TEST(SaleFilters, DecodeWhatTheEncoderWrote)
{
    const auto empty = decode<zavo::SaleFilter>(nlohmann::json::object());
    EXPECT_EQ(empty.page, 0);
    EXPECT_EQ(empty.take, -1);
    EXPECT_TRUE(empty.sortBy.isEmpty());
    EXPECT_FALSE(empty.withAiAnalysis);

    zavo::SaleFilter filter;
    filter.page = 1;
    filter.take = 14;
    filter.sortBy = {{"code", "DESC"}};
    filter.withAiAnalysis = true;
    const auto written = encode(filter);
    // Unset criteria are sent too. Four of the 37 keys have a value here (page, take, sort and the
    // AI flag), which leaves 37 - 4 = 33 nulls; a criterion that gains a default would change that
    // number.
    ASSERT_EQ(written.size(), 37u);
    std::size_t nulls = 0;
    for (const auto &item : written.items())
        nulls += item.value().is_null();
    EXPECT_EQ(nulls, 33u);
    EXPECT_EQ(written.begin().key(), "_Page");
    // Key spelling isn't uniform: the creation date has a leading underscore and the picking-note
    // flag has none, so a key can't be derived from its neighbours.
    EXPECT_TRUE(written.contains("_create_date_from"));
    EXPECT_TRUE(written.contains("picking_note_already_edited"));

    filter.status = QList<QString>{"C"};
    // The value is 1,700,000,000 seconds plus 123,456 microseconds, so a writer that stopped at
    // milliseconds would lose the last 456 and break the equality below. The other date is UTC,
    // which puts both kinds of time through the round trip.
    filter.deliveryDateFrom = zavo::ZavoDateTime::fromLocalMicros(1'700'000'000'123'456);
    filter.createDateTo = zavo::ZavoDateTime::utc(2026, 1, 2, 3, 4, 5, 6);
    // position before id is not alphabetical. A plain nlohmann::json would sort the two and swap
    // the sort levels, hence decodeOrdered here.
    filter.sortBy = {{"position", "ASC"}, {"id", "ASC"}};
    EXPECT_EQ(decodeOrdered<zavo::SaleFilter>(encode(filter)), filter);

    nlohmann::json numbers = {{"_Page", 2.9}, {"_Take", 10.0}, {"billing_segment", "X"}};
    const auto truncated = decode<zavo::SaleFilter>(numbers);
    EXPECT_EQ(truncated.page, 2);
    EXPECT_EQ(truncated.take, 10);

    // The sale filter takes status as a list and the line filter takes it as a single text.
    // Neither converts the other's form: a bare C is refused by the first and ["N"] by the second.
    EXPECT_THROW(decode<zavo::SaleFilter>(nlohmann::json{{"status", "C"}}), DecodeError);
    EXPECT_EQ(decode<zavo::SaleDetailFilter>(nlohmann::json{{"status", "N"}}).status, "N");
    EXPECT_THROW(decode<zavo::SaleDetailFilter>(
                     nlohmann::json{{"status", nlohmann::json::array({"N"})}}),
                 DecodeError);

    zavo::SaleDetailFilter lines;
    lines.page = 1;
    lines.headerId = 42;
    const auto linesWritten = encode(lines);
    EXPECT_EQ(linesWritten.size(), 15u);
    EXPECT_TRUE(linesWritten["_SortBy"].is_null());
    EXPECT_EQ(linesWritten["headerId"], 42);
    EXPECT_EQ(encode(zavo::SaleInvoiceFilters{}).size(), 14u);
    EXPECT_TRUE(encode(zavo::SaleInvoiceFilters{}).contains("due_date_from"));
}

TEST(SaleFilters, InvoiceSearchCustomerCodeTravelsSnakeCase)
{
    zavo::SaleInvoiceFilters filters;
    filters.customerCode = "C012";
    const auto written = encode(filters);
    // ASSERT, because reading a missing key of a const JSON object on the next line has no defined
    // result.
    ASSERT_TRUE(written.contains("customer_code"));
    EXPECT_EQ(written["customer_code"], "C012");
    EXPECT_FALSE(written.contains("customerCode"));
    EXPECT_EQ(decodeOrdered<zavo::SaleInvoiceFilters>(written).customerCode, "C012");
}

TEST(SaleInvoiceStatements, RowsTotalsAndFilter)
{
    // customerId alone makes a valid row, with code and amount defaulted. The reverse, a code
    // without customerId, is refused further down.
    const auto row = decode<zavo::SaleInvoiceStatement>(nlohmann::json{{"customerId", 12}});
    EXPECT_EQ(row.code, "");
    EXPECT_FALSE(row.statementEmail);
    EXPECT_FALSE(row.hasStatementEmail());
    EXPECT_EQ(row.amount, 0.0);
    zavo::SaleInvoiceStatement spaced = row;
    // hasStatementEmail() wants a non-empty text and doesn't trim: one space counts as an email,
    // while a value that is set but holds an empty QString doesn't.
    spaced.statementEmail = QStringLiteral(" ");
    EXPECT_TRUE(spaced.hasStatementEmail());
    spaced.statementEmail = QString();
    EXPECT_FALSE(spaced.hasStatementEmail());
    // Equality of statement rows leaves the amount out: 99 against 0.0 still compares equal, so it
    // can't be used to notice a changed balance.
    zavo::SaleInvoiceStatement richer = row;
    richer.amount = 99;
    EXPECT_EQ(richer, row);
    EXPECT_THROW(decode<zavo::SaleInvoiceStatement>(nlohmann::json{{"code", "C1"}}), DecodeError);

    zavo::SaleInvoiceStatementFilters filter;
    filter.page = 1;
    filter.take = 9;
    filter.sortBy = {{"code", "ASC"}};
    filter.billingPeriods = QList<QString>{"MONTH"};
    EXPECT_EQ(encode(filter).dump(),
              R"({"_Page":1,"_Take":9,"_SortBy":{"code":"ASC"},"invoice_date_from":null,"invoice_date_to":null,)"
              R"("search":null,"billing_periods":["MONTH"],"statement_periods":null})");
    EXPECT_EQ(decode<zavo::SaleInvoiceStatementFilters>(nlohmann::json::object()),
              zavo::SaleInvoiceStatementFilters{});
}

TEST(SaleInvoiceRecords, RequiredListsAndOptionalDelivery)
{
    // The body leaves out fields such as bank and the delivery address, which the invoice can do
    // without. invoice is 1207.7 to show the cut to 1207, and the two lists are empty, which is
    // allowed.
    nlohmann::json invoice = {{"id", 900},
                              {"invoice", 1207.7},
                              {"invoiceReference", "FA-1207"},
                              {"invoiceDate", "2026-02-28"},
                              {"type", "CREDIT_NOTE"},
                              {"paymentConditionId", 1},
                              {"paymentConditionCode", "30D"},
                              {"paymentConditionName", "30 days"},
                              {"dueDate", "2026-03-30"},
                              {"customerInvoice", "C012"},
                              {"journalCode", "VE"},
                              {"customerId", 12},
                              {"customerCode", "C012"},
                              {"customerCompanyName", "Bistro"},
                              {"customerCommercialName", "Le Port"},
                              {"customerSiret", "123"},
                              {"customerVatIntracom", "FR1"},
                              {"customerTaxProfileId", 1},
                              {"customerTaxProfileCode", "STD"},
                              {"customerTaxProfileName", "Standard"},
                              {"customerVatApplianceId", 1},
                              {"customerVatApplianceCode", "N"},
                              {"customerVatApplianceName", "National"},
                              {"customerAccountingChargeId", 1},
                              {"customerAccountingChargeCode", "411"},
                              {"customerAccountingChargeName", "Clients"},
                              {"customerCountryId", 1},
                              {"customerCountryCode", "FR"},
                              {"customerCountryName", "France"},
                              {"amountDeposit", 0},
                              {"amountExcludingTax", 100},
                              {"vatAmount", 5.5},
                              {"amount", 105.5},
                              {"headers", nlohmann::json::array()},
                              {"details", nlohmann::json::array()}};
    const auto read = decode<zavo::SaleInvoice>(invoice);
    EXPECT_EQ(read.invoice, 1207);
    EXPECT_TRUE(read.isCreditNote());
    EXPECT_EQ(read.bank, "");
    const auto written = encode(read);
    // Missing texts are kept in two ways: bank is read as an empty text, while the delivery fields
    // stay unset and are written as null.
    EXPECT_EQ(written.size(), 61u);
    for (const char *key : {"deliveryName", "deliveryAddress1", "deliveryCountryName"})
        EXPECT_TRUE(written[key].is_null()) << key;
    EXPECT_EQ(decode<zavo::SaleInvoice>(nlohmann::json(written)), read);

    // Null isn't taken as empty: headers and details may be [] but not null, and a required id or
    // code can't be null either.
    for (const char *key : {"headers", "details", "customerCountryId", "paymentConditionCode"}) {
        nlohmann::json broken = invoice;
        broken[key] = nullptr;
        EXPECT_THROW(decode<zavo::SaleInvoice>(broken), DecodeError) << key;
    }
    // One empty object in details is enough to refuse the invoice, as the line inside it lacks its
    // required keys.
    nlohmann::json withLine = invoice;
    withLine["details"] = nlohmann::json::array({nlohmann::json::object()});
    EXPECT_THROW(decode<zavo::SaleInvoice>(withLine), DecodeError);
}

TEST(SaleRemainderRecords, GenerationFilterAndResult)
{
    EXPECT_EQ(encode(zavo::RemainderGenerationFilter{}).dump(),
              R"({"_Page":0,"_Take":-1,"_SortBy":null,"delivery_date_from":null,"delivery_date_to":null,)"
              R"("show_cancelled":false})");
    // generated is present but null, and still reads as PLANNED. The five keys given grow to 13
    // when the record is written.
    const auto record = decode<zavo::SaleRemainderDetail>(nlohmann::json::parse(
        R"({"id": 41, "detailId": 7, "remainderTypeId": 2.0, "motif": "Late", "generated": null})"));
    EXPECT_EQ(record.generated, "PLANNED");
    EXPECT_EQ(encode(record).size(), 13u);
    const auto result = decode<zavo::RemainderGenerationResult>(nlohmann::json::parse(
        R"({"detailId": 5, "header": "CO-42", "productCode": "P", "success": false})"));
    // A failed result without a message is still valid, so code that shows the error must cope
    // with an unset one.
    EXPECT_FALSE(result.errorMessage);
    EXPECT_THROW(decode<zavo::RemainderGenerationResult>(
                     nlohmann::json::parse(R"({"detailId": 5})")),
                 DecodeError);
}

} // namespace
