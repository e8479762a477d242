#pragma once

// Keeping a file under a record from inside the server, as an upload would:
// the demo data and the stand-in of the deliverers' phones use it.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace zavo::server {

struct ServerState;

struct NewStoredFile
{
    std::string entityType; // one of the attachable types
    long long entityId = 0;
    bool isPhoto = false;
    std::string filename;
    std::string contentType;
    std::string category; // "" for none
    std::string bytes;
};

// Stores the description and the bytes; gives the description as a list
// answers it. Call inside a transaction.
nlohmann::ordered_json storeFile(ServerState &state, const NewStoredFile &file, std::optional<long long> userId);

// The bytes of the first photo of the record in `category`, if any.
std::optional<std::string> firstPhotoBytes(ServerState &state,
                                           const std::string &entityType,
                                           long long entityId,
                                           const std::string &category);

} // namespace zavo::server
