// The local server's resident memory under large answers: it starts the
// server program on a temporary demo folder, signs in, and asks for the page
// of every sale line, one request at a time, several passes over. It prints
// the server's resident set at rest, at its peak and after the load (once
// the last answer has gone out), and ends with status 1 when the set after
// the load is more than twice its resting size.
//
//   server_memory [--requests 300] [--passes 3] [--take 100000]
//
// ZAVO_LOCAL_SERVER names another server program to measure.
#include "credential.h"
#include "server_requests.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. The list goes to posix_spawn, so the server runs
// with the benchmark's own environment.
extern char **environ;

namespace {

using json = nlohmann::json;

struct Options
{
    int requests = 300;
    int passes = 3;
    int take = 100000; // lines in the page: the demo folder's every line
};

// Words are read in pairs: `--passes 5 --take 1000` takes two rounds, at i = 1 and i = 3, and an
// option that is not named keeps its default from the struct.
Options parse(int argc, char **argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const int value = std::stoi(argv[i + 1]);
        if (key == "--requests")
            options.requests = value;
        else if (key == "--passes")
            options.passes = value;
        else if (key == "--take")
            options.take = value;
        else {
            std::fprintf(stderr, "unknown option %s\n", key.c_str());
            // Status 2 tells a wrong command line from a failed measurement, which ends with 1.
            std::exit(2);
        }
    }
    return options;
}

