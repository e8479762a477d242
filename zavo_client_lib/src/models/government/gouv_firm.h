#pragma once

// The public company registry's records, as the ERP server relays them. Every
// field may be absent (an absent list is not an empty one); records compare by
// value, field by field in declaration order. Officers and elected members are
// named people: a record's text form is for tests and diagnostics, never for
// the log. Lists and the map are read-only: a record's holders read them and
// may replace a record, never edit its entries in place.
#include "models/common/read_only.h"

#include <QList>
#include <QMap>
#include <QString>

#include <cstddef>
#include <optional>

namespace zavo {

// The figures of one financial year.
struct GouvFinance
{
    std::optional<qint64> ca; // turnover
    std::optional<qint64> resultatNet;

    bool operator==(const GouvFinance &) const = default;
};

// One elected member of a local authority.
struct GouvElu
{
    std::optional<QString> nom;
    std::optional<QString> prenoms;
    std::optional<QString> anneeDeNaissance;
    std::optional<QString> fonction;
    std::optional<QString> sexe;

    bool operator==(const GouvElu &) const = default;
};

// A local authority the company is.
struct GouvCollectiviteTerritoriale
{
    std::optional<QString> codeInsee;
    std::optional<QString> code;
    std::optional<QString> niveau;
    std::optional<ReadOnly<QList<GouvElu>>> elus;

    bool operator==(const GouvCollectiviteTerritoriale &) const = default;
};

// Further facts about a company.
struct GouvComplement
{
    std::optional<GouvCollectiviteTerritoriale> collectiviteTerritoriale;
    std::optional<bool> conventionCollectiveRenseignee;
    std::optional<ReadOnly<QList<QString>>> listeIdcc;
    std::optional<bool> egaproRenseignee;
    std::optional<bool> estAssociation;
    std::optional<bool> estBio;
    std::optional<bool> estEntrepreneurIndividuel;
    std::optional<bool> estEntrepreneurSpectacle;
    std::optional<bool> estEss;
    std::optional<bool> estFiness;
    std::optional<bool> estOrganismeFormation;
    std::optional<bool> estQualiopi;
    std::optional<ReadOnly<QList<QString>>> listeIdOrganismeFormation;
    std::optional<bool> estRge;
    std::optional<bool> estSiae;
    std::optional<bool> estServicePublic;
    std::optional<bool> estSocieteMission;
    std::optional<bool> estUai;
    std::optional<QString> identifiantAssociation;
    std::optional<bool> statutBio;
    std::optional<QString> statutEntrepreneurSpectacle;
    std::optional<QString> typeSiae;

    bool operator==(const GouvComplement &) const = default;
};

// The head office of a company.
struct GouvSiege
{
    std::optional<QString> activitePrincipale;
    std::optional<QString> activitePrincipaleRegistreMetier;
    std::optional<QString> anneeTrancheEffectifSalarie;
    std::optional<QString> adresse; // the whole address on one line
    std::optional<QString> caractereEmployeur;
    std::optional<QString> cedex;
    std::optional<QString> codePaysEtranger; // set only for a head office abroad
    std::optional<QString> codePostal;
    std::optional<QString> commune;
    std::optional<QString> complementAdresse;
    std::optional<QString> dateCreation;
    std::optional<QString> dateFermeture;
    std::optional<QString> dateDebutActivite;
    std::optional<QString> dateMiseAJour;
    std::optional<QString> departement;
    std::optional<QString> distributionSpeciale;
    std::optional<bool> estSiege;
    std::optional<QString> etatAdministratif;
    std::optional<QString> geoId;
    std::optional<QString> indiceRepetition;
    std::optional<QString> latitude;
    std::optional<QString> libelleCedex;
    std::optional<QString> libelleCommune;
    std::optional<QString> libelleCommuneEtranger;
    std::optional<QString> libellePaysEtranger;
    std::optional<QString> libelleVoie;
    std::optional<ReadOnly<QList<QString>>> listeEnseignes;
    std::optional<ReadOnly<QList<QString>>> listeFiness;
    std::optional<ReadOnly<QList<QString>>> listeIdcc;
    std::optional<ReadOnly<QList<QString>>> listeIdBio;
    std::optional<ReadOnly<QList<QString>>> listeRge;
    std::optional<ReadOnly<QList<QString>>> listeUai;
    std::optional<QString> longitude;
    std::optional<QString> nomCommercial;
    std::optional<QString> numeroVoie;
    std::optional<QString> region;
    std::optional<QString> epci;
    std::optional<QString> siret;
    std::optional<QString> statutDiffusionEtablissement;
    std::optional<QString> trancheEffectifSalarie;
    std::optional<QString> typeVoie;

