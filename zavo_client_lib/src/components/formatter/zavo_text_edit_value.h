#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace zavo {

// The state of a line of text under edit: its text and its selection. Offsets are
// -1 when there is no selection (a text set without a caret).
struct ZavoTextEditValue
{
    QString text;
    int selectionBase = -1;
    int selectionExtent = -1;

    static ZavoTextEditValue withoutSelection(const QString &text) { return {text, -1, -1}; }
    static ZavoTextEditValue collapsed(const QString &text, int caret)
    {
        return {text, caret, caret};
    }
    static ZavoTextEditValue caretAtEnd(const QString &text)
    {
        return collapsed(text, int(text.size()));
    }

    bool hasSelection() const { return selectionBase >= 0; }
    bool operator==(const ZavoTextEditValue &) const = default;
};

// An input rule: given the value before an edit and the value the edit proposes,
// answers the value to show. Implementations keep no state between edits, so one
// instance may serve several fields.
class ZavoTextInputFormatter
{
public:
    virtual ~ZavoTextInputFormatter() = default;
    virtual ZavoTextEditValue formatEditUpdate(const ZavoTextEditValue &oldValue,
                                               const ZavoTextEditValue &newValue) const = 0;
};

// The text an edit leaves for the number and date fields, which take input only at
// the end: an edit inside the text replaces the whole content (erasing clears the
// field, typing keeps only the character just typed). No value means the edit
// typed nothing before the caret and the field stays as it was.
inline std::optional<QString> textTypedAtEnd(const ZavoTextEditValue &newValue, bool erasing)
{
    const int caret = newValue.selectionBase;
    if (caret < 0 || caret == newValue.text.size())
        return newValue.text;
    if (erasing)
        return QString();
    if (caret > 0)
        return newValue.text.mid(caret - 1, 1);
    return std::nullopt;
}

// What a user edit put in place of the old selection (or at the old caret) when it
// inserted more than one character: a paste or a drop, with the text kept before
// and after it. None for a keystroke, an erasure or a text set without a caret.
struct ZavoPastedText
{
    QString before;
    QString inserted;
    QString after;
};
std::optional<ZavoPastedText> pastedText(const ZavoTextEditValue &oldValue,
                                         const ZavoTextEditValue &newValue);

// The text a number or date field takes from an edit, as textTypedAtEnd reads
// it; a paste is first read by `readPasted` and, inside the text, replaces it as
// a key typed there does. A paste is never an erasure.
struct ZavoEditedText
{
    std::optional<QString> text;
    bool erasing = false;
};
ZavoEditedText editedTextAtEnd(const ZavoTextEditValue &oldValue,
                               const ZavoTextEditValue &newValue,
                               QString (*readPasted)(const QString &));

using ZavoTextInputFormatterPtr = std::shared_ptr<const ZavoTextInputFormatter>;
using ZavoTextInputFormatters = QList<ZavoTextInputFormatterPtr>;

// Runs the formatters in order, each one seeing the previous one's answer.
inline ZavoTextEditValue applyFormatters(const ZavoTextInputFormatters &formatters,
                                         const ZavoTextEditValue &oldValue,
                                         ZavoTextEditValue newValue)
{
    for (const auto &formatter : formatters) {
        if (formatter)
            newValue = formatter->formatEditUpdate(oldValue, newValue);
    }
    return newValue;
}

} // namespace zavo
