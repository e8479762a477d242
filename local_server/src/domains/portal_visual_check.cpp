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

// Any "url(" that does not point inside the document, or an "@import". Read
// by hand: std::regex recurses once per character matched, and a value with
// some 50,000 spaces after "url(" overflowed the stack.
bool referencesOutside(const std::string &value)
{
    const std::string lower = lowerText(value);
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
    return false;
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
