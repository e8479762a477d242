/*
 * Offers recent sale invoices in a combo box and opens the mail composer for the one chosen. The
 * constructor lays out the page and queues loadInvoices, which fills the box and m_invoiceList
 * together and decides whether composing is possible. composeForChosenInvoice then needs only the
 * id stored with the current entry. Linking a mail account is independent of the invoices and
 * shares only the status label with them.
 */
#include "pages/test/mail_test_page.h"

#include "components/mail/mail_account_link_dialog.h"
#include "components/mail/mail_view.h"
#include "helpers/api_helpers.h"
#include "l10n/tx.h"
#include "models/document/document_type.h"
#include "services/sale/sale_service.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

MailTestPage::MailTestPage(QWidget *parent)
    : QWidget(parent)
    , m_invoices(new QComboBox(this))
    , m_compose(new QPushButton(tx("Compose a mail", "Rédiger un mail"), this))
    , m_link(new QPushButton(tx("Link a mail account", "Lier un compte mail"), this))
    , m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("MailTestPage"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(tx("Mail", "Mail"), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title);
    auto *form = new QFormLayout;
    m_invoices->setMinimumWidth(420);
    form->addRow(tx("Invoice", "Facture"), m_invoices);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_compose);
    buttons->addWidget(m_link);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(m_status);
    layout->addStretch();
    // Composing stays off until loadInvoices has found at least one invoice to offer.
    m_compose->setEnabled(false);
    connect(m_compose, &QPushButton::clicked, this, &MailTestPage::composeForChosenInvoice);
    connect(m_link, &QPushButton::clicked, this, [this] {
        // With the page as context, the continuation runs in the page's thread and is dropped if
        // the page is destroyed first. An empty account leaves the status text as it was.
        MailAccountLinkDialog::display(this).then(this, [this](std::optional<MailBase> account) {
            if (account)
                m_status->setText(tx("Linked: ", "Lié : ") + account->mail);
        });
    });
    // The zero timer starts the read from the event loop, once the constructor has returned.
    QTimer::singleShot(0, this, &MailTestPage::loadInvoices);
}

void MailTestPage::loadInvoices()
{
    SaleInvoiceFilters filters;
    filters.page = 1;
    filters.take = 20;
    SaleService::searchSaleInvoices(filters)
        .then(this, [this](ZavoResponseDTO<ZavoList<SaleInvoice>> envelope) {
            const auto page = ApiHelpers::readResponse(envelope, this, false, true).result();
            // The list and the box are emptied and filled in step, so entry i of one is entry i of
            // the other.
            m_invoiceList.clear();
            m_invoices->clear();
            if (page)
                for (const SaleInvoice &invoice : page->dataList) {
                    // Credit notes are dropped after the read, so the box can hold fewer than the
                    // 20 asked for: with 3 credit notes among them, 17 remain.
                    if (invoice.type == QLatin1String("CREDIT_NOTE"))
                        continue;
                    m_invoiceList.append(invoice);
                    m_invoices->addItem(invoice.invoiceReference + QStringLiteral(" – ")
                                            + invoice.customerCompanyName,
                                        invoice.id);
                }
            // A failed read also leaves the list empty, so it disables the button as well.
            m_compose->setEnabled(!m_invoiceList.isEmpty());
            // Invoices that could not be read are not a folder without any.
            if (!page)
                m_status->setText(
                    tx("The invoices could not be read.", "Les factures n'ont pas pu être lues."));
            else
                m_status->setText(m_invoiceList.isEmpty() ? tx("No invoice in this folder.",
                                                               "Aucune facture dans ce dossier.")
                                                          : QString());
        });
}

void MailTestPage::composeForChosenInvoice()
{
    // The data is the invoice id given to addItem; with no current entry it is an invalid QVariant
    // and no composer opens.
    const QVariant id = m_invoices->currentData();
    if (!id.isValid())
        return;
    MailView::display(this,
                      std::nullopt,
                      MailViewParameters{documentTypeCode(DocumentTypeEnum::saleInvoice),
                                         id.toLongLong()});
}

} // namespace zavo

#include "moc_mail_test_page.cpp"
