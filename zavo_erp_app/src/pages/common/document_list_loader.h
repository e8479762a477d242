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

// The load step of a list reading its pages with `search`.
template<class Filter, class T, class Search>
auto documentPages(Search search)
{
    return [search](QWidget *context, const QVariantMap &map) {
        return loadDocumentPage<Filter, T>(context, map, search);
    };
}

// The load step of a list kept to one partner: `key` = `code` is put back
// into every request map, so no chip or edit of the map drops it.
template<class Filter, class T, class Search>
auto partnerDocumentPages(QString key, std::optional<QString> code, Search search)
{
    return [key = std::move(key), code = std::move(code), search](QWidget *context,
                                                                  const QVariantMap &map) {
        QVariantMap request = map;
        if (code)
            request.insert(key, *code);
        return loadDocumentPage<Filter, T>(context, request, search);
    };
}

// The search body a document list starts from: highest code first, with the
// documents' analysis, `take` to a page.
template<class Filter>
Filter documentListFilter(int page, int take)
{
    Filter filter;
    filter.page = page;
    filter.take = take;
    filter.sortBy = {{QStringLiteral("code"), QStringLiteral("DESC")}};
    filter.withAiAnalysis = true;
    return filter;
}

} // namespace zavo
