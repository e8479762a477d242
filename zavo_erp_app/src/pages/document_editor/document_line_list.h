#pragma once
// What every line list of the document editors is set up with: the page
// filters, no row actions, the view's own keys driving it, ticks shown in
// selection mode, and a tick refreshing what counts the ticked lines.
#include "components/data_list/zavo_data_list.h"

#include <functional>
#include <optional>

namespace zavo::document_line_list {

template<class T>
ZavoDataListConfig<T> baseConfig(const ZavoFilterMap &filters,
                                 ZavoDataListController<T> &controller,
                                 bool selectionMode,
                                 std::function<void()> onTicksChanged)
{
    ZavoDataListConfig<T> config;
    config.filters = filters;
    config.showActions = false;
    // The line view's own keys walk the rows; the rows still take the focus
    // (by Tab, or from a click on a button of the line that takes none).
    config.keyboardNavigation = false;
    config.reachableRows = true;
    config.showCheckbox = selectionMode;
    config.onSelectionChanged = [onTicksChanged](const T &, int, std::optional<bool>) { onTicksChanged(); };
    config.onSelectAll = [onTicksChanged](bool) { onTicksChanged(); };
    config.controller = &controller;
    return config;
}

} // namespace zavo::document_line_list
