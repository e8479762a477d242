#include "pages/customer/customer_detail_view/customer_general_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "services/app_config.h"
#include "theme/components/zavo_shadow_container.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zavo {

namespace {

QWidget *generalColumn(const QList<QWidget *> &fields)
{
    auto *part = new QWidget;
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    for (QWidget *field : fields)
        column->addWidget(field);
    column->addStretch(1);
    return part;
}

ZavoTextForm *summaryField(QWidget *parent, const QString &label)
{
    auto *field = new ZavoTextForm(label, parent);
    field->setReadOnly(true);
    field->setEnabled(false);
    return field;
}

} // namespace

CustomerGeneralView::CustomerGeneralView(CustomerDetailChangeNotifier &notifier, QWidget *parent)
    : CustomerSheetTab(notifier, parent)
{
    setObjectName(QStringLiteral("CustomerGeneralView"));
    const Scale scale = Scale::of(this);
    auto *grid = new QGridLayout(this);
    const int gap = int(scale.sf(12));
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(gap);
    grid->addWidget(section(tx("Billing", "Facturation"), buildBilling()), 0, 0);
    grid->addWidget(section(tx("Main delivery address", "Adresse de livraison principale"),
                            buildMainAddress()),
                    0,
                    1);
    grid->addWidget(section(tx("Main contact", "Contact principal"), buildMainContact()), 1, 0);
    grid->addWidget(section(tx("Commercial profile", "Profil commercial"), buildProfile()), 1, 1);
    auto *right = generalColumn(
        {section(tx("Rate and representative", "Tarif et représentant"), buildTariff()),
         section(tx("Preparation", "Préparation"), buildPreparation()),
         section(tx("Accounting", "Comptabilité"), buildAccounting())});
    grid->addWidget(right, 0, 2, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    initFormViewPage(&m_notifier);
}

void CustomerGeneralView::chainEnter(ZavoTextForm *field, const QString &next)
{
    connect(field, &ZavoTextForm::enterPressed, this, [this, next] { setNextFocus(next); });
}

void CustomerGeneralView::chainEscape(ZavoTextForm *field, const QString &previous)
{
    connect(field, &ZavoTextForm::escapePressed, this, [this, previous] { setNextFocus(previous); });
}

QWidget *CustomerGeneralView::buildBilling()
{
    auto *title = selectorField(QStringLiteral("titleId"),
                                ETypeList::title,
                                tx("Title", "Titre"),
                                {.add = true, .edit = true});
    auto *address1 = textField(QStringLiteral("address1"), tx("Address 1", "Adresse 1"), 60, true);
    auto *address2 = textField(QStringLiteral("address2"), tx("Address 2", "Adresse 2"), 60);
    auto *address3 = textField(QStringLiteral("address3"), tx("Address 3", "Adresse 3"), 60);
    auto *zipcode = textField(QStringLiteral("zipcode"), tx("Zip code", "Code postal"), 15);
    auto *city = textField(QStringLiteral("city"), tx("City", "Ville"), 38, true);
    auto *country = selectorField(QStringLiteral("countryId"),
                                  ETypeList::country,
                                  tx("Country", "Pays"),
                                  {},
                                  true,
                                  [this](const std::optional<ValueItem> &item) {
                                      valueOnChange(item ? FormValue(item->id) : FormValue(),
                                                    QStringLiteral("countryId"));
                                      m_notifier.setCountryCode(item ? item->code : QString());
                                  });
    focusNodes.insert(QStringLiteral("address1"), address1->lineEdit());
    focusNodes.insert(QStringLiteral("zipcode"), zipcode->lineEdit());
    focusNodes.insert(QStringLiteral("city"), city->lineEdit());
    focusNodes.insert(QStringLiteral("countryId"), country->codeField()->lineEdit());
    chainEnter(address1, QStringLiteral("zipcode"));
    chainEnter(zipcode, QStringLiteral("city"));
    chainEnter(city, QStringLiteral("countryId"));
    // Escape walks the chain back; in its first field it leaves the sheet.
    chainEscape(zipcode, QStringLiteral("address1"));
    chainEscape(city, QStringLiteral("zipcode"));
    chainEscape(country->codeField(), QStringLiteral("city"));
    auto *postal = new QWidget;
    auto *row = new QHBoxLayout(postal);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(zipcode, 1);
    row->addWidget(city, 2);
    return generalColumn({title, address1, address2, address3, postal, country});
}

QWidget *CustomerGeneralView::buildMainAddress()
{
    for (const QString &label : {tx("Company name", "Nom société"),
                                 tx("Address 1", "Adresse 1"),
                                 tx("Address 2", "Adresse 2"),
                                 tx("Address 3", "Adresse 3"),
                                 tx("Zip code", "Code postal"),
                                 tx("City", "Ville")})
        m_addressSummary << summaryField(this, label);
    m_addressSummary[0]->setObjectName(QStringLiteral("mainAddressName"));
    m_addressCountryId = new QLineEdit(this);
    m_addressCountryId->hide();
    ZavoTextFormSelectorOptions options;
    options.label = tx("Country", "Pays");
    options.listType = ETypeList::country;
    options.idController = m_addressCountryId;
    options.enabled = false;
    m_addressCountry = new ZavoTextFormSelector(options, this);
    connect(m_addressCountryId, &QLineEdit::textChanged, m_addressCountry, [this] {
        m_addressCountry->idControllerChanged();
    });
    QList<QWidget *> fields(m_addressSummary.begin(), m_addressSummary.end());
    fields << m_addressCountry;
    return generalColumn(fields);
}

QWidget *CustomerGeneralView::buildMainContact()
{
    for (const QString &label : {QStringLiteral("Service"),
                                 tx("Firstname", "Prénom"),
                                 tx("Lastname", "Nom"),
                                 tx("Phone", "Téléphone"),
                                 tx("Mobile phone", "Mobile"),
                                 QStringLiteral("Email")})
        m_contactSummary << summaryField(this, label);
    m_contactSummary[1]->setObjectName(QStringLiteral("mainContactFirstname"));
    return generalColumn(QList<QWidget *>(m_contactSummary.begin(), m_contactSummary.end()));
}

QWidget *CustomerGeneralView::buildProfile()
{
    auto *family = selectorField(QStringLiteral("familyId"),
                                 ETypeList::customerFamily,
                                 tx("Family", "Famille"),
                                 {.add = true, .edit = true, .remove = true},
                                 true,
                                 [this](const std::optional<ValueItem> &item) {
                                     chooseFamily(item);
                                 });
    focusNodes.insert(QStringLiteral("familyId"), family->codeField()->lineEdit());
    m_subFamily = selectorField(QStringLiteral("subFamilyId"),
                                ETypeList::customerSubFamily,
                                tx("Subfamily", "Sous-famille"),
                                {.add = true, .edit = true, .remove = true});
    auto *group = selectorField(QStringLiteral("groupId"),
                                ETypeList::customerGroup,
                                tx("Group", "Groupe"),
                                {.add = true, .edit = true, .remove = true});
    auto *language = selectorField(QStringLiteral("languageId"),
                                   ETypeList::language,
                                   tx("Language", "Langue"),
                                   {.add = true, .edit = true});
    m_orderLanguage = new QComboBox(this);
    m_orderLanguage->setObjectName(QStringLiteral("orderLanguage"));
    m_orderLanguage->addItem(QStringLiteral("Par défaut"), 0);
    for (const Language &entry : AppConfig::availableLanguages())
        m_orderLanguage->addItem(entry.name, entry.identifier);
    connect(m_orderLanguage, &QComboBox::activated, this, [this](int index) {
        chooseOrderLanguage(index);
    });
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    return generalColumn({family, m_subFamily, group, line, language, m_orderLanguage});
}

QWidget *CustomerGeneralView::buildTariff()
{
    auto *tariff = selectorField(QStringLiteral("tariffId"),
                                 ETypeList::tariff,
                                 tx("Main rate", "Tarif principal"),
                                 {});
    auto *representative = selectorField(QStringLiteral("representativeId"),
                                         ETypeList::customerRepresentative,
                                         tx("Representative", "Représentant"),
                                         {});
    auto *segment = selectorField(QStringLiteral("tariffSegmentId"),
                                  ETypeList::customerTariffSegment,
                                  tx("Tariff segment", "Segment tarifaire"),
                                  {.add = true, .edit = true, .remove = true});
    return generalColumn({tariff, representative, segment});
}

QWidget *CustomerGeneralView::buildPreparation()
{
    auto *preparation = textField(QStringLiteral("preparationInstructions"),
                                  tx("Preparation instruction", "Information(s) de préparation"),
                                  500);
    auto *notes = textField(QStringLiteral("internalNotes"), tx("Notes", "Remarque(s)"), 1000);
    return generalColumn({preparation, notes});
}

QWidget *CustomerGeneralView::buildAccounting()
{
    auto *terms = selectorField(QStringLiteral("paymentConditionId"),
                                ETypeList::paymentConditions,
                                tx("Terms of payment", "Conditions de règlements"),
                                {},
                                true);
    focusNodes.insert(QStringLiteral("paymentConditionId"), terms->codeField()->lineEdit());
    chainEscape(terms->codeField(), QStringLiteral("familyId"));
    auto *statement = selectorField(QStringLiteral("statementPeriodId"),
                                    ETypeList::statementPeriods,
                                    tx("Statement period", "Période de relevé"),
                                    {.add = true, .edit = true});
    auto *billing = selectorField(QStringLiteral("billingPeriodId"),
                                  ETypeList::billingPeriods,
                                  tx("Billing period", "Période de facturation"),
                                  {.add = true, .edit = true});
    // The chain's selector steps: country -> family -> payment terms.
    for (auto *selector : findChildren<ZavoTextFormSelector *>()) {
        const QString name = selector->objectName();
        if (name == QLatin1String("countryId")) {
            chainEnter(selector->codeField(), QStringLiteral("familyId"));
        } else if (name == QLatin1String("familyId")) {
            chainEnter(selector->codeField(), QStringLiteral("paymentConditionId"));
            chainEscape(selector->codeField(), QStringLiteral("countryId"));
        }
    }
    return generalColumn({terms, statement, billing});
}

void CustomerGeneralView::chooseFamily(const std::optional<ValueItem> &item)
{
    const Customer *current = customer();
    const std::optional<qint64> chosen = item ? std::optional<qint64>(item->id) : std::nullopt;
    if (current && current->familyId != chosen && current->subFamilyId)
        valueOnChange(FormValue(), QStringLiteral("subFamilyId"));
    valueOnChange(FormValue(chosen.value_or(-1)), QStringLiteral("familyId"));
}

void CustomerGeneralView::chooseOrderLanguage(int index)
{
    Customer *edited = editedCustomer();
    if (!edited)
        return;
    const qint64 identifier = m_orderLanguage->itemData(index).toLongLong();
    Language language;
    language.identifier = identifier;
    language.name = m_orderLanguage->itemText(index);
    edited->orderLanguage = language;
    valueOnChange(identifier == 0 ? FormValue() : FormValue(identifier),
                  QStringLiteral("orderLanguageIdentifier"));
}

void CustomerGeneralView::updateControllersValue()
{
    const Customer *current = customer();
    const std::optional<qint64> family = current ? current->familyId : std::nullopt;
    m_subFamily->setParentId(family);
    m_subFamily->setEnabledField(family && *family != -1);

    const qint64 orderLanguage = current ? current->orderLanguageIdentifier.value_or(0) : 0;
    const int index = m_orderLanguage->findData(orderLanguage);
    m_orderLanguage->setCurrentIndex(index < 0 ? 0 : index);

    const CustomerAddress *address = current ? current->mainDeliveryAddress() : nullptr;
    const QStringList addressTexts = address ? QStringList{address->name,
                                                           address->address1,
                                                           address->address2,
                                                           address->address3,
                                                           address->zipcode,
                                                           address->city}
                                             : QStringList(6, QString());
    for (int i = 0; i < m_addressSummary.size(); ++i)
        m_addressSummary[i]->setText(addressTexts[i]);
    const QString countryId = address && address->countryId ? QString::number(*address->countryId)
                                                            : QString();
    if (m_addressCountryId->text() != countryId)
        m_addressCountryId->setText(countryId);

    const CustomerContact *contact = current ? current->mainContact() : nullptr;
    const QStringList contactTexts = contact ? QStringList{contact->service ? contact->service->name
                                                                            : QString(),
                                                           contact->firstname,
                                                           contact->lastname,
                                                           contact->phone,
                                                           contact->mobilePhone,
                                                           contact->email}
                                             : QStringList(6, QString());
    for (int i = 0; i < m_contactSummary.size(); ++i)
        m_contactSummary[i]->setText(contactTexts[i]);
}

} // namespace zavo

#include "moc_customer_general_view.cpp"
