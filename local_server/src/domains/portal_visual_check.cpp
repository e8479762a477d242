#include "domains/portal_visual_check.h"

#include "envelope.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

namespace zavo::server {

namespace {

[[noreturn]] void refuseVisual(const std::string &why)
{
    throw ApiError(400,
                   "INVALID_REQUEST",
                   "The portal visual is refused: " + why + ".",
                   "Le visuel du portail est refusé : " + why + ".",
                   why);
}

std::string lowerText(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(std::tolower(c));
    });
    return text;
}

std::string extensionOf(const std::string &filename)
{
    const auto dot = filename.find_last_of('.');
    return dot == std::string::npos ? std::string() : lowerText(filename.substr(dot + 1));
}

bool startsWith(const std::string &bytes, const std::string &prefix, std::size_t at = 0)
{
    return bytes.size() >= at + prefix.size() && bytes.compare(at, prefix.size(), prefix) == 0;
}

// A name without its namespace prefix, lower-cased ("svg:Script" gives "script").
std::string localName(const char *name)
{
    std::string text = lowerText(name);
    const auto colon = text.find(':');
    return colon == std::string::npos ? text : text.substr(colon + 1);
}

unsigned hexValue(char digit)
{
    return std::isdigit(static_cast<unsigned char>(digit))
               ? static_cast<unsigned>(digit - '0')
               : static_cast<unsigned>(std::tolower(static_cast<unsigned char>(digit)) - 'a' + 10);
}

// The character the escape at `at` (a backslash) stands for, added to
// `out` lower-cased; answers where the text goes on after it. A character
// beyond ASCII names no function and stands as a blank.
std::size_t readEscape(const std::string &value, std::size_t at, std::string &out)
{
    std::size_t digits = 0;
    unsigned long code = 0;
    while (digits < 6 && at + 1 + digits < value.size()
           && std::isxdigit(static_cast<unsigned char>(value[at + 1 + digits])))
        code = code * 16 + hexValue(value[at + 1 + digits++]);
    if (digits == 0) {
        const unsigned char escaped = static_cast<unsigned char>(value[at + 1]);
        if (escaped != '\n') // a line break escaped only goes on with the text
            out += static_cast<char>(std::tolower(escaped));
        return at + 2;
    }
    at += 1 + digits;
    if (at < value.size() && std::isspace(static_cast<unsigned char>(value[at])))
        ++at;
    out += code < 0x80 ? static_cast<char>(std::tolower(static_cast<int>(code))) : ' ';
    return at;
}

// The text with each escape a style sheet reads ("\75" or "\u" for "u")
// made the character it stands for, lower-cased.
std::string cssReading(const std::string &value)
{
    std::string out;
    out.reserve(value.size());
    for (std::size_t at = 0; at < value.size();) {
        if (value[at] == '\\' && at + 1 < value.size())
            at = readEscape(value, at, out);
        else
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(value[at++])));
    }
    return out;
}

// Whether a quoted text of the list that opens at `at` and ends at its
// closing parenthesis names anything but a place inside the document.
bool quotesAnOutsideText(const std::string &lower, std::size_t at)
{
    for (; at < lower.size() && lower[at] != ')'; ++at) {
        const char quote = lower[at];
        if (quote != '\'' && quote != '"')
            continue;
        if (at + 1 >= lower.size() || lower[at + 1] != '#')
            return true;
        at = lower.find(quote, at + 1);
        if (at == std::string::npos)
            return false;
    }
    return false;
}

// Any "url(" that does not point inside the document, an "image-set(" of a
// text address, or an "@import" in `lower`. Read by hand: std::regex
// recurses once per character matched, and a value with some 50,000 spaces
// after "url(" overflowed the stack.
bool namesOutside(const std::string &lower)
{
    if (lower.find("@import") != std::string::npos)
        return true;
    static const char *const kSpaces = " \t\n\v\f\r";
    const auto skipSpaces = [&](std::size_t at) {
        const auto next = lower.find_first_not_of(kSpaces, at);
        return next == std::string::npos ? lower.size() : next;
    };
    for (auto at = lower.find("url"); at != std::string::npos; at = lower.find("url", at + 1)) {
        std::size_t next = skipSpaces(at + 3);
        if (next >= lower.size() || lower[next] != '(')
            continue;
        next = skipSpaces(next + 1);
        if (next < lower.size() && (lower[next] == '\'' || lower[next] == '"'))
            next = skipSpaces(next + 1);
        if (next < lower.size()
            && std::string_view("'\"#").find(lower[next]) == std::string_view::npos)
            return true;
    }
    // image-set() takes its addresses as texts as well as through url():
    // every text of its list points inside the document.
    for (auto at = lower.find("image-set("); at != std::string::npos;
         at = lower.find("image-set(", at + 1))
        if (quotesAnOutsideText(lower, at + 10))
            return true;
    return false;
}

