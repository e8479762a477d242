#pragma once

// The application as the host starts it, in a 1920×1080 window, against the
// local server, with a preferences file of its own for each test.

#include "app.h"
#include "app_routes.h"
#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "integration_fixture.h"
#include "l10n/tx.h"
#include "l10n/ui_language.h"
#include "main_app.h"
#include "models/app_config_file.h"
#include "models/core/folder.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "platform/native_services.h"
#include "services/app_config.h"
#include "services/login/device_cookies.h"
#include "services/login/login_service.h"
#include "services/module/module_service.h"
#include "services/preferences_store.h"
#include "services/settings_service.h"
#include "theme/zavo_theme.h"
#include "widgets/theme_toggler.h"
#include "window_activation.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>

namespace zavo::testing {

inline void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Whether a click on the centre of `widget` reaches it, as a user's on what
// the screen shows: shown, laid out inside what holds it, nothing over it.
inline bool clickable(QWidget *widget)
{
    if (!widget || !widget->isVisible())
        return false;
    QWidget *window = widget->window();
    QWidget *hit = window->childAt(widget->mapTo(window, widget->rect().center()));
    return hit && (hit == widget || widget->isAncestorOf(hit));
}

// Where the keyboard focus is, for a failure message: the focused widget's
// class and the nearest name up its parents.
inline std::string focusName()
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return "the focus is nowhere";
    QString name;
    for (QWidget *up = focused; up && name.isEmpty(); up = up->parentWidget())
        name = up->objectName();
    return "the focus is in " + std::string(focused->metaObject()->className()) + " "
           + name.toStdString();
}

