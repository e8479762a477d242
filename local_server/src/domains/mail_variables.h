#pragma once

#include "printing/document_printing.h"
#include "printing/print_values.h"

#include <nlohmann/json.hpp>

#include <string>

namespace zavo::server {

struct ServerState;

// The template variables of one document ("%invoice_number%", "%tp_name%",
// "%amount%"...) replaced by its values in `text`; a variable the document
// gives no value for stays as written. A statement's "%from%" and "%to%" are
// the bounds of `period`; amounts read as the printed documents of `wording`'s
// language print them.
std::string withDocumentVariables(ServerState &state,
                                  const std::string &code,
                                  long long dataId,
                                  const printing::PrintChoices &period,
                                  const printing::Wording &wording,
                                  std::string text);

// A mail's subject as one line: a line break or another control character
// of a filled variable (a name typed on two lines) reads as a space.
std::string asOneLine(const std::string &text);

} // namespace zavo::server
