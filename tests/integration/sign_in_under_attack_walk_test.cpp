// The administrator at his own machine, while a local process guesses his
// password with everything his client says of itself (its device
// identifier) and holds 256 connections signed in to a session of its own:
// his client, which signed in before, signs in from the sign-in page at the
// next turn and opens the sales list while the process holds on. (The guesses locked him out,
// and the held connections shut out every connection he opened.)
#include "../server/connection_attack.h"
#include "components/data_list/zavo_data_list.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "hosted_app_fixture.h"
#include "pages/login/login_form.h"
#include "pages/login/login_page.h"
#include "sales_list_shown.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTest>

#include <httplib.h>
#include <zavo_shared/access_key.h>

#include <atomic>
#include <iostream>
#include <thread>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

// The headers a client of the demo folder sends, as a local process makes them.
httplib::Headers folderHeaders(const std::string &device)
{
    const std::uint64_t ticks = zavo::shared::requestTicksNow();
    return {{"ZAVO-Application-Code", "ZAVO_ERP"},
            {"ZAVO-Customer-Access-Id", "DEMO"},
            {"ZAVO-Request-Time-Ticks", std::to_string(ticks)},
            {"ZAVO-Zavo-Access-Key",
             zavo::shared::accessKey(zavo::shared::characterSum("ZAVO_ERP"),
                                     zavo::shared::characterSum("DEMO"),
                                     ticks)},
            {"ZAVO-Device-Identifier", device}};
}

std::string signInBody(const std::string &login, const std::string &password)
{
    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(password),
                                                       QCryptographicHash::Sha256)
                                  .toHex();
    return R"({"login":")" + login + R"(","encryptedPassword":")" + digest.toStdString()
           + R"(","application":"ZAVO_ERP"})";
}

class SignInUnderAttackWalk : public HostedAppTest
{
protected:
    LoginPage *loginPage() const
    {
        return router() ? qobject_cast<LoginPage *>(router()->currentPage()) : nullptr;
    }

    // The sign-in page shown, the administrator's login and password typed
    // there, then Enter: true once the shell's home is there.
    bool signInFromThePage(std::chrono::milliseconds within)
    {
        if (!waitUntil([this] { return loginPage() && !loginPage()->isStartUpRunning(); }, 20s))
            return false;
        LoginForm *form = loginPage()->form();
        form->loginField()->lineEdit()->setFocus();
        QTest::keyClicks(form->loginField()->lineEdit(), "admin");
        QTest::keyClicks(form->passwordField()->lineEdit(), "admin");
        QTest::keyClick(form->passwordField()->lineEdit(), Qt::Key_Return);
        return waitUntil([this] { return router()->location() == "/dashboard/home"; }, within);
    }

    SaleListModal *salesList() const { return salesListIn(router()->currentShellPage()); }
};

