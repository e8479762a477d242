/*
 * Turns a typed code or a picked list row into a lot and, in the lot-with-warehouse form, into a
 * lot and a warehouse id. A lot found by resolve() or runSelection() goes to takeLot() in the
 * plain form, and through settleWarehouse() to finishWithWarehouse() in the other. m_lastCode
 * holds the last accepted code, or the one the page supplied, and keeps resolve() from searching
 * it again. It is therefore updated together with the shown code, and before the page's handler is
 * called.
 */
#include "components/selectors/zavo_lot_selector.h"

#include "components/selectors/warehouse_selection_view.h"
#include "components/toast.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QPointer>
#include <QPromise>

#include <algorithm>

#include <memory>

namespace zavo {

namespace {

// Needs room for more than one row, since resolve() has to see a second lot to know that a code is
// ambiguous.
constexpr int kLotLookUpTake = 5;

// Brings the page's code into the form resolve() compares with: " L7 " becomes "L7", and a code of
// spaces becomes none.
std::optional<QString> blankIsNone(const std::optional<QString> &code)
{
    if (!code || code->trimmed().isEmpty())
        return std::nullopt;
    return code->trimmed();
}

// A lot that came without its stocks counts as not stocked, and a stock row without a warehouse id
// matches no warehouse.
bool stockedIn(const Lot &lot, qint64 warehouseId)
{
    if (!lot.stocks)
        return false;
    for (const Stock &stock : *lot.stocks)
        if (stock.warehouseId == warehouseId)
            return true;
    return false;
}

// A search by warehouse answers one row per lot and warehouse: the rows of
// one lot are that lot once, with the stocks of every row.
QList<Lot> lotSelectorOneRowPerLot(const QList<Lot> &rows)
{
    // Lots keep the order of their first row. Rows L1 in W1, L2 in W1 and L1 in W2 give two lots:
    // L1 with both stocks, then L2.
    QList<Lot> lots;
    for (const Lot &row : rows) {
        auto same = std::find_if(lots.begin(), lots.end(), [&row](const Lot &lot) {
            return lot.id == row.id;
        });
        if (same == lots.end()) {
            lots.append(row);
            continue;
        }
        // Only the stocks are merged; the other fields stay those of the lot's first row.
        QList<Stock> stocks = same->stocks.value_or(QList<Stock>());
        stocks.append(row.stocks.value_or(QList<Stock>()));
        same->stocks = stocks;
    }
    return lots;
}

} // namespace

QFuture<void> ZavoLotSelectorController::openSelection()
{
    if (!m_selector)
        return QtFuture::makeReadyFuture();
    return m_selector->runSelection();
}

// m_lastCode is read from m_options because options has been moved by then. This relies on
// m_options being declared before m_lastCode in the class.
ZavoLotSelector::ZavoLotSelector(LotSelectorOptions options, QWidget *parent)
    : EntitySelector({.label = QStringLiteral("Lot"),
                      .codeInput = true,
                      .applyValidators = options.applyValidators,
                      .validator = options.validator},
                     parent)
    , m_options(std::move(options))
    , m_lastCode(blankIsNone(m_options.currentLotCode))
{
    setObjectName(QStringLiteral("ZavoLotSelector"));
    // A controller serves one field at a time: the field constructed last with it takes it over.
    if (m_options.selectorController)
        m_options.selectorController->m_selector = this;
}

ZavoLotSelector::~ZavoLotSelector()
{
    // Detaches only if the controller still points here, so destroying an older field does not cut
    // off a newer one that took the controller over. The controller must outlive the field, as it
    // is read here.
    if (m_options.selectorController && m_options.selectorController->m_selector == this)
        m_options.selectorController->m_selector = nullptr;
}

void ZavoLotSelector::setCurrentLotCode(const std::optional<QString> &code)
{
    // A page that passes the same code again changes nothing. If it gave "A" and the user has
    // since resolved "B", another "A" leaves "B" as the last code.
    if (code == m_options.currentLotCode)
        return;
    m_options.currentLotCode = code;
    m_lastCode = blankIsNone(code);
}

void ZavoLotSelector::resolve(const QString &submitted)
{
    const QString code = submitted.trimmed();
    // The code already accepted is not searched or reported again. An empty text is let through,
    // so that clearing the field reaches the page.
    if (!code.isEmpty() && m_lastCode == code)
        return;
    if (code.isEmpty()) {
        takeLot(std::nullopt);
        return;
    }
    LotFilter filter;
    filter.page = 1;
    filter.take = kLotLookUpTake;
    filter.search = code;
    filter.productId = m_options.productId;
    filter.distinctWarehouse = m_options.distinctWarehouse;
    QPointer<ZavoLotSelector> self(this);
    StockService::getLots(filter)
        .then(this, [self, code](const ZavoResponseDTO<ZavoList<Lot>> &envelope) {
            if (!self)
                return;
            const auto found = ApiHelpers::readResponse(envelope, self, false, true).result();
            // The answer is dropped when the field is no longer visible or its text has changed,
            // so a slow answer cannot overwrite newer input.
            if (!self->isVisible() || self->text().trimmed() != code)
                return;
            // On a failed read m_lastCode and the page's lot stay as they were; going on would
            // report that no lot matches.
            if (ApiHelpers::readOutcome(envelope) == ApiHelpers::ReadOutcome::failed) {
                self->showUnread();
                return;
            }
            // Rows are merged before they are counted. Otherwise a lot lying in two warehouses
            // would count as two matches and be refused.
            const QList<Lot> matches = !found ? QList<Lot>()
                                       : self->m_options.withWarehouse && self->m_options.distinctWarehouse
                                           ? lotSelectorOneRowPerLot(found->dataList)
                                           : found->dataList;
            if (matches.size() == 1) {
                // A typed code passes false because replacing the product is a choice made in the
                // lot list.
                if (self->m_options.withWarehouse)
                    self->settleWarehouse(matches.first(), false);
                else
                    self->takeLot(matches.first());
                return;
            }
            self->takeLot(std::nullopt);
        });
}

void ZavoLotSelector::takeLot(const std::optional<Lot> &given)
{
    std::optional<Lot> lot = given;
    // With warehouse 4 set and a lot stocked in 2 and 3, the user gets an error, and the field and
    // the page get no lot. Picked lots of the plain form pass this check too.
    if (lot && m_options.warehouseId && !stockedIn(*lot, *m_options.warehouseId)) {
        DialogHelper::showNotification(this,
                                       tx("This lot is not in the selected warehouse.",
                                          "Ce lot n'est pas présent dans l'entrepôt sélectionné."),
                                       ToastKind::error);
        lot.reset();
    }
    // Set before the handler runs: a handler that calls reportedLotUnread() clears the code, and a
    // later assignment would undo that.
    m_lastCode = lot ? std::optional<QString>(lot->lotCode) : std::nullopt;
    showResolved(lot ? lot->lotCode : QString());
    if (m_onLotChanged)
        m_onLotChanged(lot);
}

void ZavoLotSelector::reportedLotUnread()
{
    // While the code is remembered, resolve() would return early and the lookup could not be
    // repeated.
    m_lastCode.reset();
    showUnread();
}

QFuture<void> ZavoLotSelector::runSelection()
{
    if (!isSelectorEnabled() || isSelectionOpen())
        return QtFuture::makeReadyFuture();
    // QPromise cannot be copied, so the picker's callback and this method share one through a
    // pointer.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> finished = promise->future();
    PickerRequest request;
    request.initialSearch = text().trimmed();
    request.productId = m_options.productId;
    request.warehouseId = m_options.warehouseId;
    request.allowOtherProduct = m_options.allowOtherProduct;
    const bool withWarehouse = m_options.withWarehouse;
    // The plain form sets this to true whatever the option says; the option counts in the
    // warehouse form.
    request.distinctWarehouse = withWarehouse ? m_options.distinctWarehouse : true;
    if (withWarehouse)
        request.lotController = &m_listController;
    const QString title = tx("Lot selection", "Sélection lot");
    QPointer<ZavoLotSelector> self(this);
    // Closing the list without a choice reports no lot in the plain form but leaves the warehouse
    // form unchanged. The promise is finished even when the field is gone, so that a waiting
    // caller is released.
    openPicker(PickerKind::lot,
               title,
               request,
               [self, withWarehouse, promise](std::optional<std::any> picked) {
                   if (self) {
                       const Lot *lot = picked ? std::any_cast<Lot>(&*picked) : nullptr;
                       if (!withWarehouse)
                           self->takeLot(lot ? std::optional<Lot>(*lot) : std::nullopt);
                       else if (lot)
                           self->settleWarehouse(*lot, self->m_listController.getReplaceProduct());
                   }
                   promise->finish();
               });
    if (!isSelectionOpen()) // no lot list installed
        promise->finish();
    return finished;
}

// The number of stock rows decides: none is an error, one is taken without asking, and several
// open the chooser.
void ZavoLotSelector::settleWarehouse(const Lot &lot, bool replaceProduct)
{
    if (!isVisible())
        return;
    const QList<Stock> stocks = lot.stocks.value_or(QList<Stock>());
    if (stocks.isEmpty()) {
        DialogHelper::showNotification(this,
                                       tx("No warehouse for this lot.",
                                          "Aucun entrepôt disponible pour ce lot."),
                                       ToastKind::error);
        return;
    }
    if (stocks.size() == 1) {
        // A single row without a warehouse id passes -1, which finishWithWarehouse() answers with
        // a warning.
        if (stocks.first().warehouseId)
            finishWithWarehouse(lot, *stocks.first().warehouseId, replaceProduct);
        else
            finishWithWarehouse(lot, -1, replaceProduct);
        return;
    }
    auto *chooser = new WarehouseSelectionView(WarehouseSelectionView::warehousesOfStocks(stocks));
    auto *header = new ZavoDialogModalHeader(tx("Warehouse", "Entrepôt"));
    CustomDialogOptions options;
    options.barrierDismissible = false;
    options.escapeDismissible = true;
    options.initialFocus = chooser;
    QPointer<ZavoLotSelector> self(this);
    // The lot is captured by value, since the caller's reference may be gone when the dialog
    // answers. Closing without a warehouse gives -1.
    DialogHelper::custom<Warehouse>(this, header, chooser, options)
        .then(this, [self, lot, replaceProduct](std::optional<Warehouse> warehouse) {
            if (self)
                self->finishWithWarehouse(lot, warehouse ? warehouse->id : -1, replaceProduct);
        });
}

void ZavoLotSelector::finishWithWarehouse(const Lot &lot, qint64 warehouseId, bool replaceProduct)
{
    // A negative id stands for no warehouse. The field, m_lastCode and the page's choice stay
    // untouched.
    if (warehouseId < 0) {
        DialogHelper::showNotification(this,
                                       tx("Please select a warehouse for this lot.",
                                          "Merci de sélectionner un entrepôt pour ce lot."),
                                       ToastKind::warning);
        return;
    }
    showResolved(lot.lotCode);
    m_lastCode = lot.lotCode;
    if (m_onLotAndWarehouse)
        m_onLotAndWarehouse(lot, warehouseId, replaceProduct);
}

} // namespace zavo

#include "moc_zavo_lot_selector.cpp"
