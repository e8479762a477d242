/*
 * Turns clicks, keys and button presses on the lines of one sale into changes to a few flags, a
 * current row index and a single line editor. That state lives in the view, and rebuild() pushes
 * it into the action bar, the panel and the list, so a method that changes it has to be followed
 * by a rebuild. Rows are opened through keyboardSelect(), which closes the old editor, creates one
 * for the row and redraws. While m_saving is set it refuses, so a running save keeps its editor.
 * Focus moves are mostly put off to the next turn of the event loop.
 */
#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"

#include "helpers/api_helpers.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/sale_function_helper.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "notifier/app_context.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "notifier/settings_provider.h"
#include "pages/document_editor/document_line_list.h"
#include "pages/document_editor/document_warehouses.h"
#include "pages/sale/sale_detail_view/action_bar/sale_action_bar.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_reads.h"
#include "pages/sale/sale_detail_view/line_editing/sale_multi_line_actions.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel.h"
#include "services/product/product_service.h"
#include "services/sale/sale_service.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

const QString kLinesPageKey = QStringLiteral("_Page");

} // namespace

// The order of the steps matters: the flags are read before listConfig() uses them, the multi-line
// actions exist before the bar's actions are bound to them, and rebuild() runs once bar, list and
// panel exist, since it dereferences all three.
SaleProductView::SaleProductView(SaleDetailChangeNotifier &provider,
                                 SaleDocumentCallbacks callbacks,
                                 QWidget *parent)
    : QWidget(parent)
    , m_provider(&provider)
    , m_callbacks(std::move(callbacks))
    , m_filters(makeFilterMap(kPageSize, {{kLinesPageKey, 1}}))
{
    setObjectName(QStringLiteral("SaleProductView"));
    setFocusPolicy(Qt::StrongFocus);
    if (AppContext *app = AppContext::current())
        m_tareEnabled = app->settings().saleTare();
    // A document with status C or P opens in confirmation mode. A later status change leaves the
    // mode alone; after this point it flips only in toggleConfirmationMode().
    if (const auto &document = m_provider->object()) {
        m_confirmationMode = document->status == u"C" || document->status == u"P";
        m_invoiced = document->invoiceId.has_value();
    }

    SaleActionBarActions actions;
    actions.toggleSelectionMode = [this] { toggleSelectionMode(); };
    actions.toggleConfirmationMode = [this] { toggleConfirmationMode(); };
    actions.addProduct = [this] { addProductPressed(); };
    m_multiLine = std::make_unique<SaleMultiLineActions>(
        m_controller,
        provider,
        [this] { return m_callbacks.reload ? m_callbacks.reload() : QtFuture::makeReadyFuture(); },
        [this] { rebuild(); });
    sale_line_reads::bindSharedActions(actions, m_callbacks, *m_multiLine, this);
    actions.printSelectedLabels = [this] { m_multiLine->printLabels(this); };
    m_actionBar = new SaleActionBar(provider, std::move(actions), this);
    m_actionBar->setObjectName(QStringLiteral("saleActionBar"));

    m_list = new ZavoDataList<SaleDetail>(listConfig(), this);
    m_list->setObjectName(QStringLiteral("saleDetailList"));
    document_line_list::showFocusOnRows(this, m_list);

    m_panel = new SaleLinePanel(this);
    m_panel->setObjectName(QStringLiteral("saleLinePanel"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_actionBar);
    layout->addWidget(m_list, 70);
    layout->addWidget(m_panel, 30);

    connect(m_provider, &FormChangeNotifierBase::changed, this, &SaleProductView::onProviderChanged);
    rebuild();
    // Runs from the event loop after construction. With the view as context, the call is dropped
    // if the view is destroyed first.
    QTimer::singleShot(0, this, &SaleProductView::loadWarehouses);
}

SaleProductView::~SaleProductView()
{
    // A look-up or save cut short by the page closing leaves no overlay behind.
    if (m_loadingTicket)
        DialogHelper::hideLoadingDialog(m_loadingTicket);
    // The panel and the list use the editor and the fields: they go first.
    delete m_panel;
    // As child widgets these would otherwise be deleted by the QWidget base destructor, when
    // m_editor, m_fields and m_controller are already gone.
    delete m_list;
    delete m_actionBar;
}

// ---- list ---------------------------------------------------------------------

ZavoDataListConfig<SaleDetail> SaleProductView::listConfig()
{
    auto config = document_line_list::baseConfig<SaleDetail>(
        m_filters, m_controller, m_selectionMode, [this] { refreshActionBar(); });
    const auto columns = sale_line_reads::columns(this);
    config.columns = ZavoDataListFunctionHelper::buildColumns<SaleDetail>(this, columns);
    config.rowBuilder = [this, columns](const SelectionItem<SaleDetail> &item, int) {
        // The open line is matched by id, not by row index, so the highlight stays on it when rows
        // move. An unsaved line has id 0 and must not match any row.
        const bool current = m_editor && m_editor->detail().id != 0
                             && m_editor->detail().id == item.item.id;
        return ZavoDataListFunctionHelper::buildSelectableRow<SaleDetail>(this, item, columns,
                                                                          current, {});
    };
    config.loadItems = [this](ZavoFilterMap filters) { return loadLines(filters); };
    config.showSearch = true;
    config.onTap = [this](const SaleDetail &, int index) { onRowTap(index); };
    // An invoiced sale gets no double-click handler at all, so its rows can be opened for reading
    // but not for modification this way.
    if (!m_invoiced)
        config.onDoubleTap = [this](const SaleDetail &, int index) { onRowDoubleTap(index); };
    config.onReorder = [this](const SaleDetail &line, int from, int to) {
        return onReorder(line, from, to);
    };
    config.canReorder = [this](const SaleDetail &) { return reorderOffered(); };
    return config;
}

QFuture<std::optional<ZavoList<SaleDetail>>> SaleProductView::loadLines(const ZavoFilterMap &filters)
{
    using Answer = std::optional<ZavoList<SaleDetail>>;
    // With no document there is no header to ask for, so the list gets an empty answer without a
    // request.
    if (!m_provider->object())
        return QtFuture::makeReadyFuture(Answer());
    const SaleDetailFilter filter
        = sale_line_reads::pageFilter(filters, m_provider->headerId(), kPageSize);
    // The continuation below has no context object and can run after the view is gone. The guarded
    // pointer then gives readResponse a null widget instead of a dangling one.
    QPointer<SaleProductView> self(this);
    return SaleService::getSaleDetails(filter).then(
        [self](const ZavoResponseDTO<ZavoList<SaleDetail>> &reply) -> Answer {
            return ApiHelpers::readResponse(reply, self.data(), false, true).result();
        });
}

QFuture<void> SaleProductView::reloadLines()
{
    // The rebuild waits for the new page, so that the bar's counts and the rows are refreshed from
    // what was just read.
    return m_controller.reload().then(this, [this] { rebuild(); });
}

void SaleProductView::loadWarehouses()
{
    document_warehouses::readAll(this, true, [this](QList<Warehouse> warehouses) {
        m_warehouses = std::move(warehouses);
        rebuild();
    });
}

void SaleProductView::onProviderChanged()
{
    const auto &document = m_provider->object();
    const bool invoiced = document && document->invoiceId.has_value();
    // The configuration is replaced only when the invoiced state really flips, because it decides
    // whether rows take a double click. Other provider changes need just the rebuild.
    if (invoiced != m_invoiced) {
        m_invoiced = invoiced;
        m_list->setConfig(listConfig());
    }
    rebuild();
}

// ---- what the panel and the bar show --------------------------------------------

void SaleProductView::rebuild()
{
    refreshActionBar();
    refreshPanel();
    m_list->refreshRows();
}

void SaleProductView::refreshActionBar()
{
    SaleActionBarState state;
    state.selectionMode = m_selectionMode;
    state.confirmationMode = m_confirmationMode;
    state.invoiced = m_invoiced;
    const auto selected = m_controller.getSelectedItems();
    // No selection at all and an empty selection both count as 0.
    state.selectedCount = selected ? int(selected->size()) : 0;
    state.deconfirmableCount = m_multiLine ? m_multiLine->deconfirmableCount() : 0;
    m_actionBar->setState(state);
}

// Hands the panel a fresh set of inputs. They hold a raw pointer to the current editor, so after
// replaceEditor() this has to run again before the panel is used, or it would keep the address of
// a destroyed editor.
void SaleProductView::refreshPanel()
{
    SaleLinePanelInputs inputs;
    inputs.editor = m_editor.get();
    inputs.provider = m_provider;
    inputs.fields = &m_fields;
    inputs.tareEnabled = m_tareEnabled;
    inputs.warehouses = m_warehouses;
    inputs.confirmationMode = m_confirmationMode;
    inputs.readOnly = m_invoiced;
    inputs.isEditing = m_modifying;
    inputs.onCodeSelection = [this](const QString &code) { return onCodeSelection(code); };
    inputs.onSave = [this] { return saveCurrentLine(); };
    // Escape in the code field leaves for the first row; on an empty page there is no row to open,
    // so the view itself takes the focus and the function keys still reach it.
    inputs.onCodeEscape = [this] {
        if (!keyboardSelect(0))
            focusView();
    };
    inputs.onDelete = [this] { deleteCurrentLine(); };
    // The entry given up, the next one starts where entries start: the code.
    inputs.onCancel = [this] {
        resetCurrentOrderDetailSelection();
        focusField(m_fields.code);
    };
    inputs.onReset = [this] { resetCurrentLine(); };
    m_panel->setInputs(std::move(inputs));
}

std::optional<SaleDetail> SaleProductView::currentOrderDetail() const
{
    if (!m_editor)
        return std::nullopt;
    return m_editor->detail();
}

// ---- focus and selection ----------------------------------------------------------

void SaleProductView::focusEntry()
{
    afterFrame([this] {
        focusView();
        if (m_initialFocusDone)
            return;
        m_initialFocusDone = true;
        // The first page may still be on its way: select once it is there.
        document_line_list::selectFirstRowOnce(m_list, this, [this] {
            if (!keyboardSelect(0))
                focusField(m_fields.code);
        });
    });
}

// Puts the action at the next turn of the event loop, after the current key or mouse event is
// finished. It is not run if the view is destroyed before then.
void SaleProductView::afterFrame(std::function<void()> action)
{
    QTimer::singleShot(0, this, std::move(action));
}

void SaleProductView::focusField(LineField &field)
{
    field.requestFocus();
}

void SaleProductView::focusView()
{
    document_line_list::focusRows(this);
}

// Opens a row of the current page read-only in the panel. It answers false and changes nothing
// during a save, on an empty page or for an index outside the page: with six rows, 0 to 5 are
// accepted, while -1 and 6 are refused. Callers rely on that answer to fall back to code entry.
bool SaleProductView::keyboardSelect(int index)
{
    const QList<SaleDetail> items = m_controller.getPageItems().value_or(QList<SaleDetail>());
    // The editor of a running save stays until the save is over.
    if (m_saving || items.isEmpty() || index < 0 || index >= items.size())
        return false;
    // Set before the old line is closed, since the reset below leaves the row index alone.
    m_currentRowIndex = index;
    if (m_editor)
        resetCurrentOrderDetailSelection();
    if (m_editor)
        m_editor->pendingRemainder.reset(); // selection mode: the reset kept it
    replaceEditor(SaleLineEditor::forExisting(m_confirmationMode, m_fields, items[index],
                                              *m_provider, m_tareEnabled));
    m_comment = m_editor->isComment();
    rebuild();
    m_list->showItem(index); // the grid may show fewer rows than its page holds
    focusView();
    return true;
}

// Closes the open line and empties the fields, except the target quantity. In selection mode it
// does nothing, so callers can't assume that m_editor is null afterwards. The row index is kept; a
// caller that wants no current row has to reset it as well.
void SaleProductView::resetCurrentOrderDetailSelection()
{
    if (m_selectionMode)
        return;
    // The editor goes before the fields are cleared, so the clearing can't write blanks into the
    // line it was editing.
    replaceEditor(nullptr);
    m_comment = false;
    for (LineField *field : m_fields.all())
        if (field != &m_fields.targetQuantity)
            field->clear();
    m_modifying = false;
    focusView();
    rebuild();
}

// The one place where m_editor changes. The field's text has to be handed over while the old
// editor still exists, hence before the assignment.
void SaleProductView::replaceEditor(std::unique_ptr<SaleLineEditor> editor)
{
    // The field being left hands its text to the editor it is bound to.
    if (m_editor)
        document_line_list::leaveEntry(this, m_panel);
    m_editor = std::move(editor);
}

std::unique_ptr<SaleLineEditor> SaleProductView::newEditor()
{
    return SaleLineEditor::forNew(m_confirmationMode, m_fields, *m_provider, m_tareEnabled);
}

// True for a line not yet saved (id 0) and also when no line is open, so a true answer doesn't
// mean that m_editor may be dereferenced.
bool SaleProductView::isNewOrderDetail() const
{
    return !m_editor || m_editor->detail().id == 0;
}

// Gate for F10 and for updating, resetting or deleting a line. A true answer also guarantees that
// m_editor is set.
bool SaleProductView::canAddOrModify() const
{
    return m_editor && m_modifying && !m_selectionMode;
}

// Confirmation mode lets every line be modified. Outside it, a confirmed line is refused with a
// notification, and the line stays open read-only.
bool SaleProductView::canEnterModification()
{
    if (m_confirmationMode || !m_editor)
        return true;
    if (SaleFunctionHelper::isConfirmedLine(m_editor->detail())) {
        DialogHelper::showNotification(this,
                                       QStringLiteral("Impossible de modifier une ligne confirmée "
                                                      "en mode Non Confirmée"),
                                       ToastKind::error);
        return false;
    }
    return true;
}

void SaleProductView::enterModification()
{
    m_modifying = true;
    rebuild();
    afterFrame([this] { focusField(m_fields.label1); });
}

// Outside modification a tap simply opens the row. During modification of row 2, a tap on row 2
// returns to the first label, while a tap on row 4 asks first, because opening it discards what
// was entered.
void SaleProductView::onRowTap(int index)
{
    if (!m_modifying) {
        keyboardSelect(index);
        return;
    }
    if (m_currentRowIndex == index) {
        afterFrame([this] { focusField(m_fields.label1); });
        return;
    }
    ArrivalFunctionHelper::warnReset(this).then(this, [this, index](bool confirmed) {
        if (confirmed)
            keyboardSelect(index);
    });
}

void SaleProductView::onRowDoubleTap(int index)
{
    auto open = [this, index] {
        // The row is selected before the check, as the check reads the open line; a refused line
        // is therefore still shown. m_modifying is set only after that, since closing the previous
        // line clears it.
        if (!keyboardSelect(index) || !canEnterModification())
            return;
        m_modifying = true;
        const auto inventory = SaleFunctionHelper::getLastInventoryDate(m_editor->detail(),
                                                                        QStringLiteral("C"));
        const auto &document = m_provider->object();
        ArrivalFunctionHelper::warnCheckLastInventoryDate(this, inventory,
                                                          document ? document->deliveryDate
                                                                   : std::nullopt);
        rebuild();
        afterFrame([this] { focusField(m_fields.label1); });
    };
    // Entries on another row would be lost, so the user is asked first. The lambda is copied into
    // the continuation because this call returns before the answer arrives.
    if (m_modifying && m_currentRowIndex != index) {
        ArrivalFunctionHelper::warnReset(this).then(this, [open](bool confirmed) {
            if (confirmed)
                open();
        });
        return;
    }
    open();
}

bool SaleProductView::reorderOffered() const
{
    return !m_invoiced && !m_modifying && !m_selectionMode;
}

QFuture<bool> SaleProductView::onReorder(const SaleDetail &line, int, int to)
{
    // The list counts rows from 0 and the position sent counts from 1: a line dropped at index 2
    // is sent as 3. The answer tells the list whether the change was made.
    return SaleService::updateSaleDetailPosition(line.id, to + 1)
        .then(this, [this](const ZavoResponseDTO<SaleDetail> &reply) { return changeMade(reply, this); });
}

// ---- modes ------------------------------------------------------------------------

void SaleProductView::addProductPressed()
{
    auto startNew = [this] {
        resetCurrentOrderDetailSelection();
        focusField(m_fields.code);
    };
    // Only a line under modification has entries to lose, so a line shown read-only is closed
    // without a question.
    if (m_editor && m_modifying) {
        ArrivalFunctionHelper::warnReset(this).then(this, [startNew](bool confirmed) {
            if (confirmed)
                startNew();
        });
        return;
    }
    startNew();
}

void SaleProductView::toggleConfirmationMode()
{
    m_confirmationMode = !m_confirmationMode;
    rebuild();
    // With a saved line open, its editor was built for the old mode. The line is closed, any
    // multiple selection is given up and the same row is opened again with an editor for the new
    // mode.
    if (!isNewOrderDetail()) {
        resetCurrentOrderDetailSelection();
        m_controller.unselectAll();
        if (m_selectionMode) {
            m_selectionMode = false;
            m_list->setConfig(listConfig());
        }
        rebuild();
        keyboardSelect(m_currentRowIndex.value_or(0));
    }
    focusView();
}

void SaleProductView::toggleSelectionMode()
{
    // Comes before the flag flips, because the reset does nothing in selection mode. Entering the
    // mode thus closes the open line, while leaving it keeps the line open.
    resetCurrentOrderDetailSelection();
    m_selectionMode = !m_selectionMode;
    m_controller.unselectAll();
    m_list->setConfig(listConfig());
    rebuild();
}

void SaleProductView::stepPage(bool forward)
{
    afterFrame([this, forward] {
        QFuture<void> moved = forward ? m_controller.goToNextPage()
                                      : m_controller.goToPreviousPage();
        // Row indexes refer to the page shown, so the first row can be opened only once the new
        // page has arrived.
        moved.then(this, [this] { keyboardSelect(0); });
    });
}

// ---- keys ----------------------------------------------------------------------------
// A key the view does not handle goes on to the page (tabs, quit); the panel's
// inputs keep the arrows while a line is being modified.
void SaleProductView::keyPressEvent(QKeyEvent *event)
{
    // A held key acts once: its repeats are passed on as not handled.
    if (!event->isAutoRepeat() && handleKey(event)) {
        event->accept();
        return;
    }
    event->ignore();
}

// Answers true when the key is used up, even if it had no effect, and false when the page should
// get it. Most actions are put off with afterFrame(), so that a dialog or a focus change doesn't
// start inside the key event.
bool SaleProductView::handleKey(QKeyEvent *event)
{
    if (document_line_list::moveLineByKeys(m_list, event, reorderOffered() && !isNewOrderDetail(),
                                           m_currentRowIndex, this,
                                           [this](int row) { keyboardSelect(row); }))
        return true;
    const auto &document = m_provider->object();
    switch (event->key()) {
    case Qt::Key_Escape:
        // With no line open, Escape belongs to the page.
        if (!m_editor)
            return false;
        if (!m_modifying) {
            afterFrame([this] {
                resetCurrentOrderDetailSelection();
                m_currentRowIndex.reset();
            });
            return true;
        }
        afterFrame([this] {
            ArrivalFunctionHelper::warnReset(this).then(this, [this](bool confirmed) {
                if (!confirmed)
                    return;
                resetCurrentOrderDetailSelection();
                focusField(m_fields.code);
            });
        });
        return true;
    case Qt::Key_F2:
        if (m_invoiced)
            return false;
        afterFrame([this] { addProductPressed(); });
        return true;
    case Qt::Key_F3:
        if (!m_panel->canPickPreparationInstruction())
            return false;
        afterFrame([this] { m_panel->pickPreparationInstruction(); });
        return true;
    case Qt::Key_F4:
        if (m_invoiced)
            return false;
        // In selection mode or on a line shown read-only there is nothing to pick, but the key is
        // still used up so the page doesn't react to it.
        if (m_selectionMode || (m_editor && !m_modifying))
            return true;
        // Lots are offered for an open line of a document that isn't a quote. Otherwise F4 opens
        // the product selector, with the typed code as query.
        if (m_editor && document && !ArrivalFunctionHelper::isQuote(document->status))
            afterFrame([this] { m_panel->openLotSelection(); });
        else
            afterFrame([this] { m_panel->openProductSelector(m_fields.code.text()); });
        return true;
    case Qt::Key_F9:
        if (!m_panel->canOpenRemainderModal())
            return false;
        afterFrame([this] { m_panel->openRemainderModal(); });
        return true;
    case Qt::Key_F10:
        if (!canAddOrModify())
            return false;
        saveCurrentLine();
        return true;
    case Qt::Key_F11:
        if (m_selectionMode || !document)
            return false;
        return sale_line_reads::printOrBill(m_callbacks, m_invoiced, document->status == u"C");
    case Qt::Key_F12:
        if (m_selectionMode || !document)
            return false;
        return sale_line_reads::printForStatus(m_callbacks, document->status);
    case Qt::Key_Down:
    case Qt::Key_Up: {
        if (m_modifying)
            return false;
        // Without a current row both arrows start at row 0. At the edges the step is refused, for
        // example 0 - 1 = -1, and the current row stays; the page isn't turned.
        const int step = event->key() == Qt::Key_Down ? 1 : -1;
        keyboardSelect(m_currentRowIndex ? *m_currentRowIndex + step : 0);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_invoiced)
            return false;
        // Enter starts a modification only from a saved line shown read-only. For a new line or a
        // running modification it is used up without effect.
        if (isNewOrderDetail() || m_modifying)
            return true;
        if (canEnterModification())
            enterModification();
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
        if (m_modifying)
            return false;
        stepPage(true);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        if (m_modifying)
            return false;
        stepPage(false);
        return true;
    default:
        return false;
    }
}

} // namespace zavo

#include "moc_sale_product_view.cpp"
