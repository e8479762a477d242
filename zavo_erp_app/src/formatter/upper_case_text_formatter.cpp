#include "formatter/upper_case_text_formatter.h"

namespace zavo {

ZavoTextEditValue UpperCaseTextFormatter::formatEditUpdate(const ZavoTextEditValue &,
                                                           const ZavoTextEditValue &newValue) const
{
    ZavoTextEditValue result = newValue;
    result.text = newValue.text.toUpper();
    // A few letters change length when upper-cased ("ß" gives "SS"); keep the caret inside.
    const int size = int(result.text.size());
    if (result.selectionBase > size)
        result.selectionBase = size;
    if (result.selectionExtent > size)
        result.selectionExtent = size;
    return result;
}

} // namespace zavo
