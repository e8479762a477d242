/*
 * Tells a paste from a keystroke by comparing a field's value before and after an edit, then works
 * out the text the field takes. editedTextAtEnd tries pastedText first and falls back to
 * textTypedAtEnd when it finds no paste.
 */
#include "components/formatter/zavo_text_edit_value.h"

#include <algorithm>

namespace zavo {

std::optional<ZavoPastedText> pastedText(const ZavoTextEditValue &oldValue,
                                         const ZavoTextEditValue &newValue)
{
    if (newValue.selectionBase < 0)
        return std::nullopt;
    const int oldSize = int(oldValue.text.size());
    const bool oldCaret = oldValue.selectionBase >= 0;
    // Without an old caret, start and end both fall at the end of the old text, so only an append
    // can count as a paste.
    const int start = oldCaret
                          ? std::clamp(std::min(oldValue.selectionBase, oldValue.selectionExtent),
                                       0,
                                       oldSize)
                          : oldSize;
    const int end = oldCaret
                        ? std::clamp(std::max(oldValue.selectionBase, oldValue.selectionExtent),
                                     start,
                                     oldSize)
                        : oldSize;
    ZavoPastedText pasted{oldValue.text.left(start), {}, oldValue.text.mid(end)};
    const qsizetype insertedSize = newValue.text.size() - pasted.before.size()
                                   - pasted.after.size();
    // Pasting 99 after the 2 of 1234 gives 129934 with the caret at 4: 6 - 2 - 2 = 2 characters
    // inserted, and 2 + 2 matches the caret. A plain erasure gives 0 or less and stops here.
    if (insertedSize < 2 || !newValue.text.startsWith(pasted.before)
        || !newValue.text.endsWith(pasted.after)
        || newValue.selectionBase != pasted.before.size() + insertedSize)
        return std::nullopt;
    pasted.inserted = newValue.text.mid(pasted.before.size(), insertedSize);
    return pasted;
}

ZavoEditedText editedTextAtEnd(const ZavoTextEditValue &oldValue,
                               const ZavoTextEditValue &newValue,
                               QString (*readPasted)(const QString &))
{
    if (const std::optional<ZavoPastedText> pasted = pastedText(oldValue, newValue)) {
        const QString read = readPasted(pasted->inserted);
        // With text after the paste, the text before it is dropped too, and only what readPasted
        // returned remains.
        return {pasted->after.isEmpty() ? pasted->before + read : read, false};
    }
    const bool erasing = newValue.text.size() < oldValue.text.size();
    return {textTypedAtEnd(newValue, erasing), erasing};
}

} // namespace zavo
