// The label of a received lot: a one-page PDF at the printer's label size,
// the lot code as its barcode and the catch traceability answered at
// receipt.
#include "print_test_support.h"

#include <regex>

namespace zavo::server::testing {
namespace {

using LotLabelTest = PrintTest;

TEST_F(LotLabelTest, AReceivedWildFishLabelCarriesItsCatchZoneAndItsBarcode)
{
    const auto sent = [this](const std::string &method,
                             const std::string &path,
                             const json &body,
                             QueryMap query = {}) {
        const Answer answer = send(method, path, body, std::move(query));
        EXPECT_EQ(answer.status, 200) << path << ": " << answer.body.dump();
        return answer.response();
    };
    json header;
    const json page = sent("POST", "/Arrival/Purchase/Search", {{"_Page", 1}, {"_Take", -1}});
    for (const auto &row : page["dataList"])
        if (row["orderReference"] == "CMD-2612-11")
            header = row;
    ASSERT_TRUE(header.is_object());
    const json tuna = sent("POST",
                           "/Arrival/Detail/Search",
                           json::object(),
                           {{"header_id",
                             std::to_string(header["id"].get<long long>())}})["dataList"][0];
    json body{{"detailId", tuna["id"]},
              {"position", nullptr},
              {"productId", tuna["productId"]},
              {"status", "C"},
              {"label1", tuna["label1"]},
              {"label2", ""},
              {"supplierLot", "ME-4471"},
              {"supplierProductReference", ""},
              {"tare", 1.6},
              {"box", 2.0},
              {"unit", 2.0},
              {"weight", 19.2},
              {"volume", 0.0},
              {"priceEntry", 14.0},
              {"isFree", false},
              {"discount", 0.0},
              {"entryMode", "UNIT"},
              {"durationDate", nullptr},
              {"originId", nullptr},
              {"warehouseId", tuna["warehouseId"]},
              {"fiscalStatus", "STANDARD"}};
    json attributes = tuna["lot"]["lotAttributes"];
    attributes[0]["valueInt"] = 94; // FISHING_ZONE: Atlantique Nord-Est
    attributes[1]["valueInt"] = 97; // SUBFISHING_ZONE: Golfe de Gascogne
    body["attributes"] = attributes;
    const json received = sent("PUT", "/Arrival/Detail/Update", body);
    ASSERT_TRUE(received["lotId"].is_number_integer());

    const PrintedAnswer label = get("/Print/Arrival/Label",
                                    {{"lot_id", std::to_string(received["lotId"].get<long long>())},
                                     {"width", "100"},
                                     {"height", "70"}});
    EXPECT_PRINTED_PDF(label);
    EXPECT_EQ(zavo::testing::pdfPageCount(label.bytes), 1);
    EXPECT_NEAR(zavo::testing::pdfFirstPageSize(label.bytes).widthMm, 100, 0.2);
    EXPECT_GE(zavo::testing::pdfTallBarCount(label.bytes, 6), 20) << "the lot code as a barcode";
    for (const std::string &expected : {received["lotCode"].get<std::string>(),
                                       std::string("ME-4471"),
                                       std::string("Atlantique Nord-Est"),
                                       std::string("Golfe de Gascogne")})
        EXPECT_NE(label.text.find(expected), std::string::npos) << expected << "\n" << label.text;
}

// The date a label prints is named as the product's date type says: a
// use-by date ("DLC") or a best-before date ("DDM"), on the lot label and on
// the traceability label of a line that took the lot.
TEST_F(LotLabelTest, TheDateIsNamedByTheProductsDateType)
{
    auto &store = engine.state().store;
    json line;
    for (const auto &candidate : store.all("SaleDetail"))
        if (candidate["lotId"].is_number_integer()) {
            line = candidate;
            break;
        }
    ASSERT_TRUE(line.is_object()) << "no demo sale line took a lot";
    json lot = *store.find("Lot", line["lotId"].get<long long>());
    lot["durationDate"] = "2026-12-31T00:00:00.000";
    store.put("Lot", lot);
    json product = *store.find("Product", lot["productId"].get<long long>());
    const auto withoutSpaces = [](std::string text) {
        std::erase(text, ' ');
        return text;
    };
    const struct
    {
        const char *type;
        const char *language;
        const char *named;
        const char *notNamed;
    } cases[] = {
        {"DLC", "fr-FR", "DLC 31/12/2026", "DDM"},
        {"DDM", "fr-FR", "DDM 31/12/2026", "DLC"},
        {"DLC", "en-GB", "Use by 31/12/2026", "Best before"},
        {"DDM", "en-GB", "Best before 31/12/2026", "Use by"},
    };
    for (const auto &c : cases) {
        product["durationType"] = c.type;
        store.put("Product", product);
        for (const auto &[path, query] :
             {std::pair<std::string, QueryMap>{"/Print/Arrival/Label", {{"lot_id", idText(lot)}}},
              std::pair<std::string, QueryMap>{"/Print/Sale/TraceabilityLabel",
                                               {{"detail_id", idText(line)}}}}) {
            SCOPED_TRACE(std::string(c.type) + " " + c.language + " " + path);
            const PrintedAnswer label = get(path, query, c.language);
            EXPECT_PRINTED_PDF(label);
            const std::string text = withoutSpaces(label.text);
            EXPECT_NE(text.find(withoutSpaces(c.named)), std::string::npos) << label.text;
            EXPECT_EQ(text.find(withoutSpaces(c.notNamed)), std::string::npos) << label.text;
        }
    }
}

// A lot label reads at the sizes label printers take: on one page, each
// text extracted whole ("Fournisseur Armement Le Guilvinec", not
// "F o u rn i sse u r"), its barcode decoded at 203 dpi as the lot code. A
// size that cannot hold its texts at a size that reads and a barcode of
// whole printer dots is refused, naming the smallest one that can, and that
// one prints.
TEST_F(LotLabelTest, LabelsReadAtLabelSizesOrAreRefusedNamingTheSmallestSize)
{
    json lot;
    for (const auto &candidate : engine.state().store.all("Lot"))
        if (candidate["productCode"] == "CABI01" && lot.is_null())
            lot = candidate;
    ASSERT_TRUE(lot.is_object());
    const std::string code = lot["lotCode"];
    const std::vector<std::string> texts{"Cabillaud filet",
                                         "Article CABI01",
                                         "Lot " + code,
                                         "Fournisseur Armement Le Guilvinec",
                                         "Lot fournisseur " + lot["supplierLot"].get<std::string>()};
    const auto expectReadable = [&](const std::string &width, const std::string &height) {
        SCOPED_TRACE(width + " x " + height);
        const PrintedAnswer label = get("/Print/Arrival/Label",
                                        {{"lot_id", idText(lot)}, {"width", width}, {"height", height}},
                                        "fr-FR");
        EXPECT_PRINTED_PDF(label);
        EXPECT_EQ(zavo::testing::pdfPageCount(label.bytes), 1);
        EXPECT_NEAR(zavo::testing::pdfFirstPageSize(label.bytes).widthMm, std::stod(width), 0.2);
        // A line a narrow label wraps reads on: its break is no space inside a word.
        const std::string read = std::regex_replace(std::regex_replace(label.text, std::regex(R"(\s+)"), " "),
                                                    std::regex("- "),
                                                    "-");
        for (const std::string &text : texts)
            EXPECT_NE(read.find(text), std::string::npos) << text << "\n" << label.text;
        EXPECT_EQ(zavo::testing::pdfBarcodes(label.bytes, 203), std::vector<std::string>{code});
    };
    for (const auto &[width, height] : {std::pair{"100", "60"}, {"62", "29"}, {"50", "30"}, {"40", "25"}})
        expectReadable(width, height);
    for (const auto &[width, height] : {std::pair{"30", "20"}, {"20", "15"}, {"10", "10"}}) {
        SCOPED_TRACE(std::string(width) + " x " + height + " refused");
        const PrintedAnswer refused = get("/Print/Arrival/Label",
                                          {{"lot_id", idText(lot)}, {"width", width}, {"height", height}},
                                          "fr-FR");
        EXPECT_EQ(refused.status, 400);
        EXPECT_EQ(refused.cause(), "LABEL_SIZE_TOO_SMALL");
        const std::string message = refused.body["error"]["error"]["errorMessage"];
        const std::size_t named = message.find("plus petite taille pour elle est ");
        ASSERT_NE(named, std::string::npos) << message;
        std::smatch size;
        const std::string rest = message.substr(named);
        ASSERT_TRUE(std::regex_search(rest, size, std::regex(R"(([0-9.]+) \xC3\x97 ([0-9.]+) mm)"))) << message;
        const double smallestWidth = std::stod(size[1]), smallestHeight = std::stod(size[2]);
        EXPECT_GE(smallestWidth * smallestHeight, std::stod(width) * std::stod(height));
        expectReadable(size[1], size[2]);
    }
}

// A label whose barcode would not read as its code is refused, naming why,
// instead of a barcode a scanner reads as another code or no barcode at all.
TEST_F(LotLabelTest, ACodeNoBarcodeCarriesRefusesItsLabel)
{
    json lot;
    for (const auto &candidate : engine.state().store.all("Lot"))
        if (candidate["productCode"] == "CABI01" && lot.is_null())
            lot = candidate;
    ASSERT_TRUE(lot.is_object());
    const struct
    {
        std::string code;
        const char *named; // in the message
    } cases[] = {
        {"L2701-P\xC3\x82T\xC3\x89", "(\xC3\x82 \xC3\x89)"},
        {std::string(300, 'A'), "trop long"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.substr(0, 20));
        lot["lotCode"] = c.code;
        engine.state().store.put("Lot", lot);
        const PrintedAnswer refused = get("/Print/Arrival/Label", {{"lot_id", idText(lot)}}, "fr-FR");
        EXPECT_EQ(refused.status, 400);
        EXPECT_EQ(refused.cause(), "LABEL_BARCODE_UNREADABLE");
        const std::string message = refused.body["error"]["error"]["errorMessage"];
        EXPECT_NE(message.find(c.named), std::string::npos) << message;
    }
    lot["lotCode"] = "L2701-PATE\t2";
    engine.state().store.put("Lot", lot);
    const PrintedAnswer printed = get("/Print/Arrival/Label", {{"lot_id", idText(lot)}}, "fr-FR");
    EXPECT_PRINTED_PDF(printed);
    EXPECT_EQ(zavo::testing::pdfBarcodes(printed.bytes, 203), std::vector<std::string>{"L2701-PATE\t2"})
        << "ASCII reads back whole, its controls too";
}

} // namespace
} // namespace zavo::server::testing
