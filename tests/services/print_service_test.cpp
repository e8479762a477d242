// The print service: every operation's verb, path, query, body and time-out,
// the optional query parts, the number and date forms of query values, and
// what a file answer, a refused status and a broken file become.
#include "services/print/print_service.h"

#include "api_test_fixture.h"
#include "log_capture.h"
#include "refusers_fixtures.h"
#include "timeout_recorder.h"

#include <functional>
#include <vector>

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

const QByteArray kPdfFile
    = R"({"filename": "facture.pdf", "contentType": "application/pdf", "content": "JVBERi0xLjQ="})";

// Query values are percent-encoded as a whole ("2025-01-31 00:00:00.000" goes
// as 2025-01-31%2000%3A00%3A00.000), so no value can spill into another.
struct PrintCase
{
    const char *name;
    std::function<PrintService::File()> call;
    QByteArray verb;
    QString path;
    QByteArray rawQuery;
    QByteArray body;
    int timeout;
};

ZavoDateTime janThirtyFirst()
{
    return ZavoDateTime::local(2025, 1, 31);
}

class PrintServiceTest : public ApiTestFixture
{
protected:
    void runCases(const std::vector<PrintCase> &cases)
    {
        for (const PrintCase &c : cases) {
            SCOPED_TRACE(c.name);
            TimeoutRecorder timeouts;
            server.enqueueJson(200, envelope(kPdfFile));
            const auto answer = finished(c.call());
            EXPECT_FALSE(answer.error);
            ASSERT_TRUE(answer.response);
            EXPECT_EQ(answer.response->content, QByteArray("%PDF-1.4"));
            ASSERT_FALSE(server.requests().isEmpty());
            const RecordedRequest &request = server.requests().last();
            EXPECT_EQ(request.method, c.verb);
            EXPECT_EQ(request.path, c.path);
            EXPECT_EQ(request.rawQuery, c.rawQuery);
            EXPECT_EQ(QString::fromUtf8(request.body), QString::fromUtf8(c.body));
            EXPECT_EQ(request.header("ZAVO-Token-Value"), QByteArray("token-1"));
            EXPECT_EQ(timeouts.lastSeconds(), c.timeout);
        }
    }
};

