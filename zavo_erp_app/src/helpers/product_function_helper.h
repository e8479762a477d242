#pragma once

// Product screens' shared steps: the filter fields of product search boxes
// and the creation of a product.
#include "components/data_list/search/search_filter_field.h"
#include "models/product/product.h"

#include <QFuture>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zavo {

class ProductFunctionHelper
{
public:
    ProductFunctionHelper() = delete;

    // Appends origin, brand, category and family (value lists, several values
    // at once), sellable (yes / no) and supplier (typed text, several at once).
    static QFuture<void> initProductFilters(QWidget *context,
                                            std::shared_ptr<QList<SearchFilterField>> fields);

    // Creates a product in the creation dialog the application installed;
    // completes with it, or none when the user left without creating.
    // Without an installed dialog the creation dialog's stand-in opens.
    static QFuture<std::optional<Product>> newProduct(QWidget *context);

    using NewProductDialog = std::function<QFuture<std::optional<Product>>(QWidget *context)>;
    static void setNewProductDialog(NewProductDialog dialog);
};

} // namespace zavo
