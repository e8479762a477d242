/*
 * Builds a small dialog around a time field and returns the future of the dialog's result, which
 * OK settles with the field's time and Cancel with none.
 */
#include "components/zavo_time_picker.h"

#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"

#include <QHBoxLayout>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace zavo {

QFuture<std::optional<QTime>> pickTimeOfDay(QWidget *context, const QTime &initial)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("timePicker"));
    auto *column = new QVBoxLayout(content);
    auto *entry = new QTimeEdit(initial, content);
    entry->setObjectName(QStringLiteral("timePickerEntry"));
    // HH counts from 00 to 23 with no AM/PM part, so a quarter past two in the afternoon reads
    // 14:15 in either interface language.
    entry->setDisplayFormat(QStringLiteral("HH:mm"));
    column->addWidget(entry);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), content);
    cancel->setObjectName(QStringLiteral("timePickerCancel"));
    auto *ok = new ZavoElevatedButton(QStringLiteral("OK"), content);
    ok->setObjectName(QStringLiteral("timePickerOk"));
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    column->addLayout(buttons);
    // The content is also the connection's context object: once it is destroyed the lambda, which
    // holds it as a bare pointer, can no longer run.
    QObject::connect(cancel, &ZavoElevatedButton::clicked, content,
                     [content] { DialogHelper::close(content); });
    QObject::connect(ok, &ZavoElevatedButton::clicked, content, [content, entry] {
        // The value must be a QTime, the type the custom<QTime> call below is made with.
        DialogHelper::closeWith(content, entry->time());
    });
    auto *header = new ZavoDialogModalHeader(tx("Time", "Heure"));
    CustomDialogOptions options;
    options.initialFocus = entry;
    return DialogHelper::custom<QTime>(context, header, content, options);
}

} // namespace zavo