TEST_F(PrintServiceTest, SaleAndArrivalDocumentsMatchTheirTable)
{
    SaleJournalParameters journal;
    journal.dateFrom = ZavoDateTime::local(2025, 1, 1);
    journal.dateTo = janThirtyFirst();
    journal.customerCodeFrom = "A";
    journal.customerCodeTo = "Z";
    SaleMassPreparationParameters preparation;
    preparation.date = janThirtyFirst();
    preparation.groupingMode = printSaleDetailGroupingModeCode(
        PrintSaleDetailGroupingModeEnum::family);
    ArrivalJournalParameters arrivals;
    arrivals.dateFrom = ZavoDateTime::local(2025, 1, 1);
    arrivals.dateTo = janThirtyFirst();
    arrivals.supplierCodeFrom = "F1";
    arrivals.exported = true;
    runCases({
        {"printSaleQuote",
         [] { return PrintService::printSaleQuote(5); },
         "GET",
         "/Print/Sale/Quote",
         "quote_id=5",
         "",
         15},
        {"printSaleOrder",
         [] { return PrintService::printSaleOrder(6); },
         "GET",
         "/Print/Sale/Order",
         "order_id=6",
         "",
         15},
        {"printSaleDeliveryNote",
         [] { return PrintService::printSaleDeliveryNote(7); },
         "GET",
         "/Print/Sale/DeliveryNote",
         "delivery_note_id=7",
         "",
         15},
        {"printSaleInvoice",
         [] { return PrintService::printSaleInvoice(8); },
         "GET",
         "/Print/Sale/Invoice",
         "invoice_id=8",
         "",
         15},
        {"printPickingNote",
         [] { return PrintService::printPickingNote(9); },
         "GET",
         "/Print/Sale/PickingNote",
         "header_id=9",
         "",
         15},
        {"printProforma",
         [] { return PrintService::printProforma(10); },
         "GET",
         "/Print/Sale/Proforma",
         "header_id=10",
         "",
         15},
        {"printDSA",
         [] { return PrintService::printDSA(11); },
         "GET",
         "/Print/Sale/DSA",
         "quote_id=11",
         "",
         15},
        {"printSaleInvoiceStatement with both dates",
         [] {
             return PrintService::printSaleInvoiceStatement(3,
                                                            ZavoDateTime::local(2025, 1, 1),
                                                            janThirtyFirst());
         },
         "GET",
         "/Print/Sale/InvoiceStatement",
         "customer_id=3&from=2025-01-01%2000%3A00%3A00.000&to=2025-01-31%2000%3A00%3A00.000",
         "",
         15},
        {"printSaleInvoiceStatement without dates",
         [] { return PrintService::printSaleInvoiceStatement(3); },
         "GET",
         "/Print/Sale/InvoiceStatement",
         "customer_id=3",
         "",
         15},
        {"printSaleInvoiceStatement with a to date only",
         [] { return PrintService::printSaleInvoiceStatement(3, std::nullopt, janThirtyFirst()); },
         "GET",
         "/Print/Sale/InvoiceStatement",
         "customer_id=3&to=2025-01-31%2000%3A00%3A00.000",
         "",
         15},
        {"getSaleTraceabilityLabel takes the height first and sends the width first",
         [] { return PrintService::getSaleTraceabilityLabel(12, 30.5, 62); },
         "GET",
         "/Print/Sale/TraceabilityLabel",
         "detail_id=12&width=62.0&height=30.5",
         "",
         60},
        {"getSaleTraceabilityLabel without sizes",
         [] { return PrintService::getSaleTraceabilityLabel(12); },
         "GET",
         "/Print/Sale/TraceabilityLabel",
         "detail_id=12",
         "",
         60},
        {"getSalesJournal",
         [journal] { return PrintService::getSalesJournal(journal); },
         "POST",
         "/Print/Sale/Journal",
         "",
         R"({"dateFrom":"2025-01-01T00:00:00.000","dateTo":"2025-01-31T00:00:00.000","customerCodeFrom":"A","customerCodeTo":"Z","exported":null})",
         60},
        {"getSaleMassPreparation",
         [preparation] { return PrintService::getSaleMassPreparation(preparation); },
         "POST",
         "/Print/Sale/MassPreparation",
         "",
         R"({"date":"2025-01-31T00:00:00.000","groupingMode":"FAMILY"})",
         60},
        {"printArrivalQuote",
         [] { return PrintService::printArrivalQuote(21); },
         "GET",
         "/Print/Arrival/Quote",
         "quote_id=21",
         "",
         15},
        {"printArrivalOrder",
         [] { return PrintService::printArrivalOrder(22); },
         "GET",
         "/Print/Arrival/Order",
         "order_id=22",
         "",
         15},
        {"printArrivalDeliveryNote",
         [] { return PrintService::printArrivalDeliveryNote(23); },
         "GET",
         "/Print/Arrival/DeliveryNote",
         "delivery_note_id=23",
         "",
         15},
        {"printArrivalInvoice",
         [] { return PrintService::printArrivalInvoice(24); },
         "GET",
         "/Print/Arrival/Invoice",
         "invoice_id=24",
         "",
         15},
        {"printArrivalLabel with both sizes",
         [] { return PrintService::printArrivalLabel(25, 62, 29.25); },
         "GET",
         "/Print/Arrival/Label",
         "lot_id=25&width=62.0&height=29.25",
         "",
         15},
        {"printArrivalLabel with a width and no height sends neither",
         [] { return PrintService::printArrivalLabel(25, 62, std::nullopt); },
         "GET",
         "/Print/Arrival/Label",
         "lot_id=25",
         "",
         15},
        {"getArrivalsJournal",
         [arrivals] { return PrintService::getArrivalsJournal(arrivals); },
         "POST",
         "/Print/Arrival/Journal",
         "",
         R"({"dateFrom":"2025-01-01T00:00:00.000","dateTo":"2025-01-31T00:00:00.000","supplierCodeFrom":"F1","supplierCodeTo":"","exported":true})",
         60},
    });
}

