#pragma once

#include "components/data_list/search/search_filter_field.h"
#include "components/line_editing/line_validation_error.h"
#include "models/common/line_error_result.h"
#include "models/sale/sale_detail.h"
#include "models/sale/sale_detail_bodies.h"
#include "models/sale/sale_enums.h"
#include "models/sale/sale_header.h"
#include "models/tariff/tariff_product.h"

#include <QFuture>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zavo {

class SaleDetailChangeNotifier;
struct Product;

// Actions on sales documents that several pages start.
class SaleFunctionHelper
{
public:
    SaleFunctionHelper() = delete;

    // The new-sale dialog: "New quote" for a quote, "New sale" for a confirmed
    // document, "New order" otherwise. A created document opens in the sale
    // editor; completes with it once the editor is left, or with none when the
    // dialog was closed without creating one.
    static QFuture<std::optional<SaleHeader>> newOrder(QWidget *context, OrderStatusEnum status);
    static QString newOrderTitle(OrderStatusEnum status);
    // The blank credit-note dialog ("New credit note"); the created credit
    // note opens in the sale editor, and the future completes once it is left.
    static QFuture<std::optional<SaleHeader>> newCreditNote(QWidget *context);
    // The pages install the creation dialogs at start-up; until then a
    // stand-in names them.
    using NewSaleDialog
        = std::function<QFuture<std::optional<SaleHeader>>(QWidget *context, OrderStatusEnum status)>;
    using NewCreditNoteDialog = std::function<QFuture<std::optional<SaleHeader>>(QWidget *context)>;
    static void setNewSaleDialogs(NewSaleDialog sale, NewCreditNoteDialog creditNote);

    // The line sheets: how the price of a product is reached for the open
    // document's customer (with the line's lot when it has one), what the
    // server holds of one line, and the additional information on a line's
    // product. Each completes when its dialog closes; the pages install them
    // at start-up and a sheet not installed completes at once.
    struct LineSheets
    {
        std::function<QFuture<void>(QWidget *context,
                                    qint64 productId,
                                    std::optional<qint64> lotId,
                                    SaleDetailChangeNotifier &editState)>
            priceDetail;
        std::function<QFuture<void>(QWidget *context, qint64 lineId)> lineDetail;
        std::function<QFuture<void>(QWidget *context, const QString &productCode, qint64 lineId)>
            additionalInfo;
    };
    static void setLineSheets(LineSheets sheets);
    static QFuture<void> displayPriceDetail(QWidget *context,
                                            qint64 productId,
                                            std::optional<qint64> lotId,
                                            SaleDetailChangeNotifier &editState);
    static QFuture<void> displayLineDetailInfo(QWidget *context, qint64 lineId);
    static QFuture<void> displayAdditionalInfo(QWidget *context, const QString &productCode, qint64 lineId);

    // Appends the sales list's filter fields: status, source, customer,
    // product, amounts, segments, invoice number and dates, delivery date,
    // order reference.
    static QFuture<void> initSaleFilters(QWidget *context,
                                         std::shared_ptr<QList<SearchFilterField>> fields);

