#include "helpers/product_function_helper.h"

#include "helpers/creation_dialog_stand_in.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "l10n/tx.h"
#include "models/value_list/e_type_list.h"
#include "router/router.h"

#include <QPointer>

namespace zavo {

namespace {

QFuture<void> addValueLists(QWidget *context, std::shared_ptr<QList<SearchFilterField>> fields)
{
    const QPointer<QWidget> guard(context);
    using Helper = ZavoDataListFunctionHelper;
    return Helper::addValueListFilter(context,
                                      fields,
                                      tx("Origin", "Origine"),
                                      QStringLiteral("origin"),
                                      ETypeList::productOrigin)
        .then([guard, fields] {
            return Helper::addValueListFilter(guard.data(),
                                              fields,
                                              tx("Brand", "Marque"),
                                              QStringLiteral("brand"),
                                              ETypeList::productBrand);
        })
        .unwrap()
        .then([guard, fields] {
            return Helper::addValueListFilter(guard.data(),
                                              fields,
                                              tx("Category", "Catégorie"),
                                              QStringLiteral("category"),
                                              ETypeList::productCategory);
        })
        .unwrap()
        .then([guard, fields] {
            return Helper::addValueListFilter(guard.data(),
                                              fields,
                                              tx("Family", "Famille"),
                                              QStringLiteral("family"),
                                              ETypeList::productFamily);
        })
        .unwrap();
}

} // namespace

QFuture<void> ProductFunctionHelper::initProductFilters(
    QWidget *context, std::shared_ptr<QList<SearchFilterField>> fields)
{
    const QPointer<QWidget> guard(context);
    return addValueLists(context, fields).then([guard, fields] {
        if (!guard)
            return;
        SearchFilterField sellable;
        sellable.fieldName = QStringLiteral("sellable");
        sellable.displayName = tx("Sellable", "Vendable");
        sellable.type = SearchFilterFieldTypeEnum::boolean;
        sellable.values = {{QStringLiteral("true"), tx("Yes", "Oui")},
                           {QStringLiteral("false"), tx("No", "Non")}};
        fields->append(sellable);
        SearchFilterField supplier;
        supplier.fieldName = QStringLiteral("supplier");
        supplier.displayName = tx("Supplier", "Fournisseur");
        supplier.multiField = true;
        fields->append(supplier);
    });
}

namespace {

ProductFunctionHelper::NewProductDialog &newProductDialog()
{
    static ProductFunctionHelper::NewProductDialog dialog;
    return dialog;
}

} // namespace

void ProductFunctionHelper::setNewProductDialog(NewProductDialog dialog)
{
    newProductDialog() = std::move(dialog);
}

QFuture<std::optional<Product>> ProductFunctionHelper::newProduct(QWidget *context)
{
    if (newProductDialog())
        return newProductDialog()(context);
    return openCreationStandIn(context,
                               tx("New product", "Nouvel article"),
                               QStringLiteral("ProductNewView"),
                               QString())
        .then([] { return std::optional<Product>(); });
}

} // namespace zavo
