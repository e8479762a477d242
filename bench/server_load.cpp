// Load generator for the local server alone: it starts the server in-process
// on a temporary folder database, fills the sales folder in bulk through the
// document store, measures the server CPU cost of one new sale at several
// folder sizes, then drives a signed-in mixed load over keep-alive HTTP
// clients and checks that every acknowledged write reads back. It ends with
// status 1 when any request of the load failed or any write did not read back.
//
//   server_load [--sizes 500,2000,100000] [--load-at 0,100000] [--clients 8,32]
//               [--seconds 5] [--samples 20] [--workers N] [--turns N]
//               [--mix mixed|reads] [--server PROGRAM]
//
// A size of 0 in --load-at means the demo folder as seeded. With --server,
// only the load runs, against that server program on a demo folder of its
// own, and the server's own processor time per request is printed: the same
// load, side by side against two builds of the server.
#include "credential.h"
#include "database.h"
#include "engine.h"
#include "local_server.h"
#include "memory_tuning.h"
#include "server_engine_calls.h"
#include "server_nomenclature.h"
#include "server_recalculation.h"
#include "server_program.h"
#include "server_requests.h"
#include "server_state.h"

#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace zavo::server;
using zavo::bench::applicationHeaders;
using zavo::bench::countOf;
using zavo::bench::EngineCalls;
using zavo::bench::measureNomenclatureReplies;
using zavo::bench::measureRecalculation;
using zavo::bench::threadCpuMs;
using Clock = std::chrono::steady_clock;

constexpr const char *kUsage
    = "usage: server_load [--sizes 500,2000,100000] [--load-at 0,100000] [--clients 8,32]\n"
      "                   [--seconds 5] [--samples 20] [--workers N] [--turns N]\n"
      "                   [--mix mixed|reads] [--server PROGRAM]\n"
      "  --sizes     folder sizes (sales) at which a new sale, a new line and the reads are timed\n"
      "  --load-at   folder sizes at which the mixed load runs (0: the demo folder as seeded)\n"
      "  --clients   numbers of keep-alive clients of each mixed load\n"
      "  --seconds   length of each mixed load\n"
      "  --samples   requests timed for each single-request figure\n"
      "  --workers   the server's worker threads (default: the server's own)\n"
      "  --turns     requests answered at once (default: the server's own)\n"
      "  --mix       mixed (the default: reads and writes) or reads (searches and reads by id)\n"
      "  --server    run the load alone against this server program, on its demo folder\n"
      "ZAVO_BENCH_FOLDER=dir keeps the filled folder for the next run.\n";

// Ends the process with status 2, which keeps a mistyped command line apart from the status 1 of a
// failed load. It does not return, so callers need no path of their own after it.
[[noreturn]] void refuseArguments(const std::string &why)
{
    std::fprintf(stderr, "server_load: %s\n%s", why.c_str(), kUsage);
    std::exit(2);
}

// Accepts the text only when stoll consumed all of it: "12x" stops after two characters and is
// refused, and so is "-1". Text without digits or too large for a long long throws, which the
// catch turns into used = 0 and thus into the same refusal.
long long number(const std::string &key, const std::string &text)
{
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception &) {
        used = 0;
    }
    if (used == 0 || used != text.size() || value < 0)
        refuseArguments(key + " takes whole numbers of at least 0, not \"" + text + "\"");
    return value;
}

// Empty items are skipped, so "500,,2000" gives two numbers, while "," alone gives none and is
// refused. A list returned from here therefore holds at least one number, which main relies on
// when it takes the largest client count.
std::vector<long long> numberList(const std::string &key, const std::string &text)
{
    std::vector<long long> values;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty())
            values.push_back(number(key, item));
    if (values.empty())
        refuseArguments(key + " takes a list of numbers separated by commas");
    return values;
}

struct BenchOptions
{
    std::vector<long long> sizes{500, 2000, 100000};
    std::vector<long long> loadAt{0, 100000};
    std::vector<long long> clients{8, 32};
    int seconds = 5;
    int samples = 20;
    int workers = 0; // the server's default
    int turns = 0;   // requests answered at once; the server's default
    bool readsOnly = false;
    std::string serverProgram; // empty: the server in this process
};