    // The values of a line's active layer: the quote snapshot while the line
    // is a quote ("Q"), the order snapshot while it is ordered ("N"), its own
    // values otherwise. A missing snapshot gives missing values, except for
    // the product code, the labels, the preparation instructions and the
    // product snapshot, which fall back to the line's own. The getters that
    // take `status` read the layer it names ("Q", "N", "C" for the line's
    // own values); any other text leaves the choice to the line's status.
    static QString getSaleDetailProductCode(const SaleDetail &line);
    static std::optional<QString> getSaleDetailLabel1(const SaleDetail &line);
    static std::optional<QString> getSaleDetailLabel2(const SaleDetail &line);
    static std::optional<QString> getSaleDetailPreparationInstructions1(const SaleDetail &line);
    static std::optional<QString> getSaleDetailPreparationInstructions2(const SaleDetail &line);
    static std::optional<SaleDetailExtension> getSaleDetailExtension(const SaleDetail &line);
    // A quote names no lot; an order without lot falls back to the line's own.
    static std::optional<Lot> getSaleDetailLot(const SaleDetail &line);
    static bool getSaleDetailIsFree(const SaleDetail &line);
    // The sell unit of the active layer's own snapshot, without fall-back.
    static std::optional<QString> getSaleDetailSellUnitName(const SaleDetail &line);
    // The quantity in the measure of the sell unit (box, unit, weight,
    // volume), the unit being the one of the line's own product snapshot.
    static std::optional<double> getSaleDetailSellQuantity(const SaleDetail &line,
                                                           const QString &status = {});
    static std::optional<qint64> getSaleDetailSellQuantityDecimal(const SaleDetail &line);
    static std::optional<double> getSaleDetailTare(const SaleDetail &line);
    static std::optional<double> getSaleDetailBox(const SaleDetail &line);
    static std::optional<qint64> getSaleDetailBoxDecimal(const SaleDetail &line);
    static std::optional<double> getSaleDetailUnit(const SaleDetail &line);
    static std::optional<qint64> getSaleDetailUnitDecimal(const SaleDetail &line);
    static std::optional<qint64> getSaleDetailWeightDecimal(const SaleDetail &line);
    static std::optional<double> getSaleDetailWeight(const SaleDetail &line);
    static std::optional<double> getSaleDetailWaste(const SaleDetail &line);
    static std::optional<double> getSaleDetailVolume(const SaleDetail &line);
    static std::optional<double> getSaleDetailPriceEntry(const SaleDetail &line);
    // The entered price less its discount percentage, not rounded.
    static std::optional<double> getSaleDetailNetPrice(const SaleDetail &line,
                                                       const QString &status = {});
    static std::optional<qint64> getSaleDetailPriceDecimal(const SaleDetail &line);
    // Rounded to 2 decimals from the exact binary value (2.675 gives 2.67).
    static std::optional<double> getSaleDetailDiscount(const SaleDetail &line);
    static std::optional<double> getSaleDetailPriceExcludingTax(const SaleDetail &line);
    // Rounded to 2 decimals like the discount.
    static std::optional<double> getSaleDetailAmountExcludingTax(const SaleDetail &line);
    static std::optional<double> getSaleDetailPurchasePrice(const SaleDetail &line,
                                                            const QString &status = {});
    static std::optional<double> getSaleDetailCostExtendedPrice(const SaleDetail &line);
    static std::optional<double> getSaleDetailVatRate(const SaleDetail &line,
                                                      const QString &status = {});
    static bool getSaleDetailIsNetWeightPrice(const SaleDetail &line);

    // The open document is confirmed ("C"); false while none is loaded.
    static bool isConfirmed(const SaleDetailChangeNotifier &editState);
    // The product carries its sell, order and buy units: only such a product
    // can become a line.
    static bool hasDefaultUnits(const Product &product);
    // A new line of the open document for the product, priced by the tariff
    // engine (or by the last price sold to the customer when the product is
    // not in the tariff), with its snapshot, order layer, decimals,
    // warehouse and, in the document's language, translated designations.
    // None while no document is loaded or when the product lacks a default
    // unit. The caller sets the line's header id.
    static std::optional<SaleDetail> saleDetailFromProduct(
        const SaleDetailChangeNotifier &editState,
        const Product &product,
        const std::optional<TariffProduct> &tariffProduct,
        std::optional<double> lastSoldPrice = std::nullopt);
    // The price last sold to the document's customer, looked up only for a
    // product outside the tariff while the setting asks for it; a read that
    // failed is told over the context and is `unread`, which is not the
    // absence of a last price.
    struct LastSoldPriceRead
    {
        std::optional<double> price;
        bool unread = false;
    };
    static QFuture<LastSoldPriceRead> loadLastSoldPrice(
        QWidget *context,
        const SaleDetailChangeNotifier &editState,
        const std::optional<TariffProduct> &tariffProduct,
        qint64 productId);
    // Puts a chosen lot on the line: identity, warehouse of its first stock
    // row, product snapshot, cost, and the price where the tariff depends on
    // the lot. With replaceProduct the line also takes the lot's product.
    static void updateCurrentOrderDetailFromLot(const SaleDetailChangeNotifier &editState,
                                                const Lot &lot,
                                                SaleDetail &line,
                                                const std::optional<TariffProduct> &tariffProduct,
                                                bool replaceProduct = false);
    // The last inventory of the stock the line draws from in its warehouse
    // ("Q" none, "N" the ordered one or the line's own, "C" the line's own).
    static std::optional<ZavoDateTime> getLastInventoryDate(const SaleDetail &line,
                                                            const QString &status);
    // The customer's tariff refuses the product (shows why, once): a product
    // outside a strict tariff, or outside a permissive one without a
    // conditional price that applies.
    static bool isOffCatalogBlocked(QWidget *context,
                                    const SaleDetailChangeNotifier &editState,
                                    const Product &product,
                                    const std::optional<TariffProduct> &tariffProduct);
    // The same decision without the notification.
    static bool offCatalogBlocks(const SaleDetailChangeNotifier &editState,
                                 const Product &product,
                                 const std::optional<TariffProduct> &tariffProduct);

