#include "helpers/product_function_helper.h"

#include "helpers/creation_dialog_stand_in.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "l10n/tx.h"
#include "models/value_list/e_type_list.h"
#include "router/router.h"

#include <QPointer>

namespace zavo {

namespace {

// The four value lists are asked for together: each its own round trip, they
// would hold the list's first page back four times over. Their fields go in
// in this order whatever order the answers come in.
QFuture<void> addValueLists(QWidget *context, std::shared_ptr<QList<SearchFilterField>> fields)
{
    const QPointer<QWidget> guard(context);
    const struct
    {
        QString displayName;
        QString fieldName;
        ETypeList kind;
    } lists[] = {
        {tx("Origin", "Origine"), QStringLiteral("origin"), ETypeList::productOrigin},
        {tx("Brand", "Marque"), QStringLiteral("brand"), ETypeList::productBrand},
        {tx("Category", "Catégorie"), QStringLiteral("category"), ETypeList::productCategory},
        {tx("Family", "Famille"), QStringLiteral("family"), ETypeList::productFamily},
    };
    // One list per request, so an early answer cannot put its field ahead of the others. The
    // continuation copies the shared pointers, which keeps the lists alive until they are joined.
    QList<std::shared_ptr<QList<SearchFilterField>>> answered;
    QList<QFuture<void>> asked;
    for (const auto &list : lists) {
        answered.append(std::make_shared<QList<SearchFilterField>>());
        asked.append(ZavoDataListFunctionHelper::addValueListFilter(context,
                                                                    answered.last(),
                                                                    list.displayName,
                                                                    list.fieldName,
                                                                    list.kind));
    }
    return QtFuture::whenAll(asked.begin(), asked.end())
        .then([guard, fields, answered](const QList<QFuture<void>> &) {
            // The widget can be closed while the answers are on their way; `fields` is then left
            // as it was.
            if (!guard)
                return;
            for (const auto &field : answered)
                fields->append(*field);
        });
}

} // namespace

QFuture<void> ProductFunctionHelper::initProductFilters(
    QWidget *context, std::shared_ptr<QList<SearchFilterField>> fields)
{
    const QPointer<QWidget> guard(context);
    return addValueLists(context, fields).then([guard, fields] {
        // Tested again because this step also runs when the join above returned early.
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
    // Built on first use, so installing a dialog does not depend on the order in which other
    // statics are set up.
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
    // Read at each call: a dialog installed later, or an empty one set in its place, counts from
    // the next creation.
    if (newProductDialog())
        return newProductDialog()(context);
    return openCreationStandIn(context,
                               tx("New product", "Nouvel article"),
                               QStringLiteral("ProductNewView"),
                               QString())
        .then([] { return std::optional<Product>(); });
}

} // namespace zavo
