#pragma once

#include "components/formatter/zavo_text_edit_value.h"

namespace zavo {

// IBAN entry: letters and digits only, upper case, in groups of four separated by
// one space. The caret stays after the same letter or digit as in the edit.
class IbanFormatter : public ZavoTextInputFormatter
{
public:
    ZavoTextEditValue formatEditUpdate(const ZavoTextEditValue &oldValue,
                                       const ZavoTextEditValue &newValue) const override;
    // A stored or generated IBAN as the field shows it.
    static QString formatRawString(const QString &text);
};

} // namespace zavo
