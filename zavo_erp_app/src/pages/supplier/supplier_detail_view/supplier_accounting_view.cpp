#include "pages/supplier/supplier_detail_view/supplier_accounting_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "formatter/iban_formatter.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "pages/supplier/supplier_list_modal.h"
#include "services/configuration/configuration_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/zavo_theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

const QString kSupplierAccountSizeKey = QStringLiteral("accounting.account.size");

QWidget *supplierPanelColumn(const QList<QWidget *> &fields)
{
    auto *part = new QWidget;
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    for (QWidget *field : fields)
        column->addWidget(field);
    column->addStretch(1);
    return part;
}

QWidget *supplierPanelRow(const QList<std::pair<QWidget *, int>> &fields)
{
    auto *part = new QWidget;
    auto *row = new QHBoxLayout(part);
    row->setContentsMargins(0, 0, 0, 0);
    for (const auto &[field, stretch] : fields)
        row->addWidget(field, stretch);
    return part;
}

} // namespace

bool SupplierAccountingView::accountAccepted(const QString &text, std::optional<int> requiredLength)
{
    return !requiredLength || *requiredLength == text.size();
}

std::optional<QString> SupplierAccountingView::computedIban(const QString &countryCode,
                                                            const QString &bank,
                                                            const QString &counter,
                                                            const QString &account,
                                                            const QString &key)
{
    if (countryCode.trimmed().isEmpty())
        return std::nullopt;
    return Utils::generateIban(account, bank, countryCode, counter, key);
}

SupplierAccountingView::SupplierAccountingView(SupplierDetailChangeNotifier &notifier,
                                               QWidget *parent)
    : SupplierSheetTab(notifier, parent)
{
    setObjectName(QStringLiteral("SupplierAccountingView"));
    const Scale scale = Scale::of(this);
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(int(scale.sf(12)));
    grid->addWidget(section(tx("Taxes and similar", "Taxes et assimilés"), buildTaxes()), 0, 0);
    grid->addWidget(section(tx("Bank infos", "Informations bancaires"), buildBank()), 0, 1);
    grid->addWidget(section(tx("Accounting", "Comptabilité"), buildAccounts()), 1, 0);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    m_pages = new QStackedLayout(this);
    m_pages->addWidget(new ZavoLoader(this));
    m_pages->addWidget(content);
    initFormViewPage(&m_notifier);
    QMetaObject::invokeMethod(this, [this] { loadAccountLength(); }, Qt::QueuedConnection);
}

void SupplierAccountingView::loadAccountLength()
{
    QPointer<SupplierAccountingView> self(this);
    ConfigurationService::getConfigurationByKey(kSupplierAccountSizeKey)
        .then(this, [self](const ZavoResponseDTO<Configuration> &envelope) {
            if (!self)
                return;
            ApiHelpers::readResponse(envelope, self.data(), false, true)
                .then(self.data(), [self](std::optional<Configuration> setting) {
                    if (!self)
                        return;
                    self->m_accountLength.reset();
                    if (setting) {
                        bool ok = false;
                        const int size = setting->value.value_or(QString()).trimmed().toInt(&ok);
                        if (ok && size > 0)
                            self->m_accountLength = size;
                    }
                    self->m_initialized = true;
                    self->m_pages->setCurrentIndex(1);
                    emit self->initialized();
                });
        });
}

QWidget *SupplierAccountingView::buildTaxes()
{
    auto *profile = selectorField(QStringLiteral("taxProfileId"),
                                  ETypeList::taxSupplierProfile,
                                  tx("Tax profile", "Profil de taxe"),
                                  {});
    auto *intracom = textField(QStringLiteral("vatIntracom"),
                               tx("VAT intracom", "TVA intracom"),
                               20);
    return supplierPanelColumn({profile, intracom});
}

QWidget *SupplierAccountingView::buildBank()
{
    struct BankField
    {
        const char *path;
        const char *english;
        const char *french;
        int maxLength;
    };
    const BankField fields[] = {{"bank", "Bank", "Banque", 5},
                                {"bankCounter", "Bank counter", "Guichet", 5},
                                {"bankAccount", "Account", "Compte", 20},
                                {"bankKey", "Key", "Clé", 2},
                                {"bankDomiciliation1", "Domiciliation 1", "Domiciliation 1", 70},
                                {"bankDomiciliation2", "Domiciliation 2", "Domiciliation 2", 70}};
    QList<ZavoTextForm *> made;
    for (const BankField &entry : fields) {
        ZavoTextForm *field = textField(QString::fromLatin1(entry.path),
                                        tx(entry.english, entry.french),
                                        entry.maxLength);
        if (made.size() < 4)
            connect(field, &ZavoTextForm::submitted, this, [this] { updateIban(); });
        made << field;
    }
    auto *iban = textField(QStringLiteral("bankIban"), QStringLiteral("IBAN"), 34);
    iban->setFormatters({std::make_shared<IbanFormatter>()});
    auto *bic = textField(QStringLiteral("bankBic"), QStringLiteral("BIC"), 11);
    return supplierPanelColumn({supplierPanelRow({{made[0], 1}, {made[1], 1}, {made[2], 2}, {made[3], 1}}),
                        made[4],
                        made[5],
                        supplierPanelRow({{iban, 2}, {bic, 1}})});
}

