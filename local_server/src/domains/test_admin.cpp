/*
 * Builds a domain of test switches that act on the state shared by the running server: a
 * maintenance flag, a list of faults, a clock offset and a read of the stored outbox documents.
 * The handlers that take a body check it before they touch the state, so a refused request changes
 * nothing. What they set stays in that state after the request ends, until a later call replaces
 * or clears it.
 */
#include "domains/document_json.h"
#include "domains/domains.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>

namespace zavo::server {

namespace {

json setMaintenance(RequestContext &context)
{
    // Just JSON true and false pass this test; 1 or "true" is refused.
    const json &enabled = memberOf(context.body, "enabled");
    if (!enabled.is_boolean())
        throw invalidRequest("{\"enabled\": true|false} expected");
    context.state.maintenance = enabled.get<bool>();
    return enabled;
}

json addFault(RequestContext &context)
{
    Fault fault;
    const json &path = memberOf(context.body, "path");
    if (!path.is_string() || path.get<std::string>().empty())
        throw invalidRequest("a fault needs a path pattern");
    fault.pattern = path.get<std::string>();
    // Out-of-range delays are clamped, not refused: 500000 becomes 120000 and -5 becomes 0. A
    // value that integerValue cannot read counts as 0.
    if (const json &delay = memberOf(context.body, "delayMs"); !delay.is_null())
        fault.delayMs = static_cast<int>(std::clamp(integerValue(delay).value_or(0), 0LL, 120000LL));
    if (const json &status = memberOf(context.body, "status"); !status.is_null()) {
        const auto code = integerValue(status);
        if (!code || *code < 100 || *code > 599)
            throw invalidRequest("status needs an HTTP status code");
        fault.status = static_cast<int>(*code);
    }
    if (const json &body = memberOf(context.body, "body"); body.is_string())
        fault.body = body.get<std::string>();
    // Comparing with json(true) makes an absent or non-boolean value count as false.
    fault.closeConnection = memberOf(context.body, "closeConnection") == json(true);
    if (const json &count = memberOf(context.body, "count"); !count.is_null()) {
        const auto times = integerValue(count);
        if (!times || *times < 1)
            throw invalidRequest("count needs a positive number (leave it out for until cleared)");
        // The cap comes before the narrowing to int, so 5000000 is kept as 1000000.
        fault.remaining = static_cast<int>(std::min(*times, 1000000LL));
    }
    if (const json &skip = memberOf(context.body, "skip"); !skip.is_null()) {
        const auto times = integerValue(skip);
        if (!times || *times < 0)
            throw invalidRequest("skip needs a count of requests to let through");
        fault.skip = static_cast<int>(std::min(*times, 1000000LL));
    }
    context.state.faults.add(fault);
    return true;
}

json clearFaults(RequestContext &context)
{
    context.state.faults.clear();
    return true;
}

json setClock(RequestContext &context)
{
    // The test is for a missing number, so 0 and negative offsets are accepted.
    const auto offset = integerValue(memberOf(context.body, "offsetSeconds"));
    if (!offset)
        throw invalidRequest("{\"offsetSeconds\": N} expected");
    context.state.clock.setOffsetSeconds(*offset);
    return *offset;
}

// What the mail outbox has received, oldest first.
json outbox(RequestContext &context)
{
    return json(context.state.store.all("MailOutbox"));
}

} // namespace

// Only registered with --test-admin: switches for tests, no checks at all.
Domain testAdminDomain()
{
    return Domain{"test-admin",
                  {},
                  {customRoute(Verb::Post, "/_Test/Maintenance", setMaintenance, Access::Admin),
                   customRoute(Verb::Post, "/_Test/Fault", addFault, Access::Admin),
                   customRoute(Verb::Delete, "/_Test/Fault", clearFaults, Access::Admin),
                   customRoute(Verb::Post, "/_Test/Clock", setClock, Access::Admin),
                   customRoute(Verb::Get, "/_Test/Outbox", outbox, Access::Admin)}};
}

} // namespace zavo::server
