/*
 * Builds the page of the address dialog in two layers: a plain frame with size and Escape
 * handling, and a template on top that owns the addresses and the list's controller. The
 * constructor builds the list from these members and hands it to the frame's place. openDialog
 * then wraps a finished page in a dialog and returns a future of the chosen address.
 */
#include "pages/document_editor/header/document_delivery_address_page.h"

#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "models/customer/customer.h"
#include "models/supplier/supplier.h"
#include "pages/document_editor/header/document_address_list.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace zavo {

DocumentDeliveryAddressFrame::DocumentDeliveryAddressFrame(const QString &objectName, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(objectName);
}

// Runs once per page, as it installs the frame's layout. The same figures serve as starting and
// minimum size, so the page can grow but not shrink below 1000 by 600 scaled units.
void DocumentDeliveryAddressFrame::place(QWidget *list)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    const Scale scale = Scale::of(parentWidget());
    resize(int(scale.sw(1000)), int(scale.sh(600)));
    setMinimumSize(int(scale.sw(1000)), int(scale.sh(600)));
}

// Gets an Escape that no child accepted, since Qt passes ignored keys up to the parent; the list
// has its own onEscape.
void DocumentDeliveryAddressFrame::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        DialogHelper::dismiss(this);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

template<class Address>
DocumentDeliveryAddressPage<Address>::DocumentDeliveryAddressPage(const QString &objectName,
                                                                  QList<Address> addresses,
                                                                  QWidget *parent)
    : DocumentDeliveryAddressFrame(objectName, parent)
    , m_addresses(std::move(addresses))
    , m_controller(std::make_unique<ZavoDataListController<Address>>())
{
    // The parameter was moved from above, so the list is built from the member.
    m_list = DocumentAddressList::build(this, m_addresses, m_controller.get());
    place(m_list);
}

// Defined here because the header only forward-declares the controller, and unique_ptr needs the
// full type to delete it.
template<class Address>
DocumentDeliveryAddressPage<Address>::~DocumentDeliveryAddressPage() = default;

template<class Address>
ZavoList<Address> DocumentDeliveryAddressPage<Address>::loadAddresses() const
{
    return DocumentAddressList::page(m_addresses);
}

template<class Address>
QFuture<std::optional<Address>> DocumentDeliveryAddressPage<Address>::openDialog(QWidget *context,
                                                                                 DocumentDeliveryAddressPage *page)
{
    auto *header = new ZavoDialogModalHeader(tx("Delivery address selection",
                                                "Sélection addresse de livraison"));
    CustomDialogOptions options;
    options.initialFocus = page->list();
    return DialogHelper::custom<Address>(context, header, page, options);
}

// The template bodies live in this source, so an address type without a line here would fail to
// link.
template class DocumentDeliveryAddressPage<CustomerAddress>;
template class DocumentDeliveryAddressPage<SupplierAddress>;

} // namespace zavo

#include "moc_document_delivery_address_page.cpp"
