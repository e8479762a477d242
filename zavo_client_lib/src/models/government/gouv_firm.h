#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// The head office of a company in the public company registry.
struct GouvSiege
{
    std::optional<QString> siret;
    std::optional<QString> adresse; // the whole address on one line
    std::optional<QString> complementAdresse;
    std::optional<QString> numeroVoie;
    std::optional<QString> typeVoie;
    std::optional<QString> libelleVoie;
    std::optional<QString> codePostal;
    std::optional<QString> libelleCommune;
    std::optional<QString> codePaysEtranger; // set only for a head office abroad

    // Number, way type and way name joined with single blanks, trimmed.
    QString streetLine() const;
    // Zip code and town joined with a blank, trimmed.
    QString townLine() const;

    bool operator==(const GouvSiege &) const = default;
};

// One officer of a company.
struct GouvDirigeant
{
    std::optional<QString> nom;
    std::optional<QString> prenoms;
    std::optional<QString> qualite;       // "Gérant", "Président"...
    std::optional<QString> typeDirigeant; // "personne physique" or "personne morale"

    bool operator==(const GouvDirigeant &) const = default;
};

// A company as the registry describes it.
struct GouvFirm
{
    QString nomComplet;
    QString nomRaisonSociale;
    QString natureJuridique; // the legal category's code, "5499" for a SARL
    std::optional<GouvSiege> siege;
    std::optional<QList<GouvDirigeant>> dirigeants;

    bool operator==(const GouvFirm &) const = default;
};

QString toString(const GouvSiege &value);
QString toString(const GouvDirigeant &value);
QString toString(const GouvFirm &value);

} // namespace zavo
