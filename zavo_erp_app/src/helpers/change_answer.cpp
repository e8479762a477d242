#include "helpers/change_answer.h"

#include "helpers/dialog_helper.h"
#include "l10n/tx.h"

namespace zavo {

QString changeNotMadeText()
{
    return tx("The server did not make the change.", "Le serveur n'a pas effectué le changement.");
}

void tellChangeNotMade(QWidget *context, bool inDialog)
{
    if (!context)
        return;
    if (inDialog)
        DialogHelper::error(context, changeNotMadeText(), tx("Error", "Erreur"));
    else
        DialogHelper::showNotification(context, changeNotMadeText(), ToastKind::error);
}

} // namespace zavo
