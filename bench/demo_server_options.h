#pragma once

// The local server as most benchmarks start it in their process: the demo
// folder, in memory, on a port the system chooses.
#include "local_server.h"

namespace zavo::bench {

inline server::ServerOptions demoFolderInMemory()
{
    server::ServerOptions options;
    options.port = 0;
    options.db = ":memory:";
    options.seed = "demo";
    return options;
}

} // namespace zavo::bench
