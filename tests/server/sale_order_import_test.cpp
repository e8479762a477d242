// Sales orders from a partner's order workbook: the simulation reports the
// bad rows and keeps nothing; the import keeps a file whole, one order per
// reference and customer, or refuses it naming its bad lines and keeps
// nothing; the run needs the right to create sales.
#include "server_fixture.h"
#include "server_state.h"
#include "spreadsheet/xlsx_reader.h"
#include "xlsx_fixture.h"

#include <filesystem>
#include <map>
#include <set>
#include <fstream>
#include <iterator>

namespace zavo::server::testing {
namespace {

using spreadsheet::Cell;

// Tests here post a workbook as a form to the simulation or the import route, then check both the
// answer and what the store holds afterwards. The bytes come from the demo workbook or from rows
// built under this header, whose seven columns orderRow fills in the same order. SetUp notes the
// sales present before a test acts, so that imported can pick out the orders the test added. The
// upload sends whatever token the fixture holds at that moment, so signing in as another user
// changes who makes the request. Row numbers in the answers count this header as row 1.
const std::vector<Cell> kOrderHeader{textCell("Commande"),
                                     textCell("Client"),
                                     textCell("Article"),
                                     textCell("Colis"),
                                     textCell("Pièces"),
                                     textCell("Poids"),
                                     textCell("Prix")};

// Builds one line under kOrderHeader, cell for cell. The pieces are left blank in every row, so a
// row's quantity can come only from its boxes and its weight. An empty customer becomes a blank
// cell rather than a text cell holding nothing.
std::vector<Cell> orderRow(const std::string &reference,
                           const std::string &customer,
                           const std::string &product,
                           double box,
                           double weight,
                           double price)
{
    return {textCell(reference),
            customer.empty() ? Cell{} : textCell(customer),
            textCell(product),
            numberCell(box),
            Cell{},
            numberCell(weight),
            numberCell(price)};
}

// The form fields a test may vary. The ids are text because they travel as form parts, and "0"
// chooses no customer or supplier: with it rows are judged on their own customer, whereas an id
// that does not exist fails the whole request.
struct OrderUploadOptions
{
    std::string format = "QTR-MARVELIN";
    std::string customerId = "0";
    std::string supplierId = "0";
    bool bySupplierReference = false;
};

class SaleOrderImportTest : public EngineTest
{
protected:
    // The ids are taken before the test acts; an order created earlier than this would be hidden
    // from imported().
    void SetUp() override
    {
        signInAdmin();
        for (const auto &header : engine.state().store.all("Sale"))
            demoIds.insert(header["id"].get<long long>());
    }

    // Sends the same form to Validate or to Import, so a test can compare the two on identical
    // bytes. Empty bytes leave the File part out altogether, which is how the "no file" case is
    // made.
    Answer upload(bool simulate, const std::string &bytes, const OrderUploadOptions &options = {})
    {
        HttpRequest request;
        request.method = "POST";
        request.path = std::string("/DataManagement/") + (simulate ? "Validate" : "Import")
                       + "/Sales/FromFile";
        request.headers = applicationHeaders();
        request.headers.emplace("ZAVO-Token-Value", token);
        request.parts.emplace("Format", FormPart{options.format, "", ""});
        request.parts.emplace("CustomerId", FormPart{options.customerId, "", ""});
        request.parts.emplace("SupplierId", FormPart{options.supplierId, "", ""});
        request.parts.emplace("SegmentId", FormPart{"0", "", ""});
        request.parts.emplace("SearchBySupplierReference",
                              FormPart{options.bySupplierReference ? "true" : "false", "", ""});
        if (!bytes.empty())
            request.parts.emplace("File", FormPart{bytes, "commandes.xlsx", "application/octet-stream"});
        return sendRaw(request);
    }

    // Reads the store directly, not through a route, so it works whoever is signed in. The source
    // alone is not enough to recognise a new order, since the demo folder may hold imported ones:
    // the ids noted in SetUp are left out too.
    std::vector<json> imported()
    {
        std::vector<json> found;
        for (const auto &header : engine.state().store.all("Sale"))
            if (header.value("source", json()) == "IMPORT"
                && !demoIds.count(header["id"].get<long long>()))
                found.push_back(header);
        return found;
    }

    std::size_t linesOf(const json &header)
    {
        return engine.state().store.findBy("SaleDetail", "headerId", header["id"].get<long long>()).size();
    }

    // Falls back to the whole body when the message is not a string, so that a failed search
    // prints what the server did answer.
    static std::string refusalMessage(const Answer &answer)
    {
        const json &message = answer.body["error"]["error"]["errorMessage"];
        return message.is_string() ? message.get<std::string>() : answer.body.dump();
    }

    std::set<long long> demoIds; // the demo folder's own documents, imported ones included

