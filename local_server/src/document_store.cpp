#include "document_store.h"

#include <stdexcept>

namespace zavo::server {

DocumentStore::DocumentStore(Database &database) : db_(database)
{
    db_.execute("CREATE TABLE IF NOT EXISTS documents ("
                " collection TEXT NOT NULL, id INTEGER NOT NULL, body TEXT NOT NULL,"
                " PRIMARY KEY (collection, id)) WITHOUT ROWID");
    db_.execute("CREATE TABLE IF NOT EXISTS sequences ("
                " collection TEXT PRIMARY KEY, last_id INTEGER NOT NULL)");
    db_.execute("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
}

std::optional<json> DocumentStore::find(const std::string &collection, long long id)
{
    std::optional<json> found;
    db_.query("SELECT body FROM documents WHERE collection = ? AND id = ?", {collection, id},
              [&](const Row &row) { found = json::parse(row.text(0)); });
    return found;
}

std::vector<json> DocumentStore::all(const std::string &collection)
{
    std::vector<json> documents;
    db_.query("SELECT body FROM documents WHERE collection = ? ORDER BY id", {collection},
              [&](const Row &row) { documents.push_back(json::parse(row.text(0))); });
    return documents;
}

SearchPage DocumentStore::search(const std::string &collection, const SearchQuery &query)
{
    std::string where = "collection = ?";
    std::vector<SqlValue> params{collection};
    if (!query.where.empty()) {
        where += " AND (" + query.where + ")";
        params.insert(params.end(), query.whereParams.begin(), query.whereParams.end());
    }

    SearchPage page;
    std::lock_guard lock(db_.mutex()); // count and page from the same state
    db_.query("SELECT COUNT(*) FROM documents WHERE " + where, params,
              [&](const Row &row) { page.total = row.integer(0); });

    std::string sql = "SELECT body FROM documents WHERE " + where + " ORDER BY ";
    // Equal sort values keep the order of creation.
    sql += query.orderBy.empty() ? "id" : query.orderBy + (query.orderBy.rfind("id ", 0) == 0 ? "" : ", id");
    sql += " LIMIT ? OFFSET ?";
    std::vector<SqlValue> pageParams = params;
    pageParams.insert(pageParams.end(), query.orderParams.begin(), query.orderParams.end());
    pageParams.emplace_back(query.limit);
    pageParams.emplace_back(query.offset);
    db_.query(sql, pageParams, [&](const Row &row) { page.documents.push_back(json::parse(row.text(0))); });
    return page;
}

long long DocumentStore::nextId(const std::string &collection)
{
    long long id = 0;
    db_.transaction([&] {
        db_.execute("INSERT INTO sequences (collection, last_id) VALUES (?, 1)"
                    " ON CONFLICT (collection) DO UPDATE SET last_id = last_id + 1",
                    {collection});
        db_.query("SELECT last_id FROM sequences WHERE collection = ?", {collection},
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
        // Fixtures bring their own ids: later ids continue after them.
        db_.execute("INSERT INTO sequences (collection, last_id) VALUES (?, ?)"
                    " ON CONFLICT (collection) DO UPDATE SET last_id = MAX(last_id, excluded.last_id)",
                    {collection, id});
    });
}

bool DocumentStore::remove(const std::string &collection, long long id)
{
    std::lock_guard lock(db_.mutex());
    db_.execute("DELETE FROM documents WHERE collection = ? AND id = ?", {collection, id});
    return db_.changes() > 0;
}

long long DocumentStore::count(const std::string &collection)
{
    long long total = 0;
    db_.query("SELECT COUNT(*) FROM documents WHERE collection = ?", {collection},
              [&](const Row &row) { total = row.integer(0); });
    return total;
}

std::optional<std::string> DocumentStore::meta(const std::string &key)
{
    std::optional<std::string> value;
    db_.query("SELECT value FROM meta WHERE key = ?", {key}, [&](const Row &row) { value = row.text(0); });
    return value;
}

void DocumentStore::setMeta(const std::string &key, const std::string &value)
{
    db_.execute("INSERT INTO meta (key, value) VALUES (?, ?)"
                " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                {key, value});
}

} // namespace zavo::server
