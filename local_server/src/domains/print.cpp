// The documents the server prints: every route answers one file.
#include "domains/domains.h"
#include "domains/print_routes.h"

namespace zavo::server {

namespace print {

printing::Wording wordingOf(const RequestContext &context)
{
    return printing::Wording{context.french};
}

std::optional<std::string> optionalQuery(const RequestContext &context, const std::string &name)
{
    if (!context.request.queryValue(name))
        return std::nullopt;
    std::string value = context.queryText(name);
    if (value.empty())
        return std::nullopt;
    return value;
}

std::optional<std::string> optionalQueryDate(const RequestContext &context, const std::string &name)
{
    std::optional<std::string> value = optionalQuery(context, name);
    if (!value)
        return value;
    std::string &date = *value;
    const auto digits = [&](std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count; ++i)
            if (i >= date.size() || date[i] < '0' || date[i] > '9')
                return false;
        return true;
    };
    if (!digits(0, 4) || date[4] != '-' || !digits(5, 2) || date[7] != '-' || !digits(8, 2))
        throw invalidRequest(name + " needs a date");
    if (date.size() > 10 && date[10] == ' ')
        date[10] = 'T';
    return value;
}

} // namespace print

Domain printDomain()
{
    Domain domain;
    domain.name = "print";
    for (auto routes : {print::saleRoutes(), print::documentRoutes(), print::reportRoutes()})
        for (auto &route : routes)
            domain.routes.push_back(std::move(route));
    return domain;
}

} // namespace zavo::server
