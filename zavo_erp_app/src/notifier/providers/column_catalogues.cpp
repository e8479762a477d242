#include "notifier/providers/column_catalogues.h"

#include "components/data_list/columns/customer_columns.h"
#include "components/data_list/columns/product_columns.h"
#include "components/data_list/columns/supplier_columns.h"

namespace zavo {

ColumnCatalogues entityColumnCatalogues()
{
    ColumnCatalogues catalogues;
    // One line per list: catalogues[ColumnType::x] = std::make_shared<XColumns>();
    catalogues[ColumnType::product] = std::make_shared<ProductColumns>();
    catalogues[ColumnType::customer] = std::make_shared<CustomerColumns>();
    catalogues[ColumnType::supplier] = std::make_shared<SupplierColumns>();
    return catalogues;
}

} // namespace zavo
