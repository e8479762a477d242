#include "pages/supplier/supplier_list_modal.h"

#include "components/data_list/columns/supplier_columns.h"
#include "components/data_list/entity_filter_maps.h"
#include "helpers/api_helpers.h"
#include "helpers/supplier_function_helper.h"
#include "l10n/tx.h"
#include "services/supplier/supplier_service.h"

namespace zavo {

SupplierListModal *SupplierListModalController::supplierList() const
{
    return static_cast<SupplierListModal *>(list());
}

QVariantMap SupplierListModal::firstFilterMap(const EntityListOptions<Supplier> &options)
{
    SupplierFilter filter;
    filter.page = options.initialPage;
    filter.take = options.pageSize.value_or(kDefaultPageSize);
    filter.sortBy = SortBy{SortLevel{QStringLiteral("code"), QStringLiteral("ASC")}};
    return filterMapOf(filter);
}

SupplierListModal::SupplierListModal(EntityListOptions<Supplier> options,
                                     SupplierListModalController *controller,
                                     QWidget *parent)
    : EntityListModal<Supplier>(options, firstFilterMap(options), controller, parent)
{
    setObjectName(QStringLiteral("SupplierListModal"));
    start(true);
}

QFuture<void> SupplierListModal::loadFilterFields(std::shared_ptr<QList<SearchFilterField>> fields)
{
    return SupplierFunctionHelper::initSupplierFilters(this, std::move(fields));
}

QFuture<std::optional<ZavoList<Supplier>>> SupplierListModal::loadPage(ZavoFilterMap filters)
{
    const auto filter = supplierFilterOf(*filters);
    if (!filter)
        return QtFuture::makeReadyFuture(std::optional<ZavoList<Supplier>>());
    return SupplierService::getSuppliers(*filter)
        .then(this, [this](const ZavoResponseDTO<ZavoList<Supplier>> &envelope) {
            return ApiHelpers::readResponse(envelope, this, false, true).result();
        });
}

SupplierListModal::Columns SupplierListModal::defaultColumns()
{
    return SupplierColumns().getDefaultColumns(this);
}

QString SupplierListModal::addButtonLabel() const
{
    return tx("Supplier", "Fournisseur");
}

void SupplierListModal::addRecord()
{
    // Whatever the wizard gives back, the list is read again.
    SupplierFunctionHelper::newSupplier(this).then(this, [this](const std::optional<Supplier> &) {
        reloadList();
    });
}

} // namespace zavo

#include "moc_supplier_list_modal.cpp"
