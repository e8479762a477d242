/*
 * Ties the list of arrival lines, the action line and the entry form to one shared state: the
 * provider's header, m_entry with the line shown or typed, and flags for editing, selection,
 * confirmation and busy. A signal from the form or a key changes that state, and rebuild() then
 * redraws the three parts from it. Selecting a row loads it for reading, and openForEntry() makes
 * it editable. Server calls return futures continued on this view, after which the lists and the
 * header are read again where lines were confirmed or deleted.
 */
#include "pages/arrival/arrival_detail_view/product_view/arrival_product_view.h"

#include "components/zavo_text_form.h"
#include "helpers/api_helpers.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"
#include "notifier/providers/module_provider.h"
#include "notifier/settings_provider.h"
#include "pages/document_editor/document_line_list.h"
#include "pages/arrival/arrival_detail_view/arrival_line_reads.h"
#include "pages/document_editor/document_warehouses.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_line_actions.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_line_form.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_record_offers.h"
#include "pages/arrival/arrival_detail_view/sub_page/arrival_print_lot_label_page.h"
#include "pages/product/product_list_modal.h"
#include "services/app_config.h"
#include "services/arrival/arrival_service.h"
#include "services/product/product_service.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

namespace keys = arrival_line_keys;

const QString kArrivalLinesPageKey = QStringLiteral("_Page");

// "W" and "V" both lead to the weight field. An unknown or empty base gives "", which focusKey()
// refuses and which marks no field as the buy unit.
QString arrivalQuantityKey(const QString &base)
{
    if (base == u"W" || base == u"V")
        return keys::weight;
    if (base == u"B")
        return keys::box;
    if (base == u"U")
        return keys::unit;
    return QString();
}

} // namespace

