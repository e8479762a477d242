#pragma once

// Reads an XML file as a collector reads it: against the schema of its
// message, with libxml2.
#include <string>

namespace zavo::testing {

// What the schema at `schemaPath` finds wrong with `xml`, one line per
// fault; empty when the document is valid. A schema that cannot be read is
// a fault too.
std::string xmlSchemaFaults(const std::string &xml, const std::string &schemaPath);

// What a strict XML reader (libxml2) finds wrong with `xml`, with no schema:
// the faults that make a program refuse the whole file; empty when it is
// well-formed.
std::string xmlFormFaults(const std::string &xml);

} // namespace zavo::testing