    // Number, way type and way name joined with single blanks, trimmed.
    QString streetLine() const;
    // Zip code and town joined with a blank, trimmed.
    QString townLine() const;

    bool operator==(const GouvSiege &) const = default;
};

// One establishment that matches the number searched for.
struct GouvEtablissement
{
    std::optional<QString> activitePrincipale;
    std::optional<QString> adresse;
    std::optional<QString> anneeTrancheEffectifSalarie;
    std::optional<bool> ancienSiege;
    std::optional<QString> caractereEmployeur;
    std::optional<QString> codePostal;
    std::optional<QString> commune;
    std::optional<QString> dateCreation;
    std::optional<QString> dateDebutActivite;
    std::optional<QString> dateFermeture;
    std::optional<QString> epci;
    std::optional<bool> estSiege;
    std::optional<QString> etatAdministratif;
    std::optional<QString> geoId;
    std::optional<QString> latitude;
    std::optional<QString> libelleCommune;
    std::optional<ReadOnly<QList<QString>>> listeEnseignes;
    std::optional<ReadOnly<QList<QString>>> listeFiness;
    std::optional<ReadOnly<QList<QString>>> listeIdcc;
    std::optional<ReadOnly<QList<QString>>> listeIdBio;
    std::optional<ReadOnly<QList<QString>>> listeRge;
    std::optional<ReadOnly<QList<QString>>> listeUai;
    std::optional<QString> longitude;
    std::optional<QString> region;
    std::optional<QString> siret;
    std::optional<QString> statutDiffusionEtablissement;
    std::optional<QString> trancheEffectifSalarie;

    bool operator==(const GouvEtablissement &) const = default;
};

// One officer of a company.
struct GouvDirigeant
{
    std::optional<QString> nom;
    std::optional<QString> prenoms;
    std::optional<QString> anneeDeNaissance;
    std::optional<QString> dateDeNaissance;
    std::optional<QString> qualite; // "Gérant", "Président"...
    std::optional<QString> nationalite;
    std::optional<QString> typeDirigeant; // "personne physique" or "personne morale"

    bool operator==(const GouvDirigeant &) const = default;
};

// A company (legal unit) as the registry describes it.
struct GouvFirm
{
    std::optional<QString> siren;
    std::optional<QString> nomComplet;
    std::optional<QString> nomRaisonSociale;
    std::optional<QString> sigle;
    std::optional<int> nombreEtablissements;
    std::optional<int> nombreEtablissementsOuverts;
    std::optional<GouvSiege> siege;
    std::optional<QString> dateCreation;
    std::optional<QString> dateFermeture;
    std::optional<QString> trancheEffectifSalarie;
    std::optional<QString> anneeTrancheEffectifSalarie;
    std::optional<QString> dateMiseAJour;
    std::optional<QString> categorieEntreprise;
    std::optional<QString> caractereEmployeur;
    std::optional<QString> anneeCategorieEntreprise;
    std::optional<QString> etatAdministratif;
    std::optional<QString> natureJuridique; // the legal category's code, "5499" for a SARL
    std::optional<QString> activitePrincipale;
    std::optional<QString> sectionActivitePrincipale;
    std::optional<QString> statutDiffusion;
    std::optional<ReadOnly<QList<GouvEtablissement>>> matchingEtablissements;
    std::optional<ReadOnly<QList<GouvDirigeant>>> dirigeants;
    std::optional<ReadOnly<QMap<QString, GouvFinance>>> finances; // keyed by financial year
    std::optional<GouvComplement> complements;

    bool operator==(const GouvFirm &) const = default;
};

QString toString(const GouvFinance &value);
QString toString(const GouvElu &value);
QString toString(const GouvCollectiviteTerritoriale &value);
QString toString(const GouvComplement &value);
QString toString(const GouvSiege &value);
QString toString(const GouvEtablissement &value);
QString toString(const GouvDirigeant &value);
QString toString(const GouvFirm &value);

// Hashes that agree with the records' equality.
std::size_t qHash(const GouvFinance &value, std::size_t seed = 0);
std::size_t qHash(const GouvElu &value, std::size_t seed = 0);
std::size_t qHash(const GouvCollectiviteTerritoriale &value, std::size_t seed = 0);
std::size_t qHash(const GouvComplement &value, std::size_t seed = 0);
std::size_t qHash(const GouvSiege &value, std::size_t seed = 0);
std::size_t qHash(const GouvEtablissement &value, std::size_t seed = 0);
std::size_t qHash(const GouvDirigeant &value, std::size_t seed = 0);
std::size_t qHash(const GouvFirm &value, std::size_t seed = 0);

} // namespace zavo
