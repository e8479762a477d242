/*
 * Builds the form for one VAT rate and carries its input to the server. The constructor settles
 * the two regimes and the start date first, then builds the columns that show them, and sets the
 * locks last. A chosen regime comes back as an id, is looked up in the lists given at
 * construction, and opens the date and rate fields once both are known. Saving reads the fields
 * into a create or an update body and allows one request in flight. The answer then either closes
 * the dialog or gives the button back with the input untouched.
 */
#include "pages/tax/tax_vat_view/vat_rate_view.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "core/client_clock.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "models/json/text_form.h"
#include "services/tax/vat_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_elevated_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// The mask drops the alpha byte and the padding keeps six hex digits, so 0xFF00000A becomes
// #00000a and not #a. The label starts hidden; only a save with a missing regime shows it.
QLabel *vatRateError(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(
        QStringLiteral("color:#%1").arg(Palette::kErrorText & 0xFFFFFF, 6, 16, QLatin1Char('0')));
    label->hide();
    return label;
}

// Shows a regime that can no longer change. The field is both read-only and disabled, and its
// validators are off because its text is never read back for a save.
ZavoTextForm *vatRateReadOnlyName(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *field = new ZavoTextForm(QString(), parent);
    field->setObjectName(objectName);
    field->setText(text);
    field->setReadOnly(true);
    field->setEnabled(false);
    field->setApplyValidators(false);
    return field;
}

// The entry carries the regime's id and shows its name, so the chosen signal returns an id and two
// regimes with the same name stay distinct.
template<class T>
QList<DropdownEntry> vatRateEntries(const QList<T> &regimes)
{
    QList<DropdownEntry> entries;
    for (const T &regime : regimes) {
        DropdownEntry entry;
        entry.value = QVariant::fromValue(regime.id);
        entry.label = regime.name;
        entries.append(entry);
    }
    return entries;
}

// Takes the first regime with this id and returns a copy, so the result does not depend on the
// list afterwards. An unknown id or an empty list gives nullopt, which the form treats as no
// choice.
template<class T>
std::optional<T> vatRateRegime(const QList<T> &regimes, qint64 id)
{
    for (const T &regime : regimes)
        if (regime.id == id)
            return regime;
    return std::nullopt;
}

} // namespace

