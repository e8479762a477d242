/*
 * Starts the test program again with a filter for the one test now running, then judges that child
 * by its exit and by what it printed. A variable set only in the child's environment tells the two
 * processes apart. A test has to ask isAloneInANewProcess() before it starts a child: the child
 * runs the same test body and would otherwise start a child of its own.
 */
#include "fresh_process.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace zavo::test {
namespace {

const char *const kAloneVariable = "ZAVO_TEST_ALONE_IN_NEW_PROCESS";

} // namespace

bool isAloneInANewProcess()
{
    return qEnvironmentVariableIsSet(kAloneVariable);
}

NewProcessRun runAloneInANewProcess()
{
    NewProcessRun run;
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test)
        return run;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kAloneVariable), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString filter = QStringLiteral("--gtest_filter=%1.%2")
                               .arg(QString::fromUtf8(test->test_suite_name()),
                                    QString::fromUtf8(test->name()));
    process.start(QCoreApplication::applicationFilePath(), {filter});
    // A sanitizer build starts slowly on a loaded machine.
    if (!process.waitForFinished(300'000)) {
        // After five minutes the child is killed. The second wait lets it end before its output is
        // read; ended stays false and exitCode -1.
        process.kill();
        process.waitForFinished();
        run.timedOut = true;
        run.output = process.readAll();
        return run;
    }
    run.ended = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.output = process.readAll();
    return run;
}

::testing::AssertionResult passesAloneInANewProcess()
{
    if (!::testing::UnitTest::GetInstance()->current_test_info())
        return ::testing::AssertionFailure() << "no test is running";
    const NewProcessRun run = runAloneInANewProcess();
    if (run.timedOut)
        return ::testing::AssertionFailure() << "the new process did not end";
    // Exit code 0 is not enough: GoogleTest can also end with 0 when the filter matches no test or
    // the test is skipped.
    if (run.ended && run.exitCode == 0 && run.output.contains("[  PASSED  ] 1 test"))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "alone in a new process:\n" << run.output.toStdString();
}

} // namespace zavo::test
