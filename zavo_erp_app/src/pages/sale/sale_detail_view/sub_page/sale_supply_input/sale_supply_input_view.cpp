/*
 * Runs the supply dialog of a sale line, from its opening to the result handed back to the caller.
 * A working copy of the line in m_currentLine drives the rest: the key chain, the price engine,
 * the panels and the follow-up draft are worked out from it. Once the window is up, startLoads
 * reads the product, statuses, teams, history and tracking; the replies store their data and call
 * refresh. Replies test m_provider first, since the page can vanish while a read is under way.
 * Leaving goes through pop, which emits finished, and openDialog turns that into the future's
 * value.
 */
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/sale_supply_input_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/api_helpers.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/dialog_helper.h"
#include "helpers/document_line_fields.h"
#include "l10n/tx.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/product/product_list_modal.h"
#include "services/product/product_service.h"
#include "services/provisioning/provisioning_service.h"
#include "services/sale/sale_service.h"
#include "services/value_list/value_list_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// QFuture::result() waits until the value is there, which lets the loaders take the reply's
// content as a plain optional. An empty optional means there is nothing to use; the loaders ask
// readOutcome separately whether the read failed.
template<class T>
std::optional<T> supplyRead(const ZavoResponseDTO<T> &reply, QWidget *context, bool notify)
{
    return ApiHelpers::readResponse(reply, context, false, notify).result();
}

// An already finished future, for the paths with nothing to load, so that callers can chain then
// and unwrap without a special case.
QFuture<void> supplyDone()
{
    return QtFuture::makeReadyFuture();
}

// The layer values of a snapshot laid over the working line.
template<class Snapshot>
void supplyTakeLayer(SaleDetail &line, const Snapshot &layer)
{
    // Lot fields are left out on purpose of this shared part: an order snapshot brings its own
    // lot, while a quote clears it, so applyPendingStatusValues sets them after the call.
    line.label1 = layer.label1;
    line.preparationInstructions1 = layer.preparationInstructions1;
    line.preparationInstructions2 = layer.preparationInstructions2;
    document_line::takeQuantitiesAndPrice(line, layer);
    line.purchasePrice = layer.purchasePrice;
    line.detailExtension = layer.detailExtension;
}

} // namespace

// The search members read m_params because params has already been moved from, so they must stay
// declared after m_params. In the body, the fields are built first, then the line and its
// formatters are set, and only then does the engine take its margin and prices from them.
SaleSupplyInputView::SaleSupplyInputView(Params params, QWidget *parent)
    : QWidget(parent)
    , m_provider(params.provider)
    , m_params(std::move(params))
    , m_productListController(std::make_unique<ProductListModalController>())
    , m_productSearchQuery(m_params.searchQuery)
    , m_productSearchFilters(m_params.searchFilters)
{
    setObjectName(QStringLiteral("SaleSupplyInputView"));
    setFocusPolicy(Qt::StrongFocus);
    const auto &document = m_provider->object();
    m_isInvoiced = document && document->invoiceId.has_value();
    m_isNew = !m_params.saleDetail.has_value();
    buildFields();
    if (m_isNew)
        initNewLine();
    else
        initExistingLine();
    m_engine.margin = SupplyInputPriceEngine::defaultMargin(m_provider->customer, m_params.baseMargin);
    if (m_currentLine)
        m_engine.initPrices(*m_currentLine);
    setControllers();
    updatePrices();
    applyPalette();
    refresh();
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, [this] { applyPalette(); });
    // Closed once the page is gone, with the pickers and questions it opened
    // over the page: it may still be tearing its widgets down.
    connect(m_provider, &QObject::destroyed, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { DialogHelper::closeWithOpened(this); }, Qt::QueuedConnection);
    });
    // Starting from the event loop lets openDialog connect to finished first, so a product read
    // that fails can still close the dialog.
    afterFrame([this] { startLoads(); });
}