// The provider is kept as a pointer and not owned, so it has to outlive the view. Without a
// current AppContext the entry starts with tare mode off.
ArrivalProductView::ArrivalProductView(ArrivalDetailChangeNotifier &provider,
                                       ArrivalDocumentCallbacks callbacks,
                                       QWidget *parent)
    : ArrivalLinesTab(parent)
    , m_provider(&provider)
    , m_callbacks(std::move(callbacks))
    , m_entry(AppContext::current() && AppContext::current()->settings().arrivalTare())
    , m_filters(makeFilterMap(kPageSize, {{kArrivalLinesPageKey, 1}}))
{
    setObjectName(QStringLiteral("ArrivalProductView"));
    setFocusPolicy(Qt::StrongFocus);
    // A header whose status origin is "C" opens the view in confirmation mode, which makes the buy
    // unit rather than the order unit the main quantity.
    if (const auto &header = m_provider->object())
        m_confirmationMode = header->statusOrigin == u"C";
    // Remembers the lock state the list is about to be configured with; onProviderChanged()
    // compares against it.
    m_readOnlyShown = isReadOnly();

    // The buttons come first: the list's configuration holds a callback to refreshActionLine(),
    // which dereferences the entries of m_actions. The rebuild() at the end needs the action line,
    // the list and the form.
    m_actionLine = buildActionLine();
    m_list = new ZavoDataList<ArrivalDetail>(listConfig(), this);
    m_list->setObjectName(QStringLiteral("arrivalDetailList"));
    document_line_list::showFocusOnRows(this, m_list);
    m_form = new ArrivalLineForm(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_actionLine);
    layout->addWidget(m_list, 70);
    layout->addWidget(m_form, 30);

    // When submit() returns false nothing is redrawn.
    connect(m_form, &ArrivalLineForm::fieldSubmitted, this, [this](const QString &key, const QString &text) {
        if (m_entry.submit(key, text))
            rebuild();
    });
    connect(m_form, &ArrivalLineForm::codeEdited, this, [this](const QString &text) { m_codeSearch = text; });
    // Enter looks the code up and, if it is not taken, opens the product list with the same text.
    // That text is captured because a failed search empties the field.
    connect(m_form, &ArrivalLineForm::codeEntered, this, [this](const QString &text) {
        onCodeSelection(text).then(this, [this, text](bool taken) {
            if (!taken)
                openProductSelection(text);
        });
    });
    // Leaving the field runs the same lookup but ignores the answer, so an unknown code opens no
    // list. The flag matters because opening the product list takes the focus away from the code,
    // which would otherwise start a second lookup.
    connect(m_form, &ArrivalLineForm::codeLeft, this, [this](const QString &text) {
        if (!m_productSelectionOpen)
            onCodeSelection(text);
    });
    connect(m_form, &ArrivalLineForm::codeEscaped, this, [this] {
        if (!keyboardSelectOrderDetail(0))
            focusView();
    });
    connect(m_form, &ArrivalLineForm::productSelectionAsked, this,
            [this] { openProductSelection(m_codeSearch); });
    connect(m_form, &ArrivalLineForm::resetAsked, this, [this] { askReset(); });
    connect(m_form, &ArrivalLineForm::warehouseChosen, this, [this](const Warehouse &warehouse) {
        if (!m_entry.line())
            return;
        // The id must be on the line before the fields are written again and the prices updated,
        // since both work from the entry.
        m_entry.line()->warehouseId = warehouse.id;
        m_entry.writeFields(m_warehouses);
        m_entry.updatePrices();
        rebuild();
    });
    connect(m_form, &ArrivalLineForm::originChosen, this,
            [this](qint64 id, const QString &code, const QString &name) {
                m_entry.setOrigin(id, code, name);
                rebuild();
            });
    connect(m_form, &ArrivalLineForm::durationChosen, this, [this](const std::optional<QDateTime> &date) {
        m_entry.setDurationDate(date);
        rebuild();
    });
    // The product's additional information sheet comes with the line sheets.
    connect(m_form, &ArrivalLineForm::lotInfoAsked, this, [this] {
        const auto &line = m_entry.line();
        if (!line || !line->lot || line->lot->id == 0)
            return;
        const auto &header = m_provider->object();
        // The last argument is true unless the header's status is "V"; a missing header also
        // counts as true.
        ArrivalFunctionHelper::displayLotInfo(this, line->lot, !header || header->status != u"V");
    });
    connect(m_form, &ArrivalLineForm::stockDetailAsked, this, [this] {
        const auto &line = m_entry.line();
        if (line && line->productId && !m_entry.isComment())
            ArrivalFunctionHelper::displayStockInfo(this, *line->productId, line->productCode, line->label1);
    });
    connect(m_form, &ArrivalLineForm::saveClicked, this, [this] { saveCurrentLine(); });
    // The entry given up, the next one starts where entries start: the code.
    connect(m_form, &ArrivalLineForm::cancelClicked, this, [this] {
        // The reset ends by focusing the rows, so focusCode() has to come after it.
        resetCurrentOrderDetailSelection();
        focusCode();
    });
    connect(m_form, &ArrivalLineForm::deleteClicked, this, [this] { deleteCurrentLine(); });

    connect(m_provider, &FormChangeNotifierBase::changed, this, &ArrivalProductView::onProviderChanged);
    rebuild();
    // Runs once control is back in the event loop, so whoever creates the view has time to connect
    // warehousesUnread.
    QTimer::singleShot(0, this, &ArrivalProductView::loadWarehouses);
}

ArrivalProductView::~ArrivalProductView()
{
    // Continuations bound to this view no longer run once it is gone, so a loading dialog still
    // open is closed here.
    if (m_loadingTicket)
        DialogHelper::hideLoadingDialog(m_loadingTicket);
    // Deleted by hand while the controller, the filters and the entry still exist. Left to
    // QWidget, the children would be destroyed after those members, although the list's callbacks
    // refer to them.
    delete m_form;
    delete m_list;
}

// An invoice or status "V" locks the document. Without a header the answer is false.
bool ArrivalProductView::isReadOnly() const
{
    const auto &header = m_provider->object();
    return header && (header->invoiceId.has_value() || header->status == u"V");
}

// ---- action line ------------------------------------------------------------------

QString ArrivalProductView::printButtonLabel(const std::optional<ArrivalHeader> &header)
{
    // The invoice comes before the status: "V" with an invoice id gives the invoice label, and "V"
    // without one the supply note. No header leaves an empty status and gives the order note.
    if (header && header->invoiceId)
        return tx("Print an invoice", "Imprimer une facture");
    const QString status = header ? header->status : QString();
    if (status == u"Q")
        return tx("Print a quote", "Imprimer un devis");
    if (status == u"C" || status == u"V")
        return tx("Print a supply note", "Imprimer un bon d'apport");
    return tx("Print an order note", "Imprimer un bon de commande");
}

// Gives null for a name that was not registered.
ZavoElevatedButton *ArrivalProductView::actionButton(const QString &name) const
{
    return m_actions.value(name);
}

