#include "helpers/change_answer.h"

#include "helpers/dialog_helper.h"
#include "l10n/tx.h"

namespace zavo {

namespace {

void tell(QWidget *context, const QString &text, bool inDialog)
{
    if (!context)
        return;
    if (inDialog)
        DialogHelper::error(context, text, tx("Error", "Erreur"));
    else
        DialogHelper::showNotification(context, text, ToastKind::error);
}

} // namespace

QString changeNotMadeText()
{
    return tx("The server did not make the change.", "Le serveur n'a pas effectué le changement.");
}

void tellChangeNotMade(QWidget *context, bool inDialog)
{
    tell(context, changeNotMadeText(), inDialog);
}

QString otherRecordAnsweredText()
{
    return tx(
        "The server answered with another record than the one saved: read it again to see what "
        "was stored.",
        "Le serveur a répondu par un autre enregistrement que celui enregistré : relisez-le pour "
        "voir ce qui a été enregistré.");
}

void tellOtherRecordAnswered(QWidget *context, bool inDialog)
{
    tell(context, otherRecordAnsweredText(), inDialog);
}

} // namespace zavo
