#include "pages/profile/profile_filter_sources.h"

#include "helpers/product_function_helper.h"
#include "helpers/supplier_function_helper.h"

namespace zavo {

QFuture<void> initEntityFilters(PreferenceFilterEntity entity, QWidget *context,
                                std::shared_ptr<QList<SearchFilterField>> fields)
{
    switch (entity) {
    case PreferenceFilterEntity::product:
        return ProductFunctionHelper::initProductFilters(context, fields);
    case PreferenceFilterEntity::supplier:
        return SupplierFunctionHelper::initSupplierFilters(context, fields);
    case PreferenceFilterEntity::customer:
    case PreferenceFilterEntity::sale:
    case PreferenceFilterEntity::arrival:
        break;
    }
    return QtFuture::makeReadyFuture();
}

} // namespace zavo
