#pragma once
// The list of a customer's or supplier's addresses from which a document's
// delivery address is chosen: every address on one page, in the order of the
// record; a tap or Enter closes the surrounding dialog with that address,
// Escape closes it with none. Include from sources only (heavy).
#include "components/data_list/zavo_data_list.h"
#include "helpers/dialog_helper.h"

#include <QList>

namespace zavo::DocumentAddressList {

template<class Address>
ZavoList<Address> page(const QList<Address> &addresses)
{
    ZavoList<Address> list;
    list.dataList = addresses;
    list.totalListCount = addresses.size();
    return list;
}

// `dialogPage` is the widget the dialog was opened with.
template<class Address>
ZavoDataList<Address> *build(QWidget *dialogPage,
                             const QList<Address> &addresses,
                             ZavoDataListController<Address> *controller)
{
    ZavoDataListConfig<Address> config;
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
    // Filters change nothing: the record's addresses are all there is.
    config.loadItems = [addresses](ZavoFilterMap) {
        return QtFuture::makeReadyFuture(std::optional<ZavoList<Address>>(page(addresses)));
    };
    config.rowBuilder = [](const SelectionItem<Address> &item, int) {
        const Address &address = item.item;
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
    config.onTap = [dialogPage](const Address &address, int) { DialogHelper::closeWith(dialogPage, address); };
    config.onEscape = [dialogPage] { DialogHelper::close(dialogPage); };
    config.controller = controller;
    auto *list = new ZavoDataList<Address>(std::move(config), dialogPage);
    list->setObjectName(QStringLiteral("deliveryAddressList"));
    return list;
}

} // namespace zavo::DocumentAddressList
