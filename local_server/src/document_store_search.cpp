// The document store's searches: a page of a collection through its text
// index and side table, with the remembered text searches, and the lookups
// by field (equal values, existence, the highest number, texts by prefix).
#include "document_store.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace zavo::server {

// Settles the page as a list of ids in SQL first and fetches the documents by id afterwards
// through findShared, so the statement that sorts and pages returns ids, not bodies. A text search
// asked before can skip the SQL altogether. Throws std::logic_error when the query has a text
// match but the collection has no text index.
SearchPage DocumentStore::search(const std::string &collection, const SearchQuery &query)
{
    const SideTable *side = sideTable(collection);
    const TextTable *text = query.textMatch.empty() ? nullptr : textTable(collection);
    if (!query.textMatch.empty() && !text)
        throw std::logic_error("a text search of " + collection + ", which has no text index");
    // The documents' bodies are read only for clauses on them, or for the page
    // of a collection without a side table.
    const bool readsBody = !side || query.readsBody || !query.orderParams.empty();
    // The document's id goes by doc_id in the side table and id in documents. The page statement
    // selects this column, and it also breaks ties in the order.
    const std::string key = side ? "doc_id" : "id";

    // CROSS JOIN keeps the tables in the order written: the text index (when
    // it narrows the search), then the side table, whose indexes choose and
    // order the rows, and only then the bodies they need.
    std::string from;
    // Values are bound by position, so they are appended in the order their question marks stand
    // in the text: the join's collection, then the MATCH text, then the values of the where
    // clause. Moving a fragment means moving its push as well.
    std::vector<SqlValue> params;
    std::vector<std::string> conditions;
    if (text) {
        from = text->name;
        if (side)
            from += " CROSS JOIN " + side->name + " ON doc_id = " + text->name + ".rowid";
        // Without a side table readsBody is true, so documents is joined and the key column id
        // exists in the statement.
        if (readsBody) {
            from += " CROSS JOIN documents ON collection = ? AND id = "
                    + (side ? std::string("doc_id") : text->name + ".rowid");
            params.emplace_back(collection);
        }
        conditions.push_back(text->name + " MATCH ?");
        params.emplace_back(query.textMatch);
    } else if (side) {
        from = side->name;
        if (readsBody) {
            from += " CROSS JOIN documents ON collection = ? AND id = doc_id";
            params.emplace_back(collection);
        }
    } else {
        from = "documents";
        conditions.push_back("collection = ?");
        params.emplace_back(collection);
    }
    if (!query.where.empty()) {
        // The parentheses keep an OR inside the caller's clause from escaping the AND with the
        // MATCH or collection condition.
        conditions.push_back("(" + query.where + ")");
        params.insert(params.end(), query.whereParams.begin(), query.whereParams.end());
    }
    std::string whereSql;
    for (const auto &condition : conditions)
        whereSql += (whereSql.empty() ? " WHERE " : " AND ") + condition;

    // Equal sort values keep the order of creation.
    const bool byKey = query.orderBy.rfind("id ", 0) == 0 || query.orderBy.rfind("doc_id ", 0) == 0;
    // With a side table, "name ASC" becomes "name ASC, doc_id" and an empty order becomes
    // "doc_id", while "doc_id DESC" stays as it is. Without the tie-breaker, rows of equal value
    // could change places between two pages and be shown twice or missed.
    const std::string orderTerms
        = " ORDER BY " + (query.orderBy.empty() ? key : query.orderBy + (byKey ? "" : ", " + key));
    const std::string order = orderTerms + " LIMIT ? OFFSET ?";
    std::vector<SqlValue> pageParams = params;
    pageParams.insert(pageParams.end(), query.orderParams.begin(), query.orderParams.end());
    // The default limit of -1 means no upper bound to SQLite, so a query that sets no limit gets
    // all rows after the offset.
    pageParams.emplace_back(query.limit);
    pageParams.emplace_back(query.offset);

    // Has no ORDER BY or LIMIT, so it is run with params; pageParams would bind more values than
    // it has question marks.
    const std::string countSql = "SELECT COUNT(*) FROM " + from + whereSql;
    // With a text index the matches are few and found apart from any order:
    // one pass gives the page and their count.
    const std::string counted = text ? ", COUNT(*) OVER ()" : "";
    // A text search asked again is answered from the cache while no commit
    // since could have changed its answer.
    const bool remembered = text && !query.textsContained.empty() && !db_.inSnapshot()
                            && !db_.inTransaction();
    // Stays empty unless the search is remembered. A search inside a snapshot or transaction is
    // not, since it may see a state other than the one other callers see.
    std::string rememberedKey;
    std::uint64_t readAt = 0;
    if (remembered) {
        rememberedKey = queryKey(query);
        // The cache holds ids and the total, not documents. Each document is looked up again, and
        // one that is gone by now is left out while the total stays as remembered.
        if (const auto known = cache_.findQuery(collection, rememberedKey)) {
            SearchPage page;
            page.total = known->total;
            for (const long long id : known->ids)
                if (auto document = findShared(collection, id))
                    page.documents.push_back(std::move(document));
            return page;
        }
        // Taken before the snapshot opens, so it cannot be newer than the rows read below. Taken
        // afterwards, it could cover a commit those rows do not show.
        readAt = cache_.generation(collection);
    }

    const std::string pageSql = "SELECT " + key + counted + " FROM " + from + whereSql + order;
    // The count's plan is reported under the same conditions that make the count statement run
    // before the page: a total is wanted, there is no text index, and the cached count of the
    // whole collection does not apply.
    if (planObserver_) {
        planObserver_(collection, queryPlan(pageSql, pageParams));
        if (query.counted && !text && !(side && query.where.empty()))
            planObserver_(collection, queryPlan(countSql, params));
    }
    SearchPage page;
    // The window count is worked out before LIMIT, so with 45 matches and a limit of 20 each of
    // the 20 rows carries 45. Without a text index the row has no second column to read.
    const auto count = [&](const Row &row) {
        if (text)
            page.total = row.integer(1);
    };
    // A search of every document counts them from the cache when it can.
    std::optional<long long> everything;
    // The this-> is needed because the local lambda count hides the member function.
    if (side && !text && query.where.empty())
        everything = this->count(collection);
    std::vector<long long> pageIds;
    db_.snapshot([&] { // count and page from the same state
        if (query.counted && everything)
            page.total = *everything;
        else if (query.counted && !text)
            db_.query(countSql, params, [&](const Row &row) { page.total = row.integer(0); });
        // Spares the page statement when the total already shows it would be empty, as with 40
        // matches and an offset of 40. It applies to counted searches alone: otherwise a total of
        // 0 means not counted, not that nothing matched.
        if (query.counted && !text
            && (page.total == 0 || (query.offset > 0 && query.offset >= page.total)))
            return;
        // The page's ids (from the side table alone when the clauses allow);
        // their bodies after.
        db_.query(pageSql, pageParams, [&](const Row &row) {
            pageIds.push_back(row.integer(0));
            count(row);
        });
        // A page past the last match tells no count.
        if (text && pageIds.empty() && query.offset > 0)
            db_.query(countSql, params, [&](const Row &row) { page.total = row.integer(0); });
    });
    if (remembered) {
        // A full first page read from the side table alone: a new document
        // that falls after it changes only the total.
        std::optional<DocumentCache::AfterPageCheck> afterPage;
        // Needs a full page: with 20 ids for a limit of 20, a later document sorting after the
        // last one leaves the ids as they are, but with 19 it would join the page.
        if (side && !readsBody && query.offset == 0 && query.limit > 0
            && pageIds.size() == static_cast<std::size_t>(query.limit)) {
            DocumentCache::AfterPageCheck check;
            // The two ids of the IN list are not in check.params; their question marks come first,
            // so they must be bound ahead of these values. Using the search's own clause and
            // order, the statement tells which of the two ids match and which sorts first.
            check.sql = "SELECT doc_id FROM " + side->name + " WHERE doc_id IN (?, ?)"
                        + (query.where.empty() ? "" : " AND (" + query.where + ")") + orderTerms;
            check.params = query.whereParams;
            check.params.insert(check.params.end(),
                                query.orderParams.begin(),
                                query.orderParams.end());
            afterPage = std::move(check);
        }
        // An answer without matches is offered too. The ids go in as the snapshot gave them,
        // before documents removed since are left out.
        cache_.offerQuery(collection,
                          rememberedKey,
                          query.textsContained,
                          !readsBody,
                          {page.total, pageIds},
                          readAt,
                          std::move(afterPage));
    }
    // Outside the snapshot, so that the cache may answer: a document removed
    // since is left out.
    for (const long long id : pageIds)
        if (auto document = findShared(collection, id))
            page.documents.push_back(std::move(document));
    // May hold fewer documents than pageIds has ids, and the total is not lowered to fit.
    return page;
}

