/*
 * Lets the user key the lines of an arrival one at a time in a single entry row above a paged
 * list. A typed code, or a product picked from a dialog, becomes a new line in m_entry, while a
 * tapped or arrow-selected line is loaded there for change. Submitting goes through m_saves to a
 * create or an update, and an accepted answer empties the row and reloads the list. Changes to
 * m_entry, m_selectionMode or the ticked lines are shown through rebuild(), which needs the action
 * buttons, the row and the list to exist already.
 */
#include "pages/arrival/arrival_detail_view/arrival_fast_detail_view.h"

#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/dialog_helper.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "l10n/tx.h"
#include "models/product/product.h"
#include "pages/document_editor/document_line_list.h"
#include "pages/arrival/arrival_detail_view/arrival_line_reads.h"
#include "pages/document_editor/document_warehouses.h"
#include "notifier/app_context.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"
#include "pages/arrival/arrival_detail_view/fast_view/arrival_fast_entry_row.h"
#include "pages/arrival/arrival_detail_view/fast_view/arrival_fast_header_panel.h"
#include "pages/arrival/arrival_detail_view/fast_view/arrival_fast_line_dialogs.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_line_actions.h"
#include "services/arrival/arrival_service.h"
#include "services/product/product_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "pages/document_editor/fast_grid/fast_grid_save_queue.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

namespace fastKeys = arrival_fast_keys;

// The filter map's page entry, which starts at 1, not 0.
const QString kArrivalFastPageKey = QStringLiteral("_Page");

} // namespace

// The child widgets are built first because the connections and the closing rebuild() use m_row,
// m_list and m_actions, which buildActionLine() and buildSeizurePart() fill in.
ArrivalFastDetailView::ArrivalFastDetailView(ArrivalDetailChangeNotifier &provider,
                                             ArrivalDocumentCallbacks callbacks,
                                             QWidget *parent)
    : ArrivalLinesTab(parent)
    , m_provider(&provider)
    , m_callbacks(std::move(callbacks))
    , m_filters(makeFilterMap(kPageSize, {{kArrivalFastPageKey, 1}}))
    , m_saves(new FastGridSaveQueue(this))
{
    setObjectName(QStringLiteral("ArrivalFastDetailView"));
    // The view takes focus itself so that its own keyPressEvent can handle the arrows, Space, F2
    // and Escape while no field is being edited.
    setFocusPolicy(Qt::StrongFocus);
    const Scale scale = Scale::of(this);

    m_header = new ArrivalFastHeaderPanel(provider, this);
    m_actionLine = buildActionLine();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(scale.sh(8)));
    layout->addWidget(m_header);
    layout->addWidget(m_actionLine);
    layout->addWidget(buildSeizurePart(), 1);

    connect(m_row, &ArrivalFastEntryRow::fieldSubmitted, this, &ArrivalFastDetailView::onFieldSubmitted);
    // A false answer opens the product picker with the captured text, because onCodeSelection has
    // already cleared the code field by then. A true answer may also mean that the lookup failed,
    // so the focus moves on to the designation only if a line was really started.
    connect(m_row, &ArrivalFastEntryRow::codeEntered, this, [this](const QString &text) {
        onCodeSelection(text).then(this, [this, text](bool found) {
            if (!found) {
                onProductSelection(text);
                return;
            }
            if (m_entry.hasLine())
                m_row->focusKey(fastKeys::label1);
        });
    });
    // Opening the picker can take the focus out of the code field, and the flag keeps that from
    // starting a lookup of its own. Here the answer is ignored, so leaving the field with an
    // unknown code opens no picker.
    connect(m_row, &ArrivalFastEntryRow::codeLeft, this, [this](const QString &text) {
        if (!m_pickerOpen)
            onCodeSelection(text);
    });
    connect(m_row, &ArrivalFastEntryRow::codeEscaped, this, &ArrivalFastDetailView::focusView);
    connect(m_row, &ArrivalFastEntryRow::productSelectionAsked, this,
            [this] { onProductSelection(QString()); });
    connect(m_row, &ArrivalFastEntryRow::resetAsked, this, &ArrivalFastDetailView::askReset);
    connect(m_row, &ArrivalFastEntryRow::submitClicked, this, [this] { submitRow(); });
    // Enter on the submit cell of an empty row goes back to the code, which gives a keyboard user
    // a way to start the next line. The mouse click above calls submitRow() directly, which does
    // nothing without a line.
    connect(m_row, &ArrivalFastEntryRow::submitEntered, this, [this] {
        if (!m_entry.hasLine()) {
            focusCode();
            return;
        }
        submitRow();
    });
    connect(m_provider, &FormChangeNotifierBase::changed, this, &ArrivalFastDetailView::rebuild);
    connect(m_list, &ZavoDataListBase::loaded, this, &ArrivalFastDetailView::rebuild);
    rebuild();
    // The zero timer starts the warehouse read once control is back in the event loop, after
    // construction. Until the answer comes, m_warehouses is empty.
    QTimer::singleShot(0, this, &ArrivalFastDetailView::loadWarehouses);
}

