#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace zavo::server {

struct ServerState;

// The template variables of one document ("%invoice_number%", "%tp_name%",
// "%amount%"...) replaced by its values in `text`; a variable the document
// gives no value for stays as written.
std::string withDocumentVariables(ServerState &state,
                                  const std::string &code,
                                  long long dataId,
                                  std::string text);

} // namespace zavo::server