// With ZAVO_SCREENSHOT_DIR set, saves `window` there as `name` once
// animations have had `settleMs` to end.
inline void saveScreenshot(QWidget &window, const QString &name, int settleMs = 350)
{
    const QString folder = qEnvironmentVariable("ZAVO_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QTest::qWait(settleMs);
    QDir().mkpath(folder);
    EXPECT_TRUE(window.grab().save(QDir(folder).filePath(name), "PNG")) << name.toStdString();
}

// An empty page standing in for the home pages, so that a walk starts from a
// quiet window.
inline QWidget *emptyHomePage(Router &, const RouteState &, const PageArguments &)
{
    auto *page = new QWidget;
    page->setObjectName("emptyHomePage");
    return page;
}

// Keeps the notices shown until the guard goes: a case that counts the
// notices it adds to those on screen must not see one time out meanwhile
// (a busy machine can take longer than a notice's lifetime over a case).
[[nodiscard]] inline auto keepToastsUp()
{
    const ToastTimings saved = ToastHost::timings();
    ToastHost::setTimings({std::chrono::minutes(10), std::chrono::milliseconds(0)});
    return qScopeGuard([saved] { ToastHost::setTimings(saved); });
}

// The red notices over `window` saying the server did not make a change.
inline int notMadeNoticesOver(QWidget *window)
{
    ToastHost *host = ToastHost::existing(window);
    int count = 0;
    for (ZavoToast *toast : host ? host->toasts() : QList<ZavoToast *>())
        count += toast->kind() == ToastKind::error && toast->title() == changeNotMadeText();
    return count;
}

// The "Actualiser" a list offers once its read has failed (null: none).
inline QPushButton *listRetry(const ZavoDataListBase *list)
{
    return list->findChild<QPushButton *>(QStringLiteral("dataListRetry"));
}

// A list whose read failed: no row, the footer saying so, its "Actualiser" shown.
inline void expectListUnread(const ZavoDataListBase *list, const std::string &what)
{
    EXPECT_EQ(list->model()->rowCount(), 0) << what;
    EXPECT_EQ(list->footerLabel()->text().toStdString(), "The list could not be read.") << what;
    QPushButton *retry = listRetry(list);
    EXPECT_TRUE(retry && retry->isVisible()) << what;
}

class HostedAppTest : public LocalServerTest
{
protected:
    void SetUp() override
    {
        LocalServerTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(dir.isValid());
        PreferencesStore::useFile(dir.filePath("preferences.ini"));
        AppConfig::resetState();
        MyApp::setUpdateCheckDelayMs(-1);
    }
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        NativeServices::install(EngineProject{}, nullptr, nullptr);
        AppConfig::resetState();
        // The sign-ins' device cookies go back to memory, not to the user's own preferences.
        DeviceCookies::keepIn({}, {});
        PreferencesStore::useFile(QString());
        MyApp::setUpdateCheckDelayMs(2000);
        if (m_homeReplaced) {
            AppRoutes::registerPage("HomePage", nullptr);
            AppRoutes::registerPage("HomeOperatorPage", nullptr);
            m_homeReplaced = false;
        }
        LocalServerTest::TearDown();
    }

    // Where most walks through signed-in pages start: the demo folder saved
    // as the only folder, the home pages replaced by an empty page (TearDown
    // puts them back), the window started, `login` signed in and the shell
    // shown at "/dashboard/home".
    void startSignedInShell(const QString &login = QStringLiteral("admin"),
                            const QString &password = QStringLiteral("admin"))
    {
        AppRoutes::registerPage("HomePage", emptyHomePage);
        AppRoutes::registerPage("HomeOperatorPage", emptyHomePage);
        m_homeReplaced = true;
        startInDemoFolder();
        ASSERT_FALSE(HasFatalFailure());
        keepSession(login, password);
        ASSERT_FALSE(HasFatalFailure());
        router()->go("/dashboard/home");
        ASSERT_TRUE(zavo::test::waitUntil([this] {
            auto *shell = window->findChild<ShellRouteWrapper *>();
            return router()->location() == "/dashboard/home" && shell && shell->sideBar()
                   && shell->sideBar()->isVisible();
        }));
    }

    // The demo folder saved as the only folder, the application started in
    // its active window and its client made: the sign-in comes next.
    void startInDemoFolder()
    {
        AppConfigFile file;
        file.folders = {Folder{m_server->baseUrl(), true, "DEMO", AppConfig::byteForm("Démo")}};
        SettingsService::saveAppConfig(file, AppConfig::kProduction);
        startWindow();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(zavo::test::waitUntil([] { return ApiHelpers::client() != nullptr; }));
    }

    // Starts the application and waits until its window is shown and active.
    void startWindow()
    {
        window = std::make_unique<QWidget>();
        window->resize(1920, 1080);
        root = app::startApplication(EngineProject{}, nullptr, window.get());
        ASSERT_NE(root, nullptr);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(root);
        ASSERT_TRUE(zavo::test::waitUntil([this] { return window->isVisible(); }));
        ASSERT_TRUE(zavo::test::activateWindow(*window));
    }

    ShellRouteWrapper *shell() const
    {
        return window ? window->findChild<ShellRouteWrapper *>() : nullptr;
    }
    // The signed-in shell's side bar and top bar, once the shell is shown.
    SideBarWidget *sideBar() const { return shell() ? shell()->sideBar() : nullptr; }
    TopBarWidget *topBar() const
    {
        return shell() ? shell()->findChild<TopBarWidget *>() : nullptr;
    }
    // The page the shell shows now, or the widget of that type inside it.
    template<class Page>
    Page *current() const
    {
        QWidget *shown = router() ? router()->currentShellPage() : nullptr;
        if (!shown)
            return nullptr;
        if (auto *page = qobject_cast<Page *>(shown))
            return page;
        return shown->findChild<Page *>();
    }
    // Pushes `location` with `extra`, then waits until a Page shows that
    // `ready` accepts (10 s at most): null when none does.
    template<class Page>
    Page *pushAndWait(const QString &location, std::any extra, std::function<bool(Page *)> ready)
    {
        router()->push(location, std::move(extra));
        Page *page = nullptr;
        const bool shown = zavo::test::waitUntil(
            [&] {
                page = window->findChild<Page *>();
                return page && page->isVisible() && ready(page);
            },
            std::chrono::seconds(10));
        EXPECT_TRUE(shown) << "no " << Page::staticMetaObject.className() << " ready at "
                           << location.toStdString() << " within 10 s";
        return shown ? page : nullptr;
    }
    // A record sheet pushed with its code, once it has read its record (null
    // when it has not within 10 s).
    template<class Sheet>
    Sheet *openRecordSheet(const QString &location, const QString &code)
    {
        return pushAndWait<Sheet>(location, code, [](Sheet *sheet) {
            return !sheet->frame()->isLoading();
        });
    }
    // A visible widget of type W anywhere in the window, the last one made
    // when several show, waited for (10 s at most): null when none shows.
    template<class W>
    W *shownWidget() const
    {
        W *found = nullptr;
        const bool shown = zavo::test::waitUntil(
            [&] {
                found = nullptr;
                for (W *widget : window->findChildren<W *>())
                    if (widget->isVisible())
                        found = widget;
                return found != nullptr;
            },
            std::chrono::seconds(10));
        EXPECT_TRUE(shown) << "no " << W::staticMetaObject.className() << " shown within 10 s";
        return shown ? found : nullptr;
    }
    // The page the shell shows now, only while it is visible.
    template<class Page>
    Page *shownPage() const
    {
        Page *page = current<Page>();
        return page && page->isVisible() ? page : nullptr;
    }
    // The same, waited for until it is shown (null when it never is).
    template<class T>
    T *page()
    {
        T *found = nullptr;
        const bool shown = zavo::test::waitUntil([&] {
            found = current<T>();
            return found != nullptr && found->isVisible();
        });
        EXPECT_TRUE(shown) << "the shell shows no " << T::staticMetaObject.className()
                           << " within 5 s";
        return shown ? found : nullptr;
    }
    ModalLayer *topLayer() const { return ModalLayer::topLayer(window.get()); }
    // Whether the dialog on top holds a label reading `text`.
    bool topLayerShows(const QString &text) const
    {
        if (ModalLayer *layer = topLayer())
            for (QLabel *label : layer->findChildren<QLabel *>())
                if (label->text() == text)
                    return true;
        return false;
    }
    // "Quitter sans sauvegarder ?" is asked on top of everything.
    bool quitQuestionOnTop() const
    {
        return topLayerShows(tx("Quit without saving ?", "Quitter sans sauvegarder ?"));
    }

    // The folder's installed modules, as sign-in reads them before the first page.
    void loadFolderModules()
    {
        const auto all = awaited(ModuleService::getAllModules());
        ASSERT_TRUE(all.response);
        app()->context().modules().applyAllModules(*all.response);
    }

    // The application's error notification, as its start installs it, for a
    // test whose pages run without the application; none stops it.
    static void tellFailuresInNotices(bool tell = true)
    {
        ApiHelpers::ErrorCallback notify;
        if (tell)
            notify = [](QWidget *context, const ZavoError &error, const ZavoError &) {
                DialogHelper::showNotification(context,
                                               error.errorMessage,
                                               ToastKind::error,
                                               error.errorDescription);
            };
        ApiHelpers::init(ZavoConfig::instance(), nullptr, nullptr, notify);
    }

    // What sign-in keeps of a successful answer for `login`.
    void keepSession(const QString &login, const QString &password)
    {
        // The folder first: a session is opened in the folder the request names.
        ZavoConfig::setInstance(ZavoConfig::instance().copyWith(std::nullopt, QString("DEMO")));
        const auto answer = awaited(LoginService::openSession(m_server->baseUrl(), login, password));
        ASSERT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        AppConfig::setLogin(login);
        AppConfig::setToken(answer.response->token);
        AppConfig::setUser(answer.response->user);
    }

    // The local server's demo folder as the only folder, in English and the
    // light theme: where a page hosted without the shell starts.
    void useDemoFolder()
    {
        AppConfig::folders() = {Folder{m_server->baseUrl(), true, "DEMO", "Demo"}};
        applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        ZavoTheme::apply(ThemeMode::light);
    }

    // An empty window of `size`, to build a page in before hostPage shows it.
    void makeWindow(QSize size = QSize(1920, 1080))
    {
        window = std::make_unique<QWidget>();
        window->resize(size);
    }

    // `page` fills the window, which is shown and active once this returns.
    void hostPage(QWidget *page)
    {
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        window->show();
        ASSERT_TRUE(zavo::test::activateWindow(*window));
    }

    // ---- field helpers: keys as a user types them -----------------------------
    // Types `text` over what the field holds; the focus stays in it.
    static void typeInto(ZavoTextForm *field, const QString &text)
    {
        ASSERT_NE(field, nullptr);
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        // Nothing to type empties the field, as a user does.
        if (text.isEmpty())
            QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        // QTest maps only ASCII characters to keys: an accented letter goes as
        // the text of a key the keyboard has no name for, as an input method sends it.
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(field->lineEdit(), c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, field->lineEdit(), Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
    }
    // The same, then Enter.
    static void typeAndEnter(ZavoTextForm *field, const QString &text)
    {
        typeInto(field, text);
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    }
    // A click on the first cell of `row` of a list, as a user picks a row.
    static void clickRow(ZavoDataListBase *list, int row)
    {
        ASSERT_NE(list, nullptr);
        ZavoDataListView *table = list->table();
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // A bare line edit (a list's search, a code field) cleared, typed into, then Enter.
    static void typeAndEnter(QLineEdit *edit, const QString &text)
    {
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Replaces the text of the field named `name` under `root` (inserted as
    // typed, accented letters included: the test key map is ASCII only), then
    // leaves the field with Tab.
    static void type(QWidget *root, const char *name, const QString &text)
    {
        auto *field = root->findChild<ZavoTextForm *>(name);
        ASSERT_NE(field, nullptr) << name;
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        field->lineEdit()->insert(text);
        QTest::keyClick(field->lineEdit(), Qt::Key_Tab);
    }
    // Picks the value-list item `code` in a selector: its code typed, then
    // Enter; waits until the selector holds that item.
    static void pick(ZavoTextFormSelector *selector, const QString &code)
    {
        using namespace std::chrono_literals;
        ASSERT_NE(selector, nullptr);
        ASSERT_TRUE(zavo::test::waitUntil([selector] { return !selector->isLoading(); }, 10s));
        typeAndEnter(selector->codeField(), code);
        ASSERT_TRUE(zavo::test::waitUntil(
            [selector, code] {
                return selector->currentItem() && selector->currentItem()->code == code;
            },
            10s))
            << code.toStdString();
    }

    MyApp *app() const { return static_cast<RootView *>(root)->app(); }
    Router *router() const { return root ? app()->router() : nullptr; }
    void screenshot(const QString &name, int settleMs = 350)
    {
        saveScreenshot(*window, name, settleMs);
    }

    // The view of type View in the dialog on top of the window.
    template<class View>
    View *dialog() const
    {
        return topLayer() ? topLayer()->findChild<View *>() : nullptr;
    }
    // The same, waited for until it shows (null when it never does).
    template<class View>
    View *dialogContent() const
    {
        View *content = nullptr;
        const bool shown = zavo::test::waitUntil([&] {
            content = dialog<View>();
            return content && content->isVisible();
        });
        EXPECT_TRUE(shown) << "no " << View::staticMetaObject.className()
                           << " shown in the dialog on top within 5 s";
        return shown ? content : nullptr;
    }
    int toastCount() const
    {
        ToastHost *host = ToastHost::existing(window.get());
        return host ? int(host->toasts().size()) : 0;
    }
    int dialogCount() const { return int(ModalLayer::layers(window.get()).size()); }
    // Whether a loader turns inside `widget` (pages keep theirs, hidden, once read).
    static bool reading(const QWidget *widget)
    {
        for (const ZavoLoader *loader : widget->findChildren<ZavoLoader *>())
            if (loader->isVisible())
                return true;
        return false;
    }
    // Every notice dismissed: a notice like one still shown adds none.
    void clearToasts()
    {
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                toast->dismiss();
        ASSERT_TRUE(zavo::test::waitUntil([this] { return toastCount() == 0; }));
    }
    QList<ZavoToast *> toasts() const
    {
        ToastHost *host = ToastHost::existing(window.get());
        return host ? host->toasts() : QList<ZavoToast *>();
    }
    // The notices of one kind shown now.
    QList<ZavoToast *> toasts(ToastKind kind) const
    {
        QList<ZavoToast *> found;
        for (ZavoToast *toast : toasts())
            if (toast->kind() == kind)
                found << toast;
        return found;
    }
    // The notifications and dialogs that came since `before` and `dialogsBefore`.
    int messagesSince(const QList<ZavoToast *> &before, int dialogsBefore) const
    {
        const QSet<ZavoToast *> old(before.cbegin(), before.cend());
        int fresh = 0;
        for (ZavoToast *toast : toasts())
            fresh += old.contains(toast) ? 0 : 1;
        return fresh + dialogCount() - dialogsBefore;
    }
    // Whether the user is told that the server did not make a change: by a red
    // notice, or, `inDialog`, by the dialog on top.
    bool toldNotMade(bool inDialog = false) const
    {
        return zavo::test::waitUntil(
            [&] {
                if (!inDialog) {
                    const QList<ZavoToast *> shown = toasts();
                    return std::any_of(shown.cbegin(), shown.cend(), [](ZavoToast *toast) {
                        return toast->kind() == ToastKind::error
                               && toast->title() == changeNotMadeText();
                    });
                }
                return topLayerShows(changeNotMadeText());
            },
            std::chrono::seconds(10));
    }
    // Whether a red notice says the server answered with another record than
    // the one saved.
    bool toldOtherRecord() const
    {
        return zavo::test::waitUntil(
            [&] {
                const QList<ZavoToast *> shown = toasts(ToastKind::error);
                return std::any_of(shown.cbegin(), shown.cend(), [](ZavoToast *toast) {
                    return toast->title() == otherRecordAnsweredText();
                });
            },
            std::chrono::seconds(10));
    }
    // Whether a red notice says the server sent no readable document.
    bool toldNoDocument() const
    {
        const QString text = tx("The server sent no readable document.",
                                "Le serveur n'a renvoyé aucun document lisible.");
        return zavo::test::waitUntil(
            [&] {
                const QList<ZavoToast *> shown = toasts(ToastKind::error);
                return std::any_of(shown.cbegin(), shown.cend(), [&](ZavoToast *toast) {
                    return toast->subtitle() == text;
                });
            },
            std::chrono::seconds(10));
    }
    // Whether a write that failed as `failure` is told by a red notice: as a
    // change the server did not make, with the server's refusal, or at all.
    bool toldWriteFailure(WriteFailure failure) const
    {
        if (failure == WriteFailure::unmade)
            return toldNotMade();
        const QString expected = failure == WriteFailure::refused ? QString::fromUtf8(kTestRefusal)
                                                                  : QString();
        return zavo::test::waitUntil(
            [&] {
                const QList<ZavoToast *> shown = toasts();
                return std::any_of(shown.cbegin(), shown.cend(), [&](ZavoToast *toast) {
                    return toast->kind() == ToastKind::error
                           && (toast->title() + toast->subtitle().value_or(QString()))
                                  .contains(expected);
                });
            },
            std::chrono::seconds(20));
    }
    // Closes the notices on screen, so that a screenshot shows what lies under them.
    void dismissToasts()
    {
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                toast->dismiss();
        EXPECT_TRUE(zavo::test::waitUntil([this] { return toastCount() == 0; }));
    }
    // `name` in the light theme, then in the dark one, switched by the top bar's toggler.
    void bothThemesByToggler(const QString &name, int settleMs = 350)
    {
        screenshot(name + "_light.png", settleMs);
        click(topBar()->themeToggler());
        screenshot(name + "_dark.png", settleMs);
        click(topBar()->themeToggler());
    }
    // The same with ZAVO_SCREENSHOT_DIR set, longer settled.
    void screenshots(const QString &name)
    {
        if (!qEnvironmentVariable("ZAVO_SCREENSHOT_DIR").isEmpty())
            bothThemesByToggler(name, 600);
    }
    // `name` in the light theme, then in the dark one, the theme switched directly.
    void bothThemes(const QString &name)
    {
        screenshot(name + "_light.png");
        ZavoTheme::apply(ThemeMode::dark);
        screenshot(name + "_dark.png");
        ZavoTheme::apply(ThemeMode::light);
    }
    // Answers the question on top: its filled button for yes, its text button for no.
    void answerQuestion(bool yes)
    {
        ASSERT_TRUE(zavo::test::waitUntil([this] { return topLayer() != nullptr; }));
        auto *button = topLayer()->findChild<QPushButton *>(yes ? "zavoDialogFilledButton"
                                                                : "zavoDialogTextButton");
        ASSERT_NE(button, nullptr);
        click(button);
    }
    // The "Retry" of a panel saying the languages could not be read: while the
    // read still fails, a notice tells it and the panel stays; once the
    // server's faults are cleared, the read succeeds and the panel named
    // `panel` leaves `page`.
    void retryUntilRead(QAbstractButton *retry, QWidget *page, const QString &panel)
    {
        const auto keep = keepToastsUp();
        const QList<ZavoToast *> before = toasts();
        click(retry);
        ASSERT_TRUE(zavo::test::waitUntil([&] { return toasts().size() > before.size(); },
                                          std::chrono::seconds(10)));
        const QWidget *stillUnread = page->findChild<QWidget *>(panel);
        EXPECT_TRUE(stillUnread && stillUnread->isVisible()) << "still unread";
        deleteFaults();
        click(retry);
        ASSERT_TRUE(zavo::test::waitUntil([&] { return !page->findChild<QWidget *>(panel); },
                                          std::chrono::seconds(10)));
    }
    // Clicks the shown filled (yes) or text (no) button of the dialog on top;
    // false when none shows.
    bool answer(bool yes)
    {
        QPushButton *button = nullptr;
        const char *name = yes ? "zavoDialogFilledButton" : "zavoDialogTextButton";
        const bool shown = zavo::test::waitUntil([&] {
            button = topLayer() ? topLayer()->findChild<QPushButton *>(name) : nullptr;
            return button && button->isVisible();
        });
        EXPECT_TRUE(shown) << "no " << (yes ? "yes" : "no") << " button shown in the dialog on top";
        if (!shown)
            return false;
        click(button);
        return true;
    }
    bool noDialog()
    {
        return zavo::test::waitUntil([this] { return topLayer() == nullptr; },
                                     std::chrono::seconds(10));
    }
    void closeTopDialog()
    {
        ModalLayer *layer = topLayer();
        ASSERT_NE(layer, nullptr);
        layer->closeWith(std::nullopt);
        ASSERT_TRUE(zavo::test::waitUntil([this, layer] { return topLayer() != layer; }));
    }

    QTemporaryDir dir;
    std::unique_ptr<QWidget> window;
    QWidget *root = nullptr;

private:
    bool m_homeReplaced = false;
};

// A walk of the signed-in shell: signed in before each test, and left in the
// light theme whatever the test switched to.
class SignedInShellTest : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        startSignedInShell();
    }
    void TearDown() override
    {
        if (ZavoTheme::isDark() && topBar())
            click(topBar()->themeToggler());
        HostedAppTest::TearDown();
    }
};

// A walk of the signed-in shell with the folder's modules loaded, the faults
// a test set on the server cleared after it.
class SignedInModulesShellTest : public SignedInShellTest
{
protected:
    void SetUp() override
    {
        SignedInShellTest::SetUp();
        if (IsSkipped())
            return;
        loadFolderModules();
    }
    void TearDown() override
    {
        if (!IsSkipped())
            deleteFaults();
        SignedInShellTest::TearDown();
    }
};

} // namespace zavo::testing
