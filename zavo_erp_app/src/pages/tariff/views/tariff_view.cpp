#include "pages/tariff/views/tariff_view.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "formatter/code_input_formatter.h"
#include "formatter/upper_case_text_formatter.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/tariff_helper.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "pages/tariff/tariff_page_parts.h"
#include "services/tariff/tariff_service.h"
#include "services/value_list/value_list_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

QString tariffPleaseEnter()
{
    return tx("Please enter a value", "Veuillez rentrer une valeur");
}

std::optional<QString> tariffRequired(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return tariffPleaseEnter();
    return std::nullopt;
}

// Said under the cost unit while the units cannot be read: there is none to choose.
QString unitsUnreadText()
{
    return tx("The cost units could not be read.", "Les unités du coût n'ont pas pu être lues.");
}

QWidget *tariffLabelled(const QString &label, QWidget *field, QWidget *parent)
{
    return new TextFieldLabelWrapper(label, field, parent);
}

} // namespace

TariffView::TariffView(QWidget *parent)
    : QWidget(parent)
    , m_numbers(std::make_shared<ZavoNumberTextInputFormatter>(5))
{
    Scale::follow(this); // its width follows the window's
    setObjectName(QStringLiteral("TariffView"));
    auto *column = new QVBoxLayout(this);
    column->setSpacing(int(Scale::of(this).sh(8)));

    m_code = new ZavoTextForm(QString(), this);
    m_code->setObjectName(QStringLiteral("tariffCode"));
    m_code->setFormatters(
        {std::make_shared<UpperCaseTextFormatter>(), std::make_shared<CodeInputFormatter>()});
    m_code->setValidator(tariffRequired);
    m_name = new ZavoTextForm(QString(), this);
    m_name->setObjectName(QStringLiteral("tariffName"));
    m_name->setValidator(tariffRequired);
    column->addWidget(tariffLabelled(QStringLiteral("Code"), m_code, this));
    column->addWidget(tariffLabelled(tx("Name", "Nom"), m_name, this));

    m_type = new TariffChoiceField(tx("Rate type", "Type de tarif"),
                                   codeEntries({{"FIX", TariffHelper::getTariffTypeLabel(QStringLiteral("FIX"))},
                                                {"COEF",
                                                 TariffHelper::getTariffTypeLabel(QStringLiteral("COEF"))}}),
                                   this);
    m_type->setObjectName(QStringLiteral("tariffType"));
    m_reference = new TariffChoiceField(
        tx("Coefficient reference", "Référence du coefficient"),
        codeEntries({{"DYNAMIC", TariffHelper::getTariffReferenceLabel(QStringLiteral("DYNAMIC"))},
                     {"BASE", TariffHelper::getTariffReferenceLabel(QStringLiteral("BASE"))}}),
        this);
    m_reference->setObjectName(QStringLiteral("tariffReference"));
    m_coefficient = tariffNumberField(m_numbers, this);
    m_coefficient->setObjectName(QStringLiteral("tariffCoefficient"));
    m_coefficientRow = tariffLabelled(tx("Value", "Valeur"), m_coefficient, this);
    QList<std::pair<QString, QString>> modes;
    for (const char *mode : {"ALLOWED", "PERMISSIVE", "STRICT"})
        modes.append({mode, TariffHelper::getTariffOffCatalogModeLabel(QString::fromLatin1(mode))});
    m_offCatalog = new TariffChoiceField(tx("Out-of-catalog level", "Niveau hors gamme"),
                                         codeEntries(modes),
                                         this);
    m_offCatalog->setObjectName(QStringLiteral("tariffOffCatalog"));
    m_offCatalog->setValue(QStringLiteral("ALLOWED"));
    m_fees = new ZavoCheckbox(tx("With fees", "Avec frais"), false, this);
    m_fees->setObjectName(QStringLiteral("tariffFees"));
    m_unit = new TariffChoiceField(tx("Cost unit", "Unité du coût"), {}, this);
    m_unit->setObjectName(QStringLiteral("tariffUnit"));
    m_transport = tariffNumberField(m_numbers, this);
    m_transport->setObjectName(QStringLiteral("tariffTransport"));
    m_brokerage = tariffNumberField(m_numbers, this);
    m_brokerage->setObjectName(QStringLiteral("tariffBrokerage"));
    m_transportRow = tariffLabelled(QStringLiteral("Transport"), m_transport, this);
    m_brokerageRow = tariffLabelled(tx("Brokerage", "Courtage"), m_brokerage, this);

    column->addWidget(m_type);
    column->addWidget(m_reference);
    column->addWidget(m_coefficientRow);
    column->addWidget(m_offCatalog);
    column->addWidget(m_fees);
    column->addWidget(m_unit);
    column->addWidget(m_transportRow);
    column->addWidget(m_brokerageRow);

    m_add = new ZavoElevatedButton(tx("Add", "Ajouter"), this);
    m_add->setObjectName(QStringLiteral("tariffAdd"));
    m_add->setBackgroundColor(QColor(DialogHelper::kSuccessColour));
    m_add->setForegroundColor(QColor(Qt::white));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_add);
    column->addLayout(buttons);

    connect(m_type, &TariffChoiceField::chosen, this, [this] { refreshVisibility(); });
    connect(m_fees, &ZavoCheckbox::toggled, this, [this](bool on) {
        refreshVisibility();
        // Units that could not be read are read again when they are wanted.
        if (on && m_unitsUnread)
            loadUnits();
    });
    connect(m_add, &QAbstractButton::clicked, this, &TariffView::onNewTariff);
    refreshVisibility();
    QTimer::singleShot(0, this, [this] { loadUnits(); });
}