// A ticket still held means the view dies while busy; the loading dialog is released here because
// showBusy(false) can no longer be called.
SaleSupplyInputView::~SaleSupplyInputView()
{
    if (m_loadingTicket)
        DialogHelper::hideLoadingDialog(m_loadingTicket);
}

// The result lives in a shared pointer held by both the signal handler and the continuation, so it
// outlasts the view. A dialog closed without finished being emitted yields nullopt.
QFuture<std::optional<SaleSupplyInputView::Result>> SaleSupplyInputView::openDialog(
    QWidget *context, Params params, const QString &title, const QString &subtitle)
{
    auto *view = new SaleSupplyInputView(std::move(params));
    auto result = std::make_shared<std::optional<Result>>();
    // The value is written before the close, so the continuation below finds it.
    QObject::connect(view, &SaleSupplyInputView::finished, view, [view, result](const Result &value) {
        *result = value;
        DialogHelper::close(view);
    });
    ZavoTheme::keepModalContentSize(view,
                                    ZavoTheme::ModalFit::minimum,
                                    QMarginsF(180, 160, 180, 160));
    auto *header = new ZavoDialogModalHeader(title);
    header->setObjectName(QStringLiteral("supplyInputDialogHeader"));
    if (!subtitle.isEmpty())
        header->setSubtitle(subtitle);
    CustomDialogOptions options;
    options.initialFocus = view;
    return DialogHelper::customDialog(context, header, view, options)
        .then([result](const std::optional<QVariant> &) { return *result; });
}

// ---- opening ---------------------------------------------------------------------

void SaleSupplyInputView::initNewLine()
{
    // Without a line there are no decimals to pass, so the default formatters apply. The focus
    // waits for the event loop, when the constructor has ended.
    m_engine.formatters = SupplyInputFormatters::fromDecimals();
    afterFrame([this] { focusKey(QStringLiteral("code")); });
}

// Two copies are taken: m_currentLine receives the pending layer and the edits, while m_storedLine
// keeps the line as it was passed in. The pending values come first because the lot lock and the
// formatters are read from the working copy.
void SaleSupplyInputView::initExistingLine()
{
    m_currentLine = *m_params.saleDetail;
    m_storedLine = *m_params.saleDetail;
    applyPendingStatusValues(*m_currentLine);
    // The lock needs both a lot and a purchase price. A "Q" line with a quote snapshot has just
    // lost its lot and is therefore not locked.
    m_lotLocked = m_currentLine->lotId && m_currentLine->purchasePrice;
    m_engine.formatters = SupplyInputFormatters::fromDecimals(m_currentLine->boxDecimal,
                                                              m_currentLine->unitDecimal,
                                                              m_currentLine->weightDecimal,
                                                              m_currentLine->priceDecimal);
    afterFrame([this] { focusKey(QStringLiteral("label1")); });
}

// The line's status picks the snapshot. With "N" and an order snapshot holding lot 7, a line
// holding lot 3 ends with lot 7; with "Q" and a quote snapshot it ends with no lot. Another
// status, or a missing snapshot, leaves the line as it is.
void SaleSupplyInputView::applyPendingStatusValues(SaleDetail &line)
{
    if (line.status == u"N" && line.orderDetail) {
        supplyTakeLayer(line, *line.orderDetail);
        line.lotId = line.orderDetail->lotId;
        line.lotCode = line.orderDetail->lotCode;
    } else if (line.status == u"Q" && line.quoteDetail) {
        supplyTakeLayer(line, *line.quoteDetail);
        line.lotId.reset();
        line.lotCode.reset();
    }
}

