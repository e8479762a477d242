#include "models/zavo_dto/zavo_response_dto_json.h"
#include "models/zavo_dto/ordered_json_parse.h"

#include <limits>

namespace zavo::json {

namespace {

// Answers nest no deeper than this (the local server refuses request bodies
// nested deeper too); the outermost object or array is level 1.
constexpr std::size_t kMaxNesting = 64;

// nlohmann's own value builder, counting the objects and arrays open: the
// limit costs nothing measurable, where a parser callback costs about 40 %.
template<class Json>
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Json>
{
public:
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;
    explicit DepthLimitedBuilder(Json &out)
        : Base(out, true)
    {}

    bool start_object(std::size_t elements)
    {
        enter();
        return Base::start_object(elements);
    }
    bool end_object()
    {
        --m_depth;
        return Base::end_object();
    }
    bool start_array(std::size_t elements)
    {
        enter();
        return Base::start_array(elements);
    }
    bool end_array()
    {
        --m_depth;
        return Base::end_array();
    }

private:
    void enter()
    {
        if (++m_depth > kMaxNesting)
            throw DecodeError("JSON text nested deeper than " + std::to_string(kMaxNesting)
                              + " levels");
    }

    std::size_t m_depth = 0;
};

template<class Json>
Json parseWithLimits(QByteArrayView text)
{
    try {
        Json value;
        DepthLimitedBuilder<Json> builder(value);
        Json::sax_parse(text.begin(), text.end(), &builder);
        return value;
    } catch (const nlohmann::json::exception &e) {
        // The parser quotes the text it read last, which may be part of a
        // token or a password; the message goes to the log, so cut it.
        std::string message = e.what();
        if (const auto cut = message.find("; last read"); cut != std::string::npos)
            message.erase(cut);
        throw DecodeError(message);
    }
}

} // namespace

nlohmann::json parse(QByteArrayView text)
{
    return parseWithLimits<nlohmann::json>(text);
}

nlohmann::ordered_json parseOrdered(QByteArrayView text)
{
    return parseWithLimits<nlohmann::ordered_json>(text);
}

nlohmann::json parseObject(QByteArrayView text)
{
    nlohmann::json value = parse(text);
    if (!value.is_object())
        throw DecodeError(std::string("expected a JSON object, got ") + value.type_name());
    return value;
}

namespace {

[[noreturn]] void wrongType(const char *expected, const nlohmann::json &value)
{
    throw DecodeError(std::string("expected ") + expected + ", got " + value.type_name());
}

qint64 wholeNumber(const nlohmann::json &value, qint64 low, qint64 high)
{
    if (!value.is_number_integer())
        wrongType("a whole number", value);
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(high))
        throw DecodeError("whole number out of range");
    const qint64 v = value.get<qint64>();
    if (v < low || v > high)
        throw DecodeError("whole number out of range");
    return v;
}

} // namespace

bool Payload<bool>::read(const nlohmann::json &value)
{
    if (!value.is_boolean())
        wrongType("a boolean", value);
    return value.get<bool>();
}

qint64 Payload<qint64>::read(const nlohmann::json &value)
{
    return wholeNumber(value,
                       std::numeric_limits<qint64>::min(),
                       std::numeric_limits<qint64>::max());
}

int Payload<int>::read(const nlohmann::json &value)
{
    return int(wholeNumber(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double Payload<double>::read(const nlohmann::json &value)
{
    if (!value.is_number())
        wrongType("a number", value);
    return value.get<double>();
}

QString Payload<QString>::read(const nlohmann::json &value)
{
    if (!value.is_string())
        wrongType("a string", value);
    const auto &s = value.get_ref<const std::string &>();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

namespace detail {

void readEnvelopeParts(const nlohmann::json &object,
                       std::optional<QList<ZavoResponseMessage>> &informations,
                       std::optional<ZavoResponseError> &error)
{
    if (const auto it = object.find("information"); it != object.end() && !it->is_null()) {
        try {
            informations = Payload<QList<ZavoResponseMessage>>::read(*it);
        } catch (const DecodeError &e) {
            throw e.under("information");
        }
    }
    if (const auto it = object.find("error"); it != object.end() && !it->is_null()) {
        try {
            error = decode<ZavoResponseError>(*it);
        } catch (const DecodeError &e) {
            throw e.under("error");
        }
    }
}

nlohmann::ordered_json writeEnvelope(nlohmann::ordered_json response,
                                     const std::optional<QList<ZavoResponseMessage>> &informations,
                                     const std::optional<ZavoResponseError> &error)
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["response"] = std::move(response);
    out["information"] = informations ? Payload<QList<ZavoResponseMessage>>::write(*informations)
                                      : nlohmann::ordered_json();
    out["error"] = error ? encode<ZavoResponseError>(*error) : nlohmann::ordered_json();
    return out;
}

} // namespace detail
} // namespace zavo::json
