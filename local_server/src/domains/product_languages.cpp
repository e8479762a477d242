#include "domains/product_languages.h"

#include "domain.h"
#include "json_values.h"
#include "server_state.h"

#include <cctype>
#include <map>

namespace zavo::server {

// The translation language a request's "Accept-Language" names, by the
// language's own name in the folder ("en" the language "English"...).
std::optional<long long> requestedLanguage(RequestContext &context)
{
    const std::string *header = context.request.header("Accept-Language");
    if (!header || header->size() < 2)
        return std::nullopt;
    static const std::map<std::string, std::vector<std::string>> names{
        {"en", {"english", "anglais"}},
        {"fr", {"français", "francais", "french"}},
        {"de", {"deutsch", "allemand", "german"}},
        {"es", {"español", "espagnol", "spanish"}},
        {"it", {"italiano", "italien", "italian"}}};
    std::string code = header->substr(0, 2);
    for (char &c : code)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    const auto wanted = names.find(code);
    if (wanted == names.end())
        return std::nullopt;
    for (const auto &language : context.state.store.all("Language")) {
        if (!memberOf(language, "name").is_string())
            continue;
        std::string name = memberAs<std::string>(language, "name");
        for (char &c : name)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        for (const auto &known : wanted->second)
            if (name == known)
                return integerValue(memberOf(language, "identifier"));
    }
    return std::nullopt;
}

// A list row in the reader's language: the translated labels replace the
// product's own where the translation has them.
void translateLabels(json &product, long long language)
{
    if (!product["productTrads"].is_array())
        return;
    for (const auto &trad : product["productTrads"]) {
        if (!trad.is_object() || trad.value("langIdentifier", json()) != json(language))
            continue;
        for (const char *key : {"label1", "label2"})
            if (trad.contains(key) && memberOf(trad, key).is_string()
                && !memberOf(trad, key).get<std::string>().empty())
                product[key] = memberOf(trad, key);
    }
}

} // namespace zavo::server
