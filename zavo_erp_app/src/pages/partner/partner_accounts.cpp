#include "pages/partner/partner_accounts.h"

#include "formatter/code_input_formatter.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "services/configuration/configuration_service.h"

#include <QPointer>
#include <QWidget>

namespace zavo::partner_accounts {

bool accepted(const QString &text, std::optional<int> requiredLength)
{
    return !requiredLength || text.size() == *requiredLength;
}

std::optional<QString> wizardAccount(const QString &typed, std::optional<int> requiredLength)
{
    if (typed.trimmed().isEmpty())
        return QString::fromLatin1(autoCodeText);
    if (typed == QLatin1String(autoCodeText) || accepted(typed, requiredLength))
        return typed;
    return std::nullopt;
}

void readLength(QWidget *context, std::function<void(std::optional<int>)> done)
{
    QPointer<QWidget> self(context);
    ConfigurationService::getConfigurationByKey(QStringLiteral("accounting.account.size"))
        .then(context, [self, done](const ZavoResponseDTO<Configuration> &envelope) {
            if (!self)
                return;
            ApiHelpers::readResponse(envelope, self.data(), false, true)
                .then(self.data(), [self, done](const std::optional<Configuration> &setting) {
                    if (!self)
                        return;
                    std::optional<int> length;
                    bool ok = false;
                    const int size = setting ? setting->value.value_or(QString()).trimmed().toInt(&ok)
                                             : 0;
                    if (ok && size > 0)
                        length = size;
                    done(length);
                });
        });
}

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

void sayRefused(QWidget *context, int length)
{
    DialogHelper::showNotification(context,
                                   tx("Account not changed", "Compte non modifié"),
                                   ToastKind::error,
                                   tx("An account must have %1 characters.",
                                      "Un compte doit comporter %1 caractères.")
                                       .arg(length));
}

} // namespace zavo::partner_accounts
