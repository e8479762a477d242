#pragma once

// ZavoDataListController<T> lives with the list it drives.
#include "components/data_list/zavo_data_list.h"
