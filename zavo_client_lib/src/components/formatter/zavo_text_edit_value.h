#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace zavo {

// The state of a line of text under edit: its text and its selection. Offsets are
// -1 when there is no selection (a text set without a caret).
struct ZavoTextEditValue
{
    QString text;
    int selectionBase = -1;
    int selectionExtent = -1;

    static ZavoTextEditValue withoutSelection(const QString &text) { return {text, -1, -1}; }
    static ZavoTextEditValue collapsed(const QString &text, int caret) { return {text, caret, caret}; }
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