QWidget *ArrivalProductView::buildActionLine()
{
    auto *line = new QWidget(this);
    line->setObjectName(QStringLiteral("arrivalActionLine"));
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(8, 4, 8, 4);
    // Creates a button and files it under its name. The text is left empty for
    // refreshActionLine(), which looks the button up by that same name, so the two places must
    // agree.
    const auto add = [this, line](const QString &name, std::optional<QColor> colour,
                                  std::function<void()> action) {
        auto *button = new ZavoElevatedButton(QString(), line);
        button->setObjectName(QStringLiteral("arrivalAction_") + name);
        button->setFocusPolicy(Qt::TabFocus); // a click leaves the focus in the lines
        if (colour)
            button->setBackgroundColor(*colour);
        connect(button, &QAbstractButton::clicked, this, std::move(action));
        m_actions.insert(name, button);
        return button;
    };
    layout->addWidget(add(QStringLiteral("selection"), std::nullopt, [this] { toggleSelectionMode(); }));
    layout->addWidget(add(QStringLiteral("confirmLines"), QColor(0x22, 0xC5, 0x5E),
                          [this] { confirmSelectedLines(); }));
    layout->addWidget(add(QStringLiteral("deleteLines"), QColor(0xE5, 0x39, 0x35),
                          [this] { deleteSelectedLines(); }));
    layout->addStretch(1);
    layout->addWidget(add(QStringLiteral("print"), std::nullopt, [this] {
        // The callback may be empty, in which case the button does nothing. F12 makes the same
        // test.
        if (m_callbacks.print)
            m_callbacks.print(std::nullopt);
    }));
    layout->addWidget(add(QStringLiteral("confirmation"), std::nullopt,
                          [this] { toggleConfirmationMode(); }));
    layout->addWidget(add(QStringLiteral("newLine"), std::nullopt, [this] { addProductPressed(); }));
    return line;
}

// Sets texts, visibility and enabling from the header, the modes and the selection count. It also
// runs as a callback of the list, so it must not depend on rebuild() having been called.
void ArrivalProductView::refreshActionLine()
{
    const auto &header = m_provider->object();
    const bool quote = header && header->status == u"Q";
    const bool locked = isReadOnly();
    const auto selected = m_controller.getSelectedItems();
    // No selection counts as 0. With 3 lines selected the buttons read "Confirm 3 lines" and
    // "Delete 3 lines"; with 0 they stay in selection mode but are disabled.
    const int count = selected ? int(selected->size()) : 0;
    const BorderSide active{QColor(0xEA, 0xB3, 0x08), 3};

    ZavoElevatedButton *selection = m_actions[QStringLiteral("selection")];
    selection->setText(tx("Selection mode", "Mode sélection"));
    selection->setEnabled(!locked);
    // The border marks the active mode, and passing nullopt removes it. The confirmation button
    // works the same way.
    selection->setBorderSide(m_selectionMode ? std::optional(active) : std::nullopt);

    ZavoElevatedButton *confirm = m_actions[QStringLiteral("confirmLines")];
    confirm->setText(tx("Confirm %1 lines", "Confirmer les %1 lignes").arg(count));
    // A quote offers no confirmation, neither for selected lines here nor as a mode below.
    confirm->setVisible(m_selectionMode && !quote);
    confirm->setEnabled(count > 0);

    ZavoElevatedButton *remove = m_actions[QStringLiteral("deleteLines")];
    remove->setText(tx("Delete %1 lines", "Supprimer les %1 lignes").arg(count));
    remove->setVisible(m_selectionMode);
    remove->setEnabled(count > 0);

    ZavoElevatedButton *print = m_actions[QStringLiteral("print")];
    print->setText(printButtonLabel(header) + QStringLiteral(" (F12)"));
    print->setVisible(!m_selectionMode);
    print->setEnabled(header.has_value());

    ZavoElevatedButton *confirmation = m_actions[QStringLiteral("confirmation")];
    confirmation->setText(tx("Confirmation mode", "Mode confirmation"));
    confirmation->setVisible(!m_selectionMode && !quote);
    confirmation->setEnabled(!locked);
    confirmation->setBorderSide(m_confirmationMode ? std::optional(active) : std::nullopt);

    ZavoElevatedButton *newLine = m_actions[QStringLiteral("newLine")];
    newLine->setText(tx("Add a product (F2)", "Ajouter un article (F2)"));
    newLine->setEnabled(!locked);
}

// ---- list ----------------------------------------------------------------------------

