// Sales lines built from a product, lots put on lines, the stock dates a line
// draws on, and the tariff's off-catalogue rule.
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/document_line_fields.h"
#include "helpers/sale_function_helper.h"
#include "helpers/tariff_helper.h"
#include "models/customer/customer.h"
#include "models/product/product.h"
#include "models/product/product_units.h"
#include "models/tariff/tariff.h"
#include "models/tariff/tariff_conditional_price.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "services/sale/sale_service.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace zavo {

namespace {

// Told to the user by isOffCatalogBlocked; offCatalogBlocks takes the decision without it.
const QString kOffCatalogRefusal = QStringLiteral(
    "Article hors gamme : saisie non autorisée par le tarif du client.");

// What a sales line needs from the supplier record. Each member stays unset on its own, so a
// record with a code but no company name still gives the code.
struct SaleLineSupplier
{
    std::optional<QString> code;
    std::optional<QString> companyName;
    std::optional<qint64> vatApplianceId;
};

// The product's default supplier record is kept as sent; three of its keys matter here.
SaleLineSupplier saleLineSupplierOf(const Product &product)
{
    SaleLineSupplier supplier;
    if (!product.defaultSupplier)
        return supplier;
    // Text that is not a JSON object yields an empty object here, so the type checks below all
    // fail and the supplier comes back with nothing set, without an error.
    const QJsonObject record = QJsonDocument::fromJson(product.defaultSupplier->text).object();
    if (record.value(u"code").isString())
        supplier.code = record.value(u"code").toString();
    if (record.value(u"companyName").isString())
        supplier.companyName = record.value(u"companyName").toString();
    // JSON numbers are read as double, so 12 arrives as 12.0 and is cast back to 12. The same id
    // sent as the string "12" is not taken.
    if (record.value(u"vatApplianceId").isDouble())
        supplier.vatApplianceId = qint64(record.value(u"vatApplianceId").toDouble());
    return supplier;
}

// The line's purchase price is per the product's selling unit, as its price is.
double saleLinePurchasePrice(const Product &product, SaleMarginCostBase base)
{
    // The costs are already brought to the selling unit here, so the cases below only pick one and
    // must not convert again.
    const ProductSellUnitCosts costs = sellUnitCostsOf(product);
    switch (base) {
    case SaleMarginCostBase::pmpa:
        return costs.weightedAveragePurchasePrice;
    case SaleMarginCostBase::pmps:
        return costs.weightedAverageStockPrice;
    case SaleMarginCostBase::prixRevient:
        return costs.weightedAverageCostPrice;
    case SaleMarginCostBase::tarifBase:
        // The tariff base is not among the unit costs; leaving the switch leads to the return
        // below, which reads it from the product.
        break;
    }
    // A product without tariff base costs 0 rather than stopping the line from being built.
    return product.tariffBase ? product.tariffBase->tariff : 0.0;
}

template<class Item>
std::optional<QString> saleLineItemCode(const std::optional<Item> &item)
{
    // The explicit optional gives both branches one type; QString and std::nullopt alone have no
    // common type and would not compile.
    return item ? std::optional<QString>(item->code) : std::nullopt;
}

template<class Item>
std::optional<QString> saleLineItemName(const std::optional<Item> &item)
{
    return item ? std::optional<QString>(item->name) : std::nullopt;
}

// Copies the product's classification, units and supplier into the line's own snapshot, so that
// the line can be read without the product. The workshop and the duration fields are not filled
// here; they are set when a lot is put on the line, by saleLineSnapshotFromLot.
SaleDetailExtension saleLineSnapshotOf(const Product &product)
{
    SaleDetailExtension s;
    s.originId = product.originId;
    s.originCode = saleLineItemCode(product.origin);
    s.originName = saleLineItemName(product.origin);
    s.brandId = product.brandId;
    s.brandCode = saleLineItemCode(product.brand);
    s.brandName = saleLineItemName(product.brand);
    s.categoryId = product.categoryId;
    s.categoryCode = saleLineItemCode(product.category);
    s.categoryName = saleLineItemName(product.category);
    s.familyId = product.familyId;
    s.familyCode = saleLineItemCode(product.family);
    s.familyName = saleLineItemName(product.family);
    s.subFamilyId = product.subFamilyId;
    s.subFamilyCode = saleLineItemCode(product.subFamily);
    s.subFamilyName = saleLineItemName(product.subFamily);
    s.tariffSegmentId = product.tariffSegmentId;
    s.tariffSegmentCode = saleLineItemCode(product.tariffSegment);
    s.tariffSegmentName = saleLineItemName(product.tariffSegment);
    s.itemState = product.state;
    s.splitable = product.splitable;
    s.batchManagement = product.batchManagement;
    s.tarePerBox = product.tarePerBox;
    s.unitPerBox = product.unitPerBox;
    s.weightPerUnit = product.weightPerUnit;
    s.weightPerBox = product.weightPerBox;
    s.defaultSellUnitId = product.defaultSellUnitId;
    s.defaultSellUnitCode = saleLineItemCode(product.defaultSellUnit);
    s.defaultSellUnitName = saleLineItemName(product.defaultSellUnit);
    // A missing unit gives an empty base but an unset code and name. saleDetailFromProduct turns
    // away a product lacking one of its three units before it gets here, so on that path the bases
    // come from real units.
    s.defaultSellUnitBase = product.defaultSellUnit ? product.defaultSellUnit->baseUnit : QString();
    s.defaultBuyUnitId = product.defaultBuyUnitId;
    s.defaultBuyUnitCode = saleLineItemCode(product.defaultBuyUnit);
    s.defaultBuyUnitName = saleLineItemName(product.defaultBuyUnit);
    s.defaultBuyUnitBase = product.defaultBuyUnit ? product.defaultBuyUnit->baseUnit : QString();
    s.defaultOrderUnitId = product.defaultOrderUnitId;
    s.defaultOrderUnitCode = saleLineItemCode(product.defaultOrderUnit);
    s.defaultOrderUnitName = saleLineItemName(product.defaultOrderUnit);
    s.defaultOrderUnitBase = product.defaultOrderUnit ? product.defaultOrderUnit->baseUnit
                                                      : QString();
    const SaleLineSupplier supplier = saleLineSupplierOf(product);
    // The id is the product's own field while code, name and VAT id are read from the supplier
    // record, so the id can be present when the other three are not.
    s.supplierId = product.defaultSupplierId;
    s.supplierCode = supplier.code;
    s.supplierName = supplier.companyName;
    s.supplierVatApplianceId = supplier.vatApplianceId;
    s.productDefinitionCode = product.productDefinitionCode;
    return s;
}

// The lot's product snapshot over the line's: absent values clear the
// member, but the unit ids fall to 0 and the unit bases to "".
void saleLineSnapshotFromLot(SaleDetailExtension &s, const Lot &lot)
{
    // Supplier and duration date are held by the lot itself; everything after them comes from the
    // lot's extension.
    s.supplierId = lot.supplierId;
    s.supplierCode = lot.supplierCode;
    s.supplierName = lot.supplierCompanyName;
    s.durationDate = lot.durationDate;
    // A lot without extension is treated as one with an empty extension, so the members below are
    // cleared instead of keeping values that belong to the product or lot put on the line before.
    const LotExtension e = lot.lotExtension.value_or(LotExtension{});
    s.originId = e.originId;
    s.originCode = e.originCode;
    s.originName = e.originName;
    s.brandId = e.brandId;
    s.brandCode = e.brandCode;
    s.brandName = e.brandName;
    s.categoryId = e.categoryId;
    s.categoryCode = e.categoryCode;
    s.categoryName = e.categoryName;
    s.familyId = e.familyId;
    s.familyCode = e.familyCode;
    s.familyName = e.familyName;
    s.subFamilyId = e.subFamilyId;
    s.subFamilyCode = e.subFamilyCode;
    s.subFamilyName = e.subFamilyName;
    s.workshopId = e.workshopId;
    s.workshopCode = e.workshopCode;
    s.workshopName = e.workshopName;
    s.tariffSegmentId = e.tariffSegmentId;
    s.tariffSegmentCode = e.tariffSegmentCode;
    s.tariffSegmentName = e.tariffSegmentName;
    s.durationType = e.durationType;
    s.durationManagement = e.durationManagement;
    s.durationApplication = e.durationApplication;
    // Rewrapped by hand so that the number becomes a qint64 while an absent value stays absent.
    s.durationComputation = e.durationComputation ? std::optional<qint64>(*e.durationComputation)
                                                  : std::nullopt;
    s.tarePerBox = e.tarePerBox;
    s.unitPerBox = e.unitPerBox;
    s.weightPerUnit = e.weightPerUnit;
    s.weightPerBox = e.weightPerBox;
    s.defaultSellUnitId = e.defaultSellUnitId;
    s.defaultSellUnitCode = e.defaultSellUnitCode;
    s.defaultSellUnitName = e.defaultSellUnitName;
    s.defaultSellUnitBase = e.defaultSellUnitBase;
    s.defaultBuyUnitId = e.defaultBuyUnitId;
    s.defaultBuyUnitCode = e.defaultBuyUnitCode;
    s.defaultBuyUnitName = e.defaultBuyUnitName;
    s.defaultBuyUnitBase = e.defaultBuyUnitBase;
    s.defaultOrderUnitId = e.defaultOrderUnitId;
    s.defaultOrderUnitCode = e.defaultOrderUnitCode;
    s.defaultOrderUnitName = e.defaultOrderUnitName;
    s.defaultOrderUnitBase = e.defaultOrderUnitBase;
}

// The warehouse's last inventory in the first stock row of that warehouse.
std::optional<ZavoDateTime> saleLineInventoryIn(const std::optional<QList<Stock>> &stocks,
                                                const std::optional<qint64> &warehouseId)
{
    if (!stocks)
        return std::nullopt;
    // The first row of the warehouse decides, even when it has no inventory date: later rows of
    // the same warehouse are not tried. An unset warehouse id does not match a row whose id is
    // set.
    for (const Stock &stock : *stocks)
        if (stock.warehouseId == warehouseId)
            return stock.lastInventoryDate;
    return std::nullopt;
}

} // namespace

