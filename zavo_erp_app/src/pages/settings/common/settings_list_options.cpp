/*
 * Holds the display options and the query that settings lists share.
 */
#include "pages/settings/common/settings_list_options.h"

namespace zavo {

// Sets these four options only; the others keep the caller's values.
void applySettingsListOptions(ZavoDataListOptions &options)
{
    options.showHeader = false;
    options.showSearch = false;
    options.keyboardNavigation = true;
    options.padding = QMarginsF();
}

ZavoFilterMap everyRecordOnOnePage()
{
    return makeFilterMap(-1, {{QStringLiteral("_Page"), 1}, {QStringLiteral("search"), QString()}});
}

} // namespace zavo
