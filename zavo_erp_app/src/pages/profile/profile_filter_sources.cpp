/*
 * Routes a preference entity to the helper that prepares its search filter fields, passing the
 * caller's shared list along.
 */
#include "pages/profile/profile_filter_sources.h"

#include "helpers/arrival_function_helper.h"
#include "helpers/customer_function_helper.h"
#include "helpers/product_function_helper.h"
#include "helpers/sale_function_helper.h"
#include "helpers/supplier_function_helper.h"

namespace zavo {

QFuture<void> initEntityFilters(PreferenceFilterEntity entity,
                                QWidget *context,
                                std::shared_ptr<QList<SearchFilterField>> fields)
{
    // The returned future carries no value, so the fields travel through the shared list. There is
    // no default case; a value outside the cases falls through to the finished future below, which
    // leaves the list as it was.
    switch (entity) {
    case PreferenceFilterEntity::product:
        return ProductFunctionHelper::initProductFilters(context, fields);
    case PreferenceFilterEntity::supplier:
        return SupplierFunctionHelper::initSupplierFilters(context, fields);
    case PreferenceFilterEntity::customer:
        return CustomerFunctionHelper::initCustomerFilters(context, fields);
    case PreferenceFilterEntity::sale:
        return SaleFunctionHelper::initSaleFilters(context, fields);
    case PreferenceFilterEntity::arrival:
        return ArrivalFunctionHelper::initArrivalFilters(fields);
    }
    return QtFuture::makeReadyFuture();
}

} // namespace zavo
