// The document store's tables, writes and cache bookkeeping; its searches
// and the lookups by field are in document_store_search.cpp.
#include "document_store.h"

#include "json_values.h"
#include "search_builder.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace zavo::server {

namespace {

// Makes an SQL identifier of a name, doubling the quotes inside it: a"b becomes "a""b".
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

std::string textTableName(const std::string &collection)
{
    return "text_" + collection;
}

// The m_ prefix keeps the column for a list's highest entry id apart from the f_ column of a field
// with the same name.
std::string entryColumn(const std::string &list)
{
    return quotedName("m_" + list);
}

// Whether text is valid UTF-8 without NUL; returns its number of characters.
std::optional<std::size_t> utf8Length(const std::string &text)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        if (lead == 0)
            return std::nullopt;
        if (lead < 0x80)
            extra = 0;
        else if (lead >= 0xC2 && lead <= 0xDF)
            extra = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
            extra = 2;
        else if (lead >= 0xF0 && lead <= 0xF4)
            extra = 3;
        else
            return std::nullopt;
        // A sequence cut off by the end is refused before its bytes are read: with 4 bytes in all,
        // a three-byte lead at position 2 needs position 4, which isn't there.
        if (i + extra >= text.size())
            return std::nullopt;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return std::nullopt;
        i += extra + 1;
        ++characters;
    }
    return characters;
}

// The documents each store's open transaction on this thread has written,
// and the collections it wrote too much of to hand over one by one.
struct Written
{
    // The latest state written of each document (null: removed).
    std::map<std::pair<std::string, long long>, DocumentCache::Document> documents;
    // Once a collection is in here, what documents holds of it may be out of date, so readers look
    // here first.
    std::set<std::string, std::less<>> forgotten;
};
// Keyed by the store's address and kept per thread, so a transaction sees its own writes and other
// threads don't. The hooks noteWrite registers erase the entry when the transaction ends, whether
// it commits or not.
thread_local std::map<const void *, Written> writtenByTransaction;
constexpr std::size_t kMostHandedOver = 512;

} // namespace

// Equal values of equal JSON types: a float that equals an integer is still
// stored apart from it.
bool sameDocument(const json &a, const json &b)
{
    // The JSON library also keeps signed and unsigned integers as separate types, so a 5 set from
    // an int differs from a 5 parsed from text. For put that means one write more, not a change
    // missed.
    if (a.type() != b.type())
        return false;
    if (a.is_object()) {
        // Equal sizes are what allow the loop below to test only the left iterator for its end.
        if (a.size() != b.size())
            return false;
        for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right)
            if (left.key() != right.key() || !sameDocument(*left, *right))
                return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameDocument(a[i], b[i]))
                return false;
        return true;
    }
    return a == b;
}

std::string indexColumn(const std::string &field)
{
    return quotedName("f_" + field);
}

// Gives values the form SQLite's json_extract gives them: booleans as 1 or 0, arrays and objects
// as JSON text. A condition thus compares alike whether fieldSql picks a side-table column or
// reads the body.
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

