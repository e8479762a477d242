/*
 * Shows the attachments of one customer at a time. A choice in the selector reaches
 * onCustomerChanged, which passes the id on to showPanelsFor; that method throws away the current
 * pair of panels and builds a new one in the m_panels row. It can also be called directly with an
 * id, in which case the selector keeps whatever it showed.
 */
#include "pages/test/file_panels_test_page.h"

#include "components/files/zavo_document_management.h"
#include "components/files/zavo_photo_management.h"
#include "components/selectors/zavo_customer_selector.h"
#include "l10n/tx.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

FilePanelsTestPage::FilePanelsTestPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FilePanelsTestPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    auto *title = new QLabel(tx("Attachments of a customer", "Pièces jointes d'un client"), this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setWeight(QFont::DemiBold);
    title->setFont(big);
    column->addWidget(title);

    m_selector = new ZavoCustomerSelector({}, [this](const std::optional<Customer> &customer) {
        onCustomerChanged(customer);
    });
    // Built without a parent, the selector belongs to the page from here on and is deleted with
    // it.
    m_selector->setParent(this);
    m_selector->setObjectName(QStringLiteral("fileCustomerSelector"));
    m_selector->setMaximumWidth(480);
    column->addWidget(m_selector);

    m_hint = new QLabel(tx("Choose a customer to see its files and photos.",
                           "Choisissez un client pour voir ses fichiers et ses photos."),
                        this);
    m_hint->setStyleSheet(QStringLiteral("color: grey;"));
    column->addWidget(m_hint);

    m_panels = new QHBoxLayout;
    m_panels->setSpacing(16);
    column->addLayout(m_panels, 1);
}

void FilePanelsTestPage::onCustomerChanged(const std::optional<Customer> &customer)
{
    // A cleared choice changes nothing: the panels of the previous customer stay on screen.
    if (customer)
        showPanelsFor(customer->id);
}

void FilePanelsTestPage::showPanelsFor(qint64 customerId)
{
    // The panels do not follow a change of record: new ones are made.
    delete m_documents;
    // Deleting a widget also takes it out of its layout, and on the first call both pointers are
    // null, which delete accepts.
    delete m_photos;
    m_documents = new ZavoDocumentManagement(QStringLiteral("CUSTOMER"), customerId, true, this);
    m_photos = new ZavoPhotoManagement(QStringLiteral("CUSTOMER"), customerId, this);
    m_panels->addWidget(m_documents, 3);
    m_panels->addWidget(m_photos, 2);
    m_hint->hide();
}

} // namespace zavo

#include "moc_file_panels_test_page.cpp"