// A new line needs only statuses and teams before the product picker opens, and they are read in
// parallel. A stored line follows a fixed sequence instead, with opened emitted at its end.
void SaleSupplyInputView::startLoads()
{
    QPointer<SaleSupplyInputView> self(this);
    if (m_isNew) {
        QList<QFuture<void>> loads{loadSupplyStatuses(), loadTeams()};
        QtFuture::whenAll(loads.begin(), loads.end())
            .then(this, [this](const QList<QFuture<void>> &) {
                if (!m_provider)
                    return;
                emit opened();
                onProductSelection();
            });
        return;
    }
    // Statuses must be in place before loadLineSides, because loadSupplyTracking builds its draft
    // from m_supplyStatuses. Each unwrap makes the next step wait for the inner read and not
    // merely for its start.
    reloadProduct()
        .then(this, [this] { return m_provider ? loadSupplyStatuses() : supplyDone(); })
        .unwrap()
        .then(this, [this] { return loadLineSides(); })
        .unwrap()
        .then(this, [this] {
            if (m_provider)
                emit opened();
        });
}

// What a stored line shows beside its fields, read side by side.
QFuture<void> SaleSupplyInputView::loadLineSides()
{
    if (!m_provider)
        return supplyDone();
    // These reads do not depend on each other's results. The empty continuation turns the list of
    // futures into the plain void future the caller chains on.
    QList<QFuture<void>> loads{loadCustomerSales(),
                               loadHistory(),
                               loadTeams(),
                               loadSupplyTracking(),
                               resolveSaleVatRate()};
    return QtFuture::whenAll(loads.begin(), loads.end()).then([](const QList<QFuture<void>> &) {});
}

// Dereferences m_currentLine at once, so a line must be present; startLoads calls it only for a
// view opened on an existing line.
QFuture<void> SaleSupplyInputView::reloadProduct()
{
    return ProductService::getProduct(m_currentLine->productCode)
        .then(this, [this](const ZavoResponseDTO<Product> &reply) {
            if (!m_provider)
                return;
            const auto product = supplyRead(reply, this, true);
            // A line whose product cannot be read is not edited: the dialog closes with an empty
            // action.
            if (!product) {
                pop(QString(), false);
                return;
            }
            // Escape may have dropped the line while the product was being read, hence the second
            // test.
            if (m_currentLine)
                m_currentLine->product = *product;
            refresh();
        });
}

// A non-empty list counts as loaded and is not read again. After a failed or empty read the list
// is still empty, so a later call asks once more.
QFuture<void> SaleSupplyInputView::loadSupplyStatuses()
{
    if (!m_supplyStatuses.isEmpty())
        return supplyDone();
    return ProvisioningService::getStatusCatalog()
        .then(this, [this](const ZavoResponseDTO<ProvisioningStatusCatalog> &reply) {
            if (!m_provider)
                return;
            const auto catalog = supplyRead(reply, this, false);
            // Kept apart from the empty catalog because canEditSupplyTracking blocks editing on it
            // and the status card displays it.
            m_statusesUnread = ApiHelpers::readOutcome(reply) == ApiHelpers::ReadOutcome::failed;
            if (!catalog) {
                refresh();
                return;
            }
            m_supplyStatuses = catalog->statuses;
            // Only a new line starts from the catalog's default status; a stored line gets its
            // draft from loadSupplyTracking.
            if (m_isNew)
                m_trackingDraft = SupplyTrackingDraft::creating(catalog->defaultStatusId, m_supplyStatuses);
            refresh();
        });
}

QFuture<void> SaleSupplyInputView::loadTeams()
{
    if (!m_purchasingTeams.isEmpty())
        return supplyDone();
    return ValueListService::getValueList(QStringLiteral("PURCHASING_TEAM"))
        .then(this, [this](const ZavoResponseDTO<QList<ValueItem>> &reply) {
            if (!m_provider)
                return;
            const auto items = supplyRead(reply, this, false);
            if (!items)
                return;
            // Inactive items are skipped: three items with one inactive give two teams. The items
            // are appended, which relies on the list being empty, as tested at the top.
            for (const ValueItem &item : *items)
                if (item.actif)
                    m_purchasingTeams.append(PurchasingTeam{item.id, item.code, item.name, QString(), true});
            refresh();
        });
}

