#include "pages/document_editor/credit_note_form.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "helpers/dialog_helper.h"
#include "theme/components/zavo_elevated_button.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zavo::credit_note_form {

KindReasonDate addKindReasonDate(QWidget *content, QVBoxLayout *form, QObject *receiver, Reactions reactions)
{
    KindReasonDate fields;
    auto *kinds = new QHBoxLayout;
    fields.price = new QRadioButton(QStringLiteral("Avoir sur prix"), content);
    fields.price->setObjectName(QStringLiteral("creditNotePrice"));
    fields.returned = new QRadioButton(QStringLiteral("Avoir sur retour"), content);
    fields.returned->setObjectName(QStringLiteral("creditNoteReturn"));
    fields.price->setChecked(true);
    auto *group = new QButtonGroup(content);
    group->addButton(fields.price);
    group->addButton(fields.returned);
    QObject::connect(fields.returned, &QRadioButton::toggled, receiver, std::move(reactions.kindChanged));
    kinds->addWidget(fields.price);
    kinds->addWidget(fields.returned);
    kinds->addStretch(1);
    form->addLayout(kinds);

    ZavoTextFormSelectorOptions reasonOptions;
    reasonOptions.label = QStringLiteral("Motif d'avoir *");
    reasonOptions.listType = ETypeList::creditNoteReason;
    reasonOptions.applyValidators = false;
    reasonOptions.valueFlex = 1;
    reasonOptions.onItemSubmitted = [chosen = std::move(reactions.reasonChosen)](
                                        const std::optional<ValueItem> &item) {
        if (item)
            chosen(item);
    };
    fields.reason = new ZavoTextFormSelector(reasonOptions, content);
    fields.reason->setObjectName(QStringLiteral("creditNoteReason"));
    form->addWidget(fields.reason);

    fields.date = new ZavoDateFormField(content);
    fields.date->setObjectName(QStringLiteral("creditNoteDate"));
    fields.date->setLabel(QStringLiteral("Date de l'avoir *"));
    fields.date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    QObject::connect(fields.date,
                     &ZavoDateFormField::dateCommitted,
                     receiver,
                     std::move(reactions.dateCommitted));
    form->addWidget(fields.date);
    return fields;
}

Buttons addButtons(QWidget *content,
                   QVBoxLayout *form,
                   QObject *receiver,
                   std::function<void()> cancel,
                   std::function<void()> confirm)
{
    Buttons buttons;
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    buttons.cancel = new ZavoElevatedButton(QStringLiteral("Annuler"), content);
    buttons.cancel->setObjectName(QStringLiteral("creditNoteCancel"));
    QObject::connect(buttons.cancel, &ZavoElevatedButton::clicked, receiver, std::move(cancel));
    buttons.confirm = new ZavoElevatedButton(QStringLiteral("Valider"), content);
    buttons.confirm->setObjectName(QStringLiteral("creditNoteConfirm"));
    QObject::connect(buttons.confirm, &ZavoElevatedButton::clicked, receiver, std::move(confirm));
    row->addWidget(buttons.cancel);
    row->addWidget(buttons.confirm);
    form->addStretch(1);
    form->addLayout(row);
    return buttons;
}

void closeAfterCreation(QWidget *view, const std::optional<QString> &creditNoteNumber)
{
    if (creditNoteNumber)
        DialogHelper::showNotification(view,
                                       QStringLiteral("Opération réussie"),
                                       ToastKind::success,
                                       QStringLiteral("Avoir ") + *creditNoteNumber
                                           + QStringLiteral(" créé avec succès."));
    DialogHelper::close(view);
}

} // namespace zavo::credit_note_form
