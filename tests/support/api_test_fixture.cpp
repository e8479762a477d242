/*
 * Puts the shared ApiHelpers state in a known condition around each test and runs tables of
 * failing server answers. SetUp points ApiHelpers at the scripted server and routes its three
 * callbacks into the spy, where a test reads what was reported and for which widget. TearDown puts
 * empty callbacks in their place before the spy is destroyed.
 */
#include "api_test_fixture.h"

#include "components/maintenance_handler_view.h"
#include "log_capture.h"
#include "translations/zavo_package_localizations.h"

namespace zavo::test {

void ApiTestFixture::expectFailures(const char *service, const std::vector<FailureCase> &cases)
{
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.operation);
        LogCapture log;
        server.enqueueJson(c.status, c.body);
        // A call that misses the five-second deadline comes back as false, so it fails here
        // instead of holding up the test for good.
        EXPECT_TRUE(finished(c.call()));
        const QStringList lines = log.linesStartingWith("[APP] ");
        if (c.logged) {
            // A wrong count returns from the function, so first() is not reached on an empty list;
            // the remaining cases are then skipped.
            ASSERT_EQ(lines.size(), 1);
            EXPECT_TRUE(lines.first().startsWith(QString("[APP] ") + service + " " + c.operation
                                                 + " exception:\n\t"))
                << lines.first().toStdString();
        } else {
            EXPECT_TRUE(lines.isEmpty());
        }
    }
}

ZavoConfig ApiTestFixture::testConfig(const QString &apiUrl)
{
    ZavoConfig config;
    config.apiUrl = apiUrl;
    config.applicationCode = QStringLiteral("ZAVO_ERP");
    config.zavoApplicationVersion = QStringLiteral("1.0.0");
    config.zavoId = QStringLiteral("DEMO");
    config.zavoTokenValue = QStringLiteral("token-1");
    config.deviceIdentifier = QStringLiteral("tester:machine");
    return config;
}

void ApiTestFixture::SetUp()
{
    ZavoPackageLocalizations::setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    ApiHelpers::setTimeoutScale(1.0);
    CallbackSpy *spyPointer = &spy;
    QFuture<void> ready = ApiHelpers::init(
        testConfig(server.baseUrl()),
        [spyPointer](QWidget *context) {
            spyPointer->sessionExpired.append(context);
            return QtFuture::makeReadyFuture();
        },
        [spyPointer](QWidget *context, const ZavoError &error, const ZavoError &cause) {
            spyPointer->dialogs.append({context, error, cause});
        },
        [spyPointer](QWidget *context, const ZavoError &error, const ZavoError &cause) {
            spyPointer->notifications.append({context, error, cause});
        },
        &startMaintenanceWait);
    // A fatal failure here skips the test body, though TearDown still runs.
    ASSERT_TRUE(waitFor(ready));
}

void ApiTestFixture::TearDown()
{
    ApiHelpers::setTimeoutScale(1.0);
    ApiHelpers::setMaintenanceAction(nullptr);
    using namespace std::chrono_literals;
    MaintenanceHandlerView::setDefaultIntervals(5s, 600s);
    // Callbacks capture this fixture's spy: leave none behind.
    ApiHelpers::init(testConfig(QString()), nullptr, nullptr, nullptr);
}

} // namespace zavo::test
