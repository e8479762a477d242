#pragma once

// A server program run as a process of its own for a benchmark: started on
// a free port, its port read from its first line, its processor time read
// from /proc, stopped with SIGTERM. The same load can so be driven, side by
// side, against two builds of the server.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zavo::bench {

class ServerProgram
{
public:
    ServerProgram(const std::string &program, const std::vector<std::string> &arguments)
    {
        int out[2];
        if (::pipe(out) != 0)
            throw std::runtime_error("cannot make a pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<std::string> all{program, "--port", "0"};
            all.insert(all.end(), arguments.begin(), arguments.end());
            std::vector<char *> argv;
            for (std::string &argument : all)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        output_ = ::fdopen(out[0], "r");
        char line[256] = {};
        if (pid_ < 0 || !output_ || !std::fgets(line, sizeof line, output_))
            throw std::runtime_error("the server " + program + " did not start");
        const std::string first = line;
        port_ = std::stoi(first.substr(first.rfind(':') + 1));
    }
    ~ServerProgram()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (output_)
            std::fclose(output_);
    }
    ServerProgram(const ServerProgram &) = delete;
    ServerProgram &operator=(const ServerProgram &) = delete;

    int port() const { return port_; }

    // User and system time so far (fields 14 and 15 of /proc/<pid>/stat).
    double cpuSeconds() const
    {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        std::size_t at = text.rfind(')');
        for (int field = 2; field < 14 && at != std::string::npos; ++field)
            at = text.find(' ', at + 1);
        if (at == std::string::npos)
            return 0;
        long long user = 0, system = 0;
        std::sscanf(text.c_str() + at, " %lld %lld", &user, &system);
        return double(user + system) / double(::sysconf(_SC_CLK_TCK));
    }

private:
    pid_t pid_ = -1;
    FILE *output_ = nullptr;
    int port_ = 0;
};

} // namespace zavo::bench
