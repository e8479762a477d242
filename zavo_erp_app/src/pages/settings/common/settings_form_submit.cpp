/*
 * Notifies before closing, so the form is still in its open dialog when it serves as context.
 */
#include "pages/settings/common/settings_form_submit.h"

#include "helpers/dialog_helper.h"
#include "l10n/tx.h"

namespace zavo {

void closeSavedSettingsForm(QWidget *form, const QString &message)
{
    DialogHelper::showNotification(form, tx("Success", "Succès"), ToastKind::success, message);
    DialogHelper::closeWith(form, true);
}

} // namespace zavo
