#pragma once

// Where the files of a remote volume of protocol "LOCAL" are: folders under
// the server's volume root, which no stored path may leave.
#include "domain.h"

#include <filesystem>
#include <optional>
#include <string>

namespace zavo::server::volumes {

// The folder given at the start, or else "zavo-volumes" in the system's
// temporary folder, where another user of the machine could have made it
// first: his files would be read as the volumes', and he would read and
// change the files dropped there. That one is made private when missing,
// and std::nullopt when it is not this user's alone.
std::optional<std::filesystem::path> root(const ServerState &state);

// Whether `path` is a relative path that never climbs ("..") nor names a
// drive or root: the only paths a volume or a task may store.
bool isConfinedPath(const std::string &path);

// Where `path` really is, links followed, when that lies under the root;
// std::nullopt when it lies elsewhere (a link to another file of the machine).
std::optional<std::filesystem::path> placeUnderRoot(const ServerState &state,
                                                    const std::filesystem::path &path);

// The bytes of the file at `path`, of which at most `maxBytes` + 1 are read
// whatever the file does meanwhile; std::nullopt when it holds more than
// `maxBytes` or cannot be read.
std::optional<std::string> readAtMost(const std::filesystem::path &path, std::size_t maxBytes);

// The folder of `subPath` on the volume, checked to lie under the root even
// through links; throws a 400 ApiError when it does not, when the volume is
// not "LOCAL", when the root is not private or when the folder does not
// exist.
std::filesystem::path folderOf(const ServerState &state,
                               const json &volume,
                               const std::string &subPath);

} // namespace zavo::server::volumes
