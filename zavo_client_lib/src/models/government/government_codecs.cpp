/*
 * Describes the company registry's records once and uses the lists twice, for the JSON codecs and
 * for the hashes. A record's hash starts from its type name and folds in the described fields one
 * by one, going down through optionals, read-only lists, maps and nested records by way of the
 * registryHashOf overloads. The nested records come back through the public qHash functions, which
 * the macro at the end defines. The two address lines of a head office are also built here.
 */
#include "models/government/gouv_firm.h"
#include "models/json/codec.h"

#include <QHashFunctions>
#include <QStringList>

#include <boost/mp11/algorithm.hpp>

namespace zavo {
// The order of the names is the order in which registryRecordHash folds the fields. A field added
// to a struct but left out of its list still counts in the defaulted equality but not in the hash:
// equal records go on hashing alike, while records that differ only in that field collide. Keep
// each list in step with the header.
BOOST_DESCRIBE_STRUCT(GouvFinance, (), (ca, resultatNet))
BOOST_DESCRIBE_STRUCT(GouvElu, (), (nom, prenoms, anneeDeNaissance, fonction, sexe))
BOOST_DESCRIBE_STRUCT(GouvCollectiviteTerritoriale, (), (codeInsee, code, niveau, elus))
BOOST_DESCRIBE_STRUCT(GouvComplement,
                      (),
                      (collectiviteTerritoriale,
                       conventionCollectiveRenseignee,
                       listeIdcc,
                       egaproRenseignee,
                       estAssociation,
                       estBio,
                       estEntrepreneurIndividuel,
                       estEntrepreneurSpectacle,
                       estEss,
                       estFiness,
                       estOrganismeFormation,
                       estQualiopi,
                       listeIdOrganismeFormation,
                       estRge,
                       estSiae,
                       estServicePublic,
                       estSocieteMission,
                       estUai,
                       identifiantAssociation,
                       statutBio,
                       statutEntrepreneurSpectacle,
                       typeSiae))
BOOST_DESCRIBE_STRUCT(GouvSiege,
                      (),
                      (activitePrincipale,
                       activitePrincipaleRegistreMetier,
                       anneeTrancheEffectifSalarie,
                       adresse,
                       caractereEmployeur,
                       cedex,
                       codePaysEtranger,
                       codePostal,
                       commune,
                       complementAdresse,
                       dateCreation,
                       dateFermeture,
                       dateDebutActivite,
                       dateMiseAJour,
                       departement,
                       distributionSpeciale,
                       estSiege,
                       etatAdministratif,
                       geoId,
                       indiceRepetition,
                       latitude,
                       libelleCedex,
                       libelleCommune,
                       libelleCommuneEtranger,
                       libellePaysEtranger,
                       libelleVoie,
                       listeEnseignes,
                       listeFiness,
                       listeIdcc,
                       listeIdBio,
                       listeRge,
                       listeUai,
                       longitude,
                       nomCommercial,
                       numeroVoie,
                       region,
                       epci,
                       siret,
                       statutDiffusionEtablissement,
                       trancheEffectifSalarie,
                       typeVoie))
BOOST_DESCRIBE_STRUCT(GouvEtablissement,
                      (),
                      (activitePrincipale,
                       adresse,
                       anneeTrancheEffectifSalarie,
                       ancienSiege,
                       caractereEmployeur,
                       codePostal,
                       commune,
                       dateCreation,
                       dateDebutActivite,
                       dateFermeture,
                       epci,
                       estSiege,
                       etatAdministratif,
                       geoId,
                       latitude,
                       libelleCommune,
                       listeEnseignes,
                       listeFiness,
                       listeIdcc,
                       listeIdBio,
                       listeRge,
                       listeUai,
                       longitude,
                       region,
                       siret,
                       statutDiffusionEtablissement,
                       trancheEffectifSalarie))
BOOST_DESCRIBE_STRUCT(GouvDirigeant,
                      (),
                      (nom,
                       prenoms,
                       anneeDeNaissance,
                       dateDeNaissance,
                       qualite,
                       nationalite,
                       typeDirigeant))
BOOST_DESCRIBE_STRUCT(GouvFirm,
                      (),
                      (siren,
                       nomComplet,
                       nomRaisonSociale,
                       sigle,
                       nombreEtablissements,
                       nombreEtablissementsOuverts,
                       siege,
                       dateCreation,
                       dateFermeture,
                       trancheEffectifSalarie,
                       anneeTrancheEffectifSalarie,
                       dateMiseAJour,
                       categorieEntreprise,
                       caractereEmployeur,
                       anneeCategorieEntreprise,
                       etatAdministratif,
                       natureJuridique,
                       activitePrincipale,
                       sectionActivitePrincipale,
                       statutDiffusion,
                       matchingEtablissements,
                       dirigeants,
                       finances,
                       complements))

namespace {

// Takes pointers so that the optionals are not copied into the initializer list. An absent part
// joins as empty text, and the trim removes the blank it leaves at either end: absent, "RUE", "DU
// PORT" joins to " RUE DU PORT" and gives "RUE DU PORT". With every part absent the result is
// empty.
QString registryJoinedParts(std::initializer_list<const std::optional<QString> *> parts)
{
    QStringList texts;
    for (const auto *part : parts)
        texts.append(part->value_or(QString()));
    return texts.join(QLatin1Char(' ')).trimmed();
}

// Field hashes in declaration order; an absent value hashes apart from any
// present one, and a list hashes its elements in order. A map is walked in
// key order, which its equality does not depend on.
std::size_t registryHashOf(const QString &value, std::size_t seed)
{
    // Found through QString's own global namespace. The overloads below for bool, int and qint64
    // must write ::qHash, because built-in types bring no namespace to the lookup and the qHash
    // functions of zavo hide the global ones.
    return qHash(value, seed);
}
std::size_t registryHashOf(bool value, std::size_t seed)
{
    return ::qHash(value, seed);
}
std::size_t registryHashOf(int value, std::size_t seed)
{
    return ::qHash(value, seed);
}
std::size_t registryHashOf(qint64 value, std::size_t seed)
{
    return ::qHash(value, seed);
}
// Takes the nested records, such as the GouvSiege in a GouvFirm. The constraint keeps out types
// that have no zavo::qHash, which leaves the containers and optionals to their own overloads. The
// header's declarations are enough at this point; the definitions follow at the end.
template<class T>
requires std::is_class_v<T> && requires(const T &v) { zavo::qHash(v, std::size_t()); }
std::size_t registryHashOf(const T &value, std::size_t seed)
{
    return zavo::qHash(value, seed);
}
// The overloads stand from the inside out: plain values, records, lists and maps, ReadOnly, then
// optional. Each template calls registryHashOf on what it holds and sees only the overloads
// declared above it, so a new one has to go before the templates that need it.
template<class T>
std::size_t registryHashOf(const QList<T> &values, std::size_t seed)
{
    QtPrivate::QHashCombine combine;
    // The size goes in first, so even an empty list moves the seed.
    seed = combine(seed, std::size_t(values.size()));
    for (const T &value : values)
        seed = combine(seed, registryHashOf(value, 0));
    return seed;
}
template<class T>
std::size_t registryHashOf(const QMap<QString, T> &values, std::size_t seed)
{
    QtPrivate::QHashCombine combine;
    // Each entry folds in its key, then its value. QMap iterates in ascending key order, so two
    // equal maps give the same sequence whatever the order of insertion.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        seed = combine(combine(seed, qHash(it.key(), 0)), registryHashOf(it.value(), 0));
    return seed;
}
// The wrapper adds nothing to the hash: the seed passes unchanged to the list or map inside.
template<class C>
std::size_t registryHashOf(const ReadOnly<C> &values, std::size_t seed)
{
    return registryHashOf(values.contents(), seed);
}
template<class T>
std::size_t registryHashOf(const std::optional<T> &value, std::size_t seed)
{
    QtPrivate::QHashCombine combine;
    // Both branches move the seed, so a field's position counts: the same text in nom with prenoms
    // absent, or the other way round, takes a different path through the seed. An absent value
    // folds in a plain 0, a present one its hash under seed 1.
    return value ? combine(seed, registryHashOf(*value, 1)) : combine(seed, std::size_t(0));
}

template<class T>
std::size_t registryRecordHash(const T &record, std::size_t seed)
{
    QtPrivate::QHashCombine combine;
    // The type name keeps records of different types with like contents from starting on the same
    // seed.
    seed = combine(seed, qHash(json::TypeName<T>::name(), 0));
    using Members = boost::describe::describe_members<T, boost::describe::mod_public>;
    // Visits one descriptor per listed public field; member.pointer is the pointer to member that
    // picks the field out of the record. The lambda changes the captured seed, so each field's
    // hash builds on those before it.
    boost::mp11::mp_for_each<Members>(
        [&](auto member) { seed = combine(seed, registryHashOf(record.*member.pointer, 0)); });
    return seed;
}

} // namespace

// For example "12", "RUE", "DU PORT" gives "12 RUE DU PORT".
QString GouvSiege::streetLine() const
{
    return registryJoinedParts({&numeroVoie, &typeVoie, &libelleVoie});
}

// The town is taken from libelleCommune; the separate commune field plays no part.
QString GouvSiege::townLine() const
{
    return registryJoinedParts({&codePostal, &libelleCommune});
}


} // namespace zavo

