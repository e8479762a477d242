/*
 * Makes altered copies of a JSON answer to feed to decoders. The seed is parsed once; each call to
 * mutate() copies that tree, applies up to three random changes to it, writes it out and sometimes
 * damages the bytes as well. What a JSON tree cannot hold is kept apart as raw text, with a
 * placeholder string in the tree until it is written. All random choices are drawn from the
 * caller's generator, so the same seed and generator state repeat the same result on one standard
 * library.
 */
#include "answer_mutator.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zavo::fuzz {
namespace {

using Json = nlohmann::ordered_json;

// Whole values and loose fragments alike; mutateBytes() inserts them at arbitrary places, so the
// result is often not valid JSON.
constexpr std::string_view kTokens[] = {
    "null", "true",      "false", "0", "-1", "1.5", "\"\"", "\"x\"", "[]", "{}",
    "[1]",  "{\"a\":1}", "[",     "]", "{",  "}",   ",",    ":",     "\"", "\\",
};

// Numbers at and past the edges of the integer and real types.
constexpr std::string_view kHugeNumbers[] = {
    "9223372036854775807",
    "9223372036854775808",
    "-9223372036854775808",
    "-9223372036854775809",
    "18446744073709551615",
    "18446744073709551616",
    "123456789012345678901234567890",
    "2147483647",
    "2147483648",
    "-2147483649",
    "4294967296",
    "9007199254740993",
    "1e19",
    "-1e19",
    "9.3e18",
    "-9.3e18",
    "1.7976931348623157e308",
    "-1.7976931348623157e308",
    "1e309",
    "4.9e-324",
    "1e-400",
    "-0.0",
    "-0",
    "2.5",
    "-2.5",
    "0.9999999999999999",
};

// Dates at and past 0001-01-01 and 9999-12-31, and other edges of the form.
const std::array<std::string, 18> kHugeDates = {
    "+999999-12-31T23:59:59.999999Z",
    "-999999-01-01T00:00:00Z",
    "+292278-01-01T00:00:00Z",
    "-000001-06-15T12:00:00Z",
    "0000-12-31T23:59:59.999999Z",
    "0001-01-01T00:00:00Z",
    "0001-01-01T00:30:00+01:00",
    "9999-12-31T23:59:59.999999Z",
    "9999-12-31T24:00:00",
    "9999-12-31T23:30:00-01:00",
    "2024-02-30",
    "2024-01-02T03:04:05+99:99",
    "2024-01-02T03:04:05.123456789012345678901234567890Z",
    "2024-01-02T03:04:05." + std::string(4096, '9') + "+23:59",
    "1969-12-31T23:59:59.999999Z",
    "20240102T030405",
    "2024-01-02 03:04:05,5 -0230",
    "+99999999999999999999-01-01",
};

// Ill-formed UTF-8 (and escapes that decode to it), and well-formed oddities.
constexpr std::string_view kOddText[] = {
    "\xff",
    "\xc3\x28",
    "\xed\xa0\x80",
    "\xc0\xaf",
    "\xe2\x82",
    "\xf4\x90\x80\x80",
    "\\ud800",
    "\\udc00x",
    "\\u0000",
    "\xc3\xa9",
    "\xf0\x9f\x98\x80",
    "\xef\xbb\xbf",
};

// Depths on both sides of 64, and one far beyond, which is why the nested text is built as a
// string and not as a tree.
constexpr int kNestingDepths[] = {2, 63, 64, 65, 200, 100000};

constexpr std::string_view kExtraKeys[] = {
    "id",
    "code",
    "name",
    "response",
    "error",
    "information",
    "dataList",
    "totalListCount",
    "",
    "x",
};

// The array size is deduced from the argument. The distribution includes both of its ends, hence N
// - 1.
template<class T, std::size_t N>
const T &pickFrom(const T (&items)[N], std::mt19937_64 &rng)
{
    return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(rng)];
}

// Gives a number from 0 to n - 1. For n = 0 it gives 0, because n - 1 would wrap round to the
// largest value, so a caller that uses the result as an index must know that its container is not
// empty.
std::size_t below(std::size_t n, std::mt19937_64 &rng)
{
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
}

// A tree being mutated, with the raw texts that replace placeholder strings
// once it is written out (for what a JSON tree cannot hold: numbers past
// the parser's types, ill-formed text, nesting too deep to write).
class Mutant
{
public:
    explicit Mutant(Json tree)
        : m_tree(std::move(tree))
    {}

    // Lists the root and everything below it, using its own stack in place of recursion. The root
    // is included, so the list has at least one entry. The pointers lead into the tree and hold
    // only until it is changed, so each change collects them anew.
    std::vector<Json *> nodes()
    {
        std::vector<Json *> out;
        std::vector<Json *> pending{&m_tree};
        while (!pending.empty()) {
            Json *node = pending.back();
            pending.pop_back();
            out.push_back(node);
            if (node->is_structured())
                for (Json &child : *node)
                    pending.push_back(&child);
        }
        return out;
    }

