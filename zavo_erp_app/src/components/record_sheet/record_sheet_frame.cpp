#include "components/record_sheet/record_sheet_frame.h"

#include "components/audit/audit_view.h"
#include "components/record_sheet/leave_question.h"
#include "components/record_sheet/travelling_writes.h"
#include "components/route_wrapper/shell_page_room.h"
#include "components/route_wrapper/shell_region.h"
#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/leave_guard.h"
#include "l10n/tx.h"
#include "models/_general/form_change_notifier.h"
#include "models/side_bar_menus.h"
#include "notifier/side_bar_provider.h"
#include "router/router.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace zavo {

namespace {

// The sheet's question for the side bar; a sheet gone has nothing to keep.
BackGuard leaveQuestionOf(RecordSheetFrame *sheet)
{
    QPointer<RecordSheetFrame> self(sheet);
    return [self]() -> QFuture<bool> {
        if (!self)
            return QtFuture::makeReadyFuture(true);
        return self->confirmLeave();
    };
}

} // namespace

RecordSheetFrame::RecordSheetFrame(SideBarProvider &sideBar,
                                   FormChangeNotifierBase &notifier,
                                   QString menuTitle,
                                   QWidget *parent)
    : QWidget(parent)
    , m_sideBar(sideBar)
    , m_notifier(&notifier)
    , m_menuTitle(std::move(menuTitle))
    , m_writes(new TravellingWrites(this))
{
    setObjectName(QStringLiteral("recordSheetFrame"));
    setFocusPolicy(Qt::StrongFocus);
    const Scale scale = Scale::of(this);

    m_pages = new QStackedWidget(this);
    m_loader = new ZavoLoader(m_pages);
    m_pages->addWidget(m_loader);

    m_editor = new QWidget(m_pages);
    m_editor->setObjectName(QStringLiteral("recordSheetEditor"));
    auto *column = new QVBoxLayout(m_editor);
    const int padding = int(scale.sf(12));
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(int(scale.sf(10)));
    m_headerRow = new QHBoxLayout;
    m_headerRow->setSpacing(int(scale.sf(8)));
    m_headerRow->addStretch(1);
    m_headerButtonsAt = m_headerRow->count();

    m_history = new ZavoElevatedButton(tx("History", "Historique"), m_editor);
    m_history->setObjectName(QStringLiteral("recordSheetHistory"));
    m_delete = new ZavoElevatedButton(tx("Delete", "Supprimer"), m_editor);
    m_delete->setObjectName(QStringLiteral("recordSheetDelete"));
    m_save = new ZavoElevatedButton(tx("Save", "Enregistrer"), m_editor);
    m_save->setObjectName(QStringLiteral("recordSheetSave"));
    for (ZavoElevatedButton *button : {m_history, m_delete, m_save})
        m_headerRow->addWidget(button);
    column->addLayout(m_headerRow);

    // A tab taller than the room scrolls under the header row, whose Save
    // stays in view whichever field has the focus.
    m_stack = new QStackedWidget;
    m_stack->setObjectName(QStringLiteral("recordSheetTabs"));
    auto *tabsRoom = new ShellPageRoom(m_stack, m_editor);
    tabsRoom->setObjectName(QStringLiteral("recordSheetTabsRoom"));
    // The room takes the height the header row leaves, never some of the row's.
    tabsRoom->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    column->addWidget(tabsRoom, 1);
    connect(m_stack, &QStackedWidget::currentChanged, this, &RecordSheetFrame::sizeRoomToTab);
    m_pages->addWidget(m_editor);
    m_pages->setCurrentWidget(m_loader);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    connect(m_save, &ZavoElevatedButton::clicked, this, [this] {
        if (!m_save->isEnabled())
            return;
        for (const RecordSheetTab &tab : std::as_const(m_tabs))
            if (tab.hasOwnEdits && tab.saveOwnEdits && tab.hasOwnEdits())
                tab.saveOwnEdits();
        if (m_notifier && m_notifier->isModified())
            emit saveRequested();
    });
    connect(m_delete, &ZavoElevatedButton::clicked, this, &RecordSheetFrame::deleteRequested);
    connect(m_history, &ZavoElevatedButton::clicked, this, &RecordSheetFrame::historyRequested);
    connect(&notifier, &FormChangeNotifierBase::changed, this, &RecordSheetFrame::refreshSave);
    refreshSave();
}

RecordSheetFrame::~RecordSheetFrame()
{
    releaseSubMenu();
    dropLeaveQuestion();
}