ZavoDataListConfig<ArrivalDetail> ArrivalProductView::listConfig()
{
    // Whether a double tap is offered is fixed when the configuration is built. A change of the
    // lock or of the selection mode therefore needs a new setConfig(listConfig()), not just a
    // redraw.
    auto config = document_line_list::baseConfig<ArrivalDetail>(
        m_filters, m_controller, m_selectionMode, [this] { refreshActionLine(); });
    const auto columns = arrival_line_reads::columns(this);
    config.columns = ZavoDataListFunctionHelper::buildColumns<ArrivalDetail>(this, columns);
    // The columns are captured by copy because the builder outlives this call. The entry is read
    // at each row build, so refreshRows() is enough to move the mark of the current line.
    config.rowBuilder = [this, columns](const SelectionItem<ArrivalDetail> &item, int) {
        const auto &line = m_entry.line();
        // The test on id 0 keeps a new, unsaved line from being matched with a row.
        const bool current = line && line->id != 0 && line->id == item.item.id;
        return ZavoDataListFunctionHelper::buildSelectableRow<ArrivalDetail>(this, item, columns,
                                                                             current, {});
    };
    config.loadItems = [this](ZavoFilterMap filters) { return loadLines(filters); };
    config.showSearch = true;
    config.onTap = [this](const ArrivalDetail &, int index) { onRowTap(index); };
    if (!isReadOnly())
        config.onDoubleTap = [this](const ArrivalDetail &, int index) { onRowDoubleTap(index); };
    config.onReorder = [this](const ArrivalDetail &line, int, int to) { return onReorder(line, to); };
    // Asked at the time of the drag, so starting or ending an edit needs no new configuration.
    config.canReorder = [this](const ArrivalDetail &) { return reorderOffered(); };
    return config;
}

QFuture<std::optional<ZavoList<ArrivalDetail>>> ArrivalProductView::loadLines(const ZavoFilterMap &filters)
{
    using Answer = std::optional<ZavoList<ArrivalDetail>>;
    // Before the header is there, the list gets a ready answer without a value and no request is
    // sent.
    if (!m_provider->object())
        return QtFuture::makeReadyFuture(Answer());
    // Lines are sorted by position and then by id, so that lines sharing a position keep a fixed
    // order from one page to the next.
    const ArrivalDetailFilter filter = arrival_line_reads::pageFilter(
        filters, kPageSize,
        {{QStringLiteral("position"), QStringLiteral("ASC")}, {QStringLiteral("id"), QStringLiteral("ASC")}});
    return arrival_line_reads::readPage(this, m_provider->headerId(), filter, true);
}

// The redraw waits for the reload, so the selection count and the current row are worked out on
// the new items.
QFuture<void> ArrivalProductView::reloadLines()
{
    return m_controller.reload().then(this, [this] { rebuild(); });
}

void ArrivalProductView::loadWarehouses()
{
    // Unread, they would look like a folder of one warehouse: the choice
    // skipped, a listed line's warehouse blank.
    document_warehouses::readAll(
        this,
        true,
        [this](QList<Warehouse> warehouses) {
            // The rebuild matters here: until the list is filled, facts() counts no warehouses and
            // the form keeps its selector closed.
            m_warehouses = std::move(warehouses);
            m_initialized = true;
            rebuild();
        },
        [this] { emit warehousesUnread(); });
}

void ArrivalProductView::onProviderChanged()
{
    const bool locked = isReadOnly();
    // The list is configured again when the lock flips, for example when a status "C" becomes "V"
    // and the double tap has to go. Other changes of the header need just the redraw.
    if (locked != m_readOnlyShown) {
        m_readOnlyShown = locked;
        m_list->setConfig(listConfig());
    }
    rebuild();
}

// ---- what the form and the action line show ----------------------------------------

ArrivalLineFormFacts ArrivalProductView::facts() const
{
    ArrivalLineFormFacts f;
    const auto &line = m_entry.line();
    const auto &header = m_provider->object();
    f.hasLine = line.has_value();
    f.isNew = line && line->id == 0;
    f.isEditing = m_editing;
    f.isComment = m_entry.isComment();
    f.selectionMode = m_selectionMode;
    f.locked = isReadOnly();
    f.tareMode = m_entry.tareMode();
    const bool quote = header && header->status == u"Q";
    // With one warehouse there is nothing to choose. Two warehouses and status "C" give true; with
    // status "Q" it is false however many there are.
    f.warehouseFocusable = !quote && m_warehouses.size() > 1;
    // Without an extension the line counts as splitable and both quantity keys stay empty, so the
    // form has no main quantity to go to.
    if (line && line->detailExtension) {
        const ArrivalDetailExtension &extension = *line->detailExtension;
        f.splitable = extension.splitable;
        const QString base = m_confirmationMode ? extension.defaultBuyUnitBase
                                                : extension.defaultOrderUnitBase;
        // With order unit base "B" and buy unit base "W", the main quantity is the box, or the
        // weight in confirmation mode; the marked field is the weight in both. A line that is not
        // splitable goes to the box whatever its bases are.
        f.mainQuantityKey = !extension.splitable ? keys::box : arrivalQuantityKey(base);
        f.buyUnitKey = arrivalQuantityKey(extension.defaultBuyUnitBase);
    }
    return f;
}

