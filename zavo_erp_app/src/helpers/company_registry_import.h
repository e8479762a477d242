#pragma once

// What a creation wizard takes from a company of the public registry: the
// SIRET, the registered name, the head office's address, the country "FR"
// for a head office in France and the legal form matching the company's
// legal category. Shared by the customer and supplier wizards, whose bodies
// carry the same field names.
#include "models/government/gouv_firm.h"
#include "models/value_list/value_item.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <optional>

namespace zavo::companyRegistry {

// The identifiers found in the value lists for a company.
struct FirmIds
{
    std::optional<qint64> france;    // the country "FR"
    std::optional<qint64> legalForm; // the legal form of its category
};

// The legal-form code of a registry legal category ("5499" -> "SARL"), none
// when the category has no equivalent.
std::optional<QString> legalFormCodeOf(const QString &natureJuridique);
// The identifier of the first item coded `code`.
std::optional<qint64> idOfCode(const QList<ValueItem> &items, const QString &code);
// Reads the lists "COUNTRY" (head office in France only) and "LEGAL_FORM"
// (a known category only); an unreadable list gives no identifier.
QFuture<FirmIds> lookUpIds(const GouvFirm &firm);

// The body with the company's values. The address lines: with a complement,
// line 1 is the complement and line 2 the street; without one, line 1 is the
// street and line 2 stays; a complement of blanks leaves both.
template<class Body>
Body filledFromFirm(Body body, const GouvFirm &firm, const FirmIds &ids)
{
    const std::optional<GouvSiege> &siege = firm.siege;
    body.siret = siege ? siege->siret.value_or(QString()) : QString();
    body.companyName = firm.nomRaisonSociale.value_or(QString());
    if (siege) {
        const QString street = siege->streetLine();
        const QString complement = siege->complementAdresse.value_or(QString());
        if (complement.isEmpty()) {
            body.address1 = street;
        } else if (!complement.trimmed().isEmpty()) {
            body.address1 = complement;
            body.address2 = street;
        }
    }
    body.zipcode = siege ? siege->codePostal.value_or(QString()) : QString();
    body.city = siege ? siege->libelleCommune.value_or(QString()) : QString();
    if (siege && siege->codePaysEtranger.value_or(QString()).isEmpty() && ids.france)
        body.countryId = ids.france;
    if (legalFormCodeOf(firm.natureJuridique.value_or(QString())) && ids.legalForm)
        body.legalFormId = ids.legalForm;
    return body;
}

} // namespace zavo::companyRegistry
