#include "helpers/supplier_function_helper.h"

#include "helpers/creation_dialog_stand_in.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "l10n/tx.h"
#include "models/value_list/e_type_list.h"

#include <QPointer>

namespace zavo {

QFuture<void> SupplierFunctionHelper::initSupplierFilters(
    QWidget *context, std::shared_ptr<QList<SearchFilterField>> fields)
{
    const QPointer<QWidget> guard(context);
    // The product field is added in the continuation, so it comes after the family step has
    // finished. The shared pointer keeps the list alive until then.
    return ZavoDataListFunctionHelper::addValueListFilter(context,
                                                          fields,
                                                          QStringLiteral("Famille"),
                                                          QStringLiteral("family"),
                                                          ETypeList::supplierFamily)
        .then([guard, fields] {
            // If the widget is gone by now, the product field is not added.
            if (!guard)
                return;
            SearchFilterField product;
            product.fieldName = QStringLiteral("product");
            product.displayName = QStringLiteral("Article");
            product.multiField = true;
            fields->append(product);
        });
}

namespace {

SupplierFunctionHelper::NewSupplierDialog &newSupplierDialog()
{
    static SupplierFunctionHelper::NewSupplierDialog dialog;
    return dialog;
}

} // namespace

void SupplierFunctionHelper::setNewSupplierDialog(NewSupplierDialog dialog)
{
    newSupplierDialog() = std::move(dialog);
}

QFuture<std::optional<Supplier>> SupplierFunctionHelper::newSupplier(QWidget *context)
{
    // The dialog is looked up at each call, so one installed later takes effect at once.
    if (newSupplierDialog())
        return newSupplierDialog()(context);
    return openCreationStandIn(context,
                               tx("New supplier", "Nouveau fournisseur"),
                               QStringLiteral("SupplierNewPage"),
                               QString())
        .then([] { return std::optional<Supplier>(); });
}

} // namespace zavo
