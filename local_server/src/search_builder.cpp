/*
 * Turns the JSON body of a search into the pieces of an SQL query: conditions, sort order, limits
 * and a text index query. buildSearchQuery follows the schema's fields and filter rules, while
 * buildCriteriaQuery follows a declared list of criteria and returns nothing when the body asks
 * for more than they can express. Both collect clauses in a WhereBuilder, which finish() then
 * moves into the SearchQuery. Values of the body travel as bound parameters, so each helper must
 * push its parameters in the order in which their question marks appear in the text. restrictToIds
 * adds to a query already finished.
 */
#include "search_builder.h"

#include "clock.h"
#include "iso_time.h"
#include "json_values.h"
#include "paging.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <sstream>

namespace zavo::server {

namespace {

// The most values one list filter may hold: 500 pass. At 501 addEquals refuses the request, while
// applyCriterion declines beforehand so that its caller gets no query.
constexpr std::size_t kMaxAnyOf = 500;

// A hidden field counts as unknown, so that a request can neither filter nor sort on it and is
// answered as if the field did not exist.
bool isVisibleField(const CollectionSchema &schema, const std::string &field)
{
    return schema.hasField(field) && !schema.isHidden(field);
}

ApiError unknownField(const std::string &what, const std::string &key)
{
    return ApiError(400,
                    "INVALID_FIELD",
                    "The request names a field that does not exist.",
                    "La requête désigne un champ qui n'existe pas.",
                    what + ": " + key);
}

// Binds a value with the type it has in JSON, as SQLite does not find the text '5' equal to the
// number 5 that json_extract returns. Null, lists and objects are refused.
SqlValue scalarParameter(const std::string &key, const json &value)
{
    if (value.is_string())
        return value.get<std::string>();
    // json_extract gives JSON true and false as 1 and 0, so a boolean has to be bound as the same
    // integers to match.
    if (value.is_boolean())
        return static_cast<long long>(value.get<bool>() ? 1 : 0);
    if (auto integer = integerValue(value))
        return *integer;
    if (value.is_number())
        return value.get<double>();
    throw invalidRequest("filter " + key + " needs a text, number or boolean");
}

// The record id is also the table's key column, and an indexed field a
// column of the collection's side table: sorting and filtering on them need
// not read the document.
std::string fieldExpression(const CollectionSchema &schema,
                            const std::string &field,
                            std::vector<SqlValue> &params)
{
    if (field == "id")
        return schema.hasSideTable() ? "doc_id" : "id";
    if (schema.isIndexed(field))
        return indexColumn(field);
    // The path's parameter is pushed as its question mark is written. An expression that appears
    // twice in a clause therefore needs two calls, not one text used twice.
    params.emplace_back(fieldPath(field));
    return "json_extract(body, ?)";
}

// Gathers the conditions of one search, all of which a record must meet. Clauses and parameters
// are kept in step by the order of the add() calls.
class WhereBuilder
{
public:
    void add(std::string clause, std::vector<SqlValue> params)
    {
        clauses_.push_back(std::move(clause));
        params_.insert(params_.end(), params.begin(), params.end());
    }

    // A text index query that every match of the clauses also satisfies.
    void narrow(std::string textQuery, std::string contained)
    {
        textQueries_.push_back(std::move(textQuery));
        contained_.push_back(std::move(contained));
    }

