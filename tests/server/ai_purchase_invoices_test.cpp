// Supplier invoices dropped as PDFs on the local server: the demo layout read
// back, the states an upload goes through, the mapping a person completes,
// and the purchase order made from it.
#include "ai_reading/demo_supplier_invoices.h"
#include "http_fixture.h"
#include "iso_time.h"
#include "sanitizer_build.h"
#include "time_zone_guard.h"
#include "zavo_source_paths.h"

#include <sys/resource.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

namespace zavo::server::testing {
namespace {

using ai_reading::demoSupplierInvoices;

std::string seedInvoiceBytes(const std::string &filename)
{
    std::ifstream in(std::filesystem::path(ZAVO_SERVER_SEED_DIR) / "demo" / "invoices" / filename,
                     std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string deflated(const std::string &bytes)
{
    uLongf packedSize = compressBound(bytes.size());
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef *>(packed.data()),
              &packedSize,
              reinterpret_cast<const Bytef *>(bytes.data()),
              bytes.size(),
              9);
    packed.resize(packedSize);
    return packed;
}

// A PDF of `objects`, numbered from 1, the first being its catalogue.
std::string pdfOf(const std::vector<std::string> &objects)
{
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t table = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    return pdf + "trailer\n<< /Size " + std::to_string(objects.size() + 1)
           + " /Root 1 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
}

std::string streamObject(const std::string &dictionary, const std::string &content)
{
    return "<< " + dictionary + " /Length " + std::to_string(content.size()) + " >>\nstream\n"
           + content + "\nendstream";
}

// A PDF of `pages` square pages of `side` points that all show the same
// deflated content: a few kilobytes that unpack to as much as wanted.
std::string pdfShowingOneStream(const std::string &content, int pages, int side)
{
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                     "",
                                     "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                                     streamObject("/Filter /FlateDecode", deflated(content))};
    std::string kids;
    for (int page = 0; page < pages; ++page) {
        kids += std::to_string(objects.size() + 1) + " 0 R ";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(side)
                          + " " + std::to_string(side)
                          + "] /Resources << /Font << /F1 3 0 R >> >> /Contents 4 0 R >>");
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>";
    return pdfOf(objects);
}

// A page showing form `depth`, each form drawing the one below it ten times:
// a line drawn 10^depth times from two kilobytes.
std::string pdfOfNestedForms(int depth)
{
    const auto form = [](int level) { return "/X" + std::to_string(level); };
    const auto reference = [](int level) { return std::to_string(5 + level) + " 0 R"; };
    std::vector<std::string>
        objects{"<< /Type /Catalog /Pages 2 0 R >>",
                "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /XObject << "
                    + form(depth) + " " + reference(depth) + " >> >> /Contents 4 0 R >>",
                streamObject("", form(depth) + " Do")};
    objects.push_back(
        streamObject("/Type /XObject /Subtype /Form /BBox [0 0 595 842]", "0 0 m 1 1 l S"));
    for (int level = 1; level <= depth; ++level) {
        std::string drawings;
        for (int time = 0; time < 10; ++time)
            drawings += form(level - 1) + " Do ";
        objects.push_back(streamObject("/Type /XObject /Subtype /Form /BBox [0 0 595 842] "
                                       "/Resources << /XObject << "
                                           + form(level - 1) + " " + reference(level - 1) + " >> >>",
                                       drawings));
    }
    return pdfOf(objects);
}

// A page of millions of letters outgrows the memory of the reading's child
// process, bounded by its address space; in a sanitizer build the
// allocator reserved its whole heap before the child started, and no bound
// on the address space reaches what it hands out.
constexpr char kHeapOutOfTheBoundsReach[]
    = "the sanitizer's allocator reserved its heap before the reading, out of the address "
      "space bound's reach";

// `rows` lines of `width` letters from the top of a page of `side` points.
std::string textRows(int rows, int width, int side)
{
    std::string line;
    while (static_cast<int>(line.size()) < width)
        line += "Facture fournisseur 0123456789 ";
    line.resize(width);
    std::string content = "BT /F1 8 Tf 9 TL 10 " + std::to_string(side - 20) + " Td\n";
    for (int row = 0; row < rows; ++row)
        content += "(" + line + ") '\n";
    return content + "ET\n";
}

long peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// ZAVO_WRITE_DEMO_INVOICES=<folder> writes the demo PDFs there (the seed's
// folder when they change); every run checks that the committed ones read
// back as the invoices they stand for.
TEST(DemoSupplierInvoices, SeedPdfsReadBackAsTheirInvoices)
{
    if (const char *folder = std::getenv("ZAVO_WRITE_DEMO_INVOICES")) {
        for (const auto &demo : demoSupplierInvoices())
            std::ofstream(std::filesystem::path(folder) / demo.filename, std::ios::binary)
                << ai_reading::demoSupplierInvoicePdf(demo.invoice);
        std::ofstream(std::filesystem::path(folder) / ai_reading::kDemoUnreadableFilename,
                      std::ios::binary)
            << ai_reading::demoUnreadablePdf();
    }
    for (const auto &demo : demoSupplierInvoices()) {
        SCOPED_TRACE(demo.filename);
        const auto text = ai_reading::pdfLayoutText(seedInvoiceBytes(demo.filename));
        ASSERT_TRUE(text);
        const auto read = ai_reading::readSupplierInvoice(*text);
        ASSERT_TRUE(read) << *text;
        EXPECT_EQ(read->supplierName, demo.invoice.supplierName);
        EXPECT_EQ(read->vatIntracom, demo.invoice.vatIntracom);
        EXPECT_EQ(read->siret, demo.invoice.siret);
        EXPECT_EQ(read->number, demo.invoice.number);
        EXPECT_EQ(read->date, demo.invoice.date);
        ASSERT_EQ(read->lines.size(), demo.invoice.lines.size());
        for (std::size_t i = 0; i < read->lines.size(); ++i) {
            const auto &got = read->lines[i];
            const auto &want = demo.invoice.lines[i];
            EXPECT_EQ(got.reference, want.reference);
            EXPECT_EQ(got.designation, want.designation);
            EXPECT_EQ(got.ean, want.ean);
            EXPECT_EQ(got.lot, want.lot);
            EXPECT_DOUBLE_EQ(got.boxes, want.boxes);
            EXPECT_DOUBLE_EQ(got.weight, want.weight);
            EXPECT_DOUBLE_EQ(got.unitPrice, want.unitPrice);
            EXPECT_DOUBLE_EQ(got.amount, want.amount);
        }
        EXPECT_DOUBLE_EQ(read->totalExcludingVat, demo.invoice.totalExcludingVat);
        EXPECT_DOUBLE_EQ(read->vat, demo.invoice.vat);
        EXPECT_DOUBLE_EQ(read->totalIncludingVat, demo.invoice.totalIncludingVat);
    }
    const auto unreadable = ai_reading::pdfLayoutText(
        seedInvoiceBytes(ai_reading::kDemoUnreadableFilename));
    ASSERT_TRUE(unreadable);
    EXPECT_FALSE(ai_reading::readSupplierInvoice(*unreadable));
}

TEST(DemoSupplierInvoices, DepositLinesAreReadFromTheirOwnTable)
{
    ai_reading::SupplierInvoice invoice = demoSupplierInvoices().back().invoice;
    invoice.deposits = {{"CAI-PL40", "Caisse plastique 40 L", 5, 3.5, 17.5}};
    const auto read = ai_reading::readSupplierInvoice(
        *ai_reading::pdfLayoutText(ai_reading::demoSupplierInvoicePdf(invoice)));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->lines.size(), invoice.lines.size());
    ASSERT_EQ(read->deposits.size(), 1u);
    EXPECT_EQ(read->deposits[0].reference, "CAI-PL40");
    EXPECT_EQ(read->deposits[0].designation, "Caisse plastique 40 L");
    EXPECT_DOUBLE_EQ(read->deposits[0].quantity, 5);
    EXPECT_DOUBLE_EQ(read->deposits[0].amount, 17.5);
}

// A supplier's PDF is outside input: a page with a label followed by a very
// long run of spaces, or cells kept apart by one, reads as the same invoice
// instead of overflowing the stack and stopping the server.
TEST(DemoSupplierInvoices, LongRunsInThePageTextReadAsTheSameInvoice)
{
    const ai_reading::SupplierInvoice invoice = demoSupplierInvoices().front().invoice;
    const std::string text = *ai_reading::pdfLayoutText(ai_reading::demoSupplierInvoicePdf(invoice));
    const std::string run(300000, ' ');
    std::string wideCells = text;
    const std::size_t row = wideCells.find(invoice.lines.front().reference);
    ASSERT_NE(row, std::string::npos) << text;
    wideCells.insert(wideCells.find("  ", row), run);
    const struct
    {
        const char *name;
        std::string text;
    } cases[] = {
        {"labels followed by nothing but spaces", "Numéro" + run + "Date" + run + "\n" + text},
        {"cells kept apart by a long run of spaces", wideCells},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = ai_reading::readSupplierInvoice(c.text);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->number, invoice.number);
        EXPECT_EQ(read->date, invoice.date);
        ASSERT_EQ(read->lines.size(), invoice.lines.size());
        EXPECT_EQ(read->lines.front().designation, invoice.lines.front().designation);
        EXPECT_DOUBLE_EQ(read->lines.front().amount, invoice.lines.front().amount);
        EXPECT_DOUBLE_EQ(read->totalIncludingVat, invoice.totalIncludingVat);
    }
}

// A supplier abroad prints its amounts grouped by thousands, with dots or
// no-break spaces: every line is read, at its value, and so are the totals.
TEST(DemoSupplierInvoices, AmountsGroupedByThousandsReadAsTheirValue)
{
    const std::string text
        = "Conservas del Norte S.L.\n"
          "TVA intracom : ESB12345678\n"
          "FACTURE                     Num\xC3\xA9ro : FC-2027-0042\n"
          "                            Date : 04/01/2027\n"
          "R\xC3\xA9" "f\xC3\xA9rence   D\xC3\xA9signation   EAN   Lot   Colis   Poids kg   PU HT   Montant HT\n"
          "BON120   Bonito del Norte 120 g   -   L2701   100   1.250,000   9,80   12.250,00\n"
          "ANC50   Anchois 50 g   -   -   40   200   4,50   1\xC2\xA0" "800,00\n"
          "Total HT   14.050,00 \xE2\x82\xAC\n"
          "TVA   772,75 \xE2\x82\xAC\n"
          "Total TTC   14.822,75 \xE2\x82\xAC\n";
    const auto read = ai_reading::readSupplierInvoice(text);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->lines.size(), 2u);
    EXPECT_EQ(read->lines[0].reference, "BON120");
    EXPECT_DOUBLE_EQ(read->lines[0].weight, 1250);
    EXPECT_DOUBLE_EQ(read->lines[0].unitPrice, 9.8);
    EXPECT_DOUBLE_EQ(read->lines[0].amount, 12250);
    EXPECT_DOUBLE_EQ(read->lines[1].amount, 1800);
    EXPECT_DOUBLE_EQ(read->totalExcludingVat, 14050);
    EXPECT_DOUBLE_EQ(read->vat, 772.75);
    EXPECT_DOUBLE_EQ(read->totalIncludingVat, 14822.75);
}

