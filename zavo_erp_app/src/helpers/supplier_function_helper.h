#pragma once

// Supplier screens' shared steps: the filter fields of supplier search boxes.
#include "components/data_list/search/search_filter_field.h"

#include <QFuture>
#include <QList>

#include <memory>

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
};

} // namespace zavo
