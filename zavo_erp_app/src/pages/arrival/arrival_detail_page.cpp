#include "pages/arrival/arrival_detail_page.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/order_source_helper.h"
#include "helpers/order_status_helper.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/settings_provider.h"
#include "notifier/side_bar_provider.h"
#include "pages/document_editor/document_editor_shell.h"
#include "pages/document_editor/document_header_row.h"
#include "pages/document_editor/document_editor_side_bar.h"
#include "pages/arrival/arrival_detail_page_rules.h"
#include "pages/arrival/arrival_detail_view/arrival_document_view.h"
#include "pages/arrival/arrival_detail_view/arrival_fast_detail_view.h"
#include "pages/arrival/arrival_detail_view/arrival_general_view.h"
#include "pages/arrival/arrival_detail_view/arrival_synthesis_view.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

ArrivalDetailPage::ArrivalDetailPage(AppContext &context, qint64 headerId, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_headerId(headerId)
    , m_fastMode(context.settings().arrivalDetailSeizure() == ArrivalSeizureTypeEnum::fast)
{
    setObjectName(QStringLiteral("ArrivalDetailPage"));
    setFocusPolicy(Qt::StrongFocus);
    m_sideBar = DocumentEditorSideBar::forEditor(
        context.sideBar(),
        this,
        [this](int index) { handleScreenChanged(index); },
        [this] { return m_loading; },
        [this] { return confirmQuit(); },
        [this] {
            m_closing = true;
            emit closing();
        });
    m_pages = DocumentEditorKit::pageScreens(this, buildEditor());
    connect(&m_notifier, &FormChangeNotifierBase::changed, this, &ArrivalDetailPage::refreshSave);
    QTimer::singleShot(0, this, &ArrivalDetailPage::load);
}

ArrivalDetailPage::~ArrivalDetailPage() = default;

QWidget *ArrivalDetailPage::buildEditor()
{
    return DocumentEditorKit::editorFrame(
        this,
        QStringLiteral("arrivalDetail"),
        [this] { return buildTitleBar(); },
        [this] { return buildHeaderRow(); },
        &m_stack);
}

QWidget *ArrivalDetailPage::buildTitleBar()
{
    const DocumentEditorKit::TitleBar parts = DocumentEditorKit::titleBar(this, QStringLiteral("arrivalDetail"));
    m_title = parts.title;
    m_statusChip = parts.status;
    m_delete = parts.remove;
    m_actions = parts.actions;
    m_save = parts.save;
    connect(m_delete, &ZavoElevatedButton::clicked, this, &ArrivalDetailPage::onDeleteArrival);
    connect(m_actions, &ZavoElevatedButton::clicked, this, &ArrivalDetailPage::showActions);
    connect(m_save, &ZavoElevatedButton::clicked, this, [this] {
        if (m_save->isEnabled())
            onSaveArrival();
    });
    return parts.bar;
}

QWidget *ArrivalDetailPage::buildHeaderRow()
{
    m_headerRow
        = new DocumentHeaderRow(QStringLiteral("arrivalDetail"), QStringLiteral("Supplier"), "Supplier", "Fournisseur");
    retranslate();
    return m_headerRow;
}

void ArrivalDetailPage::buildViews()
{
    if (m_fastMode) {
        auto *fast = new ArrivalFastDetailView(m_notifier, callbacks());
        connect(fast, &ArrivalFastDetailView::quitRequested, this, &ArrivalDetailPage::closePage);
        m_lines = fast;
        m_stack->addWidget(fast);
        m_currentTab = linesTab;
        return;
    }
    m_general = new ArrivalGeneralView(m_notifier);
    m_lines = createArrivalLinesTab(m_context, m_notifier, callbacks(), nullptr);
    m_synthesis = new ArrivalSynthesisView(m_notifier);
    m_documents = new ArrivalDocumentView(m_notifier);
    for (QWidget *view : {static_cast<QWidget *>(m_general),
                          static_cast<QWidget *>(m_lines),
                          static_cast<QWidget *>(m_synthesis),
                          static_cast<QWidget *>(m_documents)})
        m_stack->addWidget(view);
    m_stack->setCurrentIndex(m_currentTab);
}

QString ArrivalDetailPage::titleText() const
{
    return m_title->text();
}

QString ArrivalDetailPage::statusText() const
{
    return m_statusChip->label();
}

QString ArrivalDetailPage::getPrintLabel() const
{
    return m_notifier.object() ? ArrivalDetailPageRules::printLabel(*m_notifier.object()) : QString();
}

// ---- refresh ---------------------------------------------------------------

void ArrivalDetailPage::refreshDocument()
{
    const ArrivalHeader *header = m_notifier.object() ? &*m_notifier.object() : nullptr;
    m_title->setText(DocumentEditorKit::title(header ? header->header : QString()));
    if (!header)
        return;
    const bool invoiced = header->invoiceId.has_value();
    m_statusChip->setLabel(OrderStatusHelper::getStatusLabel(header->status, invoiced));
    m_statusChip->setBackgroundColor(
        QColor::fromRgba(OrderStatusHelper::getStatusColor(header->status, invoiced)));
    m_delete->setVisible(
        ArrivalDocumentActions::canDelete(*header, UserRights::mayDelete(UserRights::kArrival)));
    m_save->setVisible(!invoiced);
    m_headerRow->show({header->header,
                        header->supplierCode,
                        header->supplierCompanyName,
                        header->createDate,
                        header->createUserName,
                        header->source});
    if (m_general)
        m_general->refreshLock();
    refreshSave();
}

void ArrivalDetailPage::refreshSave()
{
    m_save->setEnabled(!m_loading && !m_saving && m_notifier.isModified());
}

void ArrivalDetailPage::retranslate()
{
    m_delete->setText(tx("Delete", "Supprimer"));
    m_save->setText(tx("Save", "Sauvegarder"));
    m_headerRow->retranslate();
    refreshDocument();
}

void ArrivalDetailPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_title)
        retranslate();
}