// A supplier's PDF decides how much its text takes once unpacked: a thousand
// pages showing one compressed page of text, or one page of millions of
// letters, is read in a child process whose text and memory are bounded, and
// is refused as unreadable without the server holding it.
TEST(HostileSupplierPdfs, TextUnpackingBeyondTheReadingsBoundsIsRefused)
{
    const struct
    {
        const char *name;
        std::string pdf;
        bool outgrowsTheMemory; // rather than the text's bound
    } cases[] = {
        {"a thousand pages showing one stream of 10 kB of text",
         pdfShowingOneStream(textRows(90, 110, 842), 1000, 842),
         false},
        {"one page of four million letters",
         pdfShowingOneStream(textRows(4000, 1000, 40000), 1, 40000),
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.outgrowsTheMemory && zavo::test::kSanitizerBuild) {
            std::printf("[ skipped  ] %s: %s\n", c.name, kHeapOutOfTheBoundsReach);
            continue;
        }
        EXPECT_LT(c.pdf.size(), 200u * 1024);
        const long peakBefore = peakResidentKb();
        const std::optional<std::string> text = ai_reading::pdfLayoutText(c.pdf);
        EXPECT_FALSE(text.has_value()) << text->size() << " bytes of text read";
        EXPECT_LT(peakResidentKb() - peakBefore, 64 * 1024) << "kB more at the server's peak";
    }
    // A page of ordinary length is read as before.
    const auto page = ai_reading::pdfLayoutText(pdfShowingOneStream(textRows(90, 110, 842), 3, 842));
    ASSERT_TRUE(page);
    EXPECT_EQ(std::count(page->begin(), page->end(), '\n'), 3 * 90 + 3) << page->substr(0, 300);
}