bool SaleFunctionHelper::isConfirmed(const SaleDetailChangeNotifier &editState)
{
    return editState.object() && editState.object()->status == u"C";
}

bool SaleFunctionHelper::hasDefaultUnits(const Product &product)
{
    // Tests the loaded unit records, not their ids: a product carrying only defaultSellUnitId is
    // refused.
    return product.defaultSellUnit && product.defaultOrderUnit && product.defaultBuyUnit;
}

// Works in four steps: status from the header, price from the tariff or the last sale, then the
// order layer and the line with its snapshot, and last the translated labels. Nothing is sent or
// stored; the line is returned by value and editState is only read.
std::optional<SaleDetail> SaleFunctionHelper::saleDetailFromProduct(
    const SaleDetailChangeNotifier &editState,
    const Product &product,
    const std::optional<TariffProduct> &tariffProduct,
    std::optional<double> lastSoldPrice)
{
    // Checked first because the header is dereferenced just below.
    if (!editState.object() || !hasDefaultUnits(product))
        return std::nullopt;
    const SaleHeader &header = *editState.object();
    // A "Q" header gives "Q" and a "C" header gives "C"; any other header status gives an "N"
    // line.
    const QString status = header.status == u"Q" ? QStringLiteral("Q")
                           : isConfirmed(editState) ? QStringLiteral("C")
                                                    : QStringLiteral("N");

    double price = 0;
    // The last sold price counts only for a product outside the tariff. With lastSoldPrice 12.5
    // and no tariffProduct the price is 12.5; with a tariffProduct the 12.5 is ignored and the
    // engine decides.
    if (tariffProduct || !lastSoldPrice) {
        TariffPricingOptions options;
        // The options and the arguments below borrow pointers into editState and the parameters,
        // with null for whatever is absent, so they must not be kept beyond the call.
        options.customer = editState.customer ? &*editState.customer : nullptr;
        options.marginCostBase = editState.marginCostBase;
        // When the engine finds no final price the new line starts at 0.
        // updateCurrentOrderDetailFromLot differs: there the line already has a price and keeps
        // it.
        price = TariffHelper::computeTariff(editState.conditionalPricesOrEmpty(),
                                            product,
                                            tariffProduct ? &*tariffProduct : nullptr,
                                            editState.tariff ? &*editState.tariff : nullptr,
                                            options)
                    .finalPrice.value_or(0.0);
    } else {
        price = *lastSoldPrice;
    }

    SaleOrderDetail order;
    document_line::startOrdered(order, product);
    order.warehouseId = product.defaultWarehouseId;
    order.warehouse = product.defaultWarehouse;

    SaleDetail line;
    // Goes before the assignments below, so that the values set here win over anything it put in
    // the same fields.
    document_line::startProductLine(line, product, status);
    line.preparationInstructions1 = product.preparationInstructions1;
    line.preparationInstructions2 = product.preparationInstructions2;
    line.purchasePrice = saleLinePurchasePrice(product, editState.marginCostBase);
    line.priceEntry = price;
    line.priceBase = 0;
    line.amountExcludingTax = 0;
    line.productVatApplianceId = product.vatApplianceId;
    line.detailExtension = saleLineSnapshotOf(product);
    // Attached whatever the status, so a quote or a confirmed line carries an order layer as well.
    line.orderDetail = order;
    line.warehouse = product.defaultWarehouse;

    // Comes last so that a translation replaces the labels already on the line. Both labels are
    // taken from the first entry in the document's language, so the pair is never mixed between
    // languages; without such an entry they stay as they are.
    if (header.docLanguageIdentifier && product.productTrads) {
        for (const ProductTrad &trad : *product.productTrads) {
            if (trad.langIdentifier == *header.docLanguageIdentifier) {
                line.label1 = trad.label1;
                line.label2 = trad.label2;
                break;
            }
        }
    }
    return line;
}