BenchOptions parse(int argc, char **argv)
{
    BenchOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        if (key == "--help" || key == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        // Past --help, each option takes a value, so a key in last place cannot be valid. The
        // message depends on whether it looks like an option at all.
        if (i + 1 == argc)
            refuseArguments(key.rfind("--", 0) == 0 ? key + " needs a value"
                                                    : "unknown argument " + key);
        const std::string value = argv[++i];
        // The value is capped at 2^30 before it is narrowed to int, so 3000000000 becomes
        // 1073741824 instead of a wrapped number. It runs only in the branches that call it, so a
        // text value such as that of --server is not parsed as a number.
        const auto whole = [&] { return int(std::min<long long>(number(key, value), 1 << 30)); };
        if (key == "--sizes")
            options.sizes = numberList(key, value);
        else if (key == "--load-at")
            options.loadAt = numberList(key, value);
        else if (key == "--clients")
            options.clients = numberList(key, value);
        else if (key == "--seconds")
            options.seconds = whole();
        else if (key == "--samples")
            options.samples = whole();
        else if (key == "--workers")
            options.workers = whole();
        else if (key == "--turns")
            options.turns = whole();
        else if (key == "--mix" && (value == "mixed" || value == "reads"))
            options.readsOnly = value == "reads";
        else if (key == "--server")
            options.serverProgram = value;
        else
            refuseArguments("unknown option " + key);
    }
    return options;
}

json newSaleBody(long long customerId)
{
    return {{"customerId", customerId},
            {"desiredDeliveryDate", "2026-12-16T00:00:00.000"},
            {"state", "O"},
            {"documentLanguageIdentifier", nullptr}};
}

// Only the sale and the product vary; the fixed quantities and price keep the lines alike, so
// differences in timing do not come from the request body.
json newLineBody(long long headerId, long long productId)
{
    return {{"headerId", headerId},
            {"position", nullptr},
            {"productId", productId},
            {"commentCode", nullptr},
            {"lotId", nullptr},
            {"status", "N"},
            {"label1", ""},
            {"label2", ""},
            {"tare", 0.0},
            {"box", 1.0},
            {"unit", 2.0},
            {"weight", 3.0},
            {"volume", 0.0},
            {"priceEntry", 4.5},
            {"isNetWeightPrice", false},
            {"isFree", false},
            {"discount", 0.0},
            {"entryMode", "UNIT"},
            {"remainder", nullptr}};
}

// ---- the in-process engine: bulk fill and CPU cost ----

// Copies of one seeded sale and its first line, numbered after the highest
// number, written in one transaction straight into the store.
void fillSales(ServerState &state, long long target)
{
    // The target is a total, not an increment: with 480 sales present and a target of 500, 20 are
    // added. A folder that already holds enough is left alone, so a kept folder is not filled
    // twice.
    const long long have = countOf(state, "Sale");
    if (have >= target)
        return;
    const auto headers = state.store.all("Sale");
    const auto lines = state.store.all("SaleDetail");
    // The loop has no break, so the last order without an invoice becomes the template for the new
    // sales.
    json header;
    for (const auto &candidate : headers)
        if (candidate["type"] == "ORDER" && candidate["invoiceId"].is_null())
            header = candidate;
    // The template is the first line of the whole store, whichever sale it belongs to, since its
    // headerId is replaced for each copy. The store must already hold at least one line here.
    json line = lines.front();
    // Orders whose headerChrono is not an integer, such as null, are passed over. The new numbers
    // start one above the highest found, so they do not repeat an existing order's number.
    long long chrono = 0;
    for (const auto &candidate : headers)
        if (candidate["type"] == "ORDER" && candidate["headerChrono"].is_number_integer())
            chrono = std::max(chrono, candidate["headerChrono"].get<long long>());
    const auto started = Clock::now();
    // One transaction spares a commit for each record, which would dominate the time of a fill of
    // 100000 sales.
    state.database.transaction([&] {
        for (long long i = have; i < target; ++i) {
            const long long id = state.store.nextId("Sale");
            ++chrono;
            char number[32];
            // The number is padded to six digits: 42 gives VE000042. A longer one widens the text,
            // and the 32 characters still hold the largest long long.
            std::snprintf(number, sizeof number, "VE%06lld", chrono);
            header["id"] = id;
            header["header"] = number;
            header["headerChrono"] = chrono;
            // Sales are spread evenly over customers 1 to 20. The id and the code must name the
            // same customer, so both use the same formula: i = 500 gives 1 and C0001, i = 519
            // gives 20 and C0020.
            header["customerId"] = 1 + i % 20;
            char code[16];
            std::snprintf(code, sizeof code, "C%04lld", 1 + i % 20);
            header["customerCode"] = code;
            state.store.put("Sale", header);
            // The line takes its own id and points to the header just stored; the same two json
            // objects are reused for each copy, so a field not set in this loop keeps the
            // template's value.
            line["id"] = state.store.nextId("SaleDetail");
            line["headerId"] = id;
            state.store.put("SaleDetail", line);
        }
    });
    // A folder at rest: its log copied into the file, as after a restart.
    state.database.checkpoint();
    // The time is read after the checkpoint, so the printed figure includes it.
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf("filled the folder to %lld sales (+%lld, each with one line) in %.1f s\n",
                target,
                target - have,
                seconds);
}

