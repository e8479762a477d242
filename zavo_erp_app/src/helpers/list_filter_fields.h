#pragma once

// Small builders of search-box filter fields shared by the lists' helpers.
#include "components/data_list/search/search_filter_field.h"

#include <QStringList>

#include <functional>

namespace zavo::filter_fields {

SearchFilterField text(const QString &fieldName,
                       const QString &displayName,
                       bool multiField = false);
SearchFilterField number(const QString &fieldName, const QString &displayName);
SearchFilterField date(const QString &fieldName, const QString &displayName);
// Several of the given codes at once, each shown by its label.
SearchFilterField codes(const QString &fieldName,
                        const QString &displayName,
                        const QStringList &values,
                        const std::function<QString(const QString &)> &label);

} // namespace zavo::filter_fields
