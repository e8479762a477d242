#include "pages/customer/customer_list_modal.h"

#include "components/data_list/columns/customer_columns.h"
#include "components/data_list/entity_filter_maps.h"
#include "helpers/api_helpers.h"
#include "helpers/customer_function_helper.h"
#include "l10n/tx.h"
#include "services/customer/customer_service.h"

namespace zavo {

CustomerListModal *CustomerListModalController::customerList() const
{
    return static_cast<CustomerListModal *>(list());
}

QVariantMap CustomerListModal::firstFilterMap(const EntityListOptions<Customer> &options)
{
    CustomerFilter filter;
    filter.page = options.initialPage;
    filter.take = options.pageSize.value_or(kDefaultPageSize);
    filter.sortBy = {SortLevel{QStringLiteral("code"), QStringLiteral("ASC")}};
    return filterMapOf(filter);
}

CustomerListModal::CustomerListModal(EntityListOptions<Customer> options,
                                     CustomerListModalController *controller,
                                     QWidget *parent)
    : EntityListModal<Customer>(options, firstFilterMap(options), controller, parent)
{
    setObjectName(QStringLiteral("CustomerListModal"));
    start(true);
}

QFuture<void> CustomerListModal::loadFilterFields(std::shared_ptr<QList<SearchFilterField>> fields)
{
    return CustomerFunctionHelper::initCustomerFilters(this, std::move(fields));
}

QFuture<std::optional<ZavoList<Customer>>> CustomerListModal::loadPage(ZavoFilterMap filters)
{
    const auto filter = customerFilterOf(*filters);
    if (!filter)
        return QtFuture::makeReadyFuture(std::optional<ZavoList<Customer>>());
    return CustomerService::getCustomers(*filter)
        .then(this, [this](const ZavoResponseDTO<ZavoList<Customer>> &envelope) {
            return ApiHelpers::readResponse(envelope, this, false, true).result();
        });
}

CustomerListModal::Columns CustomerListModal::defaultColumns()
{
    return CustomerColumns().getDefaultColumns(this);
}

QString CustomerListModal::addButtonLabel() const
{
    return tx("Customer", "Client");
}

void CustomerListModal::addRecord()
{
    // Whatever the wizard gives back, the list is read again.
    CustomerFunctionHelper::newCustomer(this).then(this, [this](const std::optional<Customer> &) {
        reloadList();
    });
}

} // namespace zavo

#include "moc_customer_list_modal.cpp"