// The start date begins as the current time and stays so for a new rate. The formatter is set for
// two decimals, seven integer digits, zero allowed and no negatives; it serves both to display the
// stored rate and to read the typed one.
VatRateView::VatRateView(std::optional<VatRate> rate,
                         QList<VatThirdPartyAppliance> thirdPartyAppliances,
                         QList<VatProductAppliance> productAppliances,
                         QWidget *parent)
    : QWidget(parent)
    , m_rate(std::move(rate))
    , m_thirdParties(std::move(thirdPartyAppliances))
    , m_products(std::move(productAppliances))
    , m_startDate(ClientClock::now())
    , m_formatter(std::make_shared<ZavoNumberTextInputFormatter>(
          2, ZavoNumberFormatterOptions().negatives(false).zero(true).integerDigits(7)))
{
    setObjectName(QStringLiteral("VatRateView"));
    setMinimumWidth(640);
    // This has to come before the columns are built: they copy the regime names and the start date
    // into their fields once, and later changes to these members would not show.
    if (m_rate) {
        // A rate read without its nested regimes takes them from the page's lists.
        m_thirdParty = m_rate->thirdPartyAppliance
                           ? m_rate->thirdPartyAppliance
                           : vatRateRegime(m_thirdParties, m_rate->thirdPartyApplianceId);
        m_product = m_rate->productAppliance
                        ? m_rate->productAppliance
                        : vatRateRegime(m_products, m_rate->productApplianceId);
        m_startDate = m_rate->startDate.toQDateTime();
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *top = new QHBoxLayout;
    top->addWidget(regimeColumn(), 1);
    top->addWidget(dateAndRateColumn(), 1);
    layout->addLayout(top);
    layout->addWidget(accountRow());

    m_save = new ZavoElevatedButton(isNew() ? tx("Add", "Ajouter") : tx("Update", "Modifier"), this);
    m_save->setObjectName(QStringLiteral("vatRateSave"));
    m_save->setBackgroundColor(QColor::fromRgba(Palette::kSuccess));
    m_save->setForegroundColor(Qt::white);
    m_save->setFocusPolicy(Qt::StrongFocus);
    connect(m_save, &QAbstractButton::clicked, this, &VatRateView::save);
    connect(m_save, &ZavoElevatedButton::enterPressed, this, &VatRateView::save);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    layout->addLayout(buttons);
    // The locks come last because applyLocks uses the date and rate fields without a null check,
    // and dateAndRateColumn creates them.
    applyLocks();
}

VatRateView::~VatRateView() = default;

// A stored rate whose regime is neither nested in it nor found in the page's lists shows an empty
// name.
QString VatRateView::regimeName(const std::optional<VatThirdPartyAppliance> &nested) const
{
    return nested ? nested->name : QString();
}

QString VatRateView::regimeName(const std::optional<VatProductAppliance> &nested) const
{
    return nested ? nested->name : QString();
}

// A new rate gets two dropdowns, a stored one two fixed name fields. The pair that is not built
// keeps its null pointers, so code using thirdPartyBox() or thirdPartyName() must look at isNew()
// first.
QWidget *VatRateView::regimeColumn()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *thirdParty = nullptr;
    QWidget *product = nullptr;
    if (isNew()) {
        m_thirdPartyBox = new ZavoDropdownButton(column);
        m_thirdPartyBox->setObjectName(QStringLiteral("vatRateThirdParty"));
        m_thirdPartyBox->setEntries(vatRateEntries(m_thirdParties));
        // A value that is not a number converts to 0, which counts as no choice unless a regime
        // really has that id.
        connect(m_thirdPartyBox, &ZavoDropdownButton::chosen, this, [this](const QVariant &value) {
            chooseThirdParty(value.toLongLong());
        });
        m_productBox = new ZavoDropdownButton(column);
        m_productBox->setObjectName(QStringLiteral("vatRateProduct"));
        m_productBox->setEntries(vatRateEntries(m_products));
        connect(m_productBox, &ZavoDropdownButton::chosen, this, [this](const QVariant &value) {
            chooseProduct(value.toLongLong());
        });
        thirdParty = m_thirdPartyBox;
        product = m_productBox;
    } else {
        m_thirdPartyName = vatRateReadOnlyName(QStringLiteral("vatRateThirdPartyName"),
                                               regimeName(m_thirdParty),
                                               column);
        m_productName = vatRateReadOnlyName(QStringLiteral("vatRateProductName"),
                                            regimeName(m_product),
                                            column);
        thirdParty = m_thirdPartyName;
        product = m_productName;
    }
    // Both error labels exist for a stored rate too, though validateForm shows them for a new one
    // only.
    m_thirdPartyError = vatRateError(tx("Please select a third-party appliance",
                                        "Veuillez sélectionner un régime tiers"),
                                     column);
    m_productError = vatRateError(tx("Please select a product appliance",
                                     "Veuillez sélectionner un régime article"),
                                  column);
    layout->addWidget(
        new TextFieldLabelWrapper(tx("Third-party regime", "Régime tiers"), thirdParty, column));
    layout->addWidget(m_thirdPartyError);
    layout->addWidget(
        new TextFieldLabelWrapper(tx("Product regime", "Régime article"), product, column));
    layout->addWidget(m_productError);
    return column;
}