// An outside reference as the text is written or as a style sheet reads its
// escapes ("\75rl(" for "url(").
bool referencesOutside(const std::string &value)
{
    return namesOutside(lowerText(value)) || namesOutside(cssReading(value));
}

void checkSvgAttribute(const pugi::xml_attribute &attribute)
{
    const std::string name = localName(attribute.name());
    const std::string value = attribute.value();
    if (name.rfind("on", 0) == 0)
        refuseVisual("event attribute " + std::string(attribute.name()));
    if (name == "href" || name == "src") {
        const auto first = value.find_first_not_of(" \t\r\n");
        if (first == std::string::npos || value[first] != '#')
            refuseVisual("outside reference");
    }
    if (referencesOutside(value))
        refuseVisual("outside reference");
}

void checkSvgNode(const pugi::xml_node &node)
{
    switch (node.type()) {
    case pugi::node_doctype:
        refuseVisual("document type declaration");
    case pugi::node_pi:
        refuseVisual("processing instruction");
    case pugi::node_pcdata:
    case pugi::node_cdata:
        if (referencesOutside(node.value()))
            refuseVisual("outside reference");
        return;
    case pugi::node_element:
        break;
    default:
        return;
    }
    // Animation elements rewrite attributes at run time ("<set
    // attributeName="href" to="javascript:...">"): what the checks below read
    // would not be what is shown.
    static const std::set<std::string> refused{"script",
                                               "foreignobject",
                                               "iframe",
                                               "embed",
                                               "object",
                                               "set",
                                               "animate",
                                               "animatetransform",
                                               "animatemotion",
                                               "animatecolor",
                                               "discard"};
    const std::string name = localName(node.name());
    if (refused.count(name))
        refuseVisual("element " + std::string(node.name()));
    for (const pugi::xml_attribute &attribute : node.attributes())
        checkSvgAttribute(attribute);
}

// Every node of the document, walked by pugixml without recursion: a file of
// elements nested as deep as its size allows overflowed the stack of a
// recursive walk.
class SvgNodeChecker final : public pugi::xml_tree_walker
{
public:
    bool for_each(pugi::xml_node &node) override
    {
        checkSvgNode(node);
        return true;
    }
};

void checkSvg(const std::string &bytes)
{
    pugi::xml_document document;
    const unsigned options = pugi::parse_default | pugi::parse_doctype | pugi::parse_pi;
    if (!document.load_buffer(bytes.data(), bytes.size(), options))
        refuseVisual("not a readable SVG file");
    const pugi::xml_node root = document.document_element();
    if (!root || localName(root.name()) != "svg")
        refuseVisual("not a readable SVG file");
    SvgNodeChecker checker;
    document.traverse(checker);
}

} // namespace

std::string checkedPortalVisualType(const std::string &filename, const std::string &bytes)
{
    if (bytes.size() > kPortalVisualMaxBytes)
        refuseVisual("larger than 5 MB");
    const std::string extension = extensionOf(filename);
    if (extension == "png") {
        if (!startsWith(bytes, "\x89PNG\r\n\x1a\n"))
            refuseVisual("not a PNG image");
        return "image/png";
    }
    if (extension == "jpg" || extension == "jpeg") {
        if (!startsWith(bytes, "\xff\xd8\xff"))
            refuseVisual("not a JPEG image");
        return "image/jpeg";
    }
    if (extension == "webp") {
        if (!startsWith(bytes, "RIFF") || !startsWith(bytes, "WEBP", 8))
            refuseVisual("not a WEBP image");
        return "image/webp";
    }
    if (extension == "svg") {
        checkSvg(bytes);
        return "image/svg+xml";
    }
    refuseVisual("only PNG, JPEG, WEBP and SVG images are kept");
}

} // namespace zavo::server