std::vector<std::string> DocumentStore::queryPlan(const std::string &sql,
                                                  const std::vector<SqlValue> &params)
{
    std::vector<std::string> plan;
    // EXPLAIN QUERY PLAN describes the statement without running it. Column 3 is the readable
    // detail of each step, after its id, its parent and an unused column.
    db_.query("EXPLAIN QUERY PLAN " + sql, params, [&](const Row &row) {
        plan.push_back(row.text(3));
    });
    return plan;
}

void DocumentStore::querySides(const std::string &collection,
                               const std::string &sql,
                               const std::vector<SqlValue> &params,
                               const std::function<void(const Row &)> &onRow)
{
    if (planObserver_)
        planObserver_(collection, queryPlan(sql, params));
    db_.query(sql, params, onRow);
}

// Builds the text under which a search is remembered; two searches must share it only if they have
// the same answer. The collection is left out because the cache is given it separately, and
// counted because a search with a text index fills in the total either way.
std::string DocumentStore::queryKey(const SearchQuery &query)
{
    std::string key;
    const auto add = [&](const std::string &part) {
        // The length in front keeps neighbouring parts apart: "ab" and "c" give "2:ab1:c", while
        // "a" and "bc" give "1:a2:bc".
        key += std::to_string(part.size());
        key += ':';
        key += part;
    };
    const auto addParams = [&](const std::vector<SqlValue> &params) {
        for (const auto &param : params)
            std::visit(
                [&](const auto &value) {
                    using T = std::decay_t<decltype(value)>;
                    // A letter for the type keeps values apart that print alike: the text 5 is
                    // added as "s5", the integer 5 as "i5".
                    if constexpr (std::is_same_v<T, std::nullptr_t>)
                        add("n");
                    else if constexpr (std::is_same_v<T, std::string>)
                        add("s" + value);
                    else if constexpr (std::is_same_v<T, double>) {
                        char exact[40];
                        // 17 significant digits tell any two different doubles apart, where
                        // std::to_string stops at six decimals and would give 0.1 and 0.1000000001
                        // the same key.
                        std::snprintf(exact, sizeof exact, "d%.17g", value);
                        add(exact);
                    } else
                        add("i" + std::to_string(value));
                },
                param);
        // Marks the end of the list, so that a value cannot be taken for the part that follows it.
        key += '|';
    };
    add(query.textMatch);
    add(query.where);
    addParams(query.whereParams);
    add(query.orderBy);
    addParams(query.orderParams);
    add(std::to_string(query.limit) + "," + std::to_string(query.offset));
    return key;
}