// Times each sale separately on this thread's processor clock, which leaves out time spent
// waiting. The sales stay in the folder: 20 samples and the warm-up make it 21 larger, though the
// printed size is the one read before them.
void measureNewSale(Engine &engine, EngineCalls &calls, int samples)
{
    ServerState &state = engine.state();
    const long long folder = countOf(state, "Sale");
    // The first call can carry one-time costs, such as filling caches, that would distort the mean
    // of a few samples.
    calls.call("POST", "/Sale/New", newSaleBody(1)); // warm-up
    std::vector<double> costs;
    for (int i = 0; i < samples; ++i) {
        const double before = threadCpuMs();
        calls.call("POST", "/Sale/New", newSaleBody(1 + i % 20));
        costs.push_back(threadCpuMs() - before);
    }
    // The median needs the costs in order. With an even number of samples it is the upper of the
    // two middle ones: for 20 samples, index 10, the eleventh smallest.
    std::sort(costs.begin(), costs.end());
    double sum = 0;
    for (double cost : costs)
        sum += cost;
    std::printf("new sale with %lld sales in the folder: server CPU mean %.2f ms, median %.2f ms "
                "(%d samples)\n",
                folder,
                sum / double(costs.size()),
                costs[costs.size() / 2],
                samples);
    std::fflush(stdout);
}

// The server CPU of each read the mixed load makes, alone.
void measureReads(Engine &engine, EngineCalls &calls, int samples)
{
    const long long folder = countOf(engine.state(), "Sale");
    // This body has the same shape as the text search in runClient, with a fixed customer code, so
    // the figure can be set beside the one from the load.
    const json textSearch{{"_Page", 1},
                          {"_Take", 50},
                          {"status", {"O"}},
                          {"search", "C0003"},
                          {"_SortBy", {{"delivery_date", "DESC"}}}};
    long long newTexts = 0;
    // The functions hold references to the locals above, such as calls and newTexts, so they must
    // not outlive this call; measure runs them before it returns.
    const std::vector<std::pair<const char *, std::function<void()>>> kinds{
        {"search",
         [&] {
             calls.call("POST", "/Sale/Search", {{"_Page", 1}, {"_Take", 50}});
         }},
        {"text search", [&] { calls.call("POST", "/Sale/Search", textSearch); }},
        // A text not asked before, which no remembered answer holds.
        {"new text",
         [&] {
             json body = textSearch;
             body["search"] = "zq" + std::to_string(++newTexts);
             calls.call("POST", "/Sale/Search", body);
         }},
        // Each customer of the page carries its balance, from its own documents.
        {"customer search",
         [&] {
             calls.call("POST", "/Customer/Search", {{"_Page", 1}, {"_Take", 50}});
         }},
        {"read",
         [&] {
             calls.call("GET", "/Sale/GetById", nullptr, {{"id", "7"}});
         }},
    };
    // The timed lines need a sale to belong to. They all go onto this one, so it gains a line with
    // each run. It is made after the folder was counted and is not in the printed size.
    const long long saleId = calls.call("POST", "/Sale/New", newSaleBody(1))["id"].get<long long>();
    // Both kinds of write share this counter. Lines take products 1 to 5 in turn, and settings get
    // a new value each time: after a warm-up and 20 samples of lines it stands at 21, so the first
    // setting written is "22".
    long long product = 0;
    const std::vector<std::pair<const char *, std::function<void()>>> writes{
        {"new line",
         [&] { calls.call("POST", "/Sale/Detail/New", newLineBody(saleId, 1 + product++ % 5)); }},
        {"setting",
         [&] {
             calls.call("PUT",
                        "/Configuration/Update",
                        nullptr,
                        {{"key", "bench.alone"}, {"value", std::to_string(++product)}});
         }},
    };
    // Reads the clock once around all samples and divides, unlike measureNewSale, so it gives a
    // mean but no median. The parameter is auto because the two tables are of different lengths
    // only in content; any list of name and function pairs fits.
    const auto measure = [&](const char *what, const auto &runs) {
        std::printf("%s alone with %lld sales in the folder, server CPU mean:", what, folder);
        for (const auto &[name, run] : runs) {
            run(); // warm-up
            const double before = threadCpuMs();
            for (int i = 0; i < samples; ++i)
                run();
            std::printf(" %s %.2f ms", name, (threadCpuMs() - before) / samples);
        }
        std::printf("\n");
    };
    // The writes run first, so the reads that follow see a folder that already holds the extra
    // sale and its lines.
    measure("writes", writes);
    measure("reads", kinds);
    std::fflush(stdout);
}

// ---- the mixed load over HTTP ----

struct Acknowledged
{
    // Ids go in only after the server has answered with success, so each one is a record that must
    // be readable later. runClient also picks from its own sales when it adds a line.
    std::vector<long long> sales;
    std::vector<long long> lines;
    // The last acknowledged value of each key. An empty value marks a key that was tried but not
    // yet acknowledged.
    std::map<std::string, std::string> settings;
};

