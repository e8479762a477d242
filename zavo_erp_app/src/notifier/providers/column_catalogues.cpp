#include "notifier/providers/column_catalogues.h"

namespace zavo {

ColumnCatalogues entityColumnCatalogues()
{
    ColumnCatalogues catalogues;
    // One line per list: catalogues[ColumnType::x] = std::make_shared<XColumns>();
    return catalogues;
}

} // namespace zavo