TEST_F(PrintServiceTest, StockInventoryAndDeliveryDocumentsMatchTheirTable)
{
    LotTraceabilityParameters traceability;
    traceability.dateFrom = ZavoDateTime::local(2025, 1, 1);
    traceability.dateTo = janThirtyFirst();
    MaterialBalanceParameters balance;
    balance.dateFrom = ZavoDateTime::local(2025, 1, 1);
    balance.dateTo = ZavoDateTime::local(2025, 1, 31, 23, 59, 59, 999000);
    balance.productId = 7;
    balance.detailed = true;
    const QByteArray balanceBody
        = R"({"dateFrom":"2025-01-01T00:00:00.000","dateTo":"2025-01-31T23:59:59.999","familyId":null,"subFamilyId":null,"productId":7,"warehouseId":null,"detailed":true})";
    InventorySummaryFilter inventory;
    inventory.inventoryId = 4;
    inventory.aisleIds = {2, 3};
    inventory.edition = InventorySummaryEdition::gap;
    inventory.entry = InventoryEntryFilter::notEntered;
    inventory.quantity = InventoryQuantityFilter::nonZero;
    runCases({
        {"printPreparationLabel",
         [] { return PrintService::printPreparationLabel(31); },
         "GET",
         "/Print/Stock/PreparationLabel",
         "detail_id=31",
         "",
         15},
        {"getLotTraceability",
         [traceability] { return PrintService::getLotTraceability(traceability); },
         "POST",
         "/Print/Stock/LotTraceability/PDF",
         "",
         R"({"dateFrom":"2025-01-01T00:00:00.000","dateTo":"2025-01-31T00:00:00.000","supplierId":null})",
         120},
        {"getStockStatus without a date has no query",
         [] { return PrintService::getStockStatus(); },
         "GET",
         "/Print/Stock/Status",
         "",
         "",
         3600},
        {"getStockStatus on a date",
         [] { return PrintService::getStockStatus(janThirtyFirst()); },
         "GET",
         "/Print/Stock/Status",
         "date=2025-01-31%2000%3A00%3A00.000",
         "",
         3600},
        {"getMaterialBalance",
         [balance] { return PrintService::getMaterialBalance(balance); },
         "POST",
         "/Print/Stock/MaterialBalance/PDF",
         "",
         balanceBody,
         180},
        {"getMaterialBalanceXlsx",
         [balance] { return PrintService::getMaterialBalanceXlsx(balance); },
         "POST",
         "/Print/Stock/MaterialBalance/XLSX",
         "",
         balanceBody,
         180},
        {"printWarehouseRoute",
         [] { return PrintService::printWarehouseRoute(2); },
         "GET",
         "/Print/Warehouse/Route",
         "warehouseId=2",
         "",
         15},
        {"printInventoryDetail",
         [] { return PrintService::printInventoryDetail(4); },
         "GET",
         "/Print/Inventory/Detail",
         "inventory_id=4",
         "",
         15},
        {"printInventorySummary",
         [inventory] { return PrintService::printInventorySummary(inventory); },
         "POST",
         "/Print/Inventory/Summary",
         "",
         R"({"inventoryId":4,"locationIds":[],"aisleIds":[2,3],"categoryIds":[],"familyIds":[],"subFamilyIds":[],"productId":null,"supplierId":null,"edition":"GAP","movementDetail":false,"showTheoreticalStock":false,"showAmounts":false,"entry":"NOT_ENTERED","quantity":"NON_ZERO"})",
         60},
        {"printDeliveryProof",
         [] { return PrintService::printDeliveryProof(41); },
         "GET",
         "/Print/Delivery/Proof",
         "order_log_id=41",
         "",
         15},
        {"printDeliveryRouteSheet",
         [] { return PrintService::printDeliveryRouteSheet(42); },
         "GET",
         "/Print/Delivery/RouteSheet",
         "instance_id=42",
         "",
         15},
    });
}