// Threads that run until they are told to stop, stopped and joined on every
// way out of the test, a failed assertion's early return included.
class StoppedThreads
{
public:
    StoppedThreads() = default;
    StoppedThreads(const StoppedThreads &) = delete;
    StoppedThreads &operator=(const StoppedThreads &) = delete;
    ~StoppedThreads() { stop(); }
    template<class Loop>
    void add(Loop loop)
    {
        m_threads.emplace_back(std::move(loop));
    }
    bool stopped() const { return m_stop; }
    void stop()
    {
        m_stop = true;
        for (std::thread &thread : m_threads)
            if (thread.joinable())
                thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

TEST_F(SignInUnderAttackWalk, TheAdministratorSignsInAndOpensTheSalesListWhileALocalProcessGuessesAndHoldsConnections)
{
    if (!server::testing::ConnectionAttack::roomFor(256 + 128))
        GTEST_SKIP() << "this process may not open that many sockets";
    // His client signed in before, in an earlier run of the application.
    startInDemoFolder();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(signInFromThePage(20s));
    window.reset();
    QApplication::processEvents();
    AppConfig::resetState();
    startInDemoFolder();
    ASSERT_FALSE(HasFatalFailure());

    // The local process: its own session's connections, and guesses that
    // say what his client says of itself.
    const std::string device = ZavoConfig::instance().deviceIdentifier.toStdString();
    httplib::Client own("127.0.0.1", m_server->port());
    const auto opened = own.Post("/Login", folderHeaders("ATTACKER"), signInBody("operator", "operator"),
                                 "application/json");
    ASSERT_TRUE(opened && opened->status == 200);
    const std::string token
        = nlohmann::json::parse(opened->body)["response"]["token"].get<std::string>();
    std::string held = "GET /Module/GetAll HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const auto &[name, value] : folderHeaders("ATTACKER"))
        held += name + ": " + value + "\r\n";
    held += "ZAVO-Token-Value: " + token + "\r\n\r\n";
    server::testing::ConnectionAttack connections(m_server->port(), {256, 1, false, held, true, 0});
    connections.start();
    std::atomic<int> guesses{0};
    std::atomic<int> checked{0}; // the guesses whose password the server checked
    std::atomic<int> lockedOut{0}; // the guessers refused unchecked once, their source locked out
    // Declared after what the guessers count, so that they stop before it goes.
    StoppedThreads guessers;
    for (int i = 0; i < 20; ++i)
        guessers.add([&, i] {
            httplib::Client guesser("127.0.0.1", m_server->port());
            guesser.set_read_timeout(15, 0);
            bool refused = false;
            for (int n = 0; !guessers.stopped(); ++n) {
                const auto answer = guesser.Post("/Login",
                                                 folderHeaders(device),
                                                 signInBody("admin",
                                                            "guess-" + std::to_string(i) + "-"
                                                                + std::to_string(n)),
                                                 "application/json");
                if (answer && answer->body.find("\"LOGIN_FAILED\"") != std::string::npos)
                    ++checked;
                else if (!refused && answer
                         && answer->body.find("\"LOGIN_LOCKED\"") != std::string::npos) {
                    refused = true;
                    ++lockedOut;
                }
                ++guesses;
            }
        });
    // Every guesser refused unchecked once: their source is locked out and
    // none of their checks is under way (a guess whose connection the held
    // ones pushed out tells nothing).
    ASSERT_TRUE(waitUntil([&] { return lockedOut == 20 && connections.held() == 256; }, 20s))
        << lockedOut << " of 20 guessers locked out, " << connections.held()
        << " of 256 connections held";

    QElapsedTimer took;
    took.start();
    const int checkedBefore = checked;
    const bool signedIn = signInFromThePage(30s);
    const int checkedMeanwhile = checked - checkedBefore;
    const qint64 signInMs = took.elapsed();
    SaleListModal *list = nullptr;
    bool listShown = false;
    if (signedIn) {
        router()->go(QStringLiteral("/sale/list"));
        listShown = waitUntil(
            [&] {
                list = salesList();
                return list && list->dataList() && list->dataList()->isInitialized()
                       && !list->dataList()->isLoading()
                       && !list->dataList()->getPageItems().isEmpty();
            },
            30s);
    }
    const qint64 listMs = took.elapsed();
    const int heldWhenShown = connections.held();
    guessers.stop();
    connections.stop();

    ASSERT_TRUE(signedIn) << "after " << signInMs << " ms";
    EXPECT_TRUE(listShown) << "the sales list's first page, still not shown after " << listMs
                           << " ms";
    // A braked login is checked one password at a time: his takes the next
    // turn, beside the check under way and one whose answer crossed his.
    EXPECT_LE(checkedMeanwhile, 2) << "guesses checked while he signed in";
    EXPECT_GE(heldWhenShown, 256 * 9 / 10) << "the list was shown while the process held on";
    std::cout << "[ attack   ] " << guesses.load() << " guesses, " << connections.held()
              << " connections held (" << connections.renewed() << " renewed, " << heldWhenShown
              << " when the list was shown): signed in after " << signInMs << " ms ("
              << checkedMeanwhile << " guesses checked meanwhile), the sales list shown after "
              << listMs << " ms" << std::endl;
}

} // namespace
} // namespace zavo::testing
