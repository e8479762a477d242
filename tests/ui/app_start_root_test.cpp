// The application start: the root view under its caption bar, the title that
// follows the folder, the device identifier's plain letters, and the three
// reactions of the request frame (one session expiry at a time, the error
// dialog, the error notification); the sign-in page styled once, in place;
// the first frame reported once it is whole, and painted by the window's
// thread alone.
#include "app.h"
#include "app_routes.h"
#include "components/toast.h"
#include "components/zavo_text_form.h"
#include "core/zavo_config.h"
#include "helpers/api_helpers.h"
#include "helpers/customer_function_helper.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "log_capture.h"
#include "main_app.h"
#include "pages/login/login_form.h"
#include "pages/login/login_page.h"
#include "pages/login/login_side_image.h"
#include "platform/native_services.h"
#include "scripted_server.h"
#include "services/app_config.h"
#include "services/preferences_store.h"
#include "services/settings_service.h"
#include "wait_for.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace zavo {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

ZavoResponseDTO<bool> failure(const char *cause)
{
    ZavoError error;
    error.errorCode = cause;
    error.errorMessage = "Message";
    error.errorDescription = "Description";
    ZavoResponseError part;
    part.error = error;
    part.errorCause = error;
    ZavoResponseDTO<bool> envelope;
    envelope.error = part;
    return envelope;
}

class AppStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        PreferencesStore::useFile(dir.filePath(QStringLiteral("preferences.ini")));
        AppConfig::resetState();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        MyApp::setUpdateCheckDelayMs(-1);
        // A known folder (its server down), so the start asks for none.
        AppConfigFile file;
        file.folders = {
            Folder{QStringLiteral("http://127.0.0.1:%1").arg(test::ScriptedServer::closedPort()),
                   true,
                   QStringLiteral("DEMO"),
                   QStringLiteral("Demo")}};
        SettingsService::saveAppConfig(file, QStringLiteral("prod"));
        window = std::make_unique<QWidget>();
        window->resize(1280, 1024);
        root = app::startApplication(EngineProject{}, nullptr, window.get());
        ASSERT_NE(root, nullptr);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(root);
        // The window manager shows the window once it is ready.
        ASSERT_TRUE(waitUntil([this] { return window->isVisible(); }));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(waitUntil([] { return ApiHelpers::client() != nullptr; }));
    }
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        ApiHelpers::init(ZavoConfig{}, nullptr, nullptr, nullptr);
        NativeServices::install(EngineProject{}, nullptr, nullptr);
        PreferencesStore::useFile(QString());
        AppConfig::resetState();
        MyApp::setUpdateCheckDelayMs(2000);
    }
    RootView *rootView() const { return static_cast<RootView *>(root); }
    // A session ("token-1") open on `server`, which answers every request true.
    static void openSession(test::ScriptedServer &server)
    {
        server.setFallback(test::ScriptedAnswer::json(200, R"({"response": true})"));
        ZavoConfig::setInstance(ZavoConfig::instance().copyWith(server.baseUrl(),
                                                                QStringLiteral("DEMO"),
                                                                QStringLiteral("token-1")));
        AppConfig::setToken("token-1");
    }
    QList<ModalLayer *> dialogs() const { return ModalLayer::layers(window.get()); }
    static void closeDialog(ModalLayer *layer)
    {
        const auto buttons = layer->findChildren<QPushButton *>();
        ASSERT_FALSE(buttons.isEmpty());
        buttons.last()->click();
    }

    QTemporaryDir dir;
    std::unique_ptr<QWidget> window;
    QWidget *root = nullptr;
};

