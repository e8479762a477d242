#pragma once

#include "models/arrival/arrival_invoice_control_parameters.h"
#include "models/file/file_response.h"
#include "models/inventory/inventory_summary_filter.h"
#include "models/json/zavo_date_time.h"
#include "models/sale/sale_requests.h"
#include "models/statistic/stat_history.h"
#include "models/stock/lot_traceability_parameters.h"
#include "models/stock/material_balance_parameters.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QString>

#include <optional>

namespace zavo {

// REST client of "/Print": every document the server makes (sales and purchase
// documents, labels, journals, registries, reports, tariffs) comes back as one
// file. An envelope without a response carries no file and no error. The
// client never lays a document out itself.
class PrintService
{
public:
    PrintService() = delete;

    using File = QFuture<ZavoResponseDTO<FileResponse>>;

    // Reports the server computes at length wait longer than the default.
    static constexpr int kReportTimeoutSeconds = 60;
    static constexpr int kLotTraceabilityTimeoutSeconds = 120;
    static constexpr int kMaterialBalanceTimeoutSeconds = 180;
    static constexpr int kStockStatusTimeoutSeconds = 3600;

    // Sales documents; a sale header id names quotes, orders, picking notes and
    // delivery notes alike.
    static File printSaleQuote(qint64 saleHeaderId);
    static File printSaleOrder(qint64 saleHeaderId);
    static File printSaleDeliveryNote(qint64 saleHeaderId);
    static File printSaleInvoice(qint64 invoiceId);
    static File printPickingNote(qint64 saleHeaderId);
    static File printProforma(qint64 saleHeaderId);
    static File printDSA(qint64 saleHeaderId);
    static File printSaleInvoiceStatement(qint64 customerId,
                                          std::optional<ZavoDateTime> from = std::nullopt,
                                          std::optional<ZavoDateTime> to = std::nullopt);
    // Sizes in millimetres, sent only when both are known.
    static File getSaleTraceabilityLabel(qint64 saleDetailId,
                                         std::optional<double> heightMm = std::nullopt,
                                         std::optional<double> widthMm = std::nullopt);
    static File getSalesJournal(const SaleJournalParameters &parameters);
    static File getSaleMassPreparation(const SaleMassPreparationParameters &parameters);

    // Purchase documents; an arrival header id names quotes, orders and receipts.
    static File printArrivalQuote(qint64 arrivalHeaderId);
    static File printArrivalOrder(qint64 arrivalHeaderId);
    static File printArrivalDeliveryNote(qint64 arrivalHeaderId);
    static File printArrivalInvoice(qint64 supplierInvoiceId);
    // Sizes in millimetres, sent only when both are known.
    static File printArrivalLabel(qint64 lotId,
                                  std::optional<double> widthMm = std::nullopt,
                                  std::optional<double> heightMm = std::nullopt);
    static File getArrivalsJournal(const ArrivalJournalParameters &parameters);

    // Stock, lots and warehouses.
    static File printPreparationLabel(qint64 saleDetailId);
    static File getLotTraceability(const LotTraceabilityParameters &parameters);
    // The file's format is the server's choice.
    static File getStockStatus(std::optional<ZavoDateTime> date = std::nullopt);
    static File getMaterialBalance(const MaterialBalanceParameters &parameters);
    static File getMaterialBalanceXlsx(const MaterialBalanceParameters &parameters);
    static File printWarehouseRoute(qint64 warehouseId);

    // Inventory and deliveries.
    static File printInventoryDetail(qint64 inventoryId);
    static File printInventorySummary(const InventorySummaryFilter &filter);
    static File printDeliveryProof(qint64 deliveryLogId);
    static File printDeliveryRouteSheet(qint64 roundInstanceId);

    // Monthly excise declaration and registries.
    static File getDRMDeclaration(qint64 declarationId);
    static File getDRMRegistryEntry(int year,
                                    int month,
                                    const QString &taxCode,
                                    bool groupByArticle,
                                    bool includeConfirmedOrders);
    static File getDRMRegistryEntryXlsx(int year,
                                        int month,
                                        const QString &taxCode,
                                        bool groupByArticle,
                                        bool includeConfirmedOrders);
    static File getDRMRegistryExit(int year,
                                   int month,
                                   const QString &taxCode,
                                   bool groupByArticle,
                                   bool includeConfirmedOrders);
    static File getDRMRegistryExitXlsx(int year,
                                       int month,
                                       const QString &taxCode,
                                       bool groupByArticle,
                                       bool includeConfirmedOrders);
    static File getDRMRegistryMovement(int year, int month, const QString &taxCode);

    // Tariffs; the format ("PDF" or "XLSX") is a path segment.
    static File printTariff(qint64 tariffId, const QString &format);
    static File printCustomerTariff(qint64 customerId,
                                    const QString &format = QStringLiteral("PDF"));

    // Statistics.
    static File getSalesHistory(const StatSaleHistory &parameters);
    static File getSalesHistoryXlsx(const StatSaleHistory &parameters);
    static File getArrivalsHistory(const StatArrivalHistory &parameters);
    static File getArrivalsHistoryXlsx(const StatArrivalHistory &parameters);
    static File printStatDashboard(qint64 dashboardId,
                                   std::optional<ZavoDateTime> from = std::nullopt,
                                   std::optional<ZavoDateTime> to = std::nullopt);
};

} // namespace zavo
