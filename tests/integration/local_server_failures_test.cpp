/*
 * Runs LocalServerProcess against a shell script that fails on cue, and checks what it tells of
 * the failure, when, and how often. A test starts the script through failingIn(), then asks
 * failureSoFar() while it runs or end() to stop it, and compares the text. The last test goes one
 * step further and checks that such a text becomes a gtest failure. What has been told is
 * remembered in the process object, so the order of these calls matters.
 */
#include "integration_fixture.h"
#include "wait_for.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest-spi.h>

namespace zavo::testing {
namespace {

// Stands in for the server: writes the first line the tests read, then
// fails as its last argument says (after "--port 0 --mode"). SIGTERM ends it
// with 0 unless the mode says otherwise.
constexpr char kStandInScript[] = R"(#!/bin/sh
if [ "$4" = leak ]; then
  trap 'echo "==4242==ERROR: LeakSanitizer: detected memory leaks" >&2; exit 23' TERM
else
  trap 'exit 0' TERM
fi
echo "listening on http://127.0.0.1:1"
case "$4" in
  segfault) kill -SEGV $$ ;;
  exit) echo "zavo_local_server: database is locked" >&2; exit 3 ;;
  asan) echo "==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x6020" >&2 ;;
  ubsan) echo "engine.cpp:10:5: runtime error: signed integer overflow" >&2 ;;
  handler) echo "zavo_local_server: POST /Sale/Update failed: SQL step failed: constraint" >&2
           echo "zavo_local_server: GET /Customer/GetById failed: type_error.302" >&2 ;;
  assert) echo "zavo_local_server: engine.cpp:12: f: Assertion \`count > 0' failed." >&2
          kill -ABRT $$ ;;
esac
while :; do sleep 0.05; done
)";

