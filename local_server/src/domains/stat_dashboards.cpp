#include "body_fields.h"
#include "domains/domains.h"
#include "domains/stat_sources.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"
#include "user_directory.h"

#include <zavo_shared/audit_vocabulary.h>

#include <set>

namespace zavo::server {

namespace {

constexpr const char *kFolders = "StatDashboardFolder";
constexpr const char *kDashboards = "StatDashboard";

const std::vector<std::string> &widgetKeys()
{
    static const std::vector<std::string> keys{
        "id", "dashboardId", "widgetType", "title", "tableSlug", "groupBy", "rawMode",
        "valueField", "valueFields", "normalize", "usePreviousPeriod", "filters",
        "gridX", "gridY", "colSpan", "rowSpan"};
    return keys;
}

ApiError refusedChange(const std::string &english, const std::string &french)
{
    return ApiError(400, "INVALID_REQUEST", english, french);
}

// A folder or a dashboard is its author's: another user may read it, only
// he or an administrator may change it.
void requireOwner(RequestContext &context, const json &stored)
{
    const auto userId = context.userId();
    if (userId
        && (integerValue(stored.value("createUser", json())) == *userId
            || users::isAdministrator(context.state, *userId)))
        return;
    throw ApiError(401,
                   "ACCESS_DENIED",
                   "Only its author or an administrator may change this.",
                   "Seul son auteur ou un administrateur peut modifier cela.",
                   "owner " + stored.value("createUser", json()).dump());
}

json folderView(const json &stored)
{
    return json{{"id", memberOf(stored, "id")},
                {"name", memberOf(stored, "name")},
                {"parentId", stored.value("parentId", json())},
                {"createDate", stored.value("createDate", json())}};
}

json dashboardView(const json &stored)
{
    json widgets = json::array();
    if (stored.contains("widgets") && memberOf(stored, "widgets").is_array())
        for (const json &widget : memberOf(stored, "widgets")) {
            json shown;
            for (const std::string &key : widgetKeys())
                shown[key] = widget.value(key, json());
            if (!shown["groupBy"].is_array())
                shown["groupBy"] = json::array();
            if (!shown["rawMode"].is_boolean())
                shown["rawMode"] = false;
            shown["dashboardId"] = memberOf(stored, "id");
            widgets.push_back(std::move(shown));
        }
    return json{{"id", memberOf(stored, "id")},
                {"folderId", stored.value("folderId", json())},
                {"name", memberOf(stored, "name")},
                {"description", stored.value("description", json())},
                {"period", stored.value("period", json())},
                {"widgets", std::move(widgets)},
                {"createDate", stored.value("createDate", json())}};
}

json storedFolder(ServerState &state, long long id)
{
    const auto folder = state.store.find(kFolders, id);
    if (!folder)
        throw recordNotFound("dashboard folder " + std::to_string(id));
    return *folder;
}

// A parent folder must exist and be at the root: folders nest two levels deep.
void checkParent(ServerState &state, const json &parentId)
{
    if (parentId.is_null())
        return;
    const auto id = integerValue(parentId);
    if (!id)
        throw invalidRequest("parentId needs a whole number");
    if (!storedFolder(state, *id)["parentId"].is_null())
        throw refusedChange("Folders nest two levels deep at most.",
                            "Les dossiers s'imbriquent sur deux niveaux au plus.");
}

std::string folderName(const json &in, const std::string &key)
{
    const std::string name = body::filledText(in, key);
    if (body::characterCount(name) > 200)
        throw invalidRequest(key + " is longer than 200 characters");
    return name;
}

json listFolders(RequestContext &context)
{
    json out = json::array();
    for (const json &folder : context.state.store.all(kFolders))
        out.push_back(folderView(folder));
    return out;
}

json createFolder(RequestContext &context)
{
    const json &in = body::object(context.body);
    json fields{{"name", folderName(in, "name")}, {"parentId", in.value("parentId", json())}};
    json created;
    context.state.database.transaction([&] {
        checkParent(context.state, fields["parentId"]);
        created = records::create(context.state,
                                  context.state.schema(kFolders),
                                  fields,
                                  context.userId());
    });
    return folderView(created);
}

json renameFolder(RequestContext &context)
{
    const json &in = body::object(context.body);
    const long long id = body::integer(in, "id");
    const std::string name = folderName(in, "newName");
    context.state.database.transaction([&] {
        requireOwner(context, storedFolder(context.state, id));
        records::update(context.state,
                        context.state.schema(kFolders),
                        json{{"id", id}, {"name", name}},
                        "id",
                        context.userId());
    });
    return true;
}

json deleteFolder(RequestContext &context)
{
    const auto id = integerValue(context.body);
    if (!id)
        throw invalidRequest("the body must be the folder's id as a whole number");
    context.state.database.transaction([&] {
        requireOwner(context, storedFolder(context.state, *id));
        if (context.state.store.exists(kFolders, "parentId", *id)
            || context.state.store.exists(kDashboards, "folderId", *id))
            throw ApiError(409,
                           "STAT_FOLDER_NOT_EMPTY",
                           "The folder still holds dashboards or folders: empty it first.",
                           "Le dossier contient encore des tableaux ou des dossiers : videz-le "
                           "d'abord.");
        records::remove(context.state, context.state.schema(kFolders), *id, context.userId());
    });
    return true;
}

// Without a folder every dashboard; with one, those filed in it or in one of
// its sub-folders: the home counts a folder card's items from this list.
json listDashboards(RequestContext &context)
{
    std::optional<std::set<long long>> folders;
    if (context.request.queryValue("folder_id")) {
        const long long folder = context.queryInteger("folder_id");
        folders = std::set<long long>{folder};
        for (const json &child : context.state.store.findBy(kFolders, "parentId", folder))
            folders->insert(memberAs<long long>(child, "id"));
    }
    json out = json::array();
    for (const json &dashboard : context.state.store.all(kDashboards)) {
        const auto in = integerValue(dashboard.value("folderId", json()));
        if (!folders || (in && folders->count(*in)))
            out.push_back(dashboardView(dashboard));
    }
    return out;
}

json storedDashboard(ServerState &state, long long id)
{
    const auto dashboard = state.store.find(kDashboards, id);
    if (!dashboard)
        throw recordNotFound("dashboard " + std::to_string(id));
    return *dashboard;
}

json dashboardById(RequestContext &context)
{
    return dashboardView(storedDashboard(context.state, context.queryInteger("id")));
}

// Each item of the list under `key`, when there is one.
template<class CheckItem>
void checkOptionalList(const json &in, const std::string &key, CheckItem checkItem)
{
    const json &list = memberOf(in, key);
    if (list.is_null())
        return;
    if (!list.is_array())
        throw invalidRequest(key + " needs a list");
    for (const json &item : list)
        checkItem(item);
}

void checkTextItem(const json &item, const std::string &key)
{
    if (!item.is_string())
        throw invalidRequest(key + " needs a list of texts");
}

// A widget as every reader decodes it: one member of another type would leave
// its dashboard, and each list of dashboards holding it, unreadable to all.
void checkWidgetShape(const json &widget)
{
    for (const char *key : {"gridX", "gridY", "colSpan", "rowSpan"})
        body::integer(widget, key);
    body::optionalText(widget, "valueField");
    body::optionalBoolean(widget, "normalize");
    body::optionalBoolean(widget, "usePreviousPeriod");
    checkOptionalList(widget, "groupBy", [](const json &path) { checkTextItem(path, "groupBy"); });
    checkOptionalList(widget, "valueFields", [](const json &field) {
        for (const char *key : {"path", "aggregator", "name", "key"})
            body::optionalText(body::object(field), key);
    });
    checkOptionalList(widget, "filters", [](const json &filter) {
        body::text(body::object(filter), "field");
        body::optionalText(filter, "op");
        checkOptionalList(filter, "values", [](const json &value) {
            checkTextItem(value, "values");
        });
    });
}

// The widget set of a save: known ids of this dashboard stay, others (0 or
// negative for new widgets) get new ids.
json widgetsOf(ServerState &state, const json &in, const json *stored)
{
    static const std::set<std::string> types{"kpi", "line", "bar", "pie", "table"};
    if (!in.contains("widgets") || !memberOf(in, "widgets").is_array())
        throw invalidRequest("widgets needs a list");
    std::set<long long> kept;
    if (stored && memberOf(*stored, "widgets").is_array())
        for (const json &widget : memberOf(*stored, "widgets"))
            if (const auto id = integerValue(widget.value("id", json())))
                kept.insert(*id);
    long long next = state.store.nextEntryId(kDashboards, "widgets");
    json out = json::array();
    for (const json &item : memberOf(in, "widgets")) {
        const json &widget = body::object(item);
        const std::string type = body::text(widget, "widgetType");
        if (!types.count(type))
            throw invalidRequest("widgetType \"" + type + "\" is not known");
        stat::requireSource(body::text(widget, "tableSlug"));
        body::text(widget, "title");
        checkWidgetShape(widget);
        json shaped;
        for (const std::string &key : widgetKeys())
            shaped[key] = widget.value(key, json());
        const auto id = integerValue(widget.value("id", json()));
        shaped["id"] = id && kept.erase(*id) ? *id : next++;
        out.push_back(std::move(shaped));
    }
    return out;
}

json dashboardFields(ServerState &state, const json &in, const json *stored)
{
    const json folder = in.value("folderId", json());
    if (!folder.is_null()) {
        const auto id = integerValue(folder);
        if (!id)
            throw invalidRequest("folderId needs a whole number");
        storedFolder(state, *id);
    }
    body::optionalText(in, "description");
    body::optionalText(in, "period");
    return json{{"folderId", folder},
                {"name", folderName(in, "name")},
                {"description", in.value("description", json())},
                {"period", in.value("period", json())},
                {"widgets", widgetsOf(state, in, stored)}};
}

json createDashboard(RequestContext &context)
{
    const json &in = body::object(context.body);
    json created;
    context.state.database.transaction([&] {
        created = records::create(context.state,
                                  context.state.schema(kDashboards),
                                  dashboardFields(context.state, in, nullptr),
                                  context.userId());
    });
    return dashboardView(created);
}

json updateDashboard(RequestContext &context)
{
    const json &in = body::object(context.body);
    const long long id = body::integer(in, "id");
    json updated;
    context.state.database.transaction([&] {
        const json stored = storedDashboard(context.state, id);
        requireOwner(context, stored);
        json change = dashboardFields(context.state, in, &stored);
        change["id"] = id;
        updated = records::update(context.state,
                                  context.state.schema(kDashboards),
                                  change,
                                  "id",
                                  context.userId());
    });
    return dashboardView(updated);
}

json deleteDashboard(RequestContext &context)
{
    const long long id = context.queryInteger("id");
    context.state.database.transaction([&] {
        requireOwner(context, storedDashboard(context.state, id));
        records::remove(context.state, context.state.schema(kDashboards), id, context.userId());
    });
    return true;
}

} // namespace

// Dashboard folders (two levels) and user-built dashboards with their widgets.
Domain statDashboardsDomain()
{
    namespace audit = zavo::shared::audit;
    CollectionSchema folders;
    folders.name = kFolders;
    folders.fields = {"id", "createDate", "createUser", "name", "parentId"};
    folders.indexedFields = {"parentId"};
    folders.auditRegion = std::string(audit::region::statistic);
    folders.auditTable = std::string(audit::table::statDashboardFolder);

    CollectionSchema dashboards;
    dashboards.name = kDashboards;
    dashboards.fields = {"id", "createDate", "createUser", "folderId", "name",
                         "description", "period", "widgets"};
    dashboards.textFields = {"name", "description"};
    dashboards.indexedFields = {"folderId"};
    dashboards.entryLists = {"widgets"};
    dashboards.auditRegion = std::string(audit::region::statistic);
    dashboards.auditTable = std::string(audit::table::statDashboard);

    return Domain{
        "statistics dashboards",
        {folders, dashboards},
        readsNeed(
            "statistics",
            {
                customRoute(Verb::Get, "/Stat/Dashboard/Folder/List", listFolders),
                requiringRight(customRoute(Verb::Post, "/Stat/Dashboard/Folder/New", createFolder),
                               "statistics",
                               "canCreate"),
                requiringRight(customRoute(Verb::Post, "/Stat/Dashboard/Folder/Rename", renameFolder),
                               "statistics",
                               "canUpdate"),
                requiringRight(customRoute(Verb::Post, "/Stat/Dashboard/Folder/Delete", deleteFolder),
                               "statistics",
                               "canDelete"),
                customRoute(Verb::Get, "/Stat/Dashboard/List", listDashboards),
                customRoute(Verb::Get, "/Stat/Dashboard/GetById", dashboardById),
                requiringRight(customRoute(Verb::Post, "/Stat/Dashboard/New", createDashboard),
                               "statistics",
                               "canCreate"),
                requiringRight(customRoute(Verb::Post, "/Stat/Dashboard/Update", updateDashboard),
                               "statistics",
                               "canUpdate"),
                requiringRight(customRoute(Verb::Post, "/Stat/Dashboard/Delete", deleteDashboard),
                               "statistics",
                               "canDelete"),
            })};
}

} // namespace zavo::server
