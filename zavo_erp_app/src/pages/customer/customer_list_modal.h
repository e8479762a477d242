#pragma once

// The customer list: the page of "/customer/list" (add button, saved list
// state, opening a customer's sheet) and the customer picker of other screens.
#include "components/data_list/entity_list_modal.h"
#include "models/customer/customer.h"

namespace zavo {

class CustomerListModal;

// A parent's handle on an open customer list.
class CustomerListModalController : public EntityListModalController<Customer>
{
public:
    CustomerListModal *customerList() const;
};

class CustomerListModal : public EntityListModal<Customer>
{
    Q_OBJECT
public:
    static constexpr int kDefaultPageSize = 13;

    explicit CustomerListModal(EntityListOptions<Customer> options,
                               CustomerListModalController *controller = nullptr,
                               QWidget *parent = nullptr);

    // The first request map: "_Page", "_Take" and "_SortBy" {"code": "ASC"}.
    static QVariantMap firstFilterMap(const EntityListOptions<Customer> &options);

protected:
    QFuture<void> loadFilterFields(std::shared_ptr<QList<SearchFilterField>> fields) override;
    QFuture<std::optional<ZavoList<Customer>>> loadPage(ZavoFilterMap filters) override;
    Columns defaultColumns() override;
    QString addButtonLabel() const override;
    void addRecord() override;
};

} // namespace zavo