QWidget *VatRateView::dateAndRateColumn()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    m_startDateField = new ZavoDateFormField(column);
    m_startDateField->setObjectName(QStringLiteral("vatRateStartDate"));
    m_startDateField->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_startDateField->setOpenOnTap(true);
    // The initial date is set before the signal is connected, so m_startDate changes only through
    // what the field commits later.
    m_startDateField->setInitialDate(m_startDate);
    // A date the field cannot read leaves the last valid one.
    connect(m_startDateField,
            &ZavoDateFormField::dateCommitted,
            this,
            [this](const std::optional<QDateTime> &date) {
                if (date)
                    m_startDate = *date;
            });
    m_rateField = new ZavoNumberForm(QString(), column);
    m_rateField->setObjectName(QStringLiteral("vatRateValue"));
    m_rateField->setFormatter(m_formatter);
    // The field does not validate by itself; save() turns down a blank rate.
    m_rateField->setApplyValidators(false);
    // The field shows the stored rate in its own format: two decimals, cut.
    const QString stored
        = m_rate ? json::realText(m_rate->rate).replace(QLatin1Char('.'), QLatin1Char(','))
                 : QStringLiteral("0");
    // The stored text is treated as if it were typed into an empty field with the caret at the
    // end, so it obeys the same rules as user input. The decimal point becomes a comma first: 5.5
    // enters the formatter as 5,5. A new rate starts from 0.
    const ZavoTextEditValue shown
        = m_formatter->formatEditUpdate(ZavoTextEditValue(), ZavoTextEditValue::caretAtEnd(stored));
    m_rateField->setText(m_rateField->completedText(shown.text));
    layout->addWidget(
        new TextFieldLabelWrapper(tx("Start date", "Date de début"), m_startDateField, column));
    layout->addWidget(new TextFieldLabelWrapper(tx("Rate", "Taux"), m_rateField, column));
    return column;
}

// The selector works on the line edit it is given as its id controller, and accountId reads that
// same line edit at save time. Validators are off and the clear button is on because a rate may
// have no account.
ZavoTextFormSelector *VatRateView::accountSelector(const QString &objectName, QLineEdit *id)
{
    ZavoTextFormSelectorOptions options;
    options.idController = id;
    options.listType = ETypeList::accountingNumber;
    options.codeFlex = 1;
    options.valueFlex = 1;
    options.applyValidators = false;
    options.showClear = true;
    auto *selector = new ZavoTextFormSelector(std::move(options), this);
    selector->setObjectName(objectName);
    return selector;
}

QWidget *VatRateView::accountRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The hidden line edit holds the account id as text, with empty text for no account. It must
    // exist before its selector, which receives the pointer.
    const auto idField = [this](const std::optional<qint64> &id) {
        auto *field = new QLineEdit(this);
        field->hide();
        field->setText(id ? QString::number(*id) : QString());
        return field;
    };
    m_purchaseId = idField(m_rate ? m_rate->arrivalsAccountingId : std::nullopt);
    m_salesId = idField(m_rate ? m_rate->salesAccountingId : std::nullopt);
    m_purchaseAccount = accountSelector(QStringLiteral("vatRatePurchaseAccount"), m_purchaseId);
    m_salesAccount = accountSelector(QStringLiteral("vatRateSalesAccount"), m_salesId);
    layout->addWidget(new TextFieldLabelWrapper(tx("Purchase accounting num.",
                                                   "Num. comptable achat"),
                                                m_purchaseAccount,
                                                row),
                      1);
    layout->addWidget(new TextFieldLabelWrapper(tx("Sales accounting num.", "Num. comptable vente"),
                                                m_salesAccount,
                                                row),
                      1);
    return row;
}

// Takes over the regime behind the id, or none when the id is unknown, which locks a new rate's
// fields again. The error label can only disappear here: a valid choice hides it, while an invalid
// one leaves it as it was, so no error appears before the first save.
void VatRateView::chooseThirdParty(qint64 id)
{
    m_thirdParty = vatRateRegime(m_thirdParties, id);
    m_thirdPartyError->setVisible(!m_thirdParty && m_thirdPartyError->isVisible());
    applyLocks();
}