std::vector<json> DocumentStore::findBy(const std::string &collection,
                                        const std::string &field,
                                        const SqlValue &value,
                                        const std::string &orderField)
{
    std::vector<json> documents;
    // Copies each shared document, so the caller may change the result without touching the cache.
    for (const auto &document : findSharedBy(collection, field, value, orderField))
        documents.push_back(*document);
    tallyCopies(collection, documents.size());
    return documents;
}

// Runs as a search without limit or total. A null value finds nothing, because in SQL "= NULL" is
// not true for any row.
std::vector<DocumentCache::Document> DocumentStore::findSharedBy(const std::string &collection,
                                                                 const std::string &field,
                                                                 const SqlValue &value,
                                                                 const std::string &orderField)
{
    SearchQuery query;
    // Starts as false and is handed to fieldSql for both fields, so the search can stay within the
    // side table when they are indexed.
    query.readsBody = false;
    query.counted = false;
    query.where = fieldSql(collection, field, query.whereParams, query.readsBody) + " = ?";
    // Must follow the fieldSql call, which may already have added a JSON path whose question mark
    // stands before this one.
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
        // In this statement the collection's question mark comes first, giving the order
        // collection, JSON path, value.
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
    std::vector<SqlValue> valueParams, conditionParams;
    bool readsBody = false;
    const std::string value = fieldSql(collection, field, valueParams, readsBody);
    std::string condition;
    if (!whereField.empty()) {
        condition = fieldSql(collection, whereField, conditionParams, readsBody) + " = ?";
        conditionParams.push_back(whereValue);
    }
    long long result = 0;
    const auto take = [&](const Row &row) {
        // MAX over no rows still returns one row, holding NULL, and the result then stays 0. A
        // negative highest, such as -3, also becomes 0.
        if (!row.isNull(0))
            result = std::max(0LL, row.integer(0));
    };
    // Parameters in the order the SQL text names them.
    std::vector<SqlValue> params = valueParams;
    if (const SideTable *side = sideTable(collection); side && !readsBody) {
        params.insert(params.end(), conditionParams.begin(), conditionParams.end());
        db_.query("SELECT MAX(" + value + ") FROM " + side->name
                      + (condition.empty() ? "" : " WHERE " + condition),
                  params,
                  take);
    } else {
        // The collection goes between the two lists: the value's path stands in the SELECT, before
        // "collection = ?", and the condition's values after it.
        params.emplace_back(collection);
        params.insert(params.end(), conditionParams.begin(), conditionParams.end());
        db_.query("SELECT MAX(" + value + ") FROM documents WHERE collection = ?"
                      + (condition.empty() ? "" : " AND " + condition),
                  params,
                  take);
    }
    return result;
}