    std::vector<Json *> nodesWhere(bool (*test)(const Json &))
    {
        std::vector<Json *> out;
        for (Json *node : nodes())
            if (test(*node))
                out.push_back(node);
        return out;
    }

    // Sets `node` to stand for `raw`, written as is.
    void setRaw(Json &node, std::string raw)
    {
        // The index is the size before the push, which makes it the position the raw text gets on
        // the next line; swapping the two lines would shift it by one.
        node = placeholder(m_raw.size());
        m_raw.push_back(std::move(raw));
    }

    // Works from the last raw text to the first, because a later one may contain an earlier
    // placeholder. If raw 1 is an array built around the node that held raw 0, putting in raw 1
    // first brings that marker into the output, where the next step finds it.
    QByteArray text() const
    {
        std::string out = m_tree.dump();
        for (std::size_t i = m_raw.size(); i-- > 0;) {
            // The marker is the placeholder as dump() writes it, with quotes and escapes, so the
            // quotes go too and a number ends up bare.
            const std::string marker = Json(placeholder(i)).dump();
            const std::size_t at = out.find(marker);
            // A marker is absent when a later change removed or overwrote its node; the raw text
            // is then dropped.
            if (at != std::string::npos)
                out.replace(at, marker.size(), m_raw[i]);
        }
        return QByteArray::fromStdString(out);
    }

private:
    static std::string placeholder(std::size_t index)
    {
        // The closing control character ends the index, so the marker for 1 does not match inside
        // the one for 10.
        return "\x01raw" + std::to_string(index) + "\x01";
    }

    Json m_tree;
    std::vector<std::string> m_raw;
};

bool isAny(const Json &)
{
    return true;
}
bool isNumber(const Json &j)
{
    return j.is_number();
}
bool isString(const Json &j)
{
    return j.is_string();
}
bool isDateText(const Json &j)
{
    if (!j.is_string())
        return false;
    const auto &s = j.get_ref<const std::string &>();
    // The length is tested first, so that positions 4 and 7 exist when they are read.
    return s.size() >= 10 && s[4] == '-' && s[7] == '-';
}
bool isObject(const Json &j)
{
    return j.is_object() && !j.empty();
}
bool isAnyObject(const Json &j)
{
    return j.is_object();
}
bool isArray(const Json &j)
{
    return j.is_array() && !j.empty();
}

// Falls back to any node when none passes the test, so a change is still possible. The result may
// therefore be of another type, and callers that need an object or array have to check it again.
Json *pickNode(Mutant &m, bool (*test)(const Json &), std::mt19937_64 &rng)
{
    std::vector<Json *> found = m.nodesWhere(test);
    if (found.empty())
        found = m.nodes();
    return found[below(found.size(), rng)];
}

// Returns a copy, never a reference into the tree. That matters in the last case, where the chosen
// value may lie inside the node about to be overwritten, or contain it.
Json swappedValue(Mutant &m, std::mt19937_64 &rng)
{
    switch (below(8, rng)) {
    case 0:
        return nullptr;
    case 1:
        return bool(below(2, rng));
    case 2:
        return std::int64_t(below(1000, rng)) - 500;
    case 3:
        return 0.5 + double(below(1000, rng));
    case 4:
        return std::string("text");
    case 5:
        return Json::array({1, "a"});
    case 6:
        return Json::object({{"a", 1}});
    default: { // another value of the same answer
        const std::vector<Json *> all = m.nodes();
        return *all[below(all.size(), rng)];
    }
    }
}

std::string nested(std::string_view inner, int depth, bool objects)
{
    std::string out;
    // One object level adds five characters in front and one behind, an array level one on each
    // side. For "1" at depth 2 with objects this gives 1 + 2 * 6 = 13 characters.
    out.reserve(inner.size() + std::size_t(depth) * (objects ? 6 : 2));
    for (int i = 0; i < depth; ++i)
        out += objects ? "{\"a\":" : "[";
    out += inner;
    for (int i = 0; i < depth; ++i)
        out += objects ? '}' : ']';
    return out;
}

