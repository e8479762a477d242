#include "pages/module/module_alcohol_view.h"

#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_date_form_field.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "pages/module/module_texts.h"
#include "services/module/module_service.h"
#include "services/tax/tax_service.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

template<class Record>
QList<DropdownEntry> alcoholChoiceEntries(const QList<Record> &records)
{
    QList<DropdownEntry> entries;
    for (const Record &record : records) {
        DropdownEntry entry;
        entry.value = QVariant::fromValue(record.id);
        entry.label = record.code + QStringLiteral(" - ") + record.name;
        entries << entry;
    }
    return entries;
}

QVariant alcoholChoiceValue(const std::optional<qint64> &id)
{
    return id ? QVariant::fromValue(*id) : QVariant();
}

std::optional<qint64> alcoholChosenId(const QVariant &value)
{
    return value.isValid() ? std::optional<qint64>(value.toLongLong()) : std::nullopt;
}

} // namespace

ModuleAlcoholView::ModuleAlcoholView(AppContext &context, QWidget *parent)
    : ModuleSettingsFrame(QStringLiteral("ModuleAlcoholView"), parent)
    , m_context(context)
{
    QTimer::singleShot(0, this, &ModuleAlcoholView::loadTaxes);
}

void ModuleAlcoholView::loadTaxes()
{
    TaxService::getTaxes().then(this, [this](const ZavoResponseDTO<ZavoList<TaxTax>> &envelope) {
        const auto taxes = ApiHelpers::readResponse(envelope, this, false, true).result();
        if (!taxes)
            return closeDialog();
        for (const TaxTax &tax : taxes->dataList)
            if (tax.taxType == QLatin1String(TaxTax::kFiscal))
                m_taxes << tax;
        loadModule();
    });
}

void ModuleAlcoholView::loadModule()
{
    ModuleService::getAlcoholModule()
        .then(this, [this](const ZavoResponseDTO<AlcoholModule> &envelope) {
            m_module = ApiHelpers::readResponse(envelope, this, false, true).result();
            if (!m_module)
                return closeDialog();
            const AlcoholParameter &parameters = m_module->parameters;
            if (parameters.drmStartDate)
                m_firstPeriod = parameters.drmStartDate->toQDateTime();
            m_exciseTaxId = parameters.exciseTaxId;
            m_socialSecurityTaxId = parameters.socialSecurityTaxId;
            m_taxProfile = parameters.taxProfile;
            m_taxesIncluded = parameters.baseTariffTaxIncluded;
            loadProfiles();
        });
}

void ModuleAlcoholView::loadProfiles()
{
    TaxService::getCustomerProfiles()
        .then(this, [this](const ZavoResponseDTO<ZavoList<TaxCustomerProfile>> &envelope) {
            const auto profiles = ApiHelpers::readResponse(envelope, this, false, true).result();
            if (!profiles)
                return closeDialog();
            m_profiles = profiles->dataList;
            buildForm();
        });
}