    // To be called once, after the last add(): it moves the parameters out of the builder. It
    // appends to `where` but replaces `whereParams`, so the query must not have conditions of its
    // own before.
    void finish(SearchQuery &query)
    {
        for (std::size_t i = 0; i < clauses_.size(); ++i) {
            if (i)
                query.where += " AND ";
            // The parentheses keep a clause made of OR parts whole: "a OR b" and "c" give "(a OR
            // b) AND (c)".
            query.where += "(" + clauses_[i] + ")";
        }
        query.whereParams = std::move(params_);
        for (std::size_t i = 0; i < textQueries_.size(); ++i)
            query.textMatch += (i ? " AND (" : "(") + textQueries_[i] + ")";
        query.textsContained = std::move(contained_);
    }

private:
    std::vector<std::string> clauses_;
    std::vector<SqlValue> params_;
    std::vector<std::string> textQueries_;
    std::vector<std::string> contained_;
};

// Lets the collection's text index narrow a search for `text` contained in
// one of `fields`, when it holds them all.
void narrowByText(WhereBuilder &where,
                  const CollectionSchema &schema,
                  const std::vector<std::string> &fields,
                  const std::string &text)
{
    // One field outside the index is enough to give up narrowing: a record matching through that
    // field alone would be missing from the index's answer.
    for (const auto &field : fields)
        if (!schema.isTextIndexed(field))
            return;
    // Without an index query for this text the LIKE clause still decides alone, only with more
    // records to look at.
    if (auto query = textMatch(text))
        where.narrow(std::move(*query), lowerAscii(text));
}

void addEquals(WhereBuilder &where,
               const CollectionSchema &schema,
               const std::string &key,
               const std::string &field,
               const json &value)
{
    if (value.is_array()) {
        // An empty list sets no condition; it does not mean that nothing matches.
        if (value.empty())
            return;
        if (value.size() > kMaxAnyOf)
            throw invalidRequest("filter " + key + " lists too many values");
        // For values 3 and 7 on a field without an index column the clause is "json_extract(body,
        // ?) IN (?, ?)", with the path, 3 and 7 as parameters. The expression is built first so
        // that its path comes before the values.
        std::vector<SqlValue> params;
        std::string clause = fieldExpression(schema, field, params) + " IN (";
        for (std::size_t i = 0; i < value.size(); ++i) {
            clause += i ? ", ?" : "?";
            params.push_back(scalarParameter(key, value[i]));
        }
        where.add(clause + ")", std::move(params));
        return;
    }
    std::vector<SqlValue> params;
    const std::string expression = fieldExpression(schema, field, params);
    params.push_back(scalarParameter(key, value));
    where.add(expression + " = ?", std::move(params));
}

void addContains(WhereBuilder &where,
                 const CollectionSchema &schema,
                 const std::string &key,
                 const std::vector<std::string> &fields,
                 const std::string &text)
{
    refuseUnsearchableText(key, text);
    std::string clause;
    std::vector<SqlValue> params;
    // One LIKE per field, joined by OR: the text may be in any one of them. Each takes its own
    // copy of the pattern, pushed right after the field's path, if it has one.
    for (const auto &field : fields) {
        if (!clause.empty())
            clause += " OR ";
        clause += fieldExpression(schema, field, params) + " LIKE ? ESCAPE '\\'";
        params.emplace_back(containsPattern(text));
    }
    if (!clause.empty()) {
        where.add(clause, std::move(params));
        narrowByText(where, schema, fields, text);
    }
}

// The instant of a field holding a moment, as a Julian day (to the
// millisecond): SQLite reads a text with "Z" or an offset, and a date or time
// written without zone is this machine's local reading, which SQLite would
// take for UTC.
std::string momentExpression(const CollectionSchema &schema,
                             const std::string &field,
                             std::vector<SqlValue> &params)
{
    const std::string text = fieldExpression(schema, field, params);
    // Looks for a zone mark from character 11 on, past the hyphens of the date itself.
    // "2024-03-05T10:00:00-05:00" leaves "T10:00:00-05:00", where "-" is found;
    // "2024-03-05T10:00:00" leaves no mark, so the 'utc' modifier converts it from local time. '+0
    // seconds' changes nothing and only fills the modifier's place. The field's expression is
    // built four times in all, in the order it stands in the result.
    std::string zoned;
    for (const char *mark : {"Z", "+", "-"})
        zoned += (zoned.empty() ? "" : " + ") + std::string("instr(substr(")
                 + fieldExpression(schema, field, params) + ", 11), '" + mark + "')";
    return "julianday(" + text + ", CASE WHEN " + zoned + " > 0 THEN '+0 seconds' ELSE 'utc' END)";
}

// A bound of a field holding moments, compared as instants whatever zone each
// text is written in; a day given as the upper bound keeps all of it.
void addMomentBound(WhereBuilder &where,
                    const CollectionSchema &schema,
                    const FilterRule &rule,
                    const std::string &field,
                    const json &value)
{
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    const auto from = parseIsoTime(text);
    const auto to = upperBoundOf(text);
    // Both readings must succeed, whichever of the two bounds is being added.
    if (!from || !to)
        throw invalidRequest(rule.key + " needs an ISO 8601 date-time text");
    // The field's parameters go in before the bound's, as the field stands on the left of the
    // comparison.
    std::vector<SqlValue> params;
    const std::string moment = momentExpression(schema, field, params);
    if (rule.kind == FilterRule::Kind::MomentFrom) {
        params.emplace_back(Clock::iso(*from));
        where.add(moment + " >= julianday(?)", std::move(params));
    } else {
        // `included` tells whether the instant itself still belongs to the range, and so chooses
        // between "<=" and "<".
        params.emplace_back(Clock::iso(to->at));
        where.add(moment + (to->included ? " <= " : " < ") + "julianday(?)", std::move(params));
    }
}

std::string textOf(const std::string &key, const json &value)
{
    if (value.is_string())
        return value.get<std::string>();
    // A number is searched for by its digits: 42 finds the texts that contain "42".
    if (value.is_number())
        return value.dump();
    throw invalidRequest("filter " + key + " needs a text");
}

void applyRule(WhereBuilder &where,
               const CollectionSchema &schema,
               const FilterRule &rule,
               const json &value)
{
    // The rule's own value for "no restriction" ends here, before it could be compared with a
    // field.
    if (rule.anyValue && value == *rule.anyValue)
        return;
    const std::vector<std::string> fields = rule.fields.empty() ? std::vector<std::string>{rule.key}
                                                                : rule.fields;
    // The field names come from the schema and not from the request, so a wrong one is a
    // programming error and is not reported as an invalid request.
    for (const auto &field : fields)
        if (!isVisibleField(schema, field))
            throw std::logic_error("filter rule " + rule.key + " names unknown field " + field);
    switch (rule.kind) {
    case FilterRule::Kind::Ignored:
        return;
    case FilterRule::Kind::Equals:
        // Each field adds a clause of its own, so all of them must equal the value, whereas
        // Contains is met by any one field.
        for (const auto &field : fields)
            addEquals(where, schema, rule.key, field, value);
        return;
    case FilterRule::Kind::Contains:
        addContains(where, schema, rule.key, fields, textOf(rule.key, value));
        return;
    case FilterRule::Kind::From:
    case FilterRule::Kind::To: {
        // Both bounds include the value itself, and only the rule's first field is compared.
        const char *op = rule.kind == FilterRule::Kind::From ? " >= ?" : " <= ?";
        std::vector<SqlValue> params;
        const std::string expression = fieldExpression(schema, fields.front(), params);
        params.push_back(scalarParameter(rule.key, value));
        where.add(expression + op, std::move(params));
        return;
    }
    case FilterRule::Kind::MomentFrom:
    case FilterRule::Kind::MomentTo:
        addMomentBound(where, schema, rule, fields.front(), value);
        return;
    }
}

void applySearchText(WhereBuilder &where, const CollectionSchema &schema, const json &value)
{
    if (!value.is_string())
        throw invalidRequest("search needs a text");
    refuseUnsearchableText("search", value.get<std::string>());
    std::istringstream words(value.get<std::string>());
    std::string word;
    // Each word becomes its own clause: "red chair" finds records that hold "red" in some text
    // field and "chair" in the same or another one. A text of blanks alone adds no condition, even
    // for a list without text fields.
    while (words >> word) {
        if (schema.textFields.empty())
            throw invalidRequest("this list has no free-text search");
        addContains(where, schema, "search", schema.textFields, word);
    }
}

void applySort(SearchQuery &query, const CollectionSchema &schema, const json &sortBy)
{
    if (sortBy.is_null())
        return;
    if (!sortBy.is_object())
        throw invalidRequest("_SortBy needs an object of field to ASC or DESC");
    // The first field visited is the main sort key and the later ones break its ties. Their paths
    // collect in orderParams, apart from the parameters of the conditions.
    for (const auto &[field, direction] : sortBy.items()) {
        if (!isVisibleField(schema, field))
            throw unknownField("_SortBy", field);
        // "desc" is accepted like "DESC". A direction that is not a text turns into an empty one
        // and is refused below.
        std::string order = direction.is_string() ? direction.get<std::string>() : std::string();
        std::transform(order.begin(), order.end(), order.begin(), [](unsigned char c) {
            return std::toupper(c);
        });
        if (order != "ASC" && order != "DESC")
            throw invalidRequest("_SortBy " + field + " needs ASC or DESC");
        if (!query.orderBy.empty())
            query.orderBy += ", ";
        // Direction comes from the two fixed words above, never from the request text.
        query.orderBy += fieldExpression(schema, field, query.orderParams);
        // Texts sort without regard to the case of ASCII letters; the id needs no collation.
        if (field != "id")
            query.orderBy += " COLLATE NOCASE";
        query.orderBy += order == "ASC" ? " ASC" : " DESC";
    }
}

} // namespace

// Quotes the name so that a dot or bracket in it is not read as a step of the path: a.b becomes
// $."a.b", one member, and not b inside a.
std::string fieldPath(const std::string &field)
{
    std::string path = "$.\"";
    for (const char c : field) {
        if (c == '"' || c == '\\')
            path += '\\';
        path += c;
    }
    return path + "\"";
}

// Escapes LIKE's wildcards so that they stand for themselves: 5_0% becomes %5\_0\%%. The clause
// that uses the pattern must say ESCAPE '\', or the backslashes would be searched for as well.
std::string containsPattern(const std::string &text)
{
    refuseNul(text);
    std::string out = "%";
    for (const char c : text) {
        if (c == '%' || c == '_' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "%";
}

// SQLite gives no defined result for expressions on texts with a NUL inside. Checking here, for
// both the SQL pattern and the comparison in memory, makes the two refuse the same texts.
void refuseNul(const std::string &searchText)
{
    if (searchText.find('\0') != std::string::npos)
        throw invalidRequest("a search text cannot hold a NUL character");
}

namespace {

// Counts the bytes that start a character, leaving out UTF-8 continuation bytes (binary 10xxxxxx).
// "é" is the bytes C3 A9 and counts as one, since A9 masked with C0 gives 80.
std::size_t searchTextCharacters(const std::string &utf8)
{
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Splits on blanks exactly as applySearchText does, so the count is the number of clauses that
// function would add.
std::size_t searchTextWords(const std::string &text)
{
    std::istringstream words(text);
    std::size_t count = 0;
    for (std::string word; words >> word;)
        ++count;
    return count;
}

ApiError searchTextOutOfRange(const std::string &key,
                              const std::string &english,
                              const std::string &french)
{
    return ApiError(400,
                    "VALUE_OUT_OF_RANGE",
                    "The search text \"" + key + "\" is too long: " + english + ".",
                    "Le texte recherché « " + key + " » est trop long : " + french + ".",
                    key);
}

} // namespace

// Bounds the work a single text can cause. A text exactly at a limit still passes.
void refuseUnsearchableText(const std::string &key, const std::string &text)
{
    const std::string longest = std::to_string(kLongestSearchText);
    if (searchTextCharacters(text) > kLongestSearchText)
        throw searchTextOutOfRange(key,
                                   "at most " + longest + " characters",
                                   longest + " caractères au plus");
    const std::string most = std::to_string(kMostSearchWords);
    // Only "search" is split into words, each costing a LIKE on every text field; under other keys
    // the text is looked for whole, so its words do not matter.
    if (key == "search" && searchTextWords(text) > kMostSearchWords)
        throw searchTextOutOfRange(key, "at most " + most + " words", most + " mots au plus");
}

// The contains test for a text already in memory, where no LIKE is run. An empty search text is
// found in every text.
bool containsSearchText(const std::string &text, const std::string &searchText)
{
    refuseNul(searchText);
    return lowerAscii(text).find(lowerAscii(searchText)) != std::string::npos;
}

SearchQuery buildSearchQuery(const CollectionSchema &schema, const json &body)
{
    if (!body.is_object() && !body.is_null())
        throw invalidRequest("the search body must be a JSON object");
    // A null body searches without conditions, like an empty object.
    const json criteria = body.is_null() ? json::object() : body;

    SearchQuery query;
    const Paging paging = pagingOf(criteria);
    // When every row is wanted, limit and offset keep the values SearchQuery starts with.
    if (!paging.everyRow()) {
        query.limit = paging.take;
        query.offset = paging.offset();
    }

    WhereBuilder where;
    for (const auto &[key, value] : criteria.items()) {
        if (key == "_Page" || key == "_Take")
            continue;
        // Handled before the test for null below, as applySort treats a null order as none.
        if (key == "_SortBy") {
            applySort(query, schema, value);
            continue;
        }
        if (value.is_null())
            continue; // filter models send every key; unset ones are null
        // The order of these tests decides what a key means: "search" is the free text first, then
        // a filter rule of the schema wins over a visible field of the same name, and a key that
        // is none of these is an error rather than being ignored.
        if (key == "search") {
            applySearchText(where, schema, value);
        } else if (const FilterRule *rule = schema.filter(key)) {
            applyRule(where, schema, *rule, value);
        } else if (isVisibleField(schema, key)) {
            if (value.is_object())
                throw invalidRequest("filter " + key + " needs a value or a list of values");
            addEquals(where, schema, key, key, value);
        } else {
            throw unknownField("filter", key);
        }
    }
    where.finish(query);
    // Clauses are fixed fragments: only json_extract names the body.
    query.readsBody = query.where.find("body") != std::string::npos;
    return query;
}

// Call this once the query is built: its parameter goes last, matching a clause that goes last.
// Ids 3 and 7 are bound as the single text "[3,7]", which json_each turns back into rows. An empty
// set gives "[]" and so matches no record, unlike an empty list in a filter.
void restrictToIds(const CollectionSchema &schema,
                   SearchQuery &query,
                   const std::set<long long> &ids)
{
    // One parameter whatever the number of ids: the list as a JSON array.
    std::string list = "[";
    for (const long long id : ids) {
        if (list.size() > 1)
            list += ',';
        list += std::to_string(id);
    }
    list += ']';
    const std::string clause = std::string(schema.hasSideTable() ? "doc_id" : "id")
                               + " IN (SELECT value FROM json_each(?))";
    query.whereParams.emplace_back(std::move(list));
    // The existing conditions are already parenthesised clauses joined by AND, so another can
    // follow them directly.
    query.where = query.where.empty() ? "(" + clause + ")" : query.where + " AND (" + clause + ")";
}

namespace {

// Adds one criterion's conditions. True means it is dealt with, even if it adds none; false means
// the value cannot be put as a condition here, and the caller gives up the whole query. Values of
// a wrong type throw for the list and text kinds. The caller has already passed over null.
bool applyCriterion(WhereBuilder &where,
                    const CollectionSchema &schema,
                    const Criterion &criterion,
                    const json &value)
{
    switch (criterion.kind) {
    case Criterion::Kind::AnyOf: {
        if (!value.is_array())
            throw invalidRequest(criterion.key + " needs a list of texts");
        // Checked before the size, so a list with a wrong entry is refused however long it is.
        for (const auto &entry : value)
            if (!entry.is_string())
                throw invalidRequest(criterion.key + " needs a list of texts");
        if (value.empty())
            return true;
        // Returns before addEquals could throw for the same excess.
        if (value.size() > kMaxAnyOf)
            return false;
        for (const auto &field : criterion.fields)
            addEquals(where, schema, criterion.key, field, value);
        return true;
    }
    case Criterion::Kind::Equals:
        if (!value.is_string() && !value.is_number())
            return false;
        for (const auto &field : criterion.fields)
            addEquals(where, schema, criterion.key, field, value);
        return true;
    case Criterion::Kind::ContainsText: {
        if (!value.is_string())
            throw invalidRequest(criterion.key + " needs a text");
        const std::string text = value.get<std::string>();
        // An empty text sets no condition; as the pattern "%%" it would still leave out records
        // whose fields hold no text.
        if (text.empty())
            return true;
        refuseUnsearchableText(criterion.key, text);
        std::string clause;
        std::vector<SqlValue> params;
        for (const auto &field : criterion.fields) {
            // The expression stands twice in the clause and is built twice into this list. A field
            // without an index column thus gives path, path, pattern, the order of the three
            // question marks.
            std::vector<SqlValue> typeParams;
            const std::string expression = fieldExpression(schema, field, typeParams);
            if (!clause.empty())
                clause += " OR ";
            // LIKE turns numbers into text, so a stored 142 would match "4". The typeof test keeps
            // the match to values stored as text.
            clause += "(typeof(" + expression + ") = 'text' AND "
                      + fieldExpression(schema, field, typeParams) + " LIKE ? ESCAPE '\\')";
            params.insert(params.end(), typeParams.begin(), typeParams.end());
            params.emplace_back(containsPattern(text));
        }
        where.add(clause, std::move(params));
        narrowByText(where, schema, criterion.fields, text);
        return true;
    }
    case Criterion::Kind::IsSet:
        // True asks for a value in every field and false for none in any. json_extract gives NULL
        // both for a missing member and for a JSON null, so the two count alike. A value that is
        // not a boolean sets no condition.
        if (value.is_boolean())
            for (const auto &field : criterion.fields) {
                std::vector<SqlValue> params;
                const std::string expression = fieldExpression(schema, field, params);
                where.add(expression + (value.get<bool>() ? " IS NOT NULL" : " IS NULL"),
                          std::move(params));
            }
        return true;
    }
    return false;
}

} // namespace

// Builds the query only if it can stand for the whole body. With no result the caller has to
// answer the search another way; it must not read this as an empty answer.
std::optional<SearchQuery> buildCriteriaQuery(const CollectionSchema &schema,
                                              const CriteriaSearch &search,
                                              const json &body)
{
    // A key outside the criteria matters only when it holds a value; one sent as null does not
    // prevent the query.
    for (const auto &key : search.otherKeys)
        if (!memberOf(body, key).is_null())
            return std::nullopt;
    WhereBuilder where;
    for (const auto &criterion : search.criteria) {
        const json &value = memberOf(body, criterion.key);
        // Giving up drops the clauses gathered so far, as `where` is local and nothing has been
        // written to a query yet.
        if (!value.is_null() && !applyCriterion(where, schema, criterion, value))
            return std::nullopt;
    }

    SearchQuery query;
    const json &sortBy = memberOf(body, "_SortBy");
    if (!sortBy.is_null()) {
        if (!sortBy.is_object())
            throw invalidRequest("_SortBy needs an object of field to ASC or DESC");
        for (const auto &[key, direction] : sortBy.items()) {
            const std::string field = search.sortField(key);
            // Compared as written, unlike in applySort: "desc" is refused here. Texts also sort by
            // the column's own collation, as no NOCASE is added.
            if (direction != "ASC" && direction != "DESC")
                throw invalidRequest("_SortBy " + key + " needs ASC or DESC");
            if (!query.orderBy.empty())
                query.orderBy += ", ";
            query.orderBy += fieldExpression(schema, field, query.orderParams)
                             + (direction == "ASC" ? " ASC" : " DESC");
        }
    }
    // The last entered first (see lastEnteredFirst).
    if (query.orderBy.empty())
        query.orderBy = fieldExpression(schema, "createDate", query.orderParams) + " DESC, "
                        + fieldExpression(schema, "id", query.orderParams) + " DESC";

    const Paging paging = pagingOf(body);
    if (!paging.everyRow()) {
        query.limit = paging.take;
        query.offset = paging.offset();
    }
    where.finish(query);
    // Looks at the conditions alone: a sort that extracts its field from the body does not set the
    // flag. Searched values cannot set it either, since they are parameters and not part of this
    // text.
    query.readsBody = query.where.find("body") != std::string::npos;
    return query;
}

} // namespace zavo::server
