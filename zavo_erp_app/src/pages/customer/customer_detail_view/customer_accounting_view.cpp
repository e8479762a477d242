#include "pages/customer/customer_detail_view/customer_accounting_view.h"

#include "components/small/zavo_switch.h"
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
#include "pages/customer/customer_list_modal.h"
#include "services/configuration/configuration_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/zavo_theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

const QString kAccountSizeKey = QStringLiteral("accounting.account.size");

struct StatusLook
{
    const char *code;
    const char *english;
    const char *french;
    QRgb full;
    QRgb pale;
};

const StatusLook kStatusLooks[] = {
    {"A", "Active", "Actif", 0xFF4CAF50, 0xFFC8E6C9},
    {"W", "In alert", "En alerte", 0xFFFF9800, 0xFFFFE0B2},
    {"B", "Blocked", "Bloqué", 0xFFF44336, 0xFFFFCDD2},
};

struct OutstandingColumn
{
    const char *captionEnglish;
    const char *captionFrench;
    const char *limitPath;
    const char *labelEnglish;
    const char *labelFrench;
};

const OutstandingColumn kOutstandingColumns[] = {
    {"Outstanding: ", "Encours : ", "accountingMaxBalance", "Outstanding limit", "Limite d'encours"},
    {"Invoiced: ",
     "Facturés : ",
     "invoiceAccountingMaxBalance",
     "Outstanding invoice limit",
     "Limite d'encours facturés"},
    {"Expired: ",
     "Échues : ",
     "billedOverdueAccountingMaxBalance",
     "Expired outstanding invoice limit",
     "Limite d'encours facturé échu"},
};

std::optional<double> balanceOf(const Customer &customer, int column)
{
    switch (column) {
    case 0:
        return customer.accountingBalance;
    case 1:
        return customer.invoiceAccountingBalance;
    default:
        return customer.billedOverdueAccountingBalance;
    }
}

std::optional<double> limitOf(const Customer &customer, int column)
{
    switch (column) {
    case 0:
        return customer.accountingMaxBalance;
    case 1:
        return customer.invoiceAccountingMaxBalance;
    default:
        return customer.billedOverdueAccountingMaxBalance;
    }
}

QString boxStyle(QRgb colour, bool full)
{
    return QStringLiteral("background:%1;color:%2;padding:6px;border-radius:4px;")
        .arg(QColor::fromRgba(colour).name(),
             full ? QStringLiteral("white") : QStringLiteral("#333"));
}

QWidget *accountingColumn(const QList<QWidget *> &fields)
{
    auto *part = new QWidget;
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    for (QWidget *field : fields)
        column->addWidget(field);
    column->addStretch(1);
    return part;
}

QWidget *accountingRow(const QList<QPair<QWidget *, int>> &fields)
{
    auto *part = new QWidget;
    auto *row = new QHBoxLayout(part);
    row->setContentsMargins(0, 0, 0, 0);
    for (const auto &[field, stretch] : fields)
        row->addWidget(field, stretch);
    return part;
}

} // namespace

QString CustomerAccountingView::outstandingState(const Customer &customer)
{
    for (int column = 0; column < 3; ++column) {
        const auto limit = limitOf(customer, column);
        if (limit && balanceOf(customer, column).value_or(0) > *limit)
            return Customer::kStatusBlocked;
    }
    return Customer::kStatusActive;
}