double DocumentStore::total(const std::string &collection,
                            const std::string &field,
                            const SearchQuery &where)
{
    // Parameters in the order the SQL text names them.
    std::vector<SqlValue> params;
    // Starts from the caller's flag, which is true by default: the sum stays within the side table
    // only if the caller cleared it and the summed field is indexed.
    bool readsBody = where.readsBody;
    const std::string value = fieldSql(collection, field, params, readsBody);
    std::string from;
    const SideTable *side = sideTable(collection);
    if (side && !readsBody) {
        from = side->name + (where.where.empty() ? "" : " WHERE " + where.where);
    } else {
        // The side table is joined even though bodies are read, so that the clauses can still name
        // its columns and doc_id.
        from = side ? side->name + " CROSS JOIN documents ON collection = ? AND id = doc_id"
                    : std::string("documents WHERE collection = ?");
        if (!where.where.empty())
            from += (side ? " WHERE (" : " AND (") + where.where + ")";
        params.emplace_back(collection);
    }
    params.insert(params.end(), where.whereParams.begin(), where.whereParams.end());
    double sum = 0;
    db_.query("SELECT TOTAL(" + value + ") FROM " + from, params, [&](const Row &row) {
        sum = row.real(0);
    });
    return sum;
}

// Returns one text per matching document, so a text held by two documents appears twice, and in no
// promised order. The range comparison can use an index on the column, and it treats % and _ in
// the prefix as plain characters.
std::vector<std::string> DocumentStore::textsStartingWith(const std::string &collection,
                                                          const std::string &field,
                                                          const std::string &prefix)
{
    std::vector<SqlValue> params;
    bool readsBody = false;
    const std::string column = fieldSql(collection, field, params, readsBody);
    // Valid UTF-8 never holds the byte 0xFF: every text with the prefix sorts below prefix + 0xFF.
    params.emplace_back(prefix);
    // For the prefix "AB-" the range takes in "AB-" itself and "AB-7" but not "AC".
    params.emplace_back(prefix + "\xFF");
    std::vector<std::string> texts;
    const auto take = [&](const Row &row) { texts.push_back(row.text(0)); };
    if (const SideTable *side = sideTable(collection); side && !readsBody) {
        // The column can be named several times because an indexed field's SQL binds no parameter
        // of its own.
        db_.query("SELECT " + column + " FROM " + side->name + " WHERE " + column + " >= ? AND "
                      + column + " < ? AND typeof(" + column + ") = 'text'",
                  params,
                  take);
    } else {
        // Here the field needs a bound JSON path, so the inner query extracts it once as v and the
        // path, params.front(), is bound a single time, ahead of the collection.
        db_.query(
            "SELECT v FROM (SELECT json_extract(body, ?) AS v FROM documents WHERE collection = ?)"
            " WHERE typeof(v) = 'text' AND v >= ? AND v < ?",
            {params.front(), collection, prefix, prefix + "\xFF"},
            take);
    }
    return texts;
}

} // namespace zavo::server