void RecordSheetFrame::setHeader(QWidget *header)
{
    QLayoutItem *stretch = m_headerRow->itemAt(0);
    if (stretch && stretch->spacerItem()) {
        m_headerRow->removeItem(stretch);
        delete stretch;
    } else if (stretch && stretch->widget()) {
        QWidget *old = stretch->widget();
        m_headerRow->removeWidget(old);
        old->deleteLater();
    }
    header->setParent(m_editor);
    m_headerRow->insertWidget(0, header, 1);
    orderHeaderStops();
}

void RecordSheetFrame::addHeaderButton(QWidget *button)
{
    button->setParent(m_editor);
    // Before History, Delete and Save.
    m_headerRow->insertWidget(m_headerRow->count() - 3, button);
    orderHeaderStops();
}

// The header row is tabbed as it is laid out, from its fields to Save,
// though its own buttons are made before what the page puts in it.
void RecordSheetFrame::orderHeaderStops()
{
    QWidget *previous = nullptr;
    for (int i = 0; i < m_headerRow->count(); ++i) {
        QWidget *part = m_headerRow->itemAt(i)->widget();
        if (!part)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, part);
        // The part's last widget in the chain: what follows it comes after that.
        previous = part;
        for (QWidget *w = part->nextInFocusChain(); w != part && part->isAncestorOf(w); w = w->nextInFocusChain())
            previous = w;
    }
}

int RecordSheetFrame::addTab(const RecordSheetTab &tab)
{
    m_tabs.append(tab);
    m_tabPolicies.append(tab.view->sizePolicy());
    m_stack->addWidget(tab.view);
    sizeRoomToTab(m_stack->currentIndex());
    return int(m_tabs.size()) - 1;
}

// The room scrolls over the tab shown, not over the tallest or widest of all:
// a stack is as large as its largest page, and a short tab (the documents)
// would scroll under the header row as far as the longest form.
void RecordSheetFrame::sizeRoomToTab(int index)
{
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs[i].view->setSizePolicy(
            i == index ? m_tabPolicies[i] : QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored));
}

void RecordSheetFrame::showEditor()
{
    m_loading = false;
    m_pages->setCurrentWidget(m_editor);
    if (isVisible())
        installSubMenu();
    refreshSave();
}

int RecordSheetFrame::currentTab() const
{
    return m_stack->currentIndex();
}

QWidget *RecordSheetFrame::tabView(int index) const
{
    return index >= 0 && index < m_tabs.size() ? m_tabs[index].view : nullptr;
}

void RecordSheetFrame::selectTab(int index)
{
    if (index < 0 || index >= m_tabs.size())
        return;
    if (m_menuInstalled)
        m_sideBar.handleNavigation(index); // calls showTab through the sub-menu
    else
        showTab(index);
}

void RecordSheetFrame::showTab(int index)
{
    if (index < 0 || index >= m_tabs.size())
        return;
    const bool chosenOutside = !holdsFocus();
    if (index != m_stack->currentIndex()) {
        m_stack->setCurrentIndex(index);
        emit tabChanged(index);
    }
    // Chosen in the side bar: the keyboard follows into the tab.
    if (chosenOutside)
        QTimer::singleShot(0, this, [this, index] { focusTab(index); });
}

bool RecordSheetFrame::holdsFocus() const
{
    QWidget *focused = QApplication::focusWidget();
    return !focused || focused == this || isAncestorOf(focused) || ModalLayer::enclosing(focused);
}

void RecordSheetFrame::focusTab(int index)
{
    if (index != m_stack->currentIndex() || holdsFocus() || !isVisible())
        return;
    const QList<QWidget *> stops = tabStopsIn(m_tabs[index].view);
    if (stops.isEmpty())
        setFocus(Qt::TabFocusReason);
    else
        focusShown(stops.front(), Qt::TabFocusReason);
}

bool RecordSheetFrame::validateTabs()
{
    for (int index = 0; index < m_tabs.size(); ++index) {
        const RecordSheetTab &tab = m_tabs[index];
        if (!tab.validate || tab.validate())
            continue;
        selectTab(index);
        QPointer<QWidget> field = tab.firstInvalid ? tab.firstInvalid() : nullptr;
        QTimer::singleShot(0, this, [field] {
            if (field)
                field->setFocus(Qt::OtherFocusReason);
        });
        return false;
    }
    return true;
}

bool RecordSheetFrame::hasOwnEdits() const
{
    for (const RecordSheetTab &tab : m_tabs)
        if (tab.hasOwnEdits && tab.hasOwnEdits())
            return true;
    return false;
}

