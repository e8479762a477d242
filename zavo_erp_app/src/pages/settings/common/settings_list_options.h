#pragma once

// The one-column list of a master-detail settings tab: no title bar and no
// search field, keyboard navigation, every record on one page.
#include "components/data_list/zavo_data_list_options.h"
#include "components/data_list/zavo_data_row.h"

namespace zavo {

void applySettingsListOptions(ZavoDataListOptions &options);
// {"_Page": 1, "_Take": -1, "search": ""}
ZavoFilterMap everyRecordOnOnePage();

} // namespace zavo