// The draft is built from the first provisioning line found for the sale line, or from nothing
// when there is none. A failed read also gives the empty draft, and m_trackingUnread is what tells
// the two apart.
QFuture<void> SaleSupplyInputView::loadSupplyTracking()
{
    if (m_isNew || !m_currentLine)
        return supplyDone();
    ProvisioningLineFilter filter = ProvisioningLineFilter::forSalesLine(m_currentLine->id);
    return ProvisioningService::searchLines(filter)
        .then(this, [this](const ZavoResponseDTO<ZavoList<ProvisioningLine>> &reply) {
            if (!m_provider)
                return;
            const auto lines = supplyRead(reply, this, false);
            m_trackingUnread = ApiHelpers::readOutcome(reply) == ApiHelpers::ReadOutcome::failed;
            std::optional<ProvisioningLine> first;
            if (lines && !lines->dataList.isEmpty())
                first = lines->dataList.first();
            m_trackingDraft = SupplyTrackingDraft(first, m_supplyStatuses);
            refresh();
        });
}

QFuture<void> SaleSupplyInputView::loadHistory()
{
    if (m_isNew || !m_currentLine)
        return supplyDone();
    m_trackingHistoryLoading = true;
    refreshPanels();
    return ProvisioningService::getLineHistory(m_currentLine->id)
        .then(this,
              [this, lineId = m_currentLine->id](
                  const ZavoResponseDTO<QList<ProvisioningLineHistory>> &reply) {
                  // A read asked again has the last word over one still on its way.
                  if (!m_provider || !m_currentLine || m_currentLine->id != lineId)
                      return;
                  // A failed read empties the list like a line without history would; the unread
                  // flag keeps the difference for the panel.
                  m_trackingHistory
                      = supplyRead(reply, this, false).value_or(QList<ProvisioningLineHistory>());
                  m_trackingHistoryUnread = ApiHelpers::readOutcome(reply)
                                            == ApiHelpers::ReadOutcome::failed;
                  m_trackingHistoryLoading = false;
                  refresh();
              });
}

// With no line, product id or document there is nothing to ask for, so earlier sales are cleared
// instead of staying beside a line they do not belong to.
QFuture<void> SaleSupplyInputView::loadCustomerSales()
{
    const SaleHeader *document = m_provider && m_provider->object() ? &*m_provider->object()
                                                                    : nullptr;
    if (!m_currentLine || !m_currentLine->productId || !document) {
        m_customerSales.clear();
        m_customerSalesLoading = false;
        m_customerSalesUnread = false;
        return supplyDone();
    }
    m_customerSalesLoading = true;
    refreshPanels();
    // Copied so the reply can be matched with the product then on the line. An empty productId
    // never equals it, so a reply arriving after the product was dropped is ignored.
    const qint64 productId = *m_currentLine->productId;
    return SaleService::getHistoric(document->customerId, productId)
        .then(this, [this, productId](const ZavoResponseDTO<QList<SaleHistory>> &reply) {
            if (!m_provider || !m_currentLine || m_currentLine->productId != productId)
                return;
            m_customerSales = supplyRead(reply, this, true).value_or(QList<SaleHistory>());
            m_customerSalesUnread = ApiHelpers::readOutcome(reply)
                                    == ApiHelpers::ReadOutcome::failed;
            m_customerSalesLoading = false;
            refresh();
        });
}

// ---- state -------------------------------------------------------------------------

bool SaleSupplyInputView::isQuote() const
{
    // Without a provider the answer is false, and persistedStatus then falls to "N" outside
    // confirmation mode.
    if (!m_provider)
        return false;
    const auto &document = m_provider->object();
    return document && ArrivalFunctionHelper::isQuote(document->status);
}

bool SaleSupplyInputView::lotMode() const
{
    // A quote never works by lot, even when its product has batch management. The answer feeds the
    // key chain and decides whether F4 opens the lot picker.
    return !isQuote() && m_currentLine && m_currentLine->detailExtension
           && m_currentLine->detailExtension->batchManagement;
}

