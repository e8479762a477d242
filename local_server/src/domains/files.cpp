// Files and photos attached to records: their descriptions as documents, their
// bytes in a table of their own, and short-lived direct addresses to them.
#include "audit_trail.h"
#include "body_fields.h"
#include "credential.h"
#include "database.h"
#include "domains/arrivals_records.h"
#include "domains/delivery_records.h"
#include "domains/delivery_runs.h"
#include "domains/direct_links.h"
#include "domains/domains.h"
#include "domains/module_kinds.h"
#include "domains/portal_visual_check.h"
#include "domains/sales_records.h"
#include "domains/stored_files.h"
#include "printing/printed_file.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"
#include "user_directory.h"


#include <algorithm>
#include <array>
#include <chrono>
#include <regex>

namespace zavo::server {

namespace {

// The collection of file descriptions. The bytes are in the file_contents table under the same id.
const char *kStoredFiles = "StoredFile";

// The largest document template kept; the server never opens one.
constexpr std::size_t kTemplateMaxBytes = 5 * 1024 * 1024;

// Direct addresses of files, valid for a quarter of an hour.
const DirectLinks &fileLinks()
{
    // Built on the first call and shared afterwards: presignedUrl issues addresses through it,
    // directContent resolves them and deleteFile forgets them, so all three must work with this
    // one definition.
    static const DirectLinks links("file_links", "file_id", "/File/Direct", std::chrono::minutes(15));
    return links;
}

// The records files are kept for: their kind's right and the collection
// that holds them. Templates and the portal's files have no right of their
// own, and a delivered line is kept inside its delivery.
struct AttachmentOwner
{
    // Matched exactly, case included, against the entity type a request gives.
    const char *entityType;
    // Empty means no right covers the type: requireAttachmentWriter then wants an administrator,
    // and requireAttachmentReader substitutes rights of its own.
    const char *rightKey;
    // Empty means the owner cannot be found by id in a collection, so requireAttachmentOwner needs
    // a branch for that type.
    const char *collection;
};

// Also the list of accepted entity types, since entityTypeOf refuses whatever is not here. A new
// type needs a row, and a row without a collection needs its own existence test.
constexpr std::array kAttachmentOwners{
    AttachmentOwner{"SALE_HEADER", "sale", sales::kHeaders},
    AttachmentOwner{"ARRIVAL_HEADER", "arrival", arrivals::kHeaders},
    AttachmentOwner{"CUSTOMER", "customer", "Customer"},
    AttachmentOwner{"SUPPLIER", "supplier", "Supplier"},
    AttachmentOwner{"PRODUCT", "product", "Product"},
    AttachmentOwner{"DELIVERY_ORDER", "delivery", delivery::kOrderLogs},
    AttachmentOwner{"DELIVERY_ORDER_DETAIL", "delivery", ""},
    AttachmentOwner{"B2B", "", modules::kModules},
    AttachmentOwner{"TEMPLATE", "", ""}};

// Null for an unknown type. The functions below use the result without testing it, so the type
// they receive must have passed entityTypeOf first.
const AttachmentOwner *attachmentOwner(const std::string &entityType)
{
    for (const AttachmentOwner &owner : kAttachmentOwners)
        if (entityType == owner.entityType)
            return &owner;
    return nullptr;
}

// ---- storage ----------------------------------------------------------------

void declareFileTables(Database &database)
{
    // Harmless to repeat, so each path that touches the table calls it first. The primary key
    // allows one content per file.
    database.execute("CREATE TABLE IF NOT EXISTS file_contents ("
                     "file_id INTEGER PRIMARY KEY, bytes BLOB NOT NULL)");
}

// No value means there is no row for the file, which differs from an empty text, the content of an
// empty file.
std::optional<std::string> storedBytes(Database &database, long long fileId)
{
    std::optional<std::string> bytes;
    database.query("SELECT bytes FROM file_contents WHERE file_id = ?",
                   {fileId},
                   [&](const Row &row) { bytes = row.text(0); });
    return bytes;
}

// Writes the description first, because the id it receives is the key of the bytes. These are two
// separate writes and no transaction is opened here; uploadFile wraps the call in one.
json storeFileOfTemplate(ServerState &state,
                         const NewStoredFile &file,
                         const std::string &templateType,
                         std::optional<long long> userId)
{
    json stored{{"entityType", file.entityType},
                {"entityId", file.entityId},
                {"isPhoto", file.isPhoto},
                {"filename", file.filename},
                {"contentType", file.contentType},
                {"fileCategory", file.category},
                {"fileSize", static_cast<long long>(file.bytes.size())},
                {"templateType", templateType}};
    // The random end keeps apart two files of the same name on the same record. Reading goes by
    // file id, not by this key.
    stored["fileKey"] = "files/" + file.entityType + "/" + std::to_string(file.entityId) + "/" + randomHex(16);
    declareFileTables(state.database);
    json created = records::create(state, state.schema(kStoredFiles), stored, userId);
    // SQLite does not convert text stored in a BLOB column, so the cast is what makes the value a
    // blob when the parameter is bound as text.
    state.database.execute("INSERT INTO file_contents (file_id, bytes) "
                           "VALUES (?, CAST(? AS BLOB))",
                           {*integerValue(created["id"]), file.bytes});
    return created;
}

// ---- requests -----------------------------------------------------------------

bool hasControlCharacter(const std::string &value)
{
    // Bytes are taken as unsigned: as signed char, the bytes of accented UTF-8 letters would be
    // negative and pass for control characters.
    return std::any_of(value.begin(), value.end(), [](unsigned char c) {
        return c < 0x20 || c == 0x7f;
    });
}

// The gate for entity types: what it returns has a row in kAttachmentOwners, which the right and
// owner checks count on.
std::string entityTypeOf(const json &value)
{
    if (!value.is_string())
        throw invalidRequest("entityType needs a text");
    const std::string type = value.get<std::string>();
    if (!attachmentOwner(type))
        throw invalidRequest("files are not kept for entity type " + type);
    return type;
}

// A category or a template type: free text on one line.
std::optional<std::string> optionalLabel(const json &value, const char *what)
{
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        throw invalidRequest(std::string(what) + " needs a text");
    const std::string text = value.get<std::string>();
    // The length is counted in characters, not bytes, so accents do not shorten the text allowed.
    // Refusing control characters is what keeps it to one line.
    if (body::characterCount(text) > 200 || hasControlCharacter(text))
        throw invalidRequest(std::string(what) + " is one line of at most 200 characters");
    // An empty text is the same as none: in a listing it filters nothing, and in an upload it
    // leaves the label blank.
    if (text.empty())
        return std::nullopt;
    return text;
}

// The stored file a download, address or deletion body names; a file kept
// under another entity type, or as the other kind (photo or file), is not it.
json namedFile(ServerState &state, const json &body)
{
    const std::string type = entityTypeOf(memberOf(body, "entityType"));
    const auto fileId = integerValue(memberOf(body, "fileId"));
    if (!fileId)
        throw invalidRequest("fileId needs a whole number");
    const json &isPhoto = memberOf(body, "isPhoto");
    // A null is refused here, unlike in listFiles, where it stands for both kinds.
    if (!isPhoto.is_boolean())
        throw invalidRequest("isPhoto needs true or false");
    auto stored = state.store.find(kStoredFiles, *fileId);
    // Readers are checked against the type in the body, so the stored type has to match it;
    // otherwise the right to read products would open a sale's file by its id. A mismatch gets the
    // same answer as an unknown id.
    if (!stored || (*stored)["entityType"] != type || (*stored)["isPhoto"] != isPhoto)
        throw recordNotFound("file " + std::to_string(*fileId));
    return *stored;
}

// A file name as the user's disk gave it, without any folder.
std::string plainFileName(std::string name)
{
    // Both separators are cut whatever the server's platform: "C:\photos\label.png" becomes
    // "label.png".
    const auto cut = name.find_last_of("/\\");
    if (cut != std::string::npos)
        name = name.substr(cut + 1);
    // Tested after the cut, so "folder/" is refused as empty. The limit of 255 is in bytes.
    if (name.empty() || name == "." || name == ".." || name.size() > 255
        || hasControlCharacter(name))
        throw invalidRequest("the file needs a plain file name");
    return name;
}

std::string mediaTypeOf(const std::string &given)
{
    // A type and subtype, with optional parameters after a semicolon: "image/png" and "text/plain;
    // charset=utf-8" pass, "png" does not. Static, so the pattern is compiled once.
    static const std::regex form(R"(^[!#$%&'*+.^_`|~0-9A-Za-z-]+/[!#$%&'*+.^_`|~0-9A-Za-z-]+)"
                                 R"((\s*;.*)?$)");
    if (given.empty())
        return "application/octet-stream";
    // The length is tested first, so the pattern never runs on more than 200 bytes. Control
    // characters need their own test because the parameter part of the pattern would accept a tab.
    if (given.size() > 200 || hasControlCharacter(given) || !std::regex_match(given, form))
        throw invalidRequest("the file's content type is not a media type");
    return given;
}

// Returns a reference into the request, valid only as long as the request is. A field that is
// present but empty passes; its meaning is left to the caller.
const std::string &requiredPart(const HttpRequest &request, const char *name)
{
    const FormPart *part = request.part(name);
    if (!part)
        throw invalidRequest(std::string("the upload needs its ") + name + " field");
    return part->content;
}

// Wraps the field as a JSON text so that form fields follow the same rules as body labels; a
// missing field and an empty one both give no value.
std::optional<std::string> optionalPart(const HttpRequest &request, const char *name)
{
    const FormPart *part = request.part(name);
    if (!part)
        return std::nullopt;
    return optionalLabel(json(part->content), name);
}

// Document templates lay out every printed document of the folder and the
// portal's files are shown to every customer: only an administrator changes
// them. A record's other attachments are changed by those who may change the
// record: the update right of its kind.
void requireAttachmentWriter(const RequestContext &context, const std::string &entityType)
{
    const auto userId = context.userId();
    const std::string rightKey = attachmentOwner(entityType)->rightKey;
    // True for B2B and TEMPLATE, the two types whose row has no right.
    if (rightKey.empty()) {
        if (!userId || !users::isAdministrator(context.state, *userId))
            throw ApiError(
                401,
                "ACCESS_DENIED",
                "Only an administrator may change the document templates and the portal's files.",
                "Seul un administrateur peut modifier les modèles de documents et les fichiers du "
                "portail.");
        return;
    }
    // Adding and deleting a file both count as updating the record, so canUpdate is asked in
    // either case.
    if (!userId || !users::grants(context.state, *userId, rightKey, "canUpdate"))
        throw rightRefusal(rightKey, "canUpdate");
}

// A record's files are read by those who read the record: the read right of
// its kind (a delivery's by the sales too, whose orders it carries). The
// templates are the settings', the portal's files are shown on the customer
// sheet's portal tab.
void requireAttachmentReader(const RequestContext &context, const std::string &entityType)
{
    // Holding any one of these rights is enough. For templates and portal files the empty key from
    // the table is replaced before the check.
    std::vector<std::string> readers{attachmentOwner(entityType)->rightKey};
    if (entityType == "TEMPLATE")
        readers = {"settings"};
    else if (entityType == "B2B")
        readers = {"customer", "settings"};
    else if (readers.front() == delivery::kRightKey)
        readers.insert(readers.end(),
                       delivery::kAlsoReadWith.begin(),
                       delivery::kAlsoReadWith.end());
    // The user id is used without a test, so this may be called only where a session user exists;
    // the open direct route does not call it. A refusal names the first right of the list.
    if (!users::grantsAny(context.state, *context.userId(), readers, "canRead"))
        throw rightRefusal(readers.front(), "canRead");
}

// Delivered lines have no collection to look in, so every order log's refusedDetails is searched.
// An entry without a whole-number id matches nothing.
bool deliveredLineExists(ServerState &state, long long lineId)
{
    for (const json &log : state.store.all(delivery::kOrderLogs))
        if (log.contains("refusedDetails") && memberOf(log, "refusedDetails").is_array())
            for (const json &line : memberOf(log, "refusedDetails"))
                if (line.is_object() && integerValue(memberOf(line, "id")) == lineId)
                    return true;
    return false;
}

// Files are kept only for a record that exists: templates under entity 0,
// the portal's under the portal module.
void requireAttachmentOwner(ServerState &state, const std::string &entityType, long long entityId)
{
    // Stays false unless the branch for the type finds the owner, so every failure ends in the
    // same not-found answer.
    bool exists = false;
    if (entityType == "TEMPLATE") {
        exists = entityId == 0;
    } else if (entityType == "B2B") {
        const auto module = state.store.find(modules::kModules, entityId);
        // The id must be that of the portal module itself; another module's id is refused although
        // the record exists.
        exists = module && memberOf(*module, "code") == "B2B";
    } else if (entityType == "DELIVERY_ORDER_DETAIL") {
        exists = deliveredLineExists(state, entityId);
    } else {
        // Reached only by types with a collection in the table, since those without one are
        // handled above.
        exists = state.store.find(attachmentOwner(entityType)->collection, entityId).has_value();
    }
    if (!exists)
        throw recordNotFound(entityType + " " + std::to_string(entityId));
}

// Applies to templates alone; other types pass at any size. Exactly 5,242,880 bytes is accepted,
// one more is refused.
void requireTemplateSize(const std::string &entityType, const std::string &bytes)
{
    if (entityType == "TEMPLATE" && bytes.size() > kTemplateMaxBytes)
        throw ApiError(400,
                       "FILE_TOO_LARGE",
                       "A document template holds at most 5 MB.",
                       "Un modèle de document fait au plus 5 Mo.");
}

// ---- handlers -------------------------------------------------------------------

json listFiles(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = context.body;
    // The type is validated before the right is checked, because the check reads the type's row in
    // the table.
    const std::string type = entityTypeOf(memberOf(body, "entityType"));
    requireAttachmentReader(context, type);
    const auto entityId = integerValue(memberOf(body, "entityId"));
    if (!entityId)
        throw invalidRequest("entityId needs a whole number");
    const json &isPhoto = memberOf(body, "isPhoto");
    if (!isPhoto.is_null() && !isPhoto.is_boolean())
        throw invalidRequest("isPhoto needs true, false or null");
    const auto category = optionalLabel(memberOf(body, "fileCategory"), "fileCategory");
    const auto templateType = optionalLabel(memberOf(body, "templateType"), "templateType");

    const CollectionSchema &schema = state.schema(kStoredFiles);
    json out = json::array();
    // Ids are unique only within a collection, so sale 12 and product 12 both turn up under entity
    // id 12; comparing the type separates them.
    for (const json &file : state.store.findBy(kStoredFiles, "entityId", *entityId)) {
        if (memberOf(file, "entityType") != type
            || (!isPhoto.is_null() && memberOf(file, "isPhoto") != isPhoto))
            continue;
        // Each label narrows the list only when given, and then must match exactly.
        if (category && memberOf(file, "fileCategory") != *category)
            continue;
        if (templateType && memberOf(file, "templateType") != *templateType)
            continue;
        out.push_back(records::publicView(schema, file));
    }
    return out;
}

json uploadFile(RequestContext &context)
{
    ServerState &state = context.state;
    const HttpRequest &request = context.request;
    // Form fields arrive as text, so the value is wrapped as JSON to go through the same gate as
    // the other requests.
    const std::string type = entityTypeOf(json(requiredPart(request, "EntityType")));
    const auto entityId = integerText(requiredPart(request, "EntityId"));
    if (!entityId)
        throw invalidRequest("EntityId needs a whole number");
    const std::string &isPhoto = requiredPart(request, "IsPhoto");
    if (isPhoto != "true" && isPhoto != "false")
        throw invalidRequest("IsPhoto is true or false");
    const FormPart *file = request.part("File");
    if (!file)
        throw invalidRequest("the upload needs its File part");
    // Right, owner and size are settled before anything is written, and the right comes first, so
    // a user without it is not told whether the record exists.
    requireAttachmentWriter(context, type);
    requireAttachmentOwner(state, type, *entityId);
    requireTemplateSize(type, file->content);

    // Filled by position, so the values must follow the order of the struct's members.
    NewStoredFile stored{type,
                         *entityId,
                         isPhoto == "true",
                         plainFileName(file->filename),
                         mediaTypeOf(file->contentType),
                         optionalPart(request, "FileCategory").value_or(""),
                         file->content};
    // The type the client declared is replaced by the one determined from the file's name and
    // bytes.
    if (type == "B2B") // shown on the public portal
        stored.contentType = checkedPortalVisualType(stored.filename, stored.bytes);
    const std::string templateType = optionalPart(request, "TemplateType").value_or(std::string());
    json created;
    // One transaction for both inserts, so that a failure on the bytes does not leave a
    // description without content.
    state.database.transaction([&] { created = storeFileOfTemplate(state, stored, templateType, context.userId()); });
    return created;
}

json downloadFile(RequestContext &context)
{
    ServerState &state = context.state;
    // Comes before the file is looked up, so a user without the right gets a refusal whether or
    // not the file exists.
    requireAttachmentReader(context, entityTypeOf(memberOf(context.body, "entityType")));
    const json file = namedFile(state, context.body);
    declareFileTables(state.database);
    const auto id = integerValue(memberOf(file, "id"));
    const auto bytes = storedBytes(state.database, *id);
    // A description whose bytes are missing is answered as not found, not as an empty file.
    if (!bytes)
        throw recordNotFound("content of file " + std::to_string(*id));
    // Base64 because JSON text cannot carry arbitrary bytes; it makes the content a third longer,
    // 3 MB becoming about 4 MB.
    return {{"filename", memberOf(file, "filename")},
            {"contentType", memberOf(file, "contentType")},
            {"content", printing::base64Text(*bytes)}};
}

json presignedUrl(RequestContext &context)
{
    // The right has to be checked when the address is issued, since directContent asks for no
    // session.
    requireAttachmentReader(context, entityTypeOf(memberOf(context.body, "entityType")));
    const json file = namedFile(context.state, context.body);
    return fileLinks().issue(context, *integerValue(memberOf(file, "id")));
}

json directContent(RequestContext &context)
{
    ServerState &state = context.state;
    const std::optional<long long> fileId = fileLinks().resolve(context);
    // An address that does not resolve, a deleted description and missing bytes all end as an
    // empty value, and so share the one refusal below.
    const auto file = fileId ? state.store.find(kStoredFiles, *fileId) : std::nullopt;
    declareFileTables(state.database);
    auto bytes = file ? storedBytes(state.database, *fileId) : std::nullopt;
    if (!bytes)
        throw recordNotFound("no file at this address, or the address has expired");
    // The bytes are moved into the answer to spare a copy and must not be used afterwards.
    DirectLinks::answerWith(context,
                            std::move(*bytes),
                            memberAs<std::string>(*file, "contentType"),
                            textOr(memberOf(*file, "filename")));
    // The answer has already been put in the context, so there is no JSON to return.
    return nullptr;
}

json deleteFile(RequestContext &context)
{
    ServerState &state = context.state;
    const json file = namedFile(state, context.body);
    // The right is checked on the stored entity type, which namedFile has matched with the one in
    // the body.
    requireAttachmentWriter(context, memberAs<std::string>(file, "entityType"));
    const long long id = *integerValue(memberOf(file, "id"));
    // Description, bytes and direct addresses go together; otherwise bytes could remain that no
    // description leads to.
    state.database.transaction([&] {
        declareFileTables(state.database);
        records::remove(state, state.schema(kStoredFiles), id, context.userId());
        state.database.execute("DELETE FROM file_contents WHERE file_id = ?", {id});
        fileLinks().forget(state.database, id);
    });
    return true;
}

} // namespace

// For files the server stores itself: it checks no right, owner, name or size, so the caller
// answers for these. The template type is left empty.
json storeFile(ServerState &state, const NewStoredFile &file, std::optional<long long> userId)
{
    return records::publicView(state.schema(kStoredFiles), storeFileOfTemplate(state, file, "", userId));
}

std::optional<std::string> firstPhotoBytes(ServerState &state,
                                           const std::string &entityType,
                                           long long entityId,
                                           const std::string &category)
{
    // The first match in the store's order is returned, even when its bytes are missing; later
    // photos are not tried. The category must match exactly, so an empty one finds only photos
    // stored with an empty category.
    for (const json &file : state.store.findBy(kStoredFiles, "entityId", entityId))
        if (memberOf(file, "entityType") == entityType && memberOf(file, "isPhoto") == true
            && memberOf(file, "fileCategory") == category) {
            declareFileTables(state.database);
            return storedBytes(state.database, *integerValue(memberOf(file, "id")));
        }
    return std::nullopt;
}

// Attachments: documents and photos of any record, with their categories.
Domain filesDomain()
{
    CollectionSchema files;
    files.name = kStoredFiles;
    // Descriptions only: with the bytes outside the collection, listing files never loads their
    // contents.
    files.fields = {"id",
                    "createDate",
                    "createUser",
                    "entityType",
                    "entityId",
                    "isPhoto",
                    "filename",
                    "fileKey",
                    "contentType",
                    "fileCategory",
                    "fileSize",
                    "templateType"};
    // listFiles and firstPhotoBytes both search by entityId.
    files.indexedFields = {"entityId"};
    files.indexes = {{"entityId"}};

    // Upload and Delete are the two routes not marked read-only, as they write. Direct is the only
    // open one: the address itself stands in for a session.
    return Domain{"files",
                  {files},
                  // Each handler asks for the right of the record the files belong to.
                  {forEverySession(readOnly(customRoute(Verb::Post, "/File/List", listFiles))),
                   forEverySession(customRoute(Verb::Post, "/File/Upload", uploadFile)),
                   forEverySession(
                       readOnly(customRoute(Verb::Post, "/File/Download", downloadFile))),
                   forEverySession(
                       readOnly(customRoute(Verb::Post, "/File/GetPresignedUrl", presignedUrl))),
                   forEverySession(customRoute(Verb::Post, "/File/Delete", deleteFile)),
                   customRoute(Verb::Get, "/File/Direct", directContent, Access::Open)}};
}

} // namespace zavo::server
