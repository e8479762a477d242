#pragma once

// A folder of the temporary directory that only this server's user may
// enter, made afresh under a name no one could have prepared: the files the
// server writes there while it works (a workbook before it is answered, a
// memory-only database) are not readable by the machine's other users, as
// files of the shared temporary directory are. Removed with what it holds.
#include <filesystem>
#include <string>

namespace zavo::server {

class PrivateTemporaryFolder
{
public:
    // `prefix` starts the folder's name; throws std::runtime_error when no
    // folder can be made.
    explicit PrivateTemporaryFolder(const std::string &prefix);
    ~PrivateTemporaryFolder();
    PrivateTemporaryFolder(const PrivateTemporaryFolder &) = delete;
    PrivateTemporaryFolder &operator=(const PrivateTemporaryFolder &) = delete;

    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace zavo::server
