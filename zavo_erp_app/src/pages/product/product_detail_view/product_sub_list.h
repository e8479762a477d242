#pragma once

// The frame shared by the sheet's list tabs (supplier references, barcodes,
// deposit links): a titled panel around a data list of a list held inside the
// edited product, all rows on one page, an "Add" button and the row menu's
// Update and Delete. Nothing is requested: the list reads the product.
#include "components/data_list/zavo_data_list.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QVBoxLayout>

#include <functional>

namespace zavo {

template<class T>
struct ProductSubListParams
{
    QString title;
    QString objectName;
    QList<ZavoDataColumn> columns;
    std::function<QList<T>()> read;                 // the product's list as it stands
    std::function<ZavoDataTableRow(const T &)> row; // one table row
    std::function<void(std::optional<int>)> edit;   // the row at that position, none: a new one
    std::function<void(int)> remove;                // the row at that position
};

// Builds the panel into `host` and returns its list.
template<class T>
ZavoDataList<T> *buildProductSubList(QWidget *host, ProductSubListParams<T> params)
{
    const Scale scale = Scale::of(host);
    auto *add = new ZavoElevatedButton(tx("Add", "Ajouter"));
    add->setObjectName(params.objectName + QStringLiteral("Add"));
    QObject::connect(add, &QAbstractButton::clicked, host, [edit = params.edit] {
        edit(std::nullopt);
    });
    ZavoDataListConfig<T> config;
    config.showSearch = false;
    config.showActions = true;
    // The arrows pick a row, Enter edits it as a double click does, the menu
    // key shows its "⋮" actions.
    config.keyboardNavigation = true;
    config.trailing = add;
    config.columns = params.columns;
    config.filters
        = makeFilterMap(-1, {{QStringLiteral("_Page"), 1}, {QStringLiteral("search"), QString()}});
    config.loadItems = [read = params.read](ZavoFilterMap) {
        const QList<T> items = read();
        return QtFuture::makeReadyFuture(
            std::optional<ZavoList<T>>(ZavoList<T>{qint64(items.size()), items}));
    };
    config.rowBuilder = [row = params.row](const SelectionItem<T> &item, int) {
        return ZavoDataRow{row(item.item), std::nullopt};
    };
    config.onEdit = [edit = params.edit](const T &, int index) { edit(index); };
    config.onDelete = [remove = params.remove](const T &, int index) { remove(index); };
    config.onDoubleTap = [edit = params.edit](const T &, int index) { edit(index); };
    auto *list = new ZavoDataList<T>(std::move(config));
    list->setObjectName(params.objectName + QStringLiteral("List"));
    auto *panel = new ZavoShadowContainer(host);
    panel->setTitle(params.title);
    panel->setContent(list);
    auto *layout = new QVBoxLayout(host);
    const int padding = int(scale.sf(8));
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->addWidget(panel);
    return list;
}

inline ZavoDataColumn subListColumn(const QString &label, ZavoColumnSize size, bool numeric = false)
{
    ZavoDataColumn column;
    column.label = label;
    column.size = size;
    column.numeric = numeric;
    return column;
}

} // namespace zavo