// Follows the same rule as chooseThirdParty, with the product list and its own label.
void VatRateView::chooseProduct(qint64 id)
{
    m_product = vatRateRegime(m_products, id);
    m_productError->setVisible(!m_product && m_productError->isVisible());
    applyLocks();
}

// The rate and the start date wait for both regimes; a stored rate keeps its start date.
void VatRateView::applyLocks()
{
    // For a new rate with one regime, the date is locked and the rate disabled; with both regimes,
    // the two fields open. For a stored rate the date is locked and the rate enabled, even if a
    // regime could not be found.
    const bool regimes = m_thirdParty && m_product;
    m_startDateField->setLocked(!isNew() || !regimes);
    m_rateField->setEnabled(regimes || !isNew());
}

// A stored rate passes at once, since its regimes are not sent again. For a new one both labels
// are updated before the result is formed, so two missing regimes show two errors together.
bool VatRateView::validateForm()
{
    if (!isNew())
        return true;
    m_thirdPartyError->setVisible(!m_thirdParty);
    m_productError->setVisible(!m_product);
    return m_thirdParty && m_product;
}

// Text the formatter cannot turn into a number counts as 0. Blank text does not get this far,
// because save() returns before it.
double VatRateView::rateValue() const
{
    return m_formatter->formatToDouble(m_rateField->text()).value_or(0);
}

// The text 42 gives the id 42, with spaces around it ignored. Empty text fails the conversion and
// gives nullopt, which is how a cleared account reaches the body.
std::optional<qint64> VatRateView::accountId(const QLineEdit *id) const
{
    bool ok = false;
    const qint64 value = id->text().trimmed().toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// One request at a time: the button waits for the answer, so a double click
// does not store the rate twice.
void VatRateView::save()
{
    // The order matters: during a request nothing is validated again, and the regimes are checked
    // before the rate, so their errors appear even when the rate is blank too.
    if (m_saving || !validateForm() || m_rateField->text().trimmed().isEmpty())
        return;
    QFuture<ZavoResponseDTO<VatRate>> call;
    if (isNew()) {
        VatRateCreate body = VatRateCreate::create();
        // validateForm has just confirmed both regimes for a new rate, which is what allows these
        // two dereferences.
        body.thirdPartyApplianceId = m_thirdParty->id;
        body.productApplianceId = m_product->id;
        body.rate = rateValue();
        body.startDate = ZavoDateTime::fromQDateTime(m_startDate.toLocalTime());
        body.arrivalsAccountingId = accountId(m_purchaseId);
        body.salesAccountingId = accountId(m_salesId);
        call = VatService::createRate(body);
    } else {
        // The regimes and the start date are fixed: only the rate and the accounts go.
        VatRateUpdate body = VatRateUpdate::create();
        body.vatRateId = m_rate->id;
        body.rate = rateValue();
        body.arrivalsAccountingId = accountId(m_purchaseId);
        body.salesAccountingId = accountId(m_salesId);
        call = VatService::updateRate(body);
    }
    // The flag is raised before the continuation is attached. If the answer were already there,
    // finishSave could run first, and raising the flag afterwards would leave the form stuck as
    // saving.
    m_saving = true;
    m_save->setEnabled(false);
    QPointer<VatRateView> self(this);
    QFuture<void> answered = call.then(this, [self](const ZavoResponseDTO<VatRate> &reply) {
        if (!self)
            return;
        // A refusal shows the server's message; the form keeps what was typed.
        self->finishSave(changeMade(reply, self.data(), true));
    });
    // Leaving meanwhile waits for the answer: a stored rate closes the
    // dialog, a refusal is told before the question.
    TypedDataGuard::holdUntilAnswered(this, answered);
}

// The flag and the button are reset for both outcomes, so a refused save can be tried again.
// Closing comes last, and nothing of the form is used after it.
void VatRateView::finishSave(bool stored)
{
    m_saving = false;
    m_save->setEnabled(true);
    if (stored)
        DialogHelper::close(this);
}

} // namespace zavo

#include "moc_vat_rate_view.cpp"