TEST(AppStart, DeviceIdentifierKeepsOnlyPlainLetters)
{
    struct Case
    {
        const char *in;
        const char *out;
    };
    for (const Case &c : {Case{"Hélène:MACHINE-1", "Helene:MACHINE-1"},
                          Case{"François Æsir", "Francois Æsir"},
                          Case{"ÀÉÎÕÜ ñ ç", "AEIOU n c"},
                          Case{"plain:42", "plain:42"}})
        EXPECT_EQ(app::removeDiacritics(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(AppStartTest, StartsWithTheRequestFrameAndACaptionBarThatFollowsTheTitle)
{
    const ZavoConfig &config = ZavoConfig::instance();
    EXPECT_EQ(config.applicationCode, "ZAVO_ERP");
    EXPECT_EQ(config.apiUrl, "");
    EXPECT_EQ(config.zavoTokenValue, "");
    EXPECT_FALSE(config.deviceIdentifier.isEmpty());

    CaptionBar *caption = rootView()->captionBar();
    EXPECT_EQ(caption->height(), CaptionBar::kHeight);
    EXPECT_EQ(caption->y(), 0);
    EXPECT_EQ(caption->title(), "Zavo ERP");
    EXPECT_EQ(caption->palette().color(QPalette::Window), QColor(Qt::white));

    AppConfig::folders().append(
        Folder{"http://a", true, "A", AppConfig::byteForm(QStringLiteral("Café Léon"))});
    ZavoConfig::setInstance(ZavoConfig::instance().copyWith(std::nullopt, QStringLiteral("A")));
    AppConfig::updateWindowTitle();
    EXPECT_EQ(caption->title(), QStringLiteral("Zavo ERP - Café Léon"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zavo ERP - Café Léon"));
}

// The route table is the process's: the pages an application registered, whose
// builders use its context, go with it.
TEST_F(AppStartTest, ThePagesItRegisteredGoWithTheApplication)
{
    EXPECT_TRUE(AppRoutes::registeredPageNames().contains("CustomerSellsByFamilyPage"));
    window.reset();
    QApplication::processEvents();
    EXPECT_FALSE(AppRoutes::registeredPageNames().contains("CustomerSellsByFamilyPage"));
    EXPECT_FALSE(AppRoutes::registeredPageNames().contains("DRMDetailPage"));

    // So does its customer creation wizard: a later "New customer" shows the stand-in.
    QWidget later;
    later.resize(900, 700);
    later.show();
    CustomerFunctionHelper::newCustomer(&later);
    QWidget *standIn = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        standIn = later.findChild<QWidget *>(QStringLiteral("creationStandIn"));
        return standIn != nullptr;
    }));
    DialogHelper::close(standIn);
}

TEST_F(AppStartTest, ThreeExpiredSessionsShowOneDialogAndSignOutOnce)
{
    test::ScriptedServer server;
    openSession(server);
    AppConfig::setLogin("claire");
    AppConfig::setUser(User{});

    QWidget *page = rootView()->app();
    for (int i = 0; i < 3; ++i)
        ApiHelpers::readResponse(failure("TOKEN_INVALID"), page);
    QApplication::processEvents();
    ASSERT_EQ(dialogs().size(), 1);
    EXPECT_TRUE(dialogs()[0]->findChild<QLabel *>() != nullptr);
    bool found = false;
    for (QLabel *label : dialogs()[0]->findChildren<QLabel *>())
        found = found || label->text() == "Token expired, returning to the login page.";
    EXPECT_TRUE(found);
    EXPECT_TRUE(app::sessionExpiryInProgress());
    EXPECT_EQ(AppConfig::token(), "token-1");

    closeDialog(dialogs()[0]);
    ASSERT_TRUE(waitUntil([] { return AppConfig::token().isEmpty() && !AppConfig::user(); }));
    EXPECT_FALSE(app::sessionExpiryInProgress());
    EXPECT_EQ(AppConfig::login(), "");
    ASSERT_TRUE(waitUntil([] { return ZavoConfig::instance().zavoTokenValue.isEmpty(); }));
    int logOuts = 0;
    for (const auto &request : server.requests())
        logOuts += request.path == "/LogOut" ? 1 : 0;
    EXPECT_EQ(logOuts, 1);
    EXPECT_EQ(ZavoConfig::instance().zavoId, "DEMO");
    EXPECT_EQ(rootView()->app()->location(), "/login");

    // Handled completely: the next expiry is handled again.
    ApiHelpers::readResponse(failure("TOKEN_INVALID"), page);
    QApplication::processEvents();
    EXPECT_EQ(dialogs().size(), 1);
}

// A session that ends under an open form goes back to the sign-in page with
// nothing of the signed-out session on top: the form, whose save could only
// be refused now, goes with its page, without a question.
TEST_F(AppStartTest, AnExpiredSessionUnderAnOpenFormLeavesTheSignInPageBare)
{
    test::ScriptedServer server;
    openSession(server);
    AppConfig::setUser(User{});
    QWidget *page = rootView()->app();
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    auto *line = new QLineEdit(form);
    column->addWidget(line);
    column->addWidget(new QPushButton(QStringLiteral("Enregistrer"), form));
    const QFuture<std::optional<QVariant>> closed = DialogHelper::customDialog(page, nullptr, form, {});
    line->setFocus();
    QTest::keyClicks(line, "typed");

    ApiHelpers::readResponse(failure("TOKEN_INVALID"), page);
    QApplication::processEvents();
    ASSERT_EQ(dialogs().size(), 2);
    closeDialog(dialogs().last());
    ASSERT_TRUE(waitUntil([this] { return rootView()->app()->location() == "/login"; }));
    QApplication::processEvents();
    EXPECT_TRUE(dialogs().isEmpty()) << dialogs().size() << " dialog(s) left over the sign-in page";
    EXPECT_TRUE(closed.isFinished());
}

TEST_F(AppStartTest, ErrorsShowAsDialogOrNotification)
{
    QWidget *page = rootView()->app();
    ApiHelpers::readResponse(failure("SOMETHING"), page, true);
    QApplication::processEvents();
    ASSERT_EQ(dialogs().size(), 1);
    bool found = false;
    for (QLabel *label : dialogs()[0]->findChildren<QLabel *>())
        found = found || label->text() == "Message\nDescription";
    EXPECT_TRUE(found);
    closeDialog(dialogs()[0]);
    QApplication::processEvents();

    ApiHelpers::readResponse(failure("SOMETHING"), page, false, true);
    ToastHost *toasts = ToastHost::existing(page);
    ASSERT_NE(toasts, nullptr);
    ASSERT_FALSE(toasts->toasts().isEmpty());
    EXPECT_EQ(toasts->toasts()[0]->title(), "Message");
    EXPECT_EQ(toasts->toasts()[0]->subtitle(), "Description");
    EXPECT_EQ(toasts->toasts()[0]->kind(), ToastKind::error);
}

TEST_F(AppStartTest, AMandatoryDialogLeavesTheCaptionBarUsableSoTheWindowCanAlwaysClose)
{
    auto *content = new QLabel(QStringLiteral("Nothing closes me"));
    CustomDialogOptions options;
    options.barrierDismissible = false;
    DialogHelper::customDialog(rootView(), nullptr, content, options);
    ModalLayer *layer = ModalLayer::topLayer(window.get());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->geometry().top(), CaptionBar::kHeight);
    EXPECT_EQ(layer->geometry().bottom(), window->rect().bottom());

    QToolButton *close = rootView()->captionBar()->closeButton();
    EXPECT_EQ(window->childAt(close->mapTo(window.get(), close->rect().center())), close);
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    EXPECT_TRUE(waitUntil([this] { return !window->isVisible(); }));
}

// Counts the style changes of widgets of one window that were styled already:
// each one is styled and measured again. A widget under a style sheet of its
// own or of an ancestor's is styled again whenever that sheet is set, which is
// the widget's own business, so it is not counted.
class RestyleCounter : public QObject
{
public:
    explicit RestyleCounter(QWidget *window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~RestyleCounter() override { qApp->removeEventFilter(this); }
    QStringList restyled;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::StyleChange && widget && widget->window() == m_window
            && widget->testAttribute(Qt::WA_WState_Polished) && !underOwnStyleSheet(widget))
            restyled << QString::fromLatin1(widget->metaObject()->className()) + '#'
                            + widget->objectName();
        return false;
    }
    bool underOwnStyleSheet(const QWidget *widget) const
    {
        for (; widget && widget != m_window; widget = widget->parentWidget())
            if (!widget->styleSheet().isEmpty())
                return true;
        return false;
    }

private:
    QWidget *m_window;
};

