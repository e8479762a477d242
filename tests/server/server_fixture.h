#pragma once

// Drives the server engine in-process: requests carry the application headers
// with a valid access key, as the client sends them.

#include "credential.h"
#include "demo_calendar.h"
#include "engine.h"
#include "iso_time.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zavo_shared/access_key.h>

#include <filesystem>
#include <span>
#include <string>

namespace zavo::server::testing {

using zavo::shared::characterSum;
using zavo::shared::requestTicksNow;

inline HeaderMap applicationHeaders(const std::string &folder = "DEMO")
{
    const std::uint64_t ticks = requestTicksNow();
    HeaderMap headers;
    headers.emplace("Content-Type", "application/json; charset=UTF-8");
    headers.emplace("ZAVO-Application-Code", "ZAVO_ERP");
    headers.emplace("ZAVO-Application-Version", "1.0.0");
    headers.emplace("ZAVO-Customer-Access-Id", folder);
    headers.emplace("ZAVO-Zavo-Access-Key",
                    zavo::shared::accessKey(characterSum("ZAVO_ERP"), characterSum(folder), ticks));
    headers.emplace("ZAVO-Device-Identifier", "TEST-DEVICE");
    headers.emplace("ZAVO-Request-Time-Ticks", std::to_string(ticks));
    headers.emplace("Accept-Language", "en-GB");
    return headers;
}

struct Answer
{
    int status = 0;
    json body;

    const json &response() const { return body["response"]; }
    std::string cause() const
    {
        if (!body.is_object() || !body["error"].is_object())
            return {};
        return body["error"]["errorCause"]["errorCode"].get<std::string>();
    }
};

inline Answer toAnswer(const HttpResponse &response)
{
    Answer answer;
    answer.status = response.status;
    answer.body = json::parse(response.body, nullptr, false);
    return answer;
}

inline ServerOptions memoryOptions(const std::string &seed = "demo")
{
    ServerOptions options;
    // A free port of the system's choice: tests of several checkouts run side by side.
    options.port = 0;
    options.db = ":memory:";
    options.seed = seed;
    options.testAdmin = true;
    options.tokenTtlSeconds = 3600;
    // The demo's dates as the files hold them, whatever day the test runs.
    options.demoDay = DemoCalendar::kReferenceDay;
    return options;
}

// A folder made on a day after the demo's last dated documents, in their
// month: for tests that read the demo's figures of "this month" or "this
// year", which a run on another day would find elsewhere or empty.
inline ServerOptions demoDayOptions()
{
    ServerOptions options = memoryOptions();
    options.startAt = parseIsoTime("2026-12-23T10:00:00");
    return options;
}

// A folder kept in a file of the temporary folder, for tests that start the
// server on it more than once; the file and its journal go with the test.
class FolderFile
{
public:
    explicit FolderFile(const std::string &name)
        : path_(std::filesystem::temp_directory_path()
                / ("zavo-" + name + "-" + std::to_string(getpid()) + ".db"))
    {
        remove();
    }
    ~FolderFile() { remove(); }
    FolderFile(const FolderFile &) = delete;
    FolderFile &operator=(const FolderFile &) = delete;

    ServerOptions options(ServerOptions options = memoryOptions()) const
    {
        options.db = path_.string();
        return options;
    }

private:
    void remove() const
    {
        for (const char *suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path_.string() + suffix);
    }

    std::filesystem::path path_;
};

inline std::string demoDigest(const std::string &password)
{
    return sha256Hex(password);
}

class EngineTest : public ::testing::Test
{
protected:
    explicit EngineTest(std::vector<Domain> extra = {}, ServerOptions options = memoryOptions())
        : engine(options, std::move(extra))
    {}

    Answer send(const std::string &method,
                const std::string &path,
                const json &body = nullptr,
                QueryMap query = {},
                std::optional<std::string> tokenOverride = std::nullopt)
    {
        HttpRequest request;
        request.method = method;
        request.path = path;
        request.query = std::move(query);
        request.headers = applicationHeaders();
        const std::string sessionToken = tokenOverride.value_or(token);
        if (!sessionToken.empty())
            request.headers.emplace("ZAVO-Token-Value", sessionToken);
        if (!body.is_null())
            request.body = body.dump();
        return toAnswer(engine.handle(request));
    }

    Answer sendRaw(HttpRequest request) { return toAnswer(engine.handle(request)); }

    // The reply of a request that must answer 200; a failure names what was sent.
    json ok(const std::string &method,
            const std::string &path,
            const json &body = nullptr,
            QueryMap query = {})
    {
        const Answer answer = send(method, path, body, std::move(query));
        EXPECT_EQ(answer.status, 200)
            << method << " " << path << ": " << answer.body.dump() << "\nsent: " << body.dump();
        return answer.response();
    }

    // A field sent as another type than the pages read, in a new record or
    // in an update.
    struct TypeCase
    {
        const char *what;
        bool update;
        const char *key;
        json value;
        const char *needs = "a text";
    };
    // Each case sent to `resource` + "/New" from `created` or + "/Update"
    // from `update` is refused with "<key> needs <needs>".
    void expectTypesRefused(const std::string &resource,
                            const json &created,
                            const json &update,
                            std::span<const TypeCase> cases)
    {
        for (const auto &[what, isUpdate, key, value, needs] : cases) {
            json body = isUpdate ? update : created;
            body[key] = value;
            const Answer answer = send(isUpdate ? "PUT" : "POST",
                                       resource + (isUpdate ? "/Update" : "/New"),
                                       body);
            EXPECT_EQ(answer.status, 400) << what;
            EXPECT_NE(answer.body.dump().find(std::string(key) + " needs " + needs), std::string::npos)
                << what;
        }
    }

    std::string signIn(const std::string &login, const std::string &password)
    {
        json body{{"login", login},
                  {"encryptedPassword", demoDigest(password)},
                  {"application", "ZAVO_ERP"}};
        const Answer answer = send("POST", "/Login", body, {}, std::string());
        if (answer.status != 200 || !answer.response().is_object())
            return {};
        return answer.response()["token"].get<std::string>();
    }

    void signInAdmin()
    {
        token = signIn("admin", "admin");
        ASSERT_FALSE(token.empty());
    }

    Engine engine;
    std::string token;
};

// An engine signed in as the administrator, with requests that must succeed.
class AdminEngineTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    json byId(const std::string &path, long long id)
    {
        return ok("GET", path, nullptr, {{"id", std::to_string(id)}});
    }

    // A demo VAT rate row given another rate, as the rate editor saves it.
    void changeVatRate(long long rateId, double rate, long long productApplianceId)
    {
        ok("PUT",
           "/Vat/Rate/Update",
           {{"vatRateId", rateId},
            {"rate", rate},
            {"arrivalsAccountingId", 4456},
            {"salesAccountingId", 4457},
            {"startDate", "2014-01-01T00:00:00.000"},
            {"productApplianceId", productApplianceId}});
    }
};

// An amount, quantity or price within a thousandth of `expected`.
inline void expectNear(const json &value, double expected, const std::string &what)
{
    ASSERT_TRUE(value.is_number()) << what << ": " << value.dump();
    EXPECT_NEAR(value.get<double>(), expected, 0.001) << what;
}

inline void expectMoney(const json &value, double expected, const std::string &what)
{
    expectNear(value, expected, what);
}

// A line's update body lowered (or raised) to `box`, `unit` and `weight`.
inline json withGoods(json update, double box, double unit, double weight)
{
    update["box"] = box;
    update["unit"] = unit;
    update["weight"] = weight;
    return update;
}

} // namespace zavo::server::testing
