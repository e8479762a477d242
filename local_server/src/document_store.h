#pragma once

#include "collection.h"
#include "database.h"
#include "envelope.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zavo::server {

// A WHERE / ORDER BY built from a search body. The SQL text only ever holds
// fixed fragments; every value and JSON path is a bound parameter.
struct SearchQuery
{
    std::string where;
    std::vector<SqlValue> whereParams;
    std::string orderBy;
    std::vector<SqlValue> orderParams;
    long long limit = -1;
    long long offset = 0;
    // Whether the clauses read the document body; when they do not, an
    // indexed collection counts its matches from its side table alone.
    bool readsBody = true;
};

struct SearchPage
{
    long long total = 0;
    std::vector<json> documents;
};

// The column of an indexed field in its collection's side table.
std::string indexColumn(const std::string &field);
// The value a document field takes in SQL (as json_extract gives it).
SqlValue sqlValueOf(const json &value);

// JSON documents per collection, with ids assigned per collection. A
// collection whose schema names indexed fields also keeps those fields in a
// side table of columns ("doc_id" and one column per field, see
// indexColumn), written with every document, so that its filters, sorts and
// numbering use SQLite indexes instead of reading every document. Searches of
// such a collection may name the columns and "doc_id" in their clauses.
class DocumentStore
{
public:
    explicit DocumentStore(Database &database);

    Database &database() { return db_; }

    // Creates (or rebuilds, when its fields changed) the side table and the
    // indexes the schema declares. Call for every collection before serving.
    void declare(const CollectionSchema &schema);

    // The SQL naming a field in a search of the collection: its column when
    // indexed, otherwise json_extract on the body with the path bound.
    std::string fieldSql(const std::string &collection,
                         const std::string &field,
                         std::vector<SqlValue> &params,
                         bool &readsBody) const;

    // The documents whose field equals value, by orderField (when given) then id.
    std::vector<json> findBy(const std::string &collection,
                             const std::string &field,
                             const SqlValue &value,
                             const std::string &orderField = {});
    bool exists(const std::string &collection, const std::string &field, const SqlValue &value);
    // The highest whole number in field among the documents whose whereField
    // equals whereValue; 0 when there is none.
    long long highest(const std::string &collection,
                      const std::string &field,
                      const std::string &whereField,
                      const SqlValue &whereValue);
    // The text values of field that start with prefix.
    std::vector<std::string> textsStartingWith(const std::string &collection,
                                               const std::string &field,
                                               const std::string &prefix);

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
    struct SideTable
    {
        std::string name; // quoted
        std::vector<std::string> fields;
        std::string upsertSql;
    };
    const SideTable *sideTable(const std::string &collection) const;
    void writeSide(const SideTable &side, const json &document);

    Database &db_;
    std::map<std::string, SideTable> sideTables_; // filled before serving, read-only after
};

} // namespace zavo::server