std::optional<double> CustomerAccountingView::amountValue(const QString &text)
{
    QString normal = text.trimmed();
    normal.replace(u',', u'.');
    normal.remove(u' ');
    if (normal.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = normal.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString CustomerAccountingView::amountText(std::optional<double> value)
{
    if (!value)
        return QString();
    return QString::number(*value, 'f', 2).replace(u'.', u',');
}

bool CustomerAccountingView::isOverMax(const QString &limitText, std::optional<double> balance)
{
    if (limitText.trimmed().isEmpty())
        return false;
    return balance.value_or(0) > amountValue(limitText).value_or(0);
}

bool CustomerAccountingView::accountAccepted(const QString &text, std::optional<int> requiredLength)
{
    return !requiredLength || text.size() == *requiredLength;
}

CustomerAccountingView::CustomerAccountingView(CustomerDetailChangeNotifier &notifier,
                                               QWidget *parent)
    : CustomerSheetTab(notifier, parent)
{
    setObjectName(QStringLiteral("CustomerAccountingView"));
    const Scale scale = Scale::of(this);
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    const int gap = int(scale.sf(12));
    grid->setSpacing(gap);
    grid->addWidget(section(tx("Outstanding", "Encours"), buildOutstanding()), 0, 0, 1, 4);
    grid->addWidget(section(tx("Taxes and similar", "Taxes et assimilés"), buildTaxes()), 1, 0);
    grid->addWidget(section(tx("Authorizations management", "Gestion des autorisations"),
                            buildAuthorizations()),
                    1,
                    1);
    grid->addWidget(section(tx("Bank infos", "Informations bancaires"), buildBank()), 1, 2, 1, 2);
    grid->addWidget(section(tx("Accounting", "Comptabilité"), buildAccounts()), 2, 0, 1, 2);
    grid->addWidget(section(QStringLiteral("FACTOR"), buildFactor()), 2, 2, 1, 2);
    grid->setRowStretch(3, 1);

    m_pages = new QStackedLayout(this);
    m_pages->addWidget(new ZavoLoader(this));
    m_pages->addWidget(content);
    initFormViewPage(&m_notifier);
    QMetaObject::invokeMethod(
        this, [this] { loadAccountLength(); }, Qt::QueuedConnection);
}

void CustomerAccountingView::loadAccountLength()
{
    QPointer<CustomerAccountingView> self(this);
    ConfigurationService::getConfigurationByKey(kAccountSizeKey)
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
                    self->m_loaded = true;
                    self->m_pages->setCurrentIndex(1);
                });
        });
}

QWidget *CustomerAccountingView::buildOutstanding()
{
    auto *part = new QWidget;
    auto *column = new QVBoxLayout(part);
    auto *states = new QHBoxLayout;
    states->setSpacing(0);
    for (const StatusLook &look : kStatusLooks) {
        auto *box = new QLabel(tx(look.english, look.french), part);
        box->setObjectName(QStringLiteral("outstandingState") + QString::fromLatin1(look.code));
        box->setAlignment(Qt::AlignCenter);
        m_stateBoxes.insert(QString::fromLatin1(look.code), box);
        states->addWidget(box, 1);
    }
    column->addLayout(states);
    auto *limits = new QHBoxLayout;
    for (const OutstandingColumn &entry : kOutstandingColumns) {
        auto *caption = new QLabel(part);
        m_balanceCaptions << caption;
        auto *field = amountField(QString::fromLatin1(entry.limitPath),
                                  tx(entry.labelEnglish, entry.labelFrench));
        connect(field, &ZavoTextForm::textEdited, this, [this] { refreshOutstanding(); });
        limits->addWidget(accountingColumn({caption, field}), 1);
    }
    column->addLayout(limits);
    return part;
}

ZavoTextForm *CustomerAccountingView::amountField(const QString &path, const QString &label)
{
    auto *field = new ZavoTextForm(label, this);
    field->setObjectName(path);
    field->setApplyValidators(false);
    field->setSubmitOnFocusChange(true);
    field->setMaxLength(13);
    controllers.insert(path, field->lineEdit());
    m_amounts.insert(path, field);
    connect(field, &ZavoTextForm::submitted, this, [this, path](const QString &text) {
        // A blank limit is no limit at all, never 0.
        valueOnChange(FormValue(amountValue(text)), path);
    });
    return field;
}

QWidget *CustomerAccountingView::buildTaxes()
{
    auto *profile = selectorField(QStringLiteral("taxProfileId"),
                                  ETypeList::taxCustomerProfile,
                                  tx("Tax profile", "Profil de taxe"),
                                  {});
    auto *intracom = textField(QStringLiteral("vatIntracom"),
                               tx("VAT intracom", "TVA intracom"),
                               20);
    m_exo = new ZavoSwitch(tx("VAT Exonerated art 262", "Exonéré TVA art 262"),
                           false,
                           [this](bool on) {
                               valueOnChange(FormValue(on), QStringLiteral("exo262ter"));
                           });
    m_exo->setObjectName(QStringLiteral("exo262ter"));
    m_exo->setToolTip(tx("Value for determining whether the customer is exempt from VAT.\n"
                         "According to Article 262 ter I of CGI.",
                         "Valeur pour savoir si le client est exonéré de tva.\n"
                         "Selon l'article 262 ter I du CGI."));
    return accountingColumn({profile, intracom, m_exo});
}

