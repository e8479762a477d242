/*
 * Builds the map from each configurable list to its column catalogue, in the form the
 * ColumnsProvider constructor takes. Catalogues are stored through their common names interface,
 * and getColumns casts them back to the row type. A catalogue filed under a list with another row
 * type would still compile, but that list would show no columns. A list left out here has no
 * columns and accepts no configuration.
 */
#include "notifier/providers/column_catalogues.h"

#include "components/data_list/columns/arrival_detail_columns.h"
#include "components/data_list/columns/arrival_header_columns.h"
#include "components/data_list/columns/customer_columns.h"
#include "components/data_list/columns/lot_columns.h"
#include "components/data_list/columns/product_columns.h"
#include "components/data_list/columns/sale_detail_columns.h"
#include "components/data_list/columns/sale_header_columns.h"
#include "components/data_list/columns/supplier_columns.h"

namespace zavo {

ColumnCatalogues entityColumnCatalogues()
{
    ColumnCatalogues catalogues;
    catalogues[ColumnType::product] = std::make_shared<ProductColumns>();
    catalogues[ColumnType::customer] = std::make_shared<CustomerColumns>();
    catalogues[ColumnType::supplier] = std::make_shared<SupplierColumns>();
    catalogues[ColumnType::lot] = std::make_shared<LotColumns>();
    catalogues[ColumnType::arrivalHeader] = std::make_shared<ArrivalHeaderColumns>();
    catalogues[ColumnType::saleHeader] = std::make_shared<SaleHeaderColumns>();
    catalogues[ColumnType::saleDetail] = std::make_shared<SaleDetailColumns>();
    catalogues[ColumnType::arrivalDetail] = std::make_shared<ArrivalDetailColumns>();
    return catalogues;
}

} // namespace zavo
