#pragma once

#include "models/government/gouv_firm.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>
#include <QString>

namespace zavo {

// REST client of the server resource "/Government": look-ups in the public
// company registry, answered by the ERP server.
class GouvernmentService
{
public:
    GouvernmentService() = delete;

    // The establishments with that SIRET (or, for a SIREN, every establishment
    // of the company); possibly none.
    static QFuture<ZavoResponseDTO<QList<GouvFirm>>> getCompanyFromSiret(const QString &siret);
    // The companies whose name holds the text; possibly none.
    static QFuture<ZavoResponseDTO<QList<GouvFirm>>> getCompanyFromName(const QString &name);
};

} // namespace zavo
