/*
 * Reads the configured account length, checks typed accounts against it and words the notice of a
 * refusal. readLength() hands an AccountLength to its callback; the `required` part goes to
 * accepted() or wizardAccount(), and the whole of it to sayRefused(). The table of bank fields
 * stands apart from that path.
 */
#include "pages/partner/partner_accounts.h"

#include "formatter/code_input_formatter.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "services/configuration/configuration_service.h"

#include <QPointer>
#include <QWidget>

namespace zavo::partner_accounts {

// Spaces count, as the text is not trimmed: with a length of 8, "41100000" passes and "4110000 "
// does too, while an empty text is refused.
bool accepted(const QString &text, std::optional<int> requiredLength)
{
    return !requiredLength || text.size() == *requiredLength;
}

std::optional<QString> wizardAccount(const QString &typed, std::optional<int> requiredLength)
{
    // Tested before the length, so that blanks are never taken for an account, even when their
    // number matches it.
    if (typed.trimmed().isEmpty())
        return QString::fromLatin1(autoCodeText);
    // "<AUTO>" has six characters and would fail most lengths, so it is let through before
    // accepted() is asked.
    if (typed == QLatin1String(autoCodeText) || accepted(typed, requiredLength))
        return typed;
    return std::nullopt;
}

void readLength(QWidget *context, std::function<void(AccountLength)> done)
{
    // Guards the uses of `context` inside the continuation, which runs after this function has
    // returned.
    QPointer<QWidget> self(context);
    ConfigurationService::getConfigurationByKey(QStringLiteral("accounting.account.size"))
        .then(context, [self, done](const ZavoResponseDTO<Configuration> &envelope) {
            if (!self)
                return;
            const auto setting
                = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
            AccountLength length;
            // A setting that is merely absent leaves `unread` false, and accounts of any length
            // are then accepted; only a failed read sets it.
            length.unread = !setting
                            && ApiHelpers::readOutcome(envelope) == ApiHelpers::ReadOutcome::failed;
            bool ok = false;
            // "8" gives 8; an empty, non-numeric, zero or negative value leaves `required` unset,
            // the same as no setting.
            const int size = setting ? setting->value.value_or(QString()).trimmed().toInt(&ok) : 0;
            if (ok && size > 0)
                length.required = size;
            done(length);
        });
}

// The list is built on the first call and lives until the program ends, so the reference may be
// kept. kBankIdentityFields counts its first four entries: keep both in step when adding or moving
// one.
const QList<BankField> &bankFields()
{
    static const QList<BankField> fields{{"bank", "Bank", "Banque", 5},
                                         {"bankCounter", "Bank counter", "Guichet", 5},
                                         {"bankAccount", "Account", "Compte", 20},
                                         {"bankKey", "Key", "Clé", 2},
                                         {"bankDomiciliation1", "Domiciliation 1", "Domiciliation 1", 70},
                                         {"bankDomiciliation2", "Domiciliation 2", "Domiciliation 2", 70},
                                         {"bankIban", "IBAN", "IBAN", 34},
                                         {"bankBic", "BIC", "BIC", 11}};
    return fields;
}

void sayRefused(QWidget *context, const AccountLength &length)
{
    // `unread` goes first, since no length is known then. The 0 only keeps value_or() from needing
    // a value: accepted() refuses nothing without a length.
    const QString why = length.unread
                            ? tx("The length of accounting accounts could not be read.",
                                 "La longueur des comptes comptables n'a pas pu être lue.")
                            : tx("An account must have %1 characters.",
                                 "Un compte doit comporter %1 caractères.")
                                  .arg(length.required.value_or(0));
    DialogHelper::showNotification(context,
                                   tx("Account not changed", "Compte non modifié"),
                                   ToastKind::error,
                                   why);
}

} // namespace zavo::partner_accounts
