#include "formatter/code_input_formatter.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "formatter/upper_case_text_formatter.h"

#include <QPointer>

namespace zavo {

CodeInputFormatter::CodeInputFormatter(const QString &pattern)
    : m_pattern(pattern)
{}

ZavoTextEditValue CodeInputFormatter::formatEditUpdate(const ZavoTextEditValue &oldValue,
                                                       const ZavoTextEditValue &newValue) const
{
    return m_pattern.match(newValue.text).hasMatch() ? newValue : oldValue;
}

ZavoTextInputFormatters codeFieldFormatters()
{
    return {std::make_shared<UpperCaseTextFormatter>(), std::make_shared<CodeInputFormatter>()};
}

CodeInputTypeEnum codeInputTypeFromConfiguration(const std::optional<QString> &value)
{
    if (value == QLatin1String("auto"))
        return CodeInputTypeEnum::autoCode;
    if (value == QLatin1String("hybrid"))
        return CodeInputTypeEnum::hybrid;
    return CodeInputTypeEnum::manual;
}

void applyCodeEntry(ZavoTextForm &field, CodeInputTypeEnum type)
{
    const QString autoText = QString::fromLatin1(autoCodeText);
    switch (type) {
    case CodeInputTypeEnum::autoCode:
        field.setText(autoText);
        field.setEnabled(false);
        break;
    case CodeInputTypeEnum::hybrid: {
        field.setText(autoText);
        field.setEnabled(true);
        QPointer<ZavoTextForm> guard(&field);
        const auto restoreWhenBlank = [guard] {
            if (guard && guard->text().trimmed().isEmpty())
                guard->setText(QString::fromLatin1(autoCodeText));
        };
        QObject::connect(&field, &ZavoTextForm::submitted, &field, restoreWhenBlank);
        QObject::connect(field.lineEdit(), &QLineEdit::editingFinished, &field, restoreWhenBlank);
        break;
    }
    case CodeInputTypeEnum::manual:
        field.setText(QString());
        field.setEnabled(true);
        break;
    }
}

} // namespace zavo