QWidget *CustomerAccountingView::buildAuthorizations()
{
    auto *part = new QWidget;
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(tx("Manual blocking", "Blocage manuel"), part));
    auto *buttons = new QHBoxLayout;
    for (const StatusLook &look : kStatusLooks) {
        const QString code = QString::fromLatin1(look.code);
        auto *button = new QPushButton(tx(look.english, look.french), part);
        button->setObjectName(QStringLiteral("accountingStatus") + code);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, code] { setStatus(code); });
        m_statusButtons.insert(code, button);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    // The temporary unblocking key has no source yet: nothing shows it.
    column->addStretch(1);
    return part;
}

void CustomerAccountingView::setStatus(const QString &code)
{
    const Customer *current = customer();
    if (!current || current->accountingStatus == code)
        return;
    valueOnChange(FormValue(code), QStringLiteral("accountingStatus"));
}

QWidget *CustomerAccountingView::buildBank()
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
        connect(field, &ZavoTextForm::submitted, this, [this] { updateIban(); });
        made << field;
    }
    m_iban = textField(QStringLiteral("bankIban"), QStringLiteral("IBAN"), 34);
    m_iban->setFormatters({std::make_shared<IbanFormatter>()});
    auto *bic = textField(QStringLiteral("bankBic"), QStringLiteral("BIC"), 11);
    return accountingColumn({accountingRow({{made[0], 1}, {made[1], 1}, {made[2], 2}, {made[3], 1}}),
                             made[4],
                             made[5],
                             accountingRow({{m_iban, 2}, {bic, 1}})});
}

void CustomerAccountingView::updateIban()
{
    const auto text = [this](const char *path) {
        QLineEdit *edit = controllers.value(QString::fromLatin1(path));
        return edit ? edit->text() : QString();
    };
    const QString iban = Utils::generateIban(text("bankAccount"),
                                             text("bank"),
                                             m_notifier.countryCode(),
                                             text("bankCounter"),
                                             text("bankKey"));
    const QString shown = IbanFormatter::formatRawString(iban);
    if (m_iban->text() != shown)
        m_iban->setText(shown);
}

ZavoTextForm *CustomerAccountingView::accountField(const QString &path,
                                                   const QString &label,
                                                   const QString &filterKey)
{
    auto *field = new ZavoTextForm(label, this);
    field->setObjectName(path);
    field->setMaxLength(15);
    field->setApplyValidators(false);
    field->setSubmitOnFocusChange(true);
    controllers.insert(path, field->lineEdit());
    connect(field, &ZavoTextForm::submitted, this, [this, path, field](const QString &text) {
        if (accountAccepted(text, m_accountLength)) {
            valueOnChange(FormValue(text), path);
            return;
        }
        // Refused: the stored account comes back, and the user learns why.
        setControllerValue(path);
        DialogHelper::showNotification(this,
                                       tx("Account not changed", "Compte non modifié"),
                                       ToastKind::error,
                                       tx("An account must have %1 characters.",
                                          "Un compte doit comporter %1 caractères.")
                                           .arg(*m_accountLength));
        Q_UNUSED(field);
    });
    auto *people = new QToolButton(this);
    people->setObjectName(path + QStringLiteral("Customers"));
    people->setText(QStringLiteral("👥"));
    people->setToolTip(label);
    connect(people, &QToolButton::clicked, this, [this, filterKey, label, field] {
        openCustomersByAccount(filterKey, label, field->text());
    });
    auto *row = accountingRow({{field, 1}, {people, 0}});
    row->setObjectName(path + QStringLiteral("Row"));
    return field;
}

QWidget *CustomerAccountingView::buildAccounts()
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
                              {},
                              false,
                              [this](const std::optional<ValueItem> &item) {
                                  if (item)
                                      valueOnChange(FormValue(item->id),
                                                    QStringLiteral("vatApplianceId"));
                                  else
                                      setControllerValue(QStringLiteral("vatApplianceId"));
                              });
    QWidget *accountRow = account->parentWidget();
    QWidget *depositRow = deposit->parentWidget();
    return accountingColumn({accountRow, depositRow, charge, vat});
}

