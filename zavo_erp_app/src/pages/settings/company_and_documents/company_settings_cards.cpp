// The three cards of the company form and their fields.
#include "pages/settings/company_and_documents/company_settings_sub_view.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "formatter/iban_formatter.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "models/_general/form_change_notifier.h"
#include "pages/settings/common/configuration_fields.h"
#include "theme/components/zavo_card.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <initializer_list>
#include <memory>
#include <utility>

namespace zavo {

namespace {

// One line of fields with their relative widths; a null widget keeps an empty slot.
QHBoxLayout *companyFieldRow(std::initializer_list<std::pair<QWidget *, int>> cells)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    for (const auto &[widget, stretch] : cells) {
        // Top alignment keeps fields of different heights level at their upper edge. The stretch
        // goes to the layout either way, so a null cell still takes its share: {a, 1}, {null, 1}
        // leaves the right half of the line free.
        if (widget)
            row->addWidget(widget, stretch, Qt::AlignTop);
        else
            row->addStretch(stretch);
    }
    return row;
}

} // namespace

// `content` already holds the card's fields, so that they keep their place in
// the window's tab order.
QWidget *CompanySettingsSubView::cardOf(const char *english, const char *french, QLayout *rows,
                                        QWidget *content, QWidget *parent)
{
    // The layout is installed on `content`, the widget the fields were created in, so adding
    // `rows` below moves no field to another parent. The title is created last yet shown first,
    // because it is added to the column before the rows.
    auto *column = new QVBoxLayout(content);
    const Scale scale = Scale::of(parent);
    column->setSpacing(int(scale.sh(12)));
    auto *title = new QLabel(content);
    title->setFont(ZavoTheme::font(TextStyle::titleMedium, scale));
    // The lambda captures the two pointers, not the characters behind them, so `english` and
    // `french` must outlive the label. The callers pass string literals.
    followLanguage(title, [title, english, french] { title->setText(tx(english, french)); });
    column->addWidget(title);
    column->addLayout(rows);
    auto *card = new ZavoCard(content, parent);
    card->setShadowStyle(BoxShadowStyleEnum::style1);
    return card;
}

// Submitting a field (Enter, Tab, leaving it) rebuilds the view; typing alone does not.
ZavoTextForm *CompanySettingsSubView::textField(const char *name, const char *english,
                                                const char *french, QWidget *parent,
                                                bool rebuildOnSubmit)
{
    auto *field = new ZavoTextForm(QString(), parent);
    field->setObjectName(QString::fromLatin1(name));
    // The length limit comes from the form rules, looked up by the same name. A name without a
    // rule there leaves the field's own limit untouched.
    if (const CompanyTextField *rule = CompanyForm::textField(QString::fromLatin1(name)))
        field->setMaxLength(rule->maxLength);
    // Validators start switched off. The builders turn them on again for the two company names and
    // the email, while validateForm() still goes through the whole of m_fields.
    field->setApplyValidators(false);
    field->setSubmitOnFocusChange(true);
    followLanguage(field, [field, english, french] { field->setLabel(tx(english, french)); });
    if (rebuildOnSubmit)
        connect(field, &ZavoTextForm::submitted, this, [this] { refresh(); });
    // Registering the field is what makes it part of the form: updateControllers() fills it, and
    // formTexts() reads it, through this key. The name must therefore match the one the form rules
    // use, or the field would load empty and its text would go out under an unknown key.
    m_fields.insert(QString::fromLatin1(name), field);
    return field;
}

