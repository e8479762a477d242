// Where a supply-input line comes from: the product (by code or picker), a
// stock lot that fixes the buy price, or a supplier whose reference price
// becomes the buy price; the VAT rates the price engine needs; and the
// switches between buy-price and sale-price entry. One lookup runs at a time.
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/sale_supply_input_view.h"

#include "components/zavo_text_form.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/sale_function_helper.h"
#include "helpers/vat_function_helper.h"
#include "l10n/tx.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/lot/lot_list_modal.h"
#include "pages/product/product_list_modal.h"
#include "pages/supplier/supplier_list_modal.h"
#include "services/app_config.h"
#include "services/product/product_service.h"
#include "services/stock/stock_service.h"
#include "services/supplier/supplier_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/zavo_theme.h"

#include <QPointer>

namespace zavo {

namespace {

// Turns a reply already received into an optional value at once. result() waits in place, so
// readResponse() has to be finished when it returns: a future still pending would hold the calling
// thread here. An empty value does not say why; callers that must tell a failed read from an
// unknown code ask readOutcome() as well.
template<class T>
std::optional<T> sourcingRead(const ZavoResponseDTO<T> &reply, QWidget *context, bool notify)
{
    return ApiHelpers::readResponse(reply, context, false, notify).result();
}

QFuture<void> sourcingDone()
{
    return QtFuture::makeReadyFuture();
}

// Spaces alone count as blank, so "   " starts no lookup.
bool sourcingBlank(const QString &code)
{
    return code.trimmed().isEmpty();
}

// Why the price cannot be entered including tax: a rate that could not be
// read is not a pair of regimes without one.
QString noSupplierRateText(bool unread)
{
    if (unread)
        return tx("The VAT rate could not be read: the price cannot be entered including tax.",
                  "Le taux de TVA n'a pas pu être lu : impossible de saisir le prix en TTC.");
    return tx("No VAT rate between this supplier and this product: the price cannot be entered including tax.",
              "Aucun taux de TVA entre ce fournisseur et cet article : impossible de saisir le prix en TTC.");
}

// Opens a picker list in the editor's dialog style.
QFuture<std::optional<QVariant>> sourcingDialog(QWidget *context, const QString &title, QWidget *list,
                                                double heightCut = 0)
{
    // heightCut shortens the list below the usual modal height; the supplier picker passes a
    // scaled 200, the others keep the default 0. The size is set as a minimum, so the list can
    // still grow.
    QSizeF size = ZavoTheme::getModalContentSize(context);
    size.setHeight(size.height() - heightCut);
    list->setMinimumSize(size.toSize());
    CustomDialogOptions options;
    options.contentPadding = QMargins();
    return DialogHelper::customDialog(context, new ZavoDialogModalHeader(title), list, options);
}

} // namespace

// Without a provider the result is marked unread, not merely empty: an empty line that was read
// means a product outside the tariff, and callers would go on to price it as such.
QFuture<sale_line_reads::TariffLineRead> SaleSupplyInputView::loadTariffLine(qint64 productId)
{
    if (!m_provider)
        return QtFuture::makeReadyFuture(sale_line_reads::TariffLineRead{std::nullopt, true});
    return sale_line_reads::readTariffLine(this, *m_provider, productId);
}

// ---- product -----------------------------------------------------------------------

QFuture<void> SaleSupplyInputView::onProductSelection()
{
    // Opens only while no line is held: once a product is taken, it changes only after the current
    // line has been dropped.
    if (!m_provider || m_currentLine || m_isInvoiced)
        return sourcingDone();
    ProductListOptions options;
    options.autofocusSearch = true;
    // Search text and filters of the previous visit are restored; the user's preferred filters
    // apply only until a first set has been remembered.
    options.initialSearch = m_productSearchQuery;
    options.initialFilters = m_productSearchFilters.value_or(AppConfig::userPreferences().baseSaleProductFilters);
    options.initialPage = 1;
    options.tariff = m_provider->tariff;
    if (const auto &document = m_provider->object())
        options.customerId = document->customerId;
    // The callbacks are built before the list exists, so they share a holder that is filled once
    // it has been created. The QPointer inside turns null when the list is destroyed, which makes
    // a late close harmless.
    auto content = std::make_shared<QPointer<QWidget>>();
    QPointer<SaleSupplyInputView> self(this);
    // Run on selection and on escape alike, so either way of leaving the picker keeps the search
    // for the next opening.
    const auto remember = [self] {
        if (!self)
            return;
        self->m_productSearchQuery = self->m_productListController->getSearchQuery();
        self->m_productSearchFilters = self->m_productListController->getFilters();
    };
    options.picker = true;
    options.onSelect = [self, content, remember](const Product &product, int) {
        remember();
        if (!self)
            return;
        // The picker hands over only the code, and the product then follows the same path as a
        // typed one. The list closes when that lookup has ended, refused or not.
        self->onCodeSelection(product.code).then(self, [content] {
            if (*content)
                DialogHelper::close(content->data());
        });
    };
    options.onEscape = [content, remember] {
        remember();
        if (*content)
            DialogHelper::close(content->data());
    };
    auto *list = new ProductListModal(std::move(options), m_productListController.get());
    list->setObjectName(QStringLiteral("supplyInputProductPicker"));
    *content = list;
    return sourcingDialog(this, tx("Product selection", "Sélection article"), list)
        .then(this, [this](const std::optional<QVariant> &) {
            if (!m_provider)
                return;
            refresh();
            // Closed without a product: the code takes a typed one.
            if (!m_currentLine && !m_selectionBusy)
                afterFrame([this] { focusKey(QStringLiteral("code")); });
        });
}

// Looks up the product, then its tariff line, and builds the current line only when both were
// read. A failed read keeps the typed code so that it can be asked again; an unknown code, a
// blocked off-catalog product or a line that could not be built clears it. While m_selectionBusy
// is set, further calls return at once.
QFuture<void> SaleSupplyInputView::onCodeSelection(const QString &code)
{
    if (!m_provider || sourcingBlank(code) || m_selectionBusy)
        return sourcingDone();
    m_selectionBusy = true;
    showBusy(true);
    refresh();
    // Counterpart of the three calls above. A path that returns early while the page is still
    // there has to go through it, or m_selectionBusy would stay set and block the next lookup.
    const auto finish = [this] {
        showBusy(false);
        m_selectionBusy = false;
        refresh();
    };
    const auto refuse = [this, finish] {
        m_fields.value(QStringLiteral("code"))->setText(QString());
        focusKey(QStringLiteral("code"));
        finish();
    };
    // Trimmed for the request, so a typed " A12 " is looked up as "A12".
    return ProductService::getProduct(code.trimmed())
        .then(this,
              [this, refuse, finish](const ZavoResponseDTO<Product> &reply) -> QFuture<void> {
                  // The provider is tested again after each wait: when it has gone, the page is
                  // gone too, and the chain ends without touching fields or line.
                  if (!m_provider)
                      return sourcingDone();
                  // The outcome is asked separately because the optional below is empty both for a
                  // failed read and for a product that does not exist, and the two are handled
                  // differently.
                  const bool unread = ApiHelpers::readOutcome(reply)
                                      == ApiHelpers::ReadOutcome::failed;
                  const auto product = sourcingRead(reply, this, true);
                  if (unread) {
                      // Not an unknown code: it stays typed for Enter to ask again.
                      finish();
                      focusKey(QStringLiteral("code"));
                      return sourcingDone();
                  }
                  if (!product) {
                      refuse();
                      return sourcingDone();
                  }
                  return loadTariffLine(product->id)
                      .then(this,
                            [this, product = *product, refuse, finish](
                                const sale_line_reads::TariffLineRead &read) -> QFuture<void> {
                                if (!m_provider)
                                    return sourcingDone();
                                // A tariff line that could not be read keeps the typed code.
                                if (read.unread) {
                                    finish();
                                    focusKey(QStringLiteral("code"));
                                    return sourcingDone();
                                }
                                // Past the unread test, an empty line really means that the tariff
                                // does not hold this product; isOffCatalogBlocked() then decides
                                // whether it may be sold all the same.
                                const std::optional<TariffProduct> &tariffLine = read.line;
                                if (SaleFunctionHelper::isOffCatalogBlocked(this,
                                                                            *m_provider,
                                                                            product,
                                                                            tariffLine)) {
                                    refuse();
                                    return sourcingDone();
                                }
                                m_currentLine
                                    = SaleFunctionHelper::saleDetailFromProduct(*m_provider,
                                                                                product,
                                                                                tariffLine);
                                if (!m_currentLine) {
                                    refuse();
                                    return sourcingDone();
                                }
                                return takeProduct(product);
                            })
                      .unwrap()
                      .then(this, finish);
              })
        .unwrap();
}

// Completes a line just built from a product; m_currentLine must be set. The buy price starts from
// the reference price, fields and prices are brought up to date, and then the sale VAT rate and
// the customer's sales are loaded one after the other before the focus moves to the first label.
QFuture<void> SaleSupplyInputView::takeProduct(const Product &product)
{
    m_currentLine->purchasePrice = SupplyInputPriceEngine::referencePurchasePrice(*m_currentLine);
    // Widens the product's optional int to the type the formatters take and keeps an absent value
    // absent: 3 stays 3 and 0 stays 0, while empty is not turned into 0.
    const auto decimals = [](std::optional<int> value) {
        return value ? std::optional<qint64>(*value) : std::nullopt;
    };
    // The product's own decimals are set before setControllers() and updatePrices(), so that both
    // work with the formats of this product and not with those of the one before.
    m_engine.formatters = SupplyInputFormatters::fromDecimals(decimals(product.boxDecimal),
                                                              decimals(product.unitDecimal),
                                                              decimals(product.weightDecimal),
                                                              decimals(product.priceDecimal));
    setControllers();
    updatePrices();
    refresh();
    return resolveSaleVatRate()
        .then(this, [this] { return loadCustomerSales(); })
        .unwrap()
        .then(this, [this] {
            if (m_provider)
                afterFrame([this] { focusKey(QStringLiteral("label1")); });
        });
}

// ---- lot -----------------------------------------------------------------------------

QFuture<void> SaleSupplyInputView::onLotSelection()
{
    if (!m_currentLine || !lotMode() || m_isInvoiced)
        return sourcingDone();
    auto content = std::make_shared<QPointer<QWidget>>();
    QPointer<SaleSupplyInputView> self(this);
    LotListModalParams params;
    // The list is limited to lots of the line's product.
    params.productId = m_currentLine->productId;
    params.distinctWarehouse = true;
    params.picker = true;
    params.onSelect = [self, content](const Lot &lot, int) {
        if (!self)
            return;
        // As with products, only the code is passed on, and the list stays open until the lot
        // lookup has ended.
        self->onLotCodeSelection(lot.lotCode).then(self, [content] {
            if (*content)
                DialogHelper::close(content->data());
        });
    };
    params.onClose = [content] {
        if (*content)
            DialogHelper::close(content->data());
    };
    auto *list = new LotListModal(std::move(params));
    list->setObjectName(QStringLiteral("supplyInputLotPicker"));
    *content = list;
    // The dialog's own result is dropped: the choice was already handled in onSelect.
    return sourcingDialog(this, tx("Lot selection", "Sélection lot"), list).then([](const std::optional<QVariant> &) {});
}

void SaleSupplyInputView::clearLotSelection()
{
    // The lot leaves the line too, so that saving does not send it.
    if (m_currentLine) {
        m_currentLine->lotId.reset();
        m_currentLine->lotCode.reset();
        m_currentLine->lot.reset();
    }
    m_fields.value(QStringLiteral("lot"))->setText(QString());
    m_fields.value(QStringLiteral("unitPrice"))->setText(QString());
    focusKey(QStringLiteral("lot"));
    // Without a lot the buy price is free again: supplier choice, tax switch and price mode all
    // test this lock.
    m_lotLocked = false;
    refresh();
}

// Reads the lot by its code, then the tariff line of the lot's product, and lets the lot set the
// buy price. A blank code is the way to remove a lot. A failed read leaves the code typed and the
// line as it was, while an unknown lot empties the lot and price fields and lifts the lock.
QFuture<void> SaleSupplyInputView::onLotCodeSelection(const QString &code)
{
    if (sourcingBlank(code) || m_selectionBusy) {
        clearLotSelection();
        return sourcingDone();
    }
    if (!m_currentLine || !m_provider)
        return sourcingDone();
    m_selectionBusy = true;
    showBusy(true);
    refresh();
    const auto finish = [this] {
        m_selectionBusy = false;
        showBusy(false);
        refresh();
    };
    return StockService::getLotByCode(code.trimmed())
        .then(this,
              [this, finish](const ZavoResponseDTO<Lot> &reply) -> QFuture<void> {
                  if (!m_provider)
                      return sourcingDone();
                  const bool unread = ApiHelpers::readOutcome(reply)
                                      == ApiHelpers::ReadOutcome::failed;
                  const auto lot = sourcingRead(reply, this, true);
                  if (unread && m_currentLine) {
                      // Not an unknown lot: it stays typed for Enter to ask again.
                      finish();
                      focusKey(QStringLiteral("lot"));
                      return sourcingDone();
                  }
                  // Also reached when the line went away during the request: there is then nothing
                  // to attach the lot to.
                  if (!lot || !m_currentLine) {
                      m_fields.value(QStringLiteral("lot"))->setText(QString());
                      m_fields.value(QStringLiteral("unitPrice"))->setText(QString());
                      focusKey(QStringLiteral("lot"));
                      m_lotLocked = false;
                      finish();
                      return sourcingDone();
                  }
                  // The tariff is read for the product that the lot itself names, not for the one
                  // on the line.
                  return loadTariffLine(lot->productId)
                      .then(this,
                            [this, lot = *lot, finish](const sale_line_reads::TariffLineRead &read) {
                                if (!m_provider)
                                    return sourcingDone();
                                // A lot whose tariff line could not be read is not taken: its
                                // price would be the one of a product outside the tariff.
                                if (read.unread) {
                                    finish();
                                    focusKey(QStringLiteral("lot"));
                                    return sourcingDone();
                                }
                                // The lot has to be on the line first, because finishLot() reads
                                // the buy price and the supplier code from there.
                                applyLot(lot, read.line);
                                return finishLot();
                            })
                      .unwrap()
                      .then(this, finish);
              })
        .unwrap();
}

void SaleSupplyInputView::applyLot(const Lot &lot, const std::optional<TariffProduct> &tariffLine)
{
    if (m_provider && m_currentLine)
        SaleFunctionHelper::updateCurrentOrderDetailFromLot(*m_provider,
                                                            lot,
                                                            *m_currentLine,
                                                            tariffLine);
}

// Loads the lot's supplier and its VAT rate through the ordinary supplier lookup, then puts the
// lot's price back and locks it. With a lot price of 12.50 and a supplier reference price of
// 11.00, the lookup writes 11.00 and the line ends at 12.50 again.
QFuture<void> SaleSupplyInputView::finishLot()
{
    // The lot's own price is the line's buy price: the supplier lookup that
    // follows must not replace it by the supplier's reference price.
    const std::optional<double> lotPrice = m_currentLine->purchasePrice;
    // onSupplierCodeSelection() returns at once while a lookup is marked as running, so the flag
    // set for the lot is lowered here; otherwise the supplier would be skipped.
    m_selectionBusy = false;
    refresh();
    // A lot without a supplier code gives an empty string, for which the lookup does nothing and
    // the chain goes straight on.
    const QString supplierCode = m_currentLine->detailExtension
                                     ? m_currentLine->detailExtension->supplierCode.value_or(QString())
                                     : QString();
    return onSupplierCodeSelection(supplierCode)
        .then(this,
              [this, lotPrice]() -> QFuture<void> {
                  if (!m_provider || !m_currentLine)
                      return sourcingDone();
                  // Raised again for the VAT lookup that follows; the finish step in
                  // onLotCodeSelection() lowers it at the end.
                  m_selectionBusy = true;
                  // A lot without a price gives a buy price of 0, not the supplier's reference
                  // price left by the lookup.
                  m_currentLine->purchasePrice = lotPrice.value_or(0);
                  m_lotLocked = true;
                  // A lot fixes the buy price, so entry goes to purchase mode whatever it was
                  // before, and the lock keeps onPriceModeChanged() from leaving it.
                  m_engine.purchaseMode = true;
                  setControllers();
                  updatePrices();
                  refresh();
                  return resolveSaleVatRate().then(this, [this] {
                      if (m_provider)
                          afterFrame([this] { focusKey(QStringLiteral("label1")); });
                  });
              })
        .unwrap();
}

// ---- supplier ------------------------------------------------------------------------

QFuture<void> SaleSupplyInputView::onSupplierSelection()
{
    // With a lot locked, supplier and buy price both come from the lot, so no other supplier can
    // be picked.
    if (!m_currentLine || m_isInvoiced || m_lotLocked)
        return sourcingDone();
    EntityListOptions<Supplier> options;
    SearchFilterField field;
    field.fieldName = QStringLiteral("product");
    field.displayName = tx("Products", "Articles");
    // The list opens filtered on the code of the line's product.
    SearchFilter chip{QStringLiteral("product"), tx("Products", "Articles"), m_currentLine->productCode, true};
    options.presetFilters.append({field, chip});
    options.initialPage = 1;
    options.pageSize = 15;
    auto content = std::make_shared<QPointer<QWidget>>();
    QPointer<SaleSupplyInputView> self(this);
    options.picker = true;
    options.onSelect = [self, content](const Supplier &supplier, int) {
        if (!self)
            return;
        self->onSupplierCodeSelection(supplier.code).then(self, [content] {
            if (*content)
                DialogHelper::close(content->data());
        });
    };
    options.onEscape = [content] {
        if (*content)
            DialogHelper::close(content->data());
    };
    auto *list = new SupplierListModal(std::move(options));
    list->setObjectName(QStringLiteral("supplyInputSupplierPicker"));
    *content = list;
    return sourcingDialog(this, tx("Default supplier selection", "Sélection fournisseur par défaut"), list,
                          Scale::of(this).sh(200))
        .then([](const std::optional<QVariant> &) {});
}

// Puts the supplier on the line, takes its reference price as buy price and reads its VAT rate. An
// unknown code removes the supplier from the line. m_lotLocked is not tested here because
// finishLot() comes this way too and restores its own price afterwards.
QFuture<void> SaleSupplyInputView::onSupplierCodeSelection(const QString &code)
{
    if (!m_provider || sourcingBlank(code) || m_selectionBusy || !m_currentLine)
        return sourcingDone();
    m_selectionBusy = true;
    showBusy(true);
    refresh();
    return SupplierService::getSupplierByCode(code.trimmed())
        .then(this,
              [this](const ZavoResponseDTO<Supplier> &reply) -> QFuture<std::optional<double>> {
                  // With the page still there but no line left, the chain goes on with an empty
                  // rate, so the last step still ends the busy state.
                  if (!m_provider || !m_currentLine)
                      return QtFuture::makeReadyFuture(std::optional<double>());
                  const auto supplier = sourcingRead(reply, this, true);
                  // Created before the reference below is bound, since that reference points into
                  // the optional.
                  if (!m_currentLine->detailExtension)
                      m_currentLine->detailExtension = SaleDetailExtension();
                  SaleDetailExtension &extension = *m_currentLine->detailExtension;
                  if (!supplier) {
                      extension.supplierId.reset();
                      extension.supplierCode.reset();
                      extension.supplierName.reset();
                      extension.supplierVatApplianceId.reset();
                      m_fields.value(QStringLiteral("supplierCode"))->setText(QString());
                      return QtFuture::makeReadyFuture(m_engine.supplierVatRate);
                  }
                  extension.supplierId = supplier->id;
                  extension.supplierCode = supplier->code;
                  extension.supplierName = supplier->companyName;
                  extension.supplierVatApplianceId = supplier->vatApplianceId;
                  m_fields.value(QStringLiteral("supplierCode"))->setText(supplier->code);
                  // Computed after the supplier has been written to the line, because the line is
                  // all that referencePurchasePrice() is given.
                  m_currentLine->purchasePrice = SupplyInputPriceEngine::referencePurchasePrice(
                      *m_currentLine);
                  return lookUpVatRate(supplier->vatApplianceId,
                                       m_currentLine->productVatApplianceId);
              })
        .unwrap()
        .then(this, [this](std::optional<double> rate) {
            if (!m_provider)
                return;
            m_engine.supplierVatRate = rate;
            // Without a rate a price including tax cannot be brought back to one without, so the
            // entry returns to excluding tax and the user is told why. The test is on presence: a
            // rate of 0 is still a rate and leaves the switch on.
            if (!rate && m_engine.buyPriceTaxIncluded) {
                m_engine.buyPriceTaxIncluded = false;
                DialogHelper::showNotification(this,
                                               noSupplierRateText(m_vatRateUnread),
                                               ToastKind::error);
            }
            setControllers();
            updatePrices();
            showBusy(false);
            m_selectionBusy = false;
            refresh();
        });
}

// ---- VAT ---------------------------------------------------------------------------------

QFuture<std::optional<double>> SaleSupplyInputView::lookUpVatRate(std::optional<qint64> thirdParty,
                                                                  std::optional<qint64> product)
{
    // Cleared before the early return, so that a missing regime is not reported as the failed read
    // of an earlier lookup.
    m_vatRateUnread = false;
    if (!thirdParty || !product)
        return QtFuture::makeReadyFuture(std::optional<double>());
    return VatFunctionHelper::readVatRate(this, *thirdParty, *product)
        .then(this, [this](const VatRateRead &found) -> std::optional<double> {
            if (!m_provider)
                return std::nullopt;
            m_vatRateUnread = !found.read;
            if (!found.rate)
                return std::nullopt;
            return found.rate->rate;
        });
}

// Finds the sale VAT rate, from the line itself if it has one, otherwise from the customer's and
// the product's regimes, and recomputes the prices with it. No rate at all is stored as empty.
QFuture<void> SaleSupplyInputView::resolveSaleVatRate()
{
    m_saleVatRateUnread = false;
    if (!m_provider)
        return sourcingDone();
    if (!m_currentLine) {
        m_engine.saleVatRate.reset();
        return sourcingDone();
    }
    const auto own = SaleFunctionHelper::getSaleDetailVatRate(*m_currentLine, QStringLiteral("C"));
    QFuture<std::optional<double>> rate;
    bool looked = false;
    const auto &customer = m_provider->customer;
    // A rate of 0 on the line does not settle the question: 20 is used as it is, while 0 or no
    // value goes on to the customer's regime.
    if (own && *own != 0)
        rate = QtFuture::makeReadyFuture(own);
    else if (customer && customer->vatApplianceId != 0) {
        rate = lookUpVatRate(customer->vatApplianceId, m_currentLine->productVatApplianceId);
        looked = true;
    } else
        rate = QtFuture::makeReadyFuture(std::optional<double>());
    return rate.then(this, [this, looked](std::optional<double> value) {
        if (!m_provider)
            return;
        m_engine.saleVatRate = value;
        // The shared flag counts only if this call did a lookup; otherwise it may still hold the
        // result of a supplier lookup.
        m_saleVatRateUnread = looked && m_vatRateUnread;
        updatePrices();
    });
}

// Makes sure that a supplier rate is known before prices are entered including tax, and answers
// true only if one was found. A line without a supplier opens the picker first, and the rest waits
// until that dialog has closed.
QFuture<bool> SaleSupplyInputView::resolveSupplierVatRate()
{
    const auto hasSupplier = [this] {
        return m_currentLine && m_currentLine->detailExtension && m_currentLine->detailExtension->supplierId;
    };
    QFuture<void> chosen = hasSupplier() ? sourcingDone() : onSupplierSelection();
    return chosen
        .then(this,
              [this, hasSupplier]() -> QFuture<bool> {
                  // Cleared so that a line without supplier or regime gets the "no rate" message
                  // and not the "could not be read" one.
                  m_vatRateUnread = false;
                  // Tested again because the picker may have been closed without a choice.
                  // hasSupplier() stands before the two tests that dereference line and extension.
                  if (!m_provider || !hasSupplier()
                      || !m_currentLine->detailExtension->supplierVatApplianceId
                      || !m_currentLine->productVatApplianceId)
                      return QtFuture::makeReadyFuture(false);
                  return lookUpVatRate(m_currentLine->detailExtension->supplierVatApplianceId,
                                       m_currentLine->productVatApplianceId)
                      .then(this, [this](std::optional<double> rate) {
                          if (!m_provider)
                              return false;
                          m_engine.supplierVatRate = rate;
                          return rate.has_value();
                      });
              })
        .unwrap();
}

// Switches the buy price between including and excluding tax. Turning it on needs a supplier rate
// and may open the supplier picker; turning it off is allowed at once. When no rate is found the
// mode stays as it was.
QFuture<void> SaleSupplyInputView::onTaxIncludedToggled()
{
    if (!m_currentLine || m_lotLocked || !m_engine.purchaseMode || m_isInvoiced) {
        refresh();
        return sourcingDone();
    }
    // Decided once, before the wait, since the supplier lookup can itself change
    // buyPriceTaxIncluded.
    const bool turningOn = !m_engine.buyPriceTaxIncluded;
    QFuture<bool> allowed = turningOn ? resolveSupplierVatRate() : QtFuture::makeReadyFuture(true);
    return allowed.then(this, [this, turningOn](bool ok) {
        if (!m_provider)
            return;
        if (!ok) {
            DialogHelper::showNotification(this,
                                           noSupplierRateText(m_vatRateUnread),
                                           ToastKind::error);
            refresh();
            return;
        }
        m_engine.buyPriceTaxIncluded = turningOn;
        // Only a line already stored has its price converted: with a tax factor of 1.2, 100
        // becomes 120 when turned on and 120 becomes 100 when turned off. On a new line the number
        // stays and is read in the new mode.
        if (!m_isNew && m_engine.supplierVatRate && m_currentLine) {
            const double price = supply_input_numbers::orZero(m_currentLine->purchasePrice);
            const double converted = turningOn ? price * m_engine.taxFactor()
                                               : supply_input_numbers::safeDivide(price, m_engine.taxFactor());
            m_currentLine->purchasePrice = m_engine.roundPrice(converted);
        }
        refresh();
        updatePrices();
        setControllers();
        focusKey(QStringLiteral("unitPrice"));
    });
}

// Passing the mode already in use does nothing, so changeMode() runs only on a real switch. The
// engine changes the line first; view, prices and fields are then brought in step with it.
void SaleSupplyInputView::onPriceModeChanged(bool purchase)
{
    if (!m_currentLine || m_lotLocked || m_isInvoiced || purchase == m_engine.purchaseMode)
        return;
    m_engine.changeMode(*m_currentLine, purchase);
    refresh();
    updatePrices();
    setControllers();
    focusKey(QStringLiteral("unitPrice"));
}

} // namespace zavo