// The list is a child widget, so Qt would delete it only in the QWidget destructor, after members
// such as m_controller are gone. Deleting it here reverses that order, and Qt then drops it from
// its parent's children.
ArrivalFastDetailView::~ArrivalFastDetailView()
{
    delete m_list; // before the controller it reports to
}

// Answers false while no header is loaded. An invoiced arrival blocks the selection mode and the
// button for new lines.
bool ArrivalFastDetailView::isInvoiced() const
{
    const auto &header = m_provider->object();
    return header && header->invoiceId.has_value();
}

// ---- layout ------------------------------------------------------------------------

QWidget *ArrivalFastDetailView::buildActionLine()
{
    auto *line = new QWidget(this);
    line->setObjectName(QStringLiteral("arrivalFastActionLine"));
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    // Creates a button, wires its action and files it in m_actions under the given name, which
    // refreshActionLine() and actionButton() look up. Texts are left empty here because rebuild()
    // sets them along with the counts. Without a colour the button keeps its default look.
    const auto add = [this, line](const QString &name, std::optional<QColor> colour,
                                  std::function<void()> action) {
        auto *button = new ZavoElevatedButton(QString(), line);
        button->setObjectName(QStringLiteral("arrivalFastAction_") + name);
        button->setFocusPolicy(Qt::TabFocus); // a click leaves the focus where it was
        if (colour) {
            button->setBackgroundColor(*colour);
            button->setForegroundColor(Qt::white);
        }
        connect(button, &QAbstractButton::clicked, this, std::move(action));
        m_actions.insert(name, button);
        return button;
    };
    layout->addWidget(add(QStringLiteral("selection"), QColor(0x60, 0x7D, 0x8B), [this] { toggleSelectionMode(); }));
    layout->addWidget(add(QStringLiteral("confirmLines"), QColor(0x4C, 0xAF, 0x50), [this] { confirmMultiLine(); }));
    layout->addWidget(add(QStringLiteral("deleteLines"), QColor(0xF4, 0x43, 0x36), [this] { deleteMultiLines(); }));
    layout->addStretch(1);
    layout->addWidget(add(QStringLiteral("newLine"), std::nullopt, [this] { focusCode(); }));
    return line;
}