TEST_F(AppStartTest, TheSignInPageIsStyledOnceInTheWindowThatShowsIt)
{
    QPointer<QWidget> before = rootView()->app()->findChild<LoginPage *>();
    ASSERT_NE(before, nullptr);
    QStringList restyled;
    {
        // The page is built and shown within the navigation.
        RestyleCounter counter(window.get());
        rootView()->app()->leaveForLogin(nullptr);
        restyled = counter.restyled;
    }
    ASSERT_TRUE(waitUntil([&before] { return before.isNull(); }));
    const QList<LoginPage *> pages = rootView()->app()->findChildren<LoginPage *>();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.first()->isVisible());
    EXPECT_TRUE(pages.first()->form()->loginField()->testAttribute(Qt::WA_WState_Polished));
    EXPECT_TRUE(restyled.isEmpty())
        << restyled.size()
        << " widgets styled again: " << restyled.join(QStringLiteral(", ")).toStdString();
}

const QString kFirstFrameReport = QStringLiteral("[APP] first frame painted");

// The widgets painted before the program reported its first frame.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(const test::LogCapture &log)
        : m_log(log)
    {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_log.linesStartingWith(kFirstFrameReport).isEmpty())
            paintedBeforeReport.insert(QString::fromLatin1(watched->metaObject()->className()));
        return false;
    }

    QSet<QString> paintedBeforeReport;

