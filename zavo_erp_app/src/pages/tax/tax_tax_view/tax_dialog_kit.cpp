#include "pages/tax/tax_tax_view/tax_dialog_kit.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "formatter/code_input_formatter.h"
#include "formatter/upper_case_text_formatter.h"
#include "l10n/tx.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_elevated_button.h"
#include "validators/zavo_validators.h"

#include <QLabel>

namespace zavo {

namespace {
constexpr QRgb kTaxSaveGreen = 0xFF00B243;
constexpr const char *kTaxCodePattern = "^[a-zA-Z0-9-_/]*$";
} // namespace

ZavoTextForm *taxCodeField(QWidget *parent)
{
    auto *code = new ZavoTextForm(QStringLiteral("Code"), parent);
    code->setObjectName(QStringLiteral("taxCode"));
    code->setFormatters(
        {std::make_shared<UpperCaseTextFormatter>(),
         std::make_shared<CodeInputFormatter>(QString::fromLatin1(kTaxCodePattern))});
    code->setMaxLength(kTaxCodeLength);
    code->setValidator(&ZavoValidators::isNullOrEmptyValidator);
    return code;
}

ZavoTextForm *taxNameField(const QString &label, QWidget *parent)
{
    auto *name = new ZavoTextForm(label, parent);
    name->setObjectName(QStringLiteral("taxName"));
    name->setMaxLength(kTaxNameLength);
    name->setValidator(&ZavoValidators::isNullOrEmptyValidator);
    return name;
}

ZavoElevatedButton *taxSaveButton(bool isNew, QWidget *parent)
{
    auto *save = new ZavoElevatedButton(isNew ? tx("Add", "Ajouter") : tx("Update", "Modifier"),
                                        parent);
    save->setObjectName(QStringLiteral("taxSave"));
    save->setBackgroundColor(QColor::fromRgba(kTaxSaveGreen));
    save->setForegroundColor(Qt::white);
    save->setFocusPolicy(Qt::StrongFocus);
    save->setFocusedBorderSide(BorderSide{QColor::fromRgba(kTaxSaveGreen).darker(140), 5});
    return save;
}

QLabel *taxChoiceError(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("taxChoiceError"));
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(Palette::css(Palette::kError)));
    label->hide();
    return label;
}

} // namespace zavo