void SupplierAccountingView::updateIban()
{
    const auto text = [this](const char *path) {
        QLineEdit *edit = controllers.value(QString::fromLatin1(path));
        return edit ? edit->text() : QString();
    };
    const std::optional<QString> iban = computedIban(m_notifier.countryCode(),
                                                     text("bank"),
                                                     text("bankCounter"),
                                                     text("bankAccount"),
                                                     text("bankKey"));
    if (!iban)
        return; // without a country there is no IBAN to show
    QLineEdit *field = controllers.value(QStringLiteral("bankIban"));
    const QString shown = IbanFormatter::formatRawString(*iban);
    if (field && field->text() != shown)
        field->setText(shown);
}

void SupplierAccountingView::updateControllersValue()
{
    setControllerValue(QStringLiteral("bankIban"), [](const QString &, const QString &text) {
        return IbanFormatter::formatRawString(text);
    });
}

QWidget *SupplierAccountingView::accountField(const QString &path,
                                              const QString &label,
                                              const QString &filterKey)
{
    auto *field = new ZavoTextForm(label, this);
    field->setObjectName(path);
    field->setMaxLength(15);
    field->setApplyValidators(false);
    field->setShowErrorText(false);
    field->setSubmitOnFocusChange(true);
    controllers.insert(path, field->lineEdit());
    connect(field, &ZavoTextForm::submitted, this, [this, path](const QString &text) {
        if (accountAccepted(text, m_accountLength)) {
            valueOnChange(FormValue(text), path);
            return;
        }
        // Refused: the stored account comes back, and the user learns why.
        const QString stored = getProviderValue(path).toText().value_or(QString());
        setControllerValue(path);
        if (stored == text)
            return;
        DialogHelper::showNotification(this,
                                       tx("Account not changed", "Compte non modifié"),
                                       ToastKind::error,
                                       tx("An account must have %1 characters.",
                                          "Un compte doit comporter %1 caractères.")
                                           .arg(*m_accountLength));
    });
    auto *people = new QToolButton(this);
    people->setObjectName(path + QStringLiteral("Suppliers"));
    people->setText(QStringLiteral("👥"));
    people->setToolTip(label);
    connect(people, &QToolButton::clicked, this, [this, filterKey, label, field] {
        openSuppliersByAccount(filterKey, label, field->text());
    });
    return supplierPanelRow({{field, 1}, {people, 0}});
}

QWidget *SupplierAccountingView::buildAccounts()
{
    auto *account = accountField(QStringLiteral("accountingAccount"),
                                 tx("Accounting account", "Compte comptable"),
                                 QStringLiteral("accounting_account"));
    auto *deposit = accountField(QStringLiteral("depositAccountingAccount"),
                                 tx("Deposit accounting account", "Compte comptable consigne"),
                                 QStringLiteral("deposit_accounting_account"));
    auto *charge = selectorField(QStringLiteral("accountingChargeId"),
                                 ETypeList::accountingCharge,
                                 tx("Accounting allocation", "Imputation comptable"),
                                 {.add = true, .edit = true});
    // The VAT regime always holds an item: clearing it keeps the stored one.
    auto *vat = selectorField(QStringLiteral("vatApplianceId"),
                              ETypeList::vatThirdPartyAppliance,
                              tx("VAT appliance", "Régime TVA"),
                              {.add = true, .edit = true},
                              false,
                              [this](const std::optional<ValueItem> &item) {
                                  if (item)
                                      valueOnChange(FormValue(item->id),
                                                    QStringLiteral("vatApplianceId"));
                                  else
                                      setControllerValue(QStringLiteral("vatApplianceId"));
                              });
    return supplierPanelColumn({supplierPanelRow({{account, 1}, {deposit, 1}}), charge, vat});
}

void SupplierAccountingView::openSuppliersByAccount(const QString &filterKey,
                                                    const QString &label,
                                                    const QString &value)
{
    EntityListOptions<Supplier> options;
    options.showAddButton = false;
    options.autofocusSearch = false;
    options.initialPage = 1;
    SearchFilterField field;
    field.fieldName = filterKey;
    field.displayName = label;
    options.presetFilters.append({field, SearchFilter{filterKey, label, value, false}});
    auto *list = new SupplierListModal(std::move(options));
    list->setMinimumSize(ZavoTheme::getModalContentSize(this).toSize());
    auto *header = new ZavoDialogModalHeader(label);
    CustomDialogOptions dialog;
    dialog.contentPadding = QMargins();
    dialog.backgroundColor = ZavoTheme::current().dialogBackground;
    DialogHelper::customDialog(this, header, list, dialog);
}

} // namespace zavo

#include "moc_supplier_accounting_view.cpp"