    // Opened in binary mode because a workbook is a zip archive, which newline translation would
    // damage. A file that cannot be opened gives an empty string, and upload would then send no
    // file at all.
    std::string demoWorkbook()
    {
        const auto path = std::filesystem::path(engine.state().options.seedDir) / "demo" / "imports"
                          / "commandes_demo.xlsx";
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(SaleOrderImportTest, TheDemoWorkbookWithItsBadRowIsRefusedWholeAndImportedOnceCorrected)
{
    const std::string bytes = demoWorkbook();
    // Without this check a missing demo file would show up later as a refused request.
    ASSERT_FALSE(bytes.empty());
    const long long salesBefore = engine.state().store.count("Sale");

    const Answer simulated = upload(true, bytes);
    ASSERT_EQ(simulated.status, 200) << simulated.body.dump();
    const json &result = simulated.response();
    EXPECT_FALSE(result["isValid"].get<bool>());
    EXPECT_FALSE(result["committed"].get<bool>());
    // Three counts order lines, not orders: the corrected file below gives two lines to CMD-DEMO-A
    // and one to CMD-DEMO-B, in two orders.
    EXPECT_EQ(result["wouldCreate"], 3);
    ASSERT_EQ(result["errors"].size(), 1u) << result.dump();
    const json &error = result["errors"][0];
    EXPECT_EQ(error["row"], 5);
    EXPECT_EQ(error["errorCode"], "UNKNOWN_PRODUCT");
    EXPECT_EQ(error["field"], "Article");
    // The bad row belongs to an order that also has a good line, so keeping the good rows would
    // have stored that order incomplete.
    EXPECT_EQ(error["entityCode"], "CMD-DEMO-B");
    EXPECT_EQ(engine.state().store.count("Sale"), salesBefore) << "a simulation keeps nothing";
    EXPECT_TRUE(imported().empty());

    // The import keeps nothing of a file with a refused line, and says which.
    const Answer refused = upload(false, bytes);
    EXPECT_EQ(refused.status, 400) << refused.body.dump();
    EXPECT_EQ(refused.cause(), "IMPORT_REFUSED");
    const std::string message = refusalMessage(refused);
    EXPECT_NE(message.find("line 5 - UNKNOWN_PRODUCT"), std::string::npos) << message;
    EXPECT_NE(message.find("INCONNU99"), std::string::npos) << message;
    EXPECT_EQ(engine.state().store.count("Sale"), salesBefore) << "a refused file keeps nothing";

    // The corrected file, without the bad line, is imported whole, once.
    auto sheets = spreadsheet::readXlsx(bytes);
    ASSERT_EQ(sheets.size(), 1u);
    ASSERT_GE(sheets[0].rows.size(), 5u);
    // Row 5 of the sheet is index 4, the header being index 0; the size check above keeps the
    // iterator within the rows.
    sheets[0].rows.erase(sheets[0].rows.begin() + 4);
    const Answer answer = upload(false, spreadsheet::writeXlsx(sheets));
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    EXPECT_EQ(answer.response(), true);
    const std::vector<json> orders = imported();
    ASSERT_EQ(orders.size(), 2u);
    // Keyed by reference because the order of the stored sales is not relied on. Two orders
    // sharing a reference would collapse into one entry, and one of the two counts below would
    // then fail.
    std::map<std::string, json> byReference;
    for (const auto &order : orders)
        byReference[order["orderReference"].get<std::string>()] = order;
    ASSERT_EQ(byReference.count("CMD-DEMO-A"), 1u);
    ASSERT_EQ(byReference.count("CMD-DEMO-B"), 1u);
    EXPECT_EQ(byReference["CMD-DEMO-A"]["customerId"], 1);
    EXPECT_EQ(byReference["CMD-DEMO-B"]["customerId"], 2);
    EXPECT_EQ(linesOf(byReference["CMD-DEMO-A"]), 2u);
    EXPECT_EQ(linesOf(byReference["CMD-DEMO-B"]), 1u);
    for (const auto &order : orders) {
        EXPECT_EQ(order["status"], "O");
        EXPECT_EQ(order["type"], "ORDER");
    }
}

TEST_F(SaleOrderImportTest, TheChosenCustomerTakesRowsWithoutOneAndSupplierReferencesNameProducts)
{
    // Supplier 1's reference of product 3, as the product sheet keeps it.
    ServerState &state = engine.state();
    json product = *state.store.find("Product", 3);
    // Replaces the product's whole list with a single reference, held by supplier 1, the one
    // chosen in the options below.
    product["productSupplierReferences"] = json::array(
        {{{"id", 900}, {"productId", 3}, {"supplierId", 1}, {"supplierReference", "REF-X9"}}});
    state.database.transaction([&] { state.store.put("Product", product); });

    const std::string bytes = workbook("Commandes",
                                       {kOrderHeader, orderRow("P-1", "", "REF-X9", 1, 4, 7.5)});
    // The row has a blank customer and a product text that is no product code, so it can be
    // imported only if all three of these settings are applied.
    OrderUploadOptions options;
    options.customerId = "4";
    options.supplierId = "1";
    options.bySupplierReference = true;
    const Answer answer = upload(false, bytes, options);
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    EXPECT_EQ(answer.response(), true);
    const std::vector<json> orders = imported();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]["customerId"], 4);
    const auto lines = state.store.findBy("SaleDetail", "headerId", orders[0]["id"].get<long long>());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["productId"], 3);