QFuture<SaleFunctionHelper::LastSoldPriceRead> SaleFunctionHelper::loadLastSoldPrice(
    QWidget *context,
    const SaleDetailChangeNotifier &editState,
    const std::optional<TariffProduct> &tariffProduct,
    qint64 productId)
{
    // 0 stands both for no open document and for a document without customer; either way there is
    // nobody to look up a price for.
    const qint64 customerId = editState.object() ? editState.object()->customerId : 0;
    // Answers with an already finished future holding no price and unread false, so callers chain
    // on it just as they do after a real request.
    if (!editState.useLastEnteredPrice || tariffProduct || customerId == 0)
        return QtFuture::makeReadyFuture(LastSoldPriceRead());
    QPointer<QWidget> guard(context);
    return SaleService::getLastPrice(customerId, productId)
        .then([guard](const ZavoResponseDTO<double> &answer) {
            // A failed read would price the line by the tariff as if the
            // customer had never bought the product.
            const bool unread = ApiHelpers::readOutcome(answer) == ApiHelpers::ReadOutcome::failed;
            // `unread` is also the notify argument, so a failed read is announced while an answer
            // that merely holds no price passes silently.
            const auto price = ApiHelpers::readResponse(answer, guard.data(), false, unread).result();
            // A missing price with unread false means there is no last price and the tariff may be
            // used; with unread true the caller cannot tell and should not price the line as if
            // there were none.
            return LastSoldPriceRead{price, unread};
        });
}

