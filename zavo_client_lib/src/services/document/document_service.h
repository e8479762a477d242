#pragma once

#include "models/document/document.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QString>

namespace zavo {

// REST client of the server resource "/Document": the mail configuration of
// each document type.
class DocumentService
{
public:
    DocumentService() = delete;

    static QFuture<ZavoResponseDTO<Document>> get(const QString &code);
    static QFuture<ZavoResponseDTO<Document>> update(qint64 id, const DocumentUpdate &body);
};

} // namespace zavo
