#include "pages/sale/sale_detail_view/sale_detail_page.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/order_source_helper.h"
#include "helpers/order_status_helper.h"
#include "l10n/tx.h"
#include "models/side_bar_menus.h"
#include "notifier/app_context.h"
#include "notifier/settings_provider.h"
#include "notifier/side_bar_provider.h"
#include "pages/document_editor/document_editor_shell.h"
#include "pages/document_editor/document_header_row.h"
#include "pages/document_editor/document_editor_side_bar.h"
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

SaleDetailPage::SaleDetailPage(AppContext &context, qint64 headerId, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_headerId(headerId)
    , m_seizureType(context.settings().saleDetailSeizure())
{
    setObjectName(QStringLiteral("SaleDetailPage"));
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
    connect(&m_provider, &FormChangeNotifierBase::changed, this, &SaleDetailPage::refreshSave);
    QTimer::singleShot(0, this, &SaleDetailPage::load);
}

SaleDetailPage::~SaleDetailPage() = default;

QWidget *SaleDetailPage::buildEditor()
{
    return DocumentEditorKit::editorFrame(
        this,
        QStringLiteral("saleDetail"),
        [this] { return buildTitleBar(); },
        [this] { return buildHeaderRow(); },
        &m_stack);
}

QWidget *SaleDetailPage::buildTitleBar()
{
    const DocumentEditorKit::TitleBar parts
        = DocumentEditorKit::titleBar(this, QStringLiteral("saleDetail"), [this](QWidget *bar, QHBoxLayout *row) {
        const Scale scale = Scale::of(this);
        m_forcedDate = new KitIconWidget(KitIcon::clock, QColor::fromRgba(Palette::kOrange), scale.sf(22), bar);
        m_forcedDate->setObjectName(QStringLiteral("saleDetailForcedDate"));
        m_forcedDate->setVisible(false);
        m_provisioning = new QToolButton(bar);
        m_provisioning->setObjectName(QStringLiteral("saleDetailProvisioning"));
        m_provisioning->setText(QStringLiteral("↗"));
        m_provisioning->setAutoRaise(true);
        m_provisioning->setFocusPolicy(Qt::NoFocus);
        m_provisioning->setVisible(false);
        connect(m_provisioning, &QToolButton::clicked, this, &SaleDetailPage::openProvisioningLink);
        row->addWidget(m_forcedDate);
        row->addWidget(m_provisioning);
    });
    m_title = parts.title;
    m_statusChip = parts.status;
    m_delete = parts.remove;
    m_actions = parts.actions;
    m_save = parts.save;
    connect(m_delete, &ZavoElevatedButton::clicked, this, &SaleDetailPage::onDeleteSale);
    connect(m_actions, &ZavoElevatedButton::clicked, this, &SaleDetailPage::showActions);
    connect(m_save, &ZavoElevatedButton::clicked, this, [this] {
        if (m_save->isEnabled())
            onSaveSale();
    });
    return parts.bar;
}

QWidget *SaleDetailPage::buildHeaderRow()
{
    m_headerRow
        = new DocumentHeaderRow(QStringLiteral("saleDetail"), QStringLiteral("Customer"), "Customer", "Client");
    retranslate();
    return m_headerRow;
}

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

QWidget *SaleDetailPage::tabView(int index) const
{
    return m_stack && index >= 0 && index < m_stack->count() ? m_stack->widget(index) : nullptr;
}

QString SaleDetailPage::titleText() const
{
    return m_title->text();
}

QString SaleDetailPage::statusText() const
{
    return m_statusChip->label();
}

QString SaleDetailPage::getPrintLabel() const
{
    return m_provider.object() ? SaleDetailPageRules::printLabel(*m_provider.object()) : QString();
}

bool SaleDetailPage::isDeliveryDayDeliverable() const
{
    return !m_provider.object()
           || SaleDetailPageRules::isDeliveryDayDeliverable(*m_provider.object(), m_provider.customer);
}

// ---- refresh ---------------------------------------------------------------

void SaleDetailPage::refreshDocument()
{
    const SaleHeader *header = m_provider.object() ? &*m_provider.object() : nullptr;
    m_title->setText(SaleDetailPageRules::title(header));
    if (!header)
        return;
    const bool invoiced = header->invoiceId.has_value();
    m_statusChip->setLabel(OrderStatusHelper::getStatusLabel(header->status, invoiced));
    m_statusChip->setBackgroundColor(
        QColor::fromRgba(OrderStatusHelper::getStatusColor(header->status, invoiced)));
    m_forcedDate->setVisible(!isDeliveryDayDeliverable());
    m_provisioning->setVisible(provisioningLink().has_value());
    m_delete->setVisible(!invoiced);
    m_save->setVisible(!invoiced);
    m_headerRow->show({header->header,
                        header->customerCode,
                        header->customerCompanyName,
                        header->createDate,
                        header->createUserName,
                        header->source});
    if (m_general)
        m_general->refreshLock();
    refreshSave();
}

void SaleDetailPage::refreshSave()
{
    m_save->setEnabled(!m_loading && !m_saving && m_provider.isModified());
}

void SaleDetailPage::retranslate()
{
    m_delete->setText(tx("Delete", "Supprimer"));
    m_save->setText(tx("Save", "Sauvegarder"));
    m_forcedDate->setToolTip(tx("Forced date, customer not deliverable.",
                                "Date forcée, client non livrable."));
    m_provisioning->setToolTip(tx("Open the order in the Provisioning application",
                                  "Ouvrir la commande dans l'application Approvisionnement"));
    m_headerRow->retranslate();
    refreshDocument();
}

void SaleDetailPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_title)
        retranslate();
}

// ---- keys and tabs ---------------------------------------------------------

void SaleDetailPage::keyPressEvent(QKeyEvent *event)
{
    if (m_loading || event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (const int tab = DocumentEditorKit::tabForKey(event->key()); tab >= 0) {
        navigate(tab);
    } else if (event->key() == Qt::Key_Escape) {
        startQuitFlow();
    } else if (event->key() == Qt::Key_F8 && event->modifiers() == Qt::ShiftModifier) {
        toggleLineView();
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void SaleDetailPage::navigate(int index)
{
    // The field being edited is left first, so that its text reaches the edit state.
    setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, this, [this, index] { m_sideBar->navigate(index); });
}

void SaleDetailPage::handleScreenChanged(int index)
{
    if (m_sideBar->isSelecting() || m_loading)
        return;
    if (index == generalTab || !m_provider.isModified()) {
        applyTab(index);
        return;
    }
    const int from = m_currentTab;
    askSave(false).then(this, [this, index, from](SaveChoice choice) {
        switch (choice) {
        case SaveChoice::stay:
            if (m_currentTab == from)
                m_sideBar->select(m_currentTab);
            return;
        case SaveChoice::save:
            saveSale().then(this, [this, index](bool saved) {
                if (saved)
                    applyTab(index);
                else
                    m_sideBar->select(m_currentTab); // the edits stay on the header tab
            });
            return;
        case SaveChoice::discard:
        case SaveChoice::dismissed:
            reloadSale().then(this, [this, index] { applyTab(index); });
            return;
        }
    });
}

void SaleDetailPage::applyTab(int index)
{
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
        QTimer::singleShot(0, this, [this] {
            if (m_synthesis)
                m_synthesis->reloadSynthesis();
        });
    emit tabShown(index);
}

// ---- side bar --------------------------------------------------------------

void SaleDetailPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_closing)
        m_sideBar->install(m_currentTab);
}

void SaleDetailPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_sideBar->release();
}

} // namespace zavo

#include "moc_sale_detail_page.cpp"
