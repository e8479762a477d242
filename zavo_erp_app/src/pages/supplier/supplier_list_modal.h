#pragma once

// The supplier list: the page of "/supplier/list" (add button, saved list
// state, opening a supplier's sheet) and the supplier picker of other screens.
#include "components/data_list/entity_list_modal.h"
#include "models/supplier/supplier.h"

namespace zavo {

class SupplierListModal;

// A parent's handle on an open supplier list.
class SupplierListModalController : public EntityListModalController<Supplier>
{
public:
    SupplierListModal *supplierList() const;
};

class SupplierListModal : public EntityListModal<Supplier>
{
    Q_OBJECT
public:
    static constexpr int kDefaultPageSize = 13;

    explicit SupplierListModal(EntityListOptions<Supplier> options,
                               SupplierListModalController *controller = nullptr,
                               QWidget *parent = nullptr);

    // The first request map: "_Page", "_Take" and "_SortBy" {"code": "ASC"}.
    static QVariantMap firstFilterMap(const EntityListOptions<Supplier> &options);

protected:
    QFuture<void> loadFilterFields(std::shared_ptr<QList<SearchFilterField>> fields) override;
    QFuture<std::optional<ZavoList<Supplier>>> loadPage(ZavoFilterMap filters) override;
    Columns defaultColumns() override;
    QString addButtonLabel() const override;
    void addRecord() override;
    // A saved search text brings the list back to page 1.
    bool initialSearchKeepsPage() const override { return false; }
};

} // namespace zavo