// The two figures here and the two establishment counts of GouvFirm are the only whole numbers in
// these records, hence the only fields with Truncate. A resultatNet of -3.9 is read as -3. No
// field is given Default, in keeping with the rule that an absent list is not an empty one.
ZAVO_JSON_CODEC(zavo::GouvFinance, all(Truncate))
ZAVO_JSON_CODEC(zavo::GouvElu)
ZAVO_JSON_CODEC(zavo::GouvCollectiviteTerritoriale)
ZAVO_JSON_CODEC(zavo::GouvComplement)
ZAVO_JSON_CODEC(zavo::GouvSiege)
ZAVO_JSON_CODEC(zavo::GouvEtablissement)
ZAVO_JSON_CODEC(zavo::GouvDirigeant)
ZAVO_JSON_CODEC(zavo::GouvFirm,
                on(Truncate, &GouvFirm::nombreEtablissements, &GouvFirm::nombreEtablissementsOuverts))

namespace zavo {

// Defines the functions declared in the header, so it must expand in zavo itself and not in the
// unnamed namespace. The default seed of 0 stays in the header, since a default argument may not
// be given twice.
#define ZAVO_REGISTRY_HASH(T) \
    std::size_t qHash(const T &value, std::size_t seed) \
    { \
        return registryRecordHash(value, seed); \
    }
// A new record needs a line here as well as its field list, its codec and its declaration in the
// header.
ZAVO_REGISTRY_HASH(GouvFinance)
ZAVO_REGISTRY_HASH(GouvElu)
ZAVO_REGISTRY_HASH(GouvCollectiviteTerritoriale)
ZAVO_REGISTRY_HASH(GouvComplement)
ZAVO_REGISTRY_HASH(GouvSiege)
ZAVO_REGISTRY_HASH(GouvEtablissement)
ZAVO_REGISTRY_HASH(GouvDirigeant)
ZAVO_REGISTRY_HASH(GouvFirm)
#undef ZAVO_REGISTRY_HASH

} // namespace zavo
