#include "pages/sale/sale_detail_view/sub_page/sale_delivery_address_page.h"

#include "pages/document_editor/header/document_address_list.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace zavo {

SaleDeliveryAddressPage::SaleDeliveryAddressPage(const std::optional<Customer> &customer,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_addresses(customer && customer->addresses ? *customer->addresses
                                                  : QList<CustomerAddress>())
    , m_controller(std::make_unique<ZavoDataListController<CustomerAddress>>())
{
    setObjectName(QStringLiteral("SaleDeliveryAddressPage"));
    m_list = DocumentAddressList::build(this, m_addresses, m_controller.get());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    const Scale scale = Scale::of(parent);
    resize(int(scale.sw(1000)), int(scale.sh(600)));
    setMinimumSize(int(scale.sw(1000)), int(scale.sh(600)));
}

SaleDeliveryAddressPage::~SaleDeliveryAddressPage() = default;

ZavoList<CustomerAddress> SaleDeliveryAddressPage::loadAddresses() const
{
    return DocumentAddressList::page(m_addresses);
}

void SaleDeliveryAddressPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        DialogHelper::close(this);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

QFuture<std::optional<CustomerAddress>> SaleDeliveryAddressPage::open(
    QWidget *context, const std::optional<Customer> &customer)
{
    auto *header = new ZavoDialogModalHeader(tx("Delivery address selection",
                                                "Sélection addresse de livraison"));
    auto *page = new SaleDeliveryAddressPage(customer, context);
    CustomDialogOptions options;
    options.initialFocus = page->list();
    return DialogHelper::custom<CustomerAddress>(context, header, page, options);
}

} // namespace zavo
