#include "app_list_pages.h"

namespace zavo {

void registerDocumentListPages(AppContext &) {}

} // namespace zavo
