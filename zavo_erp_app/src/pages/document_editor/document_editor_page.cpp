/*
 * Drives an editor page from its loader to its closing, leaving the document itself to virtual
 * hooks. start() builds the screens and queues load(); the editor then calls finishLoad(), which
 * builds the tabs and shows them. Tab changes, menu entries and quitting all check the notifier
 * for unsaved header edits and go through askSave(), whose answer arrives later as a future. The
 * flags m_loading, m_saving and m_closing keep these asynchronous paths from overlapping, and
 * refreshSave() must follow a change to the first two for the Save button to be right.
 */
#include "pages/document_editor/document_editor_page.h"

#include "components/record_sheet/travelling_writes.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/order_status_helper.h"
#include "l10n/tx.h"
#include "models/_general/form_change_notifier.h"
#include "notifier/app_context.h"
#include "pages/document_editor/document_actions.h"
#include "pages/document_editor/document_editor_flows.h"
#include "pages/document_editor/document_editor_shell.h"
#include "pages/document_editor/document_editor_side_bar.h"
#include "pages/document_editor/document_header_row.h"
#include "pages/document_editor/header/document_general_tab.h"
#include "router/router.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

namespace zavo {

DocumentEditorPage::DocumentEditorPage(AppContext &context,
                                       qint64 headerId,
                                       Names names,
                                       QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_headerId(headerId)
    , m_names(std::move(names))
    , m_writes(new TravellingWrites(this))
{
    // The page takes the focus itself in finishLoad() and applyTab(), so that keyPressEvent()
    // receives the editor's keys.
    setFocusPolicy(Qt::StrongFocus);
}

// Defined here because the header only declares DocumentEditorSideBar, and the unique_ptr needs
// the complete type to delete it.
DocumentEditorPage::~DocumentEditorPage() = default;

// Runs from the editor's constructor and not from this class's own, since retranslate() below
// calls refreshDocument(), which is pure virtual here.
void DocumentEditorPage::start(FormChangeNotifierBase &notifier)
{
    m_notifier = &notifier;
    m_sideBar = DocumentEditorSideBar::forEditor(
        m_context.sideBar(),
        this,
        [this](int index) { handleScreenChanged(index); },
        [this] { return m_loading; },
        [this] { return confirmQuit(); });
    QWidget *editor = DocumentEditorKit::editorFrame(
        this,
        m_names.prefix,
        [this] { return buildTitleBar(); },
        [this] {
            m_headerRow = new DocumentHeaderRow(m_names.prefix,
                                                m_names.partner,
                                                m_names.partnerEnglish,
                                                m_names.partnerFrench);
            // The title bar's buttons exist by now, because editorFrame() builds the bar before
            // the header row. The document is not read yet and m_stack is still null, so
            // refreshDocument() must cope with both.
            retranslate();
            return m_headerRow;
        },
        &m_stack);
    m_pages = DocumentEditorKit::pageScreens(this, editor);
    connect(m_notifier, &FormChangeNotifierBase::changed, this, &DocumentEditorPage::refreshSave);
    // Waits for the event loop so that the editor's constructor has finished before its load()
    // runs. With the page as context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] { load(); });
}

QWidget *DocumentEditorPage::buildTitleBar()
{
    const DocumentEditorKit::TitleBar parts
        = DocumentEditorKit::titleBar(this, m_names.prefix, [this](QWidget *bar, QHBoxLayout *row) {
              addTitleExtras(bar, row);
          });
    m_title = parts.title;
    m_statusChip = parts.status;
    m_delete = parts.remove;
    m_actions = parts.actions;
    m_save = parts.save;
    connect(m_delete, &ZavoElevatedButton::clicked, this, [this] { deleteDocument(); });
    connect(m_actions, &ZavoElevatedButton::clicked, this, [this] { showActions(); });
    connect(m_save, &ZavoElevatedButton::clicked, this, [this] {
        if (m_save->isEnabled())
            askAndSave();
    });
    // A click leaves the focus where it was; when that is outside the editor,
    // the editor takes it, so that its keys work once the button's dialog is closed.
    for (ZavoElevatedButton *button : parts.bar->findChildren<ZavoElevatedButton *>())
        connect(button, &QAbstractButton::pressed, this, [this] {
            // `pressed` comes before `clicked`, so the focus is settled before a handler opens its
            // dialog. isAncestorOf() does not count the page itself, hence the separate
            // comparison.
            QWidget *focused = QApplication::focusWidget();
            if (!focused || (focused != this && !isAncestorOf(focused)))
                setFocus(Qt::OtherFocusReason);
        });
    return parts.bar;
}

QString DocumentEditorPage::titleText() const
{
    return m_title->text();
}

QString DocumentEditorPage::statusText() const
{
    return m_statusChip->label();
}

// ---- hooks with a default ---------------------------------------------------

void DocumentEditorPage::addTitleExtras(QWidget *, QHBoxLayout *) {}

bool DocumentEditorPage::holdsLineEntry() const
{
    return false;
}

bool DocumentEditorPage::hasTabs() const
{
    return true;
}

namespace {

// Printing (F12) and invoicing or reprinting (F11) are the document's keys,
// though the line view owns them: they reach it from wherever the focus is in
// the editor (the title bar, the header tab), not only from inside the lines.
bool forwardDocumentKey(QWidget *lineView, QKeyEvent *event)
{
    // An unaccepted key event climbs from the line view through its parents and can come back to
    // this page's keyPressEvent(). The flag ends that second pass, which would otherwise forward
    // the key again without end.
    static bool forwarding = false;
    if (forwarding || !lineView || event->modifiers() != Qt::NoModifier
        || (event->key() != Qt::Key_F11 && event->key() != Qt::Key_F12))
        return false;
    QWidget *focused = QApplication::focusWidget();
    if (focused && (focused == lineView || lineView->isAncestorOf(focused)))
        return false; // the view has had it already
    forwarding = true;
    // The view gets its own copy, so its answer is read from there and the original is accepted
    // only by keyPressEvent(). The copy carries no auto-repeat mark, as repeats are turned away
    // before this point.
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
    QCoreApplication::sendEvent(lineView, &copy);
    forwarding = false;
    return copy.isAccepted();
}

} // namespace

// An override that wants to keep F11 and F12 working from the title bar and the header has to call
// this version for the keys it does not handle.
bool DocumentEditorPage::handleEditorKey(QKeyEvent *event)
{
    return forwardDocumentKey(currentLineView(), event);
}

void DocumentEditorPage::retranslateExtras() {}

// The side bar already shows the tab the user chose while m_currentTab still holds the old one, so
// selecting the latter puts the bar back. If the tab changed while the question was open, the bar
// is left alone.
void DocumentEditorPage::leaveUnsavedHeader(int, int from)
{
    // "Annuler" keeps the edits where they are: nothing is dropped unasked.
    if (m_currentTab == from)
        m_sideBar->select(m_currentTab);
}

void DocumentEditorPage::afterLoad() {}

// ---- load and refresh -------------------------------------------------------

void DocumentEditorPage::finishLoad()
{
    buildViews();
    // Must fall before refreshDocument(): refreshSave() keeps Save disabled as long as it is set,
    // and handleScreenChanged() ignores the side bar.
    m_loading = false;
    m_pages->setCurrentIndex(1);
    refreshDocument();
    // The shell may have put its own menu in while the document was read.
    if (isVisible() && hasTabs())
        m_sideBar->reinstallIfReplaced(m_currentTab);
    // The focus goes to the page before afterLoad(), so an editor can still move it to a field of
    // its own there.
    setFocus(Qt::OtherFocusReason);
    afterLoad();
    emit loaded(true);
}

void DocumentEditorPage::showDocument(const QString &status,
                                      bool invoiced,
                                      const DocumentHeaderRow::Shown &row)
{
    m_statusChip->setLabel(OrderStatusHelper::getStatusLabel(status, invoiced));
    m_statusChip->setBackgroundColor(
        QColor::fromRgba(OrderStatusHelper::getStatusColor(status, invoiced)));
    m_save->setVisible(!invoiced);
    m_headerRow->show(row);
    // There is no header tab to lock until buildViews() has run.
    if (DocumentGeneralTab *general = generalTabView())
        general->refreshLock();
    refreshSave();
}

void DocumentEditorPage::refreshSave()
{
    m_save->setEnabled(!m_loading && !m_saving && m_notifier->isModified());
}

void DocumentEditorPage::retranslate()
{
    m_delete->setText(tx("Delete", "Supprimer"));
    m_save->setText(tx("Save", "Sauvegarder"));
    retranslateExtras();
    m_headerRow->retranslate();
    refreshDocument();
}

void DocumentEditorPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A language change that arrives before start() has built the title bar is skipped; start()
    // sets the texts itself.
    if (event->type() == QEvent::LanguageChange && m_title)
        retranslate();
}

// ---- save -------------------------------------------------------------------

QFuture<DocumentEditorPage::SaveChoice> DocumentEditorPage::askSave(bool leaving)
{
    DocumentGeneralTab *general = generalTabView();
    if (general && !general->validateTab()) {
        // applyTab() gives the focus to the page, so the invalid field can only be focused after
        // it. The form is checked before any question is asked, and the caller gets `stay` without
        // a dialog.
        applyTab(generalTab);
        DocumentActions::focusLater(general->firstInvalidField());
        return QtFuture::makeReadyFuture(SaveChoice::stay);
    }
    if (!hasDocument())
        return QtFuture::makeReadyFuture(SaveChoice::stay);
    return DocumentEditorKit::askSave(this, leaving);
}

void DocumentEditorPage::askAndSave()
{
    if (m_saving || !m_notifier->isModified())
        return;
    askSave(false).then(this, [this](SaveChoice choice) {
        if (choice == SaveChoice::save)
            saveDocument();
    });
}

// The question is asked in its leaving form, where "No" and Escape differ: "No" still runs the
// action, Escape runs nothing. A refused save does not run it either, so the document is not read
// again over the edits.
void DocumentEditorPage::runMenuEntry(bool rereadsDocument, std::function<void()> action)
{
    if (!rereadsDocument || !m_notifier->isModified()) {
        action();
        return;
    }
    askSave(true).then(this, [this, action](SaveChoice choice) {
        switch (choice) {
        case SaveChoice::save:
            saveDocument().then(this, [action](bool saved) {
                if (saved)
                    action();
            });
            return;
        case SaveChoice::discard:
            action();
            return;
        case SaveChoice::stay:
        case SaveChoice::dismissed:
            return;
        }
    });
}

QFuture<bool> DocumentEditorPage::saveHeader(std::function<QFuture<bool>()> send)
{
    // A second save during the first reports false, which callers treat as a refusal: a quit or a
    // tab change then stays where it is.
    if (m_saving || !hasDocument())
        return QtFuture::makeReadyFuture(false);
    m_saving = true;
    refreshSave();
    // The reload step may come after the page is destroyed; it then returns a finished future
    // instead of touching the page.
    QPointer<DocumentEditorPage> self(this);
    return DocumentEditorKit::saveHeader(
        this,
        std::move(send),
        [self] { return self ? self->reloadDocument() : QtFuture::makeReadyFuture(); },
        [self](bool saved) {
            // Cleared whether or not the write was accepted, and before refreshSave(), so that
            // Save is enabled again if edits remain.
            self->m_saving = false;
            self->refreshSave();
            emit self->saveFinished(saved);
        });
}

// ---- quit -------------------------------------------------------------------

void DocumentEditorPage::startQuitFlow()
{
    DocumentEditorKit::startQuit(
        this, &m_quitting, [this] { return confirmQuit(); }, [this] { closePage(); });
}

// Questions come in a fixed order: an upload under way, a line being typed, unsaved header edits,
// then the quit dialog. After an upload the whole check starts again, so whatever changed in the
// meantime is seen.
QFuture<bool> DocumentEditorPage::confirmQuit()
{
    // A file the documents tab uploads: its answer first, a refusal keeping the page.
    if (m_writes->travelling())
        return m_writes->leaveOnceWritten([this] { return confirmQuit(); });
    // The steps are functions and not stored values, so isModified() is read only after the
    // question about the line entry has been answered.
    DocumentEditorKit::QuitSteps steps;
    steps.hasDocument = [this] { return hasDocument(); };
    steps.isModified = [this] { return m_notifier->isModified(); };
    steps.askSave = [this] { return askSave(true); };
    steps.save = [this] { return saveDocument(); };
    steps.showQuitDialog = [this] { return showQuitDialog(); };
    if (!holdsLineEntry())
        return DocumentEditorKit::confirmQuit(this, steps);
    return ArrivalFunctionHelper::warnReset(this)
        .then(this,
              [this, steps](bool confirmed) {
                  return confirmed ? DocumentEditorKit::confirmQuit(this, steps)
                                   : QtFuture::makeReadyFuture(false);
              })
        .unwrap();
}

void DocumentEditorPage::closePage()
{
    if (m_closing)
        return;
    // Never reset: a second call does nothing, and showEvent() no longer installs the side bar
    // once it has been released here.
    m_closing = true;
    // Closing before finishLoad() is reported as a failed load, so whoever waits for `loaded`
    // still gets an answer.
    if (m_loading)
        emit loaded(false);
    emit closing();
    m_sideBar->release();
    if (Router *router = Router::of(this))
        router->pop();
}

// ---- keys and tabs ----------------------------------------------------------

void DocumentEditorPage::keyPressEvent(QKeyEvent *event)
{
    // While the document loads even Escape is left to QWidget, and a key held down acts only once.
    if (m_loading || event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (const int tab = DocumentEditorKit::tabForKey(event->key()); tab >= 0) {
        // Without tabs the key does nothing, yet it is still accepted below and does not travel on
        // to the parents.
        if (hasTabs())
            navigate(tab);
    } else if (event->key() == Qt::Key_Escape) {
        startQuitFlow();
    } else if (!handleEditorKey(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void DocumentEditorPage::navigate(int index)
{
    // The field being edited is left first, so that its text reaches the edit state.
    setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, this, [this, index] { m_sideBar->navigate(index); });
}

void DocumentEditorPage::handleScreenChanged(int index)
{
    // Selections made by the code itself must not count as a user's choice, or putting the bar
    // back after a refusal would ask the question again.
    if (m_sideBar->isSelecting() || m_loading)
        return;
    // The header tab shows the edits, so going there asks nothing. With unsaved edits, moving from
    // 2 to 0 is immediate, while moving from 0 to 1 asks first.
    if (index == generalTab || !m_notifier->isModified()) {
        applyTab(index);
        return;
    }
    // Kept because the answer comes later, when m_currentTab may have moved on.
    const int from = m_currentTab;
    askSave(false).then(this, [this, index, from](SaveChoice choice) {
        switch (choice) {
        case SaveChoice::stay:
            // For an invalid form askSave() has already switched to the header tab and synced the
            // bar. Only when the tab did not change does the bar still show the refused choice.
            if (m_currentTab == from)
                m_sideBar->select(m_currentTab);
            return;
        case SaveChoice::save:
            saveDocument().then(this, [this, index](bool saved) {
                if (saved)
                    applyTab(index);
                else
                    m_sideBar->select(m_currentTab); // the edits stay on the header tab
            });
            return;
        case SaveChoice::discard:
        case SaveChoice::dismissed:
            leaveUnsavedHeader(index, from);
            return;
        }
    });
}

void DocumentEditorPage::applyTab(int index)
{
    // Leaves before m_currentTab is touched: with four tabs, 0 to 3 pass while -1 and 4 change
    // nothing.
    if (index < 0 || index >= m_stack->count())
        return;
    m_currentTab = index;
    m_stack->setCurrentIndex(index);
    m_sideBar->sync(index);
    if (index == linesTab)
        focusLineEntry();
    else
        setFocus(Qt::OtherFocusReason);
    if (index == synthesisTab)
        QTimer::singleShot(0, this, [this] { reloadSynthesis(); });
    emit tabShown(index);
}

void DocumentEditorPage::reloadShownSynthesis()
{
    // A hidden summary needs no reload here, since applyTab() reads it again each time it is
    // shown.
    if (m_currentTab == synthesisTab)
        reloadSynthesis();
}

// ---- side bar ---------------------------------------------------------------

void DocumentEditorPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_closing && hasTabs())
        m_sideBar->install(m_currentTab);
}

void DocumentEditorPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, such as minimising, and keeps the side bar.
    // A hide from within the application gives it back, and showEvent() installs it again.
    if (!event->spontaneous())
        m_sideBar->release();
}

} // namespace zavo

#include "moc_document_editor_page.cpp"
