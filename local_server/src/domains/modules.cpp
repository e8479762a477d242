#include "domains/domains.h"
#include "server_state.h"

namespace zavo::server {

namespace {

const char *kModules = "Module";

// One record of the installed optional modules; a module not installed is
// null, and so is every module of a folder without the record.
json installedModules(RequestContext &context)
{
    const CollectionSchema &schema = context.state.schema(kModules);
    auto all = context.state.store.all(kModules);
    json modules = json::object();
    for (const auto &field : schema.fields)
        if (field != "id")
            modules[field] = all.empty() ? json() : all.front().value(field, json());
    return modules;
}

} // namespace

Domain modulesDomain()
{
    CollectionSchema modules;
    modules.name = kModules;
    modules.fields = {"id", "fish", "alcohol", "customs", "supplyInput", "meat", "b2b", "quadra"};
    return Domain{"modules",
                  {modules},
                  {customRoute(Verb::Get, "/Module/GetAll", installedModules)}};
}

} // namespace zavo::server
