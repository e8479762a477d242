#pragma once
// The sale editor leaves through the document editors' quit dialog.
#include "pages/document_editor/quit/document_quit_view.h"

namespace zavo {

using SaleConfirmQuitOptions = DocumentQuitOptions;
using SaleConfirmQuitView = DocumentQuitView;

} // namespace zavo