// The position in this list is the value of the enum in runClient, and kKinds is its length. A new
// kind has to be added in all three places, or figures are printed under the wrong name or stored
// out of bounds.
constexpr const char *kKindNames[]
    = {"search", "text search", "read", "new sale", "new line", "setting"};
constexpr int kKinds = 6;

// What one client thread brings back. Each thread builds its own and nothing in it is shared while
// the load runs, so it needs no lock.
struct ClientResult
{
    std::vector<double> latenciesMs;
    // The same times as in latenciesMs, split by kind. Failed requests are in both, since the time
    // is noted before the error is looked at.
    std::vector<double> byKind[kKinds];
    long long errors = 0;
    std::string firstError;
    Acknowledged acknowledged;
};

// One signed-in HTTP client with a connection that is kept open between calls. Each load thread
// makes its own, so requests of different clients do not queue behind each other on one
// connection.
class HttpCaller
{
public:
    HttpCaller(int port, std::string token)
        : m_client("127.0.0.1", port)
        , m_token(std::move(token))
    {
        m_client.set_keep_alive(true);
        // Without this, a small packet can be held back until an earlier one is confirmed, and
        // that delay would show up as server latency.
        m_client.set_tcp_nodelay(true);
        // The wait for an answer is long, 300 s, so that a slow answer under heavy load counts
        // with its true latency instead of as a transport error.
        m_client.set_read_timeout(300, 0);
        m_client.set_write_timeout(30, 0);
        m_client.set_connection_timeout(10, 0);
    }

    // The response member of a 200 envelope, or null with `error` set.
    json call(const std::string &method,
              const std::string &path,
              const json &body,
              std::string &error,
              bool readAnswer = true)
    {
        // The error text is written on failure and not cleared on success, so the caller must pass
        // an empty string. It is also the only sure sign of failure, because a successful answer
        // may itself hold a null response.
        httplib::Headers headers;
        for (const auto &[name, value] : applicationHeaders())
            headers.emplace(name, value);
        headers.emplace("ZAVO-Token-Value", m_token);
        // A GET ignores the body, a PUT turns a null body into an empty one because the settings
        // travel in the query, and other methods go out as POST.
        httplib::Result result = method == "GET" ? m_client.Get(path, headers)
                                 : method == "PUT"
                                     ? m_client.Put(path,
                                                    headers,
                                                    body.is_null() ? "" : body.dump(),
                                                    "application/json")
                                     : m_client.Post(path, headers, body.dump(), "application/json");
        // Without a response there is no status or body to read, so this test must come before the
        // result is dereferenced.
        if (!result) {
            error = path + ": transport error " + httplib::to_string(result.error());
            return nullptr;
        }
        if (result->status != 200) {
            // The cut at 200 characters keeps messages short. runClient looks for NOT_FOUND in
            // this text, so the word has to appear within that part of the body.
            error = path + ": status " + std::to_string(result->status) + " "
                    + result->body.substr(0, 200);
            return nullptr;
        }
        // A load generator need not read every page it asked for: a search's
        // answer is only checked to be a success envelope.
        const std::string &text = result->body;
        // Skipping the parse keeps the clients' own processor time low, which matters when the
        // server shares the process and both are counted together.
        if (!readAnswer) {
            const std::string_view head = "{\"response\":";
            const std::string_view tail = "\"error\":null}";
            // Only the two ends are compared: {"response":{...},"error":null} passes whatever
            // stands in between. The test depends on response coming first and error last, with no
            // spaces between the tokens.
            if (text.compare(0, head.size(), head) != 0 || text.size() < tail.size()
                || text.compare(text.size() - tail.size(), tail.size(), tail) != 0) {
                error = path + ": no success envelope";
                return nullptr;
            }
            return json::object();
        }
        // A body that is not JSON gives a discarded value here, not an exception; it is no object,
        // so it ends as the same error as a missing envelope.
        json answer = json::parse(text, nullptr, false);
        if (!answer.is_object() || !answer.contains("response")) {
            error = path + ": no envelope";
            return nullptr;
        }
        return answer["response"];
    }

private:
    httplib::Client m_client;
    std::string m_token;
};

// Makes a connection of its own for the sign-in and drops it on return; only the token is kept. A
// failure throws, because no load can run without a token.
std::string signInOverHttp(int port)
{
    httplib::Client client("127.0.0.1", port);
    httplib::Headers headers;
    for (const auto &[name, value] : applicationHeaders())
        headers.emplace(name, value);
    const json body{{"login", "admin"},
                    {"encryptedPassword", sha256Hex("admin")},
                    {"application", "ZAVO_ERP"}};
    auto result = client.Post("/Login", headers, body.dump(), "application/json");
    if (!result || result->status != 200)
        throw std::runtime_error("cannot sign in over HTTP");
    return json::parse(result->body)["response"]["token"].get<std::string>();
}

