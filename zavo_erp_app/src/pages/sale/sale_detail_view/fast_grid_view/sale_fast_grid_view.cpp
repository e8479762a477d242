/*
 * Edits the lines of a sales document in place in a paged table, with one editor bound to each
 * loaded row and a blank row at the end for a new line. A load binds the editors before its rows
 * are shown, an editor's change queues one rebuild, and a commit goes through the save queue,
 * validation and the save before the header and then the lines are read again. The read-only,
 * selection, confirmation and busy flags are shared by all these paths and decide what a row looks
 * like and which actions may start. Focus moves are often put off by one turn of the event loop,
 * so that the rows or the overlay have settled first.
 */
#include "pages/sale/sale_detail_view/fast_grid_view/sale_fast_grid_view.h"

#include "helpers/api_helpers.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/dialog_helper.h"
#include "helpers/sale_function_helper.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "notifier/settings_provider.h"
#include "pages/document_editor/document_line_list.h"
#include "pages/document_editor/fast_grid/fast_grid_core.h"
#include "pages/sale/sale_detail_view/action_bar/sale_action_bar.h"
#include "pages/sale/sale_detail_view/line_editing/sale_detail_column_editors.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_reads.h"
#include "pages/sale/sale_detail_view/line_editing/sale_multi_line_actions.h"
#include "pages/sale/sale_detail_view/line_editing/sale_product_selector.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel_modal.h"
#include "services/product/product_service.h"
#include "services/sale/sale_service.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPromise>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

const QString kSaleGridPageKey = QStringLiteral("_Page");

// Row colours, translucent so that both themes show through.
QColor saleGridColor(QRgb rgb, int alpha)
{
    // The alpha runs from 0 to 255: 0x1A is 26, about 10 percent, and 0x66 is 102, or 40 percent.
    return QColor::fromRgba(Palette::withAlpha(rgb, alpha));
}

QFuture<void> saleGridDone()
{
    return QtFuture::makeReadyFuture();
}

QFuture<bool> saleGridAnswer(bool value)
{
    return QtFuture::makeReadyFuture(value);
}

// Keys that act on an editable row. handleKey declines them while the grid is read-only or in
// selection mode, when rows are built without editors.
bool saleGridEditingKey(int key)
{
    return key == Qt::Key_F2 || key == Qt::Key_F3 || key == Qt::Key_F4 || key == Qt::Key_F10
           || key == Qt::Key_Up || key == Qt::Key_Down;
}

} // namespace

SaleDetail SaleFastGridView::blankRow(qint64 headerId)
{
    SaleDetail line = SaleLineEditor::blankLine(headerId);
    // Position 0 replaces whatever blankLine gave; the row comes last because loadRows appends it,
    // not because of its position.
    line.position = 0;
    return line;
}

