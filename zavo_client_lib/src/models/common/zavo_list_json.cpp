/*
 * Checks the two keys of a result page before readZavoList() decodes its records, throwing a
 * DecodeError that names the faulty key.
 */
#include "models/common/zavo_list_json.h"

namespace zavo::json::detail {

qint64 readListCount(const nlohmann::json &page)
{
    if (!page.is_object())
        throw DecodeError(std::string("expected an object, got ") + page.type_name());
    const auto it = page.find("totalListCount");
    if (it == page.end())
        throw DecodeError("totalListCount", "missing");
    if (it->is_number_integer()) {
        // An unsigned value can exceed qint64 and would wrap to a negative count:
        // 9223372036854775808 is refused, one less passes.
        if (it->is_number_unsigned()
            && it->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max()))
            throw DecodeError("totalListCount", "whole number out of range");
        return it->get<qint64>();
    }
    if (it->is_number_float()) {
        // The fraction is cut toward zero, so 12.9 gives 12.
        const double v = std::trunc(it->get<double>());
        // The upper bound is exclusive because 2^63 itself does not fit, and converting it would
        // be undefined.
        if (!std::isfinite(v) || v < -0x1p63 || v >= 0x1p63)
            throw DecodeError("totalListCount", "whole number out of range");
        return qint64(v);
    }
    throw DecodeError("totalListCount",
                      it->is_null() ? std::string("null")
                                    : std::string("expected a number, got ") + it->type_name());
}

const nlohmann::json &dataListOf(const nlohmann::json &page)
{
    const auto it = page.find("dataList");
    if (it == page.end())
        throw DecodeError("dataList", "missing");
    if (it->is_null())
        throw DecodeError("dataList", "null");
    if (!it->is_array())
        throw DecodeError("dataList", std::string("expected an array, got ") + it->type_name());
    // The reference points into the page, which must outlive it.
    return *it;
}

} // namespace zavo::json::detail
