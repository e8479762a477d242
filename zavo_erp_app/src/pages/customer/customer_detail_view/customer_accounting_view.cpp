#include "pages/customer/customer_detail_view/customer_accounting_view.h"

#include "components/small/zavo_info_button.h"
#include "components/small/zavo_switch.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/customer/customer_list_modal.h"
#include "pages/partner/partner_account_list.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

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
    // White reads on the full colours only in their deeper shade: on the
    // green itself it hardly reaches 2.8:1, on the orange 2.2:1.
    const QColor fill = full ? readableOn(QColor::fromRgba(colour), Qt::white)
                             : QColor::fromRgba(colour);
    return QStringLiteral("background:%1;color:%2;padding:6px;border-radius:4px;")
        .arg(fill.name(), full ? QStringLiteral("white") : QStringLiteral("#333"));
}

// The rule of the four amounts: 2 decimals, 7 integer digits, a sign.
const std::shared_ptr<ZavoNumberTextInputFormatter> &amountRule()
{
    static const auto rule = ZavoTheme::priceFormatter();
    return rule;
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
    return amountRule()->readAsEntered(text);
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
    grid->addWidget(section(tx("Bank infos", "Informations bancaires"), bankPart(true)), 1, 2, 1, 2);
    grid->addWidget(section(tx("Accounting", "Comptabilité"), buildAccounts()), 2, 0, 1, 2);
    grid->addWidget(section(QStringLiteral("FACTOR"), buildFactor()), 2, 2, 1, 2);
    grid->setRowStretch(3, 1);

    showAfterAccountLength(content, [this] { m_loaded = true; });
    initFormViewPage(&m_notifier);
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
        limits->addWidget(panelColumn({caption, field}), 1);
    }
    column->addLayout(limits);
    return part;
}

ZavoTextForm *CustomerAccountingView::amountField(const QString &path, const QString &label)
{
    auto *field = new ZavoNumberForm(label, this);
    field->setFormatter(amountRule());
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
    QList<QWidget *> fields = taxFields(ETypeList::taxCustomerProfile);
    m_exo = new ZavoSwitch(tx("VAT Exonerated art 262", "Exonéré TVA art 262"),
                           false,
                           [this](bool on) {
                               valueOnChange(FormValue(on), QStringLiteral("exo262ter"));
                           });
    m_exo->setObjectName(QStringLiteral("exo262ter"));
    auto *exoInfo = ZavoInfoButton::withTooltip(
        tx("Value for determining whether the customer is exempt from VAT.\n"
           "According to Article 262 ter I of CGI.",
           "Valeur pour savoir si le client est exonéré de tva.\n"
           "Selon l'article 262 ter I du CGI."));
    exoInfo->setObjectName(QStringLiteral("exo262terInfo"));
    auto *exoRow = new QWidget;
    auto *exoLine = new QHBoxLayout(exoRow);
    exoLine->setContentsMargins(0, 0, 0, 0);
    exoLine->addWidget(m_exo);
    exoLine->addWidget(exoInfo);
    exoLine->addStretch(1);
    fields << exoRow;
    return panelColumn(fields);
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
    // The key lives only in this tab; it is never part of the customer.
    m_unblockingKey = new ZavoTextForm(QString(), part);
    m_unblockingKey->setObjectName(QStringLiteral("temporaryUnblockingKey"));
    m_unblockingKey->setReadOnly(true);
    column->addWidget(m_unblockingKey);
    m_unblockingKeyButton
        = new QPushButton(tx("Temporary unblocking key", "Clé déblocage temporaire"), part);
    m_unblockingKeyButton->setObjectName(QStringLiteral("temporaryUnblockingKeyButton"));
    m_unblockingKeyButton->setCursor(Qt::PointingHandCursor);
    connect(m_unblockingKeyButton, &QPushButton::clicked, this, [this] {
        // Nothing in this system issues such a key: the button says so
        // rather than doing nothing.
        DialogHelper::information(
            this,
            tx("No temporary unblocking key is issued in this system: the "
               "customer's status is set with the three buttons above.",
               "Aucune clé de déblocage temporaire n'est émise dans ce système : le "
               "statut du client se règle avec les trois boutons ci-dessus."),
            tx("Temporary unblocking key", "Clé déblocage temporaire"));
    });
    column->addWidget(m_unblockingKeyButton, 0, Qt::AlignLeft);
    column->addStretch(1);
    return part;
}

void CustomerAccountingView::setStatus(const QString &code)
{
    const Customer *current = customer();
    if (!current || current->accountingStatus == code)
        return;
    // A status set by hand ends a temporary unblocking, except the alert.
    if (code != QLatin1String("W"))
        m_unblockingKey->setText(QString());
    valueOnChange(FormValue(code), QStringLiteral("accountingStatus"));
}

QWidget *CustomerAccountingView::buildAccounts()
{
    AccountsOptions options;
    options.listButtonSuffix = QStringLiteral("Customers");
    options.openList = [this](const QString &filterKey, const QString &label, const QString &account) {
        openCustomersByAccount(filterKey, label, account);
    };
    const AccountFields fields = accountFields(options);
    return panelColumn({fields.account, fields.deposit, fields.charge, fields.vat});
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
    return panelColumn({panelRow({{insured, 1}, {warning, 1}}),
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
    showAccountList(new CustomerListModal(
                        partner_accounts::sharingAccount<Customer>(filterKey, title, value)),
                    title);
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