SaleFastGridView::SaleFastGridView(SaleDetailChangeNotifier &provider,
                                   SaleDocumentCallbacks callbacks,
                                   QWidget *parent)
    : QWidget(parent)
    , m_provider(&provider)
    , m_callbacks(std::move(callbacks))
    , m_productSelector(std::make_unique<SaleProductSelector>())
{
    setObjectName(QStringLiteral("SaleFastGrid"));
    setFocusPolicy(Qt::StrongFocus);
    // Without an application context the tare flag keeps its initial value.
    if (AppContext *app = AppContext::current())
        m_tareEnabled = app->settings().saleTare();
    const auto &document = m_provider->object();
    // A document with status C or P opens in confirmation mode. Afterwards only
    // toggleConfirmationMode changes the flag; a later change of status does not.
    m_confirmationMode = document && (document->status == u"C" || document->status == u"P");
    // An invoice id alone makes the grid read-only, whatever the status; onProviderChanged keeps
    // this up to date.
    m_readOnly = document && document->invoiceId.has_value();
    m_filters = makeFilterMap(kPageSize,
                              {{kSaleGridPageKey, 1},
                               {QStringLiteral("_SortBy"),
                                QVariantMap{{QStringLiteral("position"), QStringLiteral("ASC")},
                                            {QStringLiteral("id"), QStringLiteral("ASC")}}},
                               {QStringLiteral("headerId"), m_provider->headerId()}});

    Core::Config core;
    core.view = this;
    core.pageSize = kPageSize;
    core.hooks.lineId = [](const SaleDetail &line) { return line.id; };
    core.hooks.editorLineId = [](const SaleLineEditor &editor) { return editor.detail().id; };
    // The hooks read the confirmation mode when they run, not when they are set. An editor made
    // after a toggle therefore follows the new mode, which is why toggling reloads the lines.
    core.hooks.forExisting = [this](SaleLineFields &fields, const SaleDetail &line) {
        return SaleLineEditor::forExisting(m_confirmationMode, fields, line, *m_provider, m_tareEnabled);
    };
    core.hooks.forNew = [this](SaleLineFields &fields) {
        return SaleLineEditor::forNew(m_confirmationMode, fields, *m_provider, m_tareEnabled);
    };
    core.hooks.clearFields = [](SaleLineFields &fields) { fields.clearAll(); };
    core.allFields = [](SaleLineFields &fields) { return fields.all(); };
    core.codeField = [](SaleLineFields &fields) { return &fields.code; };
    // The core's own saves come back here, so they pass through the same queue and checks as the
    // others.
    core.commitRow = [this](int row, std::function<LineField *()> target) {
        return commitRow(row, std::move(target));
    };
    m_core = std::make_unique<Core>(std::move(core));

    SaleActionBarActions actions;
    actions.toggleSelectionMode = [this] { toggleSelectionMode(); };
    actions.toggleConfirmationMode = [this] { toggleConfirmationMode(); };
    actions.addProduct = [this] { focusBlankRow(); };
    // Must exist before bindSharedActions, which takes it by reference. Its callbacks use m_list,
    // which is created further down, so they may only run once construction is over.
    m_multiLine = std::make_unique<SaleMultiLineActions>(
        m_controller,
        provider,
        [this] { return m_callbacks.reload ? m_callbacks.reload() : saleGridDone(); },
        [this] {
            // The flag is cleared before listConfig() is called, because that method reads it to
            // build the new configuration.
            m_selectionMode = false;
            m_list->setConfig(listConfig());
            rebuild();
        });
    sale_line_reads::bindSharedActions(actions, m_callbacks, *m_multiLine, this);
    m_actionBar = new SaleActionBar(provider, std::move(actions), this);
    m_actionBar->setObjectName(QStringLiteral("saleActionBar"));

    // The order matters here: gridColumns() joins the editors to the columns, listConfig() uses
    // the resulting columns, and the core needs the list before it is given columns and editors.
    m_editors = SaleDetailColumnEditors::all();
    m_columns = gridColumns();
    m_list = new FastGridList<SaleDetail>(listConfig(), this);
    m_list->setObjectName(QStringLiteral("saleFastGridList"));
    m_core->attach(m_list);
    m_core->setColumns(m_columns, m_editors);
    // Each finished load may have bound other editors to the rows, so the focus is put back after
    // every one.
    connect(m_list, &ZavoDataListBase::loaded, this, [this] { m_core->restoreFocus(); });
    // Keys typed in a cell's input reach the table before the grid: the
    // table hands them to the grid's keys.
    m_list->setKeyHandler([this](QKeyEvent *event) { return handleKey(event); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_actionBar);
    layout->addWidget(m_list, 1);
    setTabOrder(m_actionBar, m_list);

    connect(m_provider, &FormChangeNotifierBase::changed, this, &SaleFastGridView::onProviderChanged);
    refreshActionBar();
}

// The list is deleted by hand because QWidget would delete its children only after this class's
// members are gone, the core and its editors among them. A loading overlay still open is closed
// first, since no later setBusy(false) would do it.
SaleFastGridView::~SaleFastGridView()
{
    if (m_loadingTicket)
        DialogHelper::hideLoadingDialog(m_loadingTicket);
    // The list's cells use the editors; it goes first, then the editors.
    delete m_list;
    m_list = nullptr;
    m_core.reset();
}

FastGridCellEditing *SaleFastGridView::cellEditing() const
{
    return m_core->cellEditing();
}

// ---- list and rows ---------------------------------------------------------------

QList<ZavoTableColumnConfig<SaleDetail>> SaleFastGridView::gridColumns()
{
    return ZavoDataListFunctionHelper::visibleColumns<SaleDetail>(
        this, withFastGridEditors(sale_line_reads::columns(this), m_editors));
}

ZavoDataListConfig<SaleDetail> SaleFastGridView::listConfig()
{
    // The last argument runs when the selection changes, so that the action bar's counts follow
    // it.
    auto config = document_line_list::baseConfig<SaleDetail>(
        m_filters, m_controller, m_selectionMode, [this] { refreshActionBar(); });
    config.columns = ZavoDataListFunctionHelper::buildColumns<SaleDetail>(this, m_columns);
    config.rowBuilder = [this](const SelectionItem<SaleDetail> &item, int index) {
        return buildRow(item, index);
    };
    config.loadItems = [this](ZavoFilterMap filters) { return loadRows(filters); };
    config.showSearch = true;
    config.onDoubleTap = [this](const SaleDetail &line, int) { openLinePanel(line); };
    return config;
}

// Fetches one page and prepares the editors for it. An empty answer means there is no document,
// the view has gone or the reply could not be used; the bound editors are then left as they were.
QFuture<std::optional<ZavoList<SaleDetail>>> SaleFastGridView::loadRows(const ZavoFilterMap &filters)
{
    using Answer = std::optional<ZavoList<SaleDetail>>;
    if (!m_provider->object())
        return QtFuture::makeReadyFuture(Answer());
    const SaleDetailFilter filter
        = sale_line_reads::pageFilter(filters, m_provider->headerId(), kPageSize);
    QPointer<SaleFastGridView> self(this);
    return SaleService::getSaleDetails(filter).then(
        this, [self](const ZavoResponseDTO<ZavoList<SaleDetail>> &reply) -> Answer {
            if (!self)
                return Answer();
            auto page = ApiHelpers::readResponse(reply, self.data(), true, false).result();
            if (!page)
                return Answer();
            QList<SaleDetail> rows = page->dataList;
            // The blank row is added on every page, after the server's lines, and only where lines
            // can be edited. A page of 3 lines gives 4 rows, with the blank one at index 3.
            if (!self->m_readOnly && !self->m_selectionMode)
                rows.append(blankRow(self->m_provider->headerId()));
            // Binding the same list that is returned keeps slot and row indexes equal, which
            // buildRow relies on to find a row's editor.
            self->bindSlots(rows);
            ZavoList<SaleDetail> shown = *page;
            shown.dataList = rows;
            return shown;
        });
}

void SaleFastGridView::bindSlots(const QList<SaleDetail> &rows)
{
    // Has to run while the slots still hold the previous rows; after bind() the old state can no
    // longer be read from them.
    m_core->beforeBind();
    m_core->rowSlots().bind(rows, this, [this] { onEditorChanged(); });
}

ZavoDataRow SaleFastGridView::buildRow(const SelectionItem<SaleDetail> &item, int index)
{
    // A row index past the bound slots has no editor and gets the plain row below: with 4 slots,
    // index 4 is drawn without inputs rather than read out of range.
    SaleLineEditor *editor = index < m_core->rowSlots().count() ? m_core->rowSlots().editor(index) : nullptr;
    if (m_readOnly || m_selectionMode || !editor) {
        const QColor colour = item.isSelected ? saleGridColor(Palette::kSlate400, 0x66)
                                              : saleGridColor(Palette::kGrey500, 0x1A);
        return ZavoDataListFunctionHelper::buildRow<SaleDetail>(
            this, item, m_columns, [colour](QWidget *, const SelectionItem<SaleDetail> &) {
                return std::optional<QColor>(colour);
            });
    }
    FastGridRowLook look;
    // Unsaved changes win over newness: the blank row is blue until something is typed in it, then
    // yellow like any other changed row.
    if (editor->isDirty())
        look.background = saleGridColor(Palette::kYellow, 0x47);
    else if (item.item.id == 0)
        look.background = saleGridColor(Palette::kBlue, 0x24);
    else
        look.background = saleGridColor(Palette::kGrey500, 0x1A);
    ZavoRowCallbacks callbacks;
    // The row's callbacks can outlive the view inside queued events, so they hold a weak pointer
    // and do nothing once it is gone.
    QPointer<SaleFastGridView> self(this);
    callbacks.resolveCode = [self, index](const QString &code) {
        // Opening the product list takes the focus from the code cell, which submits the cell.
        // Answering true here avoids a lookup of the half-typed code behind the list.
        if (!self || self->m_productSelector->isOpen())
            return saleGridAnswer(true);
        return self->resolveCode(index, code);
    };
    callbacks.selectProduct = [self, index](std::optional<QString> query) {
        if (self)
            self->selectProduct(index, std::move(query));
    };
    callbacks.nextCell = [self] {
        if (self)
            self->stepCell(+1);
    };
    callbacks.previousCell = [self] {
        if (self)
            self->stepCell(-1);
    };
    callbacks.tabCell = [self](bool forward) {
        if (self)
            self->m_core->navigation().tabCell(forward);
    };
    // Rows are spaced by 100, so row 2 passes 200 and row 3 passes 300, which leaves room for the
    // cells of one row in between.
    return FastGridRows<SaleDetail>::editableRow(this, item, m_columns, m_editors, editor,
                                                 index * 100.0, callbacks, look);
}

void SaleFastGridView::onEditorChanged()
{
    // Editors notify on every change; one row rebuild per frame is enough,
    // and never in the middle of a reload of the table.
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the rebuild, so that a change notified during it queues another one
        // instead of being lost.
        m_refreshQueued = false;
        rebuild();
    });
}