class LocalServerFailuresTest : public LocalServerTest
{
protected:
    // The script is written once for the suite; close() puts its text on disk before a test runs
    // it, and the owner's execute bit lets QProcess start it by its path.
    static void SetUpTestSuite()
    {
        m_scriptDir = std::make_unique<QTemporaryDir>();
        QFile script(standInPath());
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(kStandInScript);
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    static void TearDownTestSuite() { m_scriptDir.reset(); }
    // Overridden as empty so that the base fixture's own set-up and tear-down do not run around
    // these tests.
    void SetUp() override {}
    void TearDown() override {}

    static QString standInPath() { return m_scriptDir->filePath(QStringLiteral("server.sh")); }

    // What a stand-in is waited for after its start: its end, or its report while it runs.
    enum class Awaited { end, report, nothing };

    // start() puts "--port 0" in front, so the mode is the script's fourth argument. The script
    // sets its trap and writes the first line before it acts on the mode, so start() succeeds even
    // for a mode that ends at once, and that end is still judged.
    static std::unique_ptr<LocalServerProcess> failingIn(const QString &mode, Awaited awaited)
    {
        auto server = std::make_unique<LocalServerProcess>(standInPath());
        EXPECT_TRUE(server->start({"--mode", mode})) << mode.toStdString();
        EXPECT_TRUE(zavo::test::waitUntil([&] {
            if (awaited == Awaited::end)
                return !server->running();
            return awaited == Awaited::nothing || !server->standardError().isEmpty();
        })) << mode.toStdString();
        return server;
    }

    static inline std::unique_ptr<QTemporaryDir> m_scriptDir;
};

TEST_F(LocalServerFailuresTest, AServerThatFailsDuringATestIsToldOnceWithItsErrorOutput)
{
    struct Case
    {
        const char *mode;
        Awaited awaited;
        const char *told;
    };
    // A report in the error output goes before the way the process ended: "assert" dies by
    // SIGABRT, yet is told as "reported", while "segfault" writes nothing and is told by its
    // signal.
    const Case cases[] = {
        {"segfault", Awaited::end, "died by signal 11"},
        {"exit",
         Awaited::end,
         "exited with code 3; its error output:\nzavo_local_server: database is locked"},
        {"asan",
         Awaited::report,
         "reported \"==4242==ERROR: AddressSanitizer: heap-use-after-free on"},
        {"ubsan",
         Awaited::report,
         "reported \"engine.cpp:10:5: runtime error: signed integer overflow\""},
        {"assert",
         Awaited::end,
         "reported \"zavo_local_server: engine.cpp:12: f: Assertion `count > 0' failed.\""},
    };
    for (const Case &c : cases) {
        const auto server = failingIn(c.mode, c.awaited);
        const QString failure = server->failureSoFar();
        EXPECT_TRUE(failure.contains(QString::fromUtf8(c.told))) << failure.toStdString();
        EXPECT_TRUE(failure.startsWith("the local server (--port 0 --mode " + QString(c.mode) + ")"))
            << failure.toStdString();
        // The failure was already told above, so end() returns an empty text; the destructor then
        // adds no failure to this test either.
        EXPECT_EQ(server->end(), QString()) << c.mode;
    }
}

TEST_F(LocalServerFailuresTest, AReportAtTheServersExitIsToldByItsEnd)
{
    const auto server = failingIn("leak", Awaited::nothing);
    // The leak text is written by the SIGTERM trap, so nothing shows until end() sends that
    // signal. It is then told as a report, not as exit code 23.
    EXPECT_EQ(server->failureSoFar(), QString());
    const QString failure = server->end();
    EXPECT_TRUE(
        failure.contains("reported \"==4242==ERROR: LeakSanitizer: detected memory leaks\""))
        << failure.toStdString();
}

TEST_F(LocalServerFailuresTest, ASoundEndAndAnEndTheTestReadsItselfAreNoFailure)
{
    const auto sound = failingIn("none", Awaited::nothing);
    EXPECT_EQ(sound->failureSoFar(), QString());
    EXPECT_EQ(sound->end(), QString());

    const auto killed = failingIn("none", Awaited::nothing);
    // stop() returns -1 for a death by signal and leaves the judging to the caller, so end() does
    // not tell "died by signal 9".
    EXPECT_EQ(killed->stop(SIGKILL), -1);
    EXPECT_EQ(killed->end(), QString());
}

// A handler's failure leaves the server running: each one no test expected
// is told once, while it runs or at its end.
TEST_F(LocalServerFailuresTest, AHandlersFailureNoTestExpectedIsToldOnce)
{
    for (const bool oneExpected : {false, true}) {
        const auto server = failingIn("handler", Awaited::nothing);
        // Both lines must have arrived first: a look at the output tells what is there and moves
        // past it, so a late line would be told by a later call.
        ASSERT_TRUE(zavo::test::waitUntil([&] {
            return server->standardError().count(QStringLiteral("zavo_local_server: ")) == 2;
        }));
        // Must come before failureSoFar(), which checks the lines against the expected requests as
        // it reads them.
        if (oneExpected)
            server->expectHandlerFailure("POST /Sale/Update");
        const QString failure = server->failureSoFar();
        EXPECT_TRUE(failure.startsWith("the local server (--port 0 --mode handler) answered 500 "
                                       "where a handler failed:\n"))
            << failure.toStdString();
        EXPECT_TRUE(
            failure.contains("\nzavo_local_server: GET /Customer/GetById failed: type_error.302"))
            << failure.toStdString();
        // With POST expected, the GET line alone is told; without, both are.
        EXPECT_EQ(failure.contains("POST /Sale/Update"), !oneExpected) << failure.toStdString();
        EXPECT_TRUE(server->running());
        EXPECT_EQ(server->failureSoFar(), QString());
        EXPECT_EQ(server->end(), QString());
    }
    const auto atTheEnd = failingIn("handler", Awaited::nothing);
    ASSERT_TRUE(zavo::test::waitUntil([&] {
        return atTheEnd->standardError().count(QStringLiteral("zavo_local_server: ")) == 2;
    }));
    // No failureSoFar() came before, so end() is the first to read the two lines and tells the
    // POST one.
    atTheEnd->expectHandlerFailure("GET /Customer/GetById");
    EXPECT_TRUE(atTheEnd->end().contains("POST /Sale/Update failed: SQL step failed"));
}

TEST_F(LocalServerFailuresTest, TheServersFailureFailsTheTestThatEndsItOrRanWhenItCame)
{
    // reset() destroys the process inside the macro, which catches the failure its destructor adds
    // and requires exactly one, with this text.
    EXPECT_NONFATAL_FAILURE(failingIn("segfault", Awaited::end).reset(), "died by signal 11");
    m_server = failingIn("exit", Awaited::end);
    EXPECT_NONFATAL_FAILURE(expectSoundServer(), "exited with code 3");
    // Destroyed outside the macro, so a failure told again here would fail this test.
    m_server.reset();
}

} // namespace
} // namespace zavo::testing
