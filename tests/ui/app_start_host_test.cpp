// The host program as a user starts it: it finds the application library in
// "data" beside itself, shows the window, and its exit code tells how it ended.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString hostProgram()
{
    const QString configured = qEnvironmentVariable("ZAVO_HOST");
    if (!configured.isEmpty())
        return configured;
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../host/zavo_erp_app"));
}

struct HostRun
{
    int exitCode = -1;
    QString output;
};

HostRun runHost(const QString &program,
                const QStringList &arguments,
                const QTemporaryDir &home,
                int closeAfterMs)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ZAVO_PREFERENCES_FILE"),
                       home.filePath(QStringLiteral("preferences.ini")));
    environment.insert(QStringLiteral("ZAVO_UPDATE_SERVER"), QStringLiteral("http://127.0.0.1:9"));
    environment.insert(QStringLiteral("ZAVO_CLOSE_AFTER_MS"), QString::number(closeAfterMs));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    HostRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAll());
    return run;
}

TEST(HostProgram, ShowsTheWindowAndEndsWithZeroWhenClosed)
{
    if (!QFile::exists(hostProgram()))
        GTEST_SKIP() << "host program not built: " << hostProgram().toStdString();
    QTemporaryDir home;
    const HostRun run
        = runHost(hostProgram(), {QStringLiteral("a"), QStringLiteral("b")}, home, 400);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("[APP] first frame painted at")))
        << run.output.toStdString();
    // The first start wrote the empty folder list of "prod".
    EXPECT_TRUE(QFile(home.filePath(QStringLiteral("preferences.ini"))).size() > 0);
}

TEST(HostProgram, EndsWithOneAndSaysWhyWhenTheLibraryIsMissing)
{
    if (!QFile::exists(hostProgram()))
        GTEST_SKIP() << "host program not built: " << hostProgram().toStdString();
    QTemporaryDir home;
    const QString alone = home.filePath(QStringLiteral("zavo_erp_app"));
    ASSERT_TRUE(QFile::copy(hostProgram(), alone));
    QFile::setPermissions(alone, QFile::ReadOwner | QFile::ExeOwner);
    const HostRun run = runHost(alone, {}, home, 400);
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("Cannot load the application library")))
        << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("data"))) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("Failed to create view controller.")))
        << run.output.toStdString();
}

} // namespace
