#pragma once

// Reads an XML file as a collector reads it: against the schema of its
// message, with libxml2.
#include <string>

namespace zavo::testing {

// What the schema at `schemaPath` finds wrong with `xml`, one line per
// fault; empty when the document is valid. A schema that cannot be read is
// a fault too.
std::string xmlSchemaFaults(const std::string &xml, const std::string &schemaPath);

} // namespace zavo::testing