private:
    const test::LogCapture &m_log;
};

class FirstFrameReportTest : public AppStartTest
{
protected:
    void SetUp() override
    {
        qApp->installEventFilter(&m_paints);
        AppStartTest::SetUp();
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&m_paints);
        AppStartTest::TearDown();
    }
    int reports() const { return int(m_log.linesStartingWith(kFirstFrameReport).size()); }

    test::LogCapture m_log;
    PaintRecorder m_paints{m_log};
};

TEST_F(FirstFrameReportTest, TheFirstFrameIsReportedOnceTheWholeWindowIsPainted)
{
    ASSERT_TRUE(waitUntil([this] { return reports() > 0; }));
    // The caption bar is painted first, the page's picture on the right last.
    for (const char *widget : {"zavo::CaptionBar", "zavo::EnvironmentSwitch", "zavo::LoginSideImage"})
        EXPECT_TRUE(m_paints.paintedBeforeReport.contains(QLatin1String(widget)))
            << widget << " not painted yet when the first frame was reported";
    rootView()->app()->onFirstFrame();
    QApplication::processEvents();
    EXPECT_EQ(reports(), 1);
}

TEST(AppStart, OnlyPlatformsWithTheirOwnTitleBarsMakeTheWindowFrameless)
{
    for (const char *platform : {"xcb", "wayland", "windows", "cocoa"})
        EXPECT_TRUE(app::platformDrawsTitleBars(QString::fromLatin1(platform))) << platform;
    for (const char *platform : {"offscreen", "minimal"})
        EXPECT_FALSE(app::platformDrawsTitleBars(QString::fromLatin1(platform))) << platform;
}

// The threads of this process. A paint that Qt's raster engine spreads over its
// pool of painting threads starts them, and they wait a while for more work.
qsizetype processThreads()
{
    return QDir(QStringLiteral("/proc/self/task"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
        .size();
}

TEST(AppStart, TheSignInPicturePanelIsPaintedByTheWindowsThreadAlone)
{
    if (!QDir(QStringLiteral("/proc/self/task")).exists())
        GTEST_SKIP() << "the process's threads are not listed on this system";
    // Pooled threads that earlier paints left end first.
    for (QThreadPool *pool : qApp->findChildren<QThreadPool *>())
        pool->waitForDone();
    QThreadPool::globalInstance()->waitForDone();
    const qsizetype before = processThreads();
    // The right part of a maximised window, on a small screen and a tall one.
    for (const QSize size : {QSize(704, 992), QSize(1056, 1400)}) {
        LoginSideImage panel;
        panel.resize(size);
        const QImage picture = panel.grab().toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_LE(QFontInfo(panel.titleFont()).pixelSize(), LoginSideImage::kGlyphCacheLimit);
        // Away from the word mark each row is one colour: the fill takes a
        // colour a row, not one for each of the panel's pixels.
        for (const int row : {2, picture.height() - 3})
            for (int x = 1; x < picture.width(); ++x)
                if (picture.pixel(x, row) != picture.pixel(0, row)) {
                    ADD_FAILURE() << "row " << row << " changes colour at x " << x;
                    break;
                }
    }
    EXPECT_LE(processThreads(), before) << "threads started to paint the panel";
}

} // namespace
} // namespace zavo
