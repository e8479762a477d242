#pragma once

#include "models/government/gouv_firm.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// REST client of the server resource "/Government": look-ups in the public
// company registry, answered by the ERP server.
class GouvernmentService
{
public:
    GouvernmentService() = delete;

    // The companies matching a SIRET (the establishment asked for) or a SIREN
    // (every establishment of the company); possibly none. The number is
    // trimmed and its blanks removed; anything but nine or fourteen digits is
    // refused without asking the server (code "GOUV_SIRET_INVALID").
    static QFuture<ZavoResponseDTO<QList<GouvFirm>>> getCompanyFromSiret(const QString &siret);
    // `text` trimmed and without blanks when nine or fourteen digits remain.
    static std::optional<QString> registryNumber(const QString &text);
    // The companies whose name holds the text; possibly none.
    static QFuture<ZavoResponseDTO<QList<GouvFirm>>> getCompanyFromName(const QString &name);
};

} // namespace zavo