// A follow-up is not edited among statuses that could not be read.
bool SaleSupplyInputView::canEditSupplyTracking() const
{
    // The draft must also hold a status, so an empty follow-up is not editable, nor is one on an
    // invoiced document.
    return m_currentLine && !m_isInvoiced && !m_statusesUnread
           && m_trackingDraft.values.statusId.has_value();
}

// Rebuilt on each call and never stored, so a focus move follows the line, purchase mode and lot
// lock as they are at that moment.
SupplyInputChainState SaleSupplyInputView::chainState() const
{
    SupplyInputChainState state;
    state.hasLine = m_currentLine.has_value();
    state.isQuote = isQuote();
    state.batchManagement = lotMode();
    if (m_currentLine && m_currentLine->detailExtension)
        state.sellUnitBase = m_currentLine->detailExtension->defaultSellUnitBase;
    state.purchaseMode = m_engine.purchaseMode;
    state.lotLocked = m_lotLocked;
    return state;
}

// Confirmation mode comes first: a quote opened that way gives "C", not "Q".
QString SaleSupplyInputView::persistedStatus() const
{
    if (m_params.confirmationMode)
        return QStringLiteral("C");
    // The document as it is now decides the layer, not the line's copy.
    return isQuote() ? QStringLiteral("Q") : QStringLiteral("N");
}

// The unit's own name wins over its base: base "W" without a name gives the translated weight
// label. An unknown base gives an empty string, which the tracking code turns into no unit at all.
QString SaleSupplyInputView::sellUnitLabel() const
{
    if (!m_currentLine || !m_currentLine->detailExtension)
        return QString();
    const SaleDetailExtension &extension = *m_currentLine->detailExtension;
    if (extension.defaultSellUnitName && !extension.defaultSellUnitName->isEmpty())
        return *extension.defaultSellUnitName;
    const QString &base = extension.defaultSellUnitBase;
    if (base == u"W")
        return tx("Weight", "Poids");
    if (base == u"B")
        return tx("Box", "Colis");
    if (base == u"U")
        return tx("Unit", "Pièce");
    if (base == u"V")
        return QStringLiteral("Volume");
    return QString();
}

// ---- keys and focus ------------------------------------------------------------------

void SaleSupplyInputView::afterFrame(std::function<void()> action)
{
    // A zero timer runs the action once control is back in the event loop. With the view as
    // context, the action is dropped if the view is destroyed first.
    QTimer::singleShot(0, this, std::move(action));
}

// Resolves a chain key to the widget that takes the focus. The add button and the origin selector
// are not in m_fields and need their own cases; an unknown key gives nullptr, which focusKey
// ignores.
QWidget *SaleSupplyInputView::focusTarget(const QString &key) const
{
    if (key == u"addButton")
        return m_buttons.value(QStringLiteral("add"));
    if (key == u"originId")
        return m_origin;
    if (ZavoTextForm *form = m_fields.value(key))
        return static_cast<QWidget *>(form->lineEdit());
    return nullptr;
}

void SaleSupplyInputView::focusKey(const QString &key)
{
    if (key == u"originId" && m_origin) {
        m_origin->setFocus();
        return;
    }
    if (QWidget *target = focusTarget(key))
        target->setFocus(Qt::OtherFocusReason);
}

// When the chain has no further key, the focus stays where it is.
void SaleSupplyInputView::focusNext(const QString &key)
{
    if (const auto next = supply_input_chain::next(chainState(), key))
        focusKey(*next);
}

// The start of the chain is reported apart from an empty answer: the first begins leaving the
// line, the second does nothing.
void SaleSupplyInputView::focusPrevious(const QString &key)
{
    bool atStart = false;
    const auto previous = supply_input_chain::previous(chainState(), key, &atStart);
    if (atStart)
        onChainStartEscape();
    else if (previous)
        focusKey(*previous);
}