// The common redraw after a change of state. Callers set the entry and the flags first, since
// facts() reads them here. Nothing is requested from the server.
void ArrivalProductView::rebuild()
{
    refreshActionLine();
    m_form->refresh(m_entry, facts());
    m_list->refreshRows();
}

// ---- focus and selection ---------------------------------------------------------------

void ArrivalProductView::afterFrame(std::function<void()> action)
{
    // A zero timer runs the action after the current event is finished, so focus changes made by
    // that event do not undo it. With this view as context, the action is dropped if the view is
    // destroyed first.
    QTimer::singleShot(0, this, std::move(action));
}

void ArrivalProductView::focusView()
{
    document_line_list::focusRows(this);
}

void ArrivalProductView::focusCode()
{
    // The code refuses the focus while a line is loaded or in selection mode. The rows then take
    // it, so the view's keys keep working.
    if (!m_form->focusKey(keys::code))
        focusView();
}

void ArrivalProductView::focusEntry()
{
    afterFrame([this] {
        focusView();
        // The first call selects the first row, or goes to the code when there is none. Later
        // calls just focus the rows and leave the current line as it is.
        if (m_hasInitialFocus)
            return;
        m_hasInitialFocus = true;
        document_line_list::selectFirstRowOnce(m_list, this, [this] {
            if (!keyboardSelectOrderDetail(0))
                focusCode();
        });
    });
}

// Loads a row of the current page into the entry, for reading. The index counts within that page:
// with 2 items, 0 and 1 are accepted while -1 and 2 return false and change nothing, so Up on the
// first row stays there. A lookup in progress also refuses.
bool ArrivalProductView::keyboardSelectOrderDetail(int index)
{
    const QList<ArrivalDetail> items = m_controller.getPageItems().value_or(QList<ArrivalDetail>());
    if (m_busy || items.isEmpty() || index < 0 || index >= items.size())
        return false;
    m_selectedIndex = index;
    // The reset switches editing off, so the new row comes up closed until openForEntry(). It
    // leaves m_selectedIndex alone, which is why the index can be set before it.
    if (m_entry.line())
        resetCurrentOrderDetailSelection();
    m_entry.loadListed(items[index], m_warehouses);
    rebuild();
    m_list->showItem(index); // the grid may show fewer rows than its page holds
    focusView();
    return true;
}

void ArrivalProductView::resetCurrentOrderDetailSelection()
{
    // In selection mode nothing is cleared. A caller that switches this mode on has to reset
    // before it sets the flag.
    if (m_selectionMode)
        return;
    // Fields submit their text when they lose the focus, so the entry is left while it still holds
    // the line that text belongs to; clear() comes after.
    document_line_list::leaveEntry(this, m_form);
    m_entry.clear();
    m_codeSearch.clear();
    // refresh() skips the code field when there is no line, so its text is emptied here.
    if (ZavoTextForm *code = m_form->textField(keys::code))
        code->setText(QString());
    m_editing = false;
    rebuild();
    focusView();
}

void ArrivalProductView::openForEntry()
{
    // The order matters: the rebuild enables the designation, and focusKey() would refuse it while
    // disabled. A line must already be loaded.
    m_editing = true;
    rebuild();
    afterFrame([this] { m_form->focusKey(keys::label1); });
}

void ArrivalProductView::onRowTap(int index)
{
    // Outside an edit, a tap just shows the row.
    if (!m_editing) {
        keyboardSelectOrderDetail(index);
        return;
    }
    // A tap on the row being edited loads it again from the page and reopens it, without a
    // question. Another row has to be confirmed first.
    if (m_selectedIndex == index) {
        keyboardSelectOrderDetail(index);
        openForEntry();
        return;
    }
    ArrivalFunctionHelper::warnReset(this).then(this, [this, index](bool confirmed) {
        if (confirmed)
            keyboardSelectOrderDetail(index);
    });
}

