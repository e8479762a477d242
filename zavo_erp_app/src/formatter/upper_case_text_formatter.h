#pragma once

#include "components/formatter/zavo_text_edit_value.h"

namespace zavo {

// Upper-cases what is typed; the caret stays where the edit left it.
class UpperCaseTextFormatter : public ZavoTextInputFormatter
{
public:
    ZavoTextEditValue formatEditUpdate(const ZavoTextEditValue &oldValue,
                                       const ZavoTextEditValue &newValue) const override;
};

} // namespace zavo
