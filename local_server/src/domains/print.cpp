// The documents the server prints: every route answers one file.
#include "domains/delivery_records.h"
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
    return optionalDate(name, optionalQuery(context, name));
}

std::optional<std::string> optionalDate(const std::string &name, std::optional<std::string> value)
{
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

namespace {

struct PrintReaders
{
    const char *path; // the path or the start of the paths it answers
    const char *rightKey;
    std::vector<std::string> alsoFor;
};

// A print shows what it prints: it needs the read right of that kind. The
// longest path that starts a route's path decides.
const PrintReaders kPrintReaders[] = {
    {"/Print/Sale/", "sale", {}},
    {"/Print/Arrival/", "arrival", {}},
    // Lot labels are printed on receipt and from the lots.
    {"/Print/Arrival/Label", "arrival", {"stock"}},
    {"/Print/Stock/", "stock", {}},
    // Preparation labels go with the sales' orders.
    {"/Print/Stock/PreparationLabel", "sale", {"stock"}},
    {"/Print/Inventory/", "stock", {}},
    {"/Print/Warehouse/", "stock", {}},
    {"/Print/Delivery/", delivery::kRightKey, delivery::kAlsoReadWith},
    {"/Print/DRM/", "settings", {}},
    {"/Print/Tariff/", "tariff", {}},
    // The customer sheet prints the customer's rates.
    {"/Print/Tariff/Customer/", "tariff", {"customer"}},
    {"/Print/Stat/", "statistics", {}},
};

Route readableAsPrinted(Route route)
{
    if (!accessUndeclared(route) || writes(route))
        return route;
    const PrintReaders *chosen = nullptr;
    for (const PrintReaders &readers : kPrintReaders)
        if (route.path.rfind(readers.path, 0) == 0
            && (!chosen || std::string(readers.path).size() > std::string(chosen->path).size()))
            chosen = &readers;
    if (!chosen)
        return route; // the engine refuses to start with a print that names nobody
    return readableWith(std::move(route), chosen->rightKey, chosen->alsoFor);
}

} // namespace

} // namespace print

Domain printDomain()
{
    Domain domain;
    domain.name = "print";
    for (auto routes : {print::saleRoutes(), print::documentRoutes(), print::reportRoutes()})
        for (auto &route : routes)
            domain.routes.push_back(print::readableAsPrinted(std::move(route)));
    return domain;
}

} // namespace zavo::server