void SaleFastGridView::rebuild()
{
    refreshActionBar();
    m_core->refreshRows();
}

void SaleFastGridView::refreshActionBar()
{
    SaleActionBarState state;
    state.selectionMode = m_selectionMode;
    state.confirmationMode = m_confirmationMode;
    state.invoiced = m_readOnly;
    state.confirmationKeyBadge = QStringLiteral("F8");
    const auto selected = m_controller.getSelectedItems();
    // No selection at all counts as zero selected lines.
    state.selectedCount = selected ? int(selected->size()) : 0;
    state.deconfirmableCount = m_multiLine ? m_multiLine->deconfirmableCount() : 0;
    m_actionBar->setState(state);
}

void SaleFastGridView::onProviderChanged()
{
    const auto &document = m_provider->object();
    const bool readOnly = document && document->invoiceId.has_value();
    // The notifier reports every change of the document; only gaining or losing the invoice
    // matters here.
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    refreshActionBar();
}

QFuture<void> SaleFastGridView::reloadLines()
{
    return m_controller.reload().then(this, [this] { rebuild(); });
}

// Runs the action on a later turn of the event loop, once pending events are handled. The view is
// the timer's context, so the action is dropped if the view is destroyed first.
void SaleFastGridView::afterFrame(std::function<void()> action)
{
    QTimer::singleShot(0, this, std::move(action));
}