void SaleFunctionHelper::updateCurrentOrderDetailFromLot(
    const SaleDetailChangeNotifier &editState,
    const Lot &lot,
    SaleDetail &line,
    const std::optional<TariffProduct> &tariffProduct,
    bool replaceProduct)
{
    // Without a document the line is left wholly untouched, its lot included.
    if (!editState.object())
        return;
    // By default the line keeps its product id, code and labels, and only the lot, warehouse,
    // snapshot and prices follow the new lot.
    if (replaceProduct) {
        line.productId = lot.productId;
        line.productCode = lot.productCode;
        line.label1 = lot.label1;
        line.label2 = lot.label2;
    }
    line.lot = lot;
    line.lotId = lot.id;
    line.lotCode = lot.lotCode;
    // The warehouse follows the lot. A lot without stock rows clears it, as keeping the former one
    // would tie the line to a warehouse that came from another lot.
    if (lot.stocks && !lot.stocks->isEmpty()) {
        line.warehouseId = lot.stocks->first().warehouseId;
        line.warehouse = lot.stocks->first().warehouse;
    } else {
        line.warehouseId.reset();
        line.warehouse.reset();
    }
    // Only an existing snapshot is overwritten; a line without one does not gain one here.
    if (line.detailExtension)
        saleLineSnapshotFromLot(*line.detailExtension, lot);

    // The price is worked out again when there is no tariff at all, or when the tariff is of type
    // "COEF" with reference "DYNAMIC". Under a "COEF" tariff with another reference, choosing a
    // lot leaves the entered price alone.
    const bool dynamicTariff = !editState.tariff
                               || (editState.tariff->type == u"COEF"
                                   && editState.tariff->reference == QStringLiteral("DYNAMIC"));
    if (dynamicTariff && line.product) {
        TariffPricingOptions options;
        options.customer = editState.customer ? &*editState.customer : nullptr;
        options.customerIncluded = editState.customerIncluded();
        // What sets this pricing apart from the one in saleDetailFromProduct: the engine is given
        // the lot, and also whether the customer is included.
        options.lot = &lot;
        options.marginCostBase = editState.marginCostBase;
        const auto price = TariffHelper::computeTariff(editState.conditionalPricesOrEmpty(),
                                                       *line.product,
                                                       tariffProduct ? &*tariffProduct : nullptr,
                                                       editState.tariff ? &*editState.tariff
                                                                        : nullptr,
                                                       options)
                               .finalPrice;
        // No final price keeps the price already on the line instead of putting it to 0.
        if (price)
            line.priceEntry = price;
    }
    // Outside the block above on purpose of the calculation: the cost depends on the lot under
    // every tariff, so it is refreshed even when the selling price is not. customerIncluded picks
    // the lot price with tax, otherwise the one without tax is used, and both are brought to the
    // sell unit.
    line.purchasePrice = lotPricePerSellUnit(lot,
                                             editState.customerIncluded()
                                                 ? lot.priceExcludingVatIncludingTax
                                                 : lot.priceExcludingVatAndTax);
}

