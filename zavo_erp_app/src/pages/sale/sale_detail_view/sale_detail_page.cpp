/*
 * Fills in the sale-specific hooks of the shared document editor: extra title markers, four
 * stacked tabs, a header refresh and one extra shortcut. The constructor hands the notifier to
 * start(), and the screens built in buildViews keep reading that same notifier. After a document
 * is read, refreshDocument copies its state into the title, the markers, the Delete button and the
 * header row. The yes-or-no rules and texts come from SaleDetailPageRules, so the page mainly
 * decides where the answers are shown.
 */
#include "pages/sale/sale_detail_view/sale_detail_page.h"

#include "components/key_tap.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/order_source_helper.h"
#include "helpers/order_status_helper.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "models/side_bar_menus.h"
#include "notifier/app_context.h"
#include "notifier/settings_provider.h"
#include "notifier/side_bar_provider.h"
#include "pages/document_editor/document_editor_shell.h"
#include "pages/document_editor/document_editor_side_bar.h"
#include "pages/document_editor/document_header_row.h"
#include "pages/sale/sale_detail_view/documents/sale_document_view.h"
#include "pages/sale/sale_detail_view/general/sale_general_view.h"
#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"
#include "pages/sale/sale_detail_view/sale_detail_page_rules.h"
#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_view.h"
#include "styles/zavo_palette.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

// The base class is constructed before m_provider exists, so the notifier is handed over by
// start() in the body and not through the base constructor's arguments.
SaleDetailPage::SaleDetailPage(AppContext &context, qint64 headerId, QWidget *parent)
    : DocumentEditorPage(context,
                         headerId,
                         {QStringLiteral("saleDetail"),
                          QStringLiteral("Customer"),
                          "Customer",
                          "Client"},
                         parent)
    , m_seizureType(context.settings().saleDetailSeizure())
{
    setObjectName(QStringLiteral("SaleDetailPage"));
    start(m_provider);
}

// Only direct children are listed because each of them deletes its own descendants; a recursive
// list would hold pointers already freed by the time they were reached.
SaleDetailPage::~SaleDetailPage()
{
    // The screens read the notifier, a member that would go before them.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

// Both markers start hidden and stay so until refreshDocument has a document to judge them by.
// Their tooltips are set in retranslateExtras.
void SaleDetailPage::addTitleExtras(QWidget *bar, QHBoxLayout *row)
{
    const Scale scale = Scale::of(this);
    m_forcedDate
        = new KitIconWidget(KitIcon::clock, QColor::fromRgba(Palette::kOrange), scale.sf(22), bar);
    m_forcedDate->setObjectName(QStringLiteral("saleDetailForcedDate"));
    m_forcedDate->setVisible(false);
    m_provisioning = new QToolButton(bar);
    m_provisioning->setObjectName(QStringLiteral("saleDetailProvisioning"));
    m_provisioning->setText(QStringLiteral("↗"));
    m_provisioning->setAutoRaise(true);
    reachByTab(m_provisioning);
    m_provisioning->setVisible(false);
    connect(m_provisioning, &QToolButton::clicked, this, &SaleDetailPage::openProvisioningLink);
    row->addWidget(m_forcedDate);
    row->addWidget(m_provisioning);
}

// The order of the list fixes the tab indexes: 0 header, 1 lines, 2 summary, 3 documents. tabView
// and applyTab count on it, so tabView(2) gives the summary. The views are made without a parent
// and get one when added to the stack.
void SaleDetailPage::buildViews()
{
    m_general = new SaleGeneralView(m_provider, &m_context.modules());
    QWidget *lines = buildLineViews();
    m_synthesis = new SaleSynthesisView(m_provider);
    m_documents = new SaleDocumentView(m_provider);
    for (QWidget *view : {static_cast<QWidget *>(m_general),
                          lines,
                          static_cast<QWidget *>(m_synthesis),
                          static_cast<QWidget *>(m_documents)})
        m_stack->addWidget(view);
    m_stack->setCurrentIndex(m_currentTab);
}

// Gives null before the stack exists and for an index outside it, so callers must test the result.
QWidget *SaleDetailPage::tabView(int index) const
{
    return m_stack && index >= 0 && index < m_stack->count() ? m_stack->widget(index) : nullptr;
}

QString SaleDetailPage::getPrintLabel() const
{
    return m_provider.object() ? SaleDetailPageRules::printLabel(*m_provider.object()) : QString();
}

// With no document the answer is true, so nothing is reported as a forced date.
bool SaleDetailPage::isDeliveryDayDeliverable() const
{
    return !m_provider.object()
           || SaleDetailPageRules::isDeliveryDayDeliverable(*m_provider.object(), m_provider.customer);
}

// ---- refresh ---------------------------------------------------------------

void SaleDetailPage::refreshDocument()
{
    // The title is set even without a document, since the title rule accepts a null header; the
    // rest needs one and is skipped.
    const SaleHeader *header = m_provider.object() ? &*m_provider.object() : nullptr;
    m_title->setText(SaleDetailPageRules::title(header));
    if (!header)
        return;
    const bool invoiced = header->invoiceId.has_value();
    m_forcedDate->setVisible(!isDeliveryDayDeliverable());
    m_provisioning->setVisible(provisioningLink().has_value());
    // Delete needs both conditions: a document not yet invoiced and a user holding the delete
    // right for sales.
    m_delete->setVisible(!invoiced && UserRights::mayDelete(QString::fromLatin1(UserRights::kSale)));
    showDocument(header->status,
                 invoiced,
                 {header->header,
                  header->customerCode,
                  header->customerCompanyName,
                  header->createDate,
                  header->createUserName,
                  header->source});
}

void SaleDetailPage::retranslateExtras()
{
    m_forcedDate->setToolTip(tx("Forced date, customer not deliverable.",
                                "Date forcée, client non livrable."));
    m_provisioning->setToolTip(tx("Open the order in the Provisioning application",
                                  "Ouvrir la commande dans l'application Approvisionnement"));
}

bool SaleDetailPage::handleEditorKey(QKeyEvent *event)
{
    // The modifiers must be exactly Shift, so Ctrl+Shift+F8 falls through to the base class with
    // the other keys.
    if (event->key() == Qt::Key_F8 && event->modifiers() == Qt::ShiftModifier) {
        toggleLineView();
        return true;
    }
    return DocumentEditorPage::handleEditorKey(event);
}

QWidget *SaleDetailPage::currentLineView() const
{
    return m_lineViews ? m_lineViews->currentWidget() : nullptr;
}

// The tab changes only once the document has been read again, so the new tab does not open on the
// dropped edits. Passing this as context keeps the continuation from running on a destroyed page.
void SaleDetailPage::leaveUnsavedHeader(int index, int)
{
    reloadSale().then(this, [this, index] { applyTab(index); });
}

DocumentGeneralTab *SaleDetailPage::generalTabView() const
{
    return m_general;
}

void SaleDetailPage::reloadSynthesis()
{
    if (m_synthesis)
        m_synthesis->reloadSynthesis();
}

} // namespace zavo

#include "moc_sale_detail_page.cpp"
