#include "notifier/customer/customer_new_change_notifier.h"

#include "models/_general/form_change_notifier_codec.h"
#include "services/value_list/value_list_service.h"

#include <QFuture>

#include <memory>

ZAVO_FORM_CHANGE_NOTIFIER(zavo::CustomerCreate)

namespace zavo {

namespace {

struct LegalCategory
{
    const char *prefix;
    const char *code;
};

// Checked in this order: the first prefix the category begins with wins.
constexpr LegalCategory kLegalCategories[] = {
    {"1000", "EI"},
    {"54", "SARL"},
    {"55", "SA"},
    {"56", "SA"},
    {"57", "SAS"},
};

QFuture<std::optional<qint64>> idInList(const QString &list, const QString &code)
{
    return ValueListService::getValueList(list).then(
        [code](const ZavoResponseDTO<QList<ValueItem>> &envelope) -> std::optional<qint64> {
            if (envelope.error || !envelope.response)
                return std::nullopt; // silent: the field keeps its value
            return CustomerNewChangeNotifier::idOfCode(*envelope.response, code);
        });
}

} // namespace

CustomerNewChangeNotifier::CustomerNewChangeNotifier(QObject *parent)
    : FormChangeNotifier<CustomerCreate>(CustomerCreate::create(), parent)
{}

void CustomerNewChangeNotifier::setCountryCode(const std::optional<QString> &code)
{
    m_countryCode = code.value_or(QString());
    emit changed();
}

std::optional<QString> CustomerNewChangeNotifier::legalFormCodeOf(const QString &natureJuridique)
{
    if (natureJuridique.isEmpty())
        return std::nullopt;
    for (const LegalCategory &category : kLegalCategories)
        if (natureJuridique.startsWith(QLatin1String(category.prefix)))
            return QString::fromLatin1(category.code);
    return std::nullopt;
}

std::optional<qint64> CustomerNewChangeNotifier::idOfCode(const QList<ValueItem> &items,
                                                          const QString &code)
{
    for (const ValueItem &item : items)
        if (item.code == code)
            return item.id;
    return std::nullopt;
}

CustomerCreate CustomerNewChangeNotifier::filledFromFirm(CustomerCreate body,
                                                         const GouvFirm &firm,
                                                         std::optional<qint64> franceId,
                                                         std::optional<qint64> legalFormId)
{
    const std::optional<GouvSiege> &siege = firm.siege;
    body.siret = siege ? siege->siret.value_or(QString()) : QString();
    body.companyName = firm.nomRaisonSociale;
    if (siege) {
        const QString street = siege->streetLine();
        const QString complement = siege->complementAdresse.value_or(QString());
        if (complement.isEmpty()) {
            body.address1 = street;
        } else if (!complement.trimmed().isEmpty()) {
            body.address1 = complement;
            body.address2 = street;
        } // blanks only: the address lines stay
    }
    body.zipcode = siege ? siege->codePostal.value_or(QString()) : QString();
    body.city = siege ? siege->libelleCommune.value_or(QString()) : QString();
    if (siege && siege->codePaysEtranger.value_or(QString()).isEmpty() && franceId)
        body.countryId = franceId;
    if (legalFormCodeOf(firm.natureJuridique) && legalFormId)
        body.legalFormId = legalFormId;
    return body;
}

QFuture<void> CustomerNewChangeNotifier::updateFromGouvModel(const GouvFirm &firm)
{
    const bool domestic = firm.siege && firm.siege->codePaysEtranger.value_or(QString()).isEmpty();
    const std::optional<QString> legalCode = legalFormCodeOf(firm.natureJuridique);
    auto france = domestic ? idInList(QStringLiteral("COUNTRY"), QStringLiteral("FR"))
                           : QtFuture::makeReadyFuture(std::optional<qint64>());
    return france
        .then(this,
              [this, firm, legalCode](std::optional<qint64> franceId) {
                  auto legal = legalCode ? idInList(QStringLiteral("LEGAL_FORM"), *legalCode)
                                         : QtFuture::makeReadyFuture(std::optional<qint64>());
                  return legal.then(this, [this, firm, franceId](std::optional<qint64> legalId) {
                      if (object())
                          updateBaseObject(filledFromFirm(*object(), firm, franceId, legalId),
                                           false);
                  });
              })
        .unwrap();
}

} // namespace zavo
