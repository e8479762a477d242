/*
 * Builds the accounting card from one table of keys and bilingual labels. The constructor walks
 * kAccountingFields, makes a text field for each real entry, places it on a two-column grid and
 * files it in m_fields under its key. Committed texts are recorded through the inherited edit(),
 * and applyRows works the other way, from the loaded rows to the same fields. The account size
 * differs from the rest: its text is rewritten by committedAccountSize before it is recorded.
 */
#include "pages/settings/configuration/accounting_configuration_settings_view.h"

#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "pages/settings/common/configuration_fields.h"
#include "services/configuration/configuration_service.h"
#include "theme/components/zavo_card.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace zavo {

namespace {

const QString kAccountSizeKey = QStringLiteral("accounting.account.size");

struct AccountingField
{
    // Null for an entry that just keeps a grid cell empty; its two labels are null as well and
    // must not be read.
    const char *key;
    const char *english, *french;
};

// Line by line: the purchase or supplier field left, the sale or customer one right.
const AccountingField kAccountingFields[] = {
    {"accounting.account.size", "Accounting account size :", "Taille du compte comptable :"},
    {nullptr, nullptr, nullptr},
    {"accounting.arrivals.default.control.account",
     "Default control account for supplier  :",
     "Compte collectif par défaut fournisseur :"},
    {"accounting.sales.default.control.account",
     "Default control account for customer  :",
     "Compte collectif par défaut client :"},
    {"accounting.arrivals.journal.code", "Arrival journal code :", "Code du journal d'achat :"},
    {"accounting.sales.journal.code", "Sale journal code :", "Code du journal de vente :"},
    {"supplier.accounting_account_prefix",
     "Supplier accounting account prefix :",
     "Préfixe du compte comptable fournisseur :"},
    {"customer.accounting_account_prefix",
     "Customer accounting account prefix :",
     "Préfixe du compte comptable client :"},
    {"supplier.deposit_accounting_account_prefix",
     "Account prefix for supplier instructions :",
     "Préfixe du compte comptable consigne fournisseur :"},
    {"customer.deposit_accounting_account_prefix",
     "Account prefix for customer instructions :",
     "Préfixe du compte comptable consigne client :"},
};

} // namespace

AccountingConfigurationSettingsView::AccountingConfigurationSettingsView(SettingProvider &provider,
                                                                         QWidget *parent)
    : ConfigurationSubView(provider,
                           {"Accounting settings",
                            "Paramètres de comptabilité",
                            "Accouting configuration updated successfully.",
                            "Configuration de comptabilité modifiée avec succès."},
                           ConfigurationChangeRule::editedKeysFirst,
                           &ConfigurationService::getAccountingConfigs,
                           parent)
{
    setObjectName(QStringLiteral("AccountingConfigurationSettingsView"));
    auto *content = new QWidget(column()->parentWidget());
    auto *form = new QVBoxLayout(content);
    form->addWidget(headerRow(content));
    auto *grid = new QGridLayout;
    const Scale scale = Scale::of(content);
    grid->setHorizontalSpacing(int(scale.sw(16)));
    grid->setVerticalSpacing(int(scale.sh(12)));
    int index = 0;
    for (const AccountingField &setting : kAccountingFields) {
        // The place advances for the null entry too, which keeps the supplier and customer pairs
        // aligned: entry 0 goes to row 0, column 0, entry 1 leaves row 0, column 1 free, and entry
        // 2 starts row 1.
        const int place = index++;
        if (!setting.key)
            continue;
        const QString key = QString::fromLatin1(setting.key);
        const bool size = key == kAccountSizeKey;
        // The callback outlives this loop turn, so the key and the flag are captured by value.
        auto *field = committingField(key, size, [this, key, size](ZavoTextForm *edited, const QString &text) {
            if (size)
                edited->setText(committedAccountSize(text));
            // For the account size the text is read back from the field after the correction, so
            // the recorded value is the one on screen and not what was typed.
            edit(key, size ? edited->text() : text);
        }, content);
        m_fields.insert(key, field);
        grid->addWidget(labelledField(setting.english, setting.french, field, content),
                        place / 2,
                        place % 2);
    }
    form->addLayout(grid);
    column()->addWidget(card(content));
    column()->addStretch(1);
}

void AccountingConfigurationSettingsView::applyRows()
{
    // The loop runs over the fields and not over the rows, so a key without a loaded row still
    // reaches showRow. The hash has no fixed order, which is harmless here because the fields are
    // filled independently.
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        showRow(it.value(), it.key());
}

} // namespace zavo

#include "moc_accounting_configuration_settings_view.cpp"
