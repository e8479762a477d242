#pragma once
// The sale dialogs use the header-extras frame shared with purchase documents.
#include "pages/document_editor/header_extras/document_header_extras_kit.h"

namespace zavo {
namespace SaleHeaderExtrasKit = DocumentHeaderExtrasKit;
} // namespace zavo
