/*
 * Builds the sheet's general tab from titled sections and keeps the fields that depend on other
 * data in step with the customer. The constructor builds the sections first and initialises the
 * form last. User choices are written through valueOnChange, with chooseFamily and
 * chooseOrderLanguage adding the side effects a plain field does not have. In the other direction
 * updateControllersValue refreshes the subfamily, the order language and the summaries of the main
 * address and contact. Keyboard steps between fields are wired by field name, partly once the last
 * section is built.
 */
#include "pages/customer/customer_detail_view/customer_general_view.h"

#include "components/small/read_failure_panel.h"
#include "components/small/stored_choice.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/translation_languages.h"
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

CustomerGeneralView::CustomerGeneralView(CustomerDetailChangeNotifier &notifier, QWidget *parent)
    : CustomerSheetTab(notifier, parent)
{
    setObjectName(QStringLiteral("CustomerGeneralView"));
    // Built in this order, the focus chain runs as the user reads.
    QWidget *billing = section(tx("Billing", "Facturation"), buildBilling());
    QWidget *address = section(tx("Main delivery address", "Adresse de livraison principale"),
                               buildMainAddress());
    QWidget *contact = section(tx("Main contact", "Contact principal"), buildMainContact());
    QWidget *profile = section(tx("Commercial profile", "Profil commercial"), buildProfile());
    // The sections inside the braces are built left to right, as an initializer list guarantees.
    // Accounting has to stay after billing and profile, because it searches the existing selectors
    // for the country and the family to link them.
    layOutGeneralTab(billing,
                     address,
                     contact,
                     profile,
                     {section(tx("Rate and representative", "Tarif et représentant"), buildTariff()),
                      section(tx("Preparation", "Préparation"), buildPreparation()),
                      section(tx("Accounting", "Comptabilité"), buildAccounting())});
    // Must follow the building of all sections: updateControllersValue uses the subfamily, order
    // language and country widgets without null checks.
    initFormViewPage(&m_notifier);
}

// The target is kept as a name and looked up only when Escape is pressed, so a field may point to
// one that is built later.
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
    const BillingAddress address = billingAddress();
    // Escape walks the chain back; in its first field it leaves the sheet.
    chainEscape(address.zipcode, QStringLiteral("address1"));
    chainEscape(address.city, QStringLiteral("zipcode"));
    chainEscape(address.country->codeField(), QStringLiteral("city"));
    // Only the postal row is placed here; the zip code and city fields wired above are reached
    // through it.
    return panelColumn({title,
                        address.address1,
                        address.address2,
                        address.address3,
                        address.postalRow,
                        address.country});
}

QWidget *CustomerGeneralView::buildMainAddress()
{
    // The order is a contract with updateControllersValue, which supplies its texts by position:
    // name, three address lines, zip code, city. Adding or moving a label here means changing that
    // list too.
    for (const QString &label : {tx("Company name", "Nom société"),
                                 tx("Address 1", "Adresse 1"),
                                 tx("Address 2", "Adresse 2"),
                                 tx("Address 3", "Adresse 3"),
                                 tx("Zip code", "Code postal"),
                                 tx("City", "Ville")})
        m_addressSummary << summaryField(label);
    m_addressSummary[0]->setObjectName(QStringLiteral("mainAddressName"));
    // This hidden field only carries the country id. Writing its text fires textChanged, which
    // makes the disabled selector below look the id up and show it.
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
    return panelColumn(fields);
}

QWidget *CustomerGeneralView::buildMainContact()
{
    // The flag must match the one given to contactSummaryTexts in updateControllersValue, so that
    // fields and texts are built for the same layout.
    m_contactSummary = contactSummaryFields(false);
    m_contactSummary[1]->setObjectName(QStringLiteral("mainContactFirstname"));
    return panelColumn(QList<QWidget *>(m_contactSummary.begin(), m_contactSummary.end()));
}

QWidget *CustomerGeneralView::buildProfile()
{
    // The family has its own handler because changing it can invalidate the chosen subfamily.
    auto *family = selectorField(QStringLiteral("familyId"),
                                 ETypeList::customerFamily,
                                 tx("Family", "Famille"),
                                 {.add = true, .edit = true, .remove = true},
                                 true,
                                 [this](const std::optional<ValueItem> &item) {
                                     chooseFamily(item);
                                 });
    // Registers the inner line edit under the field's name, so that keyboard steps to familyId
    // have a widget to focus.
    focusNodes.insert(QStringLiteral("familyId"), family->codeField()->lineEdit());
    // Kept as a member because each refresh sets its parent family and switches it on or off.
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
    offerOrderLanguages();
    // The activated signal fires only on a choice by the user, so selecting an entry from code
    // during a refresh does not write back to the customer.
    connect(m_orderLanguage, &QComboBox::activated, this, [this](int index) {
        chooseOrderLanguage(index);
    });
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    QList<QWidget *> fields{family, m_subFamily, group, line, language, m_orderLanguage};
    if (AppConfig::availableLanguagesUnread()) {
        // Refilling the combo box drops its selection, so the refresh has to follow to show the
        // customer's stored language again. The focus moves to the combo box only when the
        // callback's flag is set.
        m_languagesUnread = translationLanguagesUnreadPanel(this, [this](bool keys) {
            m_languagesUnread = nullptr;
            offerOrderLanguages();
            updateControllersValue();
            if (keys)
                m_orderLanguage->setFocus(Qt::OtherFocusReason);
        });
        m_languagesUnread->setObjectName(QStringLiteral("orderLanguagesUnread"));
        fields.append(m_languagesUnread);
    }
    return panelColumn(fields);
}