class AiPurchaseInvoicesTest : public HttpServerTest
{
protected:
    HttpAnswer upload(const std::string &filename, const std::string &content)
    {
        httplib::MultipartFormDataItems items{{"files", content, filename, "application/pdf"}};
        HeaderMap headers = applicationHeaders();
        headers.erase("Content-Type");
        headers.emplace("ZAVO-Token-Value", token);
        auto c = client(30);
        httplib::Result result = c->Post("/Ai/PurchaseInvoice/Upload", toHttpHeaders(headers), items);
        HttpAnswer answer;
        if (result) {
            answer.answered = true;
            answer.status = result->status;
            answer.body = result->body;
        }
        return answer;
    }

    json uploaded(const std::string &filename, const std::string &content)
    {
        const HttpAnswer answer = upload(filename, content);
        EXPECT_EQ(answer.status, 200) << answer.body;
        const json created = answer.envelope()["response"]["created"];
        EXPECT_EQ(created.size(), 1u) << answer.body;
        return created.empty() ? json() : created[0];
    }

    json post(const std::string &path, const json &body, int status = 200)
    {
        const HttpAnswer answer = call("POST", path, body.dump());
        EXPECT_EQ(answer.status, status) << path << " " << answer.body;
        return answer.envelope()["response"];
    }
};

