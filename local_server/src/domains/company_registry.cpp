// A stand-in for the public company registry: a table of companies in the
// registry's own record shape (identity, head office, officers, yearly
// figures, further facts), one row per establishment, searched by SIRET, by
// SIREN (every establishment of the company) or by name. Each answer lists
// the establishments that match the number asked for.
#include "document_store.h"
#include "domains/domains.h"
#include "server_state.h"

#include <algorithm>
#include <cctype>

namespace zavo::server {

namespace {

const char *kFirms = "GouvFirm";

bool registryAllDigits(const std::string &text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isdigit(c);
    });
}

std::string registryTrimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string registryHeadOfficeSiret(const json &firm)
{
    const json siege = firm.value("siege", json());
    if (!siege.is_object())
        return {};
    const json siret = siege.value("siret", json());
    return siret.is_string() ? siret.get<std::string>() : std::string();
}

bool registryNameHolds(const json &firm, const std::string &lowerNeedle)
{
    for (const char *key : {"nomComplet", "nomRaisonSociale"}) {
        const json name = firm.value(key, json());
        if (name.is_string()
            && lowerAscii(name.get<std::string>()).find(lowerNeedle) != std::string::npos)
            return true;
    }
    return false;
}

json registryPublicRecord(json firm)
{
    firm.erase("id");
    return firm;
}

// The establishment's own facts, in the registry's order, taken from the
// row's head-office record; a key the head office lacks is null.
json registryEstablishment(const json &firm)
{
    static const char *const kKeys[] = {"activitePrincipale",
                                        "adresse",
                                        "anneeTrancheEffectifSalarie",
                                        "ancienSiege",
                                        "caractereEmployeur",
                                        "codePostal",
                                        "commune",
                                        "dateCreation",
                                        "dateDebutActivite",
                                        "dateFermeture",
                                        "epci",
                                        "estSiege",
                                        "etatAdministratif",
                                        "geoId",
                                        "latitude",
                                        "libelleCommune",
                                        "listeEnseignes",
                                        "listeFiness",
                                        "listeIdcc",
                                        "listeIdBio",
                                        "listeRge",
                                        "listeUai",
                                        "longitude",
                                        "region",
                                        "siret",
                                        "statutDiffusionEtablissement",
                                        "trancheEffectifSalarie"};
    const json siege = firm.value("siege", json());
    json establishment = json::object();
    if (!siege.is_object())
        return establishment;
    for (const char *key : kKeys)
        establishment[key] = siege.value(key, json());
    return establishment;
}

// The establishments of the firm's company whose SIRET starts with `prefix`
// (the whole SIRET, a SIREN, or the firm's own SIRET for a name search).
json registryMatchingEstablishments(ServerState &state, const std::string &prefix)
{
    json matching = json::array();
    for (const auto &row : state.store.all(kFirms)) {
        const std::string siret = registryHeadOfficeSiret(row);
        if (!prefix.empty() && siret.rfind(prefix, 0) == 0)
            matching.push_back(registryEstablishment(row));
    }
    return matching;
}

// A registration number finds the establishments it names: a full SIRET (14
// digits) its own, a shorter run of digits (a SIREN) every establishment
// whose SIRET starts with it. Any other text is a piece of the company's name.
json registryMatches(ServerState &state, const std::string &asked)
{
    const std::string text = registryTrimmed(asked);
    json found = json::array();
    if (text.empty())
        return found;
    const bool number = registryAllDigits(text);
    const std::string needle = lowerAscii(text);
    for (const auto &firm : state.store.all(kFirms)) {
        const std::string siret = registryHeadOfficeSiret(firm);
        const bool hit = number ? (text.size() >= 14 ? siret == text : siret.rfind(text, 0) == 0)
                                : registryNameHolds(firm, needle);
        if (!hit)
            continue;
        json record = registryPublicRecord(firm);
        record["matchingEtablissements"]
            = registryMatchingEstablishments(state, number ? text.substr(0, 14) : siret);
        found.push_back(std::move(record));
    }
    return found;
}

json searchFromSiret(RequestContext &context)
{
    return registryMatches(context.state, context.queryText("siret"));
}

json searchFromName(RequestContext &context)
{
    const std::string name = registryTrimmed(context.queryText("name"));
    if (registryAllDigits(name))
        return json::array(); // a name, not a number
    return registryMatches(context.state, name);
}

} // namespace

Domain companyRegistryDomain()
{
    CollectionSchema firms;
    firms.name = kFirms;
    firms.fields = {"id",
                    "siren",
                    "nomComplet",
                    "nomRaisonSociale",
                    "sigle",
                    "nombreEtablissements",
                    "nombreEtablissementsOuverts",
                    "siege",
                    "dateCreation",
                    "dateFermeture",
                    "trancheEffectifSalarie",
                    "anneeTrancheEffectifSalarie",
                    "dateMiseAJour",
                    "categorieEntreprise",
                    "caractereEmployeur",
                    "anneeCategorieEntreprise",
                    "etatAdministratif",
                    "natureJuridique",
                    "activitePrincipale",
                    "sectionActivitePrincipale",
                    "statutDiffusion",
                    "matchingEtablissements",
                    "dirigeants",
                    "finances",
                    "complements"};
    return Domain{"company_registry",
                  {firms},
                  readsForEverySession(
                      {customRoute(Verb::Get, "/Government/SearchFromSiret", searchFromSiret),
                       customRoute(Verb::Get, "/Government/SearchFromName", searchFromName)})};
}

} // namespace zavo::server
