// Printer choices per document type and per folder: JSON form, defaults, lookups.
#include "models/json/json_fwd.h"
#include "models/printing/folder_print_configuration.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::DocumentPrinterConfig;
using zavo::FolderPrintConfiguration;
using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;

// A missing key and an explicit null lead to the same default: an empty string, an empty list or
// false. Decoding does not tell the two apart.
TEST(PrintingRecords, DecodeFillsDefaults)
{
    struct Case
    {
        const char *json;
        FolderPrintConfiguration expected;
    };
    // An empty object inside documentConfigs still yields one entry, with an empty type and
    // printer. It is not skipped, so the length of the list is kept.
    const Case cases[] = {
        {"{}", {"", {}}},
        {R"({"folderId": null, "documentConfigs": null})", {"", {}}},
        {R"({"folderId": "F1"})", {"F1", {}}},
        {R"({"documentConfigs": [{}]})", {"", {{"", "", false}}}},
        {R"({"documentConfigs": [{"documentType": "SALE_INVOICE", "printerName": "HP"}]})",
         {"", {{"SALE_INVOICE", "HP", false}}}},
        {R"({"folderId": "2", "documentConfigs": [{"documentType": "ARRIVAL_LABEL", "printerName": "Zebra",
             "directPrintEnabled": true}, {"documentType": "SALE_ORDER", "printerName": "", "directPrintEnabled": null}]})",
         {"2", {{"ARRIVAL_LABEL", "Zebra", true}, {"SALE_ORDER", "", false}}}},
    };
    // The records are compared by value, and the source text is added to the message to show which
    // case failed.
    for (const auto &c : cases)
        EXPECT_EQ(decode<FolderPrintConfiguration>(nlohmann::json::parse(c.json)), c.expected)
            << c.json;
}

// Null is accepted as a default, but a value of another type is never converted: 3 does not become
// "3", 1 and "true" do not become true, and {} is not an empty list.
TEST(PrintingRecords, WrongTypesFail)
{
    // Each text is valid JSON, so parsing succeeds and the error has to come from decode. A parse
    // error would be of another type and fail the test.
    for (const char *text : {R"({"folderId": 3})",
                             R"({"documentConfigs": 5})",
                             R"({"documentConfigs": {}})",
                             R"({"documentConfigs": [1]})",
                             R"({"documentConfigs": [{"printerName": 7}]})",
                             R"({"documentConfigs": [{"directPrintEnabled": "true"}]})",
                             R"({"documentConfigs": [{"directPrintEnabled": 1}]})"})
        EXPECT_THROW(decode<FolderPrintConfiguration>(nlohmann::json::parse(text)), DecodeError)
            << text;
}

TEST(PrintingRecords, EncodeWritesEveryKeyInOrderAndTextForms)
{
    // A default record still writes both keys, with an empty string and an empty array in place of
    // null.
    EXPECT_EQ(encode(FolderPrintConfiguration{}).dump(), R"({"folderId":"","documentConfigs":[]})");
    const FolderPrintConfiguration configuration{"7",
                                                 {{"SALE_INVOICE", "HP LaserJet", true},
                                                  {"STOCK_LABEL", "", false}}};
    // folderId comes before documentConfigs, which is not alphabetical. The encoder therefore has
    // to return a JSON type that keeps insertion order, as plain nlohmann::json sorts its keys.
    EXPECT_EQ(
        encode(configuration).dump(),
        R"({"folderId":"7","documentConfigs":[{"documentType":"SALE_INVOICE","printerName":"HP LaserJet",)"
        R"("directPrintEnabled":true},{"documentType":"STOCK_LABEL","printerName":"","directPrintEnabled":false}]})");
    // Parsing into plain nlohmann::json sorts the keys, so this round trip also shows that
    // decoding does not depend on their order.
    EXPECT_EQ(decode<FolderPrintConfiguration>(nlohmann::json::parse(encode(configuration).dump())),
              configuration);
    EXPECT_EQ(zavo::toString(configuration.documentConfigs[0]),
              "DocumentPrinterConfig(documentType: SALE_INVOICE, printerName: HP LaserJet, "
              "directPrintEnabled: true)");
    // The text form puts no quotes around strings, so an empty printer name leaves nothing between
    // the colon and the comma.
    EXPECT_EQ(zavo::toString(configuration),
              "FolderPrintConfiguration(folderId: 7, documentConfigs: "
              "[DocumentPrinterConfig(documentType: "
              "SALE_INVOICE, printerName: HP LaserJet, directPrintEnabled: true), "
              "DocumentPrinterConfig(documentType: "
              "STOCK_LABEL, printerName: , directPrintEnabled: false)])");
}

TEST(PrintingRecords, LookupsTakeTheFirstEntryOfAType)
{
    // The two SALE_INVOICE entries differ in both printer and flag, so a lookup that took the last
    // one, or mixed fields of the two, would be noticed.
    const FolderPrintConfiguration configuration{"",
                                                 {{"SALE_INVOICE", "First", false},
                                                  {"SALE_INVOICE", "Second", true},
                                                  {"PICKING_NOTE", "P", true}}};
    EXPECT_EQ(configuration.printerNameFor("SALE_INVOICE"), "First");
    EXPECT_FALSE(configuration.directPrintFor("SALE_INVOICE"));
    EXPECT_TRUE(configuration.directPrintFor("PICKING_NOTE"));
    // An unlisted type gives nullopt and not an empty name, while the direct print flag simply
    // falls back to false.
    EXPECT_EQ(configuration.printerNameFor("SALE_QUOTE"), std::nullopt);
    EXPECT_FALSE(configuration.directPrintFor("SALE_QUOTE"));
    // These are spot checks on size and ends. They do not notice two inner entries changing
    // places.
    EXPECT_EQ(zavo::printerSettingDocumentTypes().size(), 12);
    EXPECT_EQ(zavo::printerSettingDocumentTypes().front(), "ARRIVAL_LABEL");
    EXPECT_EQ(zavo::printerSettingDocumentTypes().back(), "SALE_TRACEABILITY_LABEL");
}

} // namespace
