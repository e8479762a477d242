/*
 * Builds the screens of the purchase document editor and pushes the loaded header into its title
 * bar and header row. The page has two layouts, one fast entry view or four tabs, and the
 * constructor settles which from the settings. All the views work on the same m_notifier, so they
 * show one shared edit state. The overrides here fill in the steps that differ from other document
 * editors, and several must cope with views that the fast layout does not create.
 */
#include "pages/arrival/arrival_detail_page.h"

#include "helpers/user_rights.h"
#include "notifier/app_context.h"
#include "notifier/settings_provider.h"
#include "pages/arrival/arrival_detail_page_rules.h"
#include "pages/arrival/arrival_detail_view/arrival_document_view.h"
#include "pages/arrival/arrival_detail_view/arrival_fast_detail_view.h"
#include "pages/arrival/arrival_detail_view/arrival_general_view.h"
#include "pages/arrival/arrival_detail_view/arrival_synthesis_view.h"
#include "pages/document_editor/document_header_row.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_elevated_button.h"

#include <QLabel>
#include <QStackedWidget>

namespace zavo {

ArrivalDetailPage::ArrivalDetailPage(AppContext &context, qint64 headerId, QWidget *parent)
    : DocumentEditorPage(context,
                         headerId,
                         {QStringLiteral("arrivalDetail"),
                          QStringLiteral("Supplier"),
                          "Supplier",
                          "Fournisseur"},
                         parent)
    , m_fastMode(context.settings().arrivalDetailSeizure() == ArrivalSeizureTypeEnum::fast)
{
    setObjectName(QStringLiteral("ArrivalDetailPage"));
    // Called from this body because m_notifier does not exist yet while the base constructor runs,
    // and virtual calls made there would not reach the overrides of this class.
    start(m_notifier);
}

ArrivalDetailPage::~ArrivalDetailPage()
{
    // The screens read the notifier, a member that would go before them.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

// In fast mode m_general, m_synthesis and m_documents stay null; only m_lines is set in both
// layouts. Code that uses the other three has to test them first.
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
    connect(m_lines, &ArrivalLinesTab::warehousesUnread, this, &ArrivalDetailPage::closePage);
    m_synthesis = new ArrivalSynthesisView(m_notifier);
    m_documents = new ArrivalDocumentView(m_notifier);
    // The order of this list is the order of the tabs: m_currentTab is used below as the index in
    // the stack, so moving a view here would open the wrong one. The casts give the braced list a
    // single element type, which the loop needs.
    for (QWidget *view : {static_cast<QWidget *>(m_general),
                          static_cast<QWidget *>(m_lines),
                          static_cast<QWidget *>(m_synthesis),
                          static_cast<QWidget *>(m_documents)})
        m_stack->addWidget(view);
    m_stack->setCurrentIndex(m_currentTab);
}

DocumentGeneralTab *ArrivalDetailPage::generalTabView() const
{
    return m_general;
}

// Relies on buildViews() having run, since m_lines is null until then.
void ArrivalDetailPage::focusLineEntry()
{
    m_lines->focusEntry();
}

QWidget *ArrivalDetailPage::currentLineView() const
{
    return m_lines;
}

void ArrivalDetailPage::reloadSynthesis()
{
    if (m_synthesis)
        m_synthesis->reloadSynthesis();
}

// The fast view takes the focus for entry at once; with tabs the focus is left alone.
void ArrivalDetailPage::afterLoad()
{
    if (m_fastMode)
        m_lines->focusEntry();
}

QString ArrivalDetailPage::getPrintLabel() const
{
    return m_notifier.object() ? ArrivalDetailPageRules::printLabel(*m_notifier.object()) : QString();
}

void ArrivalDetailPage::refreshDocument()
{
    // Points into the notifier's own object, so it must not be kept beyond this call: a later read
    // may replace the header.
    const ArrivalHeader *header = m_notifier.object() ? &*m_notifier.object() : nullptr;
    m_title->setText(DocumentEditorKit::title(header ? header->header : QString()));
    // With no document only the title is refreshed; the delete button and the header row keep
    // their last state.
    if (!header)
        return;
    m_delete->setVisible(
        ArrivalDocumentActions::canDelete(*header, UserRights::mayDelete(UserRights::kArrival)));
    showDocument(header->status,
                 header->invoiceId.has_value(),
                 {header->header,
                  header->supplierCode,
                  header->supplierCompanyName,
                  header->createDate,
                  header->createUserName,
                  header->source});
}

} // namespace zavo

#include "moc_arrival_detail_page.cpp"
