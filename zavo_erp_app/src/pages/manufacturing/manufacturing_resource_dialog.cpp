/*
 * Builds the dialog that asks for a resource and an amount and returns both as one pair. The Ok
 * button and the Enter key in the amount run the same submit step, which reads the selector and
 * the number field and closes the dialog. The dialog helper carries a single value, so the two
 * answers travel in a private struct that the last continuation unpacks.
 */
#include "pages/manufacturing/manufacturing_resource_dialog.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_number_form.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Stays private to this file: callers receive a std::pair, so its shape can change without
// touching them.
struct ChosenResource
{
    ValueItem item;
    double amount = 0;
};

} // namespace

} // namespace zavo

// The macro must stand at global scope and needs the complete struct, which is why the namespace
// is closed before it and opened again after it.
Q_DECLARE_METATYPE(zavo::ChosenResource)

namespace zavo {

QFuture<std::optional<std::pair<ValueItem, double>>> chooseProductionResource(
    QWidget *context, std::shared_ptr<const ZavoNumberTextInputFormatter> amounts)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("productionResourceDialog"));
    content->setFixedWidth(int(Scale::of(context).sw(500)));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto *resourceId = new QLineEdit(content);
    resourceId->hide();
    ZavoTextFormSelectorOptions options;
    options.label = tx("Resource", "Ressource");
    options.listType = ETypeList::manufacturingResource;
    options.idController = resourceId;
    options.validator = [](const std::optional<QString> &text) -> std::optional<QString> {
        // Blank text answers an empty QString, which is still a value and so differs from the
        // nullopt given for filled text. The field is thus reported without a message of its own.
        if (!text || text->trimmed().isEmpty())
            return QString();
        return std::nullopt;
    };
    auto *selector = new ZavoTextFormSelector(options, content);
    selector->setObjectName(QStringLiteral("resourceSelector"));
    column->addWidget(selector);
    auto *amount = new ZavoNumberForm(tx("Amount", "Montant"), content);
    amount->setObjectName(QStringLiteral("resourceAmount"));
    amount->setFormatter(amounts);
    // The amount may stay empty, as submit reads a missing number as 0.
    amount->setApplyValidators(false);
    column->addWidget(amount);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *ok = new ZavoElevatedButton(QStringLiteral("Ok"), content);
    TypedDataGuard::markSaves(ok);
    ok->setObjectName(QStringLiteral("resourceOkButton"));
    row->addWidget(ok);
    column->addLayout(row);

    QPointer<ZavoTextFormSelector> guard(selector);
    // The amount is captured as a plain pointer, which holds because content is both its parent
    // and the context of the connections that run this.
    const auto submit = [content, guard, amount] {
        // Without a selected item the dialog stays open and keeps the amount typed so far.
        if (!guard || !guard->currentItem())
            return;
        const double value = amount->formatter().formatToDouble(amount->text()).value_or(0);
        DialogHelper::closeWith(content, ChosenResource{*guard->currentItem(), value});
    };
    QObject::connect(ok, &QAbstractButton::clicked, content, submit);
    QObject::connect(amount, &ZavoTextForm::enterPressed, content, submit);
    CustomDialogOptions dialog;
    dialog.initialFocus = selector->codeField()->lineEdit();
    return DialogHelper::custom<ChosenResource>(context,
                                                new ZavoDialogModalHeader(
                                                    tx("Add resource", "Ajouter ressource")),
                                                content,
                                                dialog)
        .then([](std::optional<ChosenResource> chosen)
                  -> std::optional<std::pair<ValueItem, double>> {
            // A dismissed dialog stays an absent value and does not become a pair with amount 0.
            // This step reads nothing but its argument, so it needs no widget to be alive.
            if (!chosen)
                return std::nullopt;
            return std::pair{chosen->item, chosen->amount};
        });
}

} // namespace zavo