// Bytes from 0x80 up stay as they are, so UTF-8 text remains whole. SQLite's built-in lower()
// folds the same letters, which lets text lowered here be compared with text lowered in the index.
std::string lowerAscii(std::string text)
{
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Builds a quoted FTS5 phrase, in which nothing but the doubled quote is special: Ab"C becomes
// "ab""c". Without a value the index can't answer for this text and the caller needs another way
// to search.
std::optional<std::string> textMatch(const std::string &text)
{
    // The trigram index finds no text shorter than one trigram.
    const auto length = utf8Length(text);
    // Counted in characters, as trigrams are: "éa" has 3 bytes but only 2 characters and is turned
    // away.
    if (!length || *length < 3)
        return std::nullopt;
    std::string query = "\"";
    for (const char c : text) {
        if (c == '"')
            query += '"';
        query += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return query + "\"";
}

DocumentStore::DocumentStore(Database &database, std::size_t cachedPerCollection)
    : db_(database)
    , handOverLimit_(kMostHandedOver)
    , cache_(cachedPerCollection)
{
    // Without a rowid the rows lie in primary key order, so the documents of one collection are
    // stored together and sorted by id.
    db_.execute("CREATE TABLE IF NOT EXISTS documents ("
                " collection TEXT NOT NULL, id INTEGER NOT NULL, body TEXT NOT NULL,"
                " PRIMARY KEY (collection, id)) WITHOUT ROWID");
    // Holds the last id given out per collection, apart from the documents, so removing the newest
    // document doesn't free its id for nextId.
    db_.execute("CREATE TABLE IF NOT EXISTS sequences ("
                " collection TEXT PRIMARY KEY, last_id INTEGER NOT NULL)");
    db_.execute("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
}

// Has to run for a collection before its documents are written or searched: the other methods
// learn of its side table and text index only from the maps filled here. One transaction covers
// both, so a rebuild isn't left half done in the database.
void DocumentStore::declare(const CollectionSchema &schema)
{
    db_.transaction([&] {
        if (schema.hasSideTable())
            declareSide(schema);
        if (!schema.textIndexed.empty())
            declareText(schema);
    });
}

void DocumentStore::declareSide(const CollectionSchema &schema)
{
    const std::string bare = sideTableName(schema.name);
    SideTable side{quotedName(bare), schema.indexedFields, schema.entryLists, {}};
    std::string columns, placeholders;
    // The columns in table order: doc_id, then the fields, then the entry lists. The upsert
    // statement and the values writeSide binds follow the same order, so all three must change
    // together.
    std::vector<std::string> expected{"doc_id"};
    for (const auto &field : side.fields) {
        columns += ", " + indexColumn(field);
        placeholders += ", ?";
        expected.push_back("f_" + field);
    }
    for (const auto &list : side.entryLists) {
        columns += ", " + entryColumn(list);
        placeholders += ", ?";
        expected.push_back("m_" + list);
    }
    side.upsertSql = "INSERT OR REPLACE INTO " + side.name + " (doc_id" + columns + ") VALUES (?"
                     + placeholders + ")";

    std::vector<std::string> present;
    db_.query("SELECT name FROM pragma_table_info(?) ORDER BY cid", {bare}, [&](const Row &row) {
        present.push_back(row.text(0));
    });
    // The comparison includes the order, so a field added, removed or merely moved in the schema
    // rebuilds the table. Dropping it takes its indexes along; they are made again below.
    if (present != expected) {
        // A folder written before these fields were indexed: build the table from its documents.
        if (!present.empty())
            db_.execute("DROP TABLE " + side.name);
        db_.execute("CREATE TABLE " + side.name + " (doc_id INTEGER PRIMARY KEY" + columns + ")");
        db_.query("SELECT body FROM documents WHERE collection = ?",
                  {schema.name},
                  [&](const Row &row) { writeSide(side, json::parse(row.text(0))); });
    }
    // Each entry list gets an index of its own, which lets nextEntryId find the maximum at the
    // index's end instead of scanning the table.
    std::vector<std::vector<std::string>> indexes = schema.indexes;
    for (const auto &list : side.entryLists)
        indexes.push_back({"m_" + list});
    for (const auto &index : indexes) {
        // For collection "x" and the fields a and b the index is named fields_x_a_b and covers f_a
        // and f_b. A name that starts with m_ is taken as a finished column name and skips the
        // check for indexed fields.
        std::string name = bare, list;
        for (const auto &field : index) {
            const bool entries = field.rfind("m_", 0) == 0;
            if (!entries && !schema.isIndexed(field))
                throw std::logic_error("index of " + schema.name + " names unindexed field "
                                       + field);
            name += "_" + field;
            list += (list.empty() ? "" : ", ") + (entries ? quotedName(field) : indexColumn(field));
        }
        db_.execute("CREATE INDEX IF NOT EXISTS " + quotedName(name) + " ON " + side.name + " ("
                    + list + ")");
    }
    sideTables_[schema.name] = std::move(side);
}

// Builds the SQL that turns a document into one searchable text and makes sure the index was
// filled with the same fields. That text must agree with the one indexedText builds in memory,
// since cached searches are judged by the latter.
void DocumentStore::declareText(const CollectionSchema &schema)
{
    const std::string bare = textTableName(schema.name);
    TextTable text{quotedName(bare), {}, {}, {}};
    // The fields as LIKE sees them, lower-cased, one per line.
    std::string value, definition;
    for (const auto &field : schema.textIndexed) {
        // A missing or null field gives an empty text rather than NULL, which would otherwise make
        // the whole concatenation NULL. Every field thus keeps its line.
        value += std::string(value.empty() ? "" : " || char(10) || ")
                 + "coalesce(lower(CAST(json_extract(body, ?) AS TEXT)), '')";
        text.paths.emplace_back(fieldPath(field));
        text.fields.push_back(field);
        definition += field + "\n";
    }
    // Copies from the documents table, so the document's row has to be there before this statement
    // runs.
    text.insertSql = "INSERT INTO " + text.name + " (rowid, t) SELECT id, " + value
                     + " FROM documents WHERE collection = ? AND id = ?";

    // The index is rebuilt from the documents when it is missing or its fields changed.
    const std::string metaKey = "text_index:" + schema.name;
    bool present = false;
    db_.query("SELECT 1 FROM pragma_table_info(?) LIMIT 1", {bare}, [&](const Row &) {
        present = true;
    });
    // The stored definition lists the fields in order, one per line; a new field or another order
    // differs from it and causes a rebuild.
    if (!present || meta(metaKey) != definition) {
        db_.execute("DROP TABLE IF EXISTS " + text.name);
        // Lower-cased text in a case-sensitive index: a match is exactly an
        // ASCII-case-insensitive substring, as LIKE finds it.
        db_.execute("CREATE VIRTUAL TABLE " + text.name
                    + " USING fts5(t, tokenize = 'trigram case_sensitive 1')");
        // The paths come first because their placeholders stand in the SELECT list, ahead of the
        // one in WHERE.
        std::vector<SqlValue> params = text.paths;
        params.emplace_back(schema.name);
        db_.execute("INSERT INTO " + text.name + " (rowid, t) SELECT id, " + value
                        + " FROM documents WHERE collection = ?",
                    params);
        // Noted only after the index is filled and in the same transaction, so a recorded
        // definition stands for a complete index.
        setMeta(metaKey, definition);
    }
    textTables_[schema.name] = std::move(text);
}

// Null for a collection that wasn't declared with a side table; callers then fall back to the
// document bodies. The pointer leads into the map of declared tables.
const DocumentStore::SideTable *DocumentStore::sideTable(const std::string &collection) const
{
    auto it = sideTables_.find(collection);
    return it == sideTables_.end() ? nullptr : &it->second;
}

std::string DocumentStore::sideTableSql(const std::string &collection) const
{
    const SideTable *side = sideTable(collection);
    return side ? side->name : std::string();
}

const DocumentStore::TextTable *DocumentStore::textTable(const std::string &collection) const
{
    auto it = textTables_.find(collection);
    return it == textTables_.end() ? nullptr : &it->second;
}

// Binds one value per column in the order declareSide fixed and replaces the document's whole row.
// The document must carry its id; a field it lacks is stored as NULL.
void DocumentStore::writeSide(const SideTable &side, const json &document)
{
    std::vector<SqlValue> params{memberAs<long long>(document, "id")};
    for (const auto &field : side.fields)
        params.push_back(document.contains(field) ? sqlValueOf(memberOf(document, field))
                                                  : SqlValue(nullptr));
    // Entries with the ids 4, 9 and 7 store 9. A missing or empty list, or one without integer
    // ids, stores NULL, which MAX passes over in nextEntryId.
    for (const auto &list : side.entryLists) {
        std::optional<long long> highest;
        if (document.contains(list) && memberOf(document, list).is_array())
            for (const auto &entry : memberOf(document, list))
                if (entry.is_object() && entry.contains("id"))
                    if (const auto id = integerValue(memberOf(entry, "id")))
                        highest = std::max(highest.value_or(*id), *id);
        params.push_back(highest ? SqlValue(*highest) : SqlValue(nullptr));
    }
    db_.execute(side.upsertSql, params);
}

std::vector<SqlValue> DocumentStore::textInsertParams(const TextTable &text,
                                                     const std::string &collection,
                                                     long long id)
{
    std::vector<SqlValue> params = text.paths;
    params.emplace_back(collection);
    params.emplace_back(id);
    return params;
}

// Inserting into the index doesn't replace a row, so the old text goes first. The new text is read
// from the documents table: call this after the body is stored.
void DocumentStore::writeText(const TextTable &text, const std::string &collection, long long id)
{
    db_.execute("DELETE FROM " + text.name + " WHERE rowid = ?", {id});
    db_.execute(text.insertSql, textInsertParams(text, collection, id));
}

// Picks the cheapest expression for a field. When the body is needed it appends the path to
// params, so the caller must build its SQL in the order of these calls for the placeholders to
// line up.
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
    // Set here but never cleared, so one flag can be passed through several fields and tells at
    // the end whether any of them needed the body.
    readsBody = true;
    params.emplace_back(fieldPath(field));
    return "json_extract(body, ?)";
}

// Says what memory knows of a document and whether a database read may be offered to the cache.
// The transaction's own writes take precedence over the cache, which holds committed states only.
DocumentStore::Answer DocumentStore::cachedAnswer(const std::string &collection, long long id) const
{
    // The cache may be newer than the snapshot, and what the snapshot reads may be older than the
    // cache, so neither is given to the other.
    if (db_.inSnapshot())
        return {false, nullptr};
    if (!db_.inTransaction())
        return {true, cache_.find(collection, id)};
    const auto written = writtenByTransaction.find(this);
    if (written == writtenByTransaction.end())
        return {true, cache_.find(collection, id)};
    // Too much was written to keep track of: the cached state may be out of date for this
    // transaction, and what it reads may be uncommitted and must not be offered.
    if (written->second.forgotten.count(collection))
        return {false, nullptr};
    const auto own = written->second.documents.find(
        std::pair<std::string, long long>(collection, id));
    if (own == written->second.documents.end())
        return {true, cache_.find(collection, id)};
    // What this transaction wrote, as the database would give it back.
    return {true, own->second, true};
}

// Rebuilds in memory what insertSql writes: with the fields a and b, a = "Ab" and no b, the result
// is "ab" and an empty second line. Any other type than a string gives false, as SQLite's own
// conversion to text isn't repeated here.
bool DocumentStore::indexedText(const TextTable &text, const json &document, std::string &out) const
{
    out.clear();
    for (std::size_t i = 0; i < text.fields.size(); ++i) {
        if (i)
            out += '\n';
        const auto it = document.find(text.fields[i]);
        if (it == document.end() || it->is_null())
            continue;
        if (!it->is_string())
            return false;
        out += lowerAscii(it->get<std::string>());
    }
    return true;
}

// Compares the two states of a document; a null before means it is new, a null after that it is
// removed. The result decides which cached searches survive and, in put, which tables are written
// again.
DocumentCache::WriteTrace DocumentStore::traceOf(const std::string &collection,
                                                 const json *before,
                                                 const json *after) const
{
    DocumentCache::WriteTrace trace;
    trace.existedBefore = before != nullptr;
    trace.existsAfter = after != nullptr;
    const TextTable *text = textTable(collection);
    // Without a text index the texts count as unknown, and mayChange then assumes the worst for
    // every search of the collection.
    trace.textsKnown = text && (!before || indexedText(*text, *before, trace.textBefore))
                       && (!after || indexedText(*text, *after, trace.textAfter));
    trace.indexedFieldsChanged = true;
    // For a new or removed document the flag stays true, since its row in the side table comes or
    // goes.
    if (const SideTable *side = sideTable(collection); side && before && after) {
        const auto same = [&](const std::string &field) {
            const auto left = before->find(field);
            const auto right = after->find(field);
            // A field absent on both sides is unchanged; one that appears or disappears is a
            // change, even if its value is null.
            if (left == before->end() || right == after->end())
                return (left == before->end()) == (right == after->end());
            return sameDocument(*left, *right);
        };
        // Entry lists are compared whole although only their highest id is stored, so an edit
        // inside an entry also counts as a change.
        trace.indexedFieldsChanged = !std::all_of(side->fields.begin(), side->fields.end(), same)
                                     || !std::all_of(side->entryLists.begin(),
                                                     side->entryLists.end(),
                                                     same);
    }
    return trace;
}

// Has two effects: reads in this transaction see the new state at once, and the cache learns of it
// only at the commit. It must run inside a transaction, whose end hook does the second part and
// clears the first.
void DocumentStore::noteWrite(const std::string &collection,
                              long long id,
                              DocumentCache::Document document,
                              int countChange,
                              const DocumentCache::WriteTrace &trace)
{
    Written &pending = writtenByTransaction[this];
    if (pending.forgotten.count(collection))
        return;
    // The limit counts distinct documents over all collections of the transaction. With 512 held,
    // the next write marks its own collection as forgotten, even if that document is held already;
    // other collections stay as they are.
    if (pending.documents.size() >= handOverLimit_) {
        pending.forgotten.insert(collection);
        db_.whenTransactionEnds([this, collection](bool committed) {
            writtenByTransaction.erase(this);
            if (committed)
                cache_.forget(collection);
        });
        return;
    }
    // Stored before the hook is built, because the capture below moves the pointer out of
    // document.
    pending.documents[{collection, id}] = document;
    db_.whenTransactionEnds(
        [this, collection, id, document = std::move(document), countChange, trace](bool committed) {
            // With several writes there are several such hooks; erasing an entry that is already
            // gone does nothing. After a rollback this is all that happens, so the cache keeps the
            // committed state. On a commit the page checks are arguments of the call and therefore
            // run before the cache takes its lock.
            writtenByTransaction.erase(this);
            if (committed)
                cache_.committed(collection,
                                 id,
                                 document,
                                 countChange,
                                 &trace,
                                 checkAfterPages(collection, id, trace));
        });
}

// Asks the database, for each cached search the new document may touch, whether it falls behind
// the page. Searches that get no entry in the result are dropped by the cache.
DocumentCache::CheckedSearches DocumentStore::checkAfterPages(const std::string &collection,
                                                              long long id,
                                                              const DocumentCache::WriteTrace &trace)
{
    DocumentCache::CheckedSearches checked;
    try {
        for (const auto &pending : cache_.checksFor(collection, trace)) {
            std::vector<SqlValue> params{pending.lastId, id};
            params.insert(params.end(), pending.check.params.begin(), pending.check.params.end());
            std::vector<long long> order;
            db_.query(pending.check.sql, params, [&](const Row &row) {
                order.push_back(row.integer(0));
            });
            // With last document 40 and new document 57, the result {40} keeps the search as it is
            // and {40, 57} adds one to its total. Anything else, such as {57, 40}, would alter the
            // page, so no entry is made.
            if (order == std::vector<long long>{pending.lastId})
                checked[pending.key] = {pending.version, 0}; // no match
            else if (order == std::vector<long long>{pending.lastId, id})
                checked[pending.key] = {pending.version, 1}; // a match after the page
        }
    } catch (const std::exception &) {
        // Searches left unchecked are forgotten: the write itself is done.
        checked.clear();
    }
    return checked;
}

namespace {
// The innermost tally alive on this thread, or null when nobody counts.
thread_local DocumentStore::ReadTally *currentTally = nullptr;
} // namespace

// Tallies nest: the new one takes over and remembers the one before. Counts go to the innermost
// alone and aren't added to the outer one, and the tallies of a thread must end in reverse order
// of their creation.
DocumentStore::ReadTally::ReadTally()
    : outer_(std::exchange(currentTally, this))
{}

DocumentStore::ReadTally::~ReadTally()
{
    currentTally = outer_;
}

std::size_t DocumentStore::ReadTally::of(const std::string &collection) const
{
    const auto found = reads_.find(collection);
    return found == reads_.end() ? 0 : found->second;
}

std::size_t DocumentStore::ReadTally::copiesOf(const std::string &collection) const
{
    const auto found = copies_.find(collection);
    return found == copies_.end() ? 0 : found->second;
}

// Counts documents copied in full for a caller, as find and all do, while shared pointers cost no
// copy and aren't counted here.
void DocumentStore::tallyCopies(const std::string &collection, std::size_t count)
{
    if (currentTally && count > 0)
        currentTally->copies_[collection] += count;
}

// Called by put and putNew for documents really stored; a put that changes nothing isn't counted.
void DocumentStore::tallyWrite(const std::string &collection)
{
    if (currentTally)
        ++currentTally->writes_[collection];
}

std::size_t DocumentStore::ReadTally::writesOf(const std::string &collection) const
{
    const auto found = writes_.find(collection);
    return found == writes_.end() ? 0 : found->second;
}

// Answers from the transaction's own writes, then the cache, then the database. The read is
// tallied even when memory answers it. The document is shared with the cache and must be treated
// as read-only.
DocumentCache::Document DocumentStore::findShared(const std::string &collection, long long id)
{
    if (currentTally)
        ++currentTally->reads_[collection];
    const Answer answer = cachedAnswer(collection, id);
    // A final answer without a document means this transaction removed it, so the database needn't
    // be asked.
    if (answer.document || answer.final)
        return answer.document;
    // Taken before the query: if it were taken after, a commit in between would go unnoticed and
    // the older body would enter the cache.
    const std::uint64_t readAt = cache_.generation(collection);
    DocumentCache::Document found;
    db_.query("SELECT body FROM documents WHERE collection = ? AND id = ?",
              {collection, id},
              [&](const Row &row) {
                  found = std::make_shared<const json>(json::parse(row.text(0)));
              });
    if (found && answer.mayOffer)
        cache_.offer(collection, id, found, readAt);
    return found;
}

// Returns a copy the caller may alter; findShared spares that copy where reading is enough.
std::optional<json> DocumentStore::find(const std::string &collection, long long id)
{
    if (auto document = findShared(collection, id)) {
        tallyCopies(collection, 1);
        return *document;
    }
    return std::nullopt;
}

std::size_t DocumentStore::wholeReads(const std::string &collection) const
{
    const std::lock_guard lock(wholeReadsMutex_);
    const auto found = wholeReads_.find(collection);
    return found == wholeReads_.end() ? 0 : found->second;
}

std::vector<json> DocumentStore::all(const std::string &collection)
{
    std::vector<json> documents;
    const std::vector<DocumentCache::Document> shared = allShared(collection);
    documents.reserve(shared.size());
    for (const DocumentCache::Document &document : shared)
        documents.push_back(*document);
    tallyCopies(collection, documents.size());
    return documents;
}

// Reads every row but parses only the bodies memory doesn't hold. It counts as a whole read,
// including when it is called through all.
std::vector<DocumentCache::Document> DocumentStore::allShared(const std::string &collection)
{
    {
        const std::lock_guard lock(wholeReadsMutex_);
        ++wholeReads_[collection];
    }
    std::vector<DocumentCache::Document> documents;
    const std::uint64_t readAt = cache_.generation(collection);
    std::size_t offered = 0;
    db_.query("SELECT id, body FROM documents WHERE collection = ? ORDER BY id",
              {collection},
              [&](const Row &row) {
                  const long long id = row.integer(0);
                  const Answer answer = cachedAnswer(collection, id);
                  if (answer.document || answer.final) {
                      if (answer.document)
                          documents.push_back(answer.document);
                      return;
                  }
                  documents.push_back(std::make_shared<const json>(json::parse(row.text(1))));
                  // A large collection read whole would only push out the rest.
                  if (answer.mayOffer && ++offered <= cache_.capacity())
                      cache_.offer(collection, id, documents.back(), readAt);
              });
    return documents;
}

// Gives one past the highest entry id stored now in any document of the collection, or 1 when
// there is none. Nothing is reserved: two calls without a write in between return the same number.
long long DocumentStore::nextEntryId(const std::string &collection, const std::string &list)
{
    const SideTable *side = sideTable(collection);
    if (!side
        || std::find(side->entryLists.begin(), side->entryLists.end(), list)
               == side->entryLists.end())
        throw std::logic_error(collection + " keeps no highest entry of " + list);
    long long next = 1;
    db_.query("SELECT MAX(" + entryColumn(list) + ") FROM " + side->name, {}, [&](const Row &row) {
        // MAX over no rows still returns one row, holding NULL.
        if (!row.isNull(0))
            next = std::max(next, row.integer(0) + 1);
    });
    return next;
}

// Reserves the id in the same statement that reads it: the first call for a collection gives 1,
// and after a last id of 41 the next gives 42.
long long DocumentStore::nextId(const std::string &collection)
{
    long long id = 0;
    db_.transaction([&] {
        db_.query("INSERT INTO sequences (collection, last_id) VALUES (?, 1)"
                  " ON CONFLICT (collection) DO UPDATE SET last_id = last_id + 1"
                  " RETURNING last_id",
                  {collection},
                  [&](const Row &row) { id = row.integer(0); });
    });
    return id;
}

// Lifts the limit noteWrite checks, so that long transactions keep all their writes in memory and
// read them from there. The price is memory, and one hook per write at the commit.
void DocumentStore::keepEveryWriteReadable(bool keep)
{
    handOverLimit_ = keep ? std::numeric_limits<std::size_t>::max() : kMostHandedOver;
}

std::map<std::string, long long> DocumentStore::lastIds()
{
    std::map<std::string, long long> out;
    db_.query("SELECT collection, last_id FROM sequences", {}, [&](const Row &row) {
        out[row.text(0)] = row.integer(1);
    });
    return out;
}

// Overwrites the sequence even with a lower number, unlike continueIdsAfterStored, which only
// raises it.
void DocumentStore::setLastId(const std::string &collection, long long lastId)
{
    db_.execute("INSERT INTO sequences (collection, last_id) VALUES (?, ?)"
                " ON CONFLICT (collection) DO UPDATE SET last_id = excluded.last_id",
                {collection, lastId});
}

// A sequence at 5 with a highest stored id of 9 moves to 9; one at 12 stays at 12. Collections
// without documents are left alone.
void DocumentStore::continueIdsAfterStored()
{
    // "WHERE true" lets SQLite read the upsert after a SELECT.
    db_.execute("INSERT INTO sequences (collection, last_id)"
                " SELECT collection, MAX(id) FROM documents WHERE true GROUP BY collection"
                " ON CONFLICT (collection) DO UPDATE SET last_id = MAX(last_id, excluded.last_id)");
}

// Inserts or replaces a document by its own id. It compares with the current state first, so that
// an unchanged document costs no write and the tables beside it are touched only where needed.
void DocumentStore::put(const std::string &collection, const json &document)
{
    if (!document.contains("id") || !memberOf(document, "id").is_number_integer())
        throw std::logic_error("document without integer id in " + collection);
    const long long id = memberAs<long long>(document, "id");
    db_.transaction([&] {
        const DocumentCache::Document current = findShared(collection, id);
        // Writing a document as it stands would change nothing but the cost.
        if (current && sameDocument(*current, document))
            return;
        // Built while the old state is still at hand; the conditions for the side table and the
        // text index below rest on it.
        const DocumentCache::WriteTrace trace = traceOf(collection, current.get(), &document);
        noteWrite(collection, id, std::make_shared<const json>(document), current ? 0 : 1, trace);
        tallyWrite(collection);
        // Must come before writeText, which takes the text from this row.
        db_.execute("INSERT INTO documents (collection, id, body) VALUES (?, ?, ?)"
                    " ON CONFLICT (collection, id) DO UPDATE SET body = excluded.body",
                    {collection, id, document.dump()});
        // The side table and the text index change only with what they hold
        // (most writes of a document change its amounts, not its keys).
        if (const SideTable *side = sideTable(collection); side && trace.indexedFieldsChanged)
            writeSide(*side, document);
        // The index is written for a new document, when the texts can't be compared in memory, or
        // when they differ.
        if (const TextTable *text = textTable(collection);
            text && (!current || !trace.textsKnown || trace.textBefore != trace.textAfter))
            writeText(*text, collection, id);
        // Fixtures bring their own ids: later ids continue after them.
        if (!current)
            db_.execute("INSERT INTO sequences (collection, last_id) VALUES (?, ?)"
                        " ON CONFLICT (collection) DO UPDATE SET last_id = MAX(last_id, "
                        "excluded.last_id)",
                        {collection, id});
    });
}

// Skips the lookup and comparison put makes, for documents whose id was just taken from nextId. No
// sequence is raised here, and the text is inserted without a delete because no earlier row is
// expected.
void DocumentStore::putNew(const std::string &collection, json document)
{
    if (!document.contains("id") || !document["id"].is_number_integer())
        throw std::logic_error("document without integer id in " + collection);
    const long long id = document["id"].get<long long>();
    db_.transaction([&] {
        // Its sequence is past its id already; a taken id breaks the primary key.
        db_.execute("INSERT INTO documents (collection, id, body) VALUES (?, ?, ?)",
                    {collection, id, document.dump()});
        if (const SideTable *side = sideTable(collection))
            writeSide(*side, document);
        if (const TextTable *text = textTable(collection))
            db_.execute(text->insertSql, textInsertParams(*text, collection, id));
        tallyWrite(collection);
        // The trace reads the document, so it is made before the next line moves it away.
        const DocumentCache::WriteTrace trace = traceOf(collection, nullptr, &document);
        noteWrite(collection, id, std::make_shared<const json>(std::move(document)), 1, trace);
    });
}

// Returns whether there was a document to remove. The old state is read first because the trace
// needs its texts to tell which cached searches it could have matched.
bool DocumentStore::remove(const std::string &collection, long long id)
{
    bool removed = false;
    db_.transaction([&] {
        const DocumentCache::Document current = findShared(collection, id);
        removed = db_.execute("DELETE FROM documents WHERE collection = ? AND id = ?",
                              {collection, id})
                  > 0;
        if (const SideTable *side = sideTable(collection))
            db_.execute("DELETE FROM " + side->name + " WHERE doc_id = ?", {id});
        if (const TextTable *text = textTable(collection))
            db_.execute("DELETE FROM " + text->name + " WHERE rowid = ?", {id});
        // Noted even when nothing was removed, with a count change of 0. Later reads in this
        // transaction then get a final "none" without asking the database.
        noteWrite(collection,
                  id,
                  nullptr,
                  removed ? -1 : 0,
                  traceOf(collection, current.get(), nullptr));
    });
    return removed;
}

long long DocumentStore::count(const std::string &collection)
{
    // Inside a transaction the number may include uncommitted writes, and in a snapshot it may be
    // an older one, so the cached count is neither used nor offered there.
    const bool cached = !db_.inSnapshot() && !db_.inTransaction();
    if (cached)
        if (const auto known = cache_.count(collection))
            return *known;
    const std::uint64_t readAt = cache_.generation(collection);
    long long total = 0;
    // A side table holds one small row per document.
    if (const SideTable *side = sideTable(collection))
        db_.query("SELECT COUNT(*) FROM " + side->name, {}, [&](const Row &row) {
            total = row.integer(0);
        });
    else
        db_.query("SELECT COUNT(*) FROM documents WHERE collection = ?",
                  {collection},
                  [&](const Row &row) { total = row.integer(0); });
    if (cached)
        cache_.offerCount(collection, total, readAt);
    return total;
}

// Without a value for an unknown key, which declareText takes as a reason to rebuild its index.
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