// Runs once while building and again when the unread panel calls back; clearing first keeps the
// entries from doubling.
void CustomerGeneralView::offerOrderLanguages()
{
    m_orderLanguage->clear();
    // Identifier 0 marks the default entry. chooseOrderLanguage turns it into an empty value, and
    // updateControllersValue reads a missing identifier as 0, so both directions agree.
    m_orderLanguage->addItem(QStringLiteral("Par défaut"), 0);
    for (const Language &entry : AppConfig::availableLanguages())
        m_orderLanguage->addItem(entry.name, entry.identifier);
}

// The rate and the representative can only be picked here, as their options are left empty; the
// segment list can also be extended, edited and reduced.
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
    return panelColumn({tariff, representative, segment});
}

QWidget *CustomerGeneralView::buildPreparation()
{
    auto *preparation = textField(QStringLiteral("preparationInstructions"),
                                  tx("Preparation instruction", "Information(s) de préparation"),
                                  500);
    auto *notes = textField(QStringLiteral("internalNotes"), tx("Notes", "Remarque(s)"), 1000);
    preparation->setMaxLines(2);
    notes->setMaxLines(4);
    return panelColumn({preparation, notes});
}

QWidget *CustomerGeneralView::buildAccounting()
{
    auto *terms = paymentTermsField();
    // Together with the links set elsewhere, Escape walks from payment terms to family, country,
    // city, zip code and finally address 1.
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
        // Relies on each selector's object name being its field name. Renaming either field
        // without changing these comparisons would silently drop its keyboard steps.
        const QString name = selector->objectName();
        if (name == QLatin1String("countryId")) {
            chainEnter(selector->codeField(), QStringLiteral("familyId"));
        } else if (name == QLatin1String("familyId")) {
            chainEnter(selector->codeField(), QStringLiteral("paymentConditionId"));
            chainEscape(selector->codeField(), QStringLiteral("countryId"));
        }
    }
    return panelColumn({terms, statement, billing});
}

// Stores the chosen family and empties a subfamily that belonged to the previous one. With family
// 3 and subfamily 12, choosing 5 clears the subfamily and then stores 5, while choosing 3 again
// keeps 12.
void CustomerGeneralView::chooseFamily(const std::optional<ValueItem> &item)
{
    const Customer *current = customer();
    const std::optional<qint64> chosen = item ? std::optional<qint64>(item->id) : std::nullopt;
    // The comparison has to come before the family is written, since afterwards the old and new
    // values could no longer be told apart.
    if (current && current->familyId != chosen && current->subFamilyId)
        valueOnChange(FormValue(), QStringLiteral("subFamilyId"));
    // No choice is passed on as -1, which updateControllersValue treats like a missing family.
    valueOnChange(FormValue(chosen.value_or(-1)), QStringLiteral("familyId"));
}

// Updates two things that must agree: the language object, which supplies the name shown, and the
// identifier field. Picking identifier 2 stores an object with 2 and passes 2 on; picking the
// default passes an empty value.
void CustomerGeneralView::chooseOrderLanguage(int index)
{
    Customer *edited = editedCustomer();
    if (!edited)
        return;
    const qint64 identifier = m_orderLanguage->itemData(index).toLongLong();
    Language language;
    language.identifier = identifier;
    language.name = m_orderLanguage->itemText(index);
    // Set before valueOnChange, so anything reacting to the change already finds the name that
    // goes with the new identifier.
    edited->orderLanguage = language;
    valueOnChange(identifier == 0 ? FormValue() : FormValue(identifier),
                  QStringLiteral("orderLanguageIdentifier"));
}

// Also runs without a customer: every value then falls back to empty, 0 or null, which clears what
// the previous customer left on screen.
void CustomerGeneralView::updateControllersValue()
{
    const Customer *current = customer();
    const std::optional<qint64> family = current ? current->familyId : std::nullopt;
    m_subFamily->setParentId(family);
    // A subfamily needs a family, so the field is off both when none is set and when the stored id
    // is -1.
    m_subFamily->setEnabledField(family && *family != -1);

    const qint64 orderLanguage = current ? current->orderLanguageIdentifier.value_or(0) : 0;
    const QString storedName = current && current->orderLanguage ? current->orderLanguage->name : QString();
    // The stored language may not be among the entries, so a text for it is passed along.
    // Identifier 7 without a stored name is given as #7. The last argument tells whether the
    // language list has been read.
    showStoredChoice(m_orderLanguage,
                     orderLanguage,
                     storedName.isEmpty() ? QStringLiteral("#%1").arg(orderLanguage) : storedName,
                     !AppConfig::availableLanguagesUnread());

    const CustomerAddress *address = current ? current->mainDeliveryAddress() : nullptr;
    // Six texts in the order of the labels in buildMainAddress. Without a main address six empty
    // strings take their place, so the count still matches and the old texts are wiped.
    const QStringList addressTexts = address ? QStringList{address->name,
                                                           address->address1,
                                                           address->address2,
                                                           address->address3,
                                                           address->zipcode,
                                                           address->city}
                                             : QStringList(6, QString());
    showTexts(m_addressSummary, addressTexts);
    const QString countryId = address && address->countryId ? QString::number(*address->countryId)
                                                            : QString();
    // Written only when the id differs, which spares the selector a needless lookup. Going from a
    // country to none writes an empty text, and that change clears the selector through the same
    // signal.
    if (m_addressCountryId->text() != countryId)
        m_addressCountryId->setText(countryId);

    showTexts(m_contactSummary, contactSummaryTexts(current ? current->mainContact() : nullptr, false));
}

} // namespace zavo

#include "moc_customer_general_view.cpp"
