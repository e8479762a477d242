#include "pages/arrival/arrival_detail_view/sub_page/arrival_delivery_address_page.h"

#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/document_editor/header/document_address_list.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace zavo {

ArrivalDeliveryAddressPage::ArrivalDeliveryAddressPage(const std::optional<Supplier> &supplier,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_addresses(supplier && supplier->addresses ? *supplier->addresses : QList<SupplierAddress>())
    , m_controller(std::make_unique<ZavoDataListController<SupplierAddress>>())
{
    setObjectName(QStringLiteral("ArrivalDeliveryAddressPage"));
    m_list = DocumentAddressList::build(this, m_addresses, m_controller.get());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    const Scale scale = Scale::of(parent);
    resize(int(scale.sw(1000)), int(scale.sh(600)));
    setMinimumSize(int(scale.sw(1000)), int(scale.sh(600)));
}

ArrivalDeliveryAddressPage::~ArrivalDeliveryAddressPage() = default;

ZavoList<SupplierAddress> ArrivalDeliveryAddressPage::loadAddresses() const
{
    return DocumentAddressList::page(m_addresses);
}

void ArrivalDeliveryAddressPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        DialogHelper::close(this);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

QFuture<std::optional<SupplierAddress>> ArrivalDeliveryAddressPage::open(
    QWidget *context, const std::optional<Supplier> &supplier)
{
    auto *header = new ZavoDialogModalHeader(tx("Delivery address selection",
                                                "Sélection addresse de livraison"));
    auto *page = new ArrivalDeliveryAddressPage(supplier, context);
    CustomDialogOptions options;
    options.initialFocus = page->list();
    return DialogHelper::custom<SupplierAddress>(context, header, page, options);
}

} // namespace zavo
