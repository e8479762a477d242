#include "helpers/change_answer.h"

#include "helpers/dialog_helper.h"
#include "l10n/tx.h"

namespace zavo {

QString changeNotMadeText()
{
    return tx("The server did not make the change.", "Le serveur n'a pas effectué le changement.");
}

void notifyChangeNotMade(QWidget *context)
{
    if (context)
        DialogHelper::showNotification(context, changeNotMadeText(), ToastKind::error);
}

} // namespace zavo
