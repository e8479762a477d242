// The ad-hoc queries of StatService: group-by, raw rows and distinct values.
#include "services/stat/stat_service.h"

#include "helpers/service_call.h"
#include "models/json/text_form.h"
#include "models/zavo_dto/ordered_json_parse.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace zavo {

namespace {

// The same text as in the fixed reports, since both files implement one class and failures should
// name the same service.
constexpr const char *kStatQueryService = "StatService";

using json::DecodeError;

// An absent date becomes a JSON null, so the key stays in the body with no value. Dates here are
// ISO 8601 text, unlike the query dates of the sales reports.
nlohmann::ordered_json dateValue(const std::optional<ZavoDateTime> &date)
{
    if (!date)
        return nullptr;
    return date->toIso8601String().toStdString();
}

// Keeps absent and empty apart: no text gives null, while an empty text gives "".
nlohmann::ordered_json textOrNull(const std::optional<QString> &text)
{
    if (!text)
        return nullptr;
    return text->toStdString();
}

nlohmann::ordered_json textArray(const QList<QString> &texts)
{
    // Created explicitly as an array because a default-constructed JSON value is null: an empty
    // list must give [], not null.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const QString &text : texts)
        out.push_back(text.toStdString());
    return out;
}

// "filters" only when there are some.
void addFilters(nlohmann::ordered_json &body, const std::optional<QList<StatFilter>> &filters)
{
    // An absent list and an empty one are treated alike: the body gets no "filters" key.
    if (!filters || filters->isEmpty())
        return;
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    // Each brace list of name and value pairs becomes one JSON object, such as
    // {"field":"city","op":"x","values":["a","b"]}. The values stay an array even when there is
    // just one.
    for (const StatFilter &filter : *filters)
        out.push_back({{"field", filter.field.toStdString()},
                       {"op", filter.op.toStdString()},
                       {"values", textArray(filter.values)}});
    body["filters"] = std::move(out);
}

QString utf8(const std::string &text)
{
    // The length is passed explicitly so that text containing a zero character is not cut short
    // there.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Expects an object of objects: {"North":{"total":12.5,"count":3}} gives one group "North" with
// the values total 12.5 and count 3. Groups and measures keep the order of the answer because the
// JSON type is the ordered one. One bad entry throws and discards the whole result, and an empty
// object gives an empty list.
QList<StatGroup> readGroups(const nlohmann::ordered_json &response)
{
    if (!response.is_object())
        throw DecodeError(std::string("expected an object, got ") + response.type_name());
    QList<StatGroup> groups;
    groups.reserve(qsizetype(response.size()));
    for (const auto &[groupKey, measures] : response.items()) {
        if (!measures.is_object())
            throw DecodeError(groupKey, std::string("expected an object, got ") + measures.type_name());
        StatGroup group{utf8(groupKey), {}};
        for (const auto &[measureKey, value] : measures.items()) {
            // Integers pass as well as decimals and are converted to double, so whole numbers
            // beyond 2^53 may be rounded. A null measure is refused rather than read as zero.
            if (!value.is_number())
                throw DecodeError(groupKey + "." + measureKey,
                                  std::string("expected a number, got ") + value.type_name());
            group.values.append({utf8(measureKey), value.get<double>()});
        }
        groups.append(std::move(group));
    }
    return groups;
}

// Turns one scalar into display text, so 7 gives "7" and true gives "true". A null gives a null
// QString, which still differs from an empty JSON string through isNull().
QString cellText(const nlohmann::ordered_json &value)
{
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::null:
        return QString();
    case nlohmann::ordered_json::value_t::string:
        return utf8(value.get_ref<const std::string &>());
    case nlohmann::ordered_json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    // Signed and unsigned integers have their own cases so that large ones never pass through
    // double: 9007199254740993 keeps its last digit. The parser stores non-negative integers as
    // unsigned and negative ones as signed, so both cases are needed.
    case nlohmann::ordered_json::value_t::number_integer:
        return QString::number(value.get<qint64>());
    case nlohmann::ordered_json::value_t::number_unsigned:
        return QString::number(value.get<quint64>());
    case nlohmann::ordered_json::value_t::number_float:
        return json::realText(value.get<double>());
    default:
        break;
    }
    // Reached for nested objects and arrays. The error has no location yet; readRows adds the
    // column and the row.
    throw DecodeError(std::string("expected a scalar value, got ") + value.type_name());
}

// Reads an array of objects, one per row, and keeps the cells of each in the order of the answer.
// Rows are not compared with each other, so they may differ in columns, and each cell carries its
// own column name.
QList<StatRawRow> readRows(const nlohmann::ordered_json &response)
{
    if (!response.is_array())
        throw DecodeError(std::string("expected an array, got ") + response.type_name());
    QList<StatRawRow> rows;
    rows.reserve(qsizetype(response.size()));
    std::size_t index = 0;
    for (const nlohmann::ordered_json &row : response) {
        // The label is made before the row is checked, so that a row of the wrong type can be
        // located too. Counting starts at 0: the third row is "[2]".
        const std::string at = "[" + std::to_string(index++) + "]";
        if (!row.is_object())
            throw DecodeError(at, std::string("expected an object, got ") + row.type_name());
        StatRawRow out;
        for (const auto &[column, value] : row.items()) {
            try {
                out.cells.append({utf8(column), cellText(value)});
            } catch (const DecodeError &e) {
                // The location is built from the inside out, first the column, then the row;
                // orderedEnvelope later puts "response" around both.
                throw e.under(column).under(at);
            }
        }
        rows.append(std::move(out));
    }
    return rows;
}

// An envelope read with its members in the order of the text; `decode`
// gets the non-null "response" value, unless the payload is dropped.
template<class R, class Decode>
ZavoResponseDTO<R> orderedEnvelope(const QByteArray &body, const Decode &decode, bool withPayload)
{
    // Parsed in order because the sequence of groups and columns is part of the result; the
    // default nlohmann::json would sort the keys by name.
    nlohmann::ordered_json object = json::parseOrdered(body);
    if (!object.is_object())
        throw DecodeError(std::string("expected a JSON object, got ") + object.type_name());
    ZavoResponseDTO<R> out;
    if (const auto it = object.find("response"); it != object.end()) {
        // A missing or null payload is no error: the response member keeps its initial state and
        // the rest of the envelope is still read. A dropped payload is not decoded at all, so its
        // shape cannot cause a failure.
        if (withPayload && !it->is_null()) {
            try {
                out.response = decode(*it);
            } catch (const DecodeError &e) {
                throw e.under("response");
            }
        }
        // Has to come after decoding, since the decoder reads through this iterator. It also keeps
        // a possibly large payload out of the conversion below.
        object.erase(it);
    }
    // The remaining parts are looked up by name, so converting to the sorted JSON type loses
    // nothing that matters.
    json::detail::readEnvelopeParts(nlohmann::json(object), out.informations, out.error);
    return out;
}

// The frame of the two queries: an answer whose status is not accepted is
// read as an envelope all the same, its payload kept only when
// `payloadOnRefusal`.
template<class R, class Decode>
QFuture<ZavoResponseDTO<R>> queryCall(const char *method,
                                      ServiceRequest request,
                                      Decode decode,
                                      bool payloadOnRefusal)
{
    // QPromise can be moved but not copied, so it is held by a shared pointer that both lambdas
    // can capture. This also keeps it alive after queryCall has returned.
    auto promise = std::make_shared<QPromise<ZavoResponseDTO<R>>>();
    QFuture<ZavoResponseDTO<R>> future = promise->future();
    promise->start();
    runServiceRequest(request, [promise, method, decode, payloadOnRefusal](const ServiceOutcome &outcome) {
        // The work has two stages: this callback decodes, and the step it returns publishes. The
        // result and error are shared so that the step can use them after the callback has ended;
        // an empty result means failure.
        auto result = std::make_shared<std::optional<ZavoResponseDTO<R>>>();
        auto error = std::make_shared<QString>(outcome.error);
        // A failed outcome has no answer to decode and keeps the error text it came with.
        // Otherwise an exception while reading replaces that text and leaves the result empty.
        if (outcome.kind != ServiceOutcome::Kind::Failed) {
            try {
                *result = outcome.kind == ServiceOutcome::Kind::Answered
                              ? orderedEnvelope<R>(outcome.body, decode, true)
                              : orderedEnvelope<R>(bodyAsUtf8(*outcome.refused), decode,
                                                   payloadOnRefusal);
            } catch (const std::exception &e) {
                *error = QString::fromUtf8(e.what());
            }
        }
        // True for a refused answer too, even if its body could not be read: the server did reply.
        // It is computed here because the outcome is only a reference and is not captured by the
        // step.
        const bool answered = outcome.kind != ServiceOutcome::Kind::Failed;
        // Set only when an accepted answer could not be decoded; a refused one with an unreadable
        // body does not count.
        const bool unreadable = outcome.kind == ServiceOutcome::Kind::Answered && !*result;
        // The step moves the result out, so it must run only once. A cancelled future gets no
        // result, but finish is still called, as anyone waiting on it would otherwise wait
        // forever.
        return CompletionStep([promise, method, result, error, answered] {
            if (!promise->isCanceled())
                promise->addResult(*result ? std::move(**result)
                                           : detail::serviceFailure<R>(kStatQueryService,
                                                                       method,
                                                                       std::nullopt,
                                                                       answered,
                                                                       *error));
            promise->finish();
        }, unreadable);
    });
    return future;
}

} // namespace

