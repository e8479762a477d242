#pragma once

#include <string>

namespace zavo::server {

struct ServerOptions {
    int port = 8080;
    std::string db = ":memory:";
    std::string seed = "demo";
};

} // namespace zavo::server