// Puts the cursor in the blank row when the grid is brought up. If the rows are there it does so
// at once; otherwise it waits for the next load and holds the keys typed meanwhile.
void SaleFastGridView::focusEntry()
{
    afterFrame([this] {
        if (m_list->isInitialized() && !m_list->isLoading()) {
            focusBlankRow();
            return;
        }
        // The rows may have been asked for before the keys that brought the
        // grid up: the keys typed behind them wait for the blank row.
        m_focusHold = TypeAhead::hold();
        // Single shot, or every later page load would pull the focus to the blank row. It is
        // connected after the constructor's restoreFocus handler, and Qt calls slots in connection
        // order, so the blank row has the last word.
        connect(m_list, &ZavoDataListBase::loaded, this, [this] { focusBlankRow(); },
                Qt::SingleShotConnection);
    });
}

void SaleFastGridView::focusBlankRow()
{
    // Without a blank row, as in a read-only grid, the grid itself takes the focus so that its
    // keys still work.
    if (LineField *cell = m_core->navigation().cellToFocus(m_core->rowSlots().blankRowIndex()))
        focusLineField(cell);
    else
        setFocus(Qt::OtherFocusReason);
    // Released on both paths, because keys held by focusEntry would otherwise stay held when there
    // is no cell to receive them.
    m_focusHold.release();
}

bool SaleFastGridView::hasPendingEdit() const
{
    return m_core->rowSlots().hasPendingEdit();
}

int SaleFastGridView::boundRowCount() const
{
    return m_core->rowSlots().boundRowCount();
}

int SaleFastGridView::blankRowIndex() const
{
    return m_core->rowSlots().blankRowIndex();
}

SaleLineEditor *SaleFastGridView::rowEditor(int row) const
{
    return m_core->rowSlots().editor(row);
}

// Checks the range itself, since fields() returns a reference and has no way to say that a row
// does not exist.
SaleLineFields *SaleFastGridView::rowFields(int row) const
{
    if (row < 0 || row >= m_core->rowSlots().count())
        return nullptr;
    return &m_core->rowSlots().fields(row);
}

std::optional<int> SaleFastGridView::focusedRowIndex() const
{
    return m_core->focusedRow();
}

QList<LineField *> SaleFastGridView::orderedCells(int row) const
{
    return m_core->orderedCells(row);
}

// ---- navigation and commit ------------------------------------------------------------

QFuture<void> SaleFastGridView::stepCell(int delta)
{
    return m_core->navigation().stepCell(delta);
}

QFuture<bool> SaleFastGridView::stepFocus(int delta)
{
    return m_core->navigation().stepFocus(delta);
}

QFuture<void> SaleFastGridView::saveRow(int row)
{
    return m_core->navigation().saveRow(row);
}

