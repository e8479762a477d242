#pragma once

// How the credit-note and duplication screens read their answers: through
// ApiHelpers::readResponse with the red notification, keeping only what the
// screen uses.
#include "helpers/api_helpers.h"
#include "models/common/zavo_list.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace zavo {

// The number (`header`) of the document a request created.
template<class Document>
QFuture<std::optional<QString>> createdNumberOf(QWidget *context,
                                                QFuture<ZavoResponseDTO<Document>> reply)
{
    QPointer<QWidget> guard(context);
    return reply.then([guard](const ZavoResponseDTO<Document> &envelope) -> std::optional<QString> {
        const std::optional<Document> created
            = ApiHelpers::readResponse(envelope, guard.data(), false, true).result();
        if (!created)
            return std::nullopt;
        return created->header;
    });
}

// The number of records a search answered.
template<class T>
QFuture<std::optional<int>> countOf(QWidget *context, QFuture<ZavoResponseDTO<ZavoList<T>>> reply)
{
    QPointer<QWidget> guard(context);
    return reply.then([guard](const ZavoResponseDTO<ZavoList<T>> &envelope) -> std::optional<int> {
        const std::optional<ZavoList<T>> list
            = ApiHelpers::readResponse(envelope, guard.data(), false, true).result();
        if (!list)
            return std::nullopt;
        return int(list->dataList.size());
    });
}

} // namespace zavo
