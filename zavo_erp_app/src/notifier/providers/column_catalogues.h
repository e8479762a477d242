#pragma once

#include "notifier/providers/columns_provider.h"

namespace zavo {

// The catalogue of every configurable list, by list.
ColumnCatalogues entityColumnCatalogues();

} // namespace zavo
