/*
 * Answers two status questions: a health check that is constantly true, and whether maintenance is
 * on.
 */
#include "domains/domains.h"
#include "server_state.h"

namespace zavo::server {

Domain systemDomain()
{
    Route health = customRoute(
        Verb::Get, "/_Info/Health", [](RequestContext &) { return json(true); }, Access::Open);

    Route maintenance = forEverySession(
        customRoute(Verb::Get, "/_Maintenance/IsInMaintenance", [](RequestContext &context) {
            return json(context.state.maintenance.load());
        }));
    // Lets clients still ask this while maintenance is on.
    maintenance.answersInMaintenance = true;

    return Domain{"system", {}, {health, maintenance}};
}

} // namespace zavo::server
