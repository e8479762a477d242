/*
 * Turns the command line into a ServerOptions, or into a message telling what is wrong with it.
 * The parser starts from the struct's defaults and walks the arguments from left to right, so an
 * option given twice keeps its last value, and the first bad argument ends the parse with no
 * options at all. Each call builds its own result and shares no state with another. The number of
 * requests answered at once is worked out apart from the parse, from options that are already
 * filled in.
 */
#include "server_options.h"

#include "iso_time.h"
#include "zavo_source_paths.h"

#include <algorithm>
#include <charconv>
#include <thread>

namespace zavo::server {

namespace {

// Accepts a text only when the whole of it is one decimal number: from_chars skips no leading
// space and takes no "+", and an empty or overflowing text gives an error. `out` counts only when
// this returns true, as "80x" returns false yet leaves 80 in it.
bool parseNumber(const std::string &text, long long &out)
{
    const char *begin = text.data();
    const char *end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

std::string defaultSeedDir()
{
    return ZAVO_SERVER_SEED_DIR;
}

std::string serverUsage()
{
    return "usage: zavo_local_server [--port N] [--db PATH|:memory:] [--seed demo|empty]\n"
           "                         [--tls CERT KEY] [--test-admin] [--token-ttl SECONDS]\n"
           "                         [--seed-dir DIR] [--volume-root DIR] [--now ISO-8601]\n"
           "                         [--sign-in-lock FAILURES SECONDS] [--demo-day YYYY-MM-DD]\n"
           "                         [--folder ID]\n";
}

ParsedOptions parseServerOptions(const std::vector<std::string> &args)
{
    ServerOptions options;
    auto fail = [](std::string message) { return ParsedOptions{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // Looks ahead from the current `i`, which it holds by reference, so a branch must read its
        // values before it advances `i`. Null means that the arguments end too early.
        auto value = [&](std::size_t offset = 1) -> const std::string * {
            return i + offset < args.size() ? &args[i + offset] : nullptr;
        };
        if (arg == "--port") {
            long long port = 0;
            // The null check must come first, since the later tests dereference the value. The
            // range is checked on the long long, before the cast to int could change it.
            if (!value() || !parseNumber(*value(), port) || port < 0 || port > 65535)
                return fail("--port needs a number from 0 to 65535");
            options.port = static_cast<int>(port);
            ++i;
        } else if (arg == "--db") {
            if (!value() || value()->empty())
                return fail("--db needs a file path or :memory:");
            options.db = *value();
            ++i;
        } else if (arg == "--seed") {
            if (!value() || (*value() != "demo" && *value() != "empty"))
                return fail("--seed needs demo or empty");
            options.seed = *value();
            ++i;
        } else if (arg == "--seed-dir") {
            if (!value() || value()->empty())
                return fail("--seed-dir needs a folder");
            options.seedDir = *value();
            ++i;
        } else if (arg == "--volume-root") {
            if (!value() || value()->empty())
                return fail("--volume-root needs a folder");
            options.volumeRoot = *value();
            ++i;
        } else if (arg == "--tls") {
            if (!value(1) || !value(2))
                return fail("--tls needs a certificate file and a key file");
            options.tlsCert = *value(1);
            options.tlsKey = *value(2);
            // Skips both values, and the loop's own step then passes the option: from "--tls" at
            // 0, `i` becomes 2 here and 3 for the next round.
            i += 2;
        } else if (arg == "--test-admin") {
            options.testAdmin = true;
        } else if (arg == "--now") {
            const auto moment = value() ? parseIsoTime(*value()) : std::nullopt;
            if (!moment)
                return fail("--now needs an ISO 8601 date-time");
            options.startAt = moment;
            ++i;
        } else if (arg == "--demo-day") {
            // The length test keeps out a longer date-time; the day is stored as the text given,
            // not as the parsed moment.
            if (!value() || value()->size() != 10 || !parseIsoTime(*value()))
                return fail("--demo-day needs a day as YYYY-MM-DD");
            options.demoDay = *value();
            ++i;
        } else if (arg == "--folder") {
            if (!value() || value()->empty())
                return fail("--folder needs a folder identifier");
            options.folder = *value();
            ++i;
        } else if (arg == "--token-ttl") {
            long long ttl = 0;
            if (!value() || !parseNumber(*value(), ttl) || ttl <= 0)
                return fail("--token-ttl needs a positive number of seconds");
            options.tokenTtlSeconds = ttl;
            ++i;
        } else if (arg == "--sign-in-lock") {
            long long failures = 0;
            long long seconds = 0;
            // The limit of 1000 also keeps the later cast of `failures` to int exact.
            if (!value(1) || !value(2) || !parseNumber(*value(1), failures) || failures <= 0
                || failures > 1000 || !parseNumber(*value(2), seconds) || seconds <= 0)
                return fail("--sign-in-lock needs a number of failures and a positive number of "
                            "seconds");
            options.signInBrake.loginFailures = static_cast<int>(failures);
            options.signInBrake.lockSeconds = seconds;
            i += 2;
        } else {
            return fail("unknown argument: " + arg);
        }
    }
    return ParsedOptions{options, {}};
}

int requestTurnsOf(const ServerOptions &options)
{
    // hardware_concurrency() may return 0 when the number is unknown, so the floor of 2 applies: 0
    // or 1 gives 2, and 8 gives 8.
    return options.concurrentRequests > 0
               ? options.concurrentRequests
               : static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
}

} // namespace zavo::server
