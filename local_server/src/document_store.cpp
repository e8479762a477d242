#include "document_store.h"

#include "search_builder.h"

#include <stdexcept>

namespace zavo::server {

namespace {

std::string quotedName(const std::string &identifier)
{
    std::string out = "\"";
    for (const char c : identifier) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::string sideTableName(const std::string &collection)
{
    return "fields_" + collection;
}

} // namespace

std::string indexColumn(const std::string &field)
{
    return quotedName("f_" + field);
}

SqlValue sqlValueOf(const json &value)
{
    switch (value.type()) {
    case json::value_t::null:
    case json::value_t::discarded:
        return nullptr;
    case json::value_t::boolean:
        return static_cast<long long>(value.get<bool>() ? 1 : 0);
    case json::value_t::number_integer:
        return value.get<long long>();
    case json::value_t::number_unsigned:
        return static_cast<long long>(value.get<unsigned long long>());
    case json::value_t::number_float:
        return value.get<double>();
    case json::value_t::string:
        return value.get<std::string>();
    default:
        return value.dump();
    }
}

DocumentStore::DocumentStore(Database &database)
    : db_(database)
{
    db_.execute("CREATE TABLE IF NOT EXISTS documents ("
                " collection TEXT NOT NULL, id INTEGER NOT NULL, body TEXT NOT NULL,"
                " PRIMARY KEY (collection, id)) WITHOUT ROWID");
    db_.execute("CREATE TABLE IF NOT EXISTS sequences ("
                " collection TEXT PRIMARY KEY, last_id INTEGER NOT NULL)");
    db_.execute("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
}

void DocumentStore::declare(const CollectionSchema &schema)
{
    if (schema.indexedFields.empty())
        return;
    const std::string bare = sideTableName(schema.name);
    SideTable side{quotedName(bare), schema.indexedFields, {}};
    std::string columns, placeholders, extracts;
    std::vector<SqlValue> paths;
    std::vector<std::string> expected{"doc_id"};
    for (const auto &field : side.fields) {
        columns += ", " + indexColumn(field);
        placeholders += ", ?";
        extracts += ", json_extract(body, ?)";
        paths.emplace_back(fieldPath(field));
        expected.push_back("f_" + field);
    }
    side.upsertSql = "INSERT OR REPLACE INTO " + side.name + " (doc_id" + columns + ") VALUES (?"
                     + placeholders + ")";

    db_.transaction([&] {
        std::vector<std::string> present;
        db_.query("SELECT name FROM pragma_table_info(?) ORDER BY cid",
                  {bare},
                  [&](const Row &row) { present.push_back(row.text(0)); });
        if (present != expected) {
            // A folder written before these fields were indexed: build the table from its documents.
            if (!present.empty())
                db_.execute("DROP TABLE " + side.name);
            db_.execute("CREATE TABLE " + side.name + " (doc_id INTEGER PRIMARY KEY" + columns
                        + ")");
            std::vector<SqlValue> params = paths;
            params.emplace_back(schema.name);
            db_.execute("INSERT INTO " + side.name + " (doc_id" + columns + ") SELECT id" + extracts
                            + " FROM documents WHERE collection = ?",
                        params);
        }
        for (const auto &index : schema.indexes) {
            std::string name = bare, list;
            for (const auto &field : index) {
                if (!schema.isIndexed(field))
                    throw std::logic_error("index of " + schema.name + " names unindexed field "
                                           + field);
                name += "_" + field;
                list += (list.empty() ? "" : ", ") + indexColumn(field);
            }
            db_.execute("CREATE INDEX IF NOT EXISTS " + quotedName(name) + " ON " + side.name + " ("
                        + list + ")");
        }
    });
    sideTables_[schema.name] = std::move(side);
}

const DocumentStore::SideTable *DocumentStore::sideTable(const std::string &collection) const
{
    auto it = sideTables_.find(collection);
    return it == sideTables_.end() ? nullptr : &it->second;
}

void DocumentStore::writeSide(const SideTable &side, const json &document)
{
    std::vector<SqlValue> params{document["id"].get<long long>()};
    for (const auto &field : side.fields)
        params.push_back(document.contains(field) ? sqlValueOf(document[field]) : SqlValue(nullptr));
    db_.execute(side.upsertSql, params);
}

std::string DocumentStore::fieldSql(const std::string &collection,
                                    const std::string &field,
                                    std::vector<SqlValue> &params,
                                    bool &readsBody) const
{
    const SideTable *side = sideTable(collection);
    if (field == "id")
        return side ? "doc_id" : "id";
    if (side)
        for (const auto &indexed : side->fields)
            if (indexed == field)
                return indexColumn(field);
    readsBody = true;
    params.emplace_back(fieldPath(field));
    return "json_extract(body, ?)";
}

std::optional<json> DocumentStore::find(const std::string &collection, long long id)
{
    std::optional<json> found;
    db_.query("SELECT body FROM documents WHERE collection = ? AND id = ?",
              {collection, id},
              [&](const Row &row) { found = json::parse(row.text(0)); });
    return found;
}

std::vector<json> DocumentStore::all(const std::string &collection)
{
    std::vector<json> documents;
    db_.query("SELECT body FROM documents WHERE collection = ? ORDER BY id",
              {collection},
              [&](const Row &row) { documents.push_back(json::parse(row.text(0))); });
    return documents;
}

SearchPage DocumentStore::search(const std::string &collection, const SearchQuery &query)
{
    const SideTable *side = sideTable(collection);
    const std::string key = side ? "doc_id" : "id";
    // CROSS JOIN keeps the side table the outer loop, so that its indexes
    // choose and order the rows and only the page's bodies are read.
    const std::string from = side ? side->name
                                        + " CROSS JOIN documents ON collection = ? AND id = doc_id"
                                  : "documents";
    std::string where = side ? "" : "collection = ?";
    std::vector<SqlValue> params{collection};
    if (!query.where.empty()) {
        where += (where.empty() ? "(" : " AND (") + query.where + ")";
        params.insert(params.end(), query.whereParams.begin(), query.whereParams.end());
    }
    const std::string whereSql = where.empty() ? "" : " WHERE " + where;

    std::string sql = "SELECT body FROM " + from + whereSql + " ORDER BY ";
    // Equal sort values keep the order of creation.
    const bool byKey = query.orderBy.rfind("id ", 0) == 0 || query.orderBy.rfind("doc_id ", 0) == 0;
    sql += query.orderBy.empty() ? key : query.orderBy + (byKey ? "" : ", " + key);
    sql += " LIMIT ? OFFSET ?";
    std::vector<SqlValue> pageParams = params;
    pageParams.insert(pageParams.end(), query.orderParams.begin(), query.orderParams.end());
    pageParams.emplace_back(query.limit);
    pageParams.emplace_back(query.offset);

    SearchPage page;
    db_.snapshot([&] { // count and page from the same state
        if (side && !query.readsBody) {
            std::vector<SqlValue> countParams(params.begin() + 1, params.end());
            db_.query("SELECT COUNT(*) FROM " + side->name + whereSql,
                      countParams,
                      [&](const Row &row) { page.total = row.integer(0); });
        } else {
            db_.query("SELECT COUNT(*) FROM " + from + whereSql, params, [&](const Row &row) {
                page.total = row.integer(0);
            });
        }
        if (side && !query.readsBody && query.orderParams.empty()) {
            // The page's ids from the side table alone, then only their bodies.
            std::string ids = "SELECT doc_id FROM " + side->name + whereSql + " ORDER BY ";
            ids += query.orderBy.empty() ? key : query.orderBy + (byKey ? "" : ", " + key);
            ids += " LIMIT ? OFFSET ?";
            std::vector<SqlValue> idParams(pageParams.begin() + 1, pageParams.end());
            std::vector<long long> pageIds;
            db_.query(ids, idParams, [&](const Row &row) { pageIds.push_back(row.integer(0)); });
            for (const long long id : pageIds)
                if (auto document = find(collection, id))
                    page.documents.push_back(std::move(*document));
            return;
        }
        db_.query(sql, pageParams, [&](const Row &row) {
            page.documents.push_back(json::parse(row.text(0)));
        });
    });
    return page;
}

std::vector<json> DocumentStore::findBy(const std::string &collection,
                                        const std::string &field,
                                        const SqlValue &value,
                                        const std::string &orderField)
{
    SearchQuery query;
    query.readsBody = false;
    query.where = fieldSql(collection, field, query.whereParams, query.readsBody) + " = ?";
    query.whereParams.push_back(value);
    if (!orderField.empty())
        query.orderBy = fieldSql(collection, orderField, query.orderParams, query.readsBody)
                        + " ASC";
    return search(collection, query).documents;
}

bool DocumentStore::exists(const std::string &collection,
                           const std::string &field,
                           const SqlValue &value)
{
    std::vector<SqlValue> params;
    bool readsBody = false;
    const std::string column = fieldSql(collection, field, params, readsBody);
    params.push_back(value);
    bool found = false;
    if (const SideTable *side = sideTable(collection); side && !readsBody) {
        db_.query("SELECT 1 FROM " + side->name + " WHERE " + column + " = ? LIMIT 1",
                  params,
                  [&](const Row &) { found = true; });
    } else {
        params.insert(params.begin(), collection);
        db_.query("SELECT 1 FROM documents WHERE collection = ? AND " + column + " = ? LIMIT 1",
                  params,
                  [&](const Row &) { found = true; });
    }
    return found;
}

long long DocumentStore::highest(const std::string &collection,
                                 const std::string &field,
                                 const std::string &whereField,
                                 const SqlValue &whereValue)
{
    std::vector<SqlValue> params;
    bool readsBody = false;
    const std::string value = fieldSql(collection, field, params, readsBody);
    const std::string condition = fieldSql(collection, whereField, params, readsBody);
    params.push_back(whereValue);
    long long result = 0;
    const auto take = [&](const Row &row) {
        if (!row.isNull(0))
            result = std::max(0LL, row.integer(0));
    };
    if (const SideTable *side = sideTable(collection); side && !readsBody) {
        db_.query("SELECT MAX(" + value + ") FROM " + side->name + " WHERE " + condition + " = ?",
                  params,
                  take);
    } else {
        params.insert(params.begin(), collection);
        db_.query("SELECT MAX(" + value + ") FROM documents WHERE collection = ? AND " + condition
                      + " = ?",
                  params,
                  take);
    }
    return result;
}

std::vector<std::string> DocumentStore::textsStartingWith(const std::string &collection,
                                                          const std::string &field,
                                                          const std::string &prefix)
{
    std::vector<SqlValue> params;
    bool readsBody = false;
    const std::string column = fieldSql(collection, field, params, readsBody);
    // Valid UTF-8 never holds the byte 0xFF: every text with the prefix sorts below prefix + 0xFF.
    params.emplace_back(prefix);
    params.emplace_back(prefix + "\xFF");
    std::vector<std::string> texts;
    const auto take = [&](const Row &row) { texts.push_back(row.text(0)); };
    if (const SideTable *side = sideTable(collection); side && !readsBody) {
        db_.query("SELECT " + column + " FROM " + side->name + " WHERE " + column + " >= ? AND "
                      + column + " < ? AND typeof(" + column + ") = 'text'",
                  params,
                  take);
    } else {
        db_.query(
            "SELECT v FROM (SELECT json_extract(body, ?) AS v FROM documents WHERE collection = ?)"
            " WHERE typeof(v) = 'text' AND v >= ? AND v < ?",
            {params.front(), collection, prefix, prefix + "\xFF"},
            take);
    }
    return texts;
}

long long DocumentStore::nextId(const std::string &collection)
{
    long long id = 0;
    db_.transaction([&] {
        db_.execute("INSERT INTO sequences (collection, last_id) VALUES (?, 1)"
                    " ON CONFLICT (collection) DO UPDATE SET last_id = last_id + 1",
                    {collection});
        db_.query("SELECT last_id FROM sequences WHERE collection = ?",
                  {collection},
                  [&](const Row &row) { id = row.integer(0); });
    });
    return id;
}

void DocumentStore::put(const std::string &collection, const json &document)
{
    if (!document.contains("id") || !document["id"].is_number_integer())
        throw std::logic_error("document without integer id in " + collection);
    const long long id = document["id"].get<long long>();
    db_.transaction([&] {
        db_.execute("INSERT INTO documents (collection, id, body) VALUES (?, ?, ?)"
                    " ON CONFLICT (collection, id) DO UPDATE SET body = excluded.body",
                    {collection, id, document.dump()});
        if (const SideTable *side = sideTable(collection))
            writeSide(*side, document);
        // Fixtures bring their own ids: later ids continue after them.
        db_.execute(
            "INSERT INTO sequences (collection, last_id) VALUES (?, ?)"
            " ON CONFLICT (collection) DO UPDATE SET last_id = MAX(last_id, excluded.last_id)",
            {collection, id});
    });
}

bool DocumentStore::remove(const std::string &collection, long long id)
{
    bool removed = false;
    db_.transaction([&] {
        removed = db_.execute("DELETE FROM documents WHERE collection = ? AND id = ?",
                              {collection, id})
                  > 0;
        if (const SideTable *side = sideTable(collection))
            db_.execute("DELETE FROM " + side->name + " WHERE doc_id = ?", {id});
    });
    return removed;
}

long long DocumentStore::count(const std::string &collection)
{
    long long total = 0;
    db_.query("SELECT COUNT(*) FROM documents WHERE collection = ?",
              {collection},
              [&](const Row &row) { total = row.integer(0); });
    return total;
}

std::optional<std::string> DocumentStore::meta(const std::string &key)
{
    std::optional<std::string> value;
    db_.query("SELECT value FROM meta WHERE key = ?", {key}, [&](const Row &row) {
        value = row.text(0);
    });
    return value;
}

void DocumentStore::setMeta(const std::string &key, const std::string &value)
{
    db_.execute("INSERT INTO meta (key, value) VALUES (?, ?)"
                " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                {key, value});
}

} // namespace zavo::server
