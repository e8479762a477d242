#pragma once
#include "pages/document_editor/quit/document_quit_content.h"
#include "pages/sale/sale_detail_view/quit/sale_confirm_quit_view.h"

namespace zavo {

using SaleConfirmQuitContent = DocumentQuitContent;

} // namespace zavo
