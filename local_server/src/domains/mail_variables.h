#pragma once

#include "printing/document_printing.h"

#include <nlohmann/json.hpp>

#include <string>

namespace zavo::server {

struct ServerState;

// The template variables of one document ("%invoice_number%", "%tp_name%",
// "%amount%"...) replaced by its values in `text`; a variable the document
// gives no value for stays as written. A statement's "%from%" and "%to%" are
// the bounds of `period`.
std::string withDocumentVariables(ServerState &state,
                                  const std::string &code,
                                  long long dataId,
                                  const printing::PrintChoices &period,
                                  std::string text);

} // namespace zavo::server