// A row's commits go through the save queue, keyed by the row's editor: one
// asked while a save of that row waits for its reply runs after the reply.
QFuture<bool> SaleFastGridView::commitRow(int row, std::function<LineField *()> target)
{
    SaleLineEditor *editor = m_core->rowSlots().editor(row);
    // Answered at once rather than queued, since there is nothing to save; commitNow tests again
    // because both facts can change while the commit waits.
    if (!editor || m_readOnly)
        return saleGridAnswer(false);
    // The queued commit may start after a reload has replaced the editor or the view has closed,
    // so both are held weakly and tested when its turn comes.
    QPointer<SaleLineEditor> guard(editor);
    QPointer<SaleFastGridView> self(this);
    return m_core->saveQueue().enqueue(editor, [self, guard, target]() {
        if (!self || !guard)
            return saleGridAnswer(false);
        return self->commitNow(guard, target);
    });
}

// Saves the row if it has changes, then moves the focus. The answer is true once the focus step
// has been reached, and false when the commit was refused, invalid, failed or cancelled, in which
// case the target is not used.
QFuture<bool> SaleFastGridView::commitNow(SaleLineEditor *editor, std::function<LineField *()> target)
{
    // The row is looked up again from the editor, because the index given to commitRow may be out
    // of date by now.
    const auto row = m_core->rowSlots().slotOf(editor);
    if (!row || m_readOnly)
        return saleGridAnswer(false);
    const SaleDetail &line = editor->detail();
    // A new line without a product has nothing to save: with id 0 and no product, the code goes
    // straight to the focus move and answers true. An existing line, say id 12, is examined even
    // without a product.
    if (line.id != 0 || line.productId) {
        // The value still being typed must reach the editor first, or isDirty() would miss it and
        // the edit would be skipped.
        editor->commitFocusedField();
        if (editor->isDirty()) {
            if (m_busy)
                return saleGridAnswer(false);
            const QList<LineValidationError> errors = editor->validate();
            // Only the first error is shown, and the focus then goes to its field; the others come
            // up on the next attempt.
            if (!errors.isEmpty())
                return reportValidation(*row, errors.first()).then([] { return false; });
            setBusy(true);
            return editor->save()
                .then(this,
                      [this, target](const LineSaveResult &result) -> QFuture<bool> {
                          if (result.status == LineSaveStatus::failed) {
                              setBusy(false);
                              // A failure without a text ends quietly; the row stays unsaved and
                              // the overlay is already gone.
                              if (!result.message || result.message->isEmpty())
                                  return saleGridAnswer(false);
                              return DialogHelper::error(this, *result.message, tx("Error", "Erreur"))
                                  .then([] { return false; });
                          }
                          // The grid stays busy from the save through the two reads that follow,
                          // so no other save can start in between; finishSave ends it.
                          return finishSave(target, result.status == LineSaveStatus::created);
                      })
                .unwrap()
                .onCanceled(this, [this] {
                    // A cancelled save runs none of the steps above, so the overlay has to be
                    // removed here or the grid would stay blocked.
                    setBusy(false);
                    return false;
                });
        }
    }
    // Reached when there was nothing to save. The target is a function because the cell is only
    // looked up now, not when the commit was asked for.
    focusLineField(target ? target() : nullptr);
    return saleGridAnswer(true);
}

// After a save: the header is re-read, then the lines (a new line: the
// page that now holds the last line); the focus target is taken once the
// rows are built again.
QFuture<bool> SaleFastGridView::finishSave(std::function<LineField *()> target, bool created)
{
    QFuture<void> header = m_callbacks.reload ? m_callbacks.reload() : saleGridDone();
    return header
        .then(this,
              [this, created] {
                  return created ? m_controller.goToPage(m_controller.calculatePage(1, false))
                                 : m_controller.reload();
              })
        .unwrap()
        .then(this,
              [this, target] {
                  // The promise makes the returned future finish only after the focus has moved. A
                  // caller waiting on it, such as the save queue, therefore does not go on while
                  // the rows are still being rebuilt.
                  auto promise = std::make_shared<QPromise<bool>>();
                  promise->start();
                  QTimer::singleShot(0, this, [this, target, promise] {
                      // The overlay gives the focus back to where it was when
                      // it goes: it goes first.
                      setBusy(false);
                      focusLineField(target ? target() : nullptr);
                      promise->addResult(true);
                      promise->finish();
                  });
                  return promise->future();
              })
        .unwrap()
        .onCanceled(this, [this] {
            setBusy(false);
            return false;
        });
}

