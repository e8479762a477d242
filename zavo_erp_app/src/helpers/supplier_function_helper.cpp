#include "helpers/supplier_function_helper.h"

#include "helpers/zavo_data_list_function_helper.h"
#include "models/value_list/e_type_list.h"

#include <QPointer>

namespace zavo {

QFuture<void> SupplierFunctionHelper::initSupplierFilters(
    QWidget *context, std::shared_ptr<QList<SearchFilterField>> fields)
{
    const QPointer<QWidget> guard(context);
    return ZavoDataListFunctionHelper::addValueListFilter(context,
                                                          fields,
                                                          QStringLiteral("Famille"),
                                                          QStringLiteral("family"),
                                                          ETypeList::supplierFamily)
        .then([guard, fields] {
            if (!guard)
                return;
            SearchFilterField product;
            product.fieldName = QStringLiteral("product");
            product.displayName = QStringLiteral("Article");
            product.multiField = true;
            fields->append(product);
        });
}

} // namespace zavo
