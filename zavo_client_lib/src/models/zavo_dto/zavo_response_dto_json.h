#pragma once

// Reading and writing envelopes, and the payload decoders of the service
// pattern; for service sources only (pulls in nlohmann/json.hpp).
//
//   auto dto = parseResponse<ZavoList<Unit>>(body);   // decoder chosen by type
//   auto dto = parseResponse<bool>(body);
//   auto dto = responseFromJson<Unit>(object, [](const nlohmann::json &v) { ... });
//
// Every failure (text that is not JSON, a top level that is not an object, a
// value that does not fit) is a json::DecodeError.
#include "models/common/zavo_list_json.h"
#include "models/json/decode_budget.h"
#include "models/json/json_fwd.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <concepts>
#include <string>

namespace zavo::json {

// Parses JSON text; invalid JSON (including ill-formed UTF-8) is a DecodeError
// carrying the parser's message, and so is text nested deeper than 64 levels.
nlohmann::json parse(QByteArrayView text);
// As parse, and the top level must be an object.
nlohmann::json parseObject(QByteArrayView text);
// As parse; `treeCost` gets what the tree took of the thread's budget.
nlohmann::json parseCounted(QByteArrayView text, qint64 &treeCost);

// Payload<R>::read decodes the non-null "response" value as an R; write is
// the matching writer. Models go through their codec (which wants an object);
// lists want an array; pages a ZavoList object; scalars their own JSON type.
template<class R>
struct Payload
{
    static R read(const nlohmann::json &value) { return decode<R>(value); }
    static nlohmann::ordered_json write(const R &value) { return encode<R>(value); }
};

template<>
struct Payload<bool>
{
    static bool read(const nlohmann::json &value);
    static nlohmann::ordered_json write(bool value) { return value; }
};
template<>
struct Payload<qint64>
{
    static qint64 read(const nlohmann::json &value); // a JSON integer
    static nlohmann::ordered_json write(qint64 value) { return value; }
};
template<>
struct Payload<int>
{
    static int read(const nlohmann::json &value); // a JSON integer in range
    static nlohmann::ordered_json write(int value) { return value; }
};
template<>
struct Payload<double>
{
    static double read(const nlohmann::json &value); // any JSON number
    static nlohmann::ordered_json write(double value) { return value; }
};
template<>
struct Payload<QString>
{
    static QString read(const nlohmann::json &value);
    static nlohmann::ordered_json write(const QString &value) { return value.toStdString(); }
};

template<class M>
struct Payload<QList<M>>
{
    static QList<M> read(const nlohmann::json &value)
    {
        if (!value.is_array())
            throw DecodeError(std::string("expected an array, got ") + value.type_name());
        QList<M> out;
        chargeRecords(value.size(), sizeof(M));
        out.reserve(qsizetype(value.size()));
        std::size_t i = 0;
        for (const nlohmann::json &element : value) {
            try {
                out.append(Payload<M>::read(element));
            } catch (const DecodeError &e) {
                throw e.under("[" + std::to_string(i) + "]");
            }
            ++i;
        }
        return out;
    }
    static nlohmann::ordered_json write(const QList<M> &value)
    {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const M &element : value)
            out.push_back(Payload<M>::write(element));
        return out;
    }
};

template<class M>
struct Payload<ZavoList<M>>
{
    static ZavoList<M> read(const nlohmann::json &value)
    {
        return readZavoList<M>(value, &Payload<M>::read);
    }
    static nlohmann::ordered_json write(const ZavoList<M> &value)
    {
        return writeZavoList(value, [](const M &element) { return Payload<M>::write(element); });
    }
};

template<class R>
R decodePayload(const nlohmann::json &value)
{
    return Payload<R>::read(value);
}
template<class R>
nlohmann::ordered_json encodePayload(const R &value)
{
    return Payload<R>::write(value);
}

namespace detail {
// "information" and "error" of an envelope object.
void readEnvelopeParts(const nlohmann::json &object,
                       std::optional<QList<ZavoResponseMessage>> &informations,
                       std::optional<ZavoResponseError> &error);
nlohmann::ordered_json writeEnvelope(nlohmann::ordered_json response,
                                     const std::optional<QList<ZavoResponseMessage>> &informations,
                                     const std::optional<ZavoResponseError> &error);
} // namespace detail

} // namespace zavo::json

namespace zavo {

// Reads an envelope object; `decoder` gets the "response" value only when it
// is present and not null.
template<class T, class Decoder>
ZavoResponseDTO<T> responseFromJson(const nlohmann::json &object, Decoder &&decoder)
{
    if (!object.is_object())
        throw json::DecodeError(std::string("expected an object, got ") + object.type_name());
    ZavoResponseDTO<T> out;
    const auto it = object.find("response");
    if (it != object.end() && !it->is_null()) {
        try {
            out.response = decoder(*it);
        } catch (const json::DecodeError &e) {
            throw e.under("response");
        }
    }
    json::detail::readEnvelopeParts(object, out.informations, out.error);
    return out;
}

template<class T>
ZavoResponseDTO<T> responseFromJson(const nlohmann::json &object)
{
    return responseFromJson<T>(object, &json::Payload<T>::read);
}

// Body text of an answer to an envelope (see the header comment).
template<class T>
ZavoResponseDTO<T> parseResponse(QByteArrayView body)
{
    return responseFromJson<T>(json::parseObject(body));
}
template<class T, class Decoder>
ZavoResponseDTO<T> parseResponse(QByteArrayView body, Decoder &&decoder)
{
    return responseFromJson<T>(json::parseObject(body), std::forward<Decoder>(decoder));
}

// Writes every key ("response", "information", "error"), missing ones as null.
template<class T, class Encoder>
nlohmann::ordered_json responseToJson(const ZavoResponseDTO<T> &value, Encoder &&encoder)
{
    return json::detail::writeEnvelope(value.response
                                           ? nlohmann::ordered_json(encoder(*value.response))
                                           : nlohmann::ordered_json(),
                                       value.informations,
                                       value.error);
}

template<class T>
nlohmann::ordered_json responseToJson(const ZavoResponseDTO<T> &value)
{
    return responseToJson(value, &json::Payload<T>::write);
}

} // namespace zavo