// Guards the saves and lookups and shows the overlay. It does not count: a second setBusy(true)
// changes nothing, and a single setBusy(false) frees the grid, so each path must release it once
// at its end.
void SaleFastGridView::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy && !m_loadingTicket)
        m_loadingTicket = DialogHelper::showLoadingDialog(this);
    else if (!busy && m_loadingTicket)
        DialogHelper::hideLoadingDialog(std::exchange(m_loadingTicket, 0));
    rebuild();
}

// Shows a message fitted to the error and, once it is closed, returns the focus to the field at
// fault. Codes without a text of their own use the shared dialog, with the editor's quantity
// refusal when the row still has an editor.
QFuture<void> SaleFastGridView::reportValidation(int row, const LineValidationError &error)
{
    QFuture<void> dialog;
    if (error.code == u"zero_price_not_free")
        dialog = DialogHelper::error(this,
                                     QStringLiteral("Le prix unitaire ne peut pas être à zéro. "
                                                    "Activez « Gratuit » pour une ligne offerte."),
                                     QStringLiteral("Prix requis"));
    else if (error.code == u"lot_required")
        dialog = DialogHelper::error(
            this,
            QStringLiteral("Cette ligne exige un lot. Ajoutez la colonne « Lot » à votre "
                           "configuration, ou double-cliquez sur la ligne — ou F3 — pour ouvrir "
                           "le panneau de saisie complet."),
            tx("Error", "Erreur"));
    else if (SaleLineEditor *editor = rowEditor(row))
        dialog = SaleFunctionHelper::showBlockingError(this, error, editor->quantityRefusal(error));
    else
        dialog = SaleFunctionHelper::showBlockingError(this, error);
    // Copied because the error belongs to a list local to commitNow, which is gone by the time the
    // dialog closes.
    const QString field = error.field;
    return dialog.then(this, [this, row, field] {
        afterFrame([this, row, field] { focusLineField(focusField(row, field)); });
    });
}

// Maps a validation field name to the input shown for it. For the quantity the editor is asked
// which input is in error; an unknown name or a row that is not bound gives null.
LineField *SaleFastGridView::focusField(int row, const QString &fieldName) const
{
    SaleLineFields *fields = rowFields(row);
    if (!fields)
        return nullptr;
    if (fieldName == u"unitPrice")
        return &fields->priceEntry;
    if (fieldName == u"lot")
        return &fields->lotCode;
    if (fieldName == u"discount")
        return &fields->discount;
    if (SaleLineEditor *editor = rowEditor(row); editor && fieldName == u"quantity")
        return editor->fieldInError({QString(), fieldName});
    return nullptr;
}

// ---- code entry -----------------------------------------------------------------------

QFuture<bool> SaleFastGridView::resolveCode(int row, const QString &code)
{
    SaleLineEditor *editor = m_core->rowSlots().editor(row);
    if (!editor || m_busy)
        return saleGridAnswer(true);
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty()) {
        // Emptying the code cancels a new line that was started, while a saved line keeps its
        // other changes.
        if (editor->detail().id == 0 && editor->isDirty())
            revertRow(row);
        return saleGridAnswer(false);
    }
    // The cell also submits when the focus leaves it: the product already
    // attached is not looked up again.
    if (!editor->awaitingProduct() && trimmed == editor->detail().productCode)
        return saleGridAnswer(true);
    setBusy(true);
    QPointer<SaleLineEditor> guard(editor);
    return ProductService::getProduct(code)
        .then(this,
              [this, row, guard](const ZavoResponseDTO<Product> &reply) -> QFuture<bool> {
                  // A code the server could not look up is not an unknown one: it stays
                  // typed for Enter to ask again, and no product list opens over it.
                  const bool unread = ApiHelpers::readOutcome(reply) == ApiHelpers::ReadOutcome::failed;
                  const auto product = ApiHelpers::readResponse(reply, this, false, true).result();
                  if (!product || !guard) {
                      // The code is cleared only if the reply was read, no product came out of it
                      // and the editor is still there; a failed read leaves the text in place.
                      if (SaleLineFields *fields = rowFields(row); fields && guard && !unread)
                          fields->code.clear();
                      setBusy(false);
                      return saleGridAnswer(unread);
                  }
                  // Still busy at this point: attachProduct reads the pricing under the same
                  // overlay and releases it.
                  return attachProduct(row, *product);
              })
        .unwrap()
        .onCanceled(this, [this] {
            setBusy(false);
            return true;
        });
}