TEST_F(AiPurchaseInvoicesTest, SeedDropsTheDemoInvoicesInEachOutcome)
{
    const json page = post("/Ai/PurchaseInvoice/Search",
                           {{"_Page", 1}, {"_Take", 12}, {"_SortBy", {{"filename", "ASC"}}}});
    ASSERT_EQ(page["totalListCount"], 3) << page.dump();
    std::map<std::string, json> byName;
    for (const json &row : page["dataList"])
        byName[row["filename"].get<std::string>()] = row;
    const json criee = byName["facture-criee-lorient-FA-CRIEE-2612-104.pdf"];
    EXPECT_EQ(criee["status"], "CREATED");
    EXPECT_EQ(criee["supplierName"], "Criée de Lorient");
    EXPECT_TRUE(criee["headerCode"].is_string());
    EXPECT_EQ(byName["facture-guilvinec-FA-GUIL-2612-057.pdf"]["status"], "MANUAL_ACTION_REQUIRED");
    EXPECT_EQ(byName["scan-bon-livraison.pdf"]["status"], "FAILED");

    // The demo invoice stands for an order of its supplier that the demo data holds.
    const HttpAnswer order = call("GET",
                                  "/Arrival/GetById?id=" + std::to_string(criee["headerId"].get<long long>()));
    ASSERT_EQ(order.status, 200) << order.body;
    EXPECT_EQ(order.envelope()["response"]["supplierId"], 1);
    EXPECT_EQ(order.envelope()["response"]["header"], criee["headerCode"]);

    // Dropped again, every line matches: the order is made from the invoice.
    const json again = uploaded("criee.pdf",
                                seedInvoiceBytes("facture-criee-lorient-FA-CRIEE-2612-104.pdf"));
    ASSERT_EQ(again["status"], "CREATED") << again.dump();
    EXPECT_NE(again["headerId"], criee["headerId"]);
    const json made = call("GET", "/Arrival/GetById?id=" + std::to_string(again["headerId"].get<long long>()))
                          .envelope()["response"];
    EXPECT_EQ(made["orderReference"], "FA-CRIEE-2612-104");
    EXPECT_EQ(made["source"], "AI");
    EXPECT_EQ(made["supplierId"], 1);
}