ZavoTextFormSelector *CompanySettingsSubView::selector(const char *name, const char *english,
                                                       const char *french, QLineEdit *&idField,
                                                       QWidget *parent)
{
    // The hidden edit holds the chosen id as text and must exist before the options point to it.
    // It is a child of the view and not of a card, so the constructor's search for edits under the
    // scrolled content does not find it.
    idField = new QLineEdit(this);
    idField->hide();
    ZavoTextFormSelectorOptions options;
    options.label = tx(english, french);
    options.idController = idField;
    // Any name other than the country's gets the VAT list, so a third selector would need its own
    // case here.
    options.listType = QLatin1String(name) == QLatin1String(CompanyForm::kCountry)
                           ? ETypeList::country
                           : ETypeList::vatThirdPartyAppliance;
    // A country also decides the IBAN, so its choice goes through onCountrySubmitted(), which ends
    // in updateIban(). The VAT choice has no such effect and just refreshes the Save button.
    if (options.listType == ETypeList::country) {
        options.onItemSubmitted = [this](const std::optional<ValueItem> &item) { onCountrySubmitted(item); };
    } else {
        options.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
            m_chosenVat = item ? std::optional<qint64>(item->id) : std::nullopt;
            refresh();
        };
    }
    auto *made = new ZavoTextFormSelector(options, parent);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

QWidget *CompanySettingsSubView::buildGeneralPart(QWidget *cardParent)
{
    QWidget *parent = new QWidget(cardParent);
    auto *rows = new QVBoxLayout;
    ZavoTextForm *social = textField("companyName", "Social name", "Raison sociale", parent);
    ZavoTextForm *commercial = textField("companyCommercialName", "Commercial name",
                                         "Raison commerciale", parent);
    // These two take part in validation without an error text below them. An invalid one still
    // makes validateForm() return false, which keeps Save disabled.
    for (ZavoTextForm *required : {social, commercial}) {
        required->setApplyValidators(true);
        required->setShowErrorText(false);
    }
    // The list has a single entry and the change callback does nothing. The dropdown is not put in
    // m_fields either, so its value is not among formTexts(); the scheme is shown here, not read
    // from here.
    auto *scheme = settingDropdown({{QString::fromLatin1(CompanyInfoFields::kSireneScheme),
                                     "SIRENE", "SIRENE"}},
                                   QStringLiteral("companyIdentifierType"),
                                   [](const QVariant &) {},
                                   parent);
    scheme->setValue(QString::fromLatin1(CompanyInfoFields::kSireneScheme));
    // The widths add up to 2 + 2 + 1 + 2 + 1 = 8 parts, so each name aims at a quarter of the line
    // and the APE code at an eighth.
    rows->addLayout(companyFieldRow(
        {{social, 2},
         {commercial, 2},
         {labelledField("Type", "Type", scheme, parent), 1},
         {textField("companyIdentifier", "Company identifier", "Identifiant société", parent), 2},
         {textField("ape", "APE code", "Code APE", parent), 1}}));

    // The capital is a number form, so it is not made by textField(), and the wiring done there is
    // repeated by hand: object name, validators off, submission on leaving, refresh and
    // registration in m_fields.
    m_capital = new ZavoNumberForm(QStringLiteral("Capital"), parent);
    m_capital->setObjectName(QString::fromLatin1(CompanyForm::kCapital));
    // Two decimals and seven integer digits put the largest amount at 9999999,99. Zero is
    // accepted, negative amounts are not.
    m_capital->setFormatter(std::make_shared<ZavoNumberTextInputFormatter>(
        2, ZavoNumberFormatterOptions{}.negatives(false).zero(true).integerDigits(7)));
    m_capital->setApplyValidators(false);
    m_capital->setSubmitOnFocusChange(true);
    connect(m_capital, &ZavoTextForm::submitted, this, [this] { refresh(); });
    // Registered with the text fields, the capital is loaded, collected and validated by the same
    // loops as they are.
    m_fields.insert(QString::fromLatin1(CompanyForm::kCapital), m_capital);
    m_vatSelector = selector(CompanyForm::kVatAppliance, "VAT appliance", "Régime TVA", m_vatId, parent);
    // The empty fourth cell keeps these three fields at a quarter of the line instead of a third.
    rows->addLayout(companyFieldRow({{m_capital, 1},
                                     {m_vatSelector, 1},
                                     {textField("vatIntracom", "VAT intracom", "TVA intracom", parent), 1},
                                     {nullptr, 1}}));
    return cardOf("Company informations", "Informations entreprise", rows, parent, cardParent);
}

