#include "pages/sale/sale_detail_view/sub_page/sale_delivery_address_page.h"

#include "components/data_list/zavo_data_list.h"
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
    ZavoDataListConfig<CustomerAddress> config;
    config.showHeader = false;
    config.showSearch = false;
    config.keyboardNavigation = true;
    config.showFooter = true;
    config.showPaginator = false;
    // The column titles are French in both languages.
    for (const char *label : {"Nom", "Addresse", "Ville", "Code Postal", "Pays"}) {
        ZavoDataColumn column;
        column.label = QString::fromUtf8(label);
        config.columns << column;
    }
    config.filters = makeFilterMap(-1, {{QStringLiteral("_Page"), 1}, {QStringLiteral("search"), QString()}});
    config.loadItems = [this](ZavoFilterMap) {
        return QtFuture::makeReadyFuture(std::optional<ZavoList<CustomerAddress>>(loadAddresses()));
    };
    config.rowBuilder = [](const SelectionItem<CustomerAddress> &item, int) {
        const CustomerAddress &address = item.item;
        ZavoDataRow row;
        for (const QString &text : {address.name,
                                    address.address1,
                                    address.city,
                                    address.zipcode,
                                    address.country ? address.country->name : QString()}) {
            ZavoDataCell cell(text);
            cell.bold = true;
            row.row.cells << cell;
        }
        return row;
    };
    config.onTap = [this](const CustomerAddress &address, int) {
        DialogHelper::closeWith(this, address);
    };
    config.onEscape = [this] { DialogHelper::close(this); };
    config.controller = m_controller.get();
    m_list = new ZavoDataList<CustomerAddress>(std::move(config), this);
    m_list->setObjectName(QStringLiteral("deliveryAddressList"));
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
    ZavoList<CustomerAddress> page;
    page.dataList = m_addresses;
    page.totalListCount = m_addresses.size();
    return page;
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
