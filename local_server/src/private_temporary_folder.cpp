#include "private_temporary_folder.h"

#include <stdlib.h>

#include <stdexcept>

namespace zavo::server {

PrivateTemporaryFolder::PrivateTemporaryFolder(const std::string &prefix)
{
    // mkdtemp makes the folder for this user alone (0700), failing rather
    // than taking one that exists.
    std::string name = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("cannot make a private temporary folder " + name);
    path_ = name;
}

PrivateTemporaryFolder::~PrivateTemporaryFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace zavo::server