// One client's loop: 35 % searches, 30 % reads by id, 10 % new sales, 15 %
// new lines on its own sales, 10 % settings writes; reads only: the searches
// and reads by id in those shares.
ClientResult runClient(int port,
                       const std::string &token,
                       int index,
                       long long maxSaleId,
                       Clock::time_point end,
                       bool readsOnly)
{
    ClientResult result;
    HttpCaller caller(port, token);
    // The seed depends on the client's index alone, so client 3 draws from the same sequence in
    // each run, while two clients of one load draw from different ones.
    std::mt19937_64 random(1234 + index);
    long long settingWrites = 0;
    // The time is checked between requests only, so a request begun just before the end is still
    // finished and counted. The load can last a little longer than asked.
    while (Clock::now() < end) {
        // With reads only, the draw stops at 64, which reaches just the first three branches.
        // Their shares become 20, 15 and 30 out of 65, about 31, 23 and 46 %.
        const int pick = int(random() % (readsOnly ? 65 : 100));
        std::string method = "POST", path;
        json body;
        // The values index byKind and kKindNames, so their order is fixed by that list.
        enum { Search, TextSearch, Read, NewSale, NewLine, Setting } kind;
        if (pick < 20) {
            kind = Search;
            path = "/Sale/Search";
            body = {{"_Page", 1}, {"_Take", 50}};
        } else if (pick < 35) {
            kind = TextSearch;
            path = "/Sale/Search";
            body = {{"_Page", 1},
                    {"_Take", 50},
                    {"status", {"O"}},
                    {"search", "C000" + std::to_string(1 + random() % 9)},
                    {"_SortBy", {{"delivery_date", "DESC"}}}};
        } else if (pick < 65) {
            kind = Read;
            method = "GET";
            // Ids are drawn from 1 to maxSaleId, which must be above 0 for the remainder to be
            // defined. The callers pass the number of sales, so gaps in the ids can make some
            // draws miss.
            path = "/Sale/GetById?id="
                   + std::to_string(1 + static_cast<long long>(random() % std::uint64_t(maxSaleId)));
        } else if (pick < 75 || result.acknowledged.sales.empty()) {
            // Until this client has a sale of its own, draws meant for lines and settings land
            // here too: a pick of 80 makes a sale when the list is empty. That also keeps the draw
            // among its sales in the next branch from dividing by zero.
            kind = NewSale;
            path = "/Sale/New";
            body = newSaleBody(1 + static_cast<long long>(random() % 20));
        } else if (pick < 90) {
            kind = NewLine;
            path = "/Sale/Detail/New";
            const auto &mine = result.acknowledged.sales;
            body = newLineBody(mine[random() % mine.size()],
                               1 + static_cast<long long>(random() % 5));
        } else {
            kind = Setting;
            method = "PUT";
            // Each client has four keys of its own, so no other client of the load overwrites them
            // and the last acknowledged value must be the one read back. The first write sets k0
            // to 1 and the fifth sets k0 to 5.
            const std::string key = "bench.client" + std::to_string(index) + ".k"
                                    + std::to_string(settingWrites % 4);
            const std::string value = std::to_string(++settingWrites);
            path = "/Configuration/Update?key=" + key + "&value=" + value;
            // This creates an empty entry for a new key and leaves an earlier value as it is.
            // unreadableWrites skips the empty ones.
            result.acknowledged.settings[key]; // filled when acknowledged
            body = nullptr;
            const auto started = Clock::now();
            std::string error;
            const json answer = caller.call(method, path, body, error);
            result.latenciesMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - started).count());
            result.byKind[kind].push_back(result.latenciesMs.back());
            if (!error.empty()) {
                if (result.firstError.empty())
                    result.firstError = error;
                ++result.errors;
            } else {
                // The value is kept only once the server has confirmed it, replacing the one from
                // four writes earlier.
                result.acknowledged.settings[key] = value;
            }
            // Settings are finished here, with their own timing and error count, and must not be
            // sent again by the common code below.
            continue;
        }
        const auto started = Clock::now();
        std::string error;
        // Searches are only checked for a success envelope. The other kinds are parsed, because
        // new sales and new lines need the id from the answer.
        const json answer
            = caller.call(method, path, body, error, kind != Search && kind != TextSearch);
        // The time is stored before the outcome is known, so a read that finds nothing still
        // counts as a request, though not as an error.
        result.latenciesMs.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        result.byKind[kind].push_back(result.latenciesMs.back());
        if (!error.empty()) {
            // A read of an id that a deleted or never-made record left free is not a fault.
            if (kind == Read && error.find("NOT_FOUND") != std::string::npos)
                continue;
            if (result.firstError.empty())
                result.firstError = error;
            ++result.errors;
            continue;
        }
        // From here on the sale can receive lines from this client, and it will be read back after
        // the load.
        if (kind == NewSale)
            result.acknowledged.sales.push_back(answer["id"].get<long long>());
        if (kind == NewLine)
            result.acknowledged.lines.push_back(answer["id"].get<long long>());
    }
    return result;
}