// Completes resolveCode by reading the product's tariff line and last price and handing them to
// the row's editor. Each way out ends the busy state that resolveCode began, and a cancelled read
// is dealt with by resolveCode's own handler.
QFuture<bool> SaleFastGridView::attachProduct(int row, const Product &product)
{
    QPointer<SaleLineEditor> guard(m_core->rowSlots().editor(row));
    return sale_line_reads::readPricing(this, *m_provider, product)
        .then(this,
              [this, row, guard, product](const sale_line_reads::PricingAnswer &answer) {
                  const auto &pricing = answer.pricing;
                  if (!pricing) {
                      // A refused product empties the code; one whose tariff line could
                      // not be read keeps it for Enter to try again.
                      if (SaleLineFields *fields = rowFields(row); fields && !answer.unread)
                          fields->code.clear();
                      setBusy(false);
                      return true;
                  }
                  // The rows may have been bound again while the pricing was read; the product is
                  // then dropped rather than put on another line.
                  if (guard) {
                      if (const auto refusal
                          = guard->attachProduct(product, pricing->tariffLine, pricing->lastPrice))
                          DialogHelper::showNotification(this, *refusal, ToastKind::error);
                  }
                  setBusy(false);
                  // Put off until the overlay has closed and handed back the focus, which would
                  // otherwise undo this move.
                  afterFrame([this, row] {
                      focusLineField(m_core->navigation().cellToFocus(row, std::nullopt, true));
                  });
                  return true;
              });
}

QFuture<void> SaleFastGridView::selectProduct(int row, std::optional<QString> query)
{
    SaleLineEditor *editor = m_core->rowSlots().editor(row);
    // Only a row still waiting for its product opens the list, so the product of a filled line
    // cannot be changed this way.
    if (!editor || !editor->awaitingProduct() || m_busy)
        return saleGridDone();
    // F4 passes no query, so the search starts from what is already typed in the code cell.
    const QString text = query.value_or(m_core->rowSlots().fields(row).code.text());
    QPointer<SaleFastGridView> self(this);
    return m_productSelector->open(
        this,
        text,
        [self, row](const Product &product) -> QFuture<void> {
            if (!self)
                return saleGridDone();
            // The chosen product goes through the same lookup as a typed code, so its pricing and
            // refusals are handled in one place.
            return self->resolveCode(row, product.code).then([](bool) {});
        },
        *m_provider);
}

void SaleFastGridView::revertRow(int row)
{
    SaleLineEditor *editor = m_core->rowSlots().editor(row);
    if (!editor || !editor->isDirty())
        return;
    editor->revert();
    rebuild();
}

// ---- modes and the line panel -----------------------------------------------------------

QFuture<bool> SaleFastGridView::confirmResetIfPending()
{
    if (!hasPendingEdit())
        return saleGridAnswer(true);
    return ArrivalFunctionHelper::warnReset(this);
}

QFuture<void> SaleFastGridView::openLinePanel(const SaleDetail &line)
{
    // The blank row has no saved line to open, and in selection mode a double click must not leave
    // the list.
    if (line.id == 0 || m_selectionMode || m_busy)
        return saleGridDone();
    // A copy, because the reference may point into rows that a reload replaces while the warning
    // is open.
    const SaleDetail opened = line;
    return confirmResetIfPending()
        .then(this,
              [this, opened](bool confirmed) -> QFuture<void> {
                  if (!confirmed)
                      return saleGridDone();
                  return showSaleLinePanelModal(this, m_confirmationMode, m_readOnly, opened,
                                                *m_provider, m_tareEnabled)
                      .then(this, [this](bool changed) -> QFuture<void> {
                          // Closing the panel without a change costs no read; otherwise the header
                          // is read before the lines, as after a save in the grid.
                          if (!changed)
                              return saleGridDone();
                          QFuture<void> header = m_callbacks.reload ? m_callbacks.reload()
                                                                    : saleGridDone();
                          return header.then(this, [this] { return reloadLines(); }).unwrap();
                      })
                      .unwrap();
              })
        .unwrap();
}

QFuture<void> SaleFastGridView::goToPage(bool next)
{
    return confirmResetIfPending()
        .then(this,
              [this, next](bool confirmed) -> QFuture<void> {
                  if (!confirmed)
                      return saleGridDone();
                  QFuture<void> moved = next ? m_controller.goToNextPage()
                                             : m_controller.goToPreviousPage();
                  // The focus goes to the new page's blank row only after the load, when its
                  // editors are bound.
                  return moved.then(this, [this] { afterFrame([this] { focusBlankRow(); }); });
              })
        .unwrap();
}