void ModuleAlcoholView::buildForm()
{
    const Scale scale = Scale::of(this);
    auto *form = new QWidget(this);
    keepModuleSize(form, 700, 700);
    auto *row = new QHBoxLayout(form);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(scale.sw(16)));
    row->addWidget(illustration(KitIcon::tag, form), 1);
    auto *column = new QVBoxLayout;
    column->setSpacing(int(scale.sh(6)));
    row->addLayout(column, 2);
    const QString hint = tx("Choose an option", "Sélectionnez une option");
    auto block = [&](const QString &title, const QString &help, QWidget *control) {
        column->addWidget(moduleBlockTitle(title, form));
        column->addWidget(moduleHelpLine(help, form));
        column->addWidget(control);
        column->addSpacing(int(scale.sh(8)));
    };
    auto choice = [&](const QString &name,
                      QList<DropdownEntry> entries,
                      std::optional<qint64> &value) -> ZavoDropdownButtonFormField * {
        auto *field = new ZavoDropdownButtonFormField(
            hint,
            std::move(entries),
            alcoholChoiceValue(value),
            [&value](const QVariant &chosen) { value = alcoholChosenId(chosen); },
            form);
        field->setObjectName(name);
        return field;
    };
    auto *excise = choice(QStringLiteral("alcoholExciseTax"),
                          alcoholChoiceEntries(m_taxes),
                          m_exciseTaxId);
    m_excise = excise->button();
    block(tx("Excise tax code", "Code de la taxe d'accise"),
          tx("Select the excise tax for alcoholic products.",
             "Sélectionnez la taxe d'accise pour les produits alcoolisés"),
          excise);
    auto *profile = choice(QStringLiteral("alcoholTaxProfile"),
                           alcoholChoiceEntries(m_profiles),
                           m_taxProfile);
    m_profile = profile->button();
    block(QStringLiteral("Profile de taxe de l'entreprise"),
          QStringLiteral("Selectionnez le profile de taxe de l'entreprise."),
          profile);
    auto *social = choice(QStringLiteral("alcoholSocialSecurityTax"),
                          alcoholChoiceEntries(m_taxes),
                          m_socialSecurityTaxId);
    m_socialSecurity = social->button();
    block(tx("Social security tax code", "Code de la taxe de sécurité sociale"),
          tx("Select the social security tax for alcoholic products",
             "Sélectionnez la taxe de sécurité sociale pour les produits alcoolisés"),
          social);

    m_period = new ZavoDateFormField(form);
    m_period->setObjectName(QStringLiteral("alcoholFirstPeriod"));
    m_period->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    keepModuleSize(m_period, 250);
    m_period->setValue(m_firstPeriod);
    connect(m_period,
            &ZavoDateFormField::dateCommitted,
            this,
            [this](const std::optional<QDateTime> &date) {
                if (date)
                    m_firstPeriod = date;
            });
    block(tx("Date of the first DRM to be declared", "Date de la première DRM à déclarer"),
          tx("Enter the first DRM period to be declared.\n(The day will not be taken into account)",
             "Rentrer la période de première DRM à déclarer.\n(Le jour ne sera pas pris en "
             "compte)"),
          m_period);

    m_included = new ZavoSwitch(
        QStringLiteral("Enregistrer le prix avec toutes les taxes comprises"),
        m_taxesIncluded,
        [this](bool on) { m_taxesIncluded = on; },
        form);
    m_included->setObjectName(QStringLiteral("alcoholTaxesIncluded"));
    block(QStringLiteral("Tarif de base des articles alcool"),
          QStringLiteral("Par défaut, le tarif de base des articles de type alcool est actualisé à "
                         "l'arrivage avec le prix hors toutes les taxes. Activez cette option pour "
                         "l'enregistrer avec toutes les taxes comprises."),
          m_included);
    column->addStretch(1);
    auto *divider = new QFrame(form);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    column->addLayout(buttonRow(form));
    showForm(form);
}

void ModuleAlcoholView::save()
{
    if (!m_module)
        return;
    AlcoholParameter &parameters = m_module->parameters;
    parameters.drmStartDate = m_firstPeriod ? std::optional<ZavoDateTime>(
                                  ZavoDateTime::fromQDateTime(*m_firstPeriod))
                                            : std::nullopt;
    parameters.exciseTaxId = m_exciseTaxId;
    parameters.socialSecurityTaxId = m_socialSecurityTaxId;
    parameters.taxProfile = m_taxProfile;
    parameters.baseTariffTaxIncluded = m_taxesIncluded;
    sendSettings<AlcoholModule>(ModuleService::updateAlcoholModule(parameters),
                                m_module->code,
                                [this](const AlcoholModule &saved) {
                                    m_context.modules().setAlcoholModule(saved);
                                });
}

} // namespace zavo

#include "moc_module_alcohol_view.cpp"
