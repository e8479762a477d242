// The records of supplier invoices read by the AI engine: what a missing key
// defaults to, what a required one refuses, and the keys the bodies write.
#include "json_keys.h"
#include "models/ai/ai_purchase_invoice.h"
#include "models/json/json_fwd.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using zavo::test::keysOf;

namespace {

using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;
using namespace zavo;

TEST(AiPurchaseInvoiceRecords, AnInvoiceNeedsItsIdAndStatusAndTruncatesNumbers)
{
    // The numbers are cut, not rounded: rounding would give 8 and 1025. The date's fraction may
    // have a single digit, and the key "unknown" is ignored.
    const auto invoice = decode<AiPurchaseInvoice>(nlohmann::json::parse(
        R"({"id":7.9,"status":"FAILED","fileSize":1024.6,"processingDate":"2026-12-15T10:30:00.5","unknown":1})"));
    EXPECT_EQ(invoice.id, 7);
    EXPECT_EQ(invoice.fileSize, 1024);
    // Must hold before the date is dereferenced for its minutes.
    ASSERT_TRUE(invoice.processingDate);
    EXPECT_EQ(invoice.processingDate->minute(), 30);
    EXPECT_FALSE(invoice.createDate);
    EXPECT_TRUE(toString(invoice).startsWith("AiPurchaseInvoice(id: 7, createDate: null"));
    EXPECT_THROW(decode<AiPurchaseInvoice>(nlohmann::json::parse(R"({"status":"FAILED"})")),
                 DecodeError);
    // For a required member null is no better than a missing key: here the id is given and the
    // null status alone is refused.
    EXPECT_THROW(decode<AiPurchaseInvoice>(nlohmann::json::parse(R"({"id":1,"status":null})")),
                 DecodeError);
}

TEST(AiPurchaseInvoiceRecords, TheFilterDefaultsItsPagingAndWritesUnsetKeysAsNull)
{
    const auto filter = decode<AiPurchaseInvoiceFilter>(
        nlohmann::json::parse(R"({"search":"lorient"})"));
    EXPECT_EQ(filter.page, 0);
    EXPECT_EQ(filter.take, -1);
    EXPECT_EQ(filter.search, "lorient");
    // Encodes a filter nothing was set on, so the list below shows that unset keys are still
    // written, and in which order.
    const auto written = encode(AiPurchaseInvoiceFilter{});
    EXPECT_EQ(keysOf(written),
              (std::vector<std::string>{"_Page", "_Take", "_SortBy", "search", "status",
                                        "_create_date_from", "_create_date_to"}));
    for (const char *key : {"search", "status", "_create_date_from", "_create_date_to"})
        EXPECT_TRUE(written[key].is_null()) << key;
}

TEST(AiPurchaseInvoiceRecords, AGenerationAnswerDefaultsItsListsAndFlags)
{
    // Covers both ways a value can be lacking: the lines and the barcodes flag are null, while the
    // supplier references flag is missing. The lines become an empty list and both flags false.
    const auto result = decode<AiPurchaseInvoiceGenerationResult>(nlohmann::json::parse(
        R"({"created":false,"extractedSupplier":{"siret":"42000231100021"},"lines":null,
            "saveMissingBarcodesDefault":null,"deposits":[{"index":2.0,"quantity":5}]})"));
    EXPECT_TRUE(result.lines.isEmpty());
    ASSERT_EQ(result.deposits.size(), 1);
    // The index arrives as 2.0 and is read as a whole number; the quantity arrives as 5 and is
    // read as a real.
    EXPECT_EQ(result.deposits[0].index, 2);
    EXPECT_EQ(result.deposits[0].quantity, 5.0);
    EXPECT_FALSE(result.saveMissingBarcodesDefault);
    EXPECT_FALSE(result.saveMissingSupplierReferencesDefault);
    EXPECT_EQ(result.extractedSupplier.siret, "42000231100021");
    EXPECT_THROW(decode<AiPurchaseInvoiceGenerationResult>(
                     nlohmann::json::parse(R"({"created":true})")),
                 DecodeError)
        << "the extracted supplier is required";
    // The supplier is an empty object here, enough to satisfy the requirement checked above, which
    // leaves the line without an index as the cause of the refusal.
    EXPECT_THROW(decode<AiPurchaseInvoiceGenerationResult>(nlohmann::json::parse(
                     R"({"created":true,"extractedSupplier":{},"lines":[{"reference":"x"}]})")),
                 DecodeError)
        << "a line needs its index";
}

} // namespace
