// The application pointed at a folder whose server answers the sign-in with a
// gigabyte: the user is told the answer is too large, stays on the sign-in
// page, the answer's buffer never takes more room than the answer limit, the
// client stops reading soon after it, and the process's peak resident memory
// from just before the press stays far from the gigabyte.
#include "helpers/answer_limit.h"
#include "hosted_app_fixture.h"
#include "pages/login/login_form.h"
#include "pages/login/login_page.h"
#include "sanitizer_build.h"
#include "scripted_server.h"
#include "theme/components/zavo_elevated_button.h"

#include <QFile>
#include <QLabel>

#include <iostream>

namespace zavo::testing {
namespace {

using zavo::test::ScriptedAnswer;
using zavo::test::ScriptedServer;
using zavo::test::StreamedBody;
using zavo::test::waitUntil;

constexpr qint64 kMegabyte = 1024 * 1024;

// A field of /proc/self/status in megabytes ("VmHWM:", "VmRSS:"), or -1.
qint64 statusMegabytes(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong() / 1024;
    return -1;
}

// The most the system lets a TCP socket's buffer grow to (the last of the
// three sizes of "tcp_rmem" or "tcp_wmem"), in megabytes.
qint64 socketBufferMegabytes(const char *which)
{
    QFile sizes(QStringLiteral("/proc/sys/net/ipv4/") + QLatin1String(which));
    if (!sizes.open(QIODevice::ReadOnly))
        return 0;
    return sizes.readAll().simplified().split(' ').value(2).toLongLong() / kMegabyte;
}

// The peak so far becomes the memory held now (Linux keeps it per process).
bool restartPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

class GigabyteAnswerTest : public HostedAppTest
{
protected:
    LoginPage *loginPage() const
    {
        return router() ? qobject_cast<LoginPage *>(router()->currentPage()) : nullptr;
    }
};

TEST_F(GigabyteAnswerTest, TheSignInShowsTheAnswerIsTooLargeAndMemoryStaysBounded)
{
#ifndef Q_OS_LINUX
    GTEST_SKIP() << "reads the process's memory from /proc";
#endif
    setMaxAnswerBytes(0); // the setting's own limit, as the program has it
    const qint64 limitMegabytes = maxAnswerBytes() / kMegabyte;

    ScriptedServer folderServer;
    folderServer.setFallback(ScriptedAnswer::json(200, R"({"response": true})"));
    ScriptedAnswer gigabyte;
    // In chunks: no length declared, the limit is met as the body comes.
    gigabyte.stream = StreamedBody{qint64(1) << 30, true, 1024 * 1024};
    folderServer.enqueueFor(QStringLiteral("/Login"), gigabyte);

    AppConfigFile file;
    file.folders = {Folder{folderServer.baseUrl(), true, "DEMO", AppConfig::byteForm("Demo")}};
    SettingsService::saveAppConfig(file, AppConfig::kProduction);
    startWindow();
    ASSERT_TRUE(waitUntil([this] {
        return loginPage() && !loginPage()->isStartUpRunning()
               && loginPage()->folderPart() == LoginPage::FolderPart::signInForm;
    }));
    LoginForm *form = loginPage()->form();
    form->loginField()->lineEdit()->setText("admin");
    form->passwordField()->lineEdit()->setText("admin");

    resetLargestAnswerRoom();
    const bool peakRestarted = restartPeak();
    const qint64 before = statusMegabytes("VmRSS:");
    click(form->signInButton());
    ModalLayer *dialog = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (dialog = topLayer()) != nullptr; }, std::chrono::seconds(60)));
    QStringList texts;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.join(" | ").contains("The server's answer is too large: it was not read."))
        << texts.join(" | ").toStdString();
    ASSERT_TRUE(waitUntil([this] { return !loginPage()->isSigningIn(); }));
    EXPECT_EQ(router()->location(), "/login");
    EXPECT_TRUE(AppConfig::token().isEmpty());

    EXPECT_TRUE(waitUntil([&] { return folderServer.streamClosedByClient(); }))
        << "the client went on reading";
    // What holds the memory to the limit, measured where it is held: the
    // room of the answer's buffer, and what the client let the server send.
    EXPECT_LE(largestAnswerRoom(), maxAnswerBytes());
    EXPECT_GT(largestAnswerRoom(), 0) << "the answer's buffer was not measured";
    // Beside what the client read, the server's bytes that were on their way
    // when it stopped: in the server's own buffer, then in both sockets'
    // system buffers, which a loaded machine lets grow to their largest.
    const qint64 sentMegabytes = folderServer.streamedBytes() / kMegabyte;
    const qint64 onTheirWay = 16 + socketBufferMegabytes("tcp_rmem")
                              + socketBufferMegabytes("tcp_wmem");
    EXPECT_LT(sentMegabytes, limitMegabytes + onTheirWay);
    const qint64 peak = statusMegabytes("VmHWM:");
    std::cout << "[ memory   ] resident " << before << " MB before the sign-in, peak " << peak
              << " MB after it (" << (peakRestarted ? "restarted at the press" : "since the start")
              << "), " << sentMegabytes << " MB of the gigabyte sent, answer buffer "
              << largestAnswerRoom() / kMegabyte << " MB at most, answer limit " << limitMegabytes
              << " MB\n";
    // The resident memory counts the whole process: beside the buffer, the
    // pages its allocator keeps after the smaller buffers it grew through,
    // the copies on their way from the socket and what the dialog draws
    // (up to twice the limit on a loaded machine). The bound is the gigabyte
    // the process must not take in, which would add more than 1024 MB. The
    // sanitizer's allocator holds the freed buffers back (its quarantine):
    // there the buffer's own measure above stands alone.
    if (!zavo::test::kSanitizerBuild)
        EXPECT_LT(peak - before, 3 * limitMegabytes);
}

} // namespace
} // namespace zavo::testing