TEST_F(PrintServiceTest, RegistriesTariffsAndStatisticsMatchTheirTable)
{
    const QByteArray registry
        = "year=2025&month=3&tax_code=ALC&groupByArticle=true&includeConfirmedOrders=false";
    StatSaleHistory history;
    history.dateFrom = ZavoDateTime::local(2025, 1, 1);
    history.groupingMode = "MONTH";
    const QByteArray historyBody
        = R"({"dateFrom":"2025-01-01T00:00:00.000","dateTo":null,"groupingMode":"MONTH"})";
    runCases({
        {"getDRMDeclaration",
         [] { return PrintService::getDRMDeclaration(51); },
         "GET",
         "/Print/DRM/Declaration",
         "id=51",
         "",
         60},
        {"getDRMRegistryEntry",
         [] { return PrintService::getDRMRegistryEntry(2025, 3, "ALC", true, false); },
         "GET",
         "/Print/DRM/Registry/Entry/PDF",
         registry,
         "",
         60},
        {"getDRMRegistryEntryXlsx",
         [] { return PrintService::getDRMRegistryEntryXlsx(2025, 3, "ALC", true, false); },
         "GET",
         "/Print/DRM/Registry/Entry/XLSX",
         registry,
         "",
         60},
        {"getDRMRegistryExit",
         [] { return PrintService::getDRMRegistryExit(2025, 3, "ALC", true, false); },
         "GET",
         "/Print/DRM/Registry/Exit/PDF",
         registry,
         "",
         60},
        {"getDRMRegistryExitXlsx",
         [] { return PrintService::getDRMRegistryExitXlsx(2025, 3, "ALC", true, false); },
         "GET",
         "/Print/DRM/Registry/Exit/XLSX",
         registry,
         "",
         60},
        {"getDRMRegistryMovement",
         [] { return PrintService::getDRMRegistryMovement(2025, 3, "ALC"); },
         "GET",
         "/Print/DRM/Registry/Movement/PDF",
         "year=2025&month=3&tax_code=ALC",
         "",
         60},
        {"printTariff as a spreadsheet",
         [] { return PrintService::printTariff(61, "XLSX"); },
         "GET",
         "/Print/Tariff/XLSX",
         "tariff_id=61",
         "",
         15},
        {"printCustomerTariff defaults to PDF",
         [] { return PrintService::printCustomerTariff(62); },
         "GET",
         "/Print/Tariff/Customer/PDF",
         "customer_id=62",
         "",
         15},
        {"getSalesHistory",
         [history] { return PrintService::getSalesHistory(history); },
         "POST",
         "/Print/Sale/History/PDF",
         "",
         historyBody,
         60},
        {"getSalesHistoryXlsx",
         [history] { return PrintService::getSalesHistoryXlsx(history); },
         "POST",
         "/Print/Sale/History/XLSX",
         "",
         historyBody,
         60},
        {"getArrivalsHistory",
         [history] { return PrintService::getArrivalsHistory(history); },
         "POST",
         "/Print/Arrival/History/PDF",
         "",
         historyBody,
         60},
        {"getArrivalsHistoryXlsx",
         [history] { return PrintService::getArrivalsHistoryXlsx(history); },
         "POST",
         "/Print/Arrival/History/XLSX",
         "",
         historyBody,
         60},
        {"printStatDashboard without dates",
         [] { return PrintService::printStatDashboard(71); },
         "GET",
         "/Print/Stat/Dashboard",
         "dashboard_id=71",
         "",
         15},
        {"printStatDashboard with a from date only",
         [] {
             return PrintService::printStatDashboard(71,
                                                     ZavoDateTime::utc(2025, 1, 31, 8, 30, 0, 250));
         },
         "GET",
         "/Print/Stat/Dashboard",
         "dashboard_id=71&date_from=2025-01-31%2008%3A30%3A00.000250Z",
         "",
         15},
    });
}