// The table, grouping and both dates are present in every body, with [] for no grouping and null
// for an open date. Fields and filters are added only when there are some.
QByteArray StatService::groupByBody(const StatCustomQuery &query)
{
    nlohmann::ordered_json body{{"table_slug", query.tableSlug.toStdString()},
                                {"group_by", textArray(query.groupBy)},
                                {"date_from", dateValue(query.dateFrom)},
                                {"date_to", dateValue(query.dateTo)}};
    if (!query.fields.isEmpty()) {
        nlohmann::ordered_json fields = nlohmann::ordered_json::array();
        // The aggregator is required text, whereas path, name and key may each be null. A field
        // with only an aggregator still sends all four keys.
        for (const StatField &field : query.fields)
            fields.push_back({{"path", textOrNull(field.path)},
                              {"aggregator", field.aggregator.toStdString()},
                              {"name", textOrNull(field.name)},
                              {"key", textOrNull(field.key)}});
        body["fields"] = std::move(fields);
    }
    addFilters(body, query.filters);
    return jsonBody(body);
}

// Here "fields" is a plain list of texts and is sent even when empty, as [], unlike in
// groupByBody. The limit goes out as given.
QByteArray StatService::rawBody(const StatRawQuery &query)
{
    nlohmann::ordered_json body{{"table_slug", query.tableSlug.toStdString()},
                                {"fields", textArray(query.fields)},
                                {"date_from", dateValue(query.dateFrom)},
                                {"date_to", dateValue(query.dateTo)},
                                {"limit", query.limit}};
    addFilters(body, query.filters);
    return jsonBody(body);
}