void ArrivalProductView::onRowDoubleTap(int index)
{
    // Kept as a function that holds its index by value, because it may run after the question is
    // answered, when this call has returned.
    auto open = [this, index] {
        if (!keyboardSelectOrderDetail(index))
            return;
        openForEntry();
    };
    if (m_editing && m_selectedIndex != index) {
        ArrivalFunctionHelper::warnReset(this).then(this, [open](bool confirmed) {
            if (confirmed)
                open();
        });
        return;
    }
    open();
}

// Shared by dragging and by the keys that move a line, so both follow the same conditions.
bool ArrivalProductView::reorderOffered() const
{
    return !isReadOnly() && !m_editing && !m_selectionMode;
}

QFuture<bool> ArrivalProductView::onReorder(const ArrivalDetail &line, int to)
{
    // List indexes start at 0 and positions at 1: a line dropped at index 0 is sent with position
    // 1.
    return ArrivalService::updateArrivalDetailPosition(line.id, to + 1)
        .then(this, [this](const ZavoResponseDTO<ArrivalDetail> &reply) { return changeMade(reply, this); });
}

void ArrivalProductView::askReset()
{
    // With no line loaded there is nothing to lose, so no question is asked.
    if (!m_entry.line()) {
        focusCode();
        return;
    }
    ArrivalFunctionHelper::warnReset(this).then(this, [this](bool confirmed) {
        if (!confirmed)
            return;
        resetCurrentOrderDetailSelection();
        focusCode();
    });
}

// ---- modes and multi-line actions ---------------------------------------------------------

void ArrivalProductView::toggleSelectionMode()
{
    // Must come before the flag changes, because the reset returns at once in selection mode.
    if (!m_selectionMode)
        resetCurrentOrderDetailSelection();
    m_selectionMode = !m_selectionMode;
    // Done in both directions, so no selection is carried into or out of the mode.
    m_controller.unselectAll();
    m_list->setConfig(listConfig());
    rebuild();
}

void ArrivalProductView::toggleConfirmationMode()
{
    resetCurrentOrderDetailSelection();
    m_controller.unselectAll();
    if (m_selectionMode) {
        m_selectionMode = false;
        m_list->setConfig(listConfig());
    }
    m_confirmationMode = !m_confirmationMode;
    rebuild();
    // Loads the same row again, or the first one, so that the form shows it under the new mode. On
    // an empty page the form stays without a line.
    keyboardSelectOrderDetail(m_selectedIndex.value_or(0));
}

void ArrivalProductView::addProductPressed()
{
    auto startNew = [this] {
        resetCurrentOrderDetailSelection();
        focusCode();
    };
    // A line that is merely shown is dropped without asking; one being edited needs a
    // confirmation.
    if (m_entry.line() && m_editing) {
        ArrivalFunctionHelper::warnReset(this).then(this, [startNew](bool confirmed) {
            if (confirmed)
                startNew();
        });
        return;
    }
    startNew();
}

QFuture<void> ArrivalProductView::confirmSelectedLines()
{
    // The lines and their count are taken now, since the continuation clears the selection.
    const auto selected = m_controller.getSelectedItems();
    const QList<ArrivalDetail> lines = selected ? *selected : QList<ArrivalDetail>();
    const int count = int(lines.size());
    return arrival_line_actions::confirmLines(this, lines)
        .then(this, [this, count](bool allDone) -> QFuture<void> {
            // A partial failure skips the success message but not the steps below, because some
            // lines may have been confirmed and the list has to show it.
            if (allDone)
                DialogHelper::showNotification(this,
                                               tx("Confirmations of %1 lines successful!",
                                                  "Confirmations des %1 lignes réussi !")
                                                   .arg(count),
                                               ToastKind::success);
            m_selectionMode = false;
            m_controller.unselectAll();
            m_list->setConfig(listConfig());
            rebuild();
            // The header is read again before the lines. unwrap() flattens the nested futures, so
            // the caller's future finishes after the second reload.
            return reloadDocument().then(this, [this] { return reloadLines(); }).unwrap();
        })
        .unwrap();
}

