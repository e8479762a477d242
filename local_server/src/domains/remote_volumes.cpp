// File stores the server opens for import tasks. The account's password is
// kept only as a salted digest here (this server never logs in anywhere)
// and is never sent back.
#include "body_fields.h"
#include "credential.h"
#include "document_store.h"
#include "domains/domains.h"
#include "domains/paged_list.h"
#include "domains/volume_folders.h"
#include "iso_time.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <algorithm>
#include <chrono>
#include <fstream>

namespace zavo::server {

namespace {

const std::vector<std::string> kProtocols = {"LOCAL", "SFTP"};

const CollectionSchema &volumeSchema(ServerState &state)
{
    return state.schema("RemoteVolume");
}

json readable(const CollectionSchema &schema, const json &stored)
{
    json view = records::publicView(schema, stored);
    view["password"] = nullptr;
    return view;
}

std::optional<std::string> optionalText(const json &body, const char *key)
{
    if (!body.contains(key) || memberOf(body, key).is_null())
        return std::nullopt;
    if (!memberOf(body, key).is_string())
        throw invalidRequest(std::string(key) + " needs a text");
    return memberOf(body, key).get<std::string>();
}

// The stored fields of a creation or update body, checked.
json volumeFields(ServerState &state, const json &body, long long ownId)
{
    const std::string code = body::filledText(body, "code");
    for (const auto &other : state.store.findBy("RemoteVolume", "code", code))
        if (integerValue(memberOf(other, "id")) != ownId)
            throw ApiError(409,
                           "ALREADY_EXISTS",
                           "This code is already used.",
                           "Ce code est déjà utilisé.",
                           code);
    const std::string protocol = body::text(body, "protocol");
    if (std::find(kProtocols.begin(), kProtocols.end(), protocol) == kProtocols.end())
        throw invalidRequest("protocol must be LOCAL or SFTP");
    const auto path = optionalText(body, "path");
    if (protocol == "LOCAL" && path && !volumes::isConfinedPath(*path))
        throw ApiError(400,
                       "INVALID_PATH",
                       "The path must stay inside the volume root.",
                       "Le chemin doit rester dans la racine des volumes.",
                       "path");
    json fields{{"code", code},
                {"name", body::filledText(body, "name")},
                {"complements", optionalText(body, "complements").value_or("")},
                {"actif", body::optionalBoolean(body, "actif").value_or(true)},
                {"protocol", protocol},
                {"host", body.value("host", json())},
                {"port", body.value("port", json())},
                {"username", body.value("username", json())},
                {"path", path ? json(*path) : json()}};
    if (!fields["port"].is_null() && !integerValue(fields["port"]))
        throw invalidRequest("port needs a whole number");
    if (const auto password = optionalText(body, "password"); password && !password->empty())
        fields["passwordDigest"] = hashCredential(sha256Hex(*password));
    return fields;
}

// With the flag "check", the volume must be reachable: for this server, a
// LOCAL volume's folder must exist.
void checkReachable(RequestContext &context, const json &volume)
{
    const std::string *check = context.request.queryValue("check");
    if (check && *check == "true" && memberOf(volume, "protocol") == "LOCAL")
        volumes::folderOf(context.state, volume, "");
}

json create(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    json created;
    state.database.transaction([&] {
        const json fields = volumeFields(state, body, 0);
        checkReachable(context, fields);
        created = records::create(state, volumeSchema(state), fields, context.userId());
    });
    return readable(volumeSchema(state), created);
}

json update(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long id = body::integer(body, "id");
    json updated;
    state.database.transaction([&] {
        if (!state.store.find("RemoteVolume", id))
            throw recordNotFound("RemoteVolume " + std::to_string(id));
        json fields = volumeFields(state, body, id);
        checkReachable(context, fields);
        // No password in the body keeps the stored one.
        fields["id"] = id;
        updated = records::update(state, volumeSchema(state), fields, "id", context.userId());
    });
    return readable(volumeSchema(state), updated);
}

json search(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = context.body.is_object() ? context.body : json::object();
    const CollectionSchema &schema = volumeSchema(state);
    // Texts match when contained, case-insensitively; the flag exactly.
    const auto keeps = [&](const json &stored) {
        for (const char *key : {"code", "name", "protocol", "host"}) {
            if (!body.contains(key) || !memberOf(body, key).is_string())
                continue;
            const std::string wanted = lowerAscii(memberOf(body, key).get<std::string>());
            const std::string held = memberOf(stored, key).is_string()
                                         ? lowerAscii(memberOf(stored, key).get<std::string>())
                                         : "";
            if (held.find(wanted) == std::string::npos)
                return false;
        }
        return !body.contains("actif") || !memberOf(body, "actif").is_boolean()
               || memberOf(stored, "actif") == memberOf(body, "actif");
    };
    std::vector<json> rows;
    for (auto &stored : state.store.all("RemoteVolume"))
        if (keeps(stored))
            rows.push_back(std::move(stored));
    const auto order = sortKeys(body, schema.fields, {}, SortKey{"code"});
    return pagedList(std::move(rows), body, order, [&](const json &stored) {
        return readable(schema, stored);
    });
}

json listDirectory(RequestContext &context)
{
    ServerState &state = context.state;
    const auto volume = state.store.find("RemoteVolume", context.queryInteger("id"));
    if (!volume)
        throw recordNotFound("RemoteVolume");
    const std::filesystem::path folder = volumes::folderOf(state, *volume, "");
    json entries = json::array();
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
        // A link that leads out of the root shows nothing of what it leads to.
        if (!volumes::placeUnderRoot(state, entry.path()))
            continue;
        const std::string name = entry.path().filename().string();
        const bool directory = entry.is_directory(error);
        entries.push_back(
            {{"name", name},
             {"fullPath", name},
             {"type", directory ? 1 : 0},
             {"size", directory ? 0 : static_cast<long long>(entry.file_size(error))},
             {"lastModified",
              Clock::iso(std::chrono::time_point_cast<std::chrono::system_clock::duration>(
                  std::chrono::file_clock::to_sys(entry.last_write_time(error))))},
             {"created", nullptr},
             {"permissions", nullptr},
             {"owner", nullptr},
             {"group", nullptr},
             {"isHidden", !name.empty() && name.front() == '.'}});
    }
    // The folder's own order depends on the file system: names read better.
    std::sort(entries.begin(), entries.end(), [](const json &a, const json &b) {
        return memberAs<std::string>(a, "name") < memberAs<std::string>(b, "name");
    });
    return entries;
}

// The demo volumes' partner files, copied from the seed folder into the
// volume root at every start when they are missing there, so that a fresh
// root (a test's, a cleaned temporary folder) holds them again.
void placeDemoVolumeFiles(ServerState &state)
{
    if (state.store.meta("seed") != std::optional<std::string>("demo"))
        return;
    const std::filesystem::path seedFiles = std::filesystem::path(state.options.seedDir) / "demo"
                                            / "volumes";
    std::ifstream in(seedFiles / "files.json");
    const json files = in ? json::parse(in, nullptr, false) : json();
    const std::optional<std::filesystem::path> root = volumes::root(state);
    if (!files.is_array() || !root)
        return;
    for (const auto &file : files) {
        const std::string path = file.value("path", std::string());
        if (path.empty() || !volumes::isConfinedPath(path))
            continue;
        const std::filesystem::path target = *root / path;
        std::error_code error;
        if (std::filesystem::exists(target, error))
            continue;
        std::filesystem::create_directories(target.parent_path(), error);
        std::filesystem::copy_file(seedFiles / path, target, error);
        if (error)
            continue;
        if (const auto when = parseIsoTime(file.value("modified", std::string())))
            std::filesystem::last_write_time(target, std::chrono::file_clock::from_sys(*when), error);
    }
}

} // namespace

Domain remoteVolumesDomain()
{
    CollectionSchema volumes;
    volumes.name = "RemoteVolume";
    volumes.fields = {"id",
                      "createDate",
                      "createUser",
                      "code",
                      "name",
                      "complements",
                      "actif",
                      "protocol",
                      "host",
                      "port",
                      "username",
                      "passwordDigest",
                      "path"};
    volumes.textFields = {"code", "name", "host"};
    volumes.hiddenFields = {"passwordDigest"};
    volumes.indexedFields = {"code"};
    return Domain{"remote volumes",
                  {volumes},
                  {adminOnly(customRoute(Verb::Post, "/RemoteVolume/New", create)),
                   adminOnly(customRoute(Verb::Put, "/RemoteVolume/Update", update)),
                   adminOnly(customRoute(Verb::Post, "/RemoteVolume/Search", search)),
                   adminOnly(customRoute(Verb::Get, "/RemoteVolume/ListDirectory", listDirectory))},
                  {},
                  placeDemoVolumeFiles};
}

} // namespace zavo::server
