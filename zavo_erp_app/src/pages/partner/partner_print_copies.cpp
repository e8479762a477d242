/*
 * Turns typed text into a number of copies and passes it to the form binding, rewriting the field
 * so that it shows the same number as the one stored.
 */
#include "pages/partner/partner_print_copies.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "models/_general/form_change_notifier.h"
#include "models/_general/form_view_page_state.h"

#include <QRegularExpressionValidator>

#include <algorithm>

namespace zavo::partner_print_copies {

// Text that is no number, empty included, gives none, while numbers out of range are pulled to the
// nearest bound: "0" gives 1, "07" gives 7.
std::optional<qint64> valueOf(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return std::clamp<qint64>(value, 1, 99);
}

ZavoTextForm *field(QWidget *parent, const QString &label, const QString &path, FormViewBinding &binding)
{
    auto *field = new ZavoTextForm(label, parent);
    field->setObjectName(path);
    field->setMaxLength(2);
    field->setApplyValidators(false);
    field->setSubmitOnFocusChange(true);
    field->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), field));
    // The binding is held by reference and must outlive the field.
    QObject::connect(field, &ZavoTextForm::submitted, field, [&binding, path, field](const QString &text) {
        const auto value = valueOf(text);
        field->setText(value ? QString::number(*value) : QString());
        binding.valueOnChange(FormValue(value), path);
    });
    return field;
}

} // namespace zavo::partner_print_copies
