#pragma once

#include "components/formatter/zavo_text_edit_value.h"

#include <QRegularExpression>

#include <optional>

namespace zavo {

class ZavoTextForm;

// Letters, digits, "-", "_" and "/", possibly empty.
inline constexpr auto codePattern = "^[a-zA-Z0-9-_/]*$";
// A code, or a comment line: "*" followed by code characters and further "*".
inline constexpr auto lineCodePattern = "^\\*[a-zA-Z0-9-_/*]*$|^[a-zA-Z0-9-_/]*$";
// What a creation page puts in its code field when the server numbers the record.
inline constexpr auto autoCodeText = "<AUTO>";

// Refuses any edit whose whole result does not match the pattern: the field keeps
// its text and caret (a paste is refused as a whole, never trimmed).
class CodeInputFormatter : public ZavoTextInputFormatter
{
public:
    explicit CodeInputFormatter(const QString &pattern = QString::fromLatin1(codePattern));
    ZavoTextEditValue formatEditUpdate(const ZavoTextEditValue &oldValue,
                                       const ZavoTextEditValue &newValue) const override;

private:
    QRegularExpression m_pattern;
};

// The code column of sale and arrival lines: a product code or a "*" comment line.
class CodeInputCommentFormatter : public CodeInputFormatter
{
public:
    explicit CodeInputCommentFormatter(const QString &pattern = QString::fromLatin1(lineCodePattern))
        : CodeInputFormatter(pattern)
    {}
};

// [upper case, code] as every code field lists them.
ZavoTextInputFormatters codeFieldFormatters();

// How the code of a new record is obtained.
enum class CodeInputTypeEnum { manual, hybrid, autoCode };

// "auto" and "hybrid" exactly; anything else, or no configuration row, is manual.
CodeInputTypeEnum codeInputTypeFromConfiguration(const std::optional<QString> &value);

// Prepares the code field of a creation page: auto shows "<AUTO>" disabled, hybrid
// shows "<AUTO>" editable and puts it back when the code is submitted blank, manual
// starts empty.
void applyCodeEntry(ZavoTextForm &field, CodeInputTypeEnum type);

} // namespace zavo