QFuture<bool> RecordSheetFrame::confirmLeave()
{
    // Already leaving, after a save or a delete: nothing is left to keep.
    if (m_leaving)
        return QtFuture::makeReadyFuture(true);
    if (m_writes->travelling()) {
        QPointer<RecordSheetFrame> self(this);
        return m_writes->leaveOnceWritten([self] { return self->confirmLeave(); });
    }
    if ((!m_notifier || !m_notifier->isModified()) && !hasOwnEdits())
        return QtFuture::makeReadyFuture(true);
    return askQuitWithoutSaving(this);
}

void RecordSheetFrame::requestLeave()
{
    if (m_leaving)
        return;
    QPointer<RecordSheetFrame> self(this);
    askBeforeLeaving([this] { return confirmLeave(); }).then(this, [self](bool leave) {
        if (self && leave)
            self->leave();
    });
}

void RecordSheetFrame::leave(std::any result)
{
    if (m_leaving)
        return;
    m_leaving = true;
    emit leaving();
    releaseSubMenu();
    if (Router *router = Router::of(this))
        router->pop(std::move(result));
}

void RecordSheetFrame::holdDeletion(QFuture<bool> deleted)
{
    m_deleting = true;
    TravellingWrites::holdUntilAnswered(this, deleted.then(this, [this](bool done) {
        m_deleting = false;
        return done;
    }));
}

void RecordSheetFrame::setDeleteVisible(bool visible)
{
    m_delete->setVisible(visible);
}

void RecordSheetFrame::setSaveVisible(bool visible)
{
    m_save->setVisible(visible);
}

void RecordSheetFrame::setHistoryVisible(bool visible)
{
    m_history->setVisible(visible);
}

void RecordSheetFrame::setBusy(bool busy)
{
    m_busy = busy;
    m_delete->setEnabled(!busy);
    refreshSave();
}

void RecordSheetFrame::refreshSave()
{
    m_save->setEnabled(!m_busy && !m_loading
                       && ((m_notifier && m_notifier->isModified()) || hasOwnEdits()));
}

void RecordSheetFrame::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        if (!m_loading)
            requestLeave();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RecordSheetFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    dropLeaveQuestion();
    if (!m_loading && !m_leaving)
        installSubMenu();
}

void RecordSheetFrame::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    if (m_menuInstalled && !m_leaving)
        holdLeaveQuestion();
    releaseSubMenu();
}

void RecordSheetFrame::holdLeaveQuestion()
{
    dropLeaveQuestion();
    m_questionHolder = &m_sideBar;
    m_heldQuestion = m_sideBar.holdHiddenGuard(this, leaveQuestionOf(this));
}

void RecordSheetFrame::dropLeaveQuestion()
{
    if (m_questionHolder && m_heldQuestion != 0)
        m_questionHolder->dropHiddenGuard(m_heldQuestion);
    m_heldQuestion = 0;
}

void RecordSheetFrame::installSubMenu()
{
    if (m_menuInstalled)
        return;
    QStringList labels;
    for (const RecordSheetTab &tab : m_tabs)
        labels << tab.label;
    const QString title = m_menuTitle;
    QPointer<RecordSheetFrame> self(this);
    m_sideBar.setSideBar([title, labels](QWidget *) { return sheetTabMenu(title, labels); },
                         [self](int index) {
                             if (self)
                                 self->showTab(index);
                         },
                         leaveQuestionOf(this));
    m_menuInstalled = true;
    m_menuGeneration = m_sideBar.menuGeneration();
    const int current = m_stack->currentIndex();
    if (current > 0)
        m_sideBar.handleNavigation(current);
}

void RecordSheetFrame::releaseSubMenu()
{
    if (!m_menuInstalled)
        return;
    m_menuInstalled = false;
    // A page shown over this one may have put its own menu in meanwhile.
    if (m_sideBar.menuGeneration() == m_menuGeneration)
        m_sideBar.resetSideBar();
}

void RecordSheetFrame::showHistory(QWidget *context,
                                   const QString &title,
                                   std::optional<qint64> entityId,
                                   const AuditScope &scope)
{
    auto *view = new AuditView(entityId, scope.tables, scope.region, scope.tableOrder, scope.search);
    view->setObjectName(QStringLiteral("recordSheetAudit"));
    const Scale scale = Scale::of(context);
    view->setMinimumSize(QSize(int(scale.sw(700)), int(scale.sh(560))));
    auto *header = new ZavoDialogModalHeader(title);
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CustomDialogOptions options;
    options.contentPadding = QMargins();
    DialogHelper::customDialog(context, header, view, options);
}

} // namespace zavo

#include "moc_record_sheet_frame.cpp"
