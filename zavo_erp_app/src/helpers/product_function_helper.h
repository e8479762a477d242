#pragma once

// Product screens' shared steps: the filter fields of product search boxes.
#include "components/data_list/search/search_filter_field.h"

#include <QFuture>
#include <QList>

#include <memory>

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
};

} // namespace zavo
