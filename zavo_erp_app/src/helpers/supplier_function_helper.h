#pragma once

// Supplier screens' shared steps: the filter fields of supplier search boxes
// and the creation of a supplier.
#include "components/data_list/search/search_filter_field.h"
#include "models/supplier/supplier.h"

#include <QFuture>
#include <QList>

#include <functional>

#include <memory>
#include <optional>

class QWidget;

namespace zavo {

class SupplierFunctionHelper
{
public:
    SupplierFunctionHelper() = delete;

    // Appends "Famille" (the supplier families, several at once; no values
    // when the list cannot be read, after a red notice) and "Article" (typed
    // product text, several at once).
    static QFuture<void> initSupplierFilters(QWidget *context,
                                             std::shared_ptr<QList<SearchFilterField>> fields);

    // Creates a supplier in the new-supplier wizard; completes with it, or
    // none when the user left without creating. Without a wizard installed
    // (a program that has not registered the supplier pages) the creation
    // dialog's stand-in opens.
    static QFuture<std::optional<Supplier>> newSupplier(QWidget *context);

    using NewSupplierDialog = std::function<QFuture<std::optional<Supplier>>(QWidget *context)>;
    static void setNewSupplierDialog(NewSupplierDialog dialog);
};

} // namespace zavo
