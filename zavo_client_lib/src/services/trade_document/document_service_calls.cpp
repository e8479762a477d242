/*
 * Decodes a date-time answered as a bare JSON string, reporting both kinds of bad input as
 * json::DecodeError.
 */
#include "services/trade_document/document_service_calls.h"

namespace zavo {

ZavoDateTime readServiceDateTime(const nlohmann::json &value)
{
    // Tested first because get_ref() on a null or a number would throw the JSON library's own
    // exception type instead.
    if (!value.is_string())
        throw json::DecodeError(std::string("expected a date-time string, got ")
                                + value.type_name());
    const std::string &text = value.get_ref<const std::string &>();
    const auto parsed = ZavoDateTime::parse(std::string_view(text));
    if (!parsed)
        throw json::DecodeError("not an ISO 8601 date-time: \"" + text + "\"");
    return *parsed;
}

} // namespace zavo