bool TariffView::event(QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == Scale::rescaleEventType())
        setFixedWidth(int(Scale::of(this).sw(400)));
    return QWidget::event(event);
}

void TariffView::setUnits(QList<ValueItem> units)
{
    m_units = std::move(units);
    QList<DropdownEntry> entries;
    for (const ValueItem &unit : m_units)
        entries.append(DropdownEntry{unit.id, unit.name});
    m_unit->setEntries(entries);
}

void TariffView::loadUnits()
{
    QPointer<TariffView> self(this);
    ValueListService::getValueList(QStringLiteral("UNIT"))
        .then(this, [self](const ZavoResponseDTO<QList<ValueItem>> &reply) {
            if (!self)
                return;
            const auto units = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            self->m_unitsUnread = ApiHelpers::readOutcome(reply) == ApiHelpers::ReadOutcome::failed;
            if (units && !units->isEmpty())
                self->setUnits(*units);
            if (!self->m_unitsUnread && self->m_unit->errorText() == unitsUnreadText())
                self->m_unit->setError(QString());
            emit self->unitsLoaded();
        });
}

// A hidden field keeps what was typed in it, but is not sent.
void TariffView::refreshVisibility()
{
    const bool coefficient = m_type->code() == QLatin1String("COEF");
    const bool fees = m_fees->value().value_or(false);
    m_reference->setVisible(coefficient);
    m_coefficientRow->setVisible(coefficient);
    m_unit->setVisible(fees);
    m_transportRow->setVisible(fees);
    m_brokerageRow->setVisible(fees);
}

std::optional<TariffCreate> TariffView::validatedCreate()
{
    const bool coefficient = m_type->code() == QLatin1String("COEF");
    const bool fees = m_fees->value().value_or(false);
    bool valid = !m_code->validate().has_value();
    valid = !m_name->validate().has_value() && valid;
    m_type->setError(m_type->code().isEmpty()
                         ? tx("Please select a rate type", "Veuillez sélectionner un type de tarif")
                         : QString());
    m_reference->setError(coefficient && m_reference->code().isEmpty()
                              ? tx("Please select a coefficient reference",
                                   "Veuillez sélectionner une référence de coefficient")
                              : QString());
    m_unit->setError(!fees || m_unit->value().isValid() ? QString()
                     : m_unitsUnread                    ? unitsUnreadText()
                                                        : tx("Please select a cost unit",
                                          "Veuillez sélectionner une unité du coût"));
    valid = valid && m_type->errorText().isEmpty() && m_reference->errorText().isEmpty()
            && m_unit->errorText().isEmpty();
    if (!valid)
        return std::nullopt;

    TariffCreate create = TariffCreate::create();
    create.code = m_code->text();
    create.name = m_name->text();
    create.type = m_type->code();
    create.offCatalogMode = m_offCatalog->code();
    if (coefficient) {
        create.reference = m_reference->code();
        create.coefficient = m_numbers->formatToDouble(m_coefficient->text());
    }
    if (fees) {
        create.unitId = m_unit->value().toLongLong();
        create.transportValue = m_numbers->formatToDouble(m_transport->text());
        create.brokerageValue = m_numbers->formatToDouble(m_brokerage->text());
    }
    return create;
}

void TariffView::onNewTariff()
{
    if (m_sending)
        return;
    const auto create = validatedCreate();
    if (!create)
        return;
    m_sending = true;
    QPointer<TariffView> self(this);
    QFuture<void> answered = TariffService::createTariff(*create)
                                 .then(this, [self](const ZavoResponseDTO<Tariff> &reply) {
                                     if (!self)
                                         return;
                                     self->m_sending = false;
                                     // A refusal is shown and the form stays with what was typed.
                                     const bool created = changeMade(reply, self.data(), true);
                                     emit self->createAnswered(created);
                                     if (created)
                                         DialogHelper::close(self.data());
                                 });
    // Leaving meanwhile waits for the answer: a created tariff closes the
    // dialog, a refusal is told before the question.
    TypedDataGuard::holdUntilAnswered(this, answered);
}

} // namespace zavo

#include "moc_tariff_view.cpp"