QWidget *CompanySettingsSubView::buildCoordinatePart(QWidget *cardParent)
{
    QWidget *parent = new QWidget(cardParent);
    auto *rows = new QVBoxLayout;
    rows->addLayout(companyFieldRow({{textField("address1", "Address 1", "Adresse 1", parent), 1},
                                     {textField("address2", "Address 2", "Adresse 2", parent), 1},
                                     {textField("address3", "Address 3", "Adresse 3", parent), 1}}));
    // The selector is kept in a member because updateControllers() must tell it when its hidden id
    // changes, and validateForm() must check it apart from m_fields.
    m_countrySelector = selector(CompanyForm::kCountry, "Country", "Pays", m_countryId, parent);
    rows->addLayout(companyFieldRow({{textField("zipcode", "Zip code", "Code postal", parent), 1},
                                     {textField("city", "City", "Ville", parent), 2},
                                     {m_countrySelector, 2},
                                     {nullptr, 1}}));
    ZavoTextForm *mail = textField("email", "Email", "Email", parent);
    mail->setApplyValidators(true);
    // The address as it is stored is kept, read or not; a typed one is checked.
    mail->setValidator([this](const std::optional<QString> &text) -> std::optional<QString> {
        // Without this exception a record stored with a malformed address could not be saved for a
        // change elsewhere, since one invalid field blocks the whole form. If "abc" is stored,
        // "abc" passes, while "abcd" goes on to validateBadMail().
        if (m_loaded && text == m_loaded->email.value_or(QString()))
            return std::nullopt;
        return validateBadMail(text);
    });
    rows->addLayout(companyFieldRow({{textField("phone", "Phone", "Téléphone", parent), 1},
                                     {mail, 1},
                                     {textField("site", "Site", "Site", parent), 1}}));
    return cardOf("Coordinates", "Coordonées", rows, parent, cardParent);
}

// Leaving one of the four bank fields works the IBAN out again.
QWidget *CompanySettingsSubView::buildBankPart(QWidget *cardParent)
{
    QWidget *parent = new QWidget(cardParent);
    auto *rows = new QVBoxLayout;
    // `false` leaves out the usual refresh on submission, because updateIban() calls refresh()
    // itself once the IBAN is in place. Refreshing first would compare the form with the old IBAN.
    const QList<ZavoTextForm *> bankFields{textField("bank", "Bank", "Banque", parent, false),
                                           textField("bankCounter", "Bank counter", "Guichet", parent, false),
                                           textField("bankAccount", "Account", "Compte", parent, false),
                                           textField("bankKey", "Key", "Clé", parent, false)};
    for (ZavoTextForm *bankField : bankFields)
        connect(bankField, &ZavoTextForm::submitted, this, [this] { updateIban(); });
    // The IBAN can also be typed by hand, and submitting it just refreshes the view. The typed
    // value stays until a bank field or the country is submitted, or a record is loaded.
    ZavoTextForm *iban = textField("bankIban", "IBAN", "IBAN", parent);
    iban->setFormatters({std::make_shared<IbanFormatter>()});
    // The indexes follow the list above: 0 bank, 1 counter, 2 account, 3 key. The IBAN takes 4 of
    // the 10 parts, being the longest text of the line.
    rows->addLayout(companyFieldRow({{bankFields[0], 2},
                                     {bankFields[1], 1},
                                     {bankFields[2], 2},
                                     {bankFields[3], 1},
                                     {iban, 4}}));
    rows->addLayout(companyFieldRow(
        {{textField("bankDomiciliation1", "Domiciliation 1", "Domiciliation 1", parent), 1},
         {textField("bankDomiciliation2", "Domiciliation 2", "Domiciliation 2", parent), 1},
         {textField("bankBic", "BIC", "BIC", parent), 1}}));
    return cardOf("Bank informations", "Informations bancaires", rows, parent, cardParent);
}

} // namespace zavo
