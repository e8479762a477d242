#pragma once

// A large page of records decoded on several threads: its envelope once, its
// records one by one, each on the next free thread. For service sources only
// (pulls in nlohmann/json.hpp).
#include "models/zavo_dto/zavo_response_dto_json.h"

#include <QByteArray>
#include <QByteArrayView>

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zavo::json::detail {

// The envelope of a page with an empty "dataList", and where each record of
// the list lies in the text (offset, length). Only for the plain form
// {"response": {..., "dataList": [...]}, ...}: anything else (escaped or
// repeated keys, nesting near the parser's limit, text that does not scan)
// is nullopt and the page is decoded whole.
struct PageRecords
{
    QByteArray envelope;
    std::vector<std::pair<qsizetype, qsizetype>> records;
};
std::optional<PageRecords> splitPageRecords(QByteArrayView body);

// Runs work(0) ... work(count - 1), the calls spread over a few threads, and
// returns once every call has.
void runSpread(std::size_t count, const std::function<void(std::size_t)> &work);

} // namespace zavo::json::detail

namespace zavo {

// The same envelope as parseResponse<ZavoList<M>>(body). A page that does not
// decode is decoded again whole, so its error names the record and the key.
template<class M>
ZavoResponseDTO<ZavoList<M>> parsePageInParallel(QByteArrayView body)
{
    if (auto split = json::detail::splitPageRecords(body)) {
        try {
            ZavoResponseDTO<ZavoList<M>> out = parseResponse<ZavoList<M>>(split->envelope);
            if (out.response && out.response->dataList.isEmpty()) {
                std::vector<std::optional<M>> records(split->records.size());
                std::atomic<bool> failed = false;
                json::detail::runSpread(records.size(), [&](std::size_t i) {
                    if (failed)
                        return;
                    try {
                        const auto [offset, length] = split->records[i];
                        const nlohmann::json record = json::parse(body.sliced(offset, length));
                        if (!record.is_object())
                            throw json::DecodeError("not an object");
                        records[i].emplace(json::Payload<M>::read(record));
                    } catch (...) {
                        failed = true;
                    }
                });
                if (!failed) {
                    out.response->dataList.reserve(qsizetype(records.size()));
                    for (std::optional<M> &record : records)
                        out.response->dataList.append(std::move(*record));
                    return out;
                }
            }
        } catch (...) {
            // Decoded whole below, for the error it gives.
        }
    }
    return parseResponse<ZavoList<M>>(body);
}

} // namespace zavo