// Texts from outside stay inside their query value or path segment.
TEST_F(PrintServiceTest, OutsideTextsCannotReshapeTheAddress)
{
    server.enqueueJson(200, envelope(kPdfFile));
    finished(PrintService::getDRMRegistryMovement(2025, 3, "A&month=1#x y"));
    const RecordedRequest &registry = server.requests().last();
    EXPECT_EQ(registry.path, "/Print/DRM/Registry/Movement/PDF");
    EXPECT_EQ(registry.queryItems().size(), 3);
    EXPECT_EQ(registry.queryValue("month"), "3");
    EXPECT_EQ(registry.queryValue("tax_code"), "A&month=1#x y");

    server.enqueueJson(200, envelope(kPdfFile));
    finished(PrintService::printTariff(61, "../../Sale/Invoice?invoice_id=1"));
    const RecordedRequest &tariff = server.requests().last();
    EXPECT_TRUE(tariff.path.startsWith("/Print/Tariff/")) << tariff.path.toStdString();
    EXPECT_EQ(tariff.rawQuery, "tariff_id=61");
}

TEST_F(PrintServiceTest, AnswersBecomeFilesOrEnvelopes)
{
    // Empty content is a file with no bytes, not an error.
    server.enqueueJson(
        200,
        envelope(R"({"filename": "vide.pdf", "contentType": "application/pdf", "content": ""})"));
    const auto empty = finished(PrintService::printSaleInvoice(1));
    EXPECT_FALSE(empty.error);
    ASSERT_TRUE(empty.response);
    EXPECT_TRUE(empty.response->content.isEmpty());
    EXPECT_EQ(empty.response->filename, "vide.pdf");

    // No response: no file and no error.
    server.enqueueJson(200, R"({"response": null})");
    const auto none = finished(PrintService::printSaleInvoice(1));
    EXPECT_FALSE(none.response);
    EXPECT_FALSE(none.error);

    // A 404 is the server's own envelope.
    const QByteArray notFound = R"({"errorCode": "NOT_FOUND", "errorMessage": "Facture introuvable",
        "errorDescription": "", "errorDebugMessage": "Invoice 99"})";
    server.enqueueJson(404,
                       R"({"response": null, "error": {"error": )" + notFound + R"(, "errorCause": )"
                           + notFound + R"(, "errorDebugMessage": "Invoice 99"}})");
    const auto missing = finished(PrintService::printSaleInvoice(99));
    EXPECT_FALSE(missing.response);
    ASSERT_TRUE(missing.error && missing.error->errorCause);
    EXPECT_EQ(missing.error->errorCause->errorCode, "NOT_FOUND");

    // A 403 is refused by the status check, with the body at the end of the message.
    LogCapture quiet;
    server.enqueueJson(403, "forbidden here");
    const auto refused = finished(PrintService::printSaleInvoice(1));
    ASSERT_TRUE(refused.error);
    ASSERT_TRUE(refused.error->errorCause);
    EXPECT_EQ(refused.error->errorCause->errorCode, "ZAVO_INTERNET_001");
    EXPECT_TRUE(refused.error->errorCause->errorDebugMessage.endsWith("forbidden here"));
    EXPECT_TRUE(quiet.linesStartingWith("[APP] ").isEmpty());
}

TEST_F(PrintServiceTest, BrokenFilesAreLoggedUnderThePublicOperationName)
{
    const std::tuple<const char *, QByteArray, std::function<PrintService::File()>> cases[] = {
        {"printArrivalLabel",
         envelope(
             R"({"filename": "l.pdf", "contentType": "application/pdf", "content": "not base64!"})"),
         [] { return PrintService::printArrivalLabel(1, 62, 29); }},
        {"getMaterialBalanceXlsx",
         envelope(R"({"filename": "b.xlsx", "content": "AAAA"})"),
         [] { return PrintService::getMaterialBalanceXlsx({}); }},
        {"printSaleInvoice",
         "<html>not json</html>",
         [] { return PrintService::printSaleInvoice(1); }},
    };
    for (const auto &[operation, answer, call] : cases) {
        SCOPED_TRACE(operation);
        LogCapture log;
        server.enqueueJson(200, answer);
        const auto result = finished(call());
        EXPECT_FALSE(result.response);
        ASSERT_TRUE(result.error);
        ASSERT_TRUE(result.error->errorCause);
        EXPECT_EQ(result.error->errorCause->errorCode, "ZAVO_INTERNET_001");
        const QStringList lines = log.linesStartingWith("[APP] ");
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().startsWith(QString("[APP] PrintService ") + operation
                                             + " exception:\n\t"));
    }
}

} // namespace