// Every acknowledged write read back over HTTP.
long long unreadableWrites(int port,
                           const std::string &token,
                           const std::vector<ClientResult> &results)
{
    // Runs after the client threads have ended, over one connection, one record after another, so
    // a value cannot change between the write and this check.
    HttpCaller caller(port, token);
    long long missing = 0;
    for (const auto &result : results) {
        std::string error;
        for (long long id : result.acknowledged.sales) {
            error.clear();
            const json sale
                = caller.call("GET", "/Sale/GetById?id=" + std::to_string(id), nullptr, error);
            // On an error the answer is null, so the test of the error text must come first and
            // keep the id from being looked up. The outcome is added as 0 or 1.
            missing += !error.empty() || sale["id"] != id;
        }
        for (long long id : result.acknowledged.lines) {
            error.clear();
            const json line = caller.call("GET",
                                          "/Sale/Detail/GetById?id=" + std::to_string(id),
                                          nullptr,
                                          error);
            missing += !error.empty() || line["id"] != id;
        }
        for (const auto &[key, value] : result.acknowledged.settings) {
            // A key that was tried but not acknowledged promises nothing, so it is not held
            // against the server.
            if (value.empty())
                continue;
            error.clear();
            const json setting
                = caller.call("GET", "/Configuration/GetByKey?key=" + key, nullptr, error);
            // The value is compared as text, the form in which it was sent.
            missing += !error.empty() || setting["value"] != value;
        }
    }
    return missing;
}

// The server a load runs against: in this process (its database's writers'
// turn read), or a program of its own (its processor time read).
struct LoadTarget
{
    int port = 0;
    // The pointers are borrowed and must stay valid for the whole of runLoad. A null one leaves
    // out the figures that depend on it; program also decides whose processor time is read.
    const LocalServer *server = nullptr;
    Database *database = nullptr;
    const zavo::bench::ServerProgram *program = nullptr;
    bool readsOnly = false;
};

