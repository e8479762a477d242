#pragma once

#include "models/eu_nomenclature/eu_nomenclature_node.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>

namespace zavo {

// REST client of the EU combined nomenclature ("/EuNomenclature").
class EuNomenclatureService
{
public:
    EuNomenclatureService() = delete;

    // The whole tree in one request: the root nodes, each with its sub-tree.
    static QFuture<ZavoResponseDTO<QList<EuNomenclatureNode>>> getTree();
};

} // namespace zavo
