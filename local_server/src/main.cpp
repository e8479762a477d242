#include "server_options.h"

#include <cstdio>

int main(int, char **)
{
    zavo::server::ServerOptions options;
    std::printf("zavo_local_server: not serving yet (port %d)\n", options.port);
    return 0;
}
