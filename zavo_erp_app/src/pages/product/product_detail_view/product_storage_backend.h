#pragma once

// The lists of the general tab's storage fields: a product's default
// warehouse is a warehouse record (not an item of the "WAREHOUSE" value
// list, whose ids differ), and its aisle and location those of that record.
#include "components/text_form_selector/value_list_backend.h"

namespace zavo {

ValueListBackendPtr productStorageBackend();

} // namespace zavo
