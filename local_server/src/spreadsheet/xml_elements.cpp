#include "spreadsheet/xml_elements.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace zavo::server::spreadsheet {

namespace {

constexpr auto npos = std::string_view::npos;

// An element of a hundred thousand tags, attributes, comments and CDATA
// sections makes a tree of some ten megabytes (a comment parts the text
// around it into two nodes); a row of 512 cells of rich text holds a few
// thousand.
constexpr std::size_t kMaxMarkupPerElement = 128 * 1024;

bool opensWith(std::string_view xml, std::size_t at, std::string_view opening)
{
    return xml.substr(at, opening.size()) == opening;
}

// Just past the first `end` from `from`.
std::size_t past(std::string_view xml, std::size_t from, std::string_view end)
{
    const std::size_t at = xml.find(end, from);
    if (at == npos)
        throw MalformedXml{};
    return at + end.size();
}

// Steps through a tag or a declaration, telling its markup from the
// characters of its quoted values.
class QuotedValues
{
public:
    // True when `c` is markup: neither a quote nor in a quoted value.
    bool markup(char c)
    {
        if (quote_ != 0) {
            if (c == quote_)
                quote_ = 0;
            return false;
        }
        if (c == '"' || c == '\'') {
            quote_ = c;
            return false;
        }
        return true;
    }

private:
    char quote_ = 0;
};

// Just past a document type declaration, its internal subset included.
std::size_t pastDocumentType(std::string_view xml, std::size_t from)
{
    int brackets = 0;
    QuotedValues values;
    for (std::size_t i = from; i < xml.size(); ++i) {
        const char c = xml[i];
        if (!values.markup(c))
            continue;
        if (c == '[')
            ++brackets;
        else if (c == ']')
            --brackets;
        else if (c == '>' && brackets <= 0)
            return i + 1;
    }
    throw MalformedXml{};
}

struct StartTag
{
    std::string_view name;
    std::size_t end = 0; // just past its '>'
    bool empty = false;  // "<name/>"
    std::size_t attributes = 0;
};

// The start tag whose '<' is at `at`; an attribute's value may hold a '>'.
StartTag startTag(std::string_view xml, std::size_t at)
{
    const std::size_t nameEnd = xml.find_first_of(" \t\r\n/>", at + 1);
    if (nameEnd == npos || nameEnd == at + 1)
        throw MalformedXml{};
    StartTag tag{xml.substr(at + 1, nameEnd - at - 1)};
    QuotedValues values;
    for (std::size_t i = nameEnd; i < xml.size(); ++i) {
        const char c = xml[i];
        if (!values.markup(c))
            continue;
        if (c == '=') {
            ++tag.attributes;
        } else if (c == '<') {
            throw MalformedXml{};
        } else if (c == '>') {
            tag.end = i + 1;
            tag.empty = xml[i - 1] == '/';
            return tag;
        }
    }
    throw MalformedXml{};
}

// The name an end tag whose '<' is at `at` closes, and where it ends.
std::pair<std::string_view, std::size_t> endTag(std::string_view xml, std::size_t at)
{
    const std::size_t close = xml.find('>', at);
    if (close == npos)
        throw MalformedXml{};
    std::string_view name = xml.substr(at + 2, close - at - 2);
    while (!name.empty() && std::string_view(" \t\r\n").find(name.back()) != npos)
        name.remove_suffix(1);
    return {name, close + 1};
}

// Walks the tags of a part, gathering the text of each element on the path
// and parsing it alone.
class ElementWalk
{
public:
    ElementWalk(std::string_view xml,
                std::initializer_list<std::string_view> path,
                unsigned parseOptions,
                const std::function<void(const pugi::xml_node &)> &each)
        : xml_(xml)
        , path_(path)
        , parseOptions_(parseOptions)
        , each_(each)
    {}

    void run()
    {
        bool anyElement = false;
        for (std::size_t at = xml_.find('<'); at != npos; at = xml_.find('<', at)) {
            if (opensWith(xml_, at, "</")) {
                at = close(at);
                continue;
            }
            // Within a gathered element, what opens here is a node of its
            // tree, or ends the text before it, which then is one.
            spendMarkup(1);
            if (opensWith(xml_, at, "<!--"))
                at = past(xml_, at + 4, "-->");
            else if (opensWith(xml_, at, "<![CDATA["))
                at = past(xml_, at + 9, "]]>");
            else if (opensWith(xml_, at, "<?"))
                at = past(xml_, at + 2, "?>");
            else if (opensWith(xml_, at, "<!"))
                at = pastDocumentType(xml_, at + 2);
            else {
                at = open(at);
                anyElement = true;
            }
        }
        if (!anyElement || !open_.empty())
            throw MalformedXml{};
    }

private:
    std::size_t open(std::size_t at)
    {
        const StartTag tag = startTag(xml_, at);
        if (gathering())
            spendMarkup(tag.attributes);
        else if (matched_ == open_.size() && matched_ < path_.size()
                 && unprefixedName(tag.name) == path_[matched_]) {
            if (++matched_ == path_.size())
                start_ = at;
        }
        if (!tag.empty)
            open_.push_back(tag.name);
        else
            closed(tag.end);
        return tag.end;
    }

    std::size_t close(std::size_t at)
    {
        const auto [name, end] = endTag(xml_, at);
        if (open_.empty() || open_.back() != name)
            throw MalformedXml{};
        open_.pop_back();
        closed(end);
        return end;
    }

    // An element has closed just before `end`: when it is one on the path,
    // it is given.
    void closed(std::size_t end)
    {
        matched_ = std::min(matched_, open_.size());
        if (!gathering() || open_.size() + 1 != path_.size())
            return;
        const auto parsed = document_.load_buffer(xml_.data() + start_,
                                                  end - start_,
                                                  parseOptions_,
                                                  pugi::encoding_utf8);
        if (!parsed)
            throw MalformedXml{};
        start_ = npos;
        markup_ = 0;
        each_(document_.first_child());
    }

    bool gathering() const { return start_ != npos; }

    void spendMarkup(std::size_t items)
    {
        if (!gathering())
            return;
        markup_ += items;
        if (markup_ > kMaxMarkupPerElement)
            throw XmlElementTooLarge{};
    }

    std::string_view xml_;
    std::vector<std::string_view> path_;
    unsigned parseOptions_;
    const std::function<void(const pugi::xml_node &)> &each_;
    pugi::xml_document document_;
    std::vector<std::string_view> open_; // the names of the open elements
    std::size_t matched_ = 0;            // how many of them, from the root, follow the path
    std::size_t start_ = npos;           // where the element being gathered opens
    std::size_t markup_ = 0;             // its markup so far
};

} // namespace

std::string_view unprefixedName(std::string_view name)
{
    const auto colon = name.find(':');
    return colon == npos ? name : name.substr(colon + 1);
}

void forEachElement(std::string_view xml,
                    std::initializer_list<std::string_view> path,
                    unsigned parseOptions,
                    const std::function<void(const pugi::xml_node &)> &each)
{
    ElementWalk(xml, path, parseOptions, each).run();
}

} // namespace zavo::server::spreadsheet