// The second argument lists characters to leave alone besides the letters, digits and - . _ ~ that
// Qt never escapes. A blank becomes %20 and "é" becomes %C3%A9, so the result is pure ASCII.
QByteArray StatService::uriComponent(const QString &text)
{
    return QUrl::toPercentEncoding(text, QByteArrayLiteral("!~*'()"));
}

// The final true keeps the payload of a refused answer, so groups sent along with an error still
// reach the caller. They are then decoded as strictly as in an accepted answer.
QFuture<ZavoResponseDTO<QList<StatGroup>>> StatService::customGroupBy(const StatCustomQuery &query)
{
    return queryCall<QList<StatGroup>>("customGroupBy",
                                       ServiceRequest::postRead("/Stat/Custom/GroupBy",
                                                            groupByBody(query)),
                                       &readGroups,
                                       true);
}

// The final false means a refused answer yields only its informations and error, without any rows.
QFuture<ZavoResponseDTO<QList<StatRawRow>>> StatService::customRaw(const StatRawQuery &query)
{
    return queryCall<QList<StatRawRow>>(
        "customRaw",
        ServiceRequest::postRead("/Stat/Custom/Raw", rawBody(query)),
        &readRows,
        false);
}

// A field such as "a&b" is sent as a%26b; left unencoded, its & would start another parameter.
// Since the query is already part of the path, no separate query items are passed.
QFuture<ZavoResponseDTO<QList<QString>>> StatService::getDistinctValues(const QString &tableSlug,
                                                                        const QString &field)
{
    // Encoded here rather than by the frame, whose encoder escapes ! * ' ( ).
    const QString path = QStringLiteral("/Stat/Custom/DistinctValues?table_slug=")
                         + QString::fromLatin1(uriComponent(tableSlug))
                         + QStringLiteral("&field=") + QString::fromLatin1(uriComponent(field));
    // The ordinary serviceCall is enough here: the values are a JSON array, whose order does not
    // depend on how object keys are stored.
    return serviceCall<QList<QString>>(kStatQueryService, "getDistinctValues", ServiceRequest::get(path));
}

} // namespace zavo
