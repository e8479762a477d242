#pragma once

// The options of a list modal that shows the records sharing an accounting
// account, opened from the account fields of the customer and supplier sheets.
#include "components/data_list/entity_list_modal.h"

namespace zavo::partner_accounts {

template<class Record>
EntityListOptions<Record> sharingAccount(const QString &filterKey, const QString &title, const QString &value)
{
    EntityListOptions<Record> options;
    options.showAddButton = false;
    options.autofocusSearch = false;
    options.initialPage = 1;
    SearchFilterField field;
    field.fieldName = filterKey;
    field.displayName = title;
    options.presetFilters.append({field, SearchFilter{filterKey, title, value, false}});
    return options;
}

} // namespace zavo::partner_accounts