// An invoice whose date cannot be read makes an order for today, at local
// midnight as the client's orders are, not at a UTC stamp of the moment.
TEST_F(AiPurchaseInvoicesTest, AnUndatedInvoicesOrderIsForTodayAtLocalMidnight)
{
    // Half past midnight in Paris, still the day before in UTC.
    zavo::test::TimeZoneGuard paris("Europe/Paris");
    server.engine().state().clock.setNow(*parseIsoTime("2027-06-01T22:30:00Z"));
    token = signIn("admin", "admin"); // the session of the real day has expired by then
    ai_reading::SupplierInvoice undated = demoSupplierInvoices().front().invoice;
    undated.date = "sans date";
    const json dropped = uploaded("undated.pdf", ai_reading::demoSupplierInvoicePdf(undated));
    ASSERT_EQ(dropped["status"], "CREATED") << dropped.dump();
    const json made = call("GET", "/Arrival/GetById?id=" + std::to_string(dropped["headerId"].get<long long>()))
                          .envelope()["response"];
    EXPECT_EQ(made["deliveryDate"], "2027-06-02T00:00:00.000");
}

TEST_F(AiPurchaseInvoicesTest, AMappingCompletedByAPersonBecomesAnOrder)
{
    const json dropped = uploaded("guilvinec.pdf",
                                  seedInvoiceBytes("facture-guilvinec-FA-GUIL-2612-057.pdf"));
    ASSERT_EQ(dropped["status"], "MANUAL_ACTION_REQUIRED");
    EXPECT_EQ(dropped["supplierId"], 2);
    const long long id = dropped["id"];

    const json proposal = post("/Ai/PurchaseInvoice/Generate",
                               {{"id", id}, {"overrides", nullptr}, {"confirmed", false}});
    EXPECT_EQ(proposal["created"], false);
    EXPECT_EQ(proposal["matchedSupplierId"], 2);
    EXPECT_EQ(proposal["extractedSupplier"]["vatIntracom"], "FR14420004622");
    ASSERT_EQ(proposal["lines"].size(), 2u);
    EXPECT_EQ(proposal["lines"][0]["productId"], 3); // by the supplier's reference
    EXPECT_TRUE(proposal["lines"][1]["productId"].is_null());
    EXPECT_EQ(proposal["lines"][1]["suggestedProductId"], 4); // by its name
    EXPECT_EQ(proposal["lines"][1]["ean"], "3760123459999");

    // An override naming a product that does not exist creates nothing.
    post("/Ai/PurchaseInvoice/Generate",
         {{"id", id},
          {"overrides", {{"supplierId", 2}, {"lines", {{"1", {{"productId", 9999}}}}}, {"deposits", json::object()}}},
          {"confirmed", true}},
         404);

    const json created = post(
        "/Ai/PurchaseInvoice/Generate",
        {{"id", id},
         {"overrides",
          {{"supplierId", 2},
           {"lines",
            {{"1", {{"productId", 4}, {"saveSupplierReference", true}, {"saveBarcode", false}}}}},
           {"deposits", json::object()}}},
         {"confirmed", true}});
    ASSERT_EQ(created["created"], true) << created.dump();
    const HttpAnswer order = call("GET",
                                  "/Arrival/GetById?id=" + std::to_string(created["headerId"].get<long long>()));
    ASSERT_EQ(order.status, 200);
    EXPECT_EQ(order.envelope()["response"]["header"], created["headerCode"]);

    // The reference is remembered: the next reading matches the line for certain.
    const json again = uploaded("again.pdf", seedInvoiceBytes("facture-guilvinec-FA-GUIL-2612-057.pdf"));
    EXPECT_EQ(again["status"], "CREATED") << again.dump();

    const json row = post("/Ai/PurchaseInvoice/Search",
                          {{"_Page", 1}, {"_Take", 1}, {"search", "guilvinec.pdf"}})["dataList"][0];
    EXPECT_EQ(row["status"], "CREATED");
    EXPECT_EQ(row["headerId"], created["headerId"]);
}

