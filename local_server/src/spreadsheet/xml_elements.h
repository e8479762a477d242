#pragma once

// The elements of a large XML part read one at a time, so that a part of
// millions of elements never stands as one tree in memory: a tree takes ten
// to sixteen times the text it is read from.
#include <pugixml.hpp>

#include <functional>
#include <initializer_list>
#include <string_view>

namespace zavo::server::spreadsheet {

// Why a part could not be walked.
struct MalformedXml
{};
// One element on the path holds more markup than a tree may be made of.
struct XmlElementTooLarge
{};

// Names an element without its namespace prefix ("x:row" is "row").
std::string_view unprefixedName(std::string_view name);

// Gives `each` every element found at `path` (names without their prefix,
// from the root: {"worksheet", "sheetData", "row"}), each parsed alone with
// `parseOptions`. Throws MalformedXml when the part is not well formed and
// XmlElementTooLarge when one element holds more than some hundred thousand
// tags, attributes, comments and CDATA sections.
void forEachElement(std::string_view xml,
                    std::initializer_list<std::string_view> path,
                    unsigned parseOptions,
                    const std::function<void(const pugi::xml_node &)> &each);

} // namespace zavo::server::spreadsheet