    // The line was entered as confirmed or is a remainder ("C" or "R").
    static bool isConfirmedLine(const SaleDetail &line);
    // The first validation error that stops a save from a line form. A
    // missing lot is left to the form, whose lot input is required.
    static std::optional<LineValidationError> firstBlockingError(
        const QList<LineValidationError> &errors);
    // Shows the error dialog of a blocking validation error; completes when it closes.
    // `message` tells a refused quantity, which names the line's product and unit.
    static QFuture<void> showBlockingError(QWidget *context,
                                           const LineValidationError &error,
                                           const QString &message = {});
    // Undoes the confirmation of one line, asking first when the line was
    // created confirmed (undoing then deletes it). True when the server sent
    // the line back; false when refused, failed (shown) or not asked.
    static QFuture<bool> confirmAndResetDetail(QWidget *context, const SaleDetail &line);
    // Deletes one line after asking; true only when the server says so.
    static QFuture<bool> confirmAndDeleteDetail(QWidget *context, qint64 detailId);

    // Batches over selected lines, one request per line in the given order
    // under the progress dialog; refused lines are listed at the end. True
    // when every line went through.
    static QFuture<bool> confirmDetails(QWidget *context, const QList<SaleDetail> &lines);
    static QFuture<bool> resetDetails(QWidget *context, const QList<SaleDetail> &lines);
    static QFuture<bool> deleteDetails(QWidget *context, const QList<SaleDetail> &lines);
    static QFuture<bool> moveDetails(QWidget *context,
                                     const QList<SaleDetail> &lines,
                                     qint64 destinationHeaderId);
    // One line of a batch: none when the server took it, the refusal otherwise.
    static QFuture<std::optional<LineErrorResult>> onConfirmDetail(QWidget *context,
                                                                   const SaleDetail &line);
    static QFuture<std::optional<LineErrorResult>> onResetDetail(QWidget *context,
                                                                 const SaleDetail &line);
    static QFuture<std::optional<LineErrorResult>> onDeleteDetail(QWidget *context,
                                                                  const SaleDetail &line);
    static QFuture<std::optional<LineErrorResult>> onMoveDetail(QWidget *context,
                                                                const SaleDetail &line,
                                                                qint64 destinationHeaderId);
    // The body that confirms a line as it stands: an ordered line ("N")
    // takes its ordered values, any other its own. The free and net-weight
    // price flags go with them, and the weight is sent as stored (it is
    // already net of the tare).
    static UpdateSaleDetail confirmationBody(const SaleDetail &line);
    // "<verb><code> | <label> | <unit> | <quantity>..." of one line.
    static QString bulkProgressText(const QString &verb, const SaleDetail &line);
};

} // namespace zavo