// Applies one of ten changes with equal chance. Where the node found has the wrong type and a
// check guards the change, the round leaves the tree as it was.
void mutateTree(Mutant &m, std::mt19937_64 &rng)
{
    switch (below(10, rng)) {
    case 0: // type swap
        *pickNode(m, isAny, rng) = swappedValue(m, rng);
        break;
    case 1: // huge number
        m.setRaw(*pickNode(m, isNumber, rng), std::string(pickFrom(kHugeNumbers, rng)));
        break;
    case 2: // huge or odd date
        *pickNode(m, isDateText, rng) = kHugeDates[below(kHugeDates.size(), rng)];
        break;
    case 3: { // deep nesting around a value
        Json &node = *pickNode(m, isAny, rng);
        // The node is written to text before setRaw() overwrites it, so the nesting wraps its
        // former value, including any placeholder in it.
        m.setRaw(node, nested(node.dump(), pickFrom(kNestingDepths, rng), below(2, rng)));
        break;
    }
    case 4: { // ill-formed or odd text inside a string
        Json &node = *pickNode(m, isString, rng);
        std::string text = node.is_string() ? node.dump() : std::string("\"\"");
        // The position runs from 1 to size - 1, which keeps the inserted text between the two
        // quotes; for an empty string of two characters it can only be 1. It may still split an
        // escape sequence.
        text.insert(1 + below(text.size() - 1, rng), pickFrom(kOddText, rng));
        m.setRaw(node, std::move(text));
        break;
    }
    case 5: { // missing key
        Json &object = *pickNode(m, isObject, rng);
        if (object.is_object() && !object.empty()) {
            auto it = object.begin();
            // Object iterators move one step at a time and do not support adding an offset, hence
            // std::advance.
            std::advance(it, std::ptrdiff_t(below(object.size(), rng)));
            object.erase(it);
        }
        break;
    }
    case 6: { // null key
        Json &object = *pickNode(m, isObject, rng);
        if (object.is_object() && !object.empty()) {
            auto it = object.begin();
            std::advance(it, std::ptrdiff_t(below(object.size(), rng)));
            it.value() = nullptr;
        }
        break;
    }
    case 7: { // extra key, or a key given again
        Json &object = *pickNode(m, isAnyObject, rng);
        if (object.is_object()) {
            std::string key(pickFrom(kExtraKeys, rng));
            if (!object.empty() && below(2, rng)) {
                auto it = object.begin();
                std::advance(it, std::ptrdiff_t(below(object.size(), rng)));
                // Half of these picks keep an existing key, whose value is then replaced in place
                // by the assignment below; the other half add an X to it.
                key = it.key() + (below(2, rng) ? "" : "X");
            }
            object[key] = swappedValue(m, rng);
        }
        break;
    }
    case 8: { // an element repeated, now and then into a large answer
        Json &array = *pickNode(m, isArray, rng);
        if (array.is_array() && !array.empty()) {
            // Copied out first, since push_back() may move the elements and leave a reference
            // dangling.
            const Json element = array[below(array.size(), rng)];
            // One time in fifty this adds 500 to 3499 copies, otherwise 1 to 8.
            const std::size_t copies = below(50, rng) == 0 ? 500 + below(3000, rng)
                                                           : 1 + below(8, rng);
            for (std::size_t i = 0; i < copies; ++i)
                array.push_back(element);
        }
        break;
    }
    default: { // an element dropped
        Json &array = *pickNode(m, isArray, rng);
        if (array.is_array() && !array.empty())
            array.erase(array.begin() + std::ptrdiff_t(below(array.size(), rng)));
        break;
    }
    }
}

void mutateBytes(QByteArray &text, std::mt19937_64 &rng)
{
    if (text.isEmpty())
        return;
    // A valid index from 0 to size - 1, thanks to the return above. Truncating there removes at
    // least one byte.
    const qsizetype at = qsizetype(below(std::size_t(text.size()), rng));
    switch (below(5, rng)) {
    case 0: // one bit
        text[at] = char(text[at] ^ char(1 << below(8, rng)));
        break;
    case 1: // one byte
        text[at] = char(below(256, rng));
        break;
    case 2:
        text.truncate(at);
        break;
    case 3:
        // Asks for 1 to 16 bytes; near the end fewer are left and QByteArray removes just those.
        text.remove(at, qsizetype(1 + below(16, rng)));
        break;
    default: {
        const std::string_view token = pickFrom(kTokens, rng);
        text.insert(at, token.data(), qsizetype(token.size()));
        break;
    }
    }
}

} // namespace

// The seed must be valid JSON, as the parser throws otherwise. The text is written from the parsed
// tree, so it may differ from the input in spacing, and it needs the tree to be initialised first.
AnswerMutator::AnswerMutator(const QByteArray &seed)
    : m_seed(Json::parse(seed.begin(), seed.end()))
    , m_seedText(Mutant(m_seed).text())
{}

QByteArray AnswerMutator::mutate(std::mt19937_64 &rng) const
{
    const std::size_t treeRounds = below(4, rng);
    QByteArray text = m_seedText;
    if (treeRounds > 0) {
        // Works on a copy, so the stored seed is the same for each call.
        Mutant mutant(m_seed);
        for (std::size_t i = 0; i < treeRounds; ++i)
            mutateTree(mutant, rng);
        text = mutant.text();
    }
    // Most inputs stay well-formed JSON, so that the decoders see them.
    const std::size_t byteRounds = treeRounds == 0 ? 1 + below(3, rng) : (below(4, rng) == 0);
    // With no tree change there are 1 to 3 byte rounds. Otherwise one runs in a quarter of the
    // cases, so 3/4 * 3/4 = 9/16 of the answers get no byte damage.
    for (std::size_t i = 0; i < byteRounds; ++i)
        mutateBytes(text, rng);
    return text;
}

} // namespace zavo::fuzz