// Keeping an invoice line's reference on its product changes the product:
// a profile that may make orders but not change products is refused before
// any order is made, and the change an administrator makes is in the
// product's history.
TEST_F(AiPurchaseInvoicesTest, KeepingAReferenceOnTheProductNeedsTheProductsChangeRight)
{
    const long long id = uploaded("guilvinec.pdf",
                                  seedInvoiceBytes("facture-guilvinec-FA-GUIL-2612-057.pdf"))["id"];
    const auto generation = [&](bool saveReference) {
        return json{{"id", id},
                    {"overrides",
                     {{"supplierId", 2},
                      {"lines",
                       {{"1",
                         {{"productId", 4},
                          {"saveSupplierReference", saveReference},
                          {"saveBarcode", saveReference}}}}},
                      {"deposits", json::object()}}},
                    {"confirmed", true}};
    };
    // What the invoice line would leave on the product.
    const auto product = [&] {
        const json stored = call("GET", "/Product/GetById?id=4").envelope()["response"];
        json kept = json::array();
        for (const char *list : {"productSupplierReferences", "productBarcodes"})
            for (const auto &entry : stored[list])
                kept.push_back(entry.value("supplierReference", entry.value("identifier", "")));
        return kept;
    };
    const auto productHistory = [&] {
        return post("/Audit/Search",
                    {{"_Page", 1}, {"_Take", -1}, {"region", "product"}, {"entity_id", 4}})
            ["totalListCount"];
    };
    const json productBefore = product();
    const json historyBefore = productHistory();
    const std::string admin = token;

    token = signIn("operator", "operator");
    ASSERT_FALSE(token.empty());
    const HttpAnswer refused = call("POST", "/Ai/PurchaseInvoice/Generate", generation(true).dump());
    EXPECT_EQ(refused.status, 401) << refused.body;
    EXPECT_EQ(refused.envelope()["error"]["errorCause"]["errorCode"], "ACCESS_DENIED");
    EXPECT_EQ(product(), productBefore);
    const json search = post("/Ai/PurchaseInvoice/Search", {{"_Page", 1}, {"_Take", 1}, {"search", "guilvinec.pdf"}});
    EXPECT_TRUE(search["dataList"][0]["headerId"].is_null()) << "an order was made";

    token = admin;
    EXPECT_EQ(post("/Ai/PurchaseInvoice/Generate", generation(true))["created"], true);
    EXPECT_EQ(product().size(), productBefore.size() + 2);
    EXPECT_EQ(productHistory(), historyBefore.get<long long>() + 1);
}

TEST_F(AiPurchaseInvoicesTest, AFileThatIsNoReadablePdfFailsWithItsReason)
{
    const json dropped = uploaded("notes.pdf", "these are not the bytes of a PDF");
    EXPECT_EQ(dropped["status"], "FAILED");
    EXPECT_EQ(dropped["comment"], "Le fichier n'est pas un PDF lisible");
    EXPECT_FALSE(dropped["processingDate"].is_null());
    // An empty file is refused outright.
    const HttpAnswer empty = upload("empty.pdf", "");
    EXPECT_EQ(empty.envelope()["response"]["created"].size(), 0u);
    EXPECT_EQ(empty.envelope()["response"]["rejectedFilenames"], json::array({"empty.pdf"}));
}

// A bomb dropped on the server fails as unreadable, and the server goes on
// reading the next invoice.
TEST_F(AiPurchaseInvoicesTest, AnInvoiceUnpackingPastTheBoundsFailsAndTheNextIsRead)
{
    // Where the page of millions of letters is out of the memory bound's
    // reach, a thousand pages outgrowing the text's bound stand for it.
    const std::string pdf = zavo::test::kSanitizerBuild
                                ? pdfShowingOneStream(textRows(90, 110, 842), 1000, 842)
                                : pdfShowingOneStream(textRows(4000, 1000, 40000), 1, 40000);
    const json bomb = uploaded("bomb.pdf", pdf);
    EXPECT_EQ(bomb["status"], "FAILED") << bomb.dump();
    EXPECT_EQ(bomb["comment"], "Le fichier n'est pas un PDF lisible");
    const json next = uploaded("guilvinec.pdf",
                               seedInvoiceBytes("facture-guilvinec-FA-GUIL-2612-057.pdf"));
    EXPECT_EQ(next["status"], "MANUAL_ACTION_REQUIRED") << next.dump();
}

