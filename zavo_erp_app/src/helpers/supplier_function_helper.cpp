#include "helpers/supplier_function_helper.h"

#include "helpers/creation_dialog_stand_in.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "l10n/tx.h"
#include "models/value_list/e_type_list.h"
#include "router/router.h"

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

QFuture<std::optional<Supplier>> SupplierFunctionHelper::newSupplier(QWidget *context)
{
    if (Router *router = Router::of(context))
        return router->push(QStringLiteral("/supplier/detail")).then([](const std::any &) {
            return std::optional<Supplier>();
        });
    return openCreationStandIn(context,
                               tx("New supplier", "Nouveau fournisseur"),
                               QStringLiteral("SupplierNewPage"),
                               QString())
        .then([] { return std::optional<Supplier>(); });
}

} // namespace zavo
