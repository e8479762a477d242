#pragma once

// The load step of a document list: its request map read back as the search
// body, the search sent, the answer read with a red notification on error.
#include "helpers/api_helpers.h"
#include "helpers/filter_map_codec.h"
#include "models/common/zavo_list.h"

#include <QDebug>
#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <optional>

namespace zavo {

template<class Filter, class T, class Search>
QFuture<std::optional<ZavoList<T>>> loadDocumentPage(QWidget *context,
                                                     const QVariantMap &map,
                                                     Search search)
{
    Filter filter;
    try {
        filter = decodeFilterMap<Filter>(map);
    } catch (const std::exception &error) {
        // The list's own maps always decode; a page that edits it wrongly loads nothing.
        qWarning().noquote() << "List request map does not decode:" << error.what();
        return QtFuture::makeReadyFuture(std::optional<ZavoList<T>>());
    }
    QPointer<QWidget> guard(context);
    return search(filter).then([guard](const ZavoResponseDTO<ZavoList<T>> &envelope) {
        return ApiHelpers::readResponse(envelope, guard.data(), false, true).result();
    });
}

} // namespace zavo