// ---- keys and tabs ---------------------------------------------------------

void ArrivalDetailPage::keyPressEvent(QKeyEvent *event)
{
    if (m_loading || event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (const int tab = DocumentEditorKit::tabForKey(event->key()); tab >= 0) {
        // The fast entry has no tabs to go to.
        if (!m_fastMode)
            navigate(tab);
    } else if (event->key() == Qt::Key_Escape) {
        startQuitFlow();
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ArrivalDetailPage::navigate(int index)
{
    // The field being edited is left first, so that its text reaches the edit state.
    setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, this, [this, index] { m_sideBar->navigate(index); });
}

void ArrivalDetailPage::handleScreenChanged(int index)
{
    if (m_sideBar->isSelecting() || m_loading)
        return;
    if (index == generalTab || !m_notifier.isModified()) {
        applyTab(index);
        return;
    }
    const int from = m_currentTab;
    askSave(false).then(this, [this, index, from](SaveChoice choice) {
        switch (choice) {
        case SaveChoice::save:
            saveArrival().then(this, [this, index](bool saved) {
                if (saved)
                    applyTab(index);
                else
                    m_sideBar->select(m_currentTab); // the edits stay on the header tab
            });
            return;
        case SaveChoice::stay:
        case SaveChoice::discard:
        case SaveChoice::dismissed:
            // "Annuler" keeps the edits where they are: nothing is dropped unasked.
            if (m_currentTab == from)
                m_sideBar->select(m_currentTab);
            return;
        }
    });
}

void ArrivalDetailPage::applyTab(int index)
{
    if (index < 0 || index >= m_stack->count())
        return;
    m_currentTab = index;
    m_stack->setCurrentIndex(index);
    m_sideBar->sync(index);
    if (index == linesTab)
        m_lines->focusEntry();
    else
        setFocus(Qt::OtherFocusReason);
    if (index == synthesisTab)
        QTimer::singleShot(0, this, [this] {
            if (m_synthesis)
                m_synthesis->reloadSynthesis();
        });
    emit tabShown(index);
}

// ---- side bar --------------------------------------------------------------

void ArrivalDetailPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The fast entry has no side menu of its own.
    if (!m_closing && !m_fastMode)
        m_sideBar->install(m_currentTab);
}

void ArrivalDetailPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_sideBar->release();
}

} // namespace zavo

#include "moc_arrival_detail_page.cpp"
