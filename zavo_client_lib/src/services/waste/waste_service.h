#pragma once

#include "models/common/zavo_list.h"
#include "models/waste/waste_declaration.h"
#include "models/waste/waste_declaration_bodies.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of the server resource "/Waste/Declaration": search, read,
// create, update (status, remark and the complete list of lines) and delete.
// Each operation sends one request and never throws.
class WasteService
{
public:
    WasteService() = delete;

    static QFuture<ZavoResponseDTO<ZavoList<WasteDeclaration>>> searchDeclarations(
        const WasteDeclarationFilters &filters);
    static QFuture<ZavoResponseDTO<WasteDeclaration>> getDeclarationById(qint64 id);
    static QFuture<ZavoResponseDTO<WasteDeclaration>> createDeclaration(
        const WasteDeclarationCreate &create);
    static QFuture<ZavoResponseDTO<WasteDeclaration>> updateDeclaration(
        const WasteDeclarationUpdate &update);
    // The identifier goes twice: in the query and as the bare-number body.
    static QFuture<ZavoResponseDTO<bool>> deleteDeclaration(qint64 id);
};

} // namespace zavo