QWidget *ArrivalFastDetailView::buildSeizurePart()
{
    auto *panel = new ZavoShadowContainer(this);
    panel->setObjectName(QStringLiteral("arrivalFastSeizurePanel"));
    panel->setTitle(tx("Fast Input", "Saisie Rapide"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    m_row = new ArrivalFastEntryRow(content);
    m_list = new ZavoDataList<ArrivalDetail>(listConfig(), content);
    m_list->setObjectName(QStringLiteral("arrivalFastDetailList"));
    column->addWidget(m_row);
    column->addWidget(m_list, 1);
    panel->setContent(content);
    return panel;
}

ZavoDataListConfig<ArrivalDetail> ArrivalFastDetailView::listConfig()
{
    const Scale scale = Scale::of(this);
    // The configuration is built with the current m_selectionMode, so whoever changes the mode
    // must hand the list a new one through setConfig().
    auto config = document_line_list::baseConfig<ArrivalDetail>(
        m_filters, m_controller, m_selectionMode, [this] { rebuild(); });
    const auto columns = arrival_line_reads::columns(this);
    config.columns = ZavoDataListFunctionHelper::buildColumns<ArrivalDetail>(this, columns);
    config.rowBuilder = [this, columns](const SelectionItem<ArrivalDetail> &item, int) {
        const auto &line = m_entry.line();
        const bool current = line && line->id != 0 && line->id == item.item.id;
        return ZavoDataListFunctionHelper::buildSelectableRow<ArrivalDetail>(this, item, columns, current, {});
    };
    config.loadItems = [this](ZavoFilterMap filters) { return loadArrivalDetails(filters); };
    config.showSearch = false;
    config.dataRowHeight = scale.sh(32);
    config.headingRowHeight = scale.sh(40);
    // A tap takes the same path as the arrow keys, so it is refused in the same cases, for
    // instance while the row is being saved.
    config.onTap = [this](const ArrivalDetail &, int index) { keyboardSelectOrderDetail(index); };
    return config;
}

QFuture<std::optional<ZavoList<ArrivalDetail>>> ArrivalFastDetailView::loadArrivalDetails(
    const ZavoFilterMap &filters)
{
    using Answer = std::optional<ZavoList<ArrivalDetail>>;
    // Without a loaded header there is no document to read lines for, so an empty answer is given
    // at once and no request is sent.
    if (!m_provider->object())
        return QtFuture::makeReadyFuture(Answer());
    // Lines are requested in ascending order of code, kPageSize (10) to a page.
    const ArrivalDetailFilter filter = arrival_line_reads::pageFilter(
        filters, kPageSize, {{QStringLiteral("code"), QStringLiteral("ASC")}});
    // A failed load shows an empty list.
    return arrival_line_reads::readPage(this, m_provider->headerId(), filter, false);
}

QFuture<void> ArrivalFastDetailView::reloadLines()
{
    // The rebuild follows the reload because the button counts come from the controller's
    // selection, which may differ once the lines have been read again.
    return m_controller.reload().then(this, [this] { rebuild(); });
}

void ArrivalFastDetailView::loadWarehouses()
{
    document_warehouses::readAll(this, false, [this](QList<Warehouse> warehouses) {
        m_warehouses = std::move(warehouses);
    });
}

// ---- what the row and the action line show ------------------------------------------

ArrivalFastRowFacts ArrivalFastDetailView::facts() const
{
    ArrivalFastRowFacts f;
    f.hasLine = m_entry.hasLine();
    f.isNew = m_entry.isNew();
    f.selectionMode = m_selectionMode;
    // Without a line, lineId and productCode keep the defaults of the struct.
    if (const auto &line = m_entry.line()) {
        f.lineId = line->id;
        f.productCode = line->productCode;
    }
    return f;
}

// The one place that brings buttons, entry row and list rows in step with the state. It reads no
// data from the server, so it can be called after any change of m_entry or of the selection.
void ArrivalFastDetailView::rebuild()
{
    refreshActionLine();
    m_row->refresh(m_entry, facts());
    m_list->refreshRows();
}

void ArrivalFastDetailView::refreshActionLine()
{
    const bool invoiced = isInvoiced();
    // The controller may give no selection at all, which counts as zero and leaves both batch
    // buttons disabled.
    const auto selected = m_controller.getSelectedItems();
    const int count = selected ? int(selected->size()) : 0;

    ZavoElevatedButton *selection = m_actions[QStringLiteral("selection")];
    selection->setText(tx("Selection mode", "Mode sélection"));
    // Matches the check in toggleSelectionMode(), which also refuses an invoiced arrival when it
    // is called without the button.
    selection->setEnabled(!invoiced);
    selection->setBorderSide(m_selectionMode ? std::optional(BorderSide{QColor(0xFF, 0xC1, 0x07), 3})
                                             : std::nullopt);

    ZavoElevatedButton *confirm = m_actions[QStringLiteral("confirmLines")];
    confirm->setText(tx("Confirm %1 lines", "Confirmer %1 lignes").arg(count));
    confirm->setVisible(m_selectionMode);
    confirm->setEnabled(count > 0);

    ZavoElevatedButton *remove = m_actions[QStringLiteral("deleteLines")];
    remove->setText(tx("Delete %1 lines", "Supprimer les %1 lignes").arg(count));
    remove->setVisible(m_selectionMode);
    remove->setEnabled(count > 0);

    ZavoElevatedButton *newLine = m_actions[QStringLiteral("newLine")];
    newLine->setText(tx("Add a product (F2)", "Ajouter un article (F2)"));
    // New lines and batch work exclude each other: while lines are being ticked the row is not
    // offered for entry.
    newLine->setEnabled(!m_selectionMode && !invoiced);
}

// ---- focus ------------------------------------------------------------------------------

void ArrivalFastDetailView::afterFrame(std::function<void()> action)
{
    // Runs the action on a later pass of the event loop, when the current key or focus event has
    // been dealt with. The timer is tied to this view, so the action is dropped if the view is
    // destroyed first.
    QTimer::singleShot(0, this, std::move(action));
}

void ArrivalFastDetailView::focusView()
{
    // Moves the focus out of the fields to the view itself, where the arrows walk the lines
    // instead of moving a text cursor.
    setFocus(Qt::OtherFocusReason);
}

void ArrivalFastDetailView::focusCode()
{
    // When the row cannot give the focus to the code field, the view takes it, so the shortcut
    // keys go on working.
    if (!m_row->focusKey(fastKeys::code))
        focusView();
}

void ArrivalFastDetailView::focusEntry()
{
    // With a line in the row the focus goes to the view, otherwise to the code field. It is
    // decided inside the deferred call, so the row's state at that moment counts.
    afterFrame([this] {
        if (m_entry.hasLine())
            focusView();
        else
            focusCode();
    });
}

// ---- the row ------------------------------------------------------------------------------

QFuture<bool> ArrivalFastDetailView::onCodeSelection(const QString &code)
{
    // Looks a code up and starts a new line from the product found. The result tells the caller
    // whether to stop there: false for an empty or unknown code, true for a started line and also
    // for a lookup that failed.
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        return QtFuture::makeReadyFuture(false);
    // The code travels as a query value, percent-encoded by the service layer.
    return ProductService::getProduct(trimmed).then(this, [this](const ZavoResponseDTO<Product> &reply) {
        // As in the line form, the server's refusal (a code it does not know) is told;
        // a code it could not look up stays typed, and no product list opens over it.
        const bool unread = ApiHelpers::readOutcome(reply) == ApiHelpers::ReadOutcome::failed;
        const auto product = ApiHelpers::readResponse(reply, this, false, true).result();
        // True here does not mean that a line exists. It only keeps codeEntered from opening the
        // picker when the server could not be read; the typed code is left alone for another try.
        if (unread)
            return true;
        if (!product) {
            // Clearing the field loses the typed code, so a caller that wants to search with it
            // must keep its own copy.
            m_row->clearCodeInput();
            rebuild();
            return false;
        }
        // The product's own warehouse, else the user's: the server needs one.
        m_entry.startNew(arrival_line_actions::lineFromProduct(
                             *m_provider, *product, arrival_line_actions::defaultWarehouseId(m_warehouses)),
                         *product);
        rebuild();
        return true;
    });
}

void ArrivalFastDetailView::onProductSelection(const QString &query)
{
    // One picker at a time; a second request while the dialog is open is dropped, not queued.
    if (m_pickerOpen)
        return;
    m_pickerOpen = true;
    // The query wins if it holds more than blanks, else the text of the code field is used. For
    // example, an empty query with " AB1 " typed searches for "AB1".
    const QString search = query.trimmed().isEmpty() ? m_row->codeInput().trimmed() : query.trimmed();
    QFuture<std::optional<Product>> picked
        = m_productPicker ? m_productPicker(this, search)
                          : arrival_line_actions::pickProduct(this, *m_provider, search,
                                                              tx("New product", "Nouvel article"));
    // Guards the failure handler, which reaches the view only through this pointer.
    QPointer<ArrivalFastDetailView> self(this);
    picked
        .then(this,
              [this](const std::optional<Product> &product) {
                  // Cleared before the answer is looked at, so that closing the dialog without a
                  // choice also allows the next one to open.
                  m_pickerOpen = false;
                  if (!product)
                      return;
                  // The picked product is fetched again by its code, so a picked and a typed
                  // product start their line in the same way.
                  onCodeSelection(product->code).then(this, [this](bool found) {
                      if (found)
                          m_row->focusKey(fastKeys::label1);
                  });
              })
        .onFailed(this, [self] {
            // Without this reset a failed picker would leave the flag set, and
            // onProductSelection() would refuse each later request.
            if (self)
                self->m_pickerOpen = false;
        });
}

void ArrivalFastDetailView::onFieldSubmitted(const QString &key, const QString &text)
{
    // The code has its own signals, codeEntered and codeLeft, and is not a value of the line to be
    // stored through submit().
    if (key == fastKeys::code)
        return;
    if (m_entry.submit(key, text))
        rebuild();
}

// Copies text that is still being typed into m_entry before a save, since a field that has the
// focus may not have submitted its text yet. Only the four editable values count; with the focus
// on the code or elsewhere nothing is copied.
void ArrivalFastDetailView::commitFocusedField()
{
    const QString key = m_row->focusedKey();
    if (key == fastKeys::label1 || key == fastKeys::quantity || key == fastKeys::unitPrice
        || key == fastKeys::discount)
        if (ZavoTextForm *field = m_row->field(key))
            m_entry.submit(key, field->text());
}

// Empties the row without asking. m_selectedIndex is kept, so after a reset the arrows go on from
// the line taken last.
void ArrivalFastDetailView::resetCurrentOrderDetailSelection()
{
    m_entry.clear();
    m_row->clearCodeInput();
    rebuild();
}

void ArrivalFastDetailView::askReset()
{
    // An empty row has nothing to lose, so no warning is shown.
    if (!m_entry.hasLine()) {
        focusCode();
        return;
    }
    ArrivalFunctionHelper::warnReset(this).then(this, [this](bool confirmed) {
        if (confirmed)
            resetCurrentOrderDetailSelection();
        focusCode();
    });
}

void ArrivalFastDetailView::askQuit()
{
    DialogHelper::confirm(this,
                          tx("Do you want to quit the order?", "Voulez-vous quitter la commande ?"),
                          tx("Quit the order?", "Quitter la commande ?"))
        .then(this, [this](std::optional<bool> yes) {
            // Closing the dialog without an answer counts as no.
            if (yes.value_or(false))
                emit quitRequested();
            rebuild();
        });
}

// A listed line taken into the row counts as pending even if none of its values was changed.
bool ArrivalFastDetailView::hasPendingEdit() const
{
    return m_entry.hasLine();
}

QFuture<bool> ArrivalFastDetailView::commitPendingEdit()
{
    if (!hasPendingEdit())
        return QtFuture::makeReadyFuture(true);
    // Success is read from the row, not from the save's own answer: an accepted save empties the
    // row and a refused one leaves the line there. A line still present therefore means false.
    return submitRow().then(this, [this] { return !hasPendingEdit(); });
}

// ---- saving -------------------------------------------------------------------------------

QFuture<void> ArrivalFastDetailView::submitRow()
{
    if (!m_entry.hasLine())
        return QtFuture::makeReadyFuture();
    // Has to come before the save is queued, because the request body is built from m_entry and
    // not from the fields.
    commitFocusedField();
    // One save of the row at a time: a second submission waits for the
    // answer to the first and then finds the row stored and empty, so a line
    // is never stored twice.
    QPointer<ArrivalFastDetailView> self(this);
    return m_saves
        ->enqueue(&m_entry,
                  [self]() -> QFuture<bool> {
                      // Checked again when the job's turn comes. If Enter is pressed twice, the
                      // first job stores the line and empties the row, and the second finds no
                      // line and ends here.
                      if (!self || !self->m_entry.hasLine())
                          return QtFuture::makeReadyFuture(false);
                      // Whether to create or to update is also decided at this point, from the
                      // line the row holds when the job runs.
                      return self->m_entry.isNew() ? self->addCurrentOrderDetail()
                                                   : self->updateCurrentOrderDetail();
                  })
        .then([](bool) {});
}

bool ArrivalFastDetailView::isSaving() const
{
    return m_saves->isBusy();
}

QFuture<bool> ArrivalFastDetailView::addCurrentOrderDetail()
{
    // The body is built before the request goes out, so later changes in the row do not alter what
    // is being sent.
    const NewArrivalDetail body = m_entry.newBody(m_provider->headerId());
    rebuild();
    return ArrivalService::createArrivalDetail(body).then(this, [this](const ZavoResponseDTO<ArrivalDetail> &reply) {
        const bool saved = changeMade(reply, this);
        // A refused line stays in the row, as typed, to be submitted again.
        if (saved) {
            resetCurrentOrderDetailSelection();
            focusCode();
        }
        rebuild();
        // Emitted after an accepted line has left the row, so a listener that asks
        // hasPendingEdit() gets the new state.
        emit rowSaved(saved);
        reloadLines();
        return saved;
    });
}

QFuture<bool> ArrivalFastDetailView::updateCurrentOrderDetail()
{
    const UpdateArrivalDetail body = m_entry.updateBody();
    rebuild();
    // The id that was sent is kept so that changeMadeOn() can compare it with the line in the
    // answer.
    return ArrivalService::updateArrivalDetail(body)
        .then(this, [this, sent = body.detailId](const ZavoResponseDTO<ArrivalDetail> &reply) {
            // The row stays until the server took the change, so that a refused
            // one (or one answered with another line) can be corrected and
            // submitted again.
            if (!changeMadeOn(sent, reply, this)) {
                rebuild();
                emit rowSaved(false);
                return false;
            }
            resetCurrentOrderDetailSelection();
            focusCode();
            emit rowSaved(true);
            // Not waited for: the save answers true at once, so a queued save need not wait for
            // the reload or the message. The code field gets the focus again at the end because
            // the message dialog may have taken it.
            reloadLines()
                .then(this,
                      [this] {
                          return DialogHelper::success(this,
                                                       tx("Update successful.",
                                                          "Mise à jour réussie."),
                                                       tx("Success", "Succès"));
                      })
                .unwrap()
                .then(this, [this] { focusCode(); });
            return true;
        });
}

// ---- listed lines and selection ---------------------------------------------------------------

bool ArrivalFastDetailView::keyboardSelectOrderDetail(int index)
{
    // Takes one line of the current page into the row. With 10 lines the valid indexes are 0 to 9,
    // so Up on the first (-1) or Down on the last (10) answers false and changes nothing; the page
    // is not turned.
    const QList<ArrivalDetail> items = m_controller.getPageItems().value_or(QList<ArrivalDetail>());
    // The row being saved stays until its answer.
    if (isSaving() || index < 0 || index >= items.size())
        return false;
    m_selectedIndex = index;
    m_entry.takeListed(items[index]);
    m_row->clearCodeInput();
    rebuild();
    m_list->showItem(index); // the grid may show fewer rows than its page holds
    // Keeps the focus on the view so that the next arrow key arrives here again.
    focusView();
    return true;
}

void ArrivalFastDetailView::toggleSelectionMode()
{
    if (isInvoiced())
        return;
    resetCurrentOrderDetailSelection();
    // The flag must change before listConfig() is called below, because the configuration is built
    // from it.
    m_selectionMode = !m_selectionMode;
    // Ticks from an earlier round must not carry over into the next batch.
    m_controller.unselectAll();
    m_list->setConfig(listConfig());
    rebuild();
    // Pressed by the keys, the mode hands them to the lines: the arrows walk
    // them and Space ticks the one taken.
    if (m_actions.value(QStringLiteral("selection"))->hasFocus())
        focusView();
}

// Leaves the mode after a batch. Unlike toggleSelectionMode() it leaves the entry row alone and
// does not look at the invoice.
void ArrivalFastDetailView::endSelectionMode()
{
    m_selectionMode = false;
    m_controller.unselectAll();
    m_list->setConfig(listConfig());
    rebuild();
}

QFuture<void> ArrivalFastDetailView::confirmMultiLine()
{
    // The lines and their count are copied now, because endSelectionMode() unticks everything
    // before the message with the count is built.
    const auto selected = m_controller.getSelectedItems();
    const QList<ArrivalDetail> lines = selected ? *selected : QList<ArrivalDetail>();
    const int count = int(lines.size());
    return ArrivalFunctionHelper::confirmDetails(this, lines)
        .then(this, [this, count](bool allDone) -> QFuture<void> {
            // The mode ends even if some lines failed; only the success message depends on
            // allDone.
            endSelectionMode();
            if (allDone)
                DialogHelper::success(this,
                                      tx("Confirmations of %1 lines successful!",
                                         "Confirmations des %1 lignes réussies !")
                                          .arg(count),
                                      tx("Success", "Succès"));
            // The document is reloaded first if the owner gave a callback for it, then the lines.
            // The returned future finishes after both.
            QFuture<void> reloaded = m_callbacks.reload ? m_callbacks.reload() : QtFuture::makeReadyFuture();
            return reloaded.then(this, [this] { return reloadLines(); }).unwrap();
        })
        .unwrap();
}

QFuture<void> ArrivalFastDetailView::deleteMultiLines()
{
    const auto selected = m_controller.getSelectedItems();
    const QList<ArrivalDetail> lines = selected ? *selected : QList<ArrivalDetail>();
    // The user sees the list of chosen lines and must agree before anything is deleted.
    return DialogHelper::confirmWidget(this, arrival_fast_dialogs::deletionList(this, lines),
                                       tx("Deletion", "Suppression"))
        .then(this, [this, lines](std::optional<bool> yes) -> QFuture<void> {
            // A refusal or a closed dialog leaves the selection mode and the ticks as they were,
            // so the choice can be corrected.
            if (!yes.value_or(false))
                return QtFuture::makeReadyFuture();
            const int count = int(lines.size());
            return ArrivalFunctionHelper::deleteDetails(this, lines)
                .then(this, [this, count](bool allDone) -> QFuture<void> {
                    endSelectionMode();
                    if (allDone)
                        DialogHelper::success(this,
                                              tx("Suppressions of %1 lines successful!",
                                                 "Suppressions des %1 lignes réussies !")
                                                  .arg(count),
                                              tx("Success", "Succès"));
                    QFuture<void> reloaded = m_callbacks.reload ? m_callbacks.reload()
                                                                : QtFuture::makeReadyFuture();
                    return reloaded.then(this, [this] { return reloadLines(); }).unwrap();
                })
                .unwrap();
        })
        .unwrap();
}

// ---- keys -----------------------------------------------------------------------------------

void ArrivalFastDetailView::keyPressEvent(QKeyEvent *event)
{
    // Besides keys pressed while the view has the focus, Qt also passes on those that a focused
    // child widget ignored.
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape works in two steps: the first press empties the row without a warning, and a
        // press on an empty row asks whether to quit.
        if (m_entry.hasLine()) {
            resetCurrentOrderDetailSelection();
            focusCode();
        } else {
            afterFrame([this] { askQuit(); });
        }
        break;
    case Qt::Key_F2:
        // Unlike Escape, F2 asks before it drops a line, then starts a new entry at the code
        // field.
        if (m_entry.hasLine()) {
            afterFrame([this] {
                ArrivalFunctionHelper::warnReset(this).then(this, [this](bool confirmed) {
                    if (confirmed) {
                        resetCurrentOrderDetailSelection();
                        focusCode();
                    }
                    rebuild();
                });
            });
        } else {
            resetCurrentOrderDetailSelection();
            focusCode();
        }
        break;
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const int step = event->key() == Qt::Key_Down ? 1 : -1;
        // Before any line has been taken both arrows start at index 0. After index 3, Down asks
        // for 4 and Up for 2; an index outside the page is refused by the callee.
        keyboardSelectOrderDetail(m_selectedIndex ? *m_selectedIndex + step : 0);
        break;
    }
    case Qt::Key_Space:
        // Space is consumed only if it ticked a line, otherwise it goes on to the parent widget.
        if (!tickTakenLine()) {
            event->ignore();
            return;
        }
        break;
    // Accepted without any action, so that Enter does not travel on to the parent widget.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

bool ArrivalFastDetailView::tickTakenLine()
{
    // In selection mode the line the arrows took is ticked or unticked, as a
    // click on its box does.
    const int count = int(m_list->items().size());
    // The index may date from before a reload, so it is checked against the items now listed; with
    // 4 items an old index of 7 answers false.
    if (!m_selectionMode || !m_selectedIndex || *m_selectedIndex < 0 || *m_selectedIndex >= count)
        return false;
    m_list->toggleSelection(*m_selectedIndex, !m_list->items()[*m_selectedIndex].isSelected);
    return true;
}

} // namespace zavo

#include "moc_arrival_fast_detail_view.cpp"