QFuture<void> ArrivalProductView::deleteSelectedLines()
{
    const auto selected = m_controller.getSelectedItems();
    const QList<ArrivalDetail> lines = selected ? *selected : QList<ArrivalDetail>();
    QString body = tx("Are you sure you want to delete these lines:",
                      "Êtes-vous sûr(e) de vouloir supprimer ces lignes :");
    for (const ArrivalDetail &line : lines) {
        // One row of the question per line: code, designation, quantity and buy unit. A missing
        // quantity is written as 0, and a missing unit as an empty text.
        const ArrivalDetailValues shown = line.shown();
        body += QStringLiteral("\n%1  %2  %3 %4")
                    .arg(line.productCode, shown.label1.value_or(QString()),
                         ArrivalLineEntry::plain(shown.buyQuantity.value_or(0)),
                         line.detailExtension ? line.detailExtension->defaultBuyUnitName.value_or(QString())
                                              : QString());
    }
    return DialogHelper::confirm(this, body, tx("Deletion", "Suppression"))
        .then(this, [this, lines](std::optional<bool> yes) -> QFuture<void> {
            // Closing the question without an answer counts as no: the selection and the mode stay
            // as they were.
            if (!yes.value_or(false))
                return QtFuture::makeReadyFuture();
            const int count = int(lines.size());
            return arrival_line_actions::deleteLines(this, lines)
                .then(this, [this, count](bool allDone) -> QFuture<void> {
                    m_selectionMode = false;
                    m_controller.unselectAll();
                    m_list->setConfig(listConfig());
                    rebuild();
                    // Deletions can empty the page being shown, so the list goes to a page
                    // computed from the number of lines instead of reloading the current one. The
                    // number is computed before the reload and carried along by value.
                    const int page = m_controller.calculatePage(count, true);
                    QFuture<void> moved
                        = reloadDocument()
                              .then(this, [this, page] { return m_controller.goToPage(page); })
                              .unwrap();
                    // The message does not wait for the reload, which is still running in moved.
                    if (allDone)
                        DialogHelper::success(this,
                                              tx("Suppressions of %1 lines successful!",
                                                 "Suppressions des %1 lignes réussi !")
                                                  .arg(count),
                                              tx("Success", "Succès"));
                    return moved;
                })
                .unwrap();
        })
        .unwrap();
}

// ---- code and product selection -------------------------------------------------------------

QFuture<bool> ArrivalProductView::onCodeSelection(const QString &code)
{
    // The result tells the caller whether the code was dealt with; false lets Enter open the
    // product list. During a lookup the answer is true, so pressing Enter again opens nothing. An
    // empty code gives false.
    if (m_busy)
        return QtFuture::makeReadyFuture(true);
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        return QtFuture::makeReadyFuture(false);
    // A text such as "*note" starts a comment line at once, without a product lookup.
    if (trimmed.startsWith(QLatin1Char('*'))) {
        m_entry.startComment(trimmed, m_provider->headerId());
        // An id of 0 means no default was found, and the comment then keeps the warehouse it
        // started with.
        if (const qint64 warehouse = defaultWarehouseId())
            m_entry.line()->warehouseId = warehouse;
        m_codeSearch = trimmed;
        m_editing = true;
        rebuild();
        afterFrame([this] { m_form->focusKey(keys::label1); });
        return QtFuture::makeReadyFuture(true);
    }
    // Blocks row selection and further lookups until the reply is in.
    beginBusy();
    // The code travels as a query value, percent-encoded by the service layer.
    return ProductService::getProduct(trimmed)
        .then(this, [this](const ZavoResponseDTO<Product> &reply) {
            // A code the server could not look up stays typed for Enter to ask
            // again, and no product list opens over it.
            const bool unread = ApiHelpers::readOutcome(reply) == ApiHelpers::ReadOutcome::failed;
            const auto product = ApiHelpers::readResponse(reply, this, false, true).result();
            // Placed before the branches so that each way out leaves the view usable again.
            endBusy();
            if (unread) {
                rebuild();
                return true;
            }
            if (!product) {
                // The field is emptied by hand, since a refresh without a line leaves it as typed.
                m_codeSearch.clear();
                if (ZavoTextForm *field = m_form->textField(keys::code))
                    field->setText(QString());
                rebuild();
                return false;
            }
            // From here the entry has a line. Editing is then switched on and the form redrawn
            // before the focus goes to the designation, which is disabled until that redraw.
            m_entry.startNew(arrival_line_actions::lineFromProduct(*m_provider, *product,
                                                                   defaultWarehouseId()),
                             &*product, m_warehouses);
            m_editing = true;
            rebuild();
            afterFrame([this] { m_form->focusKey(keys::label1); });
            return true;
        });
}

qint64 ArrivalProductView::defaultWarehouseId() const
{
    // A new line always has one.
    return arrival_line_actions::defaultWarehouseId(m_warehouses);
}

