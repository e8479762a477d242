#pragma once

// Where the preferences' filter editors take each entity's filter fields from:
// the same helpers that the entity's own list and pickers use.
#include "components/data_list/search/search_filter_field.h"
#include "pages/profile/profile_preferences_view.h"

#include <QFuture>

#include <memory>

namespace zavo {

QFuture<void> initEntityFilters(PreferenceFilterEntity entity,
                                QWidget *context,
                                std::shared_ptr<QList<SearchFilterField>> fields);

} // namespace zavo
