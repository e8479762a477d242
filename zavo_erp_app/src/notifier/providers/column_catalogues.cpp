#include "notifier/providers/column_catalogues.h"

#include "components/data_list/columns/arrival_header_columns.h"
#include "components/data_list/columns/lot_columns.h"
#include "components/data_list/columns/sale_detail_columns.h"
#include "components/data_list/columns/sale_header_columns.h"

namespace zavo {

ColumnCatalogues entityColumnCatalogues()
{
    ColumnCatalogues catalogues;
    // One line per list: catalogues[ColumnType::x] = std::make_shared<XColumns>();
    catalogues[ColumnType::lot] = std::make_shared<LotColumns>();
    catalogues[ColumnType::arrivalHeader] = std::make_shared<ArrivalHeaderColumns>();
    catalogues[ColumnType::saleHeader] = std::make_shared<SaleHeaderColumns>();
    catalogues[ColumnType::saleDetail] = std::make_shared<SaleDetailColumns>();
    return catalogues;
}

} // namespace zavo