void ArrivalProductView::openProductSelection(const QString &query)
{
    if (m_productSelectionOpen)
        return;
    // Set before the list opens, because the opening takes the focus from the code field and
    // codeLeft checks this flag.
    m_productSelectionOpen = true;
    // A picked product goes through the same lookup as a typed code. Closing the list without a
    // choice just clears the flag.
    auto picked = [this](std::optional<Product> product) {
        m_productSelectionOpen = false;
        if (product)
            onCodeSelection(product->code);
    };
    // When a picker function is set, it replaces the standard product list and its answer is
    // treated the same way.
    if (m_productPicker) {
        m_productPicker(this, query.trimmed()).then(this, picked);
        return;
    }
    arrival_line_actions::pickProduct(this, *m_provider, query,
                                      tx("Product selection", "Sélection article"))
        .then(this, picked);
}

// ---- keys ------------------------------------------------------------------------------------------

void ArrivalProductView::stepPage(bool forward)
{
    afterFrame([this, forward] {
        QFuture<void> moved = forward ? m_controller.goToNextPage() : m_controller.goToPreviousPage();
        // The first row is selected after the page has arrived; selecting it earlier would load a
        // line of the page being left.
        moved.then(this, [this] { keyboardSelectOrderDetail(0); });
    });
}

void ArrivalProductView::keyPressEvent(QKeyEvent *event)
{
    if (handleKey(event)) {
        event->accept();
        return;
    }
    // An ignored key goes on to the parent widget.
    event->ignore();
}

// Returns true when the key is used up here, even if it had no effect, and false to let the parent
// have it. While a line is being edited, the arrows and page keys are passed on.
bool ArrivalProductView::handleKey(QKeyEvent *event)
{
    const auto &header = m_provider->object();
    const bool hasLine = m_entry.line().has_value();
    const bool locked = isReadOnly();
    const bool savedLineShown = hasLine && m_entry.line()->id != 0;
    // Asked before the switch, so that a key combination that moves a line is not taken as a step
    // of the selection. A new line without an id cannot be moved.
    if (document_line_list::moveLineByKeys(m_list, event, reorderOffered() && savedLineShown,
                                           m_selectedIndex, this,
                                           [this](int row) { keyboardSelectOrderDetail(row); }))
        return true;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (!hasLine)
            return false;
        // A line that is merely shown is closed and its index forgotten, so the next Up or Down
        // starts again at the first row.
        if (!m_editing) {
            afterFrame([this] {
                resetCurrentOrderDetailSelection();
                m_selectedIndex.reset();
            });
            return true;
        }
        afterFrame([this] { askReset(); });
        return true;
    case Qt::Key_F2:
        if (locked)
            return false;
        // F2 during an edit asks before dropping the entry; otherwise it goes straight to an empty
        // code field.
        if (hasLine && m_editing) {
            afterFrame([this] { askReset(); });
            return true;
        }
        resetCurrentOrderDetailSelection();
        focusCode();
        return true;
    case Qt::Key_F4:
        if (locked)
            return false;
        // With a line loaded or in selection mode the key is still used up, but no list opens.
        if (!hasLine && !m_selectionMode && !m_editing)
            openProductSelection(m_codeSearch);
        return true;
    case Qt::Key_F10:
        if (!hasLine || !m_editing || m_selectionMode)
            return false;
        saveCurrentLine();
        return true;
    case Qt::Key_F12:
        if (m_selectionMode || !header)
            return false;
        if (m_callbacks.print)
            m_callbacks.print(std::nullopt);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up: {
        if (hasLine && m_editing)
            return false;
        const int step = event->key() == Qt::Key_Down ? 1 : -1;
        // From index 2, Down asks for 3 and Up for 1; without an index both ask for 0. A step past
        // either end is refused by the selection, yet the key counts as used.
        keyboardSelectOrderDetail(m_selectedIndex ? *m_selectedIndex + step : 0);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (locked)
            return false;
        // Opens a saved line that is being shown. In the other unlocked cases Enter is used up
        // without effect.
        if (hasLine && m_entry.line()->id != 0 && !m_editing)
            openForEntry();
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        if (hasLine && m_editing)
            return false;
        // Right acts like Page Down, and Left like Page Up.
        stepPage(event->key() == Qt::Key_PageDown || event->key() == Qt::Key_Right);
        return true;
    default:
        return false;
    }
}

} // namespace zavo

#include "moc_arrival_product_view.cpp"