// Stepping back from the first field means giving up the line. A stored line closes the dialog
// once the user agrees, while a new one stays open and returns to the code field.
void SaleSupplyInputView::onChainStartEscape()
{
    QPointer<SaleSupplyInputView> self(this);
    if (m_isNew) {
        // With no line chosen there is nothing to lose, so the question is replaced by a ready
        // "false", which skips the reset and only moves the focus.
        QFuture<bool> asked = m_currentLine ? ArrivalFunctionHelper::warnReset(this)
                                            : QtFuture::makeReadyFuture(false);
        asked.then(this, [this](bool reset) {
            if (!m_provider)
                return;
            if (reset)
                resetCurrentOrderDetailSelection();
            afterFrame([this] { focusKey(QStringLiteral("code")); });
        });
        return;
    }
    ArrivalFunctionHelper::warnReset(this).then(this, [this](bool reset) {
        if (reset && m_provider)
            pop(QString(), false);
    });
}

// Works in stages. With a line present, the first Escape clears it and puts the focus on the now
// empty code field; the second finds no line and no typed code, and closes the dialog.
void SaleSupplyInputView::handleEscape()
{
    if (m_currentLine) {
        resetCurrentOrderDetailSelection();
        focusKey(QStringLiteral("code"));
        return;
    }
    // A code typed and not taken yet is left first; an empty dialog closes.
    ZavoTextForm *code = m_fields.value(QStringLiteral("code"));
    if (code && code->lineEdit() && static_cast<QWidget *>(code->lineEdit())->hasFocus()
        && !code->text().trimmed().isEmpty())
        setFocus(Qt::OtherFocusReason);
    else
        pop(QString(), false);
}

// Accepting the event keeps Escape and F4 from travelling on to the parent widgets. F4 is taken
// even when it opens nothing, as with a line outside lot mode.
void SaleSupplyInputView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        handleEscape();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F4) {
        event->accept();
        // The pickers open after the key event has been fully handled, not from inside it.
        if (!m_currentLine)
            afterFrame([this] { onProductSelection(); });
        else if (lotMode())
            afterFrame([this] { onLotSelection(); });
        return;
    }
    QWidget::keyPressEvent(event);
}

// Clears what belongs to the line: fields, lock, sales, history, draft and their unread flags.
// Statuses and teams are kept because they do not depend on the line, and the empty draft is built
// on those same statuses.
void SaleSupplyInputView::resetCurrentOrderDetailSelection()
{
    m_currentLine.reset();
    m_lotLocked = false;
    m_saleVatRateUnread = false;
    for (ZavoTextForm *form : std::as_const(m_fields))
        form->setText(QString());
    m_fields.value(QStringLiteral("vatRate"))->setMark(QString());
    m_customerSales.clear();
    m_customerSalesUnread = false;
    m_trackingHistory.clear();
    m_trackingHistoryUnread = false;
    m_trackingUnread = false;
    m_trackingDraft = SupplyTrackingDraft(std::nullopt, m_supplyStatuses);
    refresh();
}

// The single way to report a result. The search query and filters are filled in only when
// withSearch is set; otherwise they stay at their defaults.
void SaleSupplyInputView::pop(const QString &action, bool withSearch)
{
    if (m_closing)
        return;
    // Set before the signal, so a second call, even one made by a slot of finished, returns
    // without emitting again.
    m_closing = true;
    Result result;
    result.action = action;
    result.withSearch = withSearch;
    if (withSearch) {
        result.searchQuery = m_productSearchQuery;
        result.searchFilters = m_productSearchFilters;
    }
    emit finished(result);
}

// A ticket of 0 stands for no loading dialog. Calls are not counted: two showBusy(true) calls show
// one dialog, and a single showBusy(false) hides it.
void SaleSupplyInputView::showBusy(bool busy)
{
    if (busy && !m_loadingTicket)
        m_loadingTicket = DialogHelper::showLoadingDialog(this);
    else if (!busy && m_loadingTicket) {
        DialogHelper::hideLoadingDialog(m_loadingTicket);
        m_loadingTicket = 0;
    }
}

} // namespace zavo
