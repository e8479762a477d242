/*
 * Converts a company record to the texts a form shows and back to the bodies sent to the server,
 * and tells whether the texts differ from the record. The texts are keyed by field name: textsOf
 * fills them, differs compares them, and createBody or updateBody reads them through fillBody. The
 * table in textFields drives the first two, while fillBody names its members one by one. Capital,
 * VAT appliance and country are not plain strings, so they are handled apart from the table.
 */
#include "pages/settings/company_and_documents/company_form_rules.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "models/json/text_form.h"

namespace zavo::CompanyForm {

namespace {

const ZavoNumberTextInputFormatter &capitalFormatter()
{
    // Two decimals, no negatives, zero allowed and seven digits before the decimal point, so
    // 9999999.99 is the largest capital. The formatter is built once and shared.
    static const ZavoNumberTextInputFormatter formatter(
        2, ZavoNumberFormatterOptions{}.negatives(false).zero(true).integerDigits(7));
    return formatter;
}

QString idText(std::optional<qint64> id)
{
    return id ? QString::number(*id) : QString();
}

// The reverse of idText: "12" gives 12, while an empty or non-numeric text gives no id.
std::optional<qint64> idOf(const QString &text)
{
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// The members both bodies share, taken from the texts.
template<class Body>
void fillBody(Body &body, const CompanyFormTexts &texts)
{
    // These two members do not come from the texts: the name is left without a value and the
    // identifier type is a fixed constant.
    body.name = std::nullopt;
    body.companyIdentifierType = QString::fromLatin1(CompanyInfoFields::kSireneScheme);
    body.companyIdentifier = texts.value("companyIdentifier");
    body.companyName = texts.value("companyName");
    // The key differs from the member here: it must be the name used in textFields, not that of
    // the body's member.
    body.commercialName = texts.value("companyCommercialName");
    body.address1 = texts.value("address1");
    body.address2 = texts.value("address2");
    body.address3 = texts.value("address3");
    body.zipcode = texts.value("zipcode");
    body.city = texts.value("city");
    body.countryId = idOf(texts.value(kCountry));
    body.phone = texts.value("phone");
    body.email = texts.value("email");
    body.site = texts.value("site");
    body.vatApplianceId = idOf(texts.value(kVatAppliance));
    body.vatIntracom = texts.value("vatIntracom");
    body.ape = texts.value("ape");
    body.capital = capitalValue(texts.value(kCapital));
    body.bank = texts.value("bank");
    body.bankCounter = texts.value("bankCounter");
    body.bankAccount = texts.value("bankAccount");
    body.bankKey = texts.value("bankKey");
    body.bankIban = texts.value("bankIban");
    body.bankDomiciliation1 = texts.value("bankDomiciliation1");
    body.bankDomiciliation2 = texts.value("bankDomiciliation2");
    body.bankBic = texts.value("bankBic");
}

} // namespace

// Each row ties a text's key to the record's member. A field added here is loaded and compared at
// once, but it is sent only if fillBody gets a line for it as well.
const QList<CompanyTextField> &textFields()
{
    static const QList<CompanyTextField> fields{
        {"companyName", &CompanyInfo::companyName, 38},
        {"companyCommercialName", &CompanyInfo::commercialName, 38},
        {"companyIdentifier", &CompanyInfo::companyIdentifier, 255},
        {"ape", &CompanyInfo::ape, 5},
        {"vatIntracom", &CompanyInfo::vatIntracom, 20},
        {"address1", &CompanyInfo::address1, 60},
        {"address2", &CompanyInfo::address2, 60},
        {"address3", &CompanyInfo::address3, 60},
        {"zipcode", &CompanyInfo::zipcode, 15},
        {"city", &CompanyInfo::city, 38},
        {"phone", &CompanyInfo::phone, 50},
        {"email", &CompanyInfo::email, 100},
        {"site", &CompanyInfo::site, 255},
        {"bank", &CompanyInfo::bank, 5},
        {"bankCounter", &CompanyInfo::bankCounter, 5},
        {"bankAccount", &CompanyInfo::bankAccount, 20},
        {"bankKey", &CompanyInfo::bankKey, 2},
        {"bankIban", &CompanyInfo::bankIban, 34},
        {"bankDomiciliation1", &CompanyInfo::bankDomiciliation1, 70},
        {"bankDomiciliation2", &CompanyInfo::bankDomiciliation2, 70},
        {"bankBic", &CompanyInfo::bankBic, 11},
    };
    return fields;
}

// The pointer leads into the static table, so it stays valid; an unknown name gives null. The
// comparison is case-sensitive.
const CompanyTextField *textField(const QString &name)
{
    for (const CompanyTextField &field : textFields())
        if (name == QLatin1String(field.name))
            return &field;
    return nullptr;
}

QString capitalText(std::optional<double> capital)
{
    if (!capital)
        return QString();
    return json::realText(*capital); // the stored number's own text: 1500 gives "1500.0"
}

// A text the formatter can't read, such as an empty one, counts as 0, so the bodies always carry a
// number for the capital.
double capitalValue(const QString &text)
{
    return capitalFormatter().formatToDouble(text).value_or(0.0);
}

// Without a record every key is still inserted, with an empty text, which is the state of a blank
// form.
CompanyFormTexts textsOf(const std::optional<CompanyInfo> &record)
{
    CompanyFormTexts texts;
    for (const CompanyTextField &field : textFields())
        texts.insert(QString::fromLatin1(field.name),
                     record ? ((*record).*(field.member)).value_or(QString()) : QString());
    texts.insert(kCapital, capitalText(record ? record->capital : std::nullopt));
    texts.insert(kVatAppliance, idText(record ? record->vatApplianceId : std::nullopt));
    texts.insert(kCountry, idText(record ? record->countryId : std::nullopt));
    return texts;
}

bool differs(const CompanyFormTexts &texts, const std::optional<CompanyInfo> &record)
{
    for (const CompanyTextField &field : textFields()) {
        // A member without a value and an empty one both read as an empty text, so neither counts
        // as a change against an empty field.
        QString stored = record ? ((*record).*(field.member)).value_or(QString()) : QString();
        QString shown = texts.value(QString::fromLatin1(field.name));
        // The IBAN is shown in groups of four: its spaces are no change.
        if (field.member == &CompanyInfo::bankIban) {
            // Only these local copies lose their spaces, so "AB12 3456" equals a stored "AB123456"
            // while `texts` stays as it was.
            stored.remove(QLatin1Char(' '));
            shown.remove(QLatin1Char(' '));
        }
        if (shown != stored)
            return true;
    }
    // Compared as numbers, not texts: 1500 typed over a loaded "1500.0" is no change, and an empty
    // field matches a record without a capital.
    const double loadedCapital = record ? record->capital.value_or(0.0) : 0.0;
    if (capitalValue(texts.value(kCapital)) != loadedCapital)
        return true;
    // An absent id is the empty text, so clearing a stored choice counts as a change, as does
    // making a first one.
    if (texts.value(kVatAppliance) != idText(record ? record->vatApplianceId : std::nullopt))
        return true;
    return texts.value(kCountry) != idText(record ? record->countryId : std::nullopt);
}

CompanyInfoCreate createBody(const CompanyFormTexts &texts)
{
    CompanyInfoCreate body;
    fillBody(body, texts);
    // The notices are not among the form's texts; a new record starts with both empty.
    body.legalNotice1 = QString();
    body.legalNotice2 = QString();
    return body;
}

CompanyInfoUpdate updateBody(const CompanyFormTexts &texts, const CompanyInfo &loaded)
{
    CompanyInfoUpdate body;
    fillBody(body, texts);
    // Carried over from the loaded record, so saving this form sends the notices back as they were
    // read.
    body.legalNotice1 = loaded.legalNotice1;
    body.legalNotice2 = loaded.legalNotice2;
    return body;
}

} // namespace zavo::CompanyForm
