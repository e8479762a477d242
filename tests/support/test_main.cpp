#include "focus_after_dialogs.h"
#include "nested_fades.h"
#include "stray_windows.h"

#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QFont>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPalette>

#include <gtest/gtest.h>

#include <chrono>

namespace {

QtMessageHandler qtDefaultHandler = nullptr;

// The offscreen platform warns on every window it cannot raise or size; the
// flood hides the messages that matter in a failing run.
// Qt's warnings of a program fault: a widget painted in no painter (so not
// drawn), a layout set twice, a connection to nothing. Each fails the test
// it came in.
bool tellsOfAFault(const QString &message)
{
    static const char *const faults[] = {
        "QPainter::begin: A paint device can only be painted by one painter at a time",
        "QWidget::setLayout: Attempting to set QLayout",
        "QLayout: Attempting to add QLayout",
        "QLayout::addChildLayout:",
        "QObject::connect:",
    };
    for (const char *fault : faults)
        if (message.startsWith(QLatin1String(fault)))
            return true;
    return false;
}

void quietOffscreenNoise(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (type == QtWarningMsg && tellsOfAFault(message))
        ADD_FAILURE() << "Qt warned: " << message.toStdString();
    qtDefaultHandler(type, context, message);
}

// Requests the last test left running (a page closed while its lists were
// loading) end before the application and its network clients go: a reply
// deleted in flight leaves its connection objects in Qt's network thread,
// never freed, and the sanitizer build reports them as leaks at exit.
void settleNetworkRequests()
{
    using namespace std::chrono_literals;
    const auto running = [] {
        QList<QNetworkReply *> replies = qApp->findChildren<QNetworkReply *>();
        replies.removeIf([](const QNetworkReply *reply) { return !reply->isRunning(); });
        return replies;
    };
    QDeadlineTimer deadline(5s);
    while (!running().isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (QNetworkReply *reply : running())
        reply->abort();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The clients go while the application still runs: each waits for its
    // network thread to end, and what that thread hands back is handled.
    // Left to the application's own end, what an aborted request leaves in
    // that thread is lost on a loaded machine.
    for (QNetworkAccessManager *client :
         qApp->findChildren<QNetworkAccessManager *>(Qt::FindDirectChildrenOnly))
        delete client;
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each test starts and ends with no closed dialog's focus check awaited.
class ForgetFocusChecks : public ::testing::EmptyTestEventListener
{
public:
    explicit ForgetFocusChecks(zavo::test::FocusAfterDialogsWatch &watch)
        : m_watch(watch)
    {}
    void OnTestStart(const ::testing::TestInfo &) override { m_watch.forgetAll(); }
    void OnTestEnd(const ::testing::TestInfo &) override { m_watch.forgetAll(); }

private:
    zavo::test::FocusAfterDialogsWatch &m_watch;
};

// Each test starts in the look and language the process started with, as
// it does when its suite runs alone: a test that applied a theme (whose
// fonts follow the screen's size) or a language and left it would otherwise
// change what the tests after it measure and read.
class StartFromTheSameLook : public ::testing::EmptyTestEventListener
{
public:
    StartFromTheSameLook()
        : m_font(QApplication::font())
        , m_palette(QApplication::palette())
        , m_sheet(qApp->styleSheet())
    {}
    void OnTestStart(const ::testing::TestInfo &) override
    {
        if (QLocale() != m_locale)
            QLocale::setDefault(m_locale);
        if (qApp->styleSheet() != m_sheet)
            qApp->setStyleSheet(m_sheet);
        if (QApplication::palette() != m_palette)
            QApplication::setPalette(m_palette);
        if (QApplication::font() != m_font)
            QApplication::setFont(m_font);
    }

private:
    QLocale m_locale;
    QFont m_font;
    QPalette m_palette;
    QString m_sheet;
};

} // namespace

// Every test executable runs inside a QApplication so that event loops,
// timers, sockets and widgets behave as in the program.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtDefaultHandler = qInstallMessageHandler(quietOffscreenNoise);
    zavo::test::TestApplication app(argc, argv);
    zavo::test::StrayWindowWatch strayWindows;
    app.installEventFilter(&strayWindows);
    zavo::test::NestedFadeWatch nestedFades;
    app.installEventFilter(&nestedFades);
    zavo::test::FocusAfterDialogsWatch focusAfterDialogs;
    app.installEventFilter(&focusAfterDialogs);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetFocusChecks(focusAfterDialogs));
    ::testing::UnitTest::GetInstance()->listeners().Append(new StartFromTheSameLook);
    const int status = RUN_ALL_TESTS();
    settleNetworkRequests();
    return status;
}