std::optional<ZavoDateTime> SaleFunctionHelper::getLastInventoryDate(const SaleDetail &line,
                                                                     const QString &status)
{
    // A batch-managed product's stock is read on the product; any other on the lot.
    const bool byProduct = line.detailExtension && line.detailExtension->batchManagement;
    // Both dates are looked up first and the layer picks between them afterwards, so that an
    // ordered line can fall back to its own date.
    std::optional<ZavoDateTime> own;
    std::optional<ZavoDateTime> ordered;
    if (byProduct) {
        own = saleLineInventoryIn(line.product ? line.product->stocks : std::nullopt,
                                  line.warehouseId);
        if (line.orderDetail && line.orderDetail->product)
            ordered = saleLineInventoryIn(line.orderDetail->product->stocks, line.warehouseId);
    } else {
        own = saleLineInventoryIn(line.lot ? line.lot->stocks : std::nullopt, line.warehouseId);
        if (line.orderDetail && line.orderDetail->lot)
            ordered = saleLineInventoryIn(line.orderDetail->lot->stocks, line.warehouseId);
    }
    // A text other than the three layers, such as an empty one or "R", defers to the line's own
    // status.
    const QString layer = (status == u"Q" || status == u"N" || status == u"C") ? status
                                                                                : line.status;
    if (layer == u"Q")
        return std::nullopt;
    // An ordered line whose order layer gives no date, for want of a matching stock row or of a
    // date in it, shows its own.
    if (layer == u"N")
        return ordered ? ordered : own;
    return own;
}

bool SaleFunctionHelper::offCatalogBlocks(const SaleDetailChangeNotifier &editState,
                                          const Product &product,
                                          const std::optional<TariffProduct> &tariffProduct)
{
    // The rule concerns products outside a tariff: without a tariff there is nothing to be outside
    // of, and a product with a tariff entry is in it.
    if (!editState.tariff || tariffProduct)
        return false;
    const QString &mode = editState.tariff->offCatalogMode;
    if (mode == u"ALLOWED")
        return false;
    // The condition is searched for only in this mode. Any mode other than "ALLOWED" and
    // "PERMISSIVE", an unknown or empty one included, falls through to the refusal, so a new
    // lenient mode needs its own branch here.
    if (mode == u"PERMISSIVE"
        && TariffHelper::hasApplicableCondition(editState.conditionalPricesOrEmpty(),
                                                editState.customer ? &*editState.customer
                                                                   : nullptr,
                                                product))
        return false;
    return true;
}

bool SaleFunctionHelper::isOffCatalogBlocked(QWidget *context,
                                             const SaleDetailChangeNotifier &editState,
                                             const Product &product,
                                             const std::optional<TariffProduct> &tariffProduct)
{
    // The notification is shown on each refused call, so code that merely tests products, for
    // instance while filtering a list, should call offCatalogBlocks.
    if (!offCatalogBlocks(editState, product, tariffProduct))
        return false;
    DialogHelper::showNotification(context, kOffCatalogRefusal, ToastKind::error);
    return true;
}

} // namespace zavo