// Counts all threads of this process, unlike threadCpuMs. With the server in the same process,
// that covers server and clients together.
double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The failed requests and unreadable writes of one mixed load.
long long runLoad(const LoadTarget &target, long long folder, int clients, int seconds, long long maxSaleId)
{
    const int port = target.port;
    // One session serves all clients of the load and the check after it. Signing in comes before
    // the clock starts, so its cost is not in the figures.
    const std::string token = signInOverHttp(port);
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    // The list has its full size before any thread starts. Each thread writes only its own element
    // and nothing is moved meanwhile, so no lock is needed.
    std::vector<ClientResult> results(static_cast<std::size_t>(clients));
    std::vector<std::thread> threads;
    // The tallies are read before and after, and only the difference is printed, so earlier loads
    // and the fill do not count. For a target without a database or server both readings are empty
    // and the difference is 0.
    const WriterTally writersBefore = target.database ? target.database->writerTally() : WriterTally{};
    const HubTally hubBefore = target.server ? target.server->connectionTally() : HubTally{};
    const auto started = Clock::now();
    const double cpuStart = target.program ? target.program->cpuSeconds() : processSeconds();
    for (int i = 0; i < clients; ++i)
        threads.emplace_back([&, i] {
            // The index is captured by value, because the loop changes i while the thread may
            // still be starting.
            results[std::size_t(i)] = runClient(port, token, i, maxSaleId, end, target.readsOnly);
        });
    // All clients must be done before their results are read and the closing readings are taken.
    for (auto &thread : threads)
        thread.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    // Taken right after the clients end, before the read-back, whose requests would otherwise be
    // charged to the load.
    const double cpuSeconds = (target.program ? target.program->cpuSeconds() : processSeconds())
                              - cpuStart;
    const WriterTally writersAfter = target.database ? target.database->writerTally() : WriterTally{};
    const HubTally hubAfter = target.server ? target.server->connectionTally() : HubTally{};

    std::vector<double> latencies;
    long long errors = 0, sales = 0, lines = 0;
    std::string firstError;
    for (const auto &result : results) {
        latencies.insert(latencies.end(), result.latenciesMs.begin(), result.latenciesMs.end());
        errors += result.errors;
        sales += static_cast<long long>(result.acknowledged.sales.size());
        lines += static_cast<long long>(result.acknowledged.lines.size());
        if (firstError.empty())
            firstError = result.firstError;
    }
    std::sort(latencies.begin(), latencies.end());
    // Takes the value at position p times the count in the sorted list: with 10 times, p50 is
    // index 5, the sixth smallest. The limit keeps the index inside the list even for p = 1, and
    // an empty list gives 0.
    const auto percentile = [&](double p) {
        return latencies.empty() ? 0.0
                                 : latencies[std::min(latencies.size() - 1,
                                                      std::size_t(p * double(latencies.size())))];
    };
    // The read-back uses the server again, so it comes only after the tallies and the processor
    // time have been read.
    const long long unreadable = unreadableWrites(port, token, results);
    std::printf(
        "%s load, %lld sales in the folder, %d clients, %.1f s: %zu requests, %.0f requests/s,"
        " p50 %.1f ms, p99 %.1f ms, errors %lld, new sales %lld, new lines %lld, unreadable writes "
        "%lld\n",
        target.readsOnly ? "reads" : "mixed",
        folder,
        clients,
        elapsed,
        latencies.size(),
        double(latencies.size()) / elapsed,
        percentile(0.50),
        percentile(0.99),
        errors,
        sales,
        lines,
        unreadable);
    // Both texts take the same single number. The first applies to a separate server program,
    // where the clients' work is not included.
    std::printf(target.program ? "  CPU of the server: %.3f ms per request\n"
                               : "  CPU of server and clients together: %.2f ms per request\n",
                latencies.empty() ? 0.0 : cpuSeconds * 1e3 / double(latencies.size()));
    // The hub figures are shares of the requests in this load, so a load without any prints none
    // and avoids a division by zero.
    const long long run = hubAfter.requests - hubBefore.requests;
    if (target.server && run > 0)
        std::printf("  hub: %.3f hand-offs to a worker a request, %.1f %% of the next requests "
                    "taken by a waiting worker, %.1f %% of the answers finished by the hub\n",
                    double(hubAfter.toWorkers - hubBefore.toWorkers) / double(run),
                    100.0 * double(hubAfter.lingered - hubBefore.lingered) / double(run),
                    100.0 * double(hubAfter.answersSentByHub - hubBefore.answersSentByHub)
                        / double(run));
    const long long turns = writersAfter.transactions - writersBefore.transactions;
    if (turns > 0) {
        // Turns a growing total into an average for each write transaction of this load; the test
        // above ensures that there was at least one.
        const auto each = [&](double after, double before) {
            return (after - before) / double(turns);
        };
        // The last figure divides milliseconds held by ten times the elapsed seconds, which is a
        // percentage: 2500 ms held during 5 s gives 2500 / 50 = 50 %.
        std::printf("  writers' turn: %lld writes (%lld commits), each waited %.2f ms, held it "
                    "%.2f ms (%.2f ms of processor) and wrote %.1f pages to the log, held %.0f %% "
                    "of the time\n",
                    turns,
                    writersAfter.commits - writersBefore.commits,
                    each(writersAfter.waitedMs, writersBefore.waitedMs),
                    each(writersAfter.heldMs, writersBefore.heldMs),
                    each(writersAfter.heldCpuMs, writersBefore.heldCpuMs),
                    each(double(writersAfter.logFrames), double(writersBefore.logFrames)),
                    (writersAfter.heldMs - writersBefore.heldMs) / (elapsed * 10.0));
    }
    std::printf("  p50 by kind:");
    for (int kind = 0; kind < kKinds; ++kind) {
        std::vector<double> all;
        for (const auto &result : results)
            all.insert(all.end(), result.byKind[kind].begin(), result.byKind[kind].end());
        std::sort(all.begin(), all.end());
        // A kind that was not drawn prints 0.0 ms with a count of 0, as the three writes do in a
        // reads-only load.
        std::printf(" %s %.1f ms (%zu)%s",
                    kKindNames[kind],
                    all.empty() ? 0.0 : all[all.size() / 2],
                    all.size(),
                    kind + 1 < kKinds ? "," : "\n");
    }
    if (!firstError.empty())
        std::printf("  first error: %s\n", firstError.c_str());
    std::fflush(stdout);
    // Both kinds of failure are summed, and the callers turn any sum above 0 into exit status 1.
    return errors + unreadable;
}

// The load alone against a server program on a demo folder of its own.
int loadAnotherServer(const BenchOptions &bench)
{
    try {
        // The program object must stay in scope until the last load has ended, since the target
        // points to it and its port and processor time are read from it.
        zavo::bench::ServerProgram program(bench.serverProgram,
                                           {"--db", ":memory:", "--seed", "demo"});
        httplib::Client client("127.0.0.1", program.port());
        httplib::Headers headers{{"ZAVO-Token-Value", signInOverHttp(program.port())}};
        for (const auto &[name, value] : applicationHeaders())
            headers.emplace(name, value);
        // One record is enough here, because the total number of sales comes with any page.
        const auto counted = client.Post("/Sale/Search", headers, R"({"_Page":1,"_Take":1})",
                                         "application/json");
        if (!counted || counted->status != 200)
            throw std::runtime_error("cannot count the folder's sales");
        // The count has two uses: it is the folder size printed and the highest sale id the
        // clients ask for.
        const long long sales = json::parse(counted->body)["response"]["totalListCount"].get<long long>();
        std::printf("%u hardware threads; the server %s\n",
                    std::thread::hardware_concurrency(),
                    bench.serverProgram.c_str());
        long long failures = 0;
        // With no server and no database in this process, the lines on the hub and on the writers'
        // turn are left out.
        const LoadTarget target{program.port(), nullptr, nullptr, &program, bench.readsOnly};
        for (long long clients : bench.clients)
            failures += runLoad(target, sales, int(clients), bench.seconds, sales);
        if (failures > 0) {
            std::fprintf(stderr, "server_load: %lld failed requests or unreadable writes\n", failures);
            return 1;
        }
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "server_load: %s\n", error.what());
        return 1;
    }
}

} // namespace

