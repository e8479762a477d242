#include "models/government/gouv_firm.h"
#include "models/json/codec.h"

#include <QStringList>

namespace zavo {
BOOST_DESCRIBE_STRUCT(GouvSiege,
                      (),
                      (siret,
                       adresse,
                       complementAdresse,
                       numeroVoie,
                       typeVoie,
                       libelleVoie,
                       codePostal,
                       libelleCommune,
                       codePaysEtranger))
BOOST_DESCRIBE_STRUCT(GouvDirigeant, (), (nom, prenoms, qualite, typeDirigeant))
BOOST_DESCRIBE_STRUCT(GouvFirm,
                      (),
                      (nomComplet, nomRaisonSociale, natureJuridique, siege, dirigeants))

namespace {

QString joinedParts(std::initializer_list<const std::optional<QString> *> parts)
{
    QStringList texts;
    for (const auto *part : parts)
        texts.append(part->value_or(QString()));
    return texts.join(QLatin1Char(' ')).trimmed();
}

} // namespace

QString GouvSiege::streetLine() const
{
    return joinedParts({&numeroVoie, &typeVoie, &libelleVoie});
}

QString GouvSiege::townLine() const
{
    return joinedParts({&codePostal, &libelleCommune});
}

} // namespace zavo

ZAVO_JSON_CODEC(zavo::GouvSiege)
ZAVO_JSON_CODEC(zavo::GouvDirigeant)
ZAVO_JSON_CODEC(zavo::GouvFirm, all(Default))
