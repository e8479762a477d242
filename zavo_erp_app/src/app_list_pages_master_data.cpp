#include "app_list_pages.h"

namespace zavo {

void registerMasterDataListPages(AppContext &) {}

} // namespace zavo