int main(int argc, char **argv)
{
    const BenchOptions bench = parse(argc, argv);
    // As the server's own main does, a heap per request turn; and one for
    // each client thread, which a server of its own would not have.
    ServerOptions turnsOnly;
    turnsOnly.concurrentRequests = bench.turns;
    // The list is not empty, by default and after numberList, so the largest element exists. Loads
    // run one after another, so room for the largest is enough: 8,32 needs 32 heaps for clients,
    // not 40.
    const long long clients = *std::max_element(bench.clients.begin(), bench.clients.end());
    keepFreedMemoryForReuse(requestTurnsOf(turnsOnly) + int(clients));
    // ZAVO_BENCH_FOLDER keeps the filled folder between runs.
    const char *kept = std::getenv("ZAVO_BENCH_FOLDER");
    // The process id in the name keeps runs at the same time from sharing a folder.
    const auto folder = kept ? std::filesystem::path(kept)
                             : std::filesystem::temp_directory_path()
                                   / ("zavo-server-load-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    if (!bench.serverProgram.empty())
        return loadAnotherServer(bench);
    ServerOptions options;
    options.db = (folder / "folder.db").string();
    options.seed = "demo";
    options.testAdmin = true;
    // Port 0 lets the system choose a free one; the loads ask the started server for it.
    options.port = 0;
    // The default lives in the options object, so it is overwritten only when a number was given.
    if (bench.workers > 0)
        options.workerThreads = bench.workers;
    options.concurrentRequests = bench.turns;
    int status = 0;
    long long failures = 0;
    try {
        LocalServer server(options);
        server.start();
        Engine &engine = server.engine();
        EngineCalls calls(engine);
        calls.signIn();
        std::printf("%u hardware threads; server with %d workers on %s\n",
                    std::thread::hardware_concurrency(),
                    options.workerThreads,
                    options.db.c_str());

        // All sizes go into one list that is sorted and freed of repeats: the defaults become 0,
        // 500, 2000, 100000. The order matters because fillSales only adds sales, and unique drops
        // only neighbours that are equal.
        std::vector<long long> sizes = bench.sizes;
        for (long long at : bench.loadAt)
            sizes.push_back(at);
        std::sort(sizes.begin(), sizes.end());
        sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());

        // These first figures belong to the folder as it was opened, before any fill, and serve as
        // the base for the larger sizes.
        measureNewSale(engine, calls, bench.samples);
        measureNomenclatureReplies(engine, calls, bench.samples);
        for (long long size : sizes) {
            if (size > 0) {
                fillSales(engine.state(), size);
                // A size given only for the load is filled but gets no single-request figures.
                if (std::find(bench.sizes.begin(), bench.sizes.end(), size) != bench.sizes.end()) {
                    measureNewSale(engine, calls, bench.samples);
                    measureReads(engine, calls, bench.samples);
                    measureRecalculation(engine, calls, bench.samples);
                }
            }
            if (std::find(bench.loadAt.begin(), bench.loadAt.end(), size) != bench.loadAt.end()) {
                // The sales are counted again because the measurements above have added some, so
                // the number can be higher than the size asked for.
                const long long count = countOf(engine.state(), "Sale");
                const LoadTarget target{server.port(),
                                        &server,
                                        &engine.state().database,
                                        nullptr,
                                        bench.readsOnly};
                // Every load of this size gets the same count, although each mixed one leaves its
                // new sales behind for the next.
                for (long long clients : bench.clients)
                    failures += runLoad(target, count, int(clients), bench.seconds, count);
            }
        }
        server.stop();
        if (failures > 0) {
            std::fprintf(stderr, "server_load: %lld failed requests or unreadable writes\n", failures);
            status = 1;
        }
    } catch (const std::exception &error) {
        // An exception from the server, a measurement or a sign-in ends the remaining steps, but
        // the folder is still dealt with below.
        std::fprintf(stderr, "server_load: %s\n", error.what());
        status = 1;
    }
    // The server object has gone out of scope by now, also after an exception, so its database is
    // no longer in use when the folder is deleted. Either variable keeps the folder merely by
    // being set, even to an empty value.
    if (!kept && !std::getenv("ZAVO_BENCH_KEEP_FOLDER"))
        std::filesystem::remove_all(folder);
    return status;
}