// A supplier's file that takes the reading's whole time, a billion lines
// drawn from two kilobytes, is read before the upload writes anything:
// another clerk's save is answered meanwhile, and the file then fails.
TEST_F(AiPurchaseInvoicesTest, AnInvoiceReadAtLengthHoldsUpNoOtherSave)
{
    using namespace std::chrono_literals;
    auto dropped = std::async(std::launch::async,
                              [this] { return upload("forms.pdf", pdfOfNestedForms(9)); });
    std::this_thread::sleep_for(500ms); // the upload's reading has started
    const HttpAnswer saved = call("PUT",
                                  "/Configuration/Update?key=sale.history_delay_days&value=60");
    EXPECT_EQ(saved.status, 200) << saved.body;
    EXPECT_EQ(dropped.wait_for(0s), std::future_status::timeout)
        << "the save waited for the reading";
    const HttpAnswer answer = dropped.get();
    ASSERT_EQ(answer.status, 200) << answer.body;
    const json created = answer.envelope()["response"]["created"];
    ASSERT_EQ(created.size(), 1u) << answer.body;
    EXPECT_EQ(created[0]["status"], "FAILED");
    EXPECT_EQ(created[0]["comment"], "Le fichier n'est pas un PDF lisible");
}

// A reading the server cannot start (strict overcommit refusing the fork) is
// told as the server's failure: the dropped file waits for a reprocess, a
// reprocess or a mapping is refused as the server's, and none reads as a
// file that is no PDF.
TEST_F(AiPurchaseInvoicesTest, AReadingTheServerCannotStartIsNotBlamedOnTheFile)
{
    const std::string invoice = seedInvoiceBytes("facture-guilvinec-FA-GUIL-2612-057.pdf");
    struct StartsRefused
    {
        StartsRefused() { failContainedStartsWith(ENOMEM); }
        ~StartsRefused() { failContainedStartsWith(0); }
    };
    long long id = 0;
    {
        const StartsRefused refused;
        const json dropped = uploaded("guilvinec.pdf", invoice);
        id = dropped.value("id", 0LL);
        EXPECT_EQ(dropped["status"], "PENDING") << dropped.dump();
        EXPECT_EQ(
            dropped["comment"],
            "Lecture non lancée, faute de ressources sur le serveur : relancez le traitement");
        EXPECT_TRUE(dropped["processingDate"].is_null());
        const struct
        {
            std::string path;
            json body;
        } refusals[] = {{"/Ai/PurchaseInvoice/Reprocess?id=" + std::to_string(id), nullptr},
                        {"/Ai/PurchaseInvoice/Generate", {{"id", id}}}};
        for (const auto &refusal : refusals) {
            SCOPED_TRACE(refusal.path);
            const HttpAnswer answer = call("POST", refusal.path, refusal.body.dump());
            EXPECT_EQ(answer.status, 503) << answer.body;
            EXPECT_EQ(answer.envelope()["error"]["error"]["errorCode"], "AI_READING_UNAVAILABLE")
                << answer.body;
        }
        const json kept = post("/Ai/PurchaseInvoice/Search", {{"_Page", 1}, {"_Take", 50}});
        std::vector<json> statuses;
        for (const json &row : kept["dataList"])
            if (row["id"] == id)
                statuses.push_back(row["status"]);
        EXPECT_EQ(statuses, std::vector<json>{"PENDING"}) << "still waiting, as dropped";
    }
    const json read = post("/Ai/PurchaseInvoice/Reprocess?id=" + std::to_string(id), nullptr);
    EXPECT_EQ(read["status"], "MANUAL_ACTION_REQUIRED") << read.dump();
}

// A file name longer than a file system keeps is cut between two characters,
// never inside an accented letter's bytes, so its record is still a text.
TEST_F(AiPurchaseInvoicesTest, AnAccentedNameTooLongIsCutBetweenCharacters)
{
    std::string name;
    for (int i = 0; i < 130; ++i)
        name += "é";
    const json dropped = uploaded(name + ".pdf", "these are not the bytes of a PDF");
    ASSERT_TRUE(dropped["filename"].is_string());
    const std::string kept = dropped["filename"];
    EXPECT_EQ(kept, name.substr(0, 254)) << "127 letters of two bytes each";
    const HttpAnswer empty = upload(name, "");
    EXPECT_EQ(empty.envelope()["response"]["rejectedFilenames"], json::array({name.substr(0, 254)}));
}