QWidget *CustomerAccountingView::buildFactor()
{
    auto *insured = amountField(QStringLiteral("factorInsuredAmount"),
                                tx("Insured amount", "Montant assuré"));
    insured->setBackgroundColor(QColor(251, 195, 130));
    auto *warning = new QLabel(tx("WARNING: The debit limit exceeds the insured amount.",
                                  "ATTENTION: La limite de débit dépasse le montant assuré."));
    warning->setWordWrap(true);
    m_factorActive = new ZavoSwitch(tx("Inactive", "Inactif"), false, [this](bool on) {
        valueOnChange(FormValue(on), QStringLiteral("factorContractActiv"));
    });
    m_factorActive->setObjectName(QStringLiteral("factorContractActiv"));
    auto *state = new QLabel(tx("Contract state", "État du contrat"));
    auto *contract = textField(QStringLiteral("factorContract"), tx("Contract", "Contrat"), 50);
    auto *code = textField(QStringLiteral("factorCode"), tx("FACTOR code", "Code FACTOR"), 15);
    auto *organism = textField(QStringLiteral("factorOrganism"),
                               tx("FACTOR organism", "Organisme FACTOR"),
                               50);
    return accountingColumn({accountingRow({{insured, 1}, {warning, 1}}),
                             state,
                             m_factorActive,
                             contract,
                             code,
                             organism});
}

void CustomerAccountingView::openCustomersByAccount(const QString &filterKey,
                                                    const QString &title,
                                                    const QString &value)
{
    EntityListOptions<Customer> options;
    options.showAddButton = false;
    options.autofocusSearch = false;
    options.initialPage = 1;
    SearchFilterField field;
    field.fieldName = filterKey;
    field.displayName = title;
    options.presetFilters.append({field, SearchFilter{filterKey, title, value, false}});
    auto *list = new CustomerListModal(std::move(options));
    list->setMinimumSize(ZavoTheme::getModalContentSize(this).toSize());
    QPointer<CustomerListModal> guard(list);
    auto *header = new ZavoDialogModalHeader(title);
    CustomDialogOptions dialog;
    dialog.contentPadding = QMargins();
    dialog.backgroundColor = ZavoTheme::current().dialogBackground;
    DialogHelper::customDialog(this, header, list, dialog);
}

void CustomerAccountingView::refreshOutstanding()
{
    const Customer *current = customer();
    if (!current)
        return;
    const QString state = outstandingState(*current);
    for (const StatusLook &look : kStatusLooks) {
        const QString code = QString::fromLatin1(look.code);
        m_stateBoxes.value(code)->setStyleSheet(
            boxStyle(code == state ? look.full : look.pale, code == state));
        m_stateBoxes.value(code)->setProperty("active", code == state);
        const bool chosen = current->accountingStatus == code;
        m_statusButtons.value(code)->setStyleSheet(
            QStringLiteral("QPushButton{%1}").arg(boxStyle(chosen ? look.full : look.pale, chosen)));
        m_statusButtons.value(code)->setProperty("active", chosen);
    }
    const QLocale locale;
    for (int column = 0; column < 3; ++column) {
        const OutstandingColumn &entry = kOutstandingColumns[column];
        const double balance = balanceOf(*current, column).value_or(0);
        m_balanceCaptions[column]->setText(
            tx(entry.captionEnglish, entry.captionFrench)
            + locale.toCurrencyString(balance,
                                      uiIsFrench() ? QStringLiteral("€") : QStringLiteral("$"),
                                      2));
        ZavoTextForm *field = m_amounts.value(QString::fromLatin1(entry.limitPath));
        const bool over = isOverMax(field->text(), balanceOf(*current, column));
        field->setBackgroundColor(over ? QColor(0xFFFFCDD2) : QColor(Qt::transparent));
        field->setProperty("overLimit", over);
    }
}

void CustomerAccountingView::updateControllersValue()
{
    const Customer *current = customer();
    if (!current)
        return;
    for (auto it = m_amounts.cbegin(); it != m_amounts.cend(); ++it) {
        const FormValue value = getProviderValue(it.key());
        const QString shown = amountText(value.toReal());
        if (it.value()->text() != shown && !it.value()->lineEdit()->hasFocus())
            it.value()->setText(shown);
    }
    m_exo->setValue(current->exo262ter);
    m_factorActive->setValue(current->factorContractActiv);
    m_factorActive->setLabel(current->factorContractActiv ? tx("Active", "Actif")
                                                          : tx("Inactive", "Inactif"));
    refreshOutstanding();
}

} // namespace zavo

#include "moc_customer_accounting_view.cpp"
