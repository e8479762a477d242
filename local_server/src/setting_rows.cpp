#include "setting_rows.h"

#include "server_state.h"

namespace zavo::server {

std::optional<std::string> settingText(ServerState &state, const std::string &key)
{
    for (const auto &row : state.store.all("Configuration")) {
        if (row.value("key", nlohmann::json()) != key)
            continue;
        const nlohmann::json value = row.value("value", nlohmann::json());
        return value.is_string() ? std::optional<std::string>(value.get<std::string>())
                                 : std::nullopt;
    }
    return std::nullopt;
}

std::string settingTextOr(ServerState &state, const std::string &key, const std::string &fallback)
{
    const std::optional<std::string> text = settingText(state, key);
    return text && !text->empty() ? *text : fallback;
}

std::optional<long long> settingWholeNumber(ServerState &state, const std::string &key)
{
    const std::optional<std::string> text = settingText(state, key);
    if (!text || text->empty() || text->size() > 9
        || text->find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(*text);
}

} // namespace zavo::server
