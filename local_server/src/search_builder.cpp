#include "search_builder.h"

#include "json_values.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <sstream>

namespace zavo::server {

namespace {

constexpr std::size_t kMaxAnyOf = 500;
constexpr long long kMaxTake = 100000;

bool isVisibleField(const CollectionSchema &schema, const std::string &field)
{
    return schema.hasField(field) && !schema.isHidden(field);
}

ApiError unknownField(const std::string &what, const std::string &key)
{
    return ApiError(400, "INVALID_FIELD", "The request names a field that does not exist.",
                    "La requête désigne un champ qui n'existe pas.", what + ": " + key);
}

SqlValue scalarParameter(const std::string &key, const json &value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_boolean())
        return static_cast<long long>(value.get<bool>() ? 1 : 0);
    if (auto integer = integerValue(value))
        return *integer;
    if (value.is_number())
        return value.get<double>();
    throw invalidRequest("filter " + key + " needs a text, number or boolean");
}

// The record id is also the table's key column: sorting and filtering on it
// need not read the document.
std::string fieldExpression(const std::string &field, std::vector<SqlValue> &params)
{
    if (field == "id")
        return "id";
    params.emplace_back(fieldPath(field));
    return "json_extract(body, ?)";
}

std::string escapeLike(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        if (c == '%' || c == '_' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

class WhereBuilder {
public:
    void add(std::string clause, std::vector<SqlValue> params)
    {
        clauses_.push_back(std::move(clause));
        params_.insert(params_.end(), params.begin(), params.end());
    }

    void finish(SearchQuery &query)
    {
        for (std::size_t i = 0; i < clauses_.size(); ++i) {
            if (i)
                query.where += " AND ";
            query.where += "(" + clauses_[i] + ")";
        }
        query.whereParams = std::move(params_);
    }

private:
    std::vector<std::string> clauses_;
    std::vector<SqlValue> params_;
};

void addEquals(WhereBuilder &where, const std::string &key, const std::string &field, const json &value)
{
    if (value.is_array()) {
        if (value.empty())
            return;
        if (value.size() > kMaxAnyOf)
            throw invalidRequest("filter " + key + " lists too many values");
        std::vector<SqlValue> params;
        std::string clause = fieldExpression(field, params) + " IN (";
        for (std::size_t i = 0; i < value.size(); ++i) {
            clause += i ? ", ?" : "?";
            params.push_back(scalarParameter(key, value[i]));
        }
        where.add(clause + ")", std::move(params));
        return;
    }
    std::vector<SqlValue> params;
    const std::string expression = fieldExpression(field, params);
    params.push_back(scalarParameter(key, value));
    where.add(expression + " = ?", std::move(params));
}

void addContains(WhereBuilder &where, const std::vector<std::string> &fields, const std::string &text)
{
    std::string clause;
    std::vector<SqlValue> params;
    for (const auto &field : fields) {
        if (!clause.empty())
            clause += " OR ";
        clause += "json_extract(body, ?) LIKE ? ESCAPE '\\'";
        params.emplace_back(fieldPath(field));
        params.emplace_back("%" + escapeLike(text) + "%");
    }
    if (!clause.empty())
        where.add(clause, std::move(params));
}

std::string textOf(const std::string &key, const json &value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number())
        return value.dump();
    throw invalidRequest("filter " + key + " needs a text");
}

void applyRule(WhereBuilder &where, const CollectionSchema &schema, const FilterRule &rule, const json &value)
{
    if (rule.anyValue && value == *rule.anyValue)
        return;
    const std::vector<std::string> fields = rule.fields.empty() ? std::vector<std::string>{rule.key} : rule.fields;
    for (const auto &field : fields)
        if (!isVisibleField(schema, field))
            throw std::logic_error("filter rule " + rule.key + " names unknown field " + field);
    switch (rule.kind) {
    case FilterRule::Kind::Ignored:
        return;
    case FilterRule::Kind::Equals:
        for (const auto &field : fields)
            addEquals(where, rule.key, field, value);
        return;
    case FilterRule::Kind::Contains:
        addContains(where, fields, textOf(rule.key, value));
        return;
    case FilterRule::Kind::From:
    case FilterRule::Kind::To: {
        const char *op = rule.kind == FilterRule::Kind::From ? " >= ?" : " <= ?";
        std::vector<SqlValue> params;
        const std::string expression = fieldExpression(fields.front(), params);
        params.push_back(scalarParameter(rule.key, value));
        where.add(expression + op, std::move(params));
        return;
    }
    }
}

void applySearchText(WhereBuilder &where, const CollectionSchema &schema, const json &value)
{
    if (!value.is_string())
        throw invalidRequest("search needs a text");
    std::istringstream words(value.get<std::string>());
    std::string word;
    while (words >> word) {
        if (schema.textFields.empty())
            throw invalidRequest("this list has no free-text search");
        addContains(where, schema.textFields, word);
    }
}

void applySort(SearchQuery &query, const CollectionSchema &schema, const json &sortBy)
{
    if (sortBy.is_null())
        return;
    if (!sortBy.is_object())
        throw invalidRequest("_SortBy needs an object of field to ASC or DESC");
    for (const auto &[field, direction] : sortBy.items()) {
        if (!isVisibleField(schema, field))
            throw unknownField("_SortBy", field);
        std::string order = direction.is_string() ? direction.get<std::string>() : std::string();
        std::transform(order.begin(), order.end(), order.begin(), [](unsigned char c) { return std::toupper(c); });
        if (order != "ASC" && order != "DESC")
            throw invalidRequest("_SortBy " + field + " needs ASC or DESC");
        if (!query.orderBy.empty())
            query.orderBy += ", ";
        // Direction comes from the two fixed words above, never from the request text.
        query.orderBy += fieldExpression(field, query.orderParams);
        if (field != "id")
            query.orderBy += " COLLATE NOCASE";
        query.orderBy += order == "ASC" ? " ASC" : " DESC";
    }
}

long long pagingNumber(const json &body, const char *key, long long fallback)
{
    if (!body.contains(key) || body[key].is_null())
        return fallback;
    auto value = integerValue(body[key]);
    if (!value)
        throw invalidRequest(std::string(key) + " needs a whole number");
    return *value;
}

} // namespace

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

SearchQuery buildSearchQuery(const CollectionSchema &schema, const json &body)
{
    if (!body.is_object() && !body.is_null())
        throw invalidRequest("the search body must be a JSON object");
    const json criteria = body.is_null() ? json::object() : body;

    SearchQuery query;
    long long page = pagingNumber(criteria, "_Page", 0);
    long long take = pagingNumber(criteria, "_Take", -1);
    if (page < 0)
        throw invalidRequest("_Page must be 0 or more");
    if (take < -1 || take > kMaxTake)
        throw invalidRequest("_Take must be -1 (all) or a page size up to 100000");
    if (page == 0)
        page = 1; // filter models send 0 when no page was chosen
    if (take > 0) {
        if (page - 1 > std::numeric_limits<long long>::max() / take)
            throw invalidRequest("_Page is too large");
        query.limit = take;
        query.offset = (page - 1) * take;
    }

    WhereBuilder where;
    for (const auto &[key, value] : criteria.items()) {
        if (key == "_Page" || key == "_Take")
            continue;
        if (key == "_SortBy") {
            applySort(query, schema, value);
            continue;
        }
        if (value.is_null())
            continue; // filter models send every key; unset ones are null
        if (key == "search") {
            applySearchText(where, schema, value);
        } else if (const FilterRule *rule = schema.filter(key)) {
            applyRule(where, schema, *rule, value);
        } else if (isVisibleField(schema, key)) {
            if (value.is_object())
                throw invalidRequest("filter " + key + " needs a value or a list of values");
            addEquals(where, key, key, value);
        } else {
            throw unknownField("filter", key);
        }
    }
    where.finish(query);
    return query;
}

} // namespace zavo::server
