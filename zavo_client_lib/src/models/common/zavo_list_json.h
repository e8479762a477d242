#pragma once

// Reader and writer of ZavoList pages; for service and codec sources only.
#include "models/common/zavo_list.h"
#include "models/json/decode_budget.h"
#include "models/json/json_fwd.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace zavo::json {

namespace detail {
// "totalListCount": any JSON number, cut to a whole number.
qint64 readListCount(const nlohmann::json &page);
// "dataList": the array itself (required, never null).
const nlohmann::json &dataListOf(const nlohmann::json &page);
} // namespace detail

// Reads a page; `item` turns one JSON object into a T (and rejects anything
// else). A page that does not decode is an error, never an empty page.
template<class T, class ItemDecoder>
ZavoList<T> readZavoList(const nlohmann::json &page, ItemDecoder &&item)
{
    ZavoList<T> out;
    out.totalListCount = detail::readListCount(page);
    const nlohmann::json &items = detail::dataListOf(page);
    json::chargeRecords(items.size(), sizeof(T));
    out.dataList.reserve(qsizetype(items.size()));
    std::size_t i = 0;
    for (const nlohmann::json &element : items) {
        try {
            if (!element.is_object())
                throw DecodeError(std::string("expected an object, got ") + element.type_name());
            out.dataList.append(item(element));
        } catch (const DecodeError &e) {
            throw e.under("dataList[" + std::to_string(i) + "]");
        }
        ++i;
    }
    return out;
}

template<class T>
ZavoList<T> readZavoList(const nlohmann::json &page)
{
    return readZavoList<T>(page, [](const nlohmann::json &element) { return decode<T>(element); });
}

template<class T, class ItemEncoder>
nlohmann::ordered_json writeZavoList(const ZavoList<T> &page, ItemEncoder &&item)
{
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const T &element : page.dataList)
        items.push_back(item(element));
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["totalListCount"] = page.totalListCount;
    out["dataList"] = std::move(items);
    return out;
}

} // namespace zavo::json
