#pragma once

#include "database.h"
#include "envelope.h"

#include <optional>
#include <string>
#include <vector>

namespace zavo::server {

// A WHERE / ORDER BY built from a search body. The SQL text only ever holds
// fixed fragments; every value and JSON path is a bound parameter.
struct SearchQuery {
    std::string where;
    std::vector<SqlValue> whereParams;
    std::string orderBy;
    std::vector<SqlValue> orderParams;
    long long limit = -1;
    long long offset = 0;
};

struct SearchPage {
    long long total = 0;
    std::vector<json> documents;
};

// JSON documents per collection, with ids assigned per collection.
class DocumentStore {
public:
    explicit DocumentStore(Database &database);

    Database &database() { return db_; }

    std::optional<json> find(const std::string &collection, long long id);
    std::vector<json> all(const std::string &collection);
    SearchPage search(const std::string &collection, const SearchQuery &query);

    long long nextId(const std::string &collection);
    // Writes the document under its "id", creating or replacing it.
    void put(const std::string &collection, const json &document);
    bool remove(const std::string &collection, long long id);
    long long count(const std::string &collection);

    std::optional<std::string> meta(const std::string &key);
    void setMeta(const std::string &key, const std::string &value);

private:
    Database &db_;
};

} // namespace zavo::server
