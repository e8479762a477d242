// Tasks that import by themselves the files partners drop on a remote
// volume: a folder, a file-name pattern and the import the files go to.
#include "body_fields.h"
#include "credential.h"
#include "domains/domains.h"
#include "domains/import_runner.h"
#include "domains/paged_list.h"
#include "domains/sale_order_import.h"
#include "domains/volume_folders.h"
#include "json_values.h"
#include "paging.h"
#include "records.h"
#include "server_state.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace zavo::server {

namespace {

// Files above this size are reported, not read.
constexpr std::uintmax_t kMaxTaskFileBytes = 16 * 1024 * 1024;

const CollectionSchema &taskSchema(ServerState &state)
{
    return state.schema("ImportTask");
}

json nestedOf(ServerState &state, const char *collection, const json &id)
{
    const auto key = integerValue(id);
    if (!key)
        return nullptr;
    const auto stored = state.store.find(collection, *key);
    if (!stored)
        return nullptr;
    json view = records::publicView(state.schema(collection), *stored);
    if (std::string(collection) == "RemoteVolume")
        view["password"] = nullptr; // never sent back

    return view;
}

json readable(ServerState &state, const json &stored)
{
    json view = records::publicView(taskSchema(state), stored);
    view["remoteVolume"] = nestedOf(state, "RemoteVolume", memberOf(stored, "remoteVolumeId"));
    view["customer"] = nestedOf(state, "Customer", memberOf(stored, "customerId"));
    view["supplier"] = nestedOf(state, "Supplier", memberOf(stored, "supplierId"));
    view["segment"] = nestedOf(state, "ValueItem", memberOf(stored, "segmentId"));
    return view;
}

void requireRecord(ServerState &state, const json &body, const char *key, const char *collection)
{
    if (!body.contains(key) || memberOf(body, key).is_null())
        return;
    const auto id = integerValue(memberOf(body, key));
    if (!id || !state.store.find(collection, *id))
        throw invalidRequest(std::string(key) + " names no record");
}

json taskFields(ServerState &state, const json &body)
{
    if (!body.contains("remoteVolumeId") || memberOf(body, "remoteVolumeId").is_null())
        throw ApiError(400,
                       "INVALID_REQUEST",
                       "A task needs its remote volume.",
                       "Une tâche doit avoir son volume distant.",
                       "remoteVolumeId");
    requireRecord(state, body, "remoteVolumeId", "RemoteVolume");
    requireRecord(state, body, "customerId", "Customer");
    requireRecord(state, body, "supplierId", "Supplier");
    requireRecord(state, body, "segmentId", "ValueItem");
    const auto filepath = body::optionalText(body, "filepath");
    if (filepath && !volumes::isConfinedPath(*filepath))
        throw ApiError(400,
                       "INVALID_PATH",
                       "The path must stay inside the volume.",
                       "Le chemin doit rester dans le volume.",
                       "filepath");
    json fields = json::object();
    for (const char *key : {"remoteVolumeId",
                            "customerId",
                            "supplierId",
                            "segmentId",
                            "filepath",
                            "filePattern",
                            "fileFormat",
                            "searchBySupplierReference"})
        fields[key] = body.contains(key) ? memberOf(body, key) : json();
    return fields;
}

json create(RequestContext &context)
{
    ServerState &state = context.state;
    json created;
    state.database.transaction([&] {
        created = records::create(state,
                                  taskSchema(state),
                                  taskFields(state, body::object(context.body)),
                                  context.userId());
    });
    return readable(state, created);
}

json update(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    json updated;
    state.database.transaction([&] {
        json fields = taskFields(state, body);
        fields["id"] = body::integer(body, "id");
        updated = records::update(state, taskSchema(state), fields, "id", context.userId());
    });
    return readable(state, updated);
}

json search(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = context.body.is_object() ? context.body : json::object();
    // The list answers every task; a paging it would not apply is still checked.
    pagingOf(body);
    const auto volumeId = body.contains("remoteVolumeId")
                              ? integerValue(memberOf(body, "remoteVolumeId"))
                              : std::nullopt;
    const std::string format = body.value("fileformat", json()).is_string()
                                   ? memberAs<std::string>(body, "fileformat")
                                   : "";
    const std::string text = body.value("search", json()).is_string()
                                 ? lowerAscii(memberAs<std::string>(body, "search"))
                                 : "";
    std::vector<json> rows;
    for (auto &task : state.store.all("ImportTask")) {
        if (volumeId && integerValue(task["remoteVolumeId"]) != volumeId)
            continue;
        if (!format.empty() && task["fileFormat"] != format)
            continue;
        const auto textOf = [&](const char *key) {
            return task[key].is_string() ? lowerAscii(task[key].get<std::string>()) : "";
        };
        if (!text.empty() && textOf("filepath").find(text) == std::string::npos
            && textOf("filePattern").find(text) == std::string::npos)
            continue;
        rows.push_back(std::move(task));
    }
    return pagedList(std::move(rows), json::object(), {}, [&](const json &task) {
        return readable(state, task);
    });
}

bool sameLetter(char a, char b)
{
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// A file name against a pattern of '*' (any run) and '?' (one character),
// whatever the case of its letters, as the partners' Windows folders
// compare names ("*.xlsx" takes "COMMANDE.XLSX"); no pattern takes every file.
bool matches(const std::string &pattern, const std::string &name)
{
    if (pattern.empty())
        return true;
    std::size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || sameLetter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// The lock file an office suite leaves beside a workbook it has open
// ("~$commande.xlsx"): not an order file, and gone once the workbook is closed.
bool isOfficeLockFile(const std::string &name)
{
    return name.rfind("~$", 0) == 0;
}

json fileError(const std::string &code, const std::string &message, const std::string &description)
{
    return {{"errorCode", code},
            {"errorMessage", message},
            {"errorDescription", description},
            {"errorDebugMessage", ""}};
}

// How a task reads its files: as partner orders when its format is one of
// the partners', else with the import of this server its format names.
struct TaskReader
{
    const imports::Entity *entity = nullptr;
    std::optional<imports::PartnerOrderOptions> partnerOrders;

    bool known() const { return entity || partnerOrders; }
};

long long taskIdOf(const json &task, const char *key)
{
    return integerValue(task.value(key, json())).value_or(0);
}

TaskReader readerOf(const json &task)
{
    TaskReader reader;
    const std::string format = memberOf(task, "fileFormat").is_string()
                                   ? memberAs<std::string>(task, "fileFormat")
                                   : "";
    if (imports::isPartnerOrderFormat(format)) {
        imports::PartnerOrderOptions options;
        options.customerId = taskIdOf(task, "customerId");
        options.supplierId = taskIdOf(task, "supplierId");
        options.segmentId = taskIdOf(task, "segmentId");
        options.bySupplierReference = task.value("searchBySupplierReference", json()) == json(true);
        reader.partnerOrders = options;
        return reader;
    }
    for (const auto &candidate : imports::entities())
        if (!format.empty() && lowerAscii(candidate.path) == lowerAscii(format))
            reader.entity = &candidate;
    return reader;
}

json readTaskFile(RequestContext &context,
                  const TaskReader &reader,
                  const std::string &name,
                  const std::string &bytes,
                  bool simulate)
{
    if (reader.partnerOrders)
        return imports::runPartnerOrderFile(context, *reader.partnerOrders, name, bytes, simulate);
    return imports::runImport(context, *reader.entity, name, bytes, simulate);
}

// Where the first refused row of a file is, for the file's error.
std::string firstRowPlace(RequestContext &context, const json &error)
{
    const std::string row = std::to_string(integerValue(error.value("row", json())).value_or(0));
    const std::string field = error.value("field", json()).is_string()
                                  ? memberAs<std::string>(error, "field")
                                  : "";
    if (field.empty())
        return context.text("Row " + row + ".", "Ligne " + row + ".");
    return context.text("Row " + row + ", column " + field + ".",
                        "Ligne " + row + ", colonne " + field + ".");
}

// The files a task has imported, by name and content digest: a file left in
// the folder is not imported again by the next run, while a corrected file
// dropped under the same name is.
constexpr const char *kImportedFiles = "ImportTaskFile";

struct TaskFile
{
    std::string name;
    std::string bytes;
    std::string digest;
    bool tooLarge = false;      // reported, not read
    bool outsideVolume = false; // a link to a file elsewhere: reported, not read
};

bool alreadyImported(ServerState &state, long long taskId, const TaskFile &file)
{
    for (const json &imported : state.store.all(kImportedFiles))
        if (integerValue(imported.value("taskId", json())) == taskId
            && imported.value("fileName", json()) == file.name
            && imported.value("digest", json()) == file.digest)
            return true;
    return false;
}

void keepImported(ServerState &state, long long taskId, const TaskFile &file, const std::string &now)
{
    state.database.transaction([&] {
        state.store.put(kImportedFiles,
                        {{"id", state.store.nextId(kImportedFiles)},
                         {"taskId", taskId},
                         {"fileName", file.name},
                         {"digest", file.digest},
                         {"importDate", now}});
    });
}

// One file of a run. A file is imported whole or not at all: it is checked
// first, and a file with a refused row keeps nothing, so that the partner's
// corrected file can be dropped again without doubling the orders.
json processFile(RequestContext &context, const TaskReader &reader, const TaskFile &file, bool simulate)
{
    const std::string &name = file.name;
    const auto failed = [&](const std::string &code,
                            const std::string &message,
                            const std::string &description) {
        return json{{"fileName", name},
                    {"success", false},
                    {"error", fileError(code, message, description)}};
    };
    if (!reader.known())
        return failed("IMPORT_FORMAT_UNKNOWN",
                      context.text("The task's format names no import of this server.",
                                   "Le format de la tâche ne correspond à aucun import de ce serveur."),
                      "");
    if (file.outsideVolume)
        return failed("INVALID_PATH",
                      context.text("The path must stay inside the volume.",
                                   "Le chemin doit rester dans le volume."),
                      "");
    if (file.tooLarge)
        return failed("FILE_TOO_LARGE",
                      context.text("The file is too large.", "Le fichier est trop volumineux."),
                      "");
    const std::string &bytes = file.bytes;
    try {
        json outcome = readTaskFile(context, reader, name, bytes, true);
        if (outcome["errors"].empty() && !simulate)
            outcome = readTaskFile(context, reader, name, bytes, false);
        if (outcome["errors"].empty())
            return {{"fileName", name}, {"success", true}, {"error", nullptr}};
        const json &first = outcome["errors"].front();
        const std::string count = std::to_string(
            outcome.value("errorCount", static_cast<long long>(outcome["errors"].size())));
        return failed(memberAs<std::string>(first, "errorCode"),
                      context.text(count + " error(s); first: "
                                       + memberAs<std::string>(first, "message"),
                                   count + " erreur(s) ; la première : "
                                       + memberAs<std::string>(first, "message")),
                      firstRowPlace(context, first));
    } catch (const ApiError &refusal) {
        return failed(refusal.code(),
                      context.text(refusal.message(false), refusal.message(true)),
                      "");
    }
}

// The file of the folder at `listed`, read where it really is; a link that
// leads out of the volume root is not followed.
TaskFile readFile(const ServerState &state, const std::filesystem::path &listed)
{
    TaskFile file{listed.filename().string(), {}, {}};
    const std::optional<std::filesystem::path> place = volumes::placeUnderRoot(state, listed);
    if (!place) {
        file.outsideVolume = true;
        return file;
    }
    const std::filesystem::path &path = *place;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    file.tooLarge = error || size > kMaxTaskFileBytes;
    if (file.tooLarge)
        return file;
    // The file may grow after its size was taken: the read keeps the bound.
    std::optional<std::string> bytes = volumes::readAtMost(path, kMaxTaskFileBytes);
    file.tooLarge = !bytes;
    if (file.tooLarge)
        return file;
    file.bytes = std::move(*bytes);
    file.digest = sha256Hex(file.bytes);
    return file;
}

// Runs a task on the files of its folder that it has not imported yet, in
// name order; a simulation imports nothing and leaves the task's last run
// and its imported files as they were.
json execute(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    const bool simulate = context.queryText("simulate") == "true";
    const auto task = state.store.find("ImportTask", id);
    if (!task)
        throw recordNotFound("ImportTask " + std::to_string(id));
    const auto volume
        = state.store.find("RemoteVolume",
                           integerValue(memberOf(*task, "remoteVolumeId")).value_or(0));
    if (!volume)
        throw recordNotFound("RemoteVolume");
    const std::string subPath = memberOf(*task, "filepath").is_string()
                                    ? memberAs<std::string>(*task, "filepath")
                                    : "";
    const std::filesystem::path folder = volumes::folderOf(state, *volume, subPath);
    const std::string pattern = memberOf(*task, "filePattern").is_string()
                                    ? memberAs<std::string>(*task, "filePattern")
                                    : "";
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error))
        if (const std::string name = entry.path().filename().string();
            entry.is_regular_file(error) && !isOfficeLockFile(name) && matches(pattern, name))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    const TaskReader reader = readerOf(*task);
    const std::string now = state.clock.isoNow();
    json processed = json::array();
    json skipped = json::array();
    for (const auto &path : files) {
        const TaskFile file = readFile(state, path);
        if (!file.tooLarge && !file.outsideVolume && alreadyImported(state, id, file)) {
            skipped.push_back(file.name);
            continue;
        }
        json outcome = processFile(context, reader, file, simulate);
        if (!simulate && outcome["success"] == true)
            keepImported(state, id, file, now);
        processed.push_back(std::move(outcome));
    }
    if (!simulate)
        state.database.transaction([&] {
            records::update(state,
                            taskSchema(state),
                            {{"id", id}, {"lastRun", now}},
                            "id",
                            context.userId());
        });
    return {{"taskId", id},
            {"executionDate", now},
            {"filesProcessed", static_cast<long long>(processed.size())},
            {"processedFiles", processed},
            {"skippedFiles", skipped}};
}

} // namespace

Domain importTasksDomain()
{
    CollectionSchema tasks;
    tasks.name = "ImportTask";
    tasks.fields = {"id",
                    "createDate",
                    "createUser",
                    "lastRun",
                    "remoteVolumeId",
                    "customerId",
                    "supplierId",
                    "segmentId",
                    "filepath",
                    "filePattern",
                    "fileFormat",
                    "searchBySupplierReference"};
    CollectionSchema imported;
    imported.name = kImportedFiles;
    imported.fields = {"id", "taskId", "fileName", "digest", "importDate"};
    return Domain{"import tasks",
                  {tasks, imported},
                  {readableWith(readOnly(customRoute(Verb::Post,
                                                     "/DataManagement/ImportTask/Search",
                                                     search)),
                                "settings"),
                   adminOnly(customRoute(Verb::Post, "/DataManagement/ImportTask/Create", create)),
                   adminOnly(customRoute(Verb::Put, "/DataManagement/ImportTask/Update", update)),
                   adminOnly(deleteRoute("/DataManagement/ImportTask/Delete", "ImportTask")),
                   adminOnly(
                       customRoute(Verb::Post, "/DataManagement/ImportTask/Execute", execute))}};
}

} // namespace zavo::server