    // By product code, the supplier's reference names nothing.
    options.bySupplierReference = false;
    const Answer byCode = upload(true, bytes, options);
    ASSERT_EQ(byCode.status, 200);
    ASSERT_EQ(byCode.response()["errors"].size(), 1u);
    EXPECT_EQ(byCode.response()["errors"][0]["errorCode"], "UNKNOWN_PRODUCT");
}

TEST_F(SaleOrderImportTest, RefusedFilesAndSettings)
{
    // Both rows carry the reference X. The first lacks a customer; the second has one, but its
    // boxes and weight are zero and its pieces blank.
    const std::string onlyBad = workbook("Commandes",
                                         {kOrderHeader,
                                          orderRow("X", "", "SAUM01", 1, 1, 1),
                                          orderRow("X", "C0001", "SAUM01", 0, 0, 1)});
    struct Case
    {
        const char *what;
        bool simulate;
        std::string bytes;
        OrderUploadOptions options;
        int status;
        std::string cause;
    };
    OrderUploadOptions unknownFormat;
    unknownFormat.format = "EDIFACT";
    OrderUploadOptions unknownCustomer;
    unknownCustomer.customerId = "99999";
    // The two cases with a wrong setting send the demo workbook, which has a bad row of its own:
    // the cause expected is the setting's, not IMPORT_REFUSED.
    const Case cases[] = {
        {"unknown format", false, demoWorkbook(), unknownFormat, 400, "IMPORT_FORMAT_UNKNOWN"},
        {"no file", true, "", {}, 400, "INVALID_REQUEST"},
        {"unknown customer", true, demoWorkbook(), unknownCustomer, 404, "NOT_FOUND"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.what);
        const Answer answer = upload(row.simulate, row.bytes, row.options);
        EXPECT_EQ(answer.status, row.status) << answer.body.dump();
        EXPECT_EQ(answer.cause(), row.cause);
    }
    EXPECT_TRUE(imported().empty());

    // Every row refused (no customer, then no quantity): nothing is imported, and the answer says so.
    const Answer simulated = upload(true, onlyBad);
    // A simulation answers 200 even when no row is good, its errors being its result; the import
    // of the same bytes answers 400.
    ASSERT_EQ(simulated.status, 200);
    std::vector<std::string> codes;
    for (const auto &error : simulated.response()["errors"])
        codes.push_back(error["errorCode"]);
    // The errors come in row order, one for each row. The parentheses keep the macro from
    // splitting the list at its comma.
    EXPECT_EQ(codes, (std::vector<std::string>{"CUSTOMER_MISSING", "QUANTITY_MISSING"}));
    const Answer answer = upload(false, onlyBad);
    EXPECT_EQ(answer.status, 400) << answer.body.dump();
    EXPECT_EQ(answer.cause(), "IMPORT_REFUSED");
    const std::string message = refusalMessage(answer);
    EXPECT_NE(message.find("line 2 - CUSTOMER_MISSING"), std::string::npos) << message;
    EXPECT_NE(message.find("line 3 - QUANTITY_MISSING"), std::string::npos) << message;
    EXPECT_TRUE(imported().empty());
}

TEST_F(SaleOrderImportTest, AUserWithoutTheRightToCreateSalesIsRefused)
{
    ServerState &state = engine.state();
    json profile = *state.store.find("UserProfile", 2); // OPERATOR
    // Takes away only the creation of sales and leaves the profile's other rights as they were.
    for (auto &right : profile["rights"])
        if (right["key"] == "sale")
            right["canCreate"] = false;
    state.database.transaction([&] { state.store.put("UserProfile", profile); });
    // Signs in after the profile is stored and replaces the administrator's token, which upload
    // would otherwise go on sending.
    token = signIn("operator", "operator");
    ASSERT_FALSE(token.empty());
    // The simulation is refused as well, although it would store nothing.
    for (const bool simulate : {true, false}) {
        const Answer answer = upload(simulate, demoWorkbook());
        EXPECT_EQ(answer.cause(), "ACCESS_DENIED") << simulate;
    }
    EXPECT_TRUE(imported().empty());
}

} // namespace
} // namespace zavo::server::testing
