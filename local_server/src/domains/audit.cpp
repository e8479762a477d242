#include "domains/domains.h"

#include "audit_trail.h"

namespace zavo::server {

namespace {

Handler searchIn(std::optional<std::string> region)
{
    return [region](RequestContext &context) { return audit::search(context.state, context.body, region, std::nullopt); };
}

json searchValueList(RequestContext &context)
{
    return audit::search(context.state, context.body, std::nullopt, context.queryText("code"));
}

} // namespace

// The change history, read page by page; events are written by the engine on
// every generic change and by the handlers that change records themselves.
Domain auditDomain()
{
    return Domain{"audit",
                  {audit::eventSchema()},
                  {customRoute(Verb::Post, "/Audit/Search", searchIn(std::nullopt)),
                   customRoute(Verb::Post, "/Audit/Sale/Search", searchIn("sale")),
                   customRoute(Verb::Post, "/Audit/Arrival/Search", searchIn("arrival")),
                   customRoute(Verb::Post, "/Audit/Inventory/Search", searchIn("inventory")),
                   customRoute(Verb::Post, "/Audit/Movement/Search", searchIn("movement")),
                   customRoute(Verb::Post, "/Audit/ValueList/Search", searchValueList)}};
}

} // namespace zavo::server