QFuture<void> SaleFastGridView::toggleConfirmationMode()
{
    return confirmResetIfPending()
        .then(this,
              [this](bool confirmed) -> QFuture<void> {
                  if (!confirmed)
                      return saleGridDone();
                  m_confirmationMode = !m_confirmationMode;
                  // Changing the confirmation mode also leaves selection mode, so that the reload
                  // brings back editable rows and the blank one.
                  if (m_selectionMode) {
                      m_selectionMode = false;
                      m_list->setConfig(listConfig());
                  }
                  rebuild();
                  return m_controller.reload().then(this, [this] {
                      afterFrame([this] { focusBlankRow(); });
                  });
              })
        .unwrap();
}

QFuture<void> SaleFastGridView::toggleSelectionMode()
{
    // Leaving selection mode asks nothing, since its rows have no inputs and cannot hold an
    // unsaved edit.
    QFuture<bool> allowed = m_selectionMode ? saleGridAnswer(true) : confirmResetIfPending();
    return allowed
        .then(this,
              [this](bool confirmed) -> QFuture<void> {
                  if (!confirmed)
                      return saleGridDone();
                  // Called while the editable rows are still bound, before the new configuration
                  // replaces them.
                  m_core->beforeBind();
                  m_selectionMode = !m_selectionMode;
                  m_list->setConfig(listConfig());
                  m_controller.unselectAll();
                  refreshActionBar();
                  // The rows must be read again, not just redrawn, because loadRows decides
                  // whether the blank row is part of the page.
                  return m_controller.reload().then(this, [this] {
                      rebuild();
                      if (!m_selectionMode)
                          afterFrame([this] { focusBlankRow(); });
                  });
              })
        .unwrap();
}

// ---- keys ---------------------------------------------------------------------------------
// A key the grid does not handle goes on to the page (tabs, quit).
void SaleFastGridView::keyPressEvent(QKeyEvent *event)
{
    if (handleKey(event)) {
        event->accept();
        return;
    }
    event->ignore();
}

// Serves both the list's key handler and keyPressEvent. True means the key was used; false lets it
// go on to the table or the page.
bool SaleFastGridView::handleKey(QKeyEvent *event)
{
    const int key = event->key();
    if (saleGridEditingKey(key) && (m_readOnly || m_selectionMode))
        return false;
    const auto &document = m_provider->object();
    const auto focused = focusedRowIndex();
    switch (key) {
    case Qt::Key_F2:
        afterFrame([this] { focusBlankRow(); });
        return true;
    case Qt::Key_F3: {
        SaleLineEditor *editor = focused ? rowEditor(*focused) : nullptr;
        if (!editor)
            return false;
        // The line is copied now, because the editor may be replaced before the deferred call
        // runs.
        const SaleDetail line = editor->detail();
        afterFrame([this, line] { openLinePanel(line); });
        return true;
    }
    case Qt::Key_F4: {
        // With no row focused, F4 searches a product for the blank row.
        const int row = focused.value_or(blankRowIndex());
        afterFrame([this, row] { selectProduct(row, std::nullopt); });
        return true;
    }
    case Qt::Key_F10:
        if (!focused)
            return false;
        saveRow(*focused);
        return true;
    case Qt::Key_Down:
        stepFocus(+1);
        return true;
    case Qt::Key_Up:
        stepFocus(-1);
        return true;
    case Qt::Key_PageDown:
        goToPage(true);
        return true;
    case Qt::Key_PageUp:
        goToPage(false);
        return true;
    case Qt::Key_F8:
        // Shift+F8 is the page's: the other line view.
        if (event->modifiers() & Qt::ShiftModifier)
            return false;
        toggleConfirmationMode();
        return true;
    case Qt::Key_F11:
        // F11 does nothing for a quote. For the others the last argument is true only for status C
        // without an invoice: a document with status P, or one already invoiced, passes false.
        if (m_selectionMode || !document || ArrivalFunctionHelper::isQuote(document->status))
            return false;
        return sale_line_reads::printOrBill(m_callbacks,
                                            m_readOnly,
                                            document->status == u"C" && !document->invoiceId);
    case Qt::Key_F12:
        if (m_selectionMode || !document)
            return false;
        return sale_line_reads::printForStatus(m_callbacks, document->status);
    default:
        return false;
    }
}

} // namespace zavo

#include "moc_sale_fast_grid_view.cpp"
