#pragma once

// A large page of records decoded on several threads: its envelope once, its
// records one by one, each on the next free thread. For service sources only
// (pulls in nlohmann/json.hpp).
#include "models/json/decode_budget.h"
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
// What a page decoded by its records takes of the thread's budget, if it has
// one; given back when the page is decoded whole instead.
class PageCharges
{
public:
    PageCharges()
        : m_budget(DecodeBudget::current())
    {}
    DecodeBudget *budget() const { return m_budget; }
    void take(qint64 bytes)
    {
        if (m_budget) {
            m_taken += bytes;
            m_budget->charge(bytes);
        }
    }
    // Before the whole decode: a budget run out ends the decode, else what
    // the page took is given back.
    void giveBack()
    {
        if (!m_budget)
            return;
        if (m_budget->exceeded())
            m_budget->refuse();
        m_budget->refund(m_taken);
        m_taken = 0;
    }

private:
    DecodeBudget *m_budget;
    qint64 m_taken = 0;
};

struct PageRecords
{
    QByteArray envelope;
    std::vector<std::pair<qsizetype, qsizetype>> records;
};
// The records' places count against `charges` as they are found.
std::optional<PageRecords> splitPageRecords(QByteArrayView body, PageCharges *charges = nullptr);

// Runs work(0) ... work(count - 1), the calls spread over a few threads, and
// returns once every call has.
void runSpread(std::size_t count, const std::function<void(std::size_t)> &work);

} // namespace zavo::json::detail

namespace zavo {

// The same envelope as parseResponse<ZavoList<M>>(body). A page that does not
// decode is decoded again whole, so its error names the record and the key.
// Each record's tree is counted against the answer's budget while it is
// decoded, and each record once made.
template<class M>
ZavoResponseDTO<ZavoList<M>> parsePageInParallel(QByteArrayView body)
{
    json::detail::PageCharges charges;
    try {
        if (auto split = json::detail::splitPageRecords(body, &charges)) {
            charges.take(qint64(split->records.size())
                         * qint64(sizeof(std::optional<M>) + sizeof(M)));
            ZavoResponseDTO<ZavoList<M>> out = parseResponse<ZavoList<M>>(split->envelope);
            if (out.response && out.response->dataList.isEmpty()) {
                std::vector<std::optional<M>> records(split->records.size());
                std::atomic<bool> failed = false;
                json::DecodeBudget *budget = charges.budget();
                json::detail::runSpread(records.size(), [&](std::size_t i) {
                    if (failed)
                        return;
                    std::optional<json::DecodeBudget::Share> share;
                    if (budget)
                        share.emplace(*budget);
                    qint64 treeCost = 0;
                    try {
                        const auto [offset, length] = split->records[i];
                        const nlohmann::json record = json::parseCounted(body.sliced(offset, length),
                                                                         treeCost);
                        if (!record.is_object())
                            throw json::DecodeError("not an object");
                        records[i].emplace(json::Payload<M>::read(record));
                    } catch (...) {
                        failed = true;
                    }
                    if (budget)
                        budget->refund(treeCost);
                });
                if (!failed) {
                    out.response->dataList.reserve(qsizetype(records.size()));
                    for (std::optional<M> &record : records)
                        out.response->dataList.append(std::move(*record));
                    return out;
                }
            }
        }
    } catch (...) {
        // Decoded whole below, for the error it gives.
    }
    charges.giveBack();
    return parseResponse<ZavoList<M>>(body);
}

} // namespace zavo
