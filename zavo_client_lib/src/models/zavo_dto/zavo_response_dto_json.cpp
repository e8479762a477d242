#include "models/zavo_dto/zavo_response_dto_json.h"

#include "models/json/decode_budget.h"
#include "models/zavo_dto/ordered_json_parse.h"

#include <limits>
#include <optional>

namespace zavo::json {

namespace {

// Answers nest no deeper than this (the local server refuses request bodies
// nested deeper too); the outermost object or array is level 1.
constexpr std::size_t kMaxNesting = 64;

// What a tree of nlohmann values takes, by what the parser meets: a value's
// slot in its array or object, an object's map, a member's node, an array's
// vector, and the text of a key or string too long to stay in its slot.
constexpr qint64 kValueCost = 16;
constexpr qint64 kObjectCost = 64;
constexpr qint64 kMemberCost = 80;
constexpr qint64 kArrayCost = 32;
constexpr std::size_t kTextInSlot = 15;
constexpr qint64 kAllocationCost = 16;
// The budget is told of the cost by steps of this, not at every value.
constexpr qint64 kChargeStep = 64 * 1024;

qint64 textCost(const std::string &text)
{
    return text.size() > kTextInSlot ? qint64(text.size()) + 1 + kAllocationCost : 0;
}

// nlohmann's own value builder, counting the objects and arrays open and what
// the tree takes: the limits cost nothing measurable, where a parser callback
// costs about 40 %.
template<class Json>
class LimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Json>
{
public:
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;
    LimitedBuilder(Json &out, DecodeBudget &budget)
        : Base(out, true)
        , m_budget(budget)
    {}

    bool null() { return Base::null() && take(kValueCost); }
    bool boolean(bool value) { return Base::boolean(value) && take(kValueCost); }
    bool number_integer(typename Json::number_integer_t value)
    {
        return Base::number_integer(value) && take(kValueCost);
    }
    bool number_unsigned(typename Json::number_unsigned_t value)
    {
        return Base::number_unsigned(value) && take(kValueCost);
    }
    bool number_float(typename Json::number_float_t value, const typename Json::string_t &text)
    {
        return Base::number_float(value, text) && take(kValueCost);
    }
    bool string(typename Json::string_t &value)
    {
        const qint64 cost = kValueCost + textCost(value);
        return Base::string(value) && take(cost);
    }
    bool key(typename Json::string_t &value)
    {
        const qint64 cost = kMemberCost + textCost(value);
        return Base::key(value) && take(cost);
    }
    bool start_object(std::size_t elements)
    {
        enter();
        take(kValueCost + kObjectCost);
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
        take(kValueCost + kArrayCost);
        return Base::start_array(elements);
    }
    bool end_array()
    {
        --m_depth;
        return Base::end_array();
    }

    qint64 told() const { return m_told; }

    // Tells the budget what is left untold; the tree's whole cost.
    qint64 finish()
    {
        m_budget.charge(m_pending);
        m_told += m_pending;
        m_pending = 0;
        return m_told;
    }

private:
    void enter()
    {
        if (++m_depth > kMaxNesting)
            throw DecodeError("JSON text nested deeper than " + std::to_string(kMaxNesting)
                              + " levels");
    }

    bool take(qint64 cost)
    {
        m_pending += cost;
        if (m_pending >= kChargeStep)
            finish();
        return true;
    }

    DecodeBudget &m_budget;
    std::size_t m_depth = 0;
    qint64 m_pending = 0;
    qint64 m_told = 0;
};

[[noreturn]] void rethrowAsDecodeError()
{
    try {
        throw;
    } catch (const nlohmann::json::exception &e) {
        // The parser quotes the text it read last, which may be part of a
        // token or a password; the message goes to the log, so cut it.
        std::string message = e.what();
        if (const auto cut = message.find("; last read"); cut != std::string::npos)
            message.erase(cut);
        throw DecodeError(message);
    }
}

// Parses against the current thread's budget, or against one of its own that
// bounds the tree alone; `treeCost` gets what the tree took of it.
template<class Json>
Json parseWithLimits(QByteArrayView text, qint64 *treeCost = nullptr)
{
    std::optional<DecodeBudget> own;
    DecodeBudget *budget = DecodeBudget::current();
    if (!budget)
        budget = &own.emplace();
    Json value;
    LimitedBuilder<Json> builder(value, *budget);
    try {
        Json::sax_parse(text.begin(), text.end(), &builder);
        const qint64 cost = builder.finish();
        if (treeCost)
            *treeCost = cost;
        return value;
    } catch (...) {
        // The tree goes with the failure.
        budget->refund(builder.told());
        rethrowAsDecodeError();
    }
}

} // namespace

nlohmann::json parse(QByteArrayView text)
{
    return parseWithLimits<nlohmann::json>(text);
}

nlohmann::json parseCounted(QByteArrayView text, qint64 &treeCost)
{
    return parseWithLimits<nlohmann::json>(text, &treeCost);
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
