/*
 * Loads a sales line into a working copy, derives its price and amount, checks it and sends it to
 * the server. A saved line's ordered or quoted layer is first copied over the line's own values,
 * and the calculations then read that copy. Changes follow one path: alter m_detail, call
 * recompute() for the net price and amount, write the fields, then mark the line dirty. The field
 * writes come after recompute() because they show its stored results. A second, untouched copy of
 * the line serves revert() and is replaced by the server's answer after a successful save.
 */
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"

#include "extensions/num_extensions.h"
#include "extensions/zavo_double_extension.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/change_answer.h"
#include "helpers/discount_range.h"
#include "helpers/document_line_fields.h"
#include "helpers/sale_function_helper.h"
#include "helpers/tariff/zavo_tariff_helper.h"
#include "helpers/tariff_helper.h"
#include "l10n/tx.h"
#include "models/product/product_quantity_helper.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "services/sale/sale_service.h"

#include <algorithm>

namespace zavo {

namespace {

double zeroIfAbsent(const std::optional<double> &value)
{
    return value.value_or(0.0);
}

// The quantities, prices and packaging of the layer (ordered or quoted) the
// line is edited in.
template<class Layer>
void takeLayerValues(SaleDetail &line, const Layer &layer)
{
    // Ordered and quoted layers are different types that share these member names, hence the
    // template. A member added to the layers must be copied here too, or the editor goes on
    // showing the line's own value.
    document_line::takeQuantitiesAndPrice(line, layer);
    line.tare = layer.tare;
    line.waste = layer.waste;
    line.isNetWeightPrice = layer.isNetWeightPrice;
    line.purchasePrice = layer.purchasePrice;
    line.detailExtension = layer.detailExtension;
}

} // namespace

// The id of 0 marks a line the server does not know yet. awaitingProduct(),
// applyNetWeightBillingDefault(), revert() and save() all branch on it, so it must stay 0 until a
// creation has been answered.
SaleDetail SaleLineEditor::blankLine(qint64 headerId)
{
    SaleDetail line;
    line.entryMode = QStringLiteral("UNIT");
    line.headerId = headerId;
    line.id = 0;
    line.lineType = QStringLiteral("P");
    line.productCode = QString();
    line.status = QStringLiteral("N");
    line.statusOrigin = QString();
    return line;
}

// Leaves m_savedDetail unset: the two factories fill it, which is why they are the way to obtain
// an editor. The fields and the notifier are kept as plain pointers and must outlive the editor.
SaleLineEditor::SaleLineEditor(bool confirmationMode,
                               SaleLineFields &fields,
                               SaleDetailChangeNotifier &notifier,
                               bool tareEnabled,
                               SaleDetail line)
    : m_notifier(&notifier)
    , m_confirmationMode(confirmationMode)
    , m_tareEnabled(tareEnabled)
    , m_fields(&fields)
    , m_detail(std::move(line))
    , m_formatters(SaleLineFormatters::defaults())
{}

std::unique_ptr<SaleLineEditor> SaleLineEditor::forNew(bool confirmationMode,
                                                       SaleLineFields &fields,
                                                       SaleDetailChangeNotifier &notifier,
                                                       bool tareEnabled)
{
    std::unique_ptr<SaleLineEditor> editor(new SaleLineEditor(confirmationMode,
                                                              fields,
                                                              notifier,
                                                              tareEnabled,
                                                              blankLine(notifier.headerId())));
    // With the blank line as saved copy, revert() on a line that was never saved leads back to an
    // empty product line.
    editor->m_savedDetail = editor->m_detail.clone();
    return editor;
}

std::unique_ptr<SaleLineEditor> SaleLineEditor::forExisting(bool confirmationMode,
                                                            SaleLineFields &fields,
                                                            const SaleDetail &line,
                                                            SaleDetailChangeNotifier &notifier,
                                                            bool tareEnabled)
{
    std::unique_ptr<SaleLineEditor> editor(
        new SaleLineEditor(confirmationMode, fields, notifier, tareEnabled, line.clone()));
    // The saved copy is taken from the line as received, before loadExisting() changes the working
    // one. In tare mode loading adds the tare to the weight; a copy taken afterwards would get the
    // tare added a second time when revert() loads it again.
    editor->m_savedDetail = line.clone();
    editor->loadExisting();
    return editor;
}

QString SaleLineEditor::missingUnitsMessage()
{
    return tx("This product lacks a default sell, order or buy unit: it cannot be entered.",
              "Cet article n'a pas toutes ses unités par défaut (vente, commande, achat) : "
              "saisie impossible.");
}

QString SaleLineEditor::missingProductMessage()
{
    return tx("The line has no product.", "La ligne n'a pas d'article.");
}

// ---- loading ----------------------------------------------------------------

void SaleLineEditor::loadExisting()
{
    // Picks the layer by status: "N" reads the ordered values, "Q" the quoted ones. With another
    // status, or when the layer is absent, the line's own values are kept as they are.
    SaleDetail &d = m_detail;
    if (d.status == u"N" && d.orderDetail) {
        const SaleOrderDetail &o = *d.orderDetail;
        takeLayerValues(d, o);
        // The lot the line lists: the ordered one, else the line's own.
        if (o.lotId) {
            d.lot = o.lot;
            d.lotId = o.lotId;
            d.lotCode = o.lotCode;
        }
        // Unlike the lot, the warehouse is taken from the order even when the order has none, so
        // the line's own warehouse does not show through.
        d.warehouseId = o.warehouseId;
        d.warehouse = o.warehouse;
    } else if (d.status == u"Q" && d.quoteDetail) {
        takeLayerValues(d, *d.quoteDetail);
        // A line edited in its quoted layer carries neither lot nor warehouse, so whatever the
        // line itself held is dropped.
        d.lotId.reset();
        d.lotCode.reset();
        d.warehouseId.reset();
        d.warehouse.reset();
    }
    // The formatters must be set before the weight is converted, because weighed() rounds to their
    // decimals. A stored net weight of 10 with a tare of 0.5 becomes a working weight of 10.5;
    // derivePayload() takes the tare off again.
    m_formatters = SaleLineFormatters::fromDetail(d);
    if (m_tareEnabled)
        d.weight = weighed(zeroIfAbsent(d.weight) + zeroIfAbsent(d.tare)); // the field holds the gross
    // On a saved line, a leading asterisk in the product code is what tells a comment from a
    // product line.
    m_isComment = d.productCode.startsWith(QLatin1Char('*'));
    recompute();
    syncFields();
}

// ---- derived values ---------------------------------------------------------

const SaleDetailExtension *SaleLineEditor::extension() const
{
    return m_detail.detailExtension ? &*m_detail.detailExtension : nullptr;
}

bool SaleLineEditor::awaitingProduct() const
{
    return m_detail.id == 0 && !m_detail.productId && !m_isComment;
}

bool SaleLineEditor::hasNetWeightBilling() const
{
    const SaleDetailExtension *e = extension();
    return e && e->defaultSellUnitBase == u"W" && e->productDefinitionCode == QStringLiteral("FISH");
}

// The first NET_WEIGHT_BILL attribute found under a FISH_BILLING model decides, even when its
// value is false or absent; later ones are not looked at. Without a customer, attributes or a
// match the answer is false.
bool SaleLineEditor::customerInvoicesOnNetWeight() const
{
    if (!m_notifier->customer || !m_notifier->customer->customerAttributeModels)
        return false;
    for (const CustomerAttributeModel &model : *m_notifier->customer->customerAttributeModels) {
        if (model.code != u"FISH_BILLING")
            continue;
        if (!model.customerAttributes)
            continue;
        for (const CustomerAttribute &attribute : *model.customerAttributes)
            if (attribute.code == u"NET_WEIGHT_BILL")
                return attribute.customerAttributeValue
                       && attribute.customerAttributeValue->valueBool.value_or(false);
    }
    return false;
}

// The whole-box test comes before the unit bases and overrides them. For a splitable product
// ordered by "B" and sold by "W", the target is the boxes while ordering and the weight in
// confirmation mode. An unknown base, or a line without product data, falls back to the weight.
SaleLineQuantity SaleLineEditor::quantityField() const
{
    const SaleDetailExtension *e = extension();
    if (!e)
        return SaleLineQuantity::weight;
    if (!e->splitable)
        return SaleLineQuantity::box; // sold in whole boxes
    const QString &base = m_confirmationMode ? e->defaultSellUnitBase : e->defaultOrderUnitBase;
    if (base == u"B")
        return SaleLineQuantity::box;
    if (base == u"U")
        return SaleLineQuantity::unit;
    if (base == u"V")
        return SaleLineQuantity::volume;
    return SaleLineQuantity::weight;
}

std::optional<double> SaleLineEditor::targetQuantity() const
{
    switch (quantityField()) {
    case SaleLineQuantity::box:
        return m_detail.box;
    case SaleLineQuantity::unit:
        return m_detail.unit;
    case SaleLineQuantity::volume:
        return m_detail.volume;
    case SaleLineQuantity::weight:
        break;
    }
    return m_detail.weight;
}

// A volume has no formatter of its own here and is shown with the decimals of the weight.
const ZavoNumberTextInputFormatter &SaleLineEditor::targetQuantityFormatter() const
{
    switch (quantityField()) {
    case SaleLineQuantity::box:
        return m_formatters.boxFormatter;
    case SaleLineQuantity::unit:
        return m_formatters.unitFormatter;
    case SaleLineQuantity::weight:
    case SaleLineQuantity::volume:
        break;
    }
    return m_formatters.weightFormatter;
}

// Spreads a price set on the net weight over the weight and its waste. With a price of 10, a
// weight of 8 and a waste of 2, the result is 10 * 8 / 10 = 8. Without net weight pricing, or when
// both weights are 0, the entered price is just rounded, to 3 decimals if the line sets none.
// applyGrossUnitPrice() is the inverse.
double SaleLineEditor::grossUnitPrice() const
{
    double price = zeroIfAbsent(m_detail.priceEntry);
    const double weight = zeroIfAbsent(m_detail.weight);
    const double waste = zeroIfAbsent(m_detail.waste);
    if (m_detail.isNetWeightPrice && weight + waste > 0)
        price = price * weight / (weight + waste);
    const int decimals = int(m_detail.priceDecimal.value_or(3));
    return ZavoTariffHelper::roundSignificant(price, decimals, decimals);
}

// Absent values count as 0, so two snapshots are equal when a quantity merely went from absent to
// 0. The order of the values matters only in that both snapshots share it.
QList<double> SaleLineEditor::quantitySnapshot() const
{
    return {zeroIfAbsent(m_detail.box),
            zeroIfAbsent(m_detail.unit),
            zeroIfAbsent(m_detail.weight),
            zeroIfAbsent(m_detail.tare),
            zeroIfAbsent(m_detail.waste),
            zeroIfAbsent(m_detail.volume)};
}

// A prepared back-order takes precedence over the status: a line read as "R" stops being a
// remainder line once a partial back-order is pending.
bool SaleLineEditor::isRemainderLine() const
{
    if (pendingRemainder)
        return pendingRemainder->isTotal;
    return m_detail.status == u"R";
}

bool SaleLineEditor::needsResetBeforeTotal() const
{
    return pendingRemainder && pendingRemainder->isTotal && m_detail.status != u"R";
}

// ---- recomputation and fields ---------------------------------------------------

double SaleLineEditor::pricedQuantity() const
{
    // The helper's quantity stands unless a weight base overrides it. The buy unit is tested
    // first, so goods bought by weight are priced on weight whatever their sell unit. In tare
    // mode, a working weight of 10.5 with a tare of 0.5 and a waste of 2 gives 10 + 2 = 12, or 10
    // when the price is set on the net weight.
    double quantity = SaleFunctionHelper::getSaleDetailSellQuantity(m_detail, QStringLiteral("C"))
                          .value_or(0.0);
    const SaleDetailExtension *e = extension();
    const bool soldByWeight = e && e->defaultSellUnitBase == u"W";
    const bool boughtByWeight = e && e->defaultBuyUnitBase == u"W";
    if (boughtByWeight) {
        quantity = m_tareEnabled ? netWeight() : zeroIfAbsent(m_detail.weight);
        if (!m_detail.isNetWeightPrice)
            quantity += zeroIfAbsent(m_detail.waste);
    } else if (soldByWeight && m_tareEnabled) {
        // The working weight is gross in tare mode; the tare is not sold.
        quantity = netWeight();
    }
    return quantity;
}

void SaleLineEditor::recompute()
{
    // The net price comes first because the amount is built on it. Nothing is written to the
    // fields here; callers follow up with syncFields() or syncComputedFields().
    m_netUnitPrice
        = SaleFunctionHelper::getSaleDetailNetPrice(m_detail, QStringLiteral("C")).value_or(0.0);
    m_lineAmount = ZavoDoubleExtension::amountRounding(pricedQuantity() * m_netUnitPrice);
}

void SaleLineEditor::syncFields()
{
    SaleLineFields &f = *m_fields;
    const SaleDetail &d = m_detail;
    f.code.setText(d.productCode);
    f.label1.setText(d.label1.value_or(QString()));
    f.label2.setText(d.label2.value_or(QString()));
    f.preparationInstructions1.setText(d.preparationInstructions1.value_or(QString()));
    f.lotCode.setText(d.lotCode.value_or(QString()));
    f.warehouse.setText(d.warehouse ? d.warehouse->name : QString());
    f.box.setText(NumExtensions::plainText(zeroIfAbsent(d.box)));
    f.unit.setText(NumExtensions::plainText(zeroIfAbsent(d.unit)));
    f.weight.setText(NumExtensions::plainText(zeroIfAbsent(d.weight)));
    f.priceEntry.setText(NumExtensions::plainText(zeroIfAbsent(d.priceEntry)));
    f.discount.setText(NumExtensions::plainText(zeroIfAbsent(d.discount)));
    // An absent purchase price leaves the field empty, whereas the quantities and prices above
    // show 0 when absent.
    f.purchasePrice.setText(d.purchasePrice ? NumExtensions::plainText(*d.purchasePrice)
                                            : QString());
    if (m_tareEnabled)
        f.tare.setText(NumExtensions::plainText(zeroIfAbsent(d.tare)));
    syncComputedFields();
}

// Refreshes the derived fields alone, so a caller that has changed one or two values need not
// rewrite the others. It shows the stored net price and amount, which are stale unless recompute()
// ran first.
void SaleLineEditor::syncComputedFields()
{
    SaleLineFields &f = *m_fields;
    const SaleDetail &d = m_detail;
    if (m_tareEnabled)
        f.netWeight.setText(NumExtensions::plainText(netWeight()));
    // Gross here means the weight plus its waste. It is a different notion from the gross of tare
    // mode, which is the weight plus its tare.
    f.grossWeight.setText(NumExtensions::plainText(weighed(zeroIfAbsent(d.weight) + zeroIfAbsent(d.waste))));
    f.targetQuantity.setText(NumExtensions::plainText(zeroIfAbsent(targetQuantity())));
    f.netUnitPrice.setText(
        ZavoDoubleExtension::toStringFromFormatter(m_netUnitPrice, m_formatters.unitPriceFormatter));
    f.grossUnitPrice.setText(
        ZavoDoubleExtension::toStringFromFormatter(grossUnitPrice(), m_formatters.unitPriceFormatter));
    f.lineAmount.setText(
        ZavoDoubleExtension::toStringFromFormatter(m_lineAmount, m_formatters.amountFormatter));
}

// The waste is a weight like the others: kept to the weight's decimals, so a
// difference of two typed weights carries no binary noise to the server.
double SaleLineEditor::wasteBetween(double gross, double weight) const
{
    return ProductQuantityHelper::round(m_formatters.weightFormatter.decimals(), gross - weight);
}

// A sum or difference of a weight and a tare, kept to the decimals they are
// typed with: 10.2 kg net and 0.1 of tare weigh 10.3 gross, not 10.299999999999999.
double SaleLineEditor::weighed(double weight) const
{
    // The finer of the two precisions wins: with 2 decimals for weights and 3 for tares, the
    // result keeps 3, so no typed digit of either is lost.
    return ProductQuantityHelper::round(std::max(m_formatters.weightFormatter.decimals(),
                                                 m_formatters.tareFormatter.decimals()),
                                        weight);
}

// Meaningful in tare mode only. Elsewhere the weight is already net and the tare would be taken
// off twice, so callers test m_tareEnabled first.
double SaleLineEditor::netWeight() const
{
    return weighed(zeroIfAbsent(m_detail.weight) - zeroIfAbsent(m_detail.tare));
}

// Pads to the formatter's fixed decimals: 2.5 with three decimals shows as 2.500.
void SaleLineEditor::showQuantity(LineField &field,
                                  double value,
                                  const ZavoNumberTextInputFormatter &formatter)
{
    field.setText(QString::number(value, 'f', formatter.decimals()));
}

// ---- line-level operations -------------------------------------------------------

std::optional<QString> SaleLineEditor::attachProduct(const Product &product,
                                                     const std::optional<TariffProduct> &tariffProduct,
                                                     std::optional<double> lastSoldPrice)
{
    // This check stays ahead of every assignment, so a refused product leaves the line, its
    // formatters and its dirty state untouched.
    if (!SaleFunctionHelper::hasDefaultUnits(product))
        return missingUnitsMessage(); // nothing taken, nothing dirty
    m_product = product;
    m_formatters = SaleLineFormatters::fromProduct(&product);
    m_isComment = false;
    if (auto line = SaleFunctionHelper::saleDetailFromProduct(*m_notifier,
                                                              product,
                                                              tariffProduct,
                                                              lastSoldPrice)) {
        line->headerId = m_notifier->headerId();
        m_detail = std::move(*line);
    }
    // Must precede recompute(), since the net weight flag changes both the priced quantity and the
    // gross unit price.
    applyNetWeightBillingDefault();
    recompute();
    syncFields();
    markDirty();
    return std::nullopt;
}

// The comment's text is stored in the product code, the line type is emptied and the attached
// product is forgotten, so no tariff price can be computed for it. The fields are cleared before
// the new values are written, not after.
void SaleLineEditor::startComment(const QString &text)
{
    m_isComment = true;
    m_product.reset();
    m_formatters = SaleLineFormatters::defaults();
    SaleDetail line = blankLine(m_notifier->headerId());
    line.lineType = QString();
    line.productCode = text.trimmed();
    m_detail = std::move(line);
    m_fields->clearAll();
    recompute();
    syncFields();
    markDirty();
}

void SaleLineEditor::applyLot(const Lot &lot,
                              const std::optional<TariffProduct> &tariffProduct,
                              bool replaceProduct)
{
    SaleFunctionHelper::updateCurrentOrderDetailFromLot(*m_notifier,
                                                        lot,
                                                        m_detail,
                                                        tariffProduct,
                                                        replaceProduct);
    recompute();
    syncFields();
    markDirty();
}

// Without a lot this does nothing, so the line is not marked dirty. Otherwise the warehouse id
// returns to the product's default, or to none without a product, while the warehouse object and
// its field are emptied.
void SaleLineEditor::clearLot()
{
    if (!m_detail.lotId)
        return;
    m_detail.lot.reset();
    m_detail.lotId.reset();
    m_detail.lotCode.reset();
    m_detail.warehouse.reset();
    m_detail.warehouseId = m_detail.product ? std::optional<qint64>(m_detail.product->defaultWarehouseId)
                                            : std::nullopt;
    m_fields->lotCode.clear();
    m_fields->warehouse.clear();
    recompute();
    syncComputedFields();
    markDirty();
}

void SaleLineEditor::applyNetWeightBillingDefault()
{
    // A saved line keeps the choice it was stored with; the customer's default applies to new
    // lines only.
    if (m_detail.id != 0)
        return;
    m_detail.isNetWeightPrice = hasNetWeightBilling() && customerInvoicesOnNetWeight();
}

void SaleLineEditor::toggleNetWeightInvoicing()
{
    // The gross price has to be read before the flag flips, because its formula depends on the
    // flag. Applying it again under the new flag changes the entered price instead, so the gross
    // price stays the same apart from rounding.
    const double gross = grossUnitPrice();
    m_detail.isNetWeightPrice = !m_detail.isNetWeightPrice;
    applyGrossUnitPrice(gross);
}

// Freeing the line sets price and discount to 0 after stashing them; charging it again restores
// them. Both branches assign both values, which is why they can be dereferenced below without a
// test.
void SaleLineEditor::toggleIsFree()
{
    const bool free = !m_detail.isFree;
    if (free) {
        stashedPriceEntry = m_detail.priceEntry;
        stashedDiscount = m_detail.discount;
        m_detail.priceEntry = 0.0;
        m_detail.discount = 0.0;
    } else {
        double price = stashedPriceEntry.value_or(0.0);
        // A line that was already free when opened has no stash, and a stashed price of 0 is of no
        // use either. Both cases try the tariff price, and end at 0 when there is none.
        if (price == 0)
            price = computeTariffPrice().value_or(0.0);
        m_detail.priceEntry = price;
        m_detail.discount = stashedDiscount.value_or(0.0);
        stashedPriceEntry.reset();
        stashedDiscount.reset();
    }
    m_detail.isFree = free;
    m_fields->priceEntry.setText(NumExtensions::plainText(*m_detail.priceEntry));
    m_fields->discount.setText(NumExtensions::plainText(*m_detail.discount));
    recompute();
    syncComputedFields();
    markDirty();
}

// Relies on m_product, which attachProduct() sets and loading a saved line does not. Until a
// product is attached there is therefore no tariff price.
std::optional<double> SaleLineEditor::computeTariffPrice() const
{
    if (m_isComment || !m_product)
        return std::nullopt;
    TariffPricingOptions options;
    options.customer = m_notifier->customer ? &*m_notifier->customer : nullptr;
    options.marginCostBase = m_notifier->marginCostBase;
    return TariffHelper::computeTariff(m_notifier->conditionalPricesOrEmpty(),
                                       *m_product,
                                       nullptr,
                                       m_notifier->tariff ? &*m_notifier->tariff : nullptr,
                                       options)
        .finalPrice;
}

void SaleLineEditor::applyGrossUnitPrice(double price)
{
    const double weight = zeroIfAbsent(m_detail.weight);
    const double waste = zeroIfAbsent(m_detail.waste);
    // Turns the gross price back into a price on the net weight: 8 with a weight of 8 and a waste
    // of 2 is entered as 8 * 10 / 8 = 10. Without a weight the division is impossible and the
    // price is taken as given.
    if (m_detail.isNetWeightPrice && weight > 0)
        price = price * (waste + weight) / weight;
    const int decimals = int(m_detail.priceDecimal.value_or(3));
    m_detail.priceEntry = ZavoTariffHelper::roundSignificant(price, decimals, decimals);
    m_fields->priceEntry.setText(NumExtensions::plainText(*m_detail.priceEntry));
    recompute();
    syncComputedFields();
    markDirty();
}

// Works from a fresh clone, so the saved copy survives for another revert. A saved line goes
// through loadExisting() again to rebuild its layer values and working weight. A new line also
// drops its product and comment state.
void SaleLineEditor::revert()
{
    m_detail = m_savedDetail.clone();
    pendingRemainder.reset();
    stashedPriceEntry.reset();
    stashedDiscount.reset();
    m_fields->clearAll();
    if (m_detail.id != 0) {
        loadExisting();
    } else {
        m_product.reset();
        m_formatters = SaleLineFormatters::defaults();
        m_isComment = false;
        recompute();
        syncFields();
    }
    markClean();
}

// ---- validation, payload and save ---------------------------------------------------

// The document as it is now, not the status the line was read with: a quote
// turned into an order while the editor stayed open takes order lines.
bool SaleLineEditor::onQuote() const
{
    if (const auto &document = m_notifier->object())
        return ArrivalFunctionHelper::isQuote(document->status);
    // Reached when the notifier holds no document; the line's own status then decides.
    return m_detail.status == u"Q";
}

// A pending "CREATE" back-order and a line wholly in back-order are exempt. A partial "UPDATE" is
// not, and still needs its lot.
bool SaleLineEditor::isLotRequired() const
{
    const SaleDetailExtension *e = extension();
    return m_confirmationMode && !m_isComment && !onQuote() && e && e->batchManagement
           && !(pendingRemainder && pendingRemainder->action == u"CREATE") && !isRemainderLine();
}

bool SaleLineEditor::isLotRequiredAndEmpty() const
{
    return isLotRequired() && !m_detail.lotId;
}

// The order of the list matters to whoever shows the first error. Later checks are prepended, so a
// line failing on lot, discount and quantity reports quantity, then discount, then lot. A comment
// line passes every check.
QList<LineValidationError> SaleLineEditor::validate() const
{
    QList<LineValidationError> errors;
    if (isLotRequiredAndEmpty())
        errors.append({QStringLiteral("lot_required"), QStringLiteral("lot")});
    const double price = zeroIfAbsent(m_detail.priceEntry);
    // The discount is a percentage: a price of 10 with a discount of 100 gives a net of 0, which
    // is refused unless the line is marked free or the document does not let lines be free.
    const double net = price - zeroIfAbsent(m_detail.discount) * price / 100.0;
    if (!m_isComment && net < 0)
        errors.append({QStringLiteral("negative_price"), QStringLiteral("unitPrice")});
    else if (m_notifier->canSetIsFreeInLine && !m_isComment && !m_detail.isFree && net == 0)
        errors.append({QStringLiteral("zero_price_not_free"), QStringLiteral("unitPrice")});
    if (!m_isComment && !isDiscountInRange(zeroIfAbsent(m_detail.discount)))
        errors.prepend({QStringLiteral("discount_out_of_range"), QStringLiteral("discount")});
    // A product line carries goods, counted in the unit it is priced on; a
    // line all of whose goods wait in back-order carries none.
    if (!m_isComment && !isRemainderLine()) {
        // Two different failures: either the line has no goods at all, or it has some but none in
        // the unit that sets its price, such as boxes typed for a product sold by weight whose
        // weight is still 0.
        if (document_line::carriesNothing(m_detail))
            errors.prepend({QStringLiteral("quantity_required"), QStringLiteral("quantity")});
        else if (pricedQuantity() == 0)
            errors.prepend({QStringLiteral("priced_quantity_required"), QStringLiteral("quantity")});
    }
    return errors;
}

// Matches the field names that validate() writes. A check reporting a new name needs a branch
// here, or its refusal will have no field to focus.
LineField *SaleLineEditor::fieldInError(const LineValidationError &error) const
{
    SaleLineFields &f = *m_fields;
    if (error.field == u"lot")
        return &f.lotCode;
    if (error.field == u"unitPrice")
        return &f.priceEntry;
    if (error.field == u"discount")
        return &f.discount;
    if (error.field != u"quantity")
        return nullptr;
    switch (quantityField()) {
    case SaleLineQuantity::box:
        return &f.box;
    case SaleLineQuantity::weight:
        return &f.weight;
    case SaleLineQuantity::unit:
    case SaleLineQuantity::volume: // a bottle's volume follows its pieces
        return &f.unit;
    }
    return nullptr;
}

QString SaleLineEditor::pricedUnitName() const
{
    const SaleDetailExtension *e = extension();
    const QString base = e ? e->defaultSellUnitBase : QString();
    if (base == u"B")
        return tx("boxes", "colis");
    if (base == u"W")
        return tx("weight", "poids");
    return tx("pieces", "pièces"); // a bottle's volume too: it follows its pieces
}

QString SaleLineEditor::quantityRefusal(const LineValidationError &error) const
{
    const QString code = m_detail.productCode;
    if (error.code == u"quantity_required")
        return document_line::nothingMessage(code);
    return tx("The line of %1 is priced on its %2, which is 0: type them.",
              "La ligne de %1 est facturée sur ses %2, à 0 : saisissez-les.")
        .arg(code, pricedUnitName());
}

// Converts the working values into what the server stores without changing the editor, so a failed
// save leaves the entry as it was.
SaleLinePayload SaleLineEditor::derivePayload() const
{
    const SaleDetail &d = m_detail;
    SaleLinePayload p;
    // Outside tare mode the weight is already net and the stored tare stays.
    double tare = zeroIfAbsent(d.tare);
    double box = zeroIfAbsent(d.box);
    double unit = zeroIfAbsent(d.unit);
    double weight = zeroIfAbsent(d.weight);
    double volume = zeroIfAbsent(d.volume);
    // In confirmation mode a line already in back-order stays "R" and any other becomes "C".
    // Outside it, the document's present state chooses between quote and order.
    if (m_confirmationMode)
        p.status = d.status == u"R" ? QStringLiteral("R") : QStringLiteral("C");
    else
        p.status = onQuote() ? QStringLiteral("Q") : QStringLiteral("N");
    const bool total = pendingRemainder && pendingRemainder->isTotal;
    // A back-order being created or updated overrides the status chosen above, in either mode: "R"
    // when it takes the whole line, "C" when part of it is delivered.
    if (pendingRemainder
        && (pendingRemainder->action == u"CREATE" || pendingRemainder->action == u"UPDATE")) {
        p.status = total ? QStringLiteral("R") : QStringLiteral("C");
        // The tare is zeroed with the rest; otherwise the subtraction below would send a negative
        // weight in tare mode.
        if (total)
            tare = box = unit = weight = volume = 0;
    }
    p.tare = tare;
    p.box = box;
    p.unit = unit;
    // The reverse of the conversion made on loading: a working weight of 10.5 with a tare of 0.5
    // is sent as 10, next to that tare.
    p.weight = m_tareEnabled ? weighed(weight - tare) : weight;
    p.volume = volume;
    if (hasNetWeightBilling())
        p.waste = zeroIfAbsent(d.waste);
    // A line that goes entirely into back-order is sent without a lot.
    if (!total)
        p.lotId = d.lotId;
    p.warehouseId = d.warehouseId;
    if (const SaleDetailExtension *e = extension()) {
        p.supplierId = e->supplierId;
        p.originId = e->originId;
    }
    p.priceEntry = zeroIfAbsent(d.priceEntry);
    p.discount = zeroIfAbsent(d.discount);
    p.isNetWeightPrice = d.isNetWeightPrice;
    p.isFree = d.isFree;
    p.label1 = d.label1.value_or(QString());
    p.label2 = d.label2.value_or(QString());
    p.preparationInstructions1 = d.preparationInstructions1;
    p.preparationInstructions2 = d.preparationInstructions2;
    if (m_isComment)
        p.commentCode = d.productCode;
    p.purchasePrice = d.purchasePrice;
    p.remainder = pendingRemainder;
    p.parts = d.parts;
    return p;
}

QFuture<LineSaveResult> SaleLineEditor::save()
{
    const SaleLinePayload payload = derivePayload();
    const qint64 productId = m_detail.productId.value_or(0);
    // Answers with a finished future, so callers handle this refusal just like a failure reported
    // by the server.
    if (!m_isComment && productId == 0)
        return QtFuture::makeReadyFuture(
            LineSaveResult{LineSaveStatus::failed, missingProductMessage()});
    const bool creating = m_detail.id == 0;
    QFuture<ZavoResponseDTO<SaleDetail>> request
        = creating
              ? SaleService::createSaleDetail(payload.toNew(m_notifier->headerId(), productId))
              : SaleService::updateSaleDetail(payload.toUpdate(m_detail.id, productId));
    // Remembers how many changes the request covers. If the count has moved from 4 to 5 when the
    // answer comes, something was entered in between and the line must stay dirty.
    const quint64 sentChanges = changeCount();
    // Passing the editor as context ties the continuation to its lifetime, so the captured pointer
    // is not used after it is destroyed.
    return request.then(this, [this, creating, sentChanges](const ZavoResponseDTO<SaleDetail> &answer) {
        // A failure returns before anything is assigned: the saved copy, the id and the dirty
        // state stay as they were, and the save can be tried again.
        if (!answer.response)
            return LineSaveResult{LineSaveStatus::failed, answer.getErrorMessage(), answer.error};
        // Another line answered must not become the one this editor saves
        // and reverts to: the work stays, to be saved again.
        if (!creating && answer.response->id != m_detail.id)
            return LineSaveResult{LineSaveStatus::failed, otherRecordAnsweredText()};
        // The answer replaces the saved copy but not the working one, which may hold newer
        // entries. On creation, the id alone is carried over to it.
        m_savedDetail = answer.response->clone();
        // The line now exists: a later save of this editor updates it.
        if (creating)
            m_detail.id = answer.response->id;
        // What was entered while the reply was awaited is still to be saved.
        if (changeCount() == sentChanges)
            markClean();
        else
            emit changed();
        return LineSaveResult{creating ? LineSaveStatus::created : LineSaveStatus::updated,
                              std::nullopt};
    });
}

} // namespace zavo

#include "moc_sale_line_editor.cpp"