TEST_F(AiPurchaseInvoicesTest, SearchFiltersByStatusesAndReprocessCounts)
{
    const json manual = post("/Ai/PurchaseInvoice/Search",
                             {{"_Page", 1},
                              {"_Take", 12},
                              {"status", {"MANUAL_ACTION_REQUIRED", "FAILED"}}});
    EXPECT_EQ(manual["totalListCount"], 2);
    std::vector<long long> ids;
    for (const json &row : manual["dataList"])
        ids.push_back(row["id"]);
    EXPECT_EQ(post("/Ai/PurchaseInvoice/Reprocess/Bulk", ids), 2);
    EXPECT_EQ(post("/Ai/PurchaseInvoice/Reprocess/Bulk", json::array()), 0);
    EXPECT_EQ(post("/Ai/PurchaseInvoice/Reprocess/Unconverted", nullptr), 2);
    post("/Ai/PurchaseInvoice/Search", {{"_SortBy", {{"comment; DROP", "ASC"}}}}, 400);
}

// Each invoice of a selection is read again on its own: one deleted meanwhile
// leaves the others read again and counted, listed twice it counts once; only
// a selection of which none could be read again is refused.
TEST_F(AiPurchaseInvoicesTest, ReprocessingASelectionGoesOnPastAnInvoiceThatCannotBe)
{
    const json before
        = post("/Ai/PurchaseInvoice/Search",
               {{"_Page", 1}, {"_Take", 12}, {"status", {"MANUAL_ACTION_REQUIRED", "FAILED"}}});
    ASSERT_EQ(before["totalListCount"], 2);
    const long long first = before["dataList"][0]["id"], second = before["dataList"][1]["id"];
    constexpr long long kDeleted = 987654;
    admin("POST", "/_Test/Clock", {{"offsetSeconds", 120}});
    const json queued = post("/Ai/PurchaseInvoice/Reprocess/Bulk", {first, kDeleted, second, first});
    const json alone = post("/Ai/PurchaseInvoice/Reprocess/Bulk", {kDeleted}, 404);
    admin("POST", "/_Test/Clock", {{"offsetSeconds", 0}});
    EXPECT_EQ(queued, 2);
    EXPECT_TRUE(alone.is_null());

    const json after
        = post("/Ai/PurchaseInvoice/Search",
               {{"_Page", 1}, {"_Take", 12}, {"status", {"MANUAL_ACTION_REQUIRED", "FAILED"}}});
    ASSERT_EQ(after["totalListCount"], 2);
    for (int row = 0; row < 2; ++row)
        EXPECT_NE(after["dataList"][row]["processingDate"], before["dataList"][row]["processingDate"])
            << "invoice " << after["dataList"][row]["id"] << " was not read again";
}

TEST_F(AiPurchaseInvoicesTest, APresignedAddressGivesThePdfWithoutSessionAndDeleteRemovesIt)
{
    const json dropped = uploaded("x.pdf", seedInvoiceBytes("facture-guilvinec-FA-GUIL-2612-057.pdf"));
    const long long id = dropped["id"];
    const HttpAnswer address = call("GET", "/Ai/PurchaseInvoice/GetPresignedUrl?id=" + std::to_string(id));
    ASSERT_EQ(address.status, 200);
    const std::string url = address.envelope()["response"];
    const std::string path = url.substr(url.find("/Ai/"));
    auto c = client();
    httplib::Result direct = c->Get(path.c_str());
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->status, 200);
    EXPECT_EQ(direct->body, seedInvoiceBytes("facture-guilvinec-FA-GUIL-2612-057.pdf"));
    EXPECT_EQ(direct->get_header_value("Content-Type"), "application/pdf");
    EXPECT_EQ(direct->get_header_value("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(direct->get_header_value("Content-Disposition"),
              "attachment; filename=\"x.pdf\"; filename*=UTF-8''x.pdf");
    httplib::Result guessed = c->Get(("/Ai/PurchaseInvoice/Direct?key=" + std::string(64, 'a')).c_str());
    ASSERT_TRUE(guessed);
    EXPECT_EQ(guessed->status, 404);

    const HttpAnswer removed = call("DELETE",
                                    "/Ai/PurchaseInvoice/Delete?id=" + std::to_string(id),
                                    std::to_string(id));
    EXPECT_EQ(removed.status, 200) << removed.body;
    httplib::Result gone = c->Get(path.c_str());
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->status, 404);
}

} // namespace
} // namespace zavo::server::testing
