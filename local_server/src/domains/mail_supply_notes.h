#pragma once

#include <nlohmann/json.hpp>

namespace zavo::server {

struct ServerState;

// The supplier contacts that take delivery notes become the recipients of a
// purchase document's supply note; a document whose supplier has none cannot
// be mailed ("MAIL_NO_RECIPIENT").
void addSupplyNoteRecipients(ServerState &state, nlohmann::ordered_json &to, long long documentId);

} // namespace zavo::server