// The server program as a child process, stopped with the object.
class ServerProcess
{
public:
    explicit ServerProcess(const std::filesystem::path &folder)
    {
        int out[2];
        if (pipe(out) != 0)
            throw std::runtime_error("cannot make a pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the write end of the pipe, which is how its first
        // line, the one with the port, reaches readPort.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const char *chosen = std::getenv("ZAVO_LOCAL_SERVER"); // another build to compare
        const std::string program = chosen ? chosen : ZAVO_LOCAL_SERVER_PROGRAM;
        const std::string db = (folder / "folder.db").string();
        // Port 0 lets the system choose a free port, so runs do not collide; the number is known
        // only once the server has printed it.
        std::vector<std::string> words{program, "--port", "0", "--db", db, "--seed", "demo",
                                       "--test-admin"};
        // The pointers lead into the strings of `words`, which must therefore stay unchanged until
        // the spawn has returned. The list has to end with a null pointer.
        std::vector<char *> argv;
        for (auto &word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        // posix_spawn returns the error number itself, 0 on success, and takes the program as a
        // path without searching PATH.
        const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(),
                                       environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its copy of the write end before it reads: with it open, a
        // server that dies before its first line would leave readPort waiting for an end of file
        // that never comes.
        close(out[1]);
        if (failed != 0)
            throw std::runtime_error("cannot start " + program);
        port_ = readPort(out[0]);
        close(out[0]);
    }

    ~ServerProcess()
    {
        // SIGTERM asks for an orderly stop and waitpid then blocks until the process is gone, so
        // the folder is deleted after the server has let go of its database.
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }

    int port() const { return port_; }

    // The resident set and its high-water mark, in MiB.
    std::pair<double, double> residentMiB() const
    {
        // The file is read anew at each call, for a figure of that moment. If it cannot be opened
        // the loop does not run and both figures stay 0.
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        double rss = 0, hwm = 0;
        for (std::string line; std::getline(status, line);) {
            // Both labels are six characters long, so substr(6) leaves the number and its unit;
            // stod skips the blanks and stops before "kB". A line of 51200 kB gives 50 MiB.
            if (line.rfind("VmRSS:", 0) == 0)
                rss = std::stod(line.substr(6)) / 1024;
            else if (line.rfind("VmHWM:", 0) == 0)
                hwm = std::stod(line.substr(6)) / 1024;
        }
        return {rss, hwm};
    }

private:
    // Reads one byte at a time up to the first newline or the end of the pipe. The port is what
    // follows the last colon, so colons earlier in the address do no harm: a line ending in
    // ":40123" gives 40123.
    static int readPort(int fd)
    {
        std::string text;
        char c = 0;
        while (read(fd, &c, 1) == 1 && c != '\n')
            text += c;
        const auto colon = text.rfind(':');
        // A server that ended early leaves an empty or different text; it goes into the message,
        // the best clue to what went wrong.
        if (text.rfind("listening on", 0) != 0 || colon == std::string::npos)
            throw std::runtime_error("the server did not start: " + text);
        return std::stoi(text.substr(colon + 1));
    }

    pid_t pid_ = -1;
    int port_ = 0;
};

// Built again for each request, because the request time and the access key made from it come from
// the current clock. The token is left out only while signing in, when there is none yet.
httplib::Headers headersWith(const std::string &token)
{
    httplib::Headers headers;
    for (const auto &[name, value] : zavo::bench::applicationHeaders())
        headers.emplace(name, value);
    if (!token.empty())
        headers.emplace("ZAVO-Token-Value", token);
    return headers;
}

std::string signIn(httplib::Client &client)
{
    const json body{{"login", "admin"},
                    {"encryptedPassword", zavo::server::sha256Hex("admin")},
                    {"application", "ZAVO_ERP"}};
    auto result = client.Post("/Login", headersWith({}), body.dump(), "application/json");
    if (!result || result->status != 200)
        throw std::runtime_error("cannot sign in");
    return json::parse(result->body)["response"]["token"].get<std::string>();
}

} // namespace

int main(int argc, char **argv)
{
    const Options options = parse(argc, argv);
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path()
                        / ("zavo-server-memory-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    int status = 0;
    try {
        ServerProcess server(folder);
        httplib::Client client("127.0.0.1", server.port());
        client.set_read_timeout(60, 0);
        const std::string token = signIn(client);
        const std::string page = json{{"_Page", 1}, {"_Take", options.take}}.dump();
        // Any failed request throws and so ends the run with status 1: memory figures mean nothing
        // if the answers were not produced. The answer itself is freed here on return, and only
        // its size is kept.
        const auto askPage = [&] {
            auto result = client.Post("/Sale/Detail/Search", headersWith(token), page,
                                      "application/json");
            if (!result || result->status != 200)
                throw std::runtime_error("the page of lines was not answered");
            return result->body.size();
        };
        askPage(); // the folder's first reads, as at the first screen
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // Rest is taken after one full answer, so what the server keeps from its first page counts
        // as the baseline and not as growth.
        const double rest = server.residentMiB().first;
        std::printf("server at rest: %.1f MiB\n", rest);
        double peak = rest, after = rest;
        std::size_t answerBytes = 0;
        for (int pass = 1; pass <= options.passes; ++pass) {
            const auto started = std::chrono::steady_clock::now();
            for (int i = 0; i < options.requests; ++i) {
                answerBytes = askPage();
                // This sample falls between two answers. The kernel's high-water mark also covers
                // the time inside a request and the start of the server, so it can be above this
                // peak.
                peak = std::max(peak, server.residentMiB().first);
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now()
                                                                 - started)
                                       .count();
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            // Each pass overwrites the figure, so the verdict below rests on the last pass alone,
            // while `peak` runs on over all of them.
            after = server.residentMiB().first;
            std::printf("pass %d: %d pages of %.2f MB in %.1f s, peak %.1f MiB, after %.1f MiB "
                        "(%.2fx rest)\n",
                        pass,
                        options.requests,
                        double(answerBytes) / 1e6,
                        seconds,
                        peak,
                        after,
                        after / rest);
            std::fflush(stdout);
        }
        std::printf("resident set: before %.1f MiB, peak %.1f MiB (high-water %.1f MiB), after "
                    "%.1f MiB: %.2fx rest, bar 2x\n",
                    rest,
                    peak,
                    server.residentMiB().second,
                    after,
                    after / rest);
        // With 60 MiB at rest, 120 MiB still passes and anything above it fails. The peak is
        // printed but does not decide.
        if (after > 2 * rest)
            status = 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "server_memory: %s\n", error.what());
        status = 1;
    }
    // Reached after a failure too. The server object lives inside the try block, so its process
    // has already been stopped here.
    std::filesystem::remove_all(folder);
    return status;
}
